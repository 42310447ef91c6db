// The Editor's expression checker: what passes, the one box each refused
// text shows, values through the engine with scratch values, rand from the
// Editor's own generator, and the hard inputs that must neither trap nor
// end the Editor.
#include "editor/flow/expression_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lib/report_log.h"
#include "model/random.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace {

using t4test::SjisEq;

const char* const kOperatorError = "演算子のエラー（未定義？）";

TEST(ExpressionCheck, TextsThatPassShowNoBox) {
    t4test::ScriptedMessageBox boxes;
    const char* const texts[] = {
        "hp = hp + 10",
        "sys.time = tg.v3",
        "C5 = rand(0,5)",
        "my.hp = tg.hp - 10",
        "sys.score = sys.score + rand(1, 100)",
        "C12 = S3 * 2",
        "v1 = -5",
        "my.tg.hp = 1",
        "v1 = 10 / C3",  // every scratch value is 1: a variable divisor is never 0
        "",
        "   ",
        "sys.hp = my.time",  // whether a member suits its object is not checked
        "v1 = +7 % (2 * (1 + 1))",
        "C1 = rand(rand(1, 2), (3))",
    };
    for (const char* text : texts) {
        EXPECT_EQ(CheckExpression(text), 1) << text;
        EXPECT_TRUE(boxes.shown.empty()) << text;
        boxes.shown.clear();
    }
}

TEST(ExpressionCheck, EachRefusedTextShowsOneBox) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"v1=v1+1", "定数 \"v1=v1+1\" が認識できません！"},
        {"1+2", "定数 \"1+2\" が認識できません！"},  // the Game reads it as 1
        {"v1 = 12abc", "定数 \"12abc\" が認識できません！"},
        {"v1 = (3 + 4", "\")\"が見つかりません！"},
        {"v1 = rand(1, 2", "関数 rand で\")\"が見つかりません！"},
        {"v1 = rand(5)", "関数 rand の引数が不正です！"},
        {"v1 = rand(1,2,3)", "関数 rand の引数が不正です！"},
        {"v1 = rand(1,)", "関数 rand の引数が不正です！"},
        {"v1 = 10 / (2 - 2)", "0除算が行われました！(v1 = 10 / 0)"},
        {"v1 = 7 % 0", "0除算が行われました！(v1 = 7 % 0)"},
        {"x.hp = 1", "オブジェクト \"x.\" が認識できません！"},
        {"1.5", "オブジェクト \"1.\" が認識できません！"},
        {"hp = 1 tg.x.hp", "オブジェクト \"x.\" が認識できません！"},
        // Numbers outside 32 bits.
        {"v1 = 99999999999", "定数 \"99999999999\" が認識できません！"},
        {"v1 = -2147483649", "定数 \"-2147483649\" が認識できません！"},
        {"v1 = 2147483648", "定数 \"2147483648\" が認識できません！"},
        // Operators without an operand, beside an operator, or assignments
        // without storage.
        {"= 5", kOperatorError},
        {"5 +", kOperatorError},
        {"1 + * 2", kOperatorError},
        {"v1 = - 5", kOperatorError},
        {"1 = 2", kOperatorError},
        {"v1 + 1 = 2", kOperatorError},
        {"C1 = C2 = 5", kOperatorError},
    };
    for (const Case& c : cases) {
        t4test::ScriptedMessageBox boxes;
        EXPECT_EQ(CheckExpression(c.text), 0) << c.text;
        ASSERT_EQ(boxes.shown.size(), 1u) << c.text;
        EXPECT_THAT(boxes.shown[0].text, SjisEq(c.message)) << c.text;
        EXPECT_THAT(boxes.shown[0].caption, SjisEq("エラー")) << c.text;
    }
}

TEST(ExpressionCheck, ValuesThroughTheEngineWithScratchValues) {
    t4test::ScriptedMessageBox boxes;
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"2 + 3 * 4", 14},     {"10 - 3 - 2", 5},      {"(2 + 3) * 4", 20},   {"-7 / 2", -3},
        {"-7 % 3", -1},        {"C7", 1},              {"hp + sys.life", 2},  {"S1 = 2000000", 999999},
        {"C1 = -2000000", -999999}, {"hp = -5", 0},    {"v1 = 2147483647", 2147483647},
        {"C1 = -2147483648 / -1", -999999},  // INT_MIN / -1 is INT_MIN, clamped by the store
        {"-2147483648 / -1", -2147483647 - 1},
        {"-2147483648 % -1", 0},
    };
    for (const Case& c : cases) {
        cExprCheck check;
        EXPECT_EQ(check.ReduceParentheses(c.text), c.expected) << c.text;
        EXPECT_FALSE(check.Failed()) << c.text;
    }
    cExprCheck flat;
    EXPECT_EQ(flat.EvalFlatExpression("v1 = 6 * 7"), 42);
    // The error flag is the check's own: a failed check leaves the next one clear.
    cExprCheck failing;
    EXPECT_EQ(failing.EvalFlatExpression("C1 = 1 / 0"), 0);
    EXPECT_TRUE(failing.Failed());
    cExprCheck next;
    EXPECT_EQ(next.EvalFlatExpression("3"), 3);
    EXPECT_FALSE(next.Failed());
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(ExpressionCheck, RandDrawsFromTheEditorsGeneratorWithinItsBounds) {
    t4test::ScriptedMessageBox boxes;
    const uint32_t gameState = g_Random.State();
    for (const char* text : {"rand(9, 3)", "rand(3, 9)"}) {
        ExprCheckRandom().Seed(20261214);
        cRandom same(20261214);
        std::set<int32_t> seen;
        for (int i = 0; i < 1000; ++i) {
            cExprCheck check;
            const int32_t value = check.ReduceParentheses(text);
            ASSERT_EQ(value, same.Range(3, 9)) << text;
            seen.insert(value);
        }
        EXPECT_EQ(*seen.begin(), 3) << text;
        EXPECT_EQ(*seen.rbegin(), 9) << text;
    }
    EXPECT_EQ(g_Random.State(), gameState);  // the Game's generator is never drawn
    EXPECT_TRUE(boxes.shown.empty());
}

// Run in the sanitizer build too: none of these may trap, index past the
// token list or ask the Editor to close (the test host fails on that).
TEST(ExpressionCheck, HardInputsNeitherTrapNorEndTheEditor) {
    t4test::TempFolder folder;
    ASSERT_EQ(InitReportLog("Report_Editor.txt"), 1);
    t4test::ScriptedMessageBox boxes;
    for (const char* text : {"v1 = -2147483648 / -1", "v1 = -2147483648 % -1", "v1 = rand(-2147483648, 2147483647)",
                             "v1 = 2147483647 * 2147483647 + 2147483647", "((((((((1))))))))", "C1 = ()"})
        EXPECT_EQ(CheckExpression(text), 1) << text;
    EXPECT_TRUE(boxes.shown.empty());
    for (const char* text : {"v1 = 99999999999", "=", "= =", "+ 1 +", "(", ")", "rand(", "rand)(", "..",
                             "rand(,)", "v1 = rand((1, 2)"}) {
        boxes.shown.clear();
        EXPECT_EQ(CheckExpression(text), 0) << text;
        EXPECT_EQ(boxes.shown.size(), 1u) << text;
    }
    EXPECT_EQ(folder.ReadText("Report_Editor.txt").find("err V"), std::string::npos);
}

}  // namespace
