#include <gtest/gtest.h>

#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "tests/support/test_support.h"

TEST(NativePath, MatchesCaseAndConvertsText) {
    t4test::TempFolder folder;
    folder.Write("Data/ステージ/A.stg4_586", "x");
    std::string native;
    ASSERT_TRUE(platform::ToNativePath("data\\ステージ\\a.STG4_586", native));
    EXPECT_EQ(native, "Data/\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8/A.stg4_586");
    EXPECT_FALSE(platform::ToNativePath("", native));
    EXPECT_FALSE(platform::ToNativePath("..\\x", native));
    EXPECT_TRUE(platform::ToNativePath("..\\x", native, platform::PathOrigin::User));
    EXPECT_EQ(platform::FromNativePath("a/b"), "a\\b");
}

TEST(Files, AtomicWriteLeavesNoTemporaryBehind) {
    t4test::TempFolder folder;
    ASSERT_TRUE(platform::WriteFileAtomic("f.dat", "abc", 3));
    ASSERT_TRUE(platform::WriteFileAtomic("f.dat", "de", 2));
    EXPECT_EQ(folder.ReadText("f.dat"), "de");
    EXPECT_EQ(platform::ListFolder("."), (std::vector<std::string>{"f.dat"}));
    EXPECT_FALSE(platform::WriteFileAtomic("missing/f.dat", "x", 1));
}
