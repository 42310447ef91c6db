/*
 * Edits flows in one of two modes, fixed at construction: a character's flows as a page of the
 * chara sheet, or the flows of an item's flow-change command as a modal dialog opened by
 * RunFlowChangePage. m_Owner holds a copy of the character, or just its flows. The flow list works
 * over m_Owner.m_Flows through m_WorkingFlows and the edit copy m_EditFlow, and the condition, key
 * condition and command lists work inside m_EditFlow. Control changes go into m_EditFlow and back
 * to the selected flow (WriteFlowBack); StoreAll carries everything into m_Owner and its inherit
 * flag. The page publishes itself and its command list in the shared entry-edit state and keeps
 * the list clipboards in the editor context between windows.
 */
#include "editor/flow/flow_page.h"

#include <memory>
#include <new>

#include "editor/flow/command_dialog.h"
#include "editor/flow/command_select.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/condition_text.h"
#include "editor/flow/flow_rows.h"
#include "editor/flow/flow_templates.h"
#include "editor/flow/key_condition_dlg.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/flow_clipboards.h"
#include "editor/ui/entry_number.h"
#include "lib/message_box.h"
#include "lib/ui/image.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/model_context.h"

using namespace flowpagectl;

namespace {

// Disabled while "継承" is checked: the page's whole flow editing.
const uint16_t kInheritGroup[] = {kFlowInsert, kFlowDelete, kFlows,      kTrigger,     kGroup,     kId,
                                  kTestPlayOnly, kCondInsert, kCondEdit, kCondDelete, kConditions, kCondMode,
                                  kCondLatch, kKeyInsert,   kKeyEdit,    kKeyDelete,  kKeyConds,  kKeyTolerance,
                                  kKeyRepeat, kCmdInsert,   kCmdEdit,    kCmdDelete,  kCommands};

// The pastes of the flow list (menu, Ctrl+V) and of the command list.
bool IsFlowPaste(int id) { return id == 40040 || id == 40007; }
bool IsCommandPaste(int id) { return id == 40117 || id == 40096; }

// Used both for the picture row and for m_Icon's size, so the drawn icon fills the picture
// exactly.
constexpr int kIconSize = 32;

// The chara-mode table is the one registered under the page's id; the constructor swaps in the
// other table for a flow-change page.
cDialogTemplate FlowPageTable(bool charaMode) {
    cCommandTable table(charaMode ? "4" : "フローデータ");
    table.Loose()
        .Picture(kIcon, kIconSize, kIconSize)
        .Check(kInherit, "継承")
        .Button(kPrevEntry, "←")
        .TextBeside(kEntryNo, "No.999")
        .ButtonBeside(kNextEntry, "→")
        .Group("フロー")
        .List(kFlows, 8)
        .Button(kFlowInsert, "挿入")
        .ButtonBeside(kFlowDelete, "削除")
        .Group("行動")
        .Combo(kId, "ID")
        .Combo(kTrigger, "タイミング", 30)
        .Combo(kGroup, "グループ")
        .Check(kTestPlayOnly, "テストプレイ専用")
        .Group("基本条件")
        .List(kConditions, 4)
        .Button(kCondInsert, "挿入")
        .ButtonBeside(kCondEdit, "編集")
        .ButtonBeside(kCondDelete, "削除")
        .Combo(kCondMode, "判定タイプ", 26)
        .Check(kCondLatch, kCondLatchLabel)
        .Group("キー条件")
        .List(kKeyConds, 4)
        .Button(kKeyInsert, "挿入")
        .ButtonBeside(kKeyEdit, "編集")
        .ButtonBeside(kKeyDelete, "削除")
        .Value(kKeyTolerance, kKeyToleranceSpin, "条件が複数時の入力のしやすさ", 3)
        .Check(kKeyRepeat, "押しっ放しによる連続実行を許可")
        .Text(cmdctl::kLabel, "※最後のキーが「1～∞」の時のみ有効")
        .Group("コマンド")
        .List(kCommands, 8)
        .Button(kCmdInsert, "挿入")
        .ButtonBeside(kCmdEdit, "編集")
        .ButtonBeside(kCmdDelete, "削除")
        .Text(kTriggerNote, "注釈（仮）")
        .OkCancel();
    // The hidden drawing surface and the hidden "テスト" button of the old
    // page had no effect; the icon is drawn into its own picture.
    return table.Table();
}

// The page's mode: a character when the open entry sheet is the chara
// sheet, the item sheet's flow-change commands otherwise; without an open
// sheet, by the stage editor's layer.
bool EditsCharacter() {
    const cEntryEditState& state = EditorContext().EntryEdit();
    if (state.sheet == eEntrySheet::Chara) return true;
    // The item sheet and the default record's edit both select flow-change mode, even if a layer
    // is set.
    if (state.sheet == eEntrySheet::Item || state.editTarget == kEditDefaultRecord) return false;
    // With no sheet deciding, layer 1 selects character mode and any other layer the flow-change
    // mode.
    return EditorContext().EditLayer() == 1;
}

}  // namespace

// m_bCharaMode is decided once here from the shared state and never changes for the life of the
// page.
cFlowPage::cFlowPage(cWindow* owner, cWindowManager* manager)
    : cRecordDlg(kDialogId, owner, manager), m_bCharaMode(EditsCharacter()) {
    // Registered as the chara sheet's page; the item sheet's is captioned apart.
    if (!m_bCharaMode) SetTemplate(FlowPageTable(false));
    cEntryEditState& state = EditorContext().EntryEdit();
    // These pointers let the rest of the editor reach this page and its command list; the
    // destructor clears them again.
    if (m_bCharaMode) {
        m_nKind = 2;  // a page of the chara data sheet
        state.charaFlowPage = this;
        state.charaCommandList = &m_CommandList.m_Ctrl;
    } else {
        state.flowChangeCommandList = &m_CommandList.m_Ctrl;
    }
    BindCheck(kInherit, &m_InheritFlow);
    BindCombo(kId, &m_EditFlow.m_Id, kFlowIdNames);
    BindCombo(kTrigger, &m_EditFlow.m_Trigger, kTriggerNames);
    BindCombo(kGroup, &m_EditFlow.m_Group, kFlowGroupNames);
    BindCheck(kTestPlayOnly, &m_EditFlow.m_TestPlayOnly);
    BindCombo(kCondMode, &m_EditFlow.m_CondMode, kCondModeNames);
    BindCheck(kCondLatch, &m_EditFlow.m_CondLatch);
    // Key tolerance is kept within 0..kKeyToleranceMax.
    BindEdit(kKeyTolerance, &m_EditFlow.m_KeyTolerance, 0, kKeyToleranceMax, kKeyToleranceSpin);
    BindCheck(kKeyRepeat, &m_EditFlow.m_KeyRepeat);
    BindStatic(kTriggerNote);
    BindStatic(kEntryNo);
    // OK and Cancel are bound in both modes; in chara mode they are hidden later, in
    // AfterDataShown.
    for (uint16_t id : {kFlowInsert, kFlowDelete, kCondInsert, kCondEdit, kCondDelete, kKeyInsert, kKeyEdit,
                        kKeyDelete, kCmdInsert, kCmdEdit, kCmdDelete, kPrevEntry, kNextEntry, cmdctl::kOk,
                        cmdctl::kCancel})
        BindButton(id);
    m_Icon.Param.Set(kIcon, kIconSize, kIconSize);
    // Only the trigger handler is not a button's, so it is the one that UpdateControlStates runs
    // through RunNonButtonHandlers.
    m_Handlers = {{kCtrlButton, kPrevEntry, [this] { OnPrevEntry(); }},
                  {kCtrlButton, kNextEntry, [this] { OnNextEntry(); }},
                  {kCtrlCombo, kTrigger, [this] { OnTriggerChange(); }}};
    // The lists are configured before Load so that, once a window exists, Load can attach them to
    // the freshly loaded data.
    ConfigureLists();
    // In flow-change mode the argument is ignored: Load reads the flows from the shared
    // flow-change state.
    Load(m_bCharaMode ? state.chara : nullptr);
}

// Each slot is cleared only while it still points at this page, so a registration made by another
// page is kept.
cFlowPage::~cFlowPage() {
    cEntryEditState& state = EditorContext().EntryEdit();
    if (state.charaFlowPage == this) state.charaFlowPage = nullptr;
    if (state.charaCommandList == &m_CommandList.m_Ctrl) state.charaCommandList = nullptr;
    if (state.flowChangeCommandList == &m_CommandList.m_Ctrl) state.flowChangeCommandList = nullptr;
}

void cFlowPage::ConfigureLists() {
    // The flow list works over the owner's flows with m_WorkingFlows and m_EditFlow; the other
    // three lists point into m_EditFlow, so they always show the selected flow.
    m_FlowList.m_Ctrl.Configure(m_FlowList.Param, &m_Owner.m_Flows, &m_WorkingFlows, &m_EditFlow, FlowRowText);
    m_CondList.m_Ctrl.Configure(m_CondList.Param, kFlowPageConditions, &m_EditFlow.m_Conditions, DescribeCondition);
    m_KeyCondList.m_Ctrl.Configure(m_KeyCondList.Param, &m_EditFlow.m_KeyConditions, KeyCondRowText);
    m_CommandList.m_Ctrl.Configure(m_CommandList.Param, &m_EditFlow.m_Commands, CommandRowText);
    m_CondList.m_Ctrl.SetOpener([this](cEdCondition& condition, int isNew) {
        // The condition dialog gets 1 or 0 for whether the condition list allows distance
        // conditions.
        return OpenConditionSelectDlg(this, {&condition, isNew, Conditions().DistanceAllowed() ? 1 : 0});
    });
    m_KeyCondList.m_Ctrl.SetOpener(
        [this](cEdKeyCondition& keyCondition, int) { return OpenKeyConditionDlg(this, &keyCondition); });
    m_CommandList.m_Ctrl.SetOpener([this](cEdCommand& command, int isNew) {
        return OpenCommandSelectDlg(kCommandSetChara, this, {&command, isNew});
    });
}

// Loads data only; the controls are not refreshed here, so callers that need them refreshed follow
// this with DataToControls.
void cFlowPage::Load(cEdChara* chara) {
    if (m_bCharaMode) {
        if (chara) {
            // The empty flow is pushed into the caller's record itself, not only into the copy.
            if (chara->m_Flows.empty()) chara->m_Flows.PushBack(cEdFlow());
            m_Owner = *chara;
        } else {
            m_Owner = cEdChara();
        }
    } else {
        const cSafeVector<cEdFlow>* flows = EditorContext().EntryEdit().flowChange.flows;
        m_Owner.m_Flows = flows ? *flows : cSafeVector<cEdFlow>();
    }
    // The flow list never starts empty (a hand-over without flows, a missing record).
    if (m_Owner.m_Flows.empty()) m_Owner.m_Flows.PushBack(cEdFlow());
    const uint8_t* inherit = InheritFlag();
    // Any nonzero stored flag becomes 1; an owner without the flag loads as 0.
    m_InheritFlow = inherit ? static_cast<int8_t>(*inherit != 0) : 0;
    // Before the window exists, only the data are loaded; the lists are attached on a later Load
    // or in AttachFirst.
    if (!m_hWnd) return;
    m_FlowList.m_Ctrl.Attach(this, m_FlowList.Param);
    m_CondList.m_Ctrl.Attach(this, m_CondList.Param);
    m_KeyCondList.m_Ctrl.Attach(this, m_KeyCondList.Param);
    m_CommandList.m_Ctrl.Attach(this, m_CommandList.Param);
}

uint8_t* cFlowPage::InheritFlag() {
    const std::size_t group = static_cast<std::size_t>(cEdChara::kFlowGroup);
    // Null when m_bbInherit has no entry at kFlowGroup; StoreAll and Load then leave the flag
    // alone.
    return m_Owner.m_bbInherit.size() > group ? &m_Owner.m_bbInherit[group] : nullptr;
}

// ---- initialisation and the sheet

void cFlowPage::OnInitDialog() {
    // The saved clipboards are restored before the base initialisation, so the lists already hold
    // them when they are shown.
    cFlowClipboards& clipboards = EditorContext().FlowClipboards();
    Flows().m_Clipboard = clipboards.flows;
    Conditions().m_Clipboard = clipboards.conditions;
    KeyConditions().m_Clipboard = clipboards.keyConditions;
    Commands().m_Clipboard = clipboards.commands;
    cRecordDlg::OnInitDialog();
}

void cFlowPage::AttachFirst() {
    // The flow list first: showing it loads the flow edit copy that the
    // other controls show.
    AttachCtrls(m_FlowList);
    AttachCtrls(m_CondList);
    AttachCtrls(m_KeyCondList);
    AttachCtrls(m_CommandList);
    AttachCtrls(m_Icon);
}

// Runs once the data are shown: it sets the list shortcut keys, then hides what the mode does not
// use.
void cFlowPage::AfterDataShown() {
    Flows().SetKeys();
    Conditions().SetKeys();
    SetListKeys(KeyConditions(), kFlowPageKeyCondKeys);
    SetListKeys(Commands(), kFlowPageCommandKeys);
    if (m_bCharaMode) {
        // In chara mode the sheet supplies its own buttons, so OK and Cancel are hidden.
        ShowId(cmdctl::kOk, false);
        ShowId(cmdctl::kCancel, false);
        if (HasEntryNumber()) {
            SetIdText(kEntryNo, NoText(EditorContext().EntryEdit().entryNo));
        } else {
            for (uint16_t id : {kEntryNo, kPrevEntry, kNextEntry}) ShowId(id, false);
        }
    } else {
        // A flow-change page has no entry to step through, no icon and no inheritance.
        for (uint16_t id : {kEntryNo, kPrevEntry, kNextEntry, kIcon, kInherit}) ShowId(id, false);
    }
    SelectFirstRows();
    EnableInheritGroup();
}

void cFlowPage::OnWidgetDestroyed() {
    // The window goes: the lists' clipboards outlive it in the context.
    cFlowClipboards& clipboards = EditorContext().FlowClipboards();
    // Saved before the base destruction while the lists still hold them; the next page restores
    // them in OnInitDialog.
    clipboards.flows = Flows().m_Clipboard;
    clipboards.conditions = Conditions().m_Clipboard;
    clipboards.keyConditions = KeyConditions().m_Clipboard;
    clipboards.commands = Commands().m_Clipboard;
    cRecordDlg::OnWidgetDestroyed();
}

void cFlowPage::OnSetActive() {
    if (!m_bReady) return;
    Flows().Store();  // the owner copy keeps what the list shows, so showing it again loses nothing
    DataToControls();
    EnableInheritGroup();
    UpdateControlStates();
    if (HasEntryNumber()) SetIdText(kEntryNo, NoText(EditorContext().EntryEdit().entryNo));
    DrawIcon();
}

void cFlowPage::OnKillActive() {
    // Leaving the page (also before the sheet's Apply) hands the character
    // to the sheet's other pages; the first of them writes it back.
    if (!m_bReady || !m_bCharaMode) return;
    StoreAll();
    // Without registered sheet pages, the character is only stored on this page.
    if (cCharaSheetPages* sheet = EditorContext().EntryEdit().charaSheetPages)
        sheet->SyncPages(m_Owner, kSheetPageIndex);
}

// Called when OK is pressed; it copies the flows to the shared flow-change vector only when that
// vector is present.
void cFlowPage::StoreControls() {
    StoreAll();
    if (cSafeVector<cEdFlow>* flows = EditorContext().EntryEdit().flowChange.flows) *flows = m_Owner.m_Flows;
}

// The list controls keep their rows themselves; only combos, edits and checks are copied into
// m_EditFlow and m_InheritFlow here.
void cFlowPage::StoreBindings() {
    for (cCtrl* control : m_Ctrls)
        if (control->m_nKind != kCtrlList) control->Store();
}

// Each step reads what the one before wrote: the control values go into the edit copy, the edit
// copy into the selected flow, the flows into the owner, then the inherit flag.
void cFlowPage::StoreAll() {
    StoreBindings();
    WriteFlowBack();
    Flows().Store();
    if (uint8_t* inherit = InheritFlag()) *inherit = static_cast<uint8_t>(m_InheritFlow != 0);
}

void cFlowPage::WriteFlowBack() {
    // With no selected flow nothing is applied, so the edit copy cannot overwrite a row.
    if (Flows().GetCurIndex() != -1) Flows().ApplyEdit();
}

void cFlowPage::SelectFirstRows() {
    Flows().SelectOnly(0, 1);
    Conditions().SelectOnly(0, 0);
    KeyConditions().SelectOnly(0, 0);
    Commands().SelectOnly(0, 0);
}

void cFlowPage::RefreshAllButFlows() {
    // The flow list is left out so that its selection and scroll stay where the user put them.
    DataToControlsExcept(&Flows());
    // Another flow: its lists start at their first rows.
    Conditions().SelectOnly(0, 0);
    KeyConditions().SelectOnly(0, 0);
    Commands().SelectOnly(0, 0);
}

// ---- commands

void cFlowPage::OnCommand(int id, int code) {
    // Only a flow-change page closes through these ids; in chara mode OK and Cancel are hidden, so
    // they fall through to the normal handling.
    if (!m_bCharaMode && (id == cmdctl::kOk || id == cmdctl::kCancel || id == win::IDCANCEL)) {
        cRecordDlg::OnCommand(id, code);  // OK stores (StoreControls), Cancel and the close box do not
        return;
    }
    cDialog::OnCommand(id, code);
    // Nothing else runs once the dialog has ended or before it is ready.
    if (!m_bReady || Finished()) return;
    // A change from a bound control, not one of the four lists, must be copied back after
    // handling; the lists keep their own data.
    const uint16_t bound = FindBinding(id, code);
    const bool fromControl = bound != 0 && bound != kFlows && bound != kConditions && bound != kKeyConds &&
                             bound != kCommands;
    HandlePageCommand(id, code);
    RouteListCommands(id);
    if (fromControl) {
        // The flow edit copy always holds what the controls show.
        StoreBindings();
        WriteFlowBack();
    }
    // Runs after every id that reaches this point, handled or not.
    RedrawList();
    DrawIcon();
    SheetChanged();
}

// Returns true for every id in the switch, even when the notification code does nothing for it;
// other ids go to the handler table.
bool cFlowPage::HandlePageCommand(int id, int code) {
    const bool click = code == kNotifyClick;
    switch (id) {
        case kFlows:
            // The newly selected flow is read into the edit copy first, then the other lists and
            // controls show it.
            if (code == kNotifySelChange) {
                Flows().ReadSelection();
                RefreshAllButFlows();
                UpdateControlStates();
            }
            return true;
        case kFlowInsert:
            if (click && Flows().Insert()) RefreshAllButFlows();
            return true;
        case kFlowDelete:
            if (click && Flows().Delete(-1, 0)) RefreshAllButFlows();
            return true;
        case kConditions:
            if (code == kNotifySelChange) Conditions().ReadSelection();
            if (code == kNotifyDblClick) EditCondition();
            return true;
        case kCondInsert:
        // The button, the menu item and the shortcut all insert in the same way.
        case kCondInsertMenu:
        case kCondInsertKey:
            InsertCondition();
            return true;
        case kCondEdit:
            if (click) EditCondition();
            return true;
        case kCondDelete:
            if (click && Conditions().Delete(-1, 0)) WriteFlowBack();
            return true;
        case kKeyConds:
            if (code == kNotifySelChange) KeyConditions().ReadSelection();
            if (code == kNotifyDblClick) EditKeyCondition();
            return true;
        case kKeyInsert:
        case kKeyInsertMenu:
        case kKeyInsertKey:
            InsertKeyCondition();
            return true;
        case kKeyEdit:
            if (click) EditKeyCondition();
            return true;
        case kKeyDelete:
            if (click && KeyConditions().Delete(-1, 0)) WriteFlowBack();
            return true;
        case kCommands:
            if (code == kNotifySelChange) Commands().ReadSelection();
            if (code == kNotifyDblClick) EditCommand();
            return true;
        case kCmdInsert:
        case kCmdInsertMenu:
        case kCmdInsertKey:
            InsertCommand();
            return true;
        case kCmdEdit:
            if (click) EditCommand();
            return true;
        case kCmdDelete:
            // Unlike the condition lists, a delete here needs a selected row.
            if (click && Commands().GetCurSel() != -1 && Commands().Delete(-1, 0)) WriteFlowBack();
            return true;
        case kInherit:
            // Checking copies the inherited flows in; unchecking only re-enables the group and
            // keeps the inherited data.
            if (!click) return true;
            if (IsChecked(kInherit)) ApplyInheritance();
            EnableInheritGroup();
            UpdateControlStates();
            return true;
        default:
            return RunMatchingHandler(m_Handlers, id, code);
    }
}

void cFlowPage::InsertCondition() {
    Conditions().InsertRecord();
    WriteFlowBack();
}

void cFlowPage::EditCondition() {
    if (Conditions().EditCurrentRecord()) WriteFlowBack();
}

void cFlowPage::InsertKeyCondition() {
    KeyConditions().InsertRecord();
    WriteFlowBack();
}

void cFlowPage::EditKeyCondition() {
    if (KeyConditions().EditKeyCondition()) WriteFlowBack();
}

void cFlowPage::InsertCommand() {
    // A command is inserted only relative to a selected row; the condition lists insert without
    // one.
    if (Commands().GetCurSel() == -1) return;
    Commands().InsertRecord();
    WriteFlowBack();
}

void cFlowPage::EditCommand() {
    if (Commands().EditCommand()) WriteFlowBack();
}

// The lists are tried in order, and the first that takes the id as a shortcut or menu command ends
// the search.
bool cFlowPage::RouteListCommands(int id) {
    cFlowList& flows = Flows();
    if (flows.OnAccelCommand(id) || flows.OnMenuCommand(id)) {
        if (IsFlowPaste(id)) {
            // Every pasted flow (from the current row on) loses references
            // past the palettes and database it now lives with.
            const int first = flows.m_nCurRow;
            // The pasted rows start at the current row: with row 2 and three flows on the
            // clipboard, rows 2 to 4 are checked, and InRange skips rows past the list's end.
            for (int i = first; i < first + flows.m_Clipboard.Size(); ++i)
                if (m_WorkingFlows.InRange(i)) m_WorkingFlows[i].CheckRefs();
            // The edit copy is reloaded so that it holds the checked flow, not the one from before
            // the paste.
            flows.LoadEditRecord();
        }
        RefreshAllButFlows();
        return true;
    }
    cConditionList& conditions = Conditions();
    if (conditions.OnAccelCommand(id) || conditions.OnMenuCommand(id)) {
        conditions.Redraw();
        WriteFlowBack();
        return true;
    }
    cKeyCondList& keyConditions = KeyConditions();
    if (keyConditions.OnAccelCommand(id) || keyConditions.OnMenuCommand(id)) {
        keyConditions.Redraw();
        WriteFlowBack();
        return true;
    }
    cCommandList& commands = Commands();
    if (commands.OnAccelCommand(id) || commands.OnMenuCommand(id)) {
        if (IsCommandPaste(id))
            for (cEdCommand& command : m_EditFlow.m_Commands) command.CheckRefs();
        commands.Redraw();
        WriteFlowBack();
        return true;
    }
    return false;
}

// ---- states

void cFlowPage::UpdateControlStates() {
    // Inheritance applies only in chara mode and only to an owner whose palette kind is nonzero.
    EnableId(kInherit, m_bCharaMode && m_Owner.m_PaletteKind != 0);
    // Runs OnTriggerChange, the one non-button handler.
    RunNonButtonHandlers(m_Handlers);
    // A "変更" command's flows keep their own IDs.
    if (!m_bCharaMode && EditorContext().EntryEdit().flowChange.operation == 1) EnableId(kId, false);
}

void cFlowPage::OnTriggerChange() {
    const int trigger = ComboData(kTrigger);
    const char* note = TriggerNote(trigger);
    // A trigger without a note shows a single space in its place.
    SetIdText(kTriggerNote, note ? note : " ");
    // While inheritance is on, the group stays disabled by EnableInheritGroup.
    if (IsChecked(kInherit)) return;
    if (trigger == 0) {
        EnableId(kGroup, true);
        return;
    }
    // Any trigger but 0 forces group row 0; if the combo is not found, the group is only disabled.
    if (auto* group = FindCtrl(m_Combos8, kGroup)) group->m_Ctrl.SetCurSel(0);
    EnableId(kGroup, false);
}

void cFlowPage::EnableInheritGroup() {
    if (!m_bCharaMode) return;  // the flows of a flow-change command inherit nothing
    const bool enable = !IsChecked(kInherit);
    for (uint16_t id : kInheritGroup) EnableId(id, enable);
}

void cFlowPage::ApplyInheritance() {
    // Stores first, so that edits made on the page are in m_Owner before inheritance changes it.
    StoreAll();
    m_Owner.Inherit();
    DataToControls();
}

// ---- entries and the icon

bool cFlowPage::HasEntryNumber() const {
    const int target = EditorContext().EntryEdit().editTarget;
    // Only a character edited as a stage or common entry has a number to step through.
    return m_bCharaMode && (target == kEditStageEntry || target == kEditCommonEntry);
}

cSafeVector<cEdChara>* cFlowPage::EntryPalette() const {
    const cEntryEditState& state = EditorContext().EntryEdit();
    // A palette given in the shared state comes first; otherwise the edit target picks the model's
    // stage or common palette.
    if (state.charaPalette) return state.charaPalette;
    if (state.editTarget == kEditStageEntry) return EditorContext().Model().PaletteCharas(kPaletteStage);
    if (state.editTarget == kEditCommonEntry) return EditorContext().Model().PaletteCharas(kPaletteCommon);
    return nullptr;
}

void cFlowPage::OnPrevEntry() { StepEntry(-1); }
void cFlowPage::OnNextEntry() { StepEntry(1); }

// Stores the shown character back into its slot, moves to the neighbour, then reloads the page for
// it. StepWrap gets 1 and Size() - 1 as its bounds, so entry 0 is never chosen.
void cFlowPage::StepEntry(int step) {
    if (!HasEntryNumber()) return;
    cSafeVector<cEdChara>* palette = EntryPalette();
    if (!palette || palette->Size() < 2) return;  // no entry past the none entry 0 to step to
    cEntryEditState& state = EditorContext().EntryEdit();
    StoreAll();
    int number = state.entryNo;
    // A stale entry number outside the palette is not written back.
    if (palette->InRange(number)) palette->At(number) = m_Owner;
    StepWrap(&number, step, 1, palette->Size() - 1);
    state.entryNo = number;
    // state.chara points into the palette, so Load's added empty flow lands in that palette entry.
    state.chara = &palette->At(number);
    Load(state.chara);
    // The first DataToControls shows the new owner's flows; after SelectFirstRows picks row 0, the
    // second one shows that flow's data.
    DataToControls();
    SetIdText(kEntryNo, NoText(number));
    SelectFirstRows();
    DataToControls();
    // Refreshes the trigger note and the group's state for the newly shown flow.
    OnTriggerChange();
}

void cFlowPage::OnPaint() {
    if (m_bReady) DrawIcon();
}

// Draws only in chara mode and only once the canvas exists; the black fill clears the previous
// character's icon.
void cFlowPage::DrawIcon() {
    if (!m_bCharaMode) return;
    cImage& canvas = m_Icon.m_Ctrl.m_Canvas;
    if (canvas.IsNull()) return;
    canvas.Fill(win::Rgb(0, 0, 0));
    EditorContext().DrawCharaIcon(canvas, 0, 0, m_Owner, 0);
    m_Icon.m_Ctrl.Present();
}

int RunFlowChangePage(cWindow* owner, cWindowManager* manager) {
    // Created with nothrow new, so a failed allocation reports OutOfMemory and returns 0 without
    // opening the page; otherwise the result is DoModal's.
    std::unique_ptr<cFlowPage> page(new (std::nothrow) cFlowPage(owner, manager));
    if (!page) {
        OutOfMemory();
        return 0;
    }
    return page->DoModal(0);
}

// The chara-mode table is registered; a flow-change page swaps in its own table in the
// constructor.
void RegisterFlowPageTemplates() { RegisterDialogTemplate(cFlowPage::kDialogId, FlowPageTable(true)); }
