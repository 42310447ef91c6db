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
    StrFormat(s, "%s", std::string(6000, 'a').c_str());
    EXPECT_EQ(s.size(), 6000u);

    std::string t("ab\0c", 4);
    EXPECT_EQ(TruncateAtNul(t), 2);
    EXPECT_EQ(ReverseFind("a\r\nb\r\nc", "\r", 6, 7), 4);
    EXPECT_EQ(ReverseFind("a\r\nb\r\nc", "\r", 3, 7), 1);
    EXPECT_EQ(ReverseFind("abc", "\r", 2, 3), -1);
    int32_t v = 5000;
    EXPECT_EQ(ClampInt(&v, 0, 1280), 1280);
    EXPECT_STREQ(CStrOrEmpty(std::string()), "");
    EXPECT_EQ(StrAssign(s, nullptr), nullptr);
    EXPECT_TRUE(s.empty());
}
