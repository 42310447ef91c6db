/*
 * Implements the record-dialog base: derived constructors only queue bindings through Bind*,
 * OnInitDialog attaches each binding vector in a fixed order, fills the controls from the record
 * and only then sets m_bReady, and OnCommand routes OK, Cancel and bound notifications. Each
 * lookup helper searches one typed vector and returns false when the id is absent, so a public
 * accessor can try the 8-, 16- and 32-bit vectors in turn and report a missing control only after
 * all of them fail. Fields change only when StoreControls runs on OK.
 */
#include "editor/flow/record_dialog.h"

#include "editor/shell/variable_names.h"
#include "lib/message_box.h"
#include "model/gval_info.h"

namespace {

constexpr uint16_t kOkId = 1000;
constexpr uint16_t kCancelId = 1001;
constexpr uint16_t kSurfaceId = 1006;

// Returns the first entry whose id matches, compared as 16 bits, or null without any report, so a
// caller can fall through to the next vector.
template <class C>
cCtrlEntry<C>* FindQuietly(cSafeVector<cCtrlEntry<C>>& entries, uint16_t id) {
    for (auto& entry : entries)
        if (static_cast<uint16_t>(entry.Param.id) == id) return &entry;
    return nullptr;
}

// Parses the edit's text and pins it to the edit's range without touching the text. With a range
// of 1..120, the text "150" gives 120 and "-3" gives 1.
template <class T>
T Clamped(cCtrlEditVal<T>& edit) {
    const T value = edit.ParseText();
    if (value < edit.m_Min) return edit.m_Min;
    if (value > edit.m_Max) return edit.m_Max;
    return value;
}

// Hands a list its new rows unless it already shows them.
template <class T, class Rows>
bool SwitchRows(cSafeVector<cCtrlEntry<cCtrlCombo<T>>>& combos, uint16_t id, Rows rows) {
    auto* entry = FindQuietly(combos, id);
    if (!entry) return false;
    cCtrlCombo<T>& combo = entry->m_Ctrl;
    // The list already shows these rows when either its array pointer or its vector pointer is the
    // same address as rows. Only then is SetList skipped, so passing the same table again leaves
    // the list as it is.
    const bool same = (combo.m_pTexts && static_cast<const void*>(combo.m_pTexts) == static_cast<const void*>(rows)) ||
                      (combo.m_pTextVector && static_cast<const void*>(combo.m_pTextVector) == static_cast<const void*>(rows));
    if (!same) combo.SetList(rows);
    return true;
}

// The same with a new offset; the value selected before is looked up under it.
template <class T>
bool SwitchRows(cSafeVector<cCtrlEntry<cCtrlCombo<T>>>& combos, uint16_t id, const char* const* rows, int offset) {
    auto* entry = FindQuietly(combos, id);
    if (!entry) return false;
    cCtrlCombo<T>& combo = entry->m_Ctrl;
    if (combo.m_pTexts == rows && combo.m_nMin == offset) return true;
    // The old value is read before the offset changes, so the value survives rather than the row.
    // With offset 0 and row 5 selected the value is 5; after switching to offset 1, SetCurSel(5)
    // selects the row that now stands for 5, which is row 4.
    const T old = combo.GetCurData();
    combo.m_nMin = offset;
    combo.SetList(rows);
    combo.SetCurSel(old);
    combo.Adjust();
    return true;
}

template <class T>
bool Refill(cSafeVector<cCtrlEntry<cCtrlCombo<T>>>& combos, uint16_t id) {
    auto* entry = FindQuietly(combos, id);
    if (!entry) return false;
    entry->m_Ctrl.RefreshList();
    return true;
}

template <class T>
bool SetRange(cSafeVector<cCtrlEntry<cCtrlEditVal<T>>>& edits, uint16_t id, int min, int max) {
    auto* entry = FindQuietly(edits, id);
    if (!entry) return false;
    // The int limits are cast to T without a check, so callers must pass limits that the field's
    // type can hold.
    entry->m_Ctrl.SetRange(static_cast<T>(min), static_cast<T>(max));
    return true;
}

template <class T>
bool Recheck(cSafeVector<cCtrlEntry<cCtrlEditVal<T>>>& edits, uint16_t id) {
    auto* entry = FindQuietly(edits, id);
    if (!entry) return false;
    cCtrlEditVal<T>& edit = entry->m_Ctrl;
    edit.SetValue(Clamped(edit));
    return true;
}

}  // namespace

// GetDlgItem is checked first, so a template without the surface is skipped quietly; the temporary
// cCtrl exists only to hide that item.
void HideSurface(cDialog& dialog) {
    if (!dialog.GetDlgItem(kSurfaceId)) return;
    cCtrl surface;
    surface.Attach(&dialog, kSurfaceId);
    surface.Show(false);
}

// A null dialog means allocation failed: the out-of-memory handler runs and the result is 0. When
// the selection has no window, the kind's dialog takes the selection's parent as its own.
int RunFromSelection(cDialog& selection, cRecordDlg* dialog) {
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    if (!selection.m_hWnd) dialog->m_hParent = selection.m_hParent;
    return dialog->DoModal(0);
}

cRecordDlg::cRecordDlg(uint16_t dialogId, cWindow* owner, cWindowManager* manager)
    : cDialog(dialogId, owner, 1, manager) {}

void cRecordDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    // Bindings attach after AttachFirst and in this vector order; DataToControls then fills them
    // from the record, so AfterDataShown and UpdateControlStates see controls that already show
    // it.
    HideSurface(*this);
    AttachFirst();
    AttachCtrls(m_Edits8);
    AttachCtrls(m_Edits16);
    AttachCtrls(m_Edits32);
    AttachCtrls(m_EditsReal);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Checks32);
    AttachCtrls(m_Combos8);
    AttachCtrls(m_Combos16);
    AttachCtrls(m_Combos32);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Sliders);
    AttachCtrls(m_Statics);
    AttachCtrls(m_Buttons);
    DataToControls();
    AfterDataShown();
    UpdateControlStates();
    // Set last because OnCommand runs OnBoundCommand only when m_bReady is set, so any
    // notification that arrives earlier skips the derived handlers.
    m_bReady = 1;
}

// The base handler runs first, even after the dialog has finished. OK stores and closes only when
// CheckOk passes; a failing check keeps the dialog open with nothing stored.
void cRecordDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (m_bFinished) return;
    if (id == kOkId && code == kNotifyClick) {
        if (!CheckOk()) return;
        StoreControls();
        Finish(1);
        return;
    }
    // Escape and the close box arrive as IDCANCEL.
    if ((id == kCancelId && code == kNotifyClick) || id == win::IDCANCEL) {
        Finish(0);
        return;
    }
    if (m_bReady && FindBinding(id, code)) OnBoundCommand(id);
}

// m_bFinished is set before Close, so OnCommand ignores any command that arrives while the dialog
// closes and Finished() already reports true.
void cRecordDlg::Finish(int result) {
    m_bFinished = true;
    Close(result);
}

// Each Bind* call only appends a parameter entry, and no window is touched until OnInitDialog
// attaches the vector. The int limits are narrowed to the field's type here.
void cRecordDlg::BindEdit(uint16_t id, int8_t* field, int min, int max, uint16_t spin) {
    m_Edits8.emplace_back();
    m_Edits8.back().Param.Set(id, field, static_cast<int8_t>(min), static_cast<int8_t>(max), spin, 1);
}

void cRecordDlg::BindEdit(uint16_t id, int16_t* field, int min, int max, uint16_t spin) {
    m_Edits16.emplace_back();
    m_Edits16.back().Param.Set(id, field, static_cast<int16_t>(min), static_cast<int16_t>(max), spin, 1);
}

void cRecordDlg::BindEdit(uint16_t id, int32_t* field, int min, int max, uint16_t spin) {
    m_Edits32.emplace_back();
    m_Edits32.back().Param.Set(id, field, min, max, spin, 1);
}

void cRecordDlg::BindReal(uint16_t id, double* field, double min, double max, uint16_t spin, double step) {
    m_EditsReal.emplace_back();
    m_EditsReal.back().Param.Set(id, field, min, max, spin, step);
}

void cRecordDlg::BindCheck(uint16_t id, int8_t* field) {
    m_Checks.emplace_back();
    m_Checks.back().Param.Set(id, field);
}

void cRecordDlg::BindCheck(uint16_t id, int32_t* field) {
    m_Checks32.emplace_back();
    m_Checks32.back().Param.Set(id, field);
}

// The stored value is the row plus offset, so with offset 1 the first row stores 1.
void cRecordDlg::BindCombo(uint16_t id, int8_t* field, const char* const* texts, int offset) {
    m_Combos8.emplace_back();
    m_Combos8.back().Param.Set(id, field, texts, offset);
}

void cRecordDlg::BindCombo(uint16_t id, int8_t* field, const cSafeVector<std::string>* texts, int offset) {
    m_Combos8.emplace_back();
    m_Combos8.back().Param.Set(id, field, texts, offset);
}

void cRecordDlg::BindCombo(uint16_t id, int16_t* field, const char* const* texts, int offset) {
    m_Combos16.emplace_back();
    m_Combos16.back().Param.Set(id, field, texts, offset);
}

void cRecordDlg::BindCombo(uint16_t id, int16_t* field, const cSafeVector<std::string>* texts, int offset) {
    m_Combos16.emplace_back();
    m_Combos16.back().Param.Set(id, field, texts, offset);
}

void cRecordDlg::BindCombo(uint16_t id, int32_t* field, const char* const* texts, int offset) {
    m_Combos32.emplace_back();
    m_Combos32.back().Param.Set(id, field, texts, offset);
}

void cRecordDlg::BindCombo(uint16_t id, int32_t* field, const cSafeVector<std::string>* texts, int offset) {
    m_Combos32.emplace_back();
    m_Combos32.back().Param.Set(id, field, texts, offset);
}

void cRecordDlg::BindText(uint16_t id, std::string* field, int maxChars, int doubleByte) {
    m_Texts.emplace_back();
    m_Texts.back().Param.Set(id, field, maxChars, doubleByte);
}

// Fields are set one by one, so the overall text limit stays at the parameter's default; only the
// per-line and line-count limits come from the caller.
void cRecordDlg::BindTextLines(uint16_t id, std::string* field, int perLine, int lines, int doubleByte) {
    m_Texts.emplace_back();
    cCtrlEditStr::Param& param = m_Texts.back().Param;
    param.id = id;
    param.value = field;
    param.perLine = perLine;
    param.lines = lines;
    param.dbcs = doubleByte;
}

void cRecordDlg::BindStatic(uint16_t id) {
    m_Statics.emplace_back();
    m_Statics.back().Param.SetId(id);
}

void cRecordDlg::BindButton(uint16_t id) {
    m_Buttons.emplace_back();
    m_Buttons.back().Param.SetId(id);
}

// Searches the 8-, then 16-, then 32-bit lists, and the first match gives the value; -1 when no
// list has the id.
int cRecordDlg::ComboData(uint16_t id) {
    if (auto* entry = FindQuietly(m_Combos8, id)) return entry->m_Ctrl.GetCurData();
    if (auto* entry = FindQuietly(m_Combos16, id)) return entry->m_Ctrl.GetCurData();
    if (auto* entry = FindCtrl(m_Combos32, id)) return entry->m_Ctrl.GetCurData();
    return -1;
}

// DataToPos turns the current value back into a row, which removes the offset: with offset 1 and
// value 3, the row is 2.
int cRecordDlg::ComboRow(uint16_t id) {
    if (auto* entry = FindQuietly(m_Combos8, id)) return entry->m_Ctrl.DataToPos(entry->m_Ctrl.GetCurData());
    if (auto* entry = FindQuietly(m_Combos16, id)) return entry->m_Ctrl.DataToPos(entry->m_Ctrl.GetCurData());
    if (auto* entry = FindCtrl(m_Combos32, id)) return entry->m_Ctrl.DataToPos(entry->m_Ctrl.GetCurData());
    return -1;
}

bool cRecordDlg::IsChecked(uint16_t id) {
    cCtrl* control = RegisteredCtrl(id);
    return control && control->GetCheck() != 0;
}

// Returns 0 when no integral edit has the id; otherwise the text clamped to that edit's range.
int cRecordDlg::EditValue(uint16_t id) {
    if (auto* entry = FindQuietly(m_Edits8, id)) return Clamped(entry->m_Ctrl);
    if (auto* entry = FindQuietly(m_Edits16, id)) return Clamped(entry->m_Ctrl);
    if (auto* entry = FindCtrl(m_Edits32, id)) return Clamped(entry->m_Ctrl);
    return 0;
}

double cRecordDlg::RealValue(uint16_t id) {
    auto* entry = FindCtrl(m_EditsReal, id);
    return entry ? Clamped(entry->m_Ctrl) : 0.0;
}

void cRecordDlg::EnableId(uint16_t id, bool enable) {
    if (cCtrl* control = RegisteredCtrl(id)) control->Enable(enable);
}

void cRecordDlg::ShowId(uint16_t id, bool show) {
    if (cCtrl* control = RegisteredCtrl(id)) control->Show(show);
}

void cRecordDlg::SetIdText(uint16_t id, const std::string& text) {
    if (cCtrl* control = RegisteredCtrl(id)) control->SetText(text);
}

void cRecordDlg::SetIdCheck(uint16_t id, int state) {
    if (cCtrl* control = RegisteredCtrl(id)) control->SetCheck(state);
}

// ReportMissingCtrl runs only when none of the three vectors has the id, and the chain stops at
// the first vector that does.
void cRecordDlg::SetComboList(uint16_t id, const char* const* texts) {
    if (SwitchRows(m_Combos8, id, texts) || SwitchRows(m_Combos16, id, texts) || SwitchRows(m_Combos32, id, texts))
        return;
    ReportMissingCtrl(id);
}

void cRecordDlg::SetComboList(uint16_t id, const cSafeVector<std::string>* texts) {
    if (SwitchRows(m_Combos8, id, texts) || SwitchRows(m_Combos16, id, texts) || SwitchRows(m_Combos32, id, texts))
        return;
    ReportMissingCtrl(id);
}

void cRecordDlg::SetComboList(uint16_t id, const char* const* texts, int offset) {
    if (SwitchRows(m_Combos8, id, texts, offset) || SwitchRows(m_Combos16, id, texts, offset) ||
        SwitchRows(m_Combos32, id, texts, offset))
        return;
    ReportMissingCtrl(id);
}

void cRecordDlg::RefillCombo(uint16_t id) {
    if (Refill(m_Combos8, id) || Refill(m_Combos16, id) || Refill(m_Combos32, id)) return;
    ReportMissingCtrl(id);
}

void cRecordDlg::SetEditRange(uint16_t id, int min, int max) {
    if (SetRange(m_Edits8, id, min, max) || SetRange(m_Edits16, id, min, max) || SetRange(m_Edits32, id, min, max))
        return;
    ReportMissingCtrl(id);
}

void cRecordDlg::RecheckEdit(uint16_t id) {
    if (Recheck(m_Edits8, id) || Recheck(m_Edits16, id) || Recheck(m_Edits32, id)) return;
    ReportMissingCtrl(id);
}

// ComboData of the list is the variable number handed to RenameVariable. The texts are rebuilt
// from the names before RefillCombo, because the list refills from those texts. An unconfirmed
// rename does neither.
bool cRecordDlg::RenameChosenVariable(uint16_t list, uint16_t button, cSafeVector<std::string>& texts,
                                      cSafeVector<cEdGValInfo>& names) {
    if (!RenameVariable(this, names, ComboData(list), RegisteredCtrl(button))) return false;
    MakeVarNameList(texts, names);
    RefillCombo(list);
    return true;
}

// Scans the registered controls in order and returns the first id match; a miss is reported and
// yields null.
cCtrl* cRecordDlg::RegisteredCtrl(uint16_t id) {
    for (cCtrl* control : m_Ctrls)
        if (control->m_nId == id) return control;
    ReportMissingCtrl(id);
    return nullptr;
}
