/*
 * Provides the parts every command kind dialog shares, plus the builder of their control tables.
 * The constructor sizes a command's parameters for its kind and places the dialog at the page that
 * hosts the command lists. Two helpers bind the common time controls or make a new command run at
 * once. cCommandTable's chained calls each append one or more rows to a dialog template, so the
 * order of calls is the order of rows. Every row carries the current group number. Group boxes
 * number themselves 1, 2 and so on, and Loose returns later rows to group 0.
 */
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
    // Only the page of the open sheet kind is used: an item page is not tried while the chara
    // sheet is open.
    if (state.sheet == eEntrySheet::Chara) page = state.charaFlowPage;
    if (!page && state.sheet == eEntrySheet::Item) page = state.itemCommandPage;
    // A page that is closed or has no window yet gives false, and no placement is set.
    if (!page || !page->m_hWnd) return false;
    page->GetWindowPos(x, y);
    return true;
}

}  // namespace

cCommandDlg::cCommandDlg(const cCommandDlgArgs& args)
    : cRecordDlg(args.dialogId, args.owner, args.manager), m_Request(args.request), m_pList(args.list) {
    cEdCommand& command = Command();
    // Any nonzero numbering counts as the item one when the parameter count is looked up.
    const int set = command.m_Set != 0 ? kCommandSetItem : kCommandSetChara;
    // For a kind with two parameters, {5} becomes {5, 0} and {5, 6, 7} becomes {5, 6}.
    command.m_Params.resize(static_cast<std::size_t>(CommandParamCount(set, command.m_Kind)), 0);
    int x = 0, y = 0;
    if (HostPageTopLeft(&x, &y)) SetStoredPlacement(x, y);
}

void cCommandDlg::BindCommonTime() {
    cEdCommand& command = Command();
    BindEdit(cmdctl::kTime, &command.m_Time, 1, 9999, cmdctl::kTimeSpin);
    BindEdit(cmdctl::kTimeClone, &command.m_CloneFactor, -500, 500, cmdctl::kTimeCloneSpin);
    BindCheck(cmdctl::kParallel, &command.m_Parallel);
}

void cCommandDlg::RunNewCommandAtOnce() {
    // A command being edited keeps its time and parallel flag; only a freshly inserted one is
    // changed.
    if (!IsNewCommand()) return;
    Command().m_Time = 0;
    Command().m_Parallel = 1;
}

// ---- control tables

cCommandTable::cCommandTable(const char* caption) { m_Table.title = caption; }

cCommandTable& cCommandTable::Group(const char* title) {
    // Numbers start at 1 and never repeat within one table. The group box row carries its own
    // number, so rows added after it fall inside it until the next Group or Loose.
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
    // A null or empty label adds no caption, so the edit directly follows the previous control on
    // its row.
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

cCommandTable& cCommandTable::TextBox(uint16_t id, int width, int lines) {
    // The field after the width carries the height: lines here, dots for a picture, and the row
    // count for a list.
    m_Table.ctrls.push_back({kCtrlEditStr, id, "", m_nGroup, 0, 0, width, lines, kStyleMultiline});
    return *this;
}

cCommandTable& cCommandTable::Picture(uint16_t id, int width, int height) {
    m_Table.ctrls.push_back({kCtrlPicture, id, "", m_nGroup, 0, 0, width, height, 0});
    return *this;
}

cCommandTable& cCommandTable::Slider(uint16_t id, const char* label, int min, int max) {
    // The two fields after the group number carry the slider's range; they stay 0 for every other
    // kind of row.
    m_Table.ctrls.push_back({kCtrlSlider, id, label, m_nGroup, min, max, 0, 0, 0});
    return *this;
}

cCommandTable& cCommandTable::ShownBeside(uint16_t id, int width) {
    // Read-only and right-aligned, this edit only shows a value beside the previous control.
    return Add(kCtrlEditVal, id, "", width, kStyleSameRow | kStyleReadOnly | kStyleRight);
}

cCommandTable& cCommandTable::Button(uint16_t id, const char* text) { return Add(kCtrlButton, id, text, 0, 0); }

cCommandTable& cCommandTable::ButtonBeside(uint16_t id, const char* text) {
    return Add(kCtrlButton, id, text, 0, kStyleSameRow);
}

cCommandTable& cCommandTable::List(uint16_t id, int rows) {
    // Extended selection lets several rows be selected at once.
    m_Table.ctrls.push_back({kCtrlList, id, "", m_nGroup, 0, 0, 0, rows, kStyleExtendedSel});
    return *this;
}

cCommandTable& cCommandTable::CommonTime() {
    Value(cmdctl::kTime, cmdctl::kTimeSpin, "実行時間(1/10s)");
    Clone(cmdctl::kTimeClone, cmdctl::kTimeCloneSpin);
    // The order matters: the time row comes first, its clone edit joins that row, and the parallel
    // check starts a row of its own.
    return Check(cmdctl::kParallel, "並列実行");
}

cCommandTable& cCommandTable::OkCancel() {
    // Loose comes first so the buttons lie outside any open group box. Only OK gets the default
    // style, so Enter presses it.
    Loose();
    Add(kCtrlButton, cmdctl::kOk, "OK", 0, kStyleDefault | kStyleButtonRow);
    return Add(kCtrlButton, cmdctl::kCancel, "ｷｬﾝｾﾙ", 0, kStyleButtonRow);
}

cCommandTable& cCommandTable::PlainOkCancel() {
    Loose();
    // The same button pair as OkCancel, with neither button marked as default.
    Add(kCtrlButton, cmdctl::kOk, "OK", 0, kStyleButtonRow);
    return Add(kCtrlButton, cmdctl::kCancel, "ｷｬﾝｾﾙ", 0, kStyleButtonRow);
}
