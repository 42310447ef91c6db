#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "tests/support/sjis_text.h"

TEST(Cp932, RoundTripsAndMeasures) {
    const std::string sjis = "ソフト\\表";  // 0x5C trail bytes inside
    const std::string utf8 = platform::Cp932ToUtf8(sjis);
    EXPECT_EQ(utf8, "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\\\xE8\xA1\xA8");
    EXPECT_EQ(platform::Utf8ToCp932(utf8), sjis);
    std::string out;
    EXPECT_FALSE(platform::Utf8ToCp932("\xF0\x9F\x98\x80", out));  // an emoji has no CP932 form

    EXPECT_EQ(platform::CountTextChars("あい\r\n"), 3);
    EXPECT_TRUE(platform::IsDbcsPair("aソ", 3, 1));
    EXPECT_FALSE(platform::IsDbcsPair("aソ", 3, 2));
    // CP932 (not SHIFT_JIS): 0x5C is the backslash, 0x817C the full-width minus.
    EXPECT_EQ(platform::Cp932ToUtf8("\x81\x7C"), "\xEF\xBC\x8D");
}

TEST(Cp932, FailedComparisonsOfTextsReadAsUtf8) {
    // The literals compile to CP932; the failure messages are UTF-8.
    EXPECT_NONFATAL_FAILURE(EXPECT_THAT(std::string("セーブ"), t4test::SjisEq("ロード")),
                            u8"is the text \"ロード\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_THAT(std::string("セーブ"), t4test::SjisEq("ロード")), u8"which reads \"セーブ\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_THAT(std::string("失敗！"), t4test::SjisHasSubstr("成功")),
                            u8"contains the text \"成功\"");
    EXPECT_THAT(std::string("読み込みに失敗！"), t4test::SjisHasSubstr("失敗"));
}
