// A test play of the built Game: the Editor, in this process, starts the
// Game of a copy of the ready folder on a saved stage; the Game, run
// headless by its script, presses Escape at frame 30. The Editor hears the
// start and end notices, the Game exits with 0, and the undo works again.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstdlib>

#include "lib/record.h"
#include "model/common_palette.h"
#include "platform/text/cp932.h"
#include "tests/editor/app/test_play_fixture.h"

namespace {

const std::string kReady = T4_READY_DIR;

// Sets an environment variable for the span of a test (the Editor hands its
// own environment to the Game).
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const std::string& value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old, m_Had = true;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentScope() {
        if (m_Had)
            setenv(m_Name, m_Old.c_str(), 1);
        else
            unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::string m_Old;
    bool m_Had = false;
};

using TestPlayOfTheGame = t4test::TestPlayTest;

TEST_F(TestPlayOfTheGame, TheGamePlaysTheStageAndItsEndMakesTheEditorUsable) {
    // What the ready folder ships, its project already copied to data\ as
    // the Game's first start would, and a Boot.dat that does not ask.
    for (const char* entry : {"default", "bmp", "wave", "bgm"})
        ASSERT_TRUE(platform::CopyTree(kReady + "/" + entry, folder.Full(entry))) << entry;
    platform::RemoveTree(folder.Full("data"));
    ASSERT_TRUE(platform::CopyTree(folder.Full("default"), folder.Full("data")));
    Install("Game", (kReady + "/Game").c_str());
    ASSERT_TRUE(platform::CopyFileBytes(kReady + "/System.ini", folder.Full("System.ini")));
    folder.Write("user_data/Boot.dat", t4test::Bytes().i32(586).i32(2).i32(1).i32(1).i32(0).vec());
    folder.Write("script.txt", "key 30 down 27\n");
    EnvironmentScope script("TORVEX4_GAME_SCRIPT", folder.Full("script.txt"));
    EnvironmentScope runtime("XDG_RUNTIME_DIR", folder.Full("run"));
    ASSERT_TRUE(LoadRecordFile(editor.CommonPalette(), "data\\CommonPalette.cplt4"));

    std::vector<uint32_t> notices;
    Link().SetNoticeWatch([&notices](const sCopyData& notice) { notices.push_back(notice.dwData); });
    OpenSavedStage("data\\stg4\\test play.stg4_586");
    Open();
    Command(40165);
    EXPECT_THAT(Texts(), ::testing::IsEmpty());
    RunUntil([&] { return Link().WatchedChildren() == 0; });
    EXPECT_FALSE(Running());
    // The notices wait in the socket's queue by now, whatever came first.
    for (int round = 0; round < 4 && notices.size() < 2; ++round) QCoreApplication::processEvents();
    EXPECT_THAT(notices, ::testing::ElementsAre(1u, 0u));
    EXPECT_EQ(Link().LastExitStatus(), 0);
    EXPECT_TRUE(EditAndUndo());
    const std::string report = folder.ReadText("Report_Game.txt");
    EXPECT_EQ(report.find("err V["), std::string::npos) << report;
    // The stage named on its command line was read (a failed read is logged).
    EXPECT_EQ(report.find(platform::Cp932ToUtf8("読み込みに失敗")), std::string::npos) << report;
}

}  // namespace
