#include "editor/flow/command_dialog.h"


#include "editor/shell/editor_context.h"
#include "model/command.h"
#include "model/command_tables.h"

namespace {

// The screen position of the page that hosts the command lists: the chara
// sheet's flow page when a chara sheet is open, else page 2 of an open item
// sheet. False when neither exists.
bool HostPageTopLeft(int* x, int* y) {
    const cEntryEditState& state = EditorContext().EntryEdit();
    const cWindow* page = nullptr;
    if (state.sheet == eEntrySheet::Chara) page = state.charaFlowPage;
    if (!page && state.sheet == eEntrySheet::Item) page = state.itemCommandPage;
    if (!page || !page->m_hWnd) return false;
    page->GetWindowPos(x, y);
    return true;
}

template <class C>
cCtrlEntry<C>* FindQuietly(cSafeVector<cCtrlEntry<C>>& entries, uint16_t id) {
    for (auto& entry : entries)
        if (static_cast<uint16_t>(entry.Param.id) == id) return &entry;
    return nullptr;
}

template <class T>
T Clamped(cCtrlEditVal<T>& edit) {
    const T value = edit.ParseText();
    if (value < edit.m_Min) return edit.m_Min;
    if (value > edit.m_Max) return edit.m_Max;
    return value;
}

}  // namespace

void HideSurface(cDialog& dialog) {
    if (!dialog.GetDlgItem(cmdctl::kSurface)) return;
    cCtrl surface;
    surface.Attach(&dialog, cmdctl::kSurface);
    surface.Show(false);
}

cCommandDlg::cCommandDlg(const cCommandDlgArgs& args)
    : cDialog(args.dialogId, args.owner, 1, args.manager), m_Request(args.request), m_pList(args.list) {
    cEdCommand& command = Command();
    const int set = command.m_Set != 0 ? kCommandSetItem : kCommandSetChara;
    command.m_Params.resize(static_cast<std::size_t>(CommandParamCount(set, command.m_Kind)), 0);
    int x = 0, y = 0;
    if (HostPageTopLeft(&x, &y)) SetStoredPlacement(x, y);
}

void cCommandDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    HideSurface(*this);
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
    UpdateControlStates();
    m_bReady = 1;
}

void cCommandDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (m_bFinished) return;
    if (id == cmdctl::kOk && code == kNotifyClick) {
        if (!CheckOk()) return;
        StoreControls();
        Finish(1);
        return;
    }
    // Escape and the close box arrive as IDCANCEL.
    if ((id == cmdctl::kCancel && code == kNotifyClick) || id == win::IDCANCEL) {
        Finish(0);
        return;
    }
    if (m_bReady && FindBinding(id, code)) UpdateControlStates();
}

void cCommandDlg::Finish(int result) {
    m_bFinished = true;
    Close(result);
}

void cCommandDlg::BindCommonTime() {
    cEdCommand& command = Command();
    BindEdit(cmdctl::kTime, &command.m_Time, 1, 9999, cmdctl::kTimeSpin);
    BindEdit(cmdctl::kTimeClone, &command.m_CloneFactor, -500, 500, cmdctl::kTimeCloneSpin);
    BindCheck(cmdctl::kParallel, &command.m_Parallel);
}

void cCommandDlg::BindEdit(uint16_t id, int8_t* field, int min, int max, uint16_t spin) {
    m_Edits8.emplace_back();
    m_Edits8.back().Param.Set(id, field, static_cast<int8_t>(min), static_cast<int8_t>(max), spin, 1);
}

void cCommandDlg::BindEdit(uint16_t id, int16_t* field, int min, int max, uint16_t spin) {
    m_Edits16.emplace_back();
    m_Edits16.back().Param.Set(id, field, static_cast<int16_t>(min), static_cast<int16_t>(max), spin, 1);
}

void cCommandDlg::BindEdit(uint16_t id, int32_t* field, int min, int max, uint16_t spin) {
    m_Edits32.emplace_back();
    m_Edits32.back().Param.Set(id, field, min, max, spin, 1);
}

void cCommandDlg::BindReal(uint16_t id, double* field, double min, double max, uint16_t spin, double step) {
    m_EditsReal.emplace_back();
    m_EditsReal.back().Param.Set(id, field, min, max, spin, step);
}

void cCommandDlg::BindCheck(uint16_t id, int8_t* field) {
    m_Checks.emplace_back();
    m_Checks.back().Param.Set(id, field);
}

void cCommandDlg::BindCheck(uint16_t id, int32_t* field) {
    m_Checks32.emplace_back();
    m_Checks32.back().Param.Set(id, field);
}

void cCommandDlg::BindCombo(uint16_t id, int8_t* field, const char* const* texts, int offset) {
    m_Combos8.emplace_back();
    m_Combos8.back().Param.Set(id, field, texts, offset);
}

void cCommandDlg::BindCombo(uint16_t id, int16_t* field, const char* const* texts, int offset) {
    m_Combos16.emplace_back();
    m_Combos16.back().Param.Set(id, field, texts, offset);
}

void cCommandDlg::BindCombo(uint16_t id, int16_t* field, const cSafeVector<std::string>* texts, int offset) {
    m_Combos16.emplace_back();
    m_Combos16.back().Param.Set(id, field, texts, offset);
}

void cCommandDlg::BindCombo(uint16_t id, int32_t* field, const char* const* texts, int offset) {
    m_Combos32.emplace_back();
    m_Combos32.back().Param.Set(id, field, texts, offset);
}

void cCommandDlg::BindCombo(uint16_t id, int32_t* field, const cSafeVector<std::string>* texts, int offset) {
    m_Combos32.emplace_back();
    m_Combos32.back().Param.Set(id, field, texts, offset);
}

void cCommandDlg::BindText(uint16_t id, std::string* field, int maxChars, int doubleByte) {
    m_Texts.emplace_back();
    m_Texts.back().Param.Set(id, field, maxChars, doubleByte);
}

void cCommandDlg::BindStatic(uint16_t id) {
    m_Statics.emplace_back();
    m_Statics.back().Param.SetId(id);
}

void cCommandDlg::BindButton(uint16_t id) {
    m_Buttons.emplace_back();
    m_Buttons.back().Param.SetId(id);
}

int cCommandDlg::ComboData(uint16_t id) {
    if (auto* entry = FindQuietly(m_Combos8, id)) return entry->m_Ctrl.GetCurData();
    if (auto* entry = FindQuietly(m_Combos16, id)) return entry->m_Ctrl.GetCurData();
    if (auto* entry = FindCtrl(m_Combos32, id)) return entry->m_Ctrl.GetCurData();
    return -1;
}

bool cCommandDlg::IsChecked(uint16_t id) {
    cCtrl* control = RegisteredCtrl(id);
    return control && control->GetCheck() != 0;
}

int cCommandDlg::EditValue(uint16_t id) {
    if (auto* entry = FindQuietly(m_Edits8, id)) return Clamped(entry->m_Ctrl);
    if (auto* entry = FindQuietly(m_Edits16, id)) return Clamped(entry->m_Ctrl);
    if (auto* entry = FindCtrl(m_Edits32, id)) return Clamped(entry->m_Ctrl);
    return 0;
}

double cCommandDlg::RealValue(uint16_t id) {
    auto* entry = FindCtrl(m_EditsReal, id);
    return entry ? Clamped(entry->m_Ctrl) : 0.0;
}

void cCommandDlg::EnableId(uint16_t id, bool enable) {
    if (cCtrl* control = RegisteredCtrl(id)) control->Enable(enable);
}

void cCommandDlg::ShowId(uint16_t id, bool show) {
    if (cCtrl* control = RegisteredCtrl(id)) control->Show(show);
}

void cCommandDlg::SetIdText(uint16_t id, const std::string& text) {
    if (cCtrl* control = RegisteredCtrl(id)) control->SetText(text);
}

void cCommandDlg::SetIdCheck(uint16_t id, int state) {
    if (cCtrl* control = RegisteredCtrl(id)) control->SetCheck(state);
}

cCtrl* cCommandDlg::RegisteredCtrl(uint16_t id) {
    for (cCtrl* control : m_Ctrls)
        if (control->m_nId == id) return control;
    ReportMissingCtrl(id);
    return nullptr;
}

// ---- control tables

cCommandTable::cCommandTable(const char* caption) { m_Table.title = caption; }

cCommandTable& cCommandTable::Group(const char* title) {
    m_nGroup = ++m_nGroups;
    m_Table.ctrls.push_back({kCtrlGroupBox, 0, title, m_nGroup, 0, 0, 0, 0, 0});
    return *this;
}

cCommandTable& cCommandTable::Loose() {
    m_nGroup = 0;
    return *this;
}

cCommandTable& cCommandTable::Add(int kind, uint16_t id, const char* label, int width, unsigned style) {
    m_Table.ctrls.push_back({kind, id, label, m_nGroup, 0, 0, width, 0, style});
    return *this;
}

cCommandTable& cCommandTable::Value(uint16_t id, uint16_t spin, const char* label, int width) {
    Add(kCtrlEditVal, id, label, width, 0);
    if (spin) Add(kCtrlSpin, spin, "", 0, 0);
    return *this;
}

cCommandTable& cCommandTable::ValueBeside(uint16_t id, uint16_t spin, const char* label, int width) {
    if (label && *label) Add(kCtrlStatic, cmdctl::kLabel, label, 0, kStyleSameRow);
    Add(kCtrlEditVal, id, "", width, kStyleSameRow);
    if (spin) Add(kCtrlSpin, spin, "", 0, 0);
    return *this;
}

cCommandTable& cCommandTable::Clone(uint16_t id, uint16_t spin) { return ValueBeside(id, spin, "＋分身値×"); }

cCommandTable& cCommandTable::Check(uint16_t id, const char* label) { return Add(kCtrlCheck, id, label, 0, 0); }

cCommandTable& cCommandTable::CheckBeside(uint16_t id, const char* label) {
    return Add(kCtrlCheck, id, label, 0, kStyleSameRow);
}

cCommandTable& cCommandTable::Combo(uint16_t id, const char* label, int width) {
    return Add(kCtrlCombo, id, label, width, 0);
}

cCommandTable& cCommandTable::ComboBeside(uint16_t id, int width) {
    return Add(kCtrlCombo, id, "", width, kStyleSameRow);
}

cCommandTable& cCommandTable::Text(uint16_t id, const char* text) { return Add(kCtrlStatic, id, text, 0, 0); }

cCommandTable& cCommandTable::TextBeside(uint16_t id, const char* text) {
    return Add(kCtrlStatic, id, text, 0, kStyleSameRow);
}

cCommandTable& cCommandTable::TextEdit(uint16_t id, const char* label, int width) {
    return Add(kCtrlEditStr, id, label, width, 0);
}

cCommandTable& cCommandTable::Button(uint16_t id, const char* text) { return Add(kCtrlButton, id, text, 0, 0); }

cCommandTable& cCommandTable::ButtonBeside(uint16_t id, const char* text) {
    return Add(kCtrlButton, id, text, 0, kStyleSameRow);
}

cCommandTable& cCommandTable::CommonTime() {
    Value(cmdctl::kTime, cmdctl::kTimeSpin, "実行時間(1/10s)");
    Clone(cmdctl::kTimeClone, cmdctl::kTimeCloneSpin);
    return Check(cmdctl::kParallel, "並列実行");
}

cCommandTable& cCommandTable::OkCancel() {
    Loose();
    Add(kCtrlButton, cmdctl::kOk, "OK", 0, kStyleDefault);
    return ButtonBeside(cmdctl::kCancel, "ｷｬﾝｾﾙ");
}
