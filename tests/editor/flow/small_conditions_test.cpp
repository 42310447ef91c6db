// The variable conditions 196, 197 and 218, and the status 2, status 3 and
// distance conditions 274, 275 and 219: new conditions, their lists, what
// renames change and write, and what Cancel and OK store.
#include <filesystem>

#include "editor/flow/status_flag_conditions.h"
#include "editor/flow/variable_conditions.h"
#include "model/condition_tables.h"
#include "lib/report_log.h"
#include "model/database_files.h"
#include "model/gval_info.h"
#include "model/stage.h"
#include "tests/editor/flow/condition_test.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::RowsOf;
using t4test::SetText;
using t4test::TextOf;
using ::testing::ElementsAre;

// The fixture adds nothing of its own; Edit, Of and the editor fake come from ConditionDialogTest.
class SmallConditionsTest : public ConditionDialogTest {};

// ---- variables

TEST_F(SmallConditionsTest, ANewCommonVariableConditionStartsOnVariableOne) {
    // The variable list shows each name after its number, padded to three digits: 001 所持金.
    editor.CommonVars()[1].m_strName = "所持金";
    cEdCondition condition;
    // The selector's button 1267 is expected to open the common-variable dialog, whose defaults
    // are checked before OK.
    ModalScript script({{kConditionSelectId, {Press(1267)}},
                        {cCommonVarConditionDlg::kDialogId, {[](cDialog& d) {
                             EXPECT_EQ(TextOf(d, varcondctl::kCommonVar), "001 所持金");
                             EXPECT_EQ(TextOf(d, varcondctl::kValue), "0");
                             EXPECT_EQ(TextOf(d, condctl::kCompare), "である");
                         },
                                                             PressOk()}}});
    EXPECT_EQ(Edit(condition, true), 1);
    EXPECT_EQ(condition.m_Kind, cond::CommonVar);
    // A new common condition starts on variable 1, not variable 0.
    EXPECT_EQ(condition.m_VarNumber, 1);
}

TEST_F(SmallConditionsTest, ACommonRenameSurvivesCancelAndIsWrittenAtOnce) {
    t4test::TempFolder folder;
    // A data folder is created so that writing GValInfo.dat can succeed.
    std::filesystem::create_directory(folder.Full("data"));
    cEdCondition condition = Of(cond::CommonVar);
    condition.m_VarNumber = 3;
    condition.m_Value = 7;
    const cEdCondition before = condition;
    // The fake string prompt answers once, accepted, with ABC.
    editor.stringAnswers = {{true, "ABC"}};
    ModalScript script({{cCommonVarConditionDlg::kDialogId,
                         {Press(varcondctl::kRename),
                          [](cDialog& d) { EXPECT_EQ(TextOf(d, varcondctl::kCommonVar), "003 ABC"); }, PressCancel()}}});
    // Cancel leaves the condition equal to the copy taken before Edit…
    EXPECT_EQ(Edit(condition, false), 0);
    EXPECT_TRUE(condition == before);
    // …but the rename stays in the editor's common list, because it is applied and written at
    // once, not on OK.
    EXPECT_EQ(editor.CommonVars()[3].m_strName, "ABC");
    // The file holds what SaveFile writes for the list.
    t4test::TempFolder reference;
    std::filesystem::create_directory(reference.Full("data"));
    // SaveFile returns 1 on success; its output for the same list, written under a second folder,
    // must match the renamed file byte for byte.
    ASSERT_EQ(cEdGValInfo::SaveFile(editor.CommonVars(), ProjectDataPath(kGValInfoFileName)), 1);
    EXPECT_EQ(folder.Read("data/GValInfo.dat"), reference.Read("data/GValInfo.dat"));
}

TEST_F(SmallConditionsTest, AFailedWriteOfTheNamesIsLoggedAndTheNameStays) {
    t4test::TempFolder folder;  // no data folder: the write fails
    // InitReportLog must return 1, because the check below reads the failure from this log file.
    ASSERT_EQ(InitReportLog("Report_Editor.txt"), 1);
    cEdCondition condition = Of(cond::CommonVar);
    condition.m_VarNumber = 2;
    editor.stringAnswers = {{true, "XY"}};
    ModalScript script({{cCommonVarConditionDlg::kDialogId, {Press(varcondctl::kRename), PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    // The name changes in memory even though the file could not be written.
    EXPECT_EQ(editor.CommonVars()[2].m_strName, "XY");
    EXPECT_FALSE(folder.Exists("data/GValInfo.dat"));
    // The log entry names GValInfo.dat, which shows that the failed write was reported.
    EXPECT_NE(folder.ReadText("Report_Editor.txt").find("GValInfo.dat"), std::string::npos);
}

TEST_F(SmallConditionsTest, AStageRenameWritesNoFile) {
    t4test::TempFolder folder;
    // Five stage variables, so that variable 3 exists to rename.
    editor.Stage().m_Vars.resize(5);
    cEdCondition condition = Of(cond::StageVar);
    condition.m_VarNumber = 3;
    editor.stringAnswers = {{true, "ABC"}};
    ModalScript script({{cStageVarConditionDlg::kDialogId, {Press(varcondctl::kRename), PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    EXPECT_EQ(editor.Stage().m_Vars[3].m_strName, "ABC");
    // Stage variables live in the stage, so renaming one leaves no GValInfo.dat in the folder.
    EXPECT_FALSE(folder.Exists("data/GValInfo.dat"));
}

TEST_F(SmallConditionsTest, RenamingWithoutAVariableBeeps) {
    editor.Stage().m_Vars.resize(1);  // variable 0 only: nothing to choose
    cEdCondition condition = Of(cond::StageVar);
    ModalScript script({{cStageVarConditionDlg::kDialogId, {Press(varcondctl::kRename), PressCancel()}}});
    EXPECT_EQ(Edit(condition, false), 0);
    // The rename only beeps and never opens the string prompt, so no caption is recorded.
    EXPECT_EQ(editor.boxes.beeps, 1);
    EXPECT_TRUE(editor.stringCaptions.empty());
}

TEST_F(SmallConditionsTest, TheCharaVariableDialogOffersEightVariables) {
    cEdCondition condition = Of(cond::CharaVar);
    ModalScript script({{cCharaVarConditionDlg::kDialogId, {[](cDialog& d) {
                                                                const auto rows = RowsOf(d, varcondctl::kCharaVar);
                                                                ASSERT_EQ(rows.size(), 8u);
                                                                // Rows are numbered from 1, so row 7 is chara
                                                                // variable 8 and is stored as m_VarNumber 8.
                                                                EXPECT_EQ(rows[7], "8 キャラ変数-8");
                                                            },
                                                            Choose(varcondctl::kCharaVar, 7), PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    EXPECT_EQ(condition.m_VarNumber, 8);
}

// ---- status 2

TEST_F(SmallConditionsTest, ANewStatus2ConditionReadsTransparentOffEqual) {
    cEdCondition condition;
    // The selector's button 1271 is expected to open the status 2 dialog.
    ModalScript script({{kConditionSelectId, {Press(1271)}},
                        {cStatus2ConditionDlg::kDialogId, {[](cDialog& d) {
                             EXPECT_EQ(TextOf(d, statecondctl::kTarget), "自分");
                             EXPECT_EQ(TextOf(d, statecondctl::kStatus), "透明");
                             EXPECT_EQ(TextOf(d, statecondctl::kSetting), "OFF");
                             EXPECT_EQ(TextOf(d, condctl::kCompare), "である");
                         },
                                                           PressOk()}}});
    EXPECT_EQ(Edit(condition, true), 1);
    // The first flag row, 透明, is stored as index 1 and its OFF setting as 0.
    EXPECT_EQ(condition.m_Index, 1);
    EXPECT_EQ(condition.m_VarNumber, 0);
}

TEST_F(SmallConditionsTest, Status2SettingsAreTheChosenFlagsStoredFromItsMinimum) {
    struct Case {
        int subjectRow;
        int flagRow;
        int flag;             // stored
        std::size_t settings;  // rows offered
        int settingRow;
        int setting;  // stored
    } cases[] = {
        {0, 4, 5, 10, 0, 1}, {0, 4, 5, 10, 9, 10}, {1, 2, 3, 4, 3, 3}, {0, 0, 1, 2, 1, 1},
        {2, 0, 0, 2, 1, 1},  {2, 1, 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // The trace tags each case by flag and setting, e.g. 510 for flag 5 with setting 10.
        SCOPED_TRACE(c.flag * 100 + c.setting);
        cEdCondition condition = Of(cond::StatusFlag);
        // Every case starts from flag 1, so a choice of subject or flag is always a change.
        condition.m_Index = 1;
        std::size_t settings = 0;
        ModalScript script({{cStatus2ConditionDlg::kDialogId,
                             {Choose(statecondctl::kTarget, c.subjectRow), Choose(statecondctl::kStatus, c.flagRow),
                              [&](cDialog& d) { settings = RowsOf(d, statecondctl::kSetting).size(); },
                              Choose(statecondctl::kSetting, c.settingRow), PressOk()}}});
        EXPECT_EQ(Edit(condition, false), 1);
        EXPECT_EQ(settings, c.settings);
        EXPECT_EQ(condition.m_Subject, c.subjectRow);
        EXPECT_EQ(condition.m_Index, c.flag);
        EXPECT_EQ(condition.m_VarNumber, c.setting);
    }
}

TEST_F(SmallConditionsTest, Status2FlagListsFollowTheTarget) {
    cEdCondition condition = Of(cond::StatusFlag);
    condition.m_Index = 1;
    ModalScript script({{cStatus2ConditionDlg::kDialogId,
                         {Choose(statecondctl::kTarget, kSubjectSystem),
                          [](cDialog& d) {
                              // The system subject offers two flags with two settings each, and
                              // its flags are stored without the plus-one offset.
                              EXPECT_THAT(RowsOf(d, statecondctl::kStatus), ElementsAre("横スクロール", "縦スクロール"));
                              EXPECT_THAT(RowsOf(d, statecondctl::kSetting),
                                          ElementsAre("主人公の位置に合わせてスクロール", "オートスクロール"));
                          },
                          Choose(statecondctl::kTarget, kSubjectTarget),
                          [](cDialog& d) {
                              EXPECT_THAT(RowsOf(d, statecondctl::kStatus),
                                          ElementsAre("透明", "向き固定", "飛行", "無敵", "巨大化",
                                                      "オートスクロールとシンクロ"));
                          },
                          Choose(statecondctl::kStatus, 5), PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    // For the target subject, row 5 (オートスクロールとシンクロ) is stored as index 6.
    EXPECT_EQ(condition.m_Index, 6);
}

TEST_F(SmallConditionsTest, ASettingBelowTheMinimumIsRaisedOnlyInTheSelection) {
    cEdCondition condition = Of(cond::StatusFlag);
    condition.m_Index = 5;  // "巨大化", settings from 1
    const cEdCondition before = condition;
    // The two entries for the same dialog id serve the two Edit calls below, in order.
    ModalScript script({{cStatus2ConditionDlg::kDialogId,
                         {[](cDialog& d) { EXPECT_EQ(TextOf(d, statecondctl::kSetting), "しない"); }, PressCancel()}},
                        {cStatus2ConditionDlg::kDialogId, {PressOk()}}});
    // Cancel keeps the setting below flag 5's minimum; the raised value exists only in the list's
    // selection.
    EXPECT_EQ(Edit(condition, false), 0);
    EXPECT_TRUE(condition == before);
    EXPECT_EQ(Edit(condition, false), 1);
    // OK stores the selected setting, which the dialog raised to the minimum, 1.
    EXPECT_EQ(condition.m_VarNumber, 1);
}

TEST_F(SmallConditionsTest, IndexesFromFilesShowNoRowAndAreKept) {
    cEdCondition condition = Of(cond::StatusFlag);
    condition.m_Index = 9;
    condition.m_VarNumber = 4;
    condition.m_Compare = 12;
    const cEdCondition before = condition;
    // Out-of-range flag, setting and comparison values leave each list with no selected row.
    ModalScript script({{cStatus2ConditionDlg::kDialogId, {[](cDialog& d) {
                                                               EXPECT_EQ(t4test::RowOf(d, statecondctl::kStatus), -1);
                                                               EXPECT_EQ(t4test::RowOf(d, statecondctl::kSetting), -1);
                                                               EXPECT_EQ(t4test::RowOf(d, condctl::kCompare), -1);
                                                           },
                                                           PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    // OK writes every out-of-range value back unchanged.
    EXPECT_TRUE(condition == before);
}

// ---- status 3 and distance

TEST_F(SmallConditionsTest, NewStatus3AndDistanceConditions) {
    cEdCondition state;
    // The selector's buttons 1272 and 1273 are expected to open the status 3 dialog and the
    // distance dialog.
    ModalScript stateScript({{kConditionSelectId, {Press(1272)}},
                             {cStatus3ConditionDlg::kDialogId, {[](cDialog& d) {
                                  EXPECT_THAT(RowsOf(d, statecondctl::kTarget), ElementsAre("自分", "ターゲット"));
                                  EXPECT_EQ(TextOf(d, statecondctl::kStatus), "左向き");
                                  EXPECT_EQ(TextOf(d, condctl::kCompare), "なら");
                              },
                                                                Choose(statecondctl::kStatus, 3), PressOk()}}});
    EXPECT_EQ(Edit(state, true), 1);
    // Unlike status 2, status 3 stores the chosen row itself: row 3 is index 3.
    EXPECT_EQ(state.m_Index, 3);

    cEdCondition distance;
    ModalScript distanceScript({{kConditionSelectId, {Press(1273)}},
                                {cDistanceConditionDlg::kDialogId, {[](cDialog& d) {
                                     EXPECT_EQ(TextOf(d, statecondctl::kMeasure), "横");
                                     EXPECT_EQ(TextOf(d, statecondctl::kDistance), "10");
                                     EXPECT_EQ(TextOf(d, condctl::kCompare), "以内");
                                 },
                                                                    SetText(statecondctl::kDistance, "41"),
                                                                    [](cDialog& d) {
                                                                        // A typed 41 comes back as 40, and 40 is the value
                                                                        // OK stores.
                                                                        EXPECT_EQ(TextOf(d, statecondctl::kDistance),
                                                                                  "40");
                                                                    },
                                                                    PressOk()}}});
    EXPECT_EQ(Edit(distance, true), 1);
    EXPECT_EQ(distance.m_Value, 40);
    EXPECT_EQ(distance.m_Kind, cond::Distance);
}

}  // namespace
}  // namespace flowtest
