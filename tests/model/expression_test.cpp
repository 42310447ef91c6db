// The expression engine with a policy of scratch values: precedence, the
// 32-bit results, rand, the messages of the language and the texts it cannot
// evaluate.
#include "model/expression.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/random.h"
#include "tests/support/sjis_text.h"

namespace {

using ::testing::ElementsAre;

// Variables C0..C255 and S0..S255, character and system members as scratch
// cells; every message and fault is written down.
class ScratchPolicy : public cExprPolicy {
public:
    // Both kinds of error land in the same list, so a test sees every message in the order shown
    // and cannot tell the two kinds apart.
    void ShowError(const std::string& message) override { shown.push_back(message); }
    void ShowDebugError(const std::string& message) override { shown.push_back(message); }
    // Every draw comes from this one generator, which the rand test mirrors with a second
    // generator of the same seed, so each rand call must take exactly one draw from it.
    cRandom& Random() override { return random; }
    // Unknown objects are never ignored, so a text such as "x.hp" reaches the error path that the
    // last error case checks.
    bool IgnoreUnknownObject(const std::string&, bool) override { return false; }
    // For a variable, the digits after its first character pick the cell, masked to 0..255, so
    // C300 uses cell 44 (300 & 255). Any other word gets no storage, and its leading integer
    // becomes the value: "unknown" gives 0 and "12abc" gives 12.
    bool Bind(cExprToken& token, const std::string& word) override {
        switch (token.kind) {
            case expr::Variable: token.storage = &vars[token.variableKind][ExprLeadingInt(word.substr(1)) & 255]; break;
            case expr::CharaMember: token.storage = &members[token.member]; break;
            case expr::SystemMember: token.storage = &system[token.systemMember]; break;
            default: token.value = ExprLeadingInt(word); return true;
        }
        // Reading the cell here lets an operand see whatever an earlier assignment, or the test
        // itself, stored there.
        token.value = *static_cast<int32_t*>(token.storage);
        return true;
    }
    // Each write that reaches the storage is counted, so a test can prove that a failed text wrote
    // nothing.
    void Store(const cExprToken& target, int32_t value) override {
        ExprWriteStorage(target, value);
        ++stores;
    }
    void Malformed(int fault) override { faults.push_back(fault); }

    std::vector<std::string> shown;
    std::vector<int> faults;
    int stores = 0;
    // The seed matches the copy built in the rand test, which predicts each draw from it.
    cRandom random{12345};
    // Row 0 holds the C variables, which the fixture's C() reads. Row 1 holds the S variables, so
    // "S3" lands in vars[1][3].
    int32_t vars[2][256] = {};
    // Indexed by expr::MemberOfStatus for character members and by sstat values for system
    // members.
    int32_t members[22] = {};
    int32_t system[5] = {};
};

class ExpressionTest : public ::testing::Test {
protected:
    // A fresh engine is built for each text, so only the policy's cells, counters, messages and
    // random state carry from one call to the next. Failed() is read after Reduce so that tests
    // can check it together with the value.
    int32_t Eval(const std::string& text) {
        cExprEngine engine(policy);
        const int32_t value = engine.Reduce(text);
        failed = engine.Failed();
        return value;
    }
    int32_t& C(int n) { return policy.vars[0][n]; }

    ScratchPolicy policy;
    bool failed = false;
};

// Division and remainder truncate toward zero: -7 / 2 is -3, -7 % 3 is -1 and 7 % -3 is 1. "8 / 2
// * 3" gives 12, so equal precedence is applied left to right. The case "1+2" is expected to give
// 1, in line with Bind taking only the leading integer of a word. Empty text gives 0 without
// failing.
TEST_F(ExpressionTest, OperatorsApplyByPrecedenceLeftmostFirst) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"1 + 2 * 3", 7},        {"10 - 4 - 3", 3},      {"(1 + 2) * 3", 9},   {"1+2", 1},
        {"2 * (3 + (4 - 1))", 12}, {"7 / 2", 3},         {"-7 / 2", -3},       {"-7 % 3", -1},
        {"7 % -3", 1},           {"8 / 2 * 3", 12},      {"", 0},              {"  42  ", 42},
        {"0 - (0 - 5)", 5},      {"hp", 0},              {"unknown", 0},       {"12abc", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval(c.text), c.expected) << c.text;
        EXPECT_FALSE(failed) << c.text;
    }
    EXPECT_TRUE(policy.shown.empty());
}

// The right side is reduced before the store: "C1 = 2 + 3 * 4" stores 14. The case S3 = 14 *
// 100000 = 1400000 is clamped to 999999, while -6 is stored as it is. The five assignments make
// the five counted stores.
TEST_F(ExpressionTest, AssignmentsComeLastClampedToTheirStorage) {
    EXPECT_EQ(Eval("C1 = 2 + 3 * 4"), 14);
    EXPECT_EQ(C(1), 14);
    EXPECT_EQ(Eval("S3 = C1 * 100000"), 999999);  // clamped to the variable's range
    EXPECT_EQ(policy.vars[1][3], 999999);
    EXPECT_EQ(Eval("C2 = C1 - 20"), -6);
    EXPECT_EQ(C(2), -6);
    EXPECT_EQ(Eval("my.hp = 7"), 7);
    EXPECT_EQ(policy.members[expr::MemberOfStatus(cstat::Hp)], 7);
    EXPECT_EQ(Eval("sys.life = 3"), 3);
    EXPECT_EQ(policy.system[sstat::Lives], 3);
    EXPECT_EQ(policy.stores, 5);
}

// 0 - 2147483647 - 2 is INT_MIN - 1, which wraps to INT_MAX. INT_MIN / -1 gives INT_MIN and
// INT_MIN % -1 gives 0. 65536 * 65536 is 2^32 and wraps to 0. Literals that are too large are
// expected to saturate instead of wrapping.
TEST_F(ExpressionTest, ResultsWrapTo32BitsWithoutTrapping) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"0 - 2147483647 - 2", INT_MAX},
        {"(0 - 2147483647 - 1) / (0 - 1)", INT_MIN},
        {"(0 - 2147483647 - 1) % (0 - 1)", 0},
        {"65536 * 65536", 0},
        {"2147483647 + 1", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval(c.text), c.expected) << c.text;
        EXPECT_FALSE(failed) << c.text;
    }
    // The wrapped INT_MAX is then clamped by the store to 999999.
    EXPECT_EQ(Eval("C1 = 0 - 2147483647 - 2"), 999999);
    EXPECT_EQ(C(1), 999999);
}

// Each Eval must take exactly one Range(0, 5) draw, so the fixture's generator and same stay in
// step. Reversed bounds are expected to give the same draw as the ordered ones.
TEST_F(ExpressionTest, RandDrawsBetweenItsBoundsInEitherOrder) {
    cRandom same{12345};
    for (int i = 0; i < 200; ++i) {
        const int32_t v = Eval(i % 2 ? "rand(5,0)" : "rand(0, 5)");
        EXPECT_EQ(v, same.Range(0, 5));
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 5);
    }
    // The widest span is formed in 64 bits: no remainder by 0.
    EXPECT_EQ(Eval("rand((0 - 2147483647 - 1), 2147483647)"), same.Range(INT_MIN, INT_MAX));
    // rand(3,3) is 3, and rand(rand(1,1), (1)) is 1, so the sum is 4. Nested calls and
    // parenthesised arguments are accepted.
    EXPECT_EQ(Eval("C1 = rand(3, 3) + rand(rand(1, 1), (1))"), 4);
    EXPECT_FALSE(failed);
}

// Every case returns 0, fails and shows exactly one message. The division message quotes the text
// with its divisor reduced, so "10 % (2 - 2)" appears as "10 % 0". Inside a rand argument, it
// quotes only that argument.
TEST_F(ExpressionTest, ErrorsShowTheirMessageAndEndTheEvaluation) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"C1 = (3 + 4", "\")\"が見つかりません！"},
        {"C1 = rand(1, 2", "関数 rand で\")\"が見つかりません！"},
        {"C1 = rand(1)", "関数 rand の引数が不正です！"},
        {"C1 = rand()", "関数 rand の引数が不正です！"},
        {"C1 = rand(1,2,3)", "関数 rand の引数が不正です！"},
        {"C1 = rand(1,)", "関数 rand の引数が不正です！"},
        {"C1 = 5 / 0", "0除算が行われました！(C1 = 5 / 0)"},
        {"C1 = 10 % (2 - 2)", "0除算が行われました！(C1 = 10 % 0)"},
        {"C1 = rand(5 / 0, 1)", "0除算が行われました！(5 / 0)"},
        {"x.hp = 1", "オブジェクト \"x.\" が認識できません！"},
    };
    // The preset 77 shows that no failing text assigns a partial result to C1.
    C(1) = 77;
    for (const Case& c : cases) {
        policy.shown.clear();
        EXPECT_EQ(Eval(c.text), 0) << c.text;
        EXPECT_TRUE(failed) << c.text;
        EXPECT_THAT(policy.shown, ElementsAre(t4test::SjisEq(c.message))) << c.text;
    }
    EXPECT_EQ(C(1), 77);
    EXPECT_EQ(policy.stores, 0);
}

// These faults go to Malformed and show no message. "C1 = - 5" fails because the lone "-" has no
// left operand, while "-7" in the precedence test is a single word. In "C1 = C2 = 3" the first
// assignment leaves a value and not a storage.
TEST_F(ExpressionTest, TextsWithoutAnOperandOrAStorageAreMalformed) {
    struct Case {
        const char* text;
        int fault;
    };
    const Case cases[] = {
        {"= 5", expr::MissingOperand},   {"C1 +", expr::MissingOperand}, {"1 + * 2", expr::MissingOperand},
        {"C1 = - 5", expr::MissingOperand}, {"1 = 2", expr::NoStorage},  {"C1 + 1 = 2", expr::NoStorage},
        {"C1 = C2 = 3", expr::NoStorage},
    };
    for (const Case& c : cases) {
        policy.faults.clear();
        Eval(c.text);
        EXPECT_TRUE(failed) << c.text;
        EXPECT_EQ(policy.faults, std::vector<int>{c.fault}) << c.text;
    }
    // The leftmost assignment went through before the second one failed.
    EXPECT_EQ(policy.stores, 1);
    EXPECT_TRUE(policy.shown.empty());
}

}  // namespace

namespace {

// ExprReadNumber accepts only a whole word of decimal digits, with at most one leading sign and a
// value within 32 bits. Unlike the leading-integer reading that Bind uses, it rejects "12abc".
TEST(ExprReadNumber, OnlyWholeDecimalWordsWithin32Bits) {
    struct Case {
        const char* word;
        bool read;
        int32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},           {"+12", true, 12},          {"-5", true, -5},
        {"007", true, 7},         {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0}, {"-2147483649", false, 0},  {"99999999999999999999", false, 0},
        {"", false, 0},           {"-", false, 0},            {"+", false, 0},
        {"12abc", false, 0},      {"1+2", false, 0},          {"--5", false, 0},
        {"5-", false, 0},
    };
    for (const Case& c : cases) {
        // The sentinel 99 shows that a word that cannot be read leaves the output untouched.
        int32_t value = 99;
        EXPECT_EQ(ExprReadNumber(c.word, value), c.read) << c.word;
        EXPECT_EQ(value, c.read ? c.value : 99) << c.word;
    }
}

}  // namespace
