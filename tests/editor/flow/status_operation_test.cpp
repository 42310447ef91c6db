// The status operation dialogs 215 and 266 and their descriptions: the
// new-command defaults, the controls that follow the left status and its
// table, the system statuses' own ranges, the value list of a state, Cancel
// leaving a command as it was, and indexes from files that lie outside
// their lists.
#include "editor/flow/command_catalog.h"
#include "editor/flow/status_operation.h"
#include "model/condition_tables.h"
#include "model/gval_info.h"
#include "model/stage.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::RowOf;
using t4test::RowsOf;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;
using ::testing::ElementsAre;
using namespace statusopctl;
namespace op2 = statusop2ctl;

constexpr uint16_t kOperation = cCmdStatusOperationDlg::kDialogId;
constexpr uint16_t kOperation2 = cCmdStatusOperation2Dlg::kDialogId;

// Kind 22's parameters by name, the rest 0.
struct Operation {
    // Kind 22's 18 parameters in storage order, so index 3 is owner, 4 is status and 7 is the
    // constant. The defaults equal a new command's: both variables 1, bar 1, the rest 0.
    int leftKind = 0, leftScope = 0, leftVariable = 1, owner = 0, status = 0, op = 0, operandKind = 0, constant = 0,
        randomMin = 0, randomMax = 0, operandScope = 0, operandVariable = 1, operandOwner = 0, operandStatus = 0,
        percent = 0, percentMode = 0, bar = 1, invincible = 0;
    // Item commands use kind 7 and character commands cmd::StatusOperation. Both are Parallel,
    // which a new command also gets.
    cEdCommand Build(int set = kCommandSetChara) const {
        return CommandBuilder(set, set == kCommandSetItem ? 7 : cmd::StatusOperation)
            .Parallel()
            .Params({leftKind, leftScope, leftVariable, owner, status, op, operandKind, constant, randomMin, randomMax,
                     operandScope, operandVariable, operandOwner, operandStatus, percent, percentMode, bar, invincible});
    }
};

// Status operation 2 has three parameters (owner, state, value), with item kind 8 for the item
// set.
cEdCommand State(int owner, int state, int value, int set = kCommandSetChara) {
    return CommandBuilder(set, set == kCommandSetItem ? 8 : cmd::StatusOperation2).Parallel().Params({owner, state, value});
}

class StatusOperationTest : public CommandDialogTest {
protected:
    // Gives common variable 12 a name, so descriptions show it padded as "012 ABC".
    StatusOperationTest() { editor.CommonVars()[12].m_strName = "ABC"; }
};

// The expected texts map op 0, 1 and 2 to "＝", "＋" and "－", and percent adds "%". A system owner
// drops its "の" prefix. Character variables stay unpadded, while common and stage variables are
// padded to three digits; unnamed stage variable 7 shows as "「007 」".
TEST_F(StatusOperationTest, Descriptions) {
    Operation defence;
    defence.status = cstat::Defence;
    defence.op = 1;
    defence.constant = 50;
    defence.percent = 1;
    Operation common12;
    common12.leftKind = 1;
    common12.leftVariable = 12;
    Operation score;
    score.owner = kSubjectSystem;
    score.status = sstat::Score;
    score.op = 2;
    score.operandKind = 1;
    score.randomMin = -3;
    score.randomMax = 5;
    Operation byStatus;
    byStatus.status = cstat::Hp;
    byStatus.operandKind = 2;
    byStatus.operandOwner = kSubjectTarget;
    byStatus.operandStatus = cstat::Sp;
    Operation byCharaVar = byStatus;
    byCharaVar.operandOwner = kSubjectSelf;
    byCharaVar.operandStatus = 0;
    byCharaVar.operandVariable = 3;
    Operation bySystem = byStatus;
    bySystem.operandOwner = kSubjectSystem;
    bySystem.operandStatus = sstat::Time;
    Operation byStageVar = byStatus;
    byStageVar.operandKind = 3;
    byStageVar.operandScope = 1;
    byStageVar.operandVariable = 7;
    Operation timed;
    // On item kind 7, op 6 describes as "X ％".
    timed.op = 6;
    cEdCommand withTime = Operation().Build();
    // A time of 30 leaves the description the same as a new command's.
    withTime.m_Time = 30;
    ExpectDescriptions({
        {"a new status operation", Operation().Build(), "P-0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を ＝ 0"},
        {"a percentage", defence.Build(), "P-0 ◆ ステータスの操作 ◆ 自分 の 防御力 を ＋ 50%"},
        {"a common variable", common12.Build(), "P-0 ◆ ステータスの操作 ◆ 「012 ABC」を ＝ 0"},
        {"a system status and a random number", score.Build(), "P-0 ◆ ステータスの操作 ◆ スコア を － -3～5"},
        {"another character's status", byStatus.Build(), "P-0 ◆ ステータスの操作 ◆ 自分 の HP を ＝ ターゲット の SP"},
        {"a character variable", byCharaVar.Build(), "P-0 ◆ ステータスの操作 ◆ 自分 の HP を ＝ 自分 の 「3 キャラ変数-3」"},
        {"a system status", bySystem.Build(), "P-0 ◆ ステータスの操作 ◆ 自分 の HP を ＝ 時間"},
        {"a stage variable", byStageVar.Build(), "P-0 ◆ ステータスの操作 ◆ 自分 の HP を ＝ 「007 」"},
        {"the time is never shown", withTime, "P-0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を ＝ 0"},
        {"item kind 7", timed.Build(kCommandSetItem), "P-0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を X ％ 0"},
        {"a new status operation 2", State(0, 0, 0), "P-0 ◆ ステータスの操作2 ◆ 自分 の 消滅 を ON にする"},
        {"enlarged", State(0, 5, 3), "P-0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×9 にする"},
        {"the target", State(1, 3, 2), "P-0 ◆ ステータスの操作2 ◆ ターゲット の 飛行 を ON (ブロックに当たる) にする"},
        {"a system state", State(2, 1, 1), "P-0 ◆ ステータスの操作2 ◆ 縦スクロール を オートスクロール にする"},
        {"item kind 8", State(0, 1, 1, kCommandSetItem), "P-0 ◆ ステータスの操作2 ◆ 自分 の 透明 を ON にする"},
    });
}

TEST_F(StatusOperationTest, ANewCommandRunsInParallelOnTheFirstCharacterVariable) {
    for (int set : {kCommandSetChara, kCommandSetItem}) {
        SCOPED_TRACE(set);
        cEdCommand command;
        command.m_Time = 7;
        // The first dialog and the button pressed in it depend on the set. Either way it leads to
        // kOperation.
        ModalScript script({{set == kCommandSetItem ? uint16_t(216) : uint16_t(205),
                             {Press(set == kCommandSetItem ? 1273 : 1288)}},
                            {kOperation, {[](cDialog& d) {
                                              EXPECT_EQ(TextOf(d, kVariable), "1 キャラ変数-1");
                                              EXPECT_FALSE(IsEnabled(d, kRename));
                                              EXPECT_TRUE(IsCheckedBox(d, kBar));
                                              // Left scope stays disabled while the left side is a
                                              // character variable.
                                              EXPECT_FALSE(IsEnabled(d, kLeftScope));
                                          },
                                          PressOk()}}});
        EXPECT_EQ(Edit(command, true, set), 1);
        // Time 7 is cleared, and the whole command equals the defaults built for this set.
        EXPECT_TRUE(command == Operation().Build(set));
    }
}

TEST_F(StatusOperationTest, TheLeftStatusDecidesThePercentageControls) {
    // Hp and Sp enable the percent mode and bar but not percent. Defence enables percent only.
    // CharaId enables none of the three.
    struct Case {
        int status;
        bool percent, mode, bar;
    } cases[] = {{cstat::Hp, false, true, true},
                 {cstat::Sp, false, true, true},
                 {cstat::Defence, true, false, false},
                 {cstat::CharaId, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        cEdCommand command = Operation().Build();
        ModalScript script({{kOperation, {Choose(kStatus, c.status),
                                          [&](cDialog& d) {
                                              EXPECT_EQ(IsEnabled(d, kPercent), c.percent);
                                              EXPECT_EQ(IsEnabled(d, kPercentMode), c.mode);
                                              EXPECT_EQ(IsEnabled(d, kBar), c.bar);
                                          },
                                          PressCancel()}}});
        EXPECT_EQ(Edit(command, false), 0);
    }
}

TEST_F(StatusOperationTest, TheConstantTakesTheStatusOperandRange) {
    cEdCommand command = Operation().Build();
    // Choosing Z before typing makes 100 clamp to Z's range: 8 is stored in parameter 7 and Z in
    // parameter 4.
    ModalScript script({{kOperation, {Choose(kStatus, cstat::Z), SetText(kConstant, "100"), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.m_Params[4], cstat::Z);
    EXPECT_EQ(command.m_Params[7], 8);
}

TEST_F(StatusOperationTest, SystemStatusesTakeTheSystemTable) {
    Operation defence;
    defence.status = cstat::Defence;
    cEdCommand command = defence.Build();
    // The system owner replaces the status list, and selection falls to its first row, "時間". 5000
    // clamps to 999 for Time, and after choosing Lives, -500 clamps to -99.
    ModalScript script({{kOperation, {Choose(kOwner, kSubjectSystem),
                                      [](cDialog& d) {
                                          EXPECT_THAT(RowsOf(d, kStatus), ElementsAre("時間", "横スクロール速度",
                                                                                      "縦スクロール速度", "スコア",
                                                                                      "残り人数"));
                                          EXPECT_EQ(TextOf(d, kStatus), "時間");
                                          EXPECT_FALSE(IsEnabled(d, kVariable));
                                          EXPECT_FALSE(IsEnabled(d, kInvincible));
                                          EXPECT_FALSE(IsEnabled(d, kBar));
                                      },
                                      SetText(kConstant, "5000"),
                                      [](cDialog& d) { EXPECT_EQ(TextOf(d, kConstant), "999"); },
                                      Choose(kStatus, sstat::Lives), SetText(kConstant, "-500"), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // The owner is stored as kSubjectSystem in parameter 3.
    EXPECT_EQ(command.m_Params[3], kSubjectSystem);
    EXPECT_EQ(command.m_Params[4], sstat::Lives);
    EXPECT_EQ(command.m_Params[7], -99);
}

TEST_F(StatusOperationTest, TheOperandKindChoosesItsControls) {
    struct Case {
        // Kind 0 enables the constant, kind 1 both random bounds, and kind 2 the operand owner,
        // status and variable. Kind 3 enables scope, variable and rename, and rename follows scope
        // in every row.
        int kind;
        bool constant, random, status, scope, variable;
    } cases[] = {{0, true, false, false, false, false},
                 {1, false, true, false, false, false},
                 {2, false, false, true, false, true},  // "キャラ変数" of "自分"
                 {3, false, false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        cEdCommand command = Operation().Build();
        ModalScript script({{kOperation, {Choose(kOperandKind, c.kind),
                                          [&](cDialog& d) {
                                              EXPECT_EQ(IsEnabled(d, kConstant), c.constant);
                                              EXPECT_EQ(IsEnabled(d, kRandomMin), c.random);
                                              EXPECT_EQ(IsEnabled(d, kRandomMax), c.random);
                                              EXPECT_EQ(IsEnabled(d, kOperandOwner), c.status);
                                              EXPECT_EQ(IsEnabled(d, kOperandStatus), c.status);
                                              EXPECT_EQ(IsEnabled(d, kOperandScope), c.scope);
                                              EXPECT_EQ(IsEnabled(d, kOperandVariable), c.variable);
                                              EXPECT_EQ(IsEnabled(d, kOperandRename), c.scope);
                                          },
                                          PressCancel()}}});
        EXPECT_EQ(Edit(command, false), 0);
    }
}

TEST_F(StatusOperationTest, ARenameChangesMemoryOnlyAndBothSidesShowIt) {
    t4test::TempFolder folder;
    Operation variables;
    // Both sides name common variable 12, so one rename shows on both.
    variables.leftKind = 1;
    variables.leftVariable = 12;
    variables.operandKind = 3;
    variables.operandVariable = 12;
    cEdCommand command = variables.Build();
    // The one answer for the single rename prompt.
    editor.stringAnswers = {{true, "体力"}};
    std::string left, right;
    ModalScript script({{kOperation, {Press(kRename),
                                      [&](cDialog& d) {
                                          left = TextOf(d, kVariable);
                                          right = TextOf(d, kOperandVariable);
                                      },
                                      PressCancel()}}});
    EXPECT_EQ(Edit(command, false), 0);
    EXPECT_THAT(left, SjisEq("012 体力"));
    EXPECT_THAT(right, SjisEq("012 体力"));
    EXPECT_THAT(editor.CommonVars()[12].m_strName, SjisEq("体力"));
    EXPECT_FALSE(folder.Exists("data/GValInfo.dat"));
    // Cancel keeps the command even though the rename stays in memory.
    EXPECT_TRUE(command == variables.Build());
}

TEST_F(StatusOperationTest, ChangingTheStateRebuildsTheValueList) {
    cEdCommand command = State(0, 0, 0);
    // State 5's list has 10 rows and opens on "しない". Its row r is value r+1, so row 1 is value 2.
    // That value then reads as "ON (ブロックに当たる)" for state 3 and as "OFF" for state 1.
    ModalScript script({{kOperation2, {Choose(op2::kState, 5),
                                       [](cDialog& d) {
                                           EXPECT_EQ(TextOf(d, op2::kValue), "しない");
                                           EXPECT_EQ(RowsOf(d, op2::kValue).size(), 10u);
                                       },
                                       Choose(op2::kValue, 1),  // "×4", value 2
                                       Choose(op2::kState, 3),
                                       [](cDialog& d) { EXPECT_EQ(TextOf(d, op2::kValue), "ON (ブロックに当たる)"); },
                                       Choose(op2::kState, 1),
                                       [](cDialog& d) { EXPECT_EQ(TextOf(d, op2::kValue), "OFF"); },
                                       Choose(op2::kOwner, kSubjectSystem),
                                       [](cDialog& d) {
                                           EXPECT_THAT(RowsOf(d, op2::kState), ElementsAre("横スクロール", "縦スクロール"));
                                           EXPECT_EQ(TextOf(d, op2::kState), "縦スクロール");
                                       },
                                       PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // OK saves owner 2 with state 1, and the value ends at 0.
    EXPECT_TRUE(command == State(2, 1, 0));
}

TEST_F(StatusOperationTest, CancelLeavesACommandAsItWas) {
    Operation hp;
    hp.status = cstat::Hp;
    // Far outside status ranges such as Z's, so it would be clamped if the status change were
    // kept.
    hp.constant = 500000;
    ExpectCancelKeeps({
        {kOperation2, State(0, 0, 0), Choose(op2::kState, 5)},
        {kOperation2, State(0, 5, 4), Choose(op2::kOwner, kSubjectSystem)},
        {kOperation, hp.Build(), Choose(kStatus, cstat::Z)},
        {kOperation, hp.Build(), Choose(kOwner, kSubjectSystem)},
    });
}

// Indexes a file may hold that lie outside their lists, with 10 common
// variable names: each is described and opened without a checked-container
// miss (the test fails on a close request).
TEST_F(StatusOperationTest, IndexesOutsideTheirListsDescribeAndOpenSafely) {
    // Leaves 10 common variable names, so index 12 named by the fixture is dropped and index 300
    // lies past the end.
    editor.CommonVars().resize(10);
    Operation noCharaVariable;
    noCharaVariable.leftVariable = 0;
    Operation noVariable;
    noVariable.leftKind = 1;
    noVariable.leftVariable = 0;
    Operation farVariable;
    farVariable.leftKind = 1;
    farVariable.leftVariable = 300;
    farVariable.operandKind = 3;
    farVariable.operandVariable = 300;
    Operation farStatus;
    // Status 40, owner 7 and system status 9 all lie outside their lists. The description below
    // keeps only "＝ ".
    farStatus.status = 40;
    farStatus.owner = 7;
    farStatus.operandKind = 2;
    farStatus.operandOwner = kSubjectSystem;
    farStatus.operandStatus = 9;
    struct Case {
        const char* name;
        cEdCommand command;
        uint16_t dialog;
        const char* text;
    } cases[] = {
        {"parameter 2 = 0", noCharaVariable.Build(), kOperation, "P-0 ◆ ステータスの操作 ◆ 自分 の 「」を ＝ 0"},
        {"variable 0", noVariable.Build(), kOperation, "P-0 ◆ ステータスの操作 ◆ 「000 」を ＝ 0"},
        {"variable 300", farVariable.Build(), kOperation, "P-0 ◆ ステータスの操作 ◆ 「300 」を ＝ 「300 」"},
        {"status and owner", farStatus.Build(), kOperation, "P-0 ◆ ステータスの操作 ◆ ＝ "},
        {"enlarged 0", State(0, 5, 0), kOperation2, "P-0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を  にする"},
        {"state 9", State(1, 9, 0), kOperation2, "P-0 ◆ ステータスの操作2 ◆ ターゲット の  を  にする"},
        {"owner 5", State(5, 0, 0), kOperation2, "P-0 ◆ ステータスの操作2 ◆"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each command is described, then cancelled unchanged, then accepted with OK. OK is
        // checked only for returning 1.
        EXPECT_THAT(DescribeCommand(c.command), SjisEq(c.text));
        cEdCommand command = c.command;
        ModalScript cancel({{c.dialog, {PressCancel()}}});
        EXPECT_EQ(Edit(command, false), 0);
        EXPECT_TRUE(command == c.command);
        ModalScript ok({{c.dialog, {PressOk()}}});
        EXPECT_EQ(Edit(command, false), 1);
    }
    // No case showed a message box.
    EXPECT_TRUE(editor.boxes.shown.empty());
}

TEST_F(StatusOperationTest, AValueBelowTheStateMinimumIsRaisedOnlyByOk) {
    // Value 0 has no row in state 5's list (its description is empty), so the dialog shows row 0,
    // "しない", which is value 1. OK stores that 1, while the Cancel cases keep 0.
    cEdCommand command = State(0, 5, 0);
    ModalScript script({{kOperation2, {[](cDialog& d) { EXPECT_EQ(TextOf(d, op2::kValue), "しない"); }, PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.m_Params[2], 1);
}

}  // namespace
}  // namespace flowtest
