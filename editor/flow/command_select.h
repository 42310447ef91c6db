#pragma once
// The command selection dialogs: "コマンド" with one button per kind, 205
// for the character numbering (flows of characters, and the flows an item's
// "フローの変更" carries) and 216 for the item numbering (an item's command
// list). A button sets the command's numbering and kind and runs that kind's
// dialog; the selection closes with the kind dialog's result. An existing
// command of a kind the dialog offers never shows the buttons: its kind's
// dialog runs directly.
#include <cstdint>

#include "editor/flow/command_dialog.h"

// One slot of a selection dialog: its button, the dialog of the kind whose
// index the slot has (0 for none) and whether the button is shown.
struct cCommandSlot {
    uint16_t buttonId;
    uint16_t dialogId;
    bool shown;
};
constexpr int kCommandSlotCount = 46;  // slot 0 is empty
constexpr uint16_t kCharaCommandSelectId = 205;
constexpr uint16_t kItemCommandSelectId = 216;

// The 46 slots of the selection dialog of a numbering.
const cCommandSlot* CommandSlots(int set);

class cCommandSelectDlg : public cDialog {
public:
    // The owner page holds the command list (the flow page, or page 2 of the
    // item data sheet).
    cCommandSelectDlg(cWindow* ownerPage, cWindowManager* manager, const cCommandEditRequest& request);

    // Runs the selection for the request: 1 when the kind dialog stored the
    // command, 0 when it was cancelled or the selection was closed.
    int Run();

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;

protected:
    cCommandSelectDlg(uint16_t resourceId, int set, cWindow* ownerPage, cWindowManager* manager,
                      const cCommandEditRequest& request);

private:
    // Sets the command's numbering and kind to the slot's and runs the kind's
    // dialog; its result.
    int RunKind(int slot);
    // The slot of a kind byte when this dialog offers it, else 0.
    int OfferedSlot(int kind) const;
    // The list that shows the command: for the character numbering, the flow
    // page of a running flow change when an item sheet is open, else the
    // chara sheet's command list; for the item numbering item page 2's.
    cCtrl* ListShowingCommand() const;

    int m_nSet;
    cCommandEditRequest m_Request;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_SlotButtons;
};

class cItemCommandSelectDlg : public cCommandSelectDlg {
public:
    cItemCommandSelectDlg(cWindow* ownerPage, cWindowManager* manager, const cCommandEditRequest& request);
};

// What a command list calls: runs the selection dialog of the numbering (205
// or 216) on the request over the owner page and answers its result. An
// allocation failure is the out-of-memory path (0).
int OpenCommandSelectDlg(int set, cWindow* ownerPage, const cCommandEditRequest& request);
