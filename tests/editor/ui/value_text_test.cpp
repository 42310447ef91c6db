/*
 * Tests the editor's value-text helpers. CountDecimals gives the number of decimals a step needs.
 * Type codes and their limits are checked. Reading integer text clamps to the 32-bit range, and
 * reading and writing reals is independent of the process locale. Each case table is run in a
 * loop, with the input streamed into the failure message.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "editor/ui/ctrl_edit_val.h"
#include "editor/ui/value_text.h"

// CountDecimals gives the digits after the point of a step: 0.25 needs 2 and 123.5 needs 1. The
// integer instantiation always gives 0.
TEST(ValueText, StepDecimals) {
    const struct {
        double step;
        int decimals;
    } cases[] = {{0.25, 2}, {1, 0}, {0.1, 1}, {0.5, 1}, {0.01, 2}, {10, 0}, {123.5, 1}};
    for (const auto& c : cases) EXPECT_EQ(cCtrlEditVal<double>::CountDecimals(c.step), c.decimals) << c.step;
    EXPECT_EQ(cCtrlEditVal<int32_t>::CountDecimals(5), 0);
}

TEST(ValueText, TypeCodesAndLimits) {
    // Codes 0 to 7 run from int8_t to double in this order; unlisted types give -1.
    EXPECT_EQ(GetTypeCode<int8_t>(), 0);
    EXPECT_EQ(GetTypeCode<uint8_t>(), 1);
    EXPECT_EQ(GetTypeCode<int16_t>(), 2);
    EXPECT_EQ(GetTypeCode<uint16_t>(), 3);
    EXPECT_EQ(GetTypeCode<int32_t>(), 4);
    EXPECT_EQ(GetTypeCode<uint32_t>(), 5);
    EXPECT_EQ(GetTypeCode<float>(), 6);
    EXPECT_EQ(GetTypeCode<double>(), 7);
    EXPECT_EQ(GetTypeCode<char>(), -1);  // 8-bit fields are signed or unsigned by name
    EXPECT_EQ(GetTypeCode<int64_t>(), -1);

    EXPECT_EQ(TypeMax<int32_t>(4), 2147483647);
    EXPECT_EQ(TypeMin<int32_t>(4), -2147483647 - 1);
    EXPECT_EQ(TypeMax<uint32_t>(5), 4294967295u);
    EXPECT_EQ(TypeMin<int8_t>(0), -128);
    // TypeMax for code 4 is 2147483647; its low 16 bits are all ones, which reads as -1 in an
    // int16_t.
    EXPECT_EQ(TypeMax<int16_t>(4), -1);  // narrower than the code's type: truncated
    EXPECT_EQ(TypeMax<double>(7), -1);
}

TEST(ValueText, IntegersSaturateAtThe32BitLimits) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"", 0},         {"-", 0},           {"12.5", 12},          {"-0", 0},
        {"007", 7},      {"2147483647", 2147483647},                {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
    };
    // Reading stops at the first non-digit, so "12.5" gives 12. Empty text and a lone minus give
    // 0. Anything past the int32_t range clamps to its nearest limit.
    for (const auto& c : cases) EXPECT_EQ(ReadDecimalInt(c.text), c.value) << c.text;
}

TEST(ValueText, RealsReadAndWriteInTheCLocaleWhateverTheUserLocale) {
    // Under a locale with a decimal comma where one is installed: there the C
    // library's own conversions would read and write commas.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Switches to the first comma-decimal locale that is installed; if none is, the test runs
    // under the current locale.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    const struct {
        const char* text;
        double value;
    } reads[] = {{"1.26", 1.26}, {"-.5", -0.5}, {"1.2.3", 1.2}, {".", 0}, {"-", 0}, {"", 0}};
    for (const auto& c : reads) EXPECT_DOUBLE_EQ(ReadDecimalReal(c.text), c.value) << c.text;
    EXPECT_EQ(WriteFixedReal(2, 1), "2.0");
    EXPECT_EQ(WriteFixedReal(-640, 2), "-640.00");
    // Writing rounds to the given decimals: 1.26 becomes 1.3 and 7.5 with none becomes 8.
    EXPECT_EQ(WriteFixedReal(1.26, 1), "1.3");
    EXPECT_EQ(WriteFixedReal(7.5, 0), "8");
    // Restores the saved locale so later tests in the process are unaffected.
    std::setlocale(LC_NUMERIC, previous.c_str());
}
