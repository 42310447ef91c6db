#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/text/cp932.h"
#include "tests/support/test_support.h"

using platform::PathOrigin;

namespace {

std::string Resolved(const std::string& name, PathOrigin origin = PathOrigin::Data) {
    std::string native;
    if (!platform::ToNativePath(name, native, origin)) return "(refused)";
    return native;
}

}  // namespace

TEST(NativePath, MatchesCaseAndConvertsText) {
    t4test::TempFolder folder;
    folder.Write("Data/ステージ/A.stg4_586", "x");
    std::string native;
    ASSERT_TRUE(platform::ToNativePath("data\\ステージ\\a.STG4_586", native));
    EXPECT_EQ(native, "Data/\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8/A.stg4_586");
    EXPECT_FALSE(platform::ToNativePath("", native));
    EXPECT_FALSE(platform::ToNativePath("..\\x", native));
    EXPECT_TRUE(platform::ToNativePath("..\\x", native, PathOrigin::User));
    EXPECT_EQ(platform::FromNativePath("a/b"), "a\\b");
}

TEST(NativePath, CaseEqualNamesResolveAsWindowsFindsThem) {
    t4test::TempFolder folder;
    folder.Write("Coll/x.dat", "1");
    folder.Write("coll/y.dat", "2");
    for (const char* name : {"A.dat", "a.dat", "x.DAT", "x.dat", "X.dat"}) folder.Write(name, "3");
    // Fullwidth ａｂ, Greek αβ, Cyrillic ёя, named here in UTF-8 bytes.
    for (const char* name : {"\xEF\xBD\x81\xEF\xBD\x82.dat", "\xCE\xB1\xCE\xB2.dat", "\xD1\x91\xD1\x8F.dat"})
        ASSERT_TRUE(platform::WriteFileAtomic(name, "4", 1));
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"COLL\\x.dat", "Coll/x.dat"},
        {"COLL\\y.dat", "coll/y.dat"},      // backs out of Coll, which has no y.dat
        {"coll\\x.dat", "Coll/x.dat"},      // the exact folder lacks it: the other one has it
        {"COLL\\new.dat", "Coll/new.dat"},  // nowhere: the first in sorted order, spelling kept
        {"coll\\New\\f.dat", "coll/New/f.dat"},
        {"A.DAT", "A.dat"},  // sorted order: "A.dat" before "a.dat"
        {"a.dat", "a.dat"},  // the exact name wins
        {"X.DAT", "X.dat"},
        {"x.Dat", "X.dat"},
        {"x.DAT", "x.DAT"},
        {"ＡＢ.DAT", "\xEF\xBD\x81\xEF\xBD\x82.dat"},
        {"ΑΒ.dat", "\xCE\xB1\xCE\xB2.dat"},
        {"ЁЯ.dat", "\xD1\x91\xD1\x8F.dat"},
        {"ＡC.dat", "\xEF\xBC\xA1" "C.dat"},  // no match: spelling kept
    };
    for (int run = 0; run < 3; ++run)
        for (const auto& c : cases) EXPECT_EQ(Resolved(c.name), c.expected) << c.name;
}

TEST(NativePath, NulAndOverlongNamesAreRefused) {
    t4test::TempFolder folder;
    folder.Write("a/x", "1");
    for (PathOrigin origin : {PathOrigin::Data, PathOrigin::User}) {
        EXPECT_EQ(Resolved(std::string("..\\\0x", 4), origin), "(refused)");
        EXPECT_EQ(Resolved(std::string("a\\\0", 3), origin), "(refused)");
        EXPECT_EQ(Resolved(std::string("a\\x\0", 4), origin), "(refused)");
    }
    // The longest name the system opens is one byte under the limit.
    std::string longest;
    while (longest.size() + 2 < platform::kNativePathLimit) longest += "a\\";
    longest += "y";
    ASSERT_EQ(longest.size(), platform::kNativePathLimit - 1);
    EXPECT_EQ(Resolved(longest).size(), longest.size());
    EXPECT_EQ(Resolved(longest + "y"), "(refused)");
    EXPECT_EQ(Resolved(std::string(3200 * 1024, 'a')), "(refused)");
    // Three-byte UTF-8 from two-byte CP932: the limit counts the converted name.
    std::string wide;
    while (wide.size() < 2800) wide += "ア";
    EXPECT_EQ(Resolved(wide), "(refused)");
}

class NativePathLinks : public testing::Test {
protected:
    NativePathLinks() {
        const char* base = std::getenv("TMPDIR");
        m_Outside = platform::MakeTempFolder(base && *base ? base : "/tmp", "t4outside_");
        folder.Write("inner/real.dat", "in");
        Link(m_Outside, "out");
        Link(m_Outside + "/secret.dat", "outfile.dat");
        Link(m_Outside + "/sub", "deep");
        Link(m_Outside + "/none.dat", "dangling.dat");
        Link("loop", "loop");
        Link("inner", "in");
        Link(folder.Path() + "/inner", "inabs");
        Link("../inner/real.dat", "inner/again.dat");
        WriteOutside("secret.dat");
        WriteOutside("sub/x.dat");
        WriteOutside("x.dat");
    }
    ~NativePathLinks() override { platform::RemoveTree(m_Outside); }

    void Link(const std::string& target, const std::string& name) {
        ASSERT_EQ(::symlink(target.c_str(), folder.Full(name).c_str()), 0) << name;
    }
    void WriteOutside(const std::string& name) {
        platform::MakeDirectories(m_Outside + "/sub");
        ASSERT_TRUE(platform::WriteFileAtomic(m_Outside + "/" + name, "out", 3));
    }

    t4test::TempFolder folder;
    std::string m_Outside;
};

TEST_F(NativePathLinks, DataNamesStayInsideOnDisk) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"out\\secret.dat", "(refused)"},
        {"OUT\\SECRET.DAT", "(refused)"},
        {"out\\missing.dat", "(refused)"},
        {"outfile.dat", "(refused)"},
        {"deep\\x.dat", "(refused)"},
        {"deep\\a\\..\\x.dat", "(refused)"},
        {"dangling.dat", "(refused)"},
        {"loop\\x.dat", "(refused)"},
        {"in\\real.dat", "in/real.dat"},
        {"IN\\REAL.DAT", "in/real.dat"},
        {"inabs\\real.dat", "inabs/real.dat"},
        {"inner\\again.dat", "inner/again.dat"},
        // Read as Windows reads it: the link is never entered.
        {"deep\\..\\inner\\real.dat", "inner/real.dat"},
        {"in\\..\\..\\x.dat", "(refused)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Resolved(c.name), c.expected) << c.name;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(Resolved("IN\\AGAIN.DAT"), bytes));
    // A name the user chose goes where it points.
    EXPECT_EQ(Resolved("out\\secret.dat", PathOrigin::User), "out/secret.dat");
    EXPECT_EQ(Resolved("deep\\..\\x.dat", PathOrigin::User), "deep/../x.dat");
}

// A link to its own folder ("A" -> ".") brings every part of a long name back
// into the same folder: the name still resolves as Windows finds it (each
// part matched without regard to case, a missing rest kept as spelled), and
// one that passes more links than the system follows in one path is refused.
TEST_F(NativePathLinks, ALinkToItsOwnFolderResolvesPartByPart) {
    Link(".", "A");
    folder.Write("b.dat", "b");
    auto through = [](int links, const char* rest) {
        std::string name;
        for (int i = 0; i < links; ++i) name += i % 2 ? "A\\" : "a\\";
        return name + rest;
    };
    auto expected = [](int links, const char* rest) {
        std::string path;
        for (int i = 0; i < links; ++i) path += "A/";
        return path + rest;
    };
    EXPECT_EQ(Resolved(through(300, "B.DAT")), expected(300, "b.dat"));
    EXPECT_EQ(Resolved(through(30, "none\\x.dat")), expected(30, "none/x.dat"));
    EXPECT_EQ(Resolved(through(300, "none\\x.dat")), "(refused)");
}

TEST(NativePath, AChosenPathTakesTheSystemsFormOnlyWhenItNamesTheSameFile) {
    const struct {
        std::string native;
        const char* cp932;      // null when refused
        const char* offending;
        const char* shown;
    } cases[] = {
        {"/home/u/" + platform::Cp932ToUtf8("表～キャラ.bmp"), "\\home\\u\\表～キャラ.bmp", "", ""},
        {"/d/w2-1\xE2\x98\x83.stg4_586", nullptr, "U+2603", "/d/w2-1[U+2603].stg4_586"},
        {"/d/a\xE3\x80\x9C\xE2\x98\x83", nullptr, "U+301C", "/d/a[U+301C][U+2603]"},
        {"/d\\e/f", nullptr, "U+005C", "/d[U+005C]e/f"},
        {"/d/\xC2\xA5", nullptr, "U+00A5", "/d/[U+00A5]"},
        {"/d/\xFFx", nullptr, "0xFF", "/d/[0xFF]x"},
        {"/d/\xF0\x9F\x98\x80", nullptr, "U+1F600", "/d/[U+1F600]"},
    };
    for (const auto& c : cases) {
        std::string cp932, offending, shown;
        EXPECT_EQ(platform::FromNativePathExactly(c.native, cp932, offending, shown), c.cp932 != nullptr) << c.native;
        EXPECT_EQ(cp932, c.cp932 ? c.cp932 : "") << c.native;
        EXPECT_EQ(offending, c.offending) << c.native;
        if (!c.cp932) {
            EXPECT_EQ(shown, c.shown) << c.native;
        }
    }
}
