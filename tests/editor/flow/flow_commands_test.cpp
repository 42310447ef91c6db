// The row texts of the flow page's lists, the flow operation (225), stage
// clear (245) and game wait (244) commands, and the item command "フローの
// 変更" (217) with the flow page it opens.
#include <QListWidget>
#include <QWidget>

#include "editor/flow/change_flow_command.h"
#include "editor/flow/command_catalog.h"
#include "editor/flow/flow_and_game_commands.h"
#include "editor/flow/flow_page.h"
#include "editor/flow/flow_rows.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/qt_text.h"
#include "model/condition_tables.h"
#include "model/flow.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/editor/flow/flow_page_test.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetCheck;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;

// Selection buttons of the character kinds 16 to 18 and of the item kinds 1 to 3.
constexpr uint16_t kFlowOperationButton = 1282;
// Pressed in the chara selection dialog 205, like the flow operation button above.
constexpr uint16_t kStageClearButton = 1283;
constexpr uint16_t kGameWaitButton = 1284;
constexpr uint16_t kChangeFlowButton = 1267;

// The row shows from and to as "from～to", and the mode picks the separator between pressed keys: 0
// "+", 1 "･", 2 "/", and nothing for a mode outside the list.
cEdKeyCondition KeyCondition(int from, int to, std::vector<uint8_t> keys, int mode) {
    cEdKeyCondition k;
    k.m_PressMin = static_cast<int16_t>(from);
    k.m_PressMax = static_cast<int16_t>(to);
    k.m_Keys = std::move(keys);
    k.m_Mode = static_cast<int8_t>(mode);
    return k;
}

// Keys 1 "←" and 11 "Z" pressed, 12 "X" released.
std::vector<uint8_t> LeftAndZ() {
    // The list has the full kKeyCount length with every key untested, so only the three set
    // entries count; the row lists only pressed keys, which is why X (released) never appears.
    std::vector<uint8_t> keys(kKeyCount, kKeyNotTested);
    keys[1] = kKeyPressed;
    keys[11] = kKeyPressed;
    keys[12] = kKeyReleased;
    return keys;
}

// A row reads "×count group id": a default flow shows "×0 - -", group 3 shows "c" and id 2 shows
// "B", while group 40 and id -1 lie outside their lists and show nothing.
TEST(FlowRowTexts, FlowsAndKeyConditions) {
    cEdFlow flow;
    cEdFlow three;
    three.m_Commands.resize(3);
    three.m_Group = 3;
    three.m_Id = 2;
    cEdFlow damaged;
    damaged.m_Group = 40;
    damaged.m_Id = -1;
    cEdKeyCondition unlimited = KeyCondition(1, 1, std::vector<uint8_t>(kKeyCount, 0), 0);
    // The unlimited flag shows "∞" in place of PressMax, and a list with no pressed key leaves
    // nothing after the colon.
    unlimited.m_PressUnlimited = 1;
    // The key list is shorter than kKeyCount; only key 1 is pressed, and the row still comes out
    // as "1～5 ： ←".
    cEdKeyCondition shortList = KeyCondition(1, 5, {0, kKeyPressed, 0, 0, 0}, 1);
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } rows[] = {
        {"a new flow", [&] { std::string t; FlowRowText(t, 0, &flow); return t; }(), "×0 - -"},
        {"three commands, c, B", [&] { std::string t; FlowRowText(t, 0, &three); return t; }(), "×3 c B"},
        {"letters outside their lists", [&] { std::string t; FlowRowText(t, 0, &damaged); return t; }(), "×0  "},
        {"one or more", [&] { std::string t; const auto k = KeyCondition(1, 5, LeftAndZ(), 1); KeyCondRowText(t, 0, &k); return t; }(),
         "1～5 ： ← ･ Z"},
        {"all", [&] { std::string t; const auto k = KeyCondition(1, 5, LeftAndZ(), 0); KeyCondRowText(t, 0, &k); return t; }(),
         "1～5 ： ← + Z"},
        {"exactly one", [&] { std::string t; const auto k = KeyCondition(3, 7, LeftAndZ(), 2); KeyCondRowText(t, 0, &k); return t; }(),
         "3～7 ： ← / Z"},
        {"judge type outside its list", [&] { std::string t; const auto k = KeyCondition(1, 5, LeftAndZ(), 9); KeyCondRowText(t, 0, &k); return t; }(),
         "1～5 ： ←  Z"},
        {"1～∞ without keys", [&] { std::string t; KeyCondRowText(t, 0, &unlimited); return t; }(), "1～∞ ： "},
        {"a short key list", [&] { std::string t; KeyCondRowText(t, 0, &shortList); return t; }(), "1～5 ： ←"},
    };
    for (const auto& row : rows) EXPECT_THAT(row.text, SjisEq(row.expected)) << row.name;
}

// Params are {operation, target, id} for the flow operation; target 2 adds the id letter (2 shows
// "(B)"), and target 1 ("このフロー以外全て") leaves the id out. The time column of a game wait comes from
// params[0], not m_Time: 0x10014 keeps its low 16 bits, 0x0014, which is 20. Stage clear and flow
// change rows show no details, and a flow change with Time(12) still shows "0".
TEST(FlowRowTexts, CommandDescriptions) {
    cEdCommand changeFlow = Item(itemcmd::ChangeFlow).Time(12).Params({2, 5});
    changeFlow.m_Flows.resize(2);
    cEdCommand parallelChange = changeFlow;
    parallelChange.m_Parallel = 1;
    ExpectDescriptions({
        {"a new flow operation", Chara(cmd::FlowOperation).Parallel().Params({0, 0, 0}),
         "P-0 ◆ フローの操作 ◆ 開始 このフロー"},
        {"pause by ID", Chara(cmd::FlowOperation).Time(30).Parallel().Params({2, 2, 2}),
         "P-0 ◆ フローの操作 ◆ 一時停止 IDで指定(B)"},
        {"every other flow, an ID set", Chara(cmd::FlowOperation).Params({5, 1, 2}),
         "0 ◆ フローの操作 ◆ 永久停止 このフロー以外全て"},
        {"operation and target outside their lists", Chara(cmd::FlowOperation).Params({6, 3, 0}),
         "0 ◆ フローの操作 ◆"},
        {"a new stage clear", Chara(cmd::StageClear).Params({0, 1, 0, 0, 0}), "0 ◆ ステージクリア ◆"},
        {"a stage clear's own time", Chara(cmd::StageClear).Time(40).Params({1, 7, 1, 3, 4}), "0 ◆ ステージクリア ◆"},
        {"item kind 2", Item(2).Params({0, 1, 0, 0, 0}), "0 ◆ ステージクリア ◆"},
        {"a new game wait", Chara(cmd::GameWait).Params({20}), "20 ◆ ゲームウエイト ◆"},
        {"a wait of 0", Chara(cmd::GameWait).Time(9).Params({0}), "0 ◆ ゲームウエイト ◆"},
        {"the low 16 bits", Chara(cmd::GameWait).Params({0x10014}), "20 ◆ ゲームウエイト ◆"},
        {"item kind 3", Item(3).Params({15}), "15 ◆ ゲームウエイト ◆"},
        {"a flow change", changeFlow, "0 ◆ フローの変更 ◆"},
        {"a parallel flow change", parallelChange, "P-0 ◆ フローの変更 ◆"},
    });
}

class FlowCommandTest : public CommandDialogTest {};

// m_Time starts at 7 so the check proves each new command resets it to 0; the flow operation also
// becomes parallel, and the game wait gets 20 as its wait parameter.
TEST_F(FlowCommandTest, NewCommandsGetTheirDefaults) {
    const struct {
        uint16_t button;
        uint16_t dialog;
        int kind;
        const char* text;
    } cases[] = {
        {kFlowOperationButton, cCmdFlowOperationDlg::kDialogId, cmd::FlowOperation,
         "P-0 ◆ フローの操作 ◆ 開始 このフロー"},
        {kStageClearButton, cCmdStageClearDlg::kDialogId, cmd::StageClear, "0 ◆ ステージクリア ◆"},
        {kGameWaitButton, cCmdGameWaitDlg::kDialogId, cmd::GameWait, "20 ◆ ゲームウエイト ◆"},
    };
    for (const auto& c : cases) {
        cEdCommand command;
        command.m_Time = 7;
        ModalScript script({{205, {Press(c.button)}}, {c.dialog, {PressOk()}}});
        EXPECT_EQ(Edit(command, true), 1) << c.kind;
        EXPECT_EQ(command.m_Kind, c.kind);
        EXPECT_EQ(command.m_Time, 0);
        EXPECT_THAT(DescribeCommand(command), SjisEq(c.text)) << c.kind;
    }
}

// With target 1 the id box is disabled yet still shows id 4 as "D", and OK stores that 4
// unchanged: {0,2,4} becomes {3,1,4}.
TEST_F(FlowCommandTest, DisabledControlsKeepTheValuesThatOkStores) {
    using namespace flowopctl;
    cEdCommand operation = Chara(cmd::FlowOperation).Params({0, 2, 4});
    ModalScript script({{cCmdFlowOperationDlg::kDialogId,
                         {[](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kId)); }, Choose(kTarget, 1),
                          [](cDialog& d) {
                              EXPECT_FALSE(IsEnabled(d, kId));
                              EXPECT_THAT(TextOf(d, kId), SjisEq("D"));
                          },
                          Choose(kOperation, 3), PressOk()}}});
    EXPECT_EQ(Edit(operation, false), 1);
    EXPECT_EQ(operation.m_Params, (cSafeVector<int32_t>{3, 1, 4}));

    using namespace stageclearctl;
    cEdCommand clear = Chara(cmd::StageClear).Params({1, 12, 1, 30, 40});
    ModalScript clearScript({{cCmdStageClearDlg::kDialogId,
                              {[](cDialog& d) {
                                   EXPECT_TRUE(IsEnabled(d, kStageNo));
                                   EXPECT_TRUE(IsEnabled(d, kX));
                               },
                               Choose(kStageMove, 0), SetCheck(kWarp, false),
                               [](cDialog& d) {
                                   EXPECT_FALSE(IsEnabled(d, kStageNo));
                                   EXPECT_FALSE(IsEnabled(d, kX));
                                   EXPECT_FALSE(IsEnabled(d, kY));
                                   EXPECT_EQ(TextOf(d, kStageNo), "12");
                               },
                               PressOk()}}});
    EXPECT_EQ(Edit(clear, false), 1);
    EXPECT_EQ(clear.m_Params, (cSafeVector<int32_t>{0, 12, 0, 30, 40}));

    cEdCommand wait = Chara(cmd::GameWait).Params({20});
    // A wait of 0 is accepted and stored, shown as "0" in the row.
    ModalScript waitScript({{cCmdGameWaitDlg::kDialogId, {SetText(gamewaitctl::kWait, "0"), PressOk()}}});
    EXPECT_EQ(Edit(wait, false), 1);
    EXPECT_THAT(DescribeCommand(wait), SjisEq("0 ◆ ゲームウエイト ◆"));
}

// An item sheet open on the item layer: its command list's flow changes.
class ChangeFlowTest : public CommandDialogTest {
protected:
    ChangeFlowTest() {
        cEntryEditState& state = editor.EntryEdit();
        state.sheet = eEntrySheet::Item;
        state.editTarget = kEditCommonEntry;
        // Clearing the chara flow page points the dialogs at the item command page instead.
        state.charaFlowPage = nullptr;
        state.itemCommandPage = &page;
        editor.StageDoc().m_nLayer = 2;
    }
    // Edit with the item set, so the selection dialog is 216 and item kind numbers apply.
    int EditItem(cEdCommand& command, bool isNew) { return Edit(command, isNew, kCommandSetItem); }
};

// Operation 0 ("追加") disables the delete id, which shows "全て削除", and enables the flow button;
// operation 2 inverts both, and operation 1 enables both. The flow page is never opened, so
// m_Flows stays empty.
TEST_F(ChangeFlowTest, TheOperationDecidesWhatCanBeSet) {
    using namespace changeflowctl;
    cEdCommand command;
    ModalScript script({{216, {Press(kChangeFlowButton)}},
                        {cCmdChangeFlowDlg::kDialogId,
                         {[](cDialog& d) {
                              EXPECT_THAT(ToWidget(d.m_hWnd)->windowTitle(), ::testing::Eq(QStringLiteral("フローの変更")));
                              EXPECT_THAT(TextOf(d, kOperation), SjisEq("追加"));
                              EXPECT_THAT(TextOf(d, kDeleteId), SjisEq("全て削除"));
                              EXPECT_FALSE(IsEnabled(d, kDeleteId));
                              EXPECT_TRUE(IsEnabled(d, kSetFlows));
                          },
                          Choose(kOperation, 2),
                          [](cDialog& d) {
                              EXPECT_TRUE(IsEnabled(d, kDeleteId));
                              EXPECT_FALSE(IsEnabled(d, kSetFlows));
                          },
                          Choose(kOperation, 1),
                          [](cDialog& d) {
                              EXPECT_TRUE(IsEnabled(d, kDeleteId));
                              EXPECT_TRUE(IsEnabled(d, kSetFlows));
                          },
                          Choose(kDeleteId, 3), PressOk()}}});
    EXPECT_EQ(EditItem(command, true), 1);
    EXPECT_EQ(command.m_Kind, itemcmd::ChangeFlow);
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{1, 3}));
    EXPECT_TRUE(command.m_Flows.empty());
}

TEST_F(ChangeFlowTest, TheFlowPageEditsTheCommandsFlowsAndItsOkOutlivesACancel) {
    using namespace flowpagectl;
    cEdCommand command = Item(itemcmd::ChangeFlow).Params({0, 0});
    // Captured by pointer so the action can inspect the command while its dialog is still open,
    // after the flow page has closed.
    cEdCommand* edited = &command;
    // The nesting runs change-flow dialog, then kSetFlows opens the flow page, then the page's
    // command insert opens selection dialog 205, whose button adds the chara wait command that
    // dialog 207 accepts. The outer Cancel discards the operation choice but not what the page's
    // OK stored: one flow holding one wait.
    ModalScript script({
        {cCmdChangeFlowDlg::kDialogId,
         {Choose(changeflowctl::kOperation, 1), Press(changeflowctl::kSetFlows),
          [edited](cDialog&) {
              EXPECT_EQ(edited->m_Params[0], 0);  // "変更" was only shown
              EXPECT_EQ(edited->m_Flows.Size(), 1);
          },
          PressCancel()}},
        {cFlowPage::kDialogId,
         {[](cDialog& d) {
              EXPECT_EQ(ToWidget(d.m_hWnd)->windowTitle(), QStringLiteral("フローデータ"));
              const std::vector<std::string> rows = ListRows(d, kFlows);
              ASSERT_FALSE(rows.empty());
              EXPECT_THAT(rows[0], SjisEq("1 ×0 - -"));  // the command had none: it got one
              EXPECT_FALSE(IsEnabled(d, kId));
              EXPECT_TRUE(IsEnabled(d, kTrigger));
              EXPECT_FALSE(t4test::IsShown(d, kInherit));
              EXPECT_FALSE(t4test::IsShown(d, kNextEntry));
          },
          Press(kCmdInsert),
          [](cDialog& d) {
              const std::vector<std::string> rows = ListRows(d, kCommands);
              ASSERT_FALSE(rows.empty());
              EXPECT_THAT(rows[0], SjisEq("1 ◆ ウエイト ◆"));
              EXPECT_THAT(ListRows(d, kFlows)[0], SjisEq("1 ×1 - -"));
          },
          PressOk()}},
        {205, {Press(1267)}},
        {207, {PressOk()}},
    });
    EXPECT_EQ(EditItem(command, false), 0);
    // Remaining 0 proves every scripted action ran, so all four dialogs really opened.
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_EQ(command.m_Params[0], 0);
    ASSERT_EQ(command.m_Flows.Size(), 1);
    ASSERT_EQ(command.m_Flows[0].m_Commands.Size(), 1);  // the page's OK holds
    EXPECT_EQ(command.m_Flows[0].m_Commands[0].m_Kind, cmd::Wait);
    // After the dialogs close, the editor state no longer points at the command's flows.
    EXPECT_EQ(editor.EntryEdit().flowChange.flows, nullptr);

    const cEdCommand before = command;
    // Second round, inverted: the outer OK with the page cancelled leaves the command equal to its
    // copy, so neither the inserted flow nor trigger 3 is kept, and params[0] stays 0 since the
    // operation was never changed.
    ModalScript cancelled({
        {cCmdChangeFlowDlg::kDialogId, {Press(changeflowctl::kSetFlows), PressOk()}},
        {cFlowPage::kDialogId, {Press(kFlowInsert), Choose(kTrigger, 3), PressCancel()}},
    });
    EXPECT_EQ(EditItem(command, false), 1);
    EXPECT_TRUE(command == before);
}

}  // namespace
}  // namespace flowtest
