// The status condition 269: a new condition, the percent option by status
// and table, the system statuses' own ranges, the right-hand side's
// controls, the target names by sheet, the remembered status and renames.
#include <algorithm>

#include "editor/flow/status_condition.h"
#include "model/condition_tables.h"
#include "model/flow.h"
#include "model/gval_info.h"
#include "model/stage.h"
#include "tests/editor/flow/condition_test.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using namespace statuscondctl;
using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::RowsOf;
using t4test::SetCheck;
using t4test::SetText;
using t4test::TextOf;
using ::testing::ElementsAre;

// Every script below except the new-condition test opens this dialog directly.
constexpr uint16_t kDialog = cStatusConditionDlg::kDialogId;

// Existing() is a status condition built through Of(cond::Status) and edited as an already saved
// one (Edit with false).
class StatusConditionTest : public ConditionDialogTest {
protected:
    cEdCondition Existing() { return Of(cond::Status); }
};

TEST_F(StatusConditionTest, ANewConditionReadsAsTheFirstCharacterVariableEqualToZero) {
    cEdCondition condition;
    // A new condition first shows the condition selector. Pressing 1270 there opens the status
    // dialog.
    ModalScript script({{kConditionSelectId, {t4test::Press(1270)}},
                        {kDialog, {[](cDialog& d) {
                             EXPECT_EQ(TextOf(d, kLeftKind), "ステータス");
                             EXPECT_EQ(TextOf(d, kTarget), "自分");
                             EXPECT_EQ(TextOf(d, kStatus), "キャラ変数");
                             // Character variables show unpadded as "N キャラ変数-N", and a new
                             // condition starts at number 1.
                             EXPECT_EQ(TextOf(d, kVariable), "1 キャラ変数-1");
                             EXPECT_TRUE(IsEnabled(d, kVariable));
                             EXPECT_FALSE(IsEnabled(d, kRename));
                             EXPECT_EQ(TextOf(d, kCompare), "である");
                             EXPECT_EQ(TextOf(d, kRightKind), "定数");
                             EXPECT_EQ(TextOf(d, kValue), "0");
                             EXPECT_FALSE(IsEnabled(d, kPercent));
                         },
                                   PressCancel()}}});
    EXPECT_EQ(Edit(condition, true), 0);
    // Cancel keeps only what a new condition gets at once.
    cEdCondition expected = Of(cond::Status);
    // Both variable numbers are set to 1 even though the dialog was cancelled, which matches the
    // "1 キャラ変数-1" shown above.
    expected.m_VarNumber = 1;
    expected.m_RightVarNumber = 1;
    EXPECT_TRUE(condition == expected);
}

// Percent is enabled and kept checked for Hp. Choosing MaxHp disables and unchecks it. Choosing Sp
// enables it again but does not check it, so OK saves 0.
TEST_F(StatusConditionTest, ThePercentOptionFollowsTheStatus) {
    cEdCondition condition = Existing();
    condition.m_Index = cstat::Hp;
    condition.m_Percent = 1;
    ModalScript script({{kDialog, {[](cDialog& d) {
                                       EXPECT_TRUE(IsEnabled(d, kPercent));
                                       EXPECT_TRUE(IsCheckedBox(d, kPercent));
                                   },
                                   Choose(kStatus, cstat::MaxHp),
                                   [](cDialog& d) {
                                       EXPECT_FALSE(IsEnabled(d, kPercent));
                                       EXPECT_FALSE(IsCheckedBox(d, kPercent));
                                   },
                                   Choose(kStatus, cstat::Sp), [](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kPercent)); },
                                   PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    EXPECT_EQ(condition.m_Index, cstat::Sp);
    EXPECT_EQ(condition.m_Percent, 0);
}

// The system target swaps in the five system statuses, and each clamps typed values to its own
// range. 5000 becomes 999 for Time, and -5000 becomes -480 for ScrollX. The left variable and
// rename controls are disabled for system statuses.
TEST_F(StatusConditionTest, SystemStatusesTakeTheSystemTable) {
    cEdCondition condition = Existing();
    condition.m_Index = cstat::Hp;
    ModalScript script({{kDialog, {Choose(kTarget, kSubjectSystem),
                                   [](cDialog& d) {
                                       EXPECT_THAT(RowsOf(d, kStatus),
                                                   ElementsAre("時間", "横スクロール速度", "縦スクロール速度", "スコア",
                                                               "残り人数"));
                                       EXPECT_FALSE(IsEnabled(d, kPercent));
                                   },
                                   Choose(kStatus, sstat::Time),
                                   [](cDialog& d) {
                                       EXPECT_FALSE(IsEnabled(d, kVariable));
                                       EXPECT_FALSE(IsEnabled(d, kRename));
                                   },
                                   SetText(kValue, "5000"), [](cDialog& d) { EXPECT_EQ(TextOf(d, kValue), "999"); },
                                   Choose(kStatus, sstat::ScrollX), SetText(kValue, "-5000"),
                                   [](cDialog& d) {
                                       EXPECT_EQ(TextOf(d, kValue), "-480");
                                       // ScrollX, like every system status, keeps percent
                                       // disabled.
                                       EXPECT_FALSE(IsEnabled(d, kPercent));
                                   },
                                   PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    EXPECT_EQ(condition.m_Subject, kSubjectSystem);
    EXPECT_EQ(condition.m_Index, sstat::ScrollX);
    EXPECT_EQ(condition.m_Value, -480);
}

TEST_F(StatusConditionTest, ATableSwitchAppliesTheNewStatusRange) {
    // Switching the target alone moves "HP" to "横スクロール速度" at the same position.
    cEdCondition condition = Existing();
    condition.m_Index = cstat::Hp;
    // m_Index stays Hp's number and now names ScrollX, so 900 is clamped to 480, the same bound
    // seen as -480 above.
    ModalScript script({{kDialog, {Choose(kTarget, kSubjectSystem), SetText(kValue, "900"),
                                   [](cDialog& d) { EXPECT_EQ(TextOf(d, kValue), "480"); }, PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    EXPECT_EQ(condition.m_Value, 480);
}

TEST_F(StatusConditionTest, TheRightOperandChoosesItsControls) {
    // Each right-hand kind row enables exactly the listed controls out of the eight in all, and
    // disables the rest.
    struct Case {
        int row;
        std::vector<uint16_t> enabled;
    } cases[] = {{0, {kValue}},
                 {1, {kRandomMin, kRandomMax}},
                 {2, {kRightTarget, kRightStatus, kRightVariable}},
                 {3, {kRightScope, kRightVariable, kRightRename}}};
    const uint16_t all[] = {kValue, kRandomMin, kRandomMax, kRightTarget, kRightStatus, kRightScope, kRightVariable,
                            kRightRename};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        cEdCondition condition = Existing();
        ModalScript script({{kDialog, {Choose(kRightKind, c.row), [&](cDialog& d) {
                                           for (uint16_t id : all) {
                                               // on is true only for ids listed for this row; the
                                               // streamed id names the control that failed.
                                               const bool on = std::find(c.enabled.begin(), c.enabled.end(), id) !=
                                                               c.enabled.end();
                                               EXPECT_EQ(IsEnabled(d, id), on) << id;
                                           }
                                       },
                                       PressCancel()}}});
        EXPECT_EQ(Edit(condition, false), 0);
    }
}

TEST_F(StatusConditionTest, TheFirstTargetIsNamedForTheOpenSheet) {
    // The first target's name depends on the open sheet. Block and Item sheets call it "主人公",
    // except an Item sheet with a flow-change list set, which calls it "自分".
    struct Case {
        eEntrySheet sheet;
        bool flowChange;
        const char* first;
    } cases[] = {{eEntrySheet::Chara, false, "自分"},
                 {eEntrySheet::Block, false, "主人公"},
                 {eEntrySheet::Item, false, "主人公"},
                 {eEntrySheet::Item, true, "自分"}};
    cSafeVector<cEdFlow> flowChangeFlows;
    // A non-null flows pointer is the only difference in the fourth case; the list it points at
    // stays empty.
    cSafeVector<cEdFlow>* flows = &flowChangeFlows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        editor.EntryEdit().sheet = c.sheet;
        editor.EntryEdit().flowChange.flows = c.flowChange ? flows : nullptr;
        cEdCondition condition = Existing();
        ModalScript script({{kDialog, {[&](cDialog& d) {
                                           EXPECT_THAT(RowsOf(d, kTarget), ElementsAre(c.first, "ターゲット", "システム"));
                                       },
                                       PressCancel()}}});
        EXPECT_EQ(Edit(condition, false), 0);
    }
    // Cleared so the editor keeps no pointer to flowChangeFlows after this test returns.
    editor.EntryEdit().flowChange.flows = nullptr;
}

TEST_F(StatusConditionTest, TheRememberedStatusRechecksTheNumbersWhenAnotherIsChosen) {
    // The first choice of the Editor's run has nothing to compare with.
    cEdCondition first = Existing();
    first.m_Index = cstat::Hp;
    // Two dialogs in turn. The first chooses Defence and cancels. The second starts with Defence
    // remembered, and choosing Z rechecks the typed 50 against Z's range, giving 8.
    ModalScript script({{kDialog, {Choose(kStatus, cstat::Defence), PressCancel()}},
                        {kDialog, {SetText(kValue, "50"), Choose(kStatus, cstat::Z),
                                   [](cDialog& d) { EXPECT_EQ(TextOf(d, kValue), "8"); }, PressOk()}}});
    EXPECT_EQ(Edit(first, false), 0);
    // The choice is remembered even though that dialog was cancelled.
    EXPECT_EQ(editor.FlowMemory().conditionLeftStatus, (cStatusChoice{0, cstat::Defence}));
    cEdCondition second = Existing();
    EXPECT_EQ(Edit(second, false), 1);
    EXPECT_EQ(second.m_Value, 8);
    // OK replaces the remembered choice with Z.
    EXPECT_EQ(editor.FlowMemory().conditionLeftStatus, (cStatusChoice{0, cstat::Z}));
}

TEST_F(StatusConditionTest, RenamesChangeTheNamesInMemoryOnly) {
    // The folder where the test checks that a rename writes no data file.
    t4test::TempFolder folder;
    editor.CommonVars()[3].m_strName = "old";
    // Four stage variables, so the right side's index 2 exists.
    editor.Stage().m_Vars.resize(4);
    cEdCondition condition = Existing();
    // Left kind 1 picks common variable 3, and right kind 3 with variable kind 1 picks stage
    // variable 2, as the names checked below show.
    condition.m_LeftKind = 1;
    condition.m_VarNumber = 3;
    condition.m_RightKind = 3;
    condition.m_RightVarKind = 1;
    condition.m_RightVarNumber = 2;
    const cEdCondition before = condition;
    // Answers are used in press order: "ABC" for the left rename, "ST" for the right.
    editor.stringAnswers = {{true, "ABC"}, {true, "ST"}};
    ModalScript script({{kDialog, {t4test::Press(kRename), t4test::Press(kRightRename),
                                   [](cDialog& d) {
                                       EXPECT_EQ(TextOf(d, kVariable), "003 ABC");
                                       EXPECT_EQ(TextOf(d, kRightVariable), "002 ST");
                                   },
                                   PressCancel()}}});
    EXPECT_EQ(Edit(condition, false), 0);
    EXPECT_EQ(editor.CommonVars()[3].m_strName, "ABC");
    EXPECT_EQ(editor.Stage().m_Vars[2].m_strName, "ST");
    // Cancel keeps the condition, but the renames in 373 and 374 stay in memory.
    EXPECT_TRUE(condition == before);
    EXPECT_FALSE(folder.Exists("data/GValInfo.dat"));
    // One input prompt per rename, both with the same caption.
    EXPECT_THAT(editor.stringCaptions, ElementsAre("変数名の入力", "変数名の入力"));
}

}  // namespace
}  // namespace flowtest
