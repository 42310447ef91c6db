// Rebuilding a missing "data\" from "default\".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "lib/default_data.h"
#include "lib/win_types.h"
#include "platform/os/files.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

const char* const kQuestion = "データが存在しません！デフォルトデータを作成しますか？\n";

// The factory tree has a file with 0 and 0xFF bytes, a nested file with zero bytes inside, and an
// empty directory. The copy must keep all three exactly.
void WriteDefaultProject(const TempFolder& folder) {
    folder.Write("default/System.dat", std::vector<uint8_t>{1, 2, 3, 0, 0xFF});
    // The explicit length 4 keeps the two zero bytes in the string.
    folder.Write("default/database/Sound.dat", std::string("\x4A\x02\0\0", 4));
    platform::MakeDirectories(folder.Full("default/empty"));
}

TEST(CreateDefaultData, YesCopiesTheFactoryFolderByteForByte) {
    TempFolder folder;
    WriteDefaultProject(folder);
    ScriptedMessageBox boxes;
    boxes.answers = {win::IDYES};
    EXPECT_EQ(CreateDefaultData(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, SjisEq(kQuestion));
    EXPECT_THAT(boxes.shown[0].caption, SjisEq("デフォルトデータ作成の確認"));
    // Only the button set is compared, so the icon and other flags do not matter.
    EXPECT_EQ(boxes.shown[0].type & win::MB_TYPEMASK, win::MB_YESNO);
    for (const char* file : {"System.dat", "database/Sound.dat"})
        EXPECT_EQ(folder.Read(std::string("data/") + file), folder.Read(std::string("default/") + file)) << file;
    EXPECT_TRUE(platform::IsDirectory(folder.Full("data/empty")));

    // Once it exists nothing is asked.
    EXPECT_EQ(CreateDefaultData(), 1);
    // With the data folder in place, the call returns 1 without showing another box.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(CreateDefaultData, RefusalsLeaveNoDataFolder) {
    struct Case {
        const char* name;
        bool withDefault;
        int answer;
        bool asked;
    };
    const Case cases[] = {
        {"the player says No", true, win::IDNO, true},
        {"no factory folder either", false, win::IDYES, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.withDefault) WriteDefaultProject(folder);
        ScriptedMessageBox boxes;
        boxes.answers = {c.answer};
        // refused starts as the opposite of the expected value, so the check proves that
        // CreateDefaultData wrote it.
        bool refused = !c.asked;
        EXPECT_EQ(CreateDefaultData(&refused), 0) << c.name;
        EXPECT_EQ(refused, c.asked) << c.name;  // only the player's No is a refusal
        EXPECT_EQ(boxes.shown.size(), c.asked ? 1u : 0u) << c.name;
        EXPECT_FALSE(folder.Exists("data")) << c.name;
    }
}

TEST(CreateDefaultData, AFailedCopyRemovesWhatWasCopied) {
    TempFolder folder;
    WriteDefaultProject(folder);
    // A named pipe is not a file that can be copied.
    ASSERT_EQ(mkfifo(folder.Full("default/database/pipe").c_str(), 0600), 0);
    ScriptedMessageBox boxes;
    boxes.answers = {win::IDYES};
    bool refused = true;
    EXPECT_EQ(CreateDefaultData(&refused), 0);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(folder.Exists("data"));
    EXPECT_TRUE(folder.Exists("default/System.dat"));
}

TEST(CreateDefaultData, AFileNamedDataIsNotTouched) {
    TempFolder folder;
    WriteDefaultProject(folder);
    // A plain file named data makes the call return 0 without asking, and its contents stay as
    // written.
    folder.Write("data", "mine");
    ScriptedMessageBox boxes;
    EXPECT_EQ(CreateDefaultData(), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(folder.ReadText("data"), "mine");
}

}  // namespace
}  // namespace t4test
