/*
 * Builds a page's control table and its field bindings side by side, then drives the bound
 * controls through initialisation, commands and activation. Each Add call appends a table row
 * through AddRow and, for bound kinds, a binding in the matching vector. FindBound, Combo and
 * TextEdit later find controls by id. OnInitDialog attaches every binding vector, so all bindings
 * must be added in the constructor, before the window exists. m_bReady then decides whether
 * commands are acted on.
 */
#include "editor/settings/sheet_page.h"

namespace {

constexpr int kPageKind = 2;  // a property page
// Width of every number edit's row in the table's units.
constexpr int kValueWidth = 7;

}  // namespace

cSheetPage::cSheetPage(uint16_t dialogId, const std::string& caption, cWindow* owner, cWindowManager* manager)
    : cDialog(dialogId, owner, kPageKind, manager) {
    m_Table.title = caption;
}

void cSheetPage::OnInitDialog() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Flags);
    AttachCtrls(m_Values);
    AttachCtrls(m_ByteValues);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Combos);
    if (m_pPicture) AttachCtrls(*m_pPicture);
    // The second pass is the one that counts: the first runs on controls not yet filled, and only
    // after DataToControls do the check marks and combo rows that the states read match the
    // record.
    UpdateControlStates();
    DataToControls();
    UpdateControlStates();
    // From here on, OnCommand reacts to changes.
    m_bReady = 1;
    AfterMessage();
}

void cSheetPage::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // The values written while the page shows its first data raise change
    // commands too; they change nothing the author did.
    if (!m_bReady) return;
    // Only a command that matches a binding reruns the states; a plain button goes straight to
    // OnPageCommand.
    if (FindBinding(id, code)) UpdateControlStates();
    OnPageCommand(id, code);
    // Once the page is ready, every command marks the sheet changed, including button clicks that
    // store nothing.
    SheetChanged();
    AfterMessage();
}

void cSheetPage::OnSetActive() {
    UpdateControlStates();
    AfterMessage();
}

// Reads the window's check state, so it works for unbound boxes and before ControlsToData has run.
bool cSheetPage::IsChecked(uint16_t id) const { return GetCheckState(GetDlgItem(id)) != 0; }

void cSheetPage::Group(const std::string& title) {
    // Group numbers start at 1 and rise with each call, while 0 marks rows outside any group.
    // Example: Group, EndGroup, Group gives groups 1 and 2, and the rows in between get 0.
    m_nGroup = ++m_nGroups;
    m_Table.ctrls.push_back({kCtrlGroupBox, 0, title, m_nGroup, 0, 0, 0, 0, 0});
}

void cSheetPage::EndGroup() { m_nGroup = 0; }

void cSheetPage::AddRow(int kind, uint16_t id, const std::string& label, int width, unsigned style) {
    // A control beside another has no caption column: its caption goes before it as a text.
    const bool captioned = kind == kCtrlEditVal || kind == kCtrlEditStr || kind == kCtrlCombo;
    // Example: AddValue with kStyleSameRow and the label "幅" first adds a static "幅" on the same
    // line, then the edit row, which still carries the label. A check or a button beside another
    // control gets no such static.
    if ((style & kStyleSameRow) && captioned && !label.empty())
        m_Table.ctrls.push_back({kCtrlStatic, 0, label, m_nGroup, 0, 0, 0, 0, kStyleSameRow});
    m_Table.ctrls.push_back({kind, id, label, m_nGroup, 0, 0, width, 0, style});
}

void cSheetPage::Note(const std::string& text, unsigned style) { AddRow(kCtrlStatic, 0, text, 0, style); }

void cSheetPage::AddCheck(uint16_t id, const std::string& label, int32_t* field, unsigned style) {
    AddRow(kCtrlCheck, id, label, 0, style);
    // The binding follows its row, so the vector order matches the table order. ControlsToData
    // writes through the stored field pointer, so the field must stay valid while the page lives.
    m_Checks.resize(m_Checks.Size() + 1);
    m_Checks.back().Param.Set(id, field);
}

void cSheetPage::AddFlag(uint16_t id, const std::string& label, uint8_t* field, unsigned style) {
    AddRow(kCtrlCheck, id, label, 0, style);
    m_Flags.resize(m_Flags.Size() + 1);
    m_Flags.back().Param.Set(id, field);
}

template <class T>
void cSheetPage::AddNumber(cSafeVector<cCtrlEntry<cCtrlEditVal<T>>>& edits, uint16_t id, const std::string& label,
                           T* field, T min, T max, uint16_t spinId, unsigned style) {
    // Number edits are always right-aligned and kValueWidth wide. The spin row is added directly
    // after the edit so the two sit together.
    AddRow(kCtrlEditVal, id, label, kValueWidth, style | kStyleRight);
    if (spinId) AddRow(kCtrlSpin, spinId, "", 0, 0);
    edits.resize(edits.Size() + 1);
    edits.back().Param.Set(id, field, min, max, spinId, 1);
}

void cSheetPage::AddValue(uint16_t id, const std::string& label, int32_t* field, int32_t min, int32_t max,
                          uint16_t spinId, unsigned style) {
    AddNumber(m_Values, id, label, field, min, max, spinId, style);
}

void cSheetPage::AddByteValue(uint16_t id, const std::string& label, uint8_t* field, uint8_t min, uint8_t max,
                              uint16_t spinId, unsigned style) {
    AddNumber(m_ByteValues, id, label, field, min, max, spinId, style);
}

void cSheetPage::AddText(uint16_t id, const std::string& label, std::string* field, int maxChars, int doubleByte,
                         int width, unsigned style) {
    AddRow(kCtrlEditStr, id, label, width, style);
    m_Texts.resize(m_Texts.Size() + 1);
    m_Texts.back().Param.Set(id, field, maxChars, doubleByte);
}

void cSheetPage::AddCombo(uint16_t id, const std::string& label, int32_t* field, const char* const* rows, int width,
                          unsigned style) {
    AddRow(kCtrlCombo, id, label, width, style);
    m_Combos.resize(m_Combos.Size() + 1);
    m_Combos.back().Param.Set(id, field, rows, 0);
}

void cSheetPage::AddCombo(uint16_t id, const std::string& label, int32_t* field, const cSafeVector<std::string>* rows,
                          int width, unsigned style) {
    AddRow(kCtrlCombo, id, label, width, style);
    m_Combos.resize(m_Combos.Size() + 1);
    m_Combos.back().Param.Set(id, field, rows, 0);
}

void cSheetPage::AddCombo(uint16_t id, const std::string& label, int32_t* field, const char* const* rows,
                          const cSafeVector<int32_t>* values, int width, unsigned style) {
    AddRow(kCtrlCombo, id, label, width, style);
    m_Combos.resize(m_Combos.Size() + 1);
    m_Combos.back().Param.Set(id, field, rows, 0, values);
}

void cSheetPage::AddButton(uint16_t id, const std::string& label, unsigned style) {
    AddRow(kCtrlButton, id, label, 0, style);
}

void cSheetPage::AddPicture(cCtrlEntry<cCtrlPicture>& picture, uint16_t id, int width, int height, unsigned style) {
    // The picture row bypasses AddRow, so a same-row style never adds a caption static. Only one
    // picture is kept: a second call replaces m_pPicture.
    m_Table.ctrls.push_back({kCtrlPicture, id, "", m_nGroup, 0, 0, width, height, style});
    picture.Param.Set(id, width, height);
    m_pPicture = &picture;
}

cCtrl* cSheetPage::FindBound(uint16_t id) {
    // Searches the dialog's m_Ctrls list. An id not in it makes EnableId and SetChecked do
    // nothing.
    for (cCtrl* control : m_Ctrls)
        if (control->m_nId == id) return control;
    return nullptr;
}

void cSheetPage::EnableId(uint16_t id, bool enable) {
    if (cCtrl* control = FindBound(id)) control->Enable(enable);
}

void cSheetPage::SetChecked(uint16_t id, bool checked) {
    if (cCtrl* control = FindBound(id)) control->SetCheck(checked ? 1 : 0);
}

cCtrlCombo<int32_t>* cSheetPage::Combo(uint16_t id) {
    // Returns the first combo bound to the id, or null, which callers must check.
    for (auto& entry : m_Combos)
        if (entry.Param.id == id) return &entry.m_Ctrl;
    return nullptr;
}

cCtrlEditStr* cSheetPage::TextEdit(uint16_t id) {
    for (auto& entry : m_Texts)
        if (entry.Param.id == id) return &entry.m_Ctrl;
    return nullptr;
}
