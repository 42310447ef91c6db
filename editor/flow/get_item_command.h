#pragma once
// Command kind 24 "アイテムの取得" (dialog 268; item kind 9 in item command
// lists): the character that runs the flow obtains an item of the common or
// the stage palette. Parameter 0 is the palette (0 common, 1 stage),
// parameter 1 the item.
#include <string>

#include "editor/flow/command_dialog.h"
#include "editor/shell/dialog_helpers.h"

namespace getitemctl {
constexpr uint16_t kPalette = 1408;
constexpr uint16_t kItem = 1409;
constexpr uint16_t kNote = 1450;  // shown where an item may bring flows the next command cannot reach yet
}  // namespace getitemctl

class cCmdGetItemDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 268;
    // A new one: time 0, in parallel, item 1 of the common palette.
    explicit cCmdGetItemDlg(const cCommandDlgArgs& args);

    // The note shows in a character's flows and in the flows of a
    // "フローの変更" command, and hides in an item's own command list.
    void OnInitDialog() override;
    // The item list follows the palette chosen: the item selected stays
    // where the new palette has it, else item 1 is selected.
    void UpdateControlStates() override;

private:
    cTextList m_ItemNames;
};

// "time ◆ アイテムの取得 ◆ 「NNN name」" with the command's own time.
void DescribeCmdGetItem(std::string& text, const cEdCommand& command);
