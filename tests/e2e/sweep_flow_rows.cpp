// The sweep's rows for the flow page and what its lists open: the command
// selection with every command kind's dialog, the condition selection with
// every condition kind's dialog and the key condition dialog, each on a new
// row (whose Cancel removes the row again) and on every row the sample's
// characters and items hold; the item command selection of the item sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "editor/database/block_data_sheet.h"
#include "editor/database/chara_data_sheet.h"
#include "editor/database/entry_page.h"
#include "editor/database/item_data_sheet.h"
#include "editor/flow/change_flow_command.h"
#include "editor/flow/command_select.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/flow_page.h"
#include "editor/flow/key_condition_dlg.h"
#include "editor/flow/message_command.h"
#include "editor/flow/shot_command.h"
#include "editor/flow/variable_conditions.h"
#include "editor/shell/common_dialogs.h"
#include "editor/shell/graphic_picker.h"
#include "lib/ui/ui_codes.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/common_palette.h"
#include "model/condition.h"
#include "tests/e2e/editor_session.h"
#include "tests/e2e/sweep_rows.h"
#include "tests/e2e/window_steps.h"
#include "tests/editor/support/modal_script.h"

namespace e2e {
namespace {

using t4test::ModalScript;
using t4test::PressCancel;

// The sample's common palette: five characters, the hero first, and four items.
constexpr int kSampleCharas = 5;
constexpr int kSampleItems = 4;
constexpr int kHero = 1;
constexpr int kCharaLayer = 1;
constexpr int kItemLayer = 2;

// A kind dialog ends by Cancel or by its close box, both storing nothing.
const std::pair<t4test::ModalAction, const char*> kCloses[] = {{PressCancel(), " (Cancel)"},
                                                               {t4test::CloseBox(), " (close box)"}};

// The slots of a selection dialog that offer a kind.
std::vector<cCommandSlot> OfferedSlots(int set) {
    std::vector<cCommandSlot> slots;
    for (int slot = 1; slot < kCommandSlotCount; ++slot)
        if (CommandSlots(set)[slot].shown) slots.push_back(CommandSlots(set)[slot]);
    return slots;
}

std::vector<uint16_t> SelectionTemplates(int set) {
    std::vector<uint16_t> ids = {set == kCommandSetItem ? kItemCommandSelectId : kCharaCommandSelectId};
    for (const cCommandSlot& slot : OfferedSlots(set))
        if (std::find(ids.begin(), ids.end(), slot.dialogId) == ids.end()) ids.push_back(slot.dialogId);
    return ids;
}

cCharaDataSheet* CharaSheet(EditorSession& s, int entry) {
    return dynamic_cast<cCharaDataSheet*>(OpenPaletteEntrySheet(s, kCharaLayer, entry));
}

// The flow page of the chara sheet on a common palette character.
cFlowPage* OpenFlowPage(EditorSession& s, cCharaDataSheet* sheet) {
    if (!sheet) return nullptr;
    sheet->SelectPage(cFlowPage::kSheetPageIndex);
    s.Flush();
    return sheet->FlowPage();
}

cItemDataPage2* OpenItemCommandPage(EditorSession& s, cItemDataSheet* sheet) {
    if (!sheet) return nullptr;
    sheet->SelectPage(1);
    s.Flush();
    return sheet->Page2();
}

// Presses a page's button with the script's dialogs expected; the flow the
// page edits comes back as it was.
void RunOnFlowPage(EditorSession& s, cFlowPage& page, uint16_t button, std::initializer_list<t4test::ModalStep> steps,
                   const std::string& what) {
    const cEdFlow before = page.EditFlow();
    {
        ModalScript script(steps);
        page.SendCommand(button, kNotifyClick);
        s.Flush();
        EXPECT_EQ(script.Remaining(), 0) << what;
    }
    EXPECT_TRUE(page.EditFlow() == before) << what << ": the flow changed";
}

// Every kind of the selection dialog chosen on a new command row, its
// dialog cancelled: the row goes again.
SweepRow CharaCommandKinds() {
    return {"command selection and every character command kind on a new row",
            SelectionTemplates(kCommandSetChara), [](EditorSession& s) {
                cCharaDataSheet* sheet = CharaSheet(s, kHero);
                cFlowPage* page = OpenFlowPage(s, sheet);
                ASSERT_NE(page, nullptr);
                ClickListRow(*page, flowpagectl::kCommands, 0);
                for (const auto& [close, how] : kCloses)
                    for (const cCommandSlot& slot : OfferedSlots(kCommandSetChara))
                        RunOnFlowPage(s, *page, flowpagectl::kCmdInsert,
                                      {{kCharaCommandSelectId, {t4test::Press(slot.buttonId)}}, {slot.dialogId, {close}}},
                                      "kind dialog " + std::to_string(slot.dialogId) + how);
                // The selection itself closed by its close box.
                RunOnFlowPage(s, *page, flowpagectl::kCmdInsert, {{kCharaCommandSelectId, {t4test::CloseBox()}}},
                              "the selection's close box");
                PressSheetButton(s, sheet, win::IDCANCEL);
            }};
}

// Every flow of the sample's characters: each condition, key condition and
// command row edited and cancelled.
SweepRow SampleFlowRows() {
    return {"every condition, key condition and command row of the sample's characters",
            // What the sample's flows hold: key conditions; wait, straight,
            // ground-turn and circle moves, jump and shot commands.
            {cFlowPage::kDialogId, cKeyConditionDlg::kDialogId, 207, 208, 259, 260, 243, 209},
            [](EditorSession& s) {
                for (int entry = 1; entry <= kSampleCharas; ++entry) {
                    cCharaDataSheet* sheet = CharaSheet(s, entry);
                    cFlowPage* page = OpenFlowPage(s, sheet);
                    ASSERT_NE(page, nullptr);
                    const int flows = page->WorkingFlows().Size();
                    for (int f = 0; f < flows; ++f) {
                        ClickListRow(*page, flowpagectl::kFlows, f);
                        const std::string where = "chara " + std::to_string(entry) + " flow " + std::to_string(f);
                        const cEdFlow& flow = page->EditFlow();
                        for (int c = 0; c < flow.m_Conditions.Size(); ++c) {
                            ClickListRow(*page, flowpagectl::kConditions, c);
                            RunOnFlowPage(s, *page, flowpagectl::kCondEdit,
                                          {{ConditionKindDialog(flow.m_Conditions[c].m_Kind), {PressCancel()}}},
                                          where + " condition " + std::to_string(c));
                        }
                        for (int k = 0; k < flow.m_KeyConditions.Size(); ++k) {
                            ClickListRow(*page, flowpagectl::kKeyConds, k);
                            RunOnFlowPage(s, *page, flowpagectl::kKeyEdit,
                                          {{cKeyConditionDlg::kDialogId, {PressCancel()}}},
                                          where + " key condition " + std::to_string(k));
                        }
                        for (int c = 0; c < flow.m_Commands.Size(); ++c) {
                            ClickListRow(*page, flowpagectl::kCommands, c);
                            const cEdCommand& command = flow.m_Commands[c];
                            RunOnFlowPage(s, *page, flowpagectl::kCmdEdit,
                                          {{CommandSlots(command.m_Set)[command.m_Kind].dialogId, {PressCancel()}}},
                                          where + " command " + std::to_string(c));
                        }
                    }
                    PressSheetButton(s, sheet, win::IDCANCEL);
                }
            }};
}

// The condition selection on a new row of the flow page (distance allowed)
// and of the block sheet's appearance conditions (without distance), and
// the key condition dialog on a new row.
SweepRow ConditionKinds() {
    std::vector<uint16_t> ids = {kConditionSelectId, cKeyConditionDlg::kDialogId};
    for (int kind = 1; kind < kConditionKindCount; ++kind) ids.push_back(ConditionKindDialog(kind));
    return {"condition selection, every condition kind and the key condition dialog on new rows", ids,
            [](EditorSession& s) {
                cCharaDataSheet* sheet = CharaSheet(s, kHero);
                cFlowPage* page = OpenFlowPage(s, sheet);
                ASSERT_NE(page, nullptr);
                for (const auto& [close, how] : kCloses)
                    for (int kind = 1; kind < kConditionKindCount; ++kind)
                        RunOnFlowPage(s, *page, flowpagectl::kCondInsert,
                                      {{kConditionSelectId, {t4test::Press(condctl::kFirstKindButton + kind - 1)}},
                                       {ConditionKindDialog(kind), {close}}},
                                      "condition kind " + std::to_string(kind) + how);
                RunOnFlowPage(s, *page, flowpagectl::kCondInsert, {{kConditionSelectId, {t4test::CloseBox()}}},
                              "the selection's close box");
                RunOnFlowPage(s, *page, flowpagectl::kKeyInsert, {{cKeyConditionDlg::kDialogId, {PressCancel()}}},
                              "a new key condition");
                PressSheetButton(s, sheet, win::IDCANCEL);

                cEntrySheet* blockSheet = OpenPaletteEntrySheet(s, 0, 1);
                ASSERT_NE(blockSheet, nullptr);
                cEntryPageBase* blockPage = blockSheet->Page(0);
                ASSERT_NE(blockPage, nullptr);
                ASSERT_NE(blockPage->Conditions(), nullptr);
                for (int kind = 1; kind < kConditionKindCount; ++kind) {
                    if (kind == 7) continue;  // distance: the flow page's only
                    const int rows = blockPage->Conditions()->GetCount();
                    {
                        ModalScript script({{kConditionSelectId, {t4test::Press(condctl::kFirstKindButton + kind - 1)}},
                                            {ConditionKindDialog(kind), {PressCancel()}}});
                        blockPage->SendCommand(entryctl::kCondInsert, kNotifyClick);
                        s.Flush();
                        EXPECT_EQ(script.Remaining(), 0) << "block condition kind " << kind;
                    }
                    EXPECT_EQ(blockPage->Conditions()->GetCount(), rows) << "block condition kind " << kind;
                }
                PressSheetButton(s, blockSheet, win::IDCANCEL);
            }};
}

// Presses a button of the item command page with the script's dialogs
// expected; the list keeps its rows and the page's item its commands.
void RunOnItemPage(EditorSession& s, cItemDataPage2& page, uint16_t button,
                   std::initializer_list<t4test::ModalStep> steps, const std::string& what) {
    const int rows = page.Commands().GetCount();
    const cSafeVector<cEdCommand> before = page.EditRec().m_Commands;
    {
        ModalScript script(steps);
        page.SendCommand(button, kNotifyClick);
        s.Flush();
        EXPECT_EQ(script.Remaining(), 0) << what;
    }
    EXPECT_EQ(page.Commands().GetCount(), rows) << what;
    EXPECT_TRUE(page.EditRec().m_Commands == before) << what << ": the item's commands changed";
}

// The item sheet's command selection with every item kind on a new row;
// the flow change's own flow page (modal) cancelled inside its dialog; and
// every command row of the sample's items.
SweepRow ItemCommandKinds() {
    std::vector<uint16_t> ids = SelectionTemplates(kCommandSetItem);
    ids.push_back(cFlowPage::kDialogId);
    ids.push_back(kCharaCommandSelectId);
    return {"item command selection, every item command kind on a new row, the flow change's flow page and the sample's item commands", ids,
            [](EditorSession& s) {
                auto* sheet = dynamic_cast<cItemDataSheet*>(OpenPaletteEntrySheet(s, kItemLayer, 1));
                cItemDataPage2* page = OpenItemCommandPage(s, sheet);
                ASSERT_NE(page, nullptr);
                ClickListRow(*page, itemctl::kCommands, 0);
                for (const auto& [close, how] : kCloses)
                    for (const cCommandSlot& slot : OfferedSlots(kCommandSetItem))
                        RunOnItemPage(s, *page, itemctl::kCmdInsert,
                                      {{kItemCommandSelectId, {t4test::Press(slot.buttonId)}}, {slot.dialogId, {close}}},
                                      "item kind dialog " + std::to_string(slot.dialogId) + how);
                // The flow change's own flow page (modal), and on it every
                // character kind chosen on a new command row and cancelled.
                const cCommandSlot& changeFlow = CommandSlots(kCommandSetItem)[itemcmd::ChangeFlow];
                std::vector<t4test::ModalAction> onFlowPage;
                std::vector<t4test::ModalStep> steps = {
                    {kItemCommandSelectId, {t4test::Press(changeFlow.buttonId)}},
                    {cCmdChangeFlowDlg::kDialogId, {t4test::Press(changeflowctl::kSetFlows), PressCancel()}}};
                std::vector<t4test::ModalStep> kindSteps;
                for (const cCommandSlot& slot : OfferedSlots(kCommandSetChara)) {
                    onFlowPage.push_back([slot](cDialog& dialog) {
                        auto* flowPage = dynamic_cast<cFlowPage*>(&dialog);
                        ASSERT_NE(flowPage, nullptr);
                        const cEdFlow before = flowPage->EditFlow();
                        flowPage->SendCommand(flowpagectl::kCmdInsert, kNotifyClick);
                        EXPECT_TRUE(flowPage->EditFlow() == before) << "flow change: kind dialog " << slot.dialogId;
                    });
                    kindSteps.push_back({kCharaCommandSelectId, {t4test::Press(slot.buttonId)}});
                    kindSteps.push_back({slot.dialogId, {PressCancel()}});
                }
                onFlowPage.push_back(PressCancel());
                steps.push_back({cFlowPage::kDialogId, onFlowPage});
                steps.insert(steps.end(), kindSteps.begin(), kindSteps.end());
                {
                    const int rows = page->Commands().GetCount();
                    ModalScript script(steps);
                    page->SendCommand(itemctl::kCmdInsert, kNotifyClick);
                    s.Flush();
                    EXPECT_EQ(script.Remaining(), 0) << "the flow change's flow page";
                    EXPECT_EQ(page->Commands().GetCount(), rows);
                }
                PressSheetButton(s, sheet, win::IDCANCEL);

                for (int entry = 1; entry <= kSampleItems; ++entry) {
                    auto* itemSheet = dynamic_cast<cItemDataSheet*>(OpenPaletteEntrySheet(s, kItemLayer, entry));
                    cItemDataPage2* itemPage = OpenItemCommandPage(s, itemSheet);
                    ASSERT_NE(itemPage, nullptr);
                    const cSafeVector<cEdCommand>& commands = s.Editor().CommonPalette().m_Items[entry].m_Commands;
                    for (int c = 0; c < commands.Size(); ++c) {
                        ClickListRow(*itemPage, itemctl::kCommands, c);
                        const cEdCommand& command = commands[c];
                        RunOnItemPage(s, *itemPage, itemctl::kCmdEdit,
                                      {{CommandSlots(command.m_Set)[command.m_Kind].dialogId, {PressCancel()}}},
                                      "item " + std::to_string(entry) + " command " + std::to_string(c));
                    }
                    PressSheetButton(s, itemSheet, win::IDCANCEL);
                }
            }};
}

// The string input and the graphic picker as command and condition
// dialogs open them: a variable's rename cancelled, the shot's "一覧" closed.
SweepRow InputsFromFlowDialogs() {
    return {"string input and graphic picker from command and condition dialogs",
            {kConditionSelectId, cCommonVarConditionDlg::kDialogId, cStringInputDlg::kResourceId,
             kCharaCommandSelectId, cCmdMessageDlg::kDialogId, cCmdShotDlg::kDialogId, cGraphicPickDlg::kResourceId},
            [](EditorSession& s) {
                cCharaDataSheet* sheet = CharaSheet(s, kHero);
                cFlowPage* page = OpenFlowPage(s, sheet);
                ASSERT_NE(page, nullptr);
                RunOnFlowPage(s, *page, flowpagectl::kCondInsert,
                              {{kConditionSelectId, {t4test::Press(condctl::kFirstKindButton)}},
                               {cCommonVarConditionDlg::kDialogId,
                                {t4test::Choose(varcondctl::kCommonVar, 1), t4test::Press(varcondctl::kRename), PressCancel()}},
                               {cStringInputDlg::kResourceId, {PressCancel()}}},
                              "the common variable condition's rename");
                ClickListRow(*page, flowpagectl::kCommands, 0);
                const cCommandSlot& message = CommandSlots(kCommandSetChara)[cmd::Message];
                RunOnFlowPage(s, *page, flowpagectl::kCmdInsert,
                              {{kCharaCommandSelectId, {t4test::Press(message.buttonId)}},
                               {message.dialogId,
                                {t4test::Choose(messagectl::kCommonVars, 1), t4test::Press(messagectl::kRenameCommon),
                                 PressCancel()}},
                               {cStringInputDlg::kResourceId, {PressCancel()}}},
                              "the message command's rename");
                const cCommandSlot& shot = CommandSlots(kCommandSetChara)[cmd::Shot];
                RunOnFlowPage(s, *page, flowpagectl::kCmdInsert,
                              {{kCharaCommandSelectId, {t4test::Press(shot.buttonId)}},
                               {shot.dialogId, {t4test::Press(shotdlg::kPick), PressCancel()}},
                               {cGraphicPickDlg::kResourceId, {t4test::CloseBox()}}},
                              "the shot's graphic picker");
                PressSheetButton(s, sheet, win::IDCANCEL);
            }};
}

}  // namespace

std::vector<SweepRow> FlowSweepRows() {
    return {CharaCommandKinds(), SampleFlowRows(), ConditionKinds(), ItemCommandKinds(), InputsFromFlowDialogs()};
}

}  // namespace e2e
