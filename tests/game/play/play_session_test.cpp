// The Game itself, headless, on a stage named on its command line: the play
// scene is entered with its bitmaps, fades in, shows its banners and plays
// until the time limit ends the hero's life.
#include <gtest/gtest.h>

#include "game/actors/play_scene_base.h"
#include "game/input/pad.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/shell/game_startup.h"
#include "game/shell/scene_manager.h"
#include "lib/win_types.h"
#include "platform/os/native_path.h"
#include "tests/support/game_session.h"
#include "tests/support/stage_builder.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

cPlayScene* Scene() { return dynamic_cast<cPlayScene*>(g_pPlayScene); }
int Phase() { return Scene() ? Scene()->m_nPhase : -1; }

// Steps until the play scene is in the phase; the frames it took.
int StepUntilPhase(GameSession& game, int phase, int limit = 600) {
    int frames = 0;
    while (Phase() != phase && frames < limit && !game.Ended()) {
        game.Step();
        ++frames;
    }
    return frames;
}

// A game folder that plays the stage: its bitmaps, a window, the stage
// saved as data/stg4/<name>; the stage's full path, for the command line.
std::string WriteFolderPlaying(TempFolder& folder, cStageBuilder& stage, const std::string& name) {
    WriteGameFolder(folder, "data");
    WritePlayBitmaps(folder);
    folder.Write("System.ini", "Direct3D=1\nWindowMode=1\nBpp=0\nShowFps=0\nExit\n");
    const std::string file = "data/stg4/" + name;
    folder.Write(file, "");
    EXPECT_EQ(stage.SaveFile(platform::FromNativePath(folder.Full(file))), 1);
    return folder.Full(file);
}

TEST(PlaySession, AStageOnTheCommandLineIsPlayedUntilItsTimeRunsOut) {
    GameProgramScope program(GameStartProgram());
    TempFolder folder;
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    stage.Stage().m_UseTimeLimit = 1;
    stage.Stage().m_TimeLimit = 1;
    stage.Stage().m_ShowStageX = 1;
    stage.Stage().m_ShowReady = 1;

    GameSession::Options options;
    options.arguments = {WriteFolderPlaying(folder, stage, "timed.stg4_586")};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    StepUntilPhase(game, 1);
    ASSERT_EQ(Phase(), 1) << "the play scene did not fade in";
    EXPECT_EQ(StepUntilPhase(game, 2), 159);  // the stage number, then the ready banner
    ASSERT_FALSE(g_PlayerList.empty());
    game.Step(59);
    EXPECT_EQ(g_PlayerList.front().m_bDead, 0);
    EXPECT_EQ(Scene()->m_nTimeLeft, 1);
    game.Step();
    EXPECT_EQ(g_PlayerList.front().m_bDead, 1);
    EXPECT_EQ(Scene()->m_nTimeLeft, 0);
    EXPECT_TRUE(game.Boxes().empty());
}

// Keys tapped within one frame reach the play: a tap of X (button 2) is
// pad 0's button in that frame and in the replay recording, a tap of Space
// opens the pause menu.
TEST(PlaySession, KeysTappedWithinOneFrameReachThePlay) {
    GameProgramScope program(GameStartProgram());
    TempFolder folder;
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);

    GameSession::Options options;
    options.arguments = {WriteFolderPlaying(folder, stage, "taps.stg4_586")};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    StepUntilPhase(game, 2);
    ASSERT_EQ(Phase(), 2);
    const int32_t replayKeys = g_System.m_bReplayKeys;
    g_System.m_bReplayKeys = 1;
    g_Replay.Reset();
    game.Step(3);
    game.Key(true, 'X');
    game.Key(false, 'X');
    game.Step(1);
    EXPECT_EQ(HistoryValueAgo(g_Pads.At(0), kPadStreamButtons, 0), 2);
    game.Step(2);
    EXPECT_EQ(g_Replay.m_KeysB, (std::vector<uint16_t>{0, 2, 0}));
    EXPECT_EQ(g_Replay.m_RunsB, (std::vector<int32_t>{3, 1, 2}));

    game.Key(true, win::VK_SPACE);
    game.Key(false, win::VK_SPACE);
    game.Step(1);
    EXPECT_EQ(Phase(), 3);
    g_System.m_bReplayKeys = replayKeys;
}

}  // namespace
}  // namespace t4test
