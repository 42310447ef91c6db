// The row text of the condition lists, one row per case.
#include "editor/flow/condition_text.h"
#include "model/condition_tables.h"
#include "model/gval_info.h"
#include "model/stage.h"
#include "tests/editor/flow/condition_test.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

// The fixture keeps the chara sheet that ConditionDialogTest sets up, so subject 0 reads "自分" and
// subject 1 "ターゲット" in these rows, until a test switches the sheet.
class ConditionTextTest : public ConditionDialogTest {
protected:
    // The describer writes into a caller-owned string and takes a null-free pointer to the
    // condition; the second argument is passed as 0 here for every row.
    std::string Describe(const cEdCondition& condition) {
        // The buffer is seeded with "stale" so that the rows expecting "" (kind 0 and a kind past
        // the table) prove DescribeCondition replaces the text instead of appending to it or
        // leaving it alone.
        std::string text = "stale";
        DescribeCondition(text, 0, &condition);
        return text;
    }
};

// One table entry: the name labels failures through SCOPED_TRACE, and the condition is built by
// Make before the loop runs.
struct Row {
    const char* name;
    cEdCondition condition;
    const char* expected;
};

// Only the kind and the fields the lambda sets differ from a default cEdCondition, so a row like
// "variable past the list" also relies on the default value 0 and the default compare that reads
// "である".
cEdCondition Make(int kind, const std::function<void(cEdCondition&)>& fill) {
    cEdCondition c;
    c.m_Kind = static_cast<int8_t>(kind);
    fill(c);
    return c;
}

TEST_F(ConditionTextTest, RowsOnTheCharaSheet) {
    // Names for common variable 7 and stage variable 2 let the rows show "007 ABC" and "002 扉";
    // common and stage numbers are padded to three digits, chara variable numbers ("2 キャラ変数-2")
    // are not.
    editor.CommonVars()[7].m_strName = "ABC";
    // Three stage variables make index 2 valid, while the rows with 300 and -7 fall outside both
    // lists and show an empty name after the padded number.
    editor.Stage().m_Vars.resize(3);
    editor.Stage().m_Vars[2].m_strName = "扉";
    const std::vector<Row> rows = {
        {"common", Make(cond::CommonVar, [](cEdCondition& c) { c.m_VarNumber = 7, c.m_Value = -5, c.m_Compare = 2; }),
         "コモン変数条件 ： 「007 ABC」 が -5 以上"},
        {"stage", Make(cond::StageVar, [](cEdCondition& c) { c.m_VarNumber = 2, c.m_Value = 1; }),
         "ステージ変数条件 ： 「002 扉」 が 1 である"},
        {"variable past the list", Make(cond::CommonVar, [](cEdCondition& c) { c.m_VarNumber = 300; }),
         "コモン変数条件 ： 「300 」 が 0 である"},
        {"negative variable", Make(cond::StageVar, [](cEdCondition& c) { c.m_VarNumber = -7, c.m_Value = -120; }),
         "ステージ変数条件 ： 「-007 」 が -120 である"},
        {"chara variable", Make(cond::CharaVar, [](cEdCondition& c) { c.m_VarNumber = 2, c.m_Value = 10; }),
         "キャラ変数条件 ： キャラ変数 「2 キャラ変数-2」が 10 である"},
        {"status percent",
         Make(cond::Status, [](cEdCondition& c) { c.m_Index = 1, c.m_Value = 50, c.m_Percent = 1, c.m_Compare = 2; }),
         "ステータス条件 ： 自分 の HP が 50% 以上"},
        {"status chara variable against a range",
         Make(cond::Status,
              [](cEdCondition& c) {
                  // RightKind 1 compares against a random range shown as "RandomMin～RandomMax",
                  // here "-2～9", and compare 5 reads "より下".
                  c.m_Subject = 1, c.m_VarNumber = 3, c.m_RightKind = 1, c.m_RandomMin = -2, c.m_RandomMax = 9;
                  c.m_Compare = 5;
              }),
         "ステータス条件 ： ターゲット の 「3 キャラ変数-3」 が -2～9 より下"},
        {"system status against a status",
         Make(cond::Status,
              [](cEdCondition& c) {
                  // Subject 2 names a system status with no owner before it, while the right side,
                  // RightKind 2, is status 11 of subject 0, shown as "自分 の 防御力".
                  c.m_Subject = 2, c.m_Index = 3, c.m_RightKind = 2, c.m_RightSubject = 0, c.m_RightIndex = 11;
              }),
         "ステータス条件 ： スコア が 自分 の 防御力 である"},
        {"variables on both sides",
         Make(cond::Status,
              [](cEdCondition& c) {
                  // LeftKind 1 swaps the left status for common variable 7, and RightKind 3 with
                  // RightVarKind 1 picks stage variable 2, so both sides print as variable names;
                  // compare 1 reads "でない".
                  c.m_LeftKind = 1, c.m_VarNumber = 7, c.m_RightKind = 3, c.m_RightVarKind = 1,
                  c.m_RightVarNumber = 2, c.m_Compare = 1;
              }),
         "ステータス条件 ： 「007 ABC」が 「002 扉」 でない"},
        {"right chara variable and system status",
         Make(cond::Status,
              [](cEdCondition& c) {
                  // With RightKind 2, a nonzero RightVarNumber puts chara variable 8 of subject 0
                  // on the right instead of a status.
                  c.m_Index = 4, c.m_RightKind = 2, c.m_RightSubject = 0, c.m_RightVarNumber = 8;
              }),
         "ステータス条件 ： 自分 の 最大SP が 自分 の 「8 キャラ変数-8」 である"},
        {"status 2 enlarge", Make(cond::StatusFlag, [](cEdCondition& c) { c.m_Index = 5, c.m_VarNumber = 3; }),
         "ステータス条件2 ： 自分 の 巨大化 が ×9 である"},
        {"status 2 system",
         Make(cond::StatusFlag, [](cEdCondition& c) { c.m_Subject = 2, c.m_Index = 1, c.m_VarNumber = 1; }),
         "ステータス条件2 ： 縦スクロール が オートスクロール である"},
        {"status 3", Make(cond::State, [](cEdCondition& c) { c.m_Index = 1, c.m_Compare = 1; }),
         "ステータス条件3 ： 自分 が 右向き でないなら"},
        {"distance", Make(cond::Distance, [](cEdCondition& c) { c.m_DistanceKind = 6, c.m_Value = 10, c.m_Compare = 1; }),
         "距離条件 ： 円 10 外"},
        {"indexes outside their lists",
         Make(cond::StatusFlag, [](cEdCondition& c) { c.m_Subject = 1, c.m_Index = 40, c.m_Compare = 9; }),
         "ステータス条件2 ： ターゲット の  が  "},
        {"kind 0", cEdCondition(), ""},
        {"kind past the table", Make(9, [](cEdCondition&) {}), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SjisEq is the test support's matcher between the describer's text and these literals;
        // the trace above names the row that failed.
        EXPECT_THAT(Describe(row.condition), t4test::SjisEq(row.expected));
    }
}

TEST_F(ConditionTextTest, TargetsAreNamedForTheOpenSheet) {
    // On the block sheet subject 0 is named "主人公" instead of "自分"; an all-default State condition
    // reads index 0 as "左向き" and compare 0 as "なら".
    editor.EntryEdit().sheet = eEntrySheet::Block;
    EXPECT_THAT(Describe(Make(cond::State, [](cEdCondition&) {})), t4test::SjisEq("ステータス条件3 ： 主人公 が 左向き なら"));
}

}  // namespace
}  // namespace flowtest
