// Requests of the game thread to the main thread: sound effects through the
// checked list, and a close that comes while the game thread waits.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <atomic>

#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/main_requests.h"
#include "game/video/ds_sound.h"
#include "lib/sound/sound_manager.h"
#include "lib/win_types.h"
#include "tests/support/game_session.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// Which entries of the sound list have played: each has two voices, so a
// play moves its next voice from 0 to 1.
std::vector<int> PlayedEntries() {
    std::vector<int> played;
    for (int i = 0; i < g_SoundList.Size(); ++i)
        if (g_SoundList[i].nNext != 0) played.push_back(i);
    return played;
}

TEST(GameRequests, SoundEffectsPlayOnTheMainThreadThroughTheCheckedList) {
    TempFolder folder;
    folder.Write("wave/se.wav", Wave8(2000));
    std::vector<std::vector<int>> playedAfter;  // read on the game thread after each request
    sGameProgram program = BlankGameProgram();
    const sGameProgram placeholder = program;
    program.initGame = [placeholder](const sCommandLine& line) {
        if (!placeholder.initGame(line) || !DS_Init(nullptr, 22050, 8, 1)) return false;
        g_WaveFiles.assign(20, DSSOUNDTABLE{"wave\\se.wav", 2, 0, 1});
        return DS_CreateSounds(&g_SoundList, &g_WaveFiles, 0) == 1;
    };
    program.tick = [placeholder, &playedAfter] {
        placeholder.tick();
        if (frame_gate::Frames() == 2) {
            PlayUserSe(3);
            playedAfter.push_back(PlayedEntries());
            PlayUserSe(0);
            playedAfter.push_back(PlayedEntries());
            PlaySystemSe(25);
            playedAfter.push_back(PlayedEntries());
        }
        return 1;
    };
    program.unInitGame = [placeholder] {
        DS_Release();
        g_SoundList.clear();
        g_WaveFiles.clear();
        placeholder.unInitGame();
    };
    GameProgramScope scope(program);
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    game.Step(3);  // the bad index asks to close, as for bad data
    EXPECT_TRUE(game.Ended());
    EXPECT_EQ(game.ExitStatus(), kExitBadData);
    EXPECT_EQ(game.Boxes().size(), 1u);
    ASSERT_EQ(playedAfter.size(), 3u);
    EXPECT_EQ(playedAfter[0], std::vector<int>{19});  // database sound 3, served before the send returned
    EXPECT_EQ(playedAfter[1], std::vector<int>{19});  // sound 0 sends nothing
    EXPECT_EQ(playedAfter[2], (std::vector<int>{0, 19}));  // a bad index plays entry 0
    const std::string log = folder.ReadText("Report_Game.txt");
    EXPECT_NE(log.find("err V[25] ( 20 , "), std::string::npos) << log;
}

TEST(GameRequests, AnEscapeWhileTheGameThreadWaitsAnswersZero) {
    TempFolder folder;
    std::atomic<int> answer{-1};
    sGameProgram program = BlankGameProgram();
    const sGameProgram placeholder = program;
    program.initGame = [placeholder](const sCommandLine& line) {
        // A dialog of the main thread, during which the player presses Escape
        // in the game's window.
        SetRequestHandler(kRequestNameEntry, [](uintptr_t, intptr_t) -> intptr_t {
            QDialog dialog;
            QTimer::singleShot(0, &dialog, [] { PressOnWindow(win::VK_ESCAPE); });
            dialog.exec();  // the close ends it with the window that owns it
            return 5;
        });
        return placeholder.initGame(line);
    };
    program.tick = [placeholder, &answer] {
        placeholder.tick();
        if (frame_gate::Frames() == 2) answer = static_cast<int>(SendMainRequest(kRequestNameEntry));
        return 1;
    };
    GameProgramScope scope(program);
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    game.Step(5);
    EXPECT_TRUE(game.Ended());
    EXPECT_EQ(answer.load(), 0);
    EXPECT_FALSE(thGame.IsRunning());
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_EQ(JoinLingeringThreads(), 0);
    EXPECT_EQ(folder.ReadText("Report_Game.txt").find("did not stop"), std::string::npos);
    // Later requests are refused at once.
    EXPECT_EQ(SendMainRequest(kRequestSoundEffect, 0), 0);
}

TEST(GameRequests, TheCloseLetsSuspendedThreadsGo) {
    TempFolder folder;
    GameProgramScope scope(BlankGameProgram());
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    game.Step(2);
    SuspendGameThreads();  // as while a dialog of the main thread is up
    frame_gate::HoldAfter(-1);
    game.Close();
    EXPECT_TRUE(game.Ended());
    EXPECT_FALSE(thGame.IsRunning());
    ResumeGameThreads();
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_EQ(folder.ReadText("Report_Game.txt").find("did not stop"), std::string::npos);
}

}  // namespace
}  // namespace t4test
