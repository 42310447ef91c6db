/*
 * Builds the slot tables that tie each command kind of the character and item numberings to a
 * selection button and a kind dialog id, and runs the selection dialog over them.
 * OpenCommandSelectDlg makes the dialog for a numbering. Run either goes straight to the kind
 * dialog of a command being edited or shows the buttons. A button click runs the matching kind
 * dialog through its registered factory, and that dialog's result becomes the selection's result.
 * Both numberings share one button template; slots unused by a numbering are hidden when the
 * dialog initialises.
 */
#include "editor/flow/command_select.h"

#include <array>
#include <memory>
#include <new>

#include "editor/flow/command_catalog.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "lib/message_box.h"
#include "model/command.h"
#include "model/command_tables.h"

namespace {

// The dialog of each character kind (entry 0 none).
constexpr uint16_t kCharaKindDialogs[kCharaCommandKindCount] = {
    0,   207, 208, 259, 260, 261, 214, 262, 273, 263, 243, 209, 224, 258, 256, 257, 225, 245, 244,
    239, 264, 265, 215, 266, 268, 232, 230, 227, 234, 213, 231, 233, 238, 240, 228, 229, 252,
};
constexpr uint16_t kChangeFlowDialog = 217;  // item kind 1, the item numbering's own

// Buttons 1267..1298 for slots 1..32 and 1300..1312 for 33..45 (1299 is not used).
constexpr uint16_t SlotButton(int slot) { return static_cast<uint16_t>(slot <= 32 ? 1266 + slot : 1267 + slot); }

std::array<cCommandSlot, kCommandSlotCount> MakeSlots(int set) {
    std::array<cCommandSlot, kCommandSlotCount> result{};
    // Slots at or past the numbering's kind count stay hidden and keep dialog id 0. Entry 0 stays
    // value-initialised.
    const int kinds = set == kCommandSetItem ? kItemCommandKindCount : kCharaCommandKindCount;
    for (int slot = 1; slot < kCommandSlotCount; ++slot) {
        cCommandSlot& s = result[static_cast<std::size_t>(slot)];
        s.buttonId = SlotButton(slot);
        s.shown = slot < kinds;
        if (!s.shown) continue;
        if (set == kCommandSetItem)
            s.dialogId = slot == itemcmd::ChangeFlow ? kChangeFlowDialog : kCharaKindDialogs[slot + kItemKindOffset];
        else
            s.dialogId = kCharaKindDialogs[slot];
    }
    return result;
}

// Fifteen rows of three buttons: slots r + 1, r + 16 and r + 31. Dialog 205
// shows the columns of kinds 1..15, 16..30 and 31..36, dialog 216 those of
// item kinds 1..15 and 16..21; the buttons of unused slots stay hidden.
cDialogTemplate SelectTable() {
    cDialogTemplate table;
    table.title = "コマンド";
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 3; ++column)
            table.ctrls.push_back({kCtrlButton, SlotButton(row + 1 + 15 * column), "", 0, 0, 0, 0, 0,
                                   column ? static_cast<unsigned>(kStyleSameRow) : 0u});
    return table;
}

}  // namespace

const cCommandSlot* CommandSlots(int set) {
    // Both tables are built once, on the first call, and every dialog shares them. Any numbering
    // other than the item one gets the character table.
    static const std::array<cCommandSlot, kCommandSlotCount> kChara = MakeSlots(kCommandSetChara);
    static const std::array<cCommandSlot, kCommandSlotCount> kItem = MakeSlots(kCommandSetItem);
    return set == kCommandSetItem ? kItem.data() : kChara.data();
}

cCommandSelectDlg::cCommandSelectDlg(cWindow* ownerPage, cWindowManager* manager, const cCommandEditRequest& request)
    : cCommandSelectDlg(kCharaCommandSelectId, kCommandSetChara, ownerPage, manager, request) {}

cCommandSelectDlg::cCommandSelectDlg(uint16_t resourceId, int set, cWindow* ownerPage, cWindowManager* manager,
                                     const cCommandEditRequest& request)
    : cDialog(resourceId, ownerPage, 1, manager), m_nSet(set), m_Request(request) {
    const cCommandSlot* table = CommandSlots(m_nSet);
    // Slot n's button sits at index n - 1. The ids are set here because OnInitDialog attaches the
    // controls by them.
    m_SlotButtons.resize(kCommandSlotCount - 1);
    for (int slot = 1; slot < kCommandSlotCount; ++slot)
        m_SlotButtons[static_cast<std::size_t>(slot - 1)].Param.SetId(table[slot].buttonId);
}

cItemCommandSelectDlg::cItemCommandSelectDlg(cWindow* ownerPage, cWindowManager* manager,
                                             const cCommandEditRequest& request)
    : cCommandSelectDlg(kItemCommandSelectId, kCommandSetItem, ownerPage, manager, request) {}

int cCommandSelectDlg::Run() {
    const int slot = OfferedSlot(m_Request.command->m_Kind);
    // An existing command whose kind has a shown slot skips the buttons and opens its kind dialog
    // at once. A new command, or one whose kind is not offered, sees the buttons.
    if (!m_Request.isNew && slot) return RunKind(slot);
    return DoModal(0);
}

int cCommandSelectDlg::OfferedSlot(int kind) const {
    // Kind 0, negative kinds and kinds past the slots give 0, meaning no slot.
    if (kind < 1 || kind >= kCommandSlotCount) return 0;
    return CommandSlots(m_nSet)[kind].shown ? kind : 0;
}

void cCommandSelectDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    HideSurface(*this);
    AttachCtrls(m_SlotButtons);
    const cCommandSlot* table = CommandSlots(m_nSet);
    for (int slot = 1; slot < kCommandSlotCount; ++slot) {
        cCtrlButton& button = m_SlotButtons[static_cast<std::size_t>(slot - 1)].m_Ctrl;
        if (!table[slot].shown) {
            button.Show(false);
            continue;
        }
        button.SetText(CommandKindInfo(m_nSet, slot)->label);
        // A kind whose dialog is not part of the Editor yet cannot be chosen.
        button.Enable(FindCommandDlgFactory(table[slot].dialogId) != nullptr);
    }
    DataToControls();
    m_bReady = 1;
}

void cCommandSelectDlg::OnCommand(int id, int code) {
    // The base handling sees every command first. IDCANCEL then closes with 0, leaving the command
    // as it was.
    cDialog::OnCommand(id, code);
    // Escape and the close box arrive as IDCANCEL.
    if (id == win::IDCANCEL) {
        Close(0);
        return;
    }
    if (code != kNotifyClick) return;
    const cCommandSlot* table = CommandSlots(m_nSet);
    for (int slot = 1; slot < kCommandSlotCount; ++slot) {
        // A button whose slot has no dialog id is ignored. Otherwise the kind dialog's result
        // becomes the close value, so OK there closes this dialog with 1.
        if (table[slot].buttonId != id || !table[slot].dialogId) continue;
        Close(RunKind(slot));
        return;
    }
}

int cCommandSelectDlg::RunKind(int slot) {
    const cCommandSlot& s = CommandSlots(m_nSet)[slot];
    const CommandDlgFactory factory = FindCommandDlgFactory(s.dialogId);
    // Without a registered factory nothing is changed and 0 is returned, as for a cancel.
    if (!factory) return 0;
    cEdCommand& command = *m_Request.command;
    // The numbering and kind are set before the kind dialog is built, because cCommandDlg's
    // constructor sizes the parameters by them. They stay set even if that dialog is cancelled.
    command.m_Set = static_cast<int8_t>(m_nSet);
    command.m_Kind = static_cast<int8_t>(slot);
    cCommandDlgArgs args;
    args.dialogId = s.dialogId;
    args.owner = this;
    args.manager = m_pWindowManager;
    args.request = m_Request;
    args.list = ListShowingCommand();
    std::unique_ptr<cCommandDlg> dialog = factory(args);
    const int result = RunFromSelection(*this, dialog.get());
    // The kind dialog is destroyed before the owner's list is redrawn.
    dialog.reset();
    // The owner page's lists show the command as it now is (the item page
    // redraws its list itself).
    if (m_nSet == kCommandSetChara && m_lpParentClass) m_lpParentClass->RedrawList();
    return result;
}

cCtrl* cCommandSelectDlg::ListShowingCommand() const {
    const cEntryEditState& state = EditorContext().EntryEdit();
    if (m_nSet == kCommandSetItem) return state.itemCommandList;
    // While a flow-change page is open from an item sheet, character commands are shown in that
    // page's list rather than the chara sheet's.
    if (state.sheet == eEntrySheet::Item && state.flowChange.flows) return state.flowChangeCommandList;
    return state.charaCommandList;
}

int OpenCommandSelectDlg(int set, cWindow* ownerPage, const cCommandEditRequest& request) {
    cWindowManager* manager = &EditorContext().WindowManager();
    std::unique_ptr<cCommandSelectDlg> dialog(
        set == kCommandSetItem ? new (std::nothrow) cItemCommandSelectDlg(ownerPage, manager, request)
                               : new (std::nothrow) cCommandSelectDlg(ownerPage, manager, request));
    // If allocation fails the user is told and 0 is returned, as for a cancel.
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    return dialog->Run();
}

void RegisterCommandSelectTemplates() {
    // Both dialog ids get the same 45-button table; each numbering hides its unused slots at run
    // time.
    RegisterDialogTemplate(kCharaCommandSelectId, SelectTable());
    RegisterDialogTemplate(kItemCommandSelectId, SelectTable());
}
