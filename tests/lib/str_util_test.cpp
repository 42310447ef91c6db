/*
 * Tests the string helpers: number formatting with width, padding and sign, long printf-style
 * output, NUL truncation, backward search, clamping and empty or null input.
 */
#include <gtest/gtest.h>

#include "lib/str_util.h"

TEST(StrUtil, FormattingHelpers) {
    std::string s;
    FormatNumber(s, 7, 3);
    EXPECT_EQ(s, "007");
    FormatNumber(s, -7, 3);
    EXPECT_EQ(s, "-007");
    FormatNumber(s, 12345, 3);
    EXPECT_EQ(s, "12345");
    // 6000 characters checks that formatted output is not cut to a fixed-size buffer.
    StrFormat(s, "%s", std::string(6000, 'a').c_str());
    EXPECT_EQ(s.size(), 6000u);

    std::string t("ab\0c", 4);
    EXPECT_EQ(TruncateAtNul(t), 2);
    // The search runs backward from the given start: from 6 the nearest \r is at 4, from 3 it is
    // at 1, and "abc" has none, giving -1.
    EXPECT_EQ(ReverseFind("a\r\nb\r\nc", "\r", 6, 7), 4);
    EXPECT_EQ(ReverseFind("a\r\nb\r\nc", "\r", 3, 7), 1);
    EXPECT_EQ(ReverseFind("abc", "\r", 2, 3), -1);
    int32_t v = 5000;
    EXPECT_EQ(ClampInt(&v, 0, 1280), 1280);
    EXPECT_STREQ(CStrOrEmpty(std::string()), "");
    EXPECT_EQ(StrAssign(s, nullptr), nullptr);
    EXPECT_TRUE(s.empty());
}

TEST(StrUtil, FormatNumberExPadsSignsAndCountsDigits) {
    struct Case {
        int32_t value;
        int minDigits;
        bool zeroPad, plusSign;
        const char* expected;
    } cases[] = {
        {7, 3, true, false, "007"},        {7, 3, false, false, "  7"},
        {-7, 3, false, false, "-  7"},     {0, 3, false, false, "  0"},
        {0, 0, true, true, "+0"},          {5, 2, false, true, "+ 5"},
        {-5, 2, true, true, "-05"},        {1234, 2, false, false, "1234"},
        {INT32_MIN, 0, true, false, "-2147483648"},
    };
    for (const Case& c : cases) {
        std::string s;
        // Without zero padding, spaces go between the sign and the digits, as in "-  7". The sign
        // is not counted in the digit width, so "-05" has two digits after it.
        FormatNumberEx(s, c.value, c.minDigits, c.zeroPad, c.plusSign);
        EXPECT_EQ(s, c.expected) << c.value << " " << c.minDigits;
    }
    // The minus sign is not counted, so INT32_MIN has 10 digits, like INT32_MAX.
    const std::pair<int32_t, int> digits[] = {{0, 1}, {9, 1}, {10, 2}, {-100, 3}, {INT32_MAX, 10}, {INT32_MIN, 10}};
    for (const auto& d : digits) EXPECT_EQ(CountDigitsSigned(d.first), d.second) << d.first;
}
