// The built Game at the name entry of a ranked clear, run headless as a
// script drives it: the script's name registers the run; without one the
// dialog shows, and a close request (SIGTERM) ends it as cancelled and the
// Game in its usual order, registering nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/loading/player_data.h"
#include "lib/record.h"
#include "model/command_tables.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/text/cp932.h"
#include "tests/support/program_run.h"
#include "tests/support/game_session.h"
#include "tests/support/sjis_text.h"
#include "tests/support/stage_builder.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

#ifdef T4_GAME_PROGRAM

// F3 held from the first frame registers at the first frame of the stage end.
const std::string kHoldF3 = "key 1 down 114\n";

// Waits (60 s at most) until the file holds the text.
bool WaitForText(const TempFolder& folder, const std::string& relative, const std::string& text) {
    const int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0) return false;
    inotify_add_watch(fd, folder.Path().c_str(), IN_MODIFY | IN_CLOSE_WRITE);
    bool found = false;
    for (;;) {
        found = folder.ReadText(relative).find(text) != std::string::npos;
        if (found) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) break;
        alignas(inotify_event) char buffer[4096];
        if (read(fd, buffer, sizeof buffer) <= 0) break;
    }
    close(fd);
    return found;
}

class NameEntryRun : public ::testing::Test {
protected:
    // A program folder whose System.ini plays one stage that the hero's first
    // step clears, ranked by score; the player registers with F3 and types
    // the name (the options' defaults).
    NameEntryRun() {
        WriteGameFolder(folder, "data");
        WritePlayBitmaps(folder);
        cEdFlow clear;
        clear.m_Trigger = 0;
        cEdCommand command;
        command.m_Kind = cmd::StageClear;
        command.m_Params.assign(5, 0);
        clear.m_Commands.push_back(command);
        cStageBuilder stage(20, 15);
        stage.Hero(2, 2, true, {clear});
        stage.Stage().m_RankingItems = {1, 0, 0, 0, 0};
        folder.Write("data/stg4/clear.stg4_586", "");
        EXPECT_EQ(stage.SaveFile(platform::FromNativePath(folder.Full("data/stg4/clear.stg4_586"))), 1);
        folder.Write("System.ini", "Direct3D=1\nWindowMode=1\nShowFps=0\nFreeStage=data\\stg4\\clear.stg4_586\nExit\n");
        EXPECT_TRUE(platform::CopyFileBytes(T4_GAME_PROGRAM, folder.Full("Game")));
        chmod(folder.Full("Game").c_str(), 0700);
        platform::MakeDirectory(folder.Full("run"));
        chmod(folder.Full("run").c_str(), 0700);
    }
    // The names registered on the score board of the stage's ranking file.
    std::vector<std::string> RegisteredNames() {
        std::vector<std::string> names;
        const std::string boards = folder.Full("user_data/free");
        if (!std::filesystem::exists(boards)) return names;
        for (const auto& file : std::filesystem::directory_iterator(boards)) {
            cEdRanking ranking;
            EXPECT_TRUE(LoadRecordFile(ranking, platform::FromNativePath(file.path().string()))) << file.path();
            for (const cEdRankingEntry& entry : ranking.m_Boards.At(0).m_Entries)
                if (entry.m_bUsed) names.push_back(entry.m_Name);
        }
        return names;
    }

    TempFolder folder;
};

TEST_F(NameEntryRun, TheScriptsNameIsRegistered) {
    // The script is UTF-8; Escape ends the Game once the board shows.
    folder.Write("script.txt", platform::Cp932ToUtf8("name あいう\n") + kHoldF3 + "key 300 down 27\n");
    GameProgramRun game(folder.Full("Game"), folder.Full("run"), folder.Full("script.txt"), folder.Full("err.txt"));
    EXPECT_EQ(game.Wait(), 0);
    const std::string said = folder.ReadText("err.txt");
    EXPECT_NE(said.find(platform::Cp932ToUtf8("[name entry] -> あいう")), std::string::npos) << said;
    const std::vector<std::string> names = RegisteredNames();
    ASSERT_EQ(names.size(), 1u) << said;
    EXPECT_THAT(names[0], SjisEq("あいう"));
}

TEST_F(NameEntryRun, ACloseRequestEndsTheShownNameEntryAndTheGame) {
    folder.Write("script.txt", kHoldF3);
    GameProgramRun game(folder.Full("Game"), folder.Full("run"), folder.Full("script.txt"), folder.Full("err.txt"));
    ASSERT_TRUE(WaitForText(folder, "err.txt", "[name entry] -> (shown)")) << folder.ReadText("err.txt");
    game.Signal(SIGTERM);
    // The bound only keeps a hanging Game from holding the test up.
    EXPECT_EQ(game.WaitAtMost(30000), 0) << folder.ReadText("err.txt");
    EXPECT_TRUE(RegisteredNames().empty());
}

#endif

}  // namespace
}  // namespace t4test
