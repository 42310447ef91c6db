#include <gtest/gtest.h>
#include <unistd.h>

#include "lib/paths.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::TempFolder;

TEST(Paths, NewestVersionedFile) {
    TempFolder folder;
    folder.Write("x.stg4_586", "a");
    folder.Write("X.STG4_120", "b");
    folder.Write("x.stg4_5", "c");
    std::string result = "untouched";
    ASSERT_TRUE(FindNewestVersionedFile(result, "x.stg4", "stg4"));
    EXPECT_EQ(result, "x.stg4_586");

    TempFolder other;
    other.Write("data/stg4/C01-1.STG4_000", "a");
    other.Write("data/stg4/c01-1.stg4_5", "b");
    result = "untouched";
    ASSERT_TRUE(FindNewestVersionedFile(result, "data\\stg4\\c01-1.stg4", "stg4"));
    EXPECT_EQ(result, "data\\stg4\\c01-1.stg4_000");
    EXPECT_TRUE(FileExists(result));  // found through the case-insensitive match
    EXPECT_FALSE(FindNewestVersionedFile(result, "data\\stg4\\none.stg4", "stg4"));
    other.Write("plain_042", "x");
    ASSERT_TRUE(FindNewestVersionedFile(result, "plain", "stg4"));
    EXPECT_EQ(result, "plain_042");
    // Letters fold as in the resolver: fullwidth and Greek capitals too.
    other.Write("data/stg4/ｓω.stg4_310", "c");
    ASSERT_TRUE(FindNewestVersionedFile(result, "data\\stg4\\ＳΩ.stg4", "stg4"));
    EXPECT_EQ(result, "data\\stg4\\ＳΩ.stg4_310");
    EXPECT_TRUE(FileExists(result));
}

TEST(Paths, NamesAndExtensions) {
    std::string name = "data\\ソ\\file.bmp";  // ソ is 83 5C: its trail byte is not a separator
    GetFileName(name);
    EXPECT_EQ(name, "file.bmp");
    std::string folderOnly = "data\\ソ";
    GetFileName(folderOnly);
    EXPECT_THAT(folderOnly, t4test::SjisEq("ソ"));

    // A stored name: the file name part, or none for names that name no file.
    const struct {
        const char* stored;
        const char* name;
    } stored[] = {{"data\\stg4\\boss.", "boss."}, {"a/b\\c.stg4_586", "c.stg4_586"}, {"plain", "plain"},
                  {"data\\ソ", "ソ"},  {"data\\", ""}, {"", ""}, {".", ""}, {"x\\..", ""}, {"x/.", ""},
                  {"...", "..."}};
    for (const auto& c : stored) EXPECT_THAT(FileNameOfStoredName(c.stored), t4test::SjisEq(c.name)) << c.stored;

    std::string out;
    EXPECT_TRUE(ReplaceExtension(out, "a\\b.stg4_586", "stg4"));
    EXPECT_EQ(out, "a\\b.stg4");
    EXPECT_FALSE(ReplaceExtension(out, "old.files\\name", "dat"));
    EXPECT_EQ(out, "old.files\\name");
    EXPECT_TRUE(ReplaceExtension(out, "x.y.z", nullptr));
    EXPECT_EQ(out, "x.y");
    EXPECT_TRUE(GetExtension(out, "a.mid"));
    EXPECT_EQ(out, "mid");
    EXPECT_TRUE(HasExtension("a.mid", "mid"));
    EXPECT_FALSE(HasExtension("a.MID", "mid"));
    std::string p = "a.b.c";
    EXPECT_TRUE(RemoveExtension(p));
    EXPECT_EQ(p, "a.b");
}

// A record path for the eye: slashes between its parts, as a path is typed
// on this system; the 0x5C trail byte of ソ and 表 is no separator. Typed
// back, the record's form returns.
TEST(Paths, ATypedFormForTheEyeAndBack) {
    const struct {
        const char* stored;
        const char* typed;
    } cases[] = {{".\\data\\stg4\\w1-1.stg4_586", "./data/stg4/w1-1.stg4_586"},
                 {"data\\ソ\\表.bmp", "data/ソ/表.bmp"},
                 {"bmp\\back\\", "bmp/back/"},
                 {"plain.txt", "plain.txt"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_THAT(PathAsTyped(c.stored), t4test::SjisEq(c.typed)) << c.typed;
        EXPECT_THAT(PathAsStored(c.typed), t4test::SjisEq(c.stored)) << c.typed;
    }
}

// In a program folder whose name CP932 cannot hold ("p☃") the absolute form
// would name another place: the relative path stays as it is.
TEST(Paths, NoAbsoluteFormInAFolderNamedBeyondCp932) {
    TempFolder folder;
    const std::string program = folder.Path() + "/p\xE2\x98\x83";
    ASSERT_TRUE(platform::MakeDirectory(program));
    ASSERT_EQ(::chdir(program.c_str()), 0);
    std::string path = ".\\data\\x.dat";
    const bool made = MakeAbsolutePath(path);
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    EXPECT_FALSE(made);
    EXPECT_EQ(path, ".\\data\\x.dat");
}

TEST(Paths, RelativeAbsoluteAndListing) {
    TempFolder folder;
    std::string p = "data\\x.dat";
    EXPECT_TRUE(MakeRelativePath(p));
    EXPECT_EQ(p, "data\\x.dat");
    ASSERT_TRUE(MakeAbsolutePath(p));
    EXPECT_EQ(p[0], '\\');
    ASSERT_TRUE(MakeRelativePath(p));
    EXPECT_EQ(p, ".\\data\\x.dat");
    // Outside the program folder there is no name a record could hold.
    const std::string beside = platform::FromNativePath(platform::CurrentFolder() + "_beside/x.bmp");
    const std::string climbing = platform::FromNativePath(platform::CurrentFolder() + "/../x.bmp");
    for (const std::string& outside : {beside, climbing, std::string("\\x.bmp")}) {
        std::string q = outside;
        EXPECT_FALSE(MakeRelativePath(q)) << outside;
        EXPECT_EQ(q, outside);
    }

    folder.Write("bgm/a.mid", "x");
    folder.Write("bgm/b.MID", "x");
    folder.Write("bgm/c.wav", "x");
    std::vector<std::string> list;
    ASSERT_TRUE(ListFiles(list, "bgm", "mid"));
    EXPECT_EQ(list, (std::vector<std::string>{"bgm\\a.mid", "bgm\\b.MID"}));
    EXPECT_FALSE(ListFiles(list, "bgm", "ogg"));
}

TEST(Paths, DataPathsStayInsideTheProgramFolder) {
    TempFolder folder;
    folder.Write("BMP/Chara/Hero.bmp", "x");
    EXPECT_EQ(NativeDataPath("bmp\\chara\\hero.bmp"), "BMP/Chara/Hero.bmp");
    EXPECT_EQ(NativeDataPath("bmp\\new.bmp"), "BMP/new.bmp");
    EXPECT_EQ(NativeDataPath("..\\outside.bmp"), "");
    EXPECT_EQ(NativeDataPath("bmp\\..\\..\\outside.bmp"), "");
    EXPECT_EQ(NativeDataPath("C:\\windows\\x.bmp"), "");
    EXPECT_EQ(NativeDataPath("\\etc\\passwd"), "");
    EXPECT_EQ(NativeDataPath("bmp\\..\\bmp\\chara\\HERO.BMP"), "BMP/Chara/Hero.bmp");
}
