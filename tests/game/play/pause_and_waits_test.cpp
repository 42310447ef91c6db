// Play standing still: the modal wait loop on the pause thread (its frames,
// the delay and the fresh press of a message's key, F1 during a wait, a
// close during a wait) and the pause menu (its items by game mode, retry,
// cancel back to the phase it was opened from).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <utility>

#include "game/input/key_config.h"
#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/replays.h"
#include "game/shell/scene_manager.h"
#include "lib/frame_timer.h"
#include "lib/thread.h"
#include "lib/win_types.h"
#include "platform/input/key_state.h"
#include "tests/game/play/held_frame_fixture.h"
#include "tests/game/play/play_fixture.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

constexpr int kSeDecide = 1;
constexpr int kSeCancel = 2;
constexpr int kSeMessageAdvance = 12;

// The frames of a wait: a virtual clock, the frame gate open with an
// observer that counts the frames and sets the keys scripted for each.
class WaitTest : public HeldFrameTest {
protected:
    void TearDown() override {
        for (int vk : {kKeyButton1, win::VK_F1, kVirtualKeyF2, win::VK_SPACE}) platform::input::SetKeyDown(vk, false);
        HeldFrameTest::TearDown();
    }

    void FrameStarting(int frame) override {
        frames = frame;
        const auto [first, last] = keys.equal_range(frame);
        for (auto it = first; it != last; ++it) platform::input::SetKeyDown(it->second.first, it->second.second);
        if (frame == quitAt) {
            scene->m_bQuit = 1;
            if (postQuit) thPause.PostMessage(win::WM_QUIT);  // what the window's close does
        }
    }

    // The frames the wait took through the gate.
    int RunWait(cPlayScene& s) {
        const int before = frame_gate::Frames();
        s.RunModalWait();
        return frame_gate::Frames() - before;
    }
    void Key(int frame, int vk, bool down) { keys.emplace(frame, std::make_pair(vk, down)); }

    std::multimap<int, std::pair<int, bool>> keys;  // frame -> (key, down)
    int frames = 0;
    int quitAt = -1;
    bool postQuit = true;
    PlayModeScope modes{kPlayModeStageFile, kGameModeFree, 0};
};

cStageBuilder HeroStage() {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    return stage;
}

TEST_F(WaitTest, AGameWaitOfOneTakesSevenFramesWithoutASound) {
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    sounds.clear();
    s.m_WaitState = sWaitState();
    s.m_WaitState.frames = 6;  // the game-wait command: its parameter x 6
    EXPECT_EQ(RunWait(s), 7);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(s.m_bButtonLatch, 0);
    EXPECT_FALSE(thPause.IsRunning());
}

TEST_F(WaitTest, AMessageEndsOnlyOnAFreshPressAfterItsDelay) {
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    sounds.clear();
    platform::input::SetKeyDown(kKeyButton1, true);  // held from before the message
    Key(3, kKeyButton1, false);
    Key(5, kKeyButton1, true);  // a fresh press inside the delay, then held past it
    Key(14, kKeyButton1, false);
    Key(18, kKeyButton1, true);  // the press that ends it
    s.m_WaitState.SetGameWait(kWaitMessage, 1, 0, 0);
    EXPECT_EQ(s.m_WaitState.delay, 10);
    EXPECT_EQ(RunWait(s), 18);
    EXPECT_EQ(sounds, std::vector<int>{kSeMessageAdvance});
    EXPECT_EQ(s.m_bButtonLatch, 1);

    // The ending press does not act in the game: the held button reads as
    // released (and is recorded so) until it has been let go.
    g_System.m_bReplayKeys = 1;
    s.m_nPhase = 2;
    g_Pads.At(0).m_wButtons = 1;
    s.PlayPhase();
    EXPECT_EQ(g_Pads.At(0).m_wButtons, 0);
    ASSERT_FALSE(g_Replay.m_KeysB.empty());
    EXPECT_EQ(g_Replay.m_KeysB.back(), 0);
    g_Pads.At(0).m_wButtons = 0;
    s.PlayPhase();
    g_Pads.At(0).m_wButtons = 1;
    s.PlayPhase();
    EXPECT_EQ(g_Pads.At(0).m_wButtons, 1);
}

TEST_F(WaitTest, APictureWaitingForAKeyEndsWithTheDecideSound) {
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    sounds.clear();
    Key(4, kKeyButton1, true);
    s.m_WaitState.SetGameWait(kWaitPicture, 1, 0, 0);
    EXPECT_EQ(RunWait(s), 4);  // no delay but for messages
    EXPECT_EQ(sounds, std::vector<int>{kSeDecide});
}

TEST_F(WaitTest, F1DuringAWaitSavesAndThatFrameCountsNothing) {
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    g_System.m_bReplayKeys = 1;
    g_Replay.RecordFrame(2, 0);
    TempFolder folder;
    uitest::ScriptedChooser chooser;
    chooser.files.push_back({folder.Full("user_data/rpl4/during.rpl4_586")});
    SetRequestHandler(kRequestSaveReplay, ServeSaveReplayRequest);
    sounds.clear();
    Key(3, win::VK_F1, true);
    Key(4, win::VK_F1, false);
    s.m_WaitState = sWaitState();
    s.m_WaitState.frames = 6;
    EXPECT_EQ(RunWait(s), 8);  // one frame more than without F1
    EXPECT_EQ(sounds, std::vector<int>{kSeDecide});
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_TRUE(folder.Exists("user_data/rpl4/during.rpl4_586"));
}

TEST_F(WaitTest, ACloseDuringAWaitEndsItAndTheNextPlayFrameAsksToClose) {
    for (const bool posted : {true, false}) {
        SCOPED_TRACE(posted ? "the quit reaches the loop" : "the quit is lost: 2 s on the clock");
        cStageBuilder stage = HeroStage();
        cPlayScene& s = Start(stage);
        quitAt = frame_gate::Frames() + 3;
        postQuit = posted;
        s.m_WaitState = sWaitState();
        s.m_WaitState.frames = 600;
        const uint32_t start = now;
        EXPECT_EQ(RunWait(s), 3);  // nothing more passes the gate once the quit is seen
        if (!posted) {
            EXPECT_GE(now - start, 2000u);
        }
        CloseHookCounter closes;
        s.m_nPhase = 2;
        s.PlayPhase();
        EXPECT_EQ(closes.count, 1);
        // A wait asked for while the scene is quitting returns at once.
        EXPECT_EQ(RunWait(s), 0);
    }
}

// ---- the pause menu ----

// The stage-end tally: a life per score step gained (at most 99), each
// shown by the 1UP mark while play is held for a 30-frame wait.
TEST_F(WaitTest, TheTallyGivesALifePerScoreStepEachWithAHeldWait) {
    constexpr int kSeOneUp = 15;
    struct Case {
        const char* name;
        int total, stage, lives;
        int wantLives, wantWaits;
    } cases[] = {
        {"1999 to 3000", 1999, 1001, 3, 5, 2},
        {"no step crossed", 2000, 999, 3, 3, 0},
        {"lives stop at 99", 0, 3000, 98, 99, 3},
        {"unlimited lives", 0, 3000, kInfiniteLives, kInfiniteLives, 0},
    };
    g_System.m_b1UpOnClear = 1;
    g_System.m_n1UpScore = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cStageBuilder stage = HeroStage();
        cPlayScene& s = Start(stage);
        g_Story.m_nPlayScore = c.total;
        g_Story.m_nScore = c.stage;
        g_Story.m_nLives = c.lives;
        g_Story.m_nClearTimeSum = 100;
        s.m_nPlayTime = 250;
        sounds.clear();
        const int before = frame_gate::Frames();
        s.StageTally();
        EXPECT_EQ(g_Story.m_nPlayScore, c.total + c.stage);
        EXPECT_EQ(g_Story.m_nClearTimeSum, 350);
        EXPECT_EQ(g_Story.m_nLives, c.wantLives);
        EXPECT_EQ(CountSound(kSeOneUp), c.wantWaits);
        // Each wait counts its 30 frames down and ends on the next one.
        EXPECT_EQ(frame_gate::Frames() - before, c.wantWaits * 31);
        EXPECT_TRUE(s.m_lstMessages.empty());  // the marks are taken out again
    }
}

// The board after a registration: button 4 ("V") steps the shown category
// only when the game mode shows two or more; button 1 ends it.
TEST_F(WaitTest, TheRankingBoardStepsItsCategoryWithTheFourthKey) {
    constexpr int kKeyButton4 = 'V';
    constexpr int kSePageSwitch = 6;
    TempFolder folder;
    std::filesystem::create_directories(folder.Full("user_data/free"));
    g_Option.m_nRankingMode = 1;
    g_SceneRoute.m_bRanking = 1;
    for (const std::vector<uint8_t>& flags : {std::vector<uint8_t>{1, 0, 0, 0, 0}, std::vector<uint8_t>{1, 0, 1, 0, 0}}) {
        const bool two = flags[2] != 0;
        SCOPED_TRACE(two ? "two categories" : "one category");
        cEdSysFlags modeFlags;
        modeFlags.m_bOn = 1;
        modeFlags.m_Flags = flags;
        g_System.m_Ranking.assign(3, modeFlags);
        cStageBuilder stage = HeroStage();
        cPlayScene& s = Start(stage);
        g_Story.SetStageFile("data\\stg4\\w1.stg4");
        g_Story.m_nRankingItem = 0;
        g_Ranking.Reset();
        s.m_bNewRecord = 1;
        s.m_vNewRecordRanks = {0, -1, -1, -1, -1};
        s.m_vCategoryValues = {500, 0, 0, 0, 0};
        keys.clear();
        const int first = frame_gate::Frames() + 1;
        Key(first + 1, kKeyButton4, true);
        Key(first + 2, kKeyButton4, false);
        Key(first + 4, kKeyButton1, true);
        sounds.clear();
        s.RegisterRanking();
        platform::input::SetKeyDown(kKeyButton1, false);
        EXPECT_EQ(s.m_bRegistered, 1);
        EXPECT_EQ(g_Ranking.m_Boards.At(0).m_Entries.At(0).m_nValue, 500);
        EXPECT_EQ(CountSound(kSePageSwitch), two ? 1 : 0);
        EXPECT_EQ(g_Story.m_nRankingItem, two ? 2 : 0);
        EXPECT_EQ(CountSound(kSeDecide), 1);
    }
}

using PauseMenu = WaitTest;

TEST_F(PauseMenu, ItemsByGameModeAndTheRetrySettings) {
    struct Case {
        int gameMode;
        int retrySetting;
        int world;
        bool cleared;
        int items;
    };
    const Case cases[] = {
        {kGameModeFree, 0, 1, false, 3},     {kGameModeReplay, 1, 1, true, 2},
        {kGameModeStory, 1, 1, false, 2},    {kGameModeStory, 1, 1, true, 3},
        {kGameModeStory, 0, 1, true, 2},     {kGameModeStory, 1, 5000, true, 2},
        {kGameModeChallenge, 1, 2, true, 3}, {kGameModeChallenge, 1, 0, true, 2},
    };
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << " world " << c.world);
        g_SceneRoute.m_nGameMode = c.gameMode;
        g_System.m_bStoryRetry = g_System.m_bChallengeRetry = c.retrySetting;
        g_Story.m_nWorld = c.world;
        g_Story.m_WorldCleared.assign(4, 0);
        g_Story.m_ChallengeWorlds.assign(4, cEdStoryStage());
        if (c.cleared) {
            g_Story.m_WorldCleared[1] = 1;                 // story: the flag at the world number
            g_Story.m_ChallengeWorlds[1].m_bCleared = 1;   // challenge: at the world number - 1
        }
        EXPECT_EQ(s.PauseMenuItems(), c.items);
    }
}

// One frame of the pause menu with pad 0 as given.
void MenuFrame(cPlayScene& s, uint16_t directions, uint16_t buttons) {
    cPad& pad = g_Pads.At(0);
    pad.m_wDirections = directions;
    pad.m_wButtons = buttons;
    s.PauseMenuPhase();
}

TEST_F(PauseMenu, RetryRestartsAtTheReadyBannerWithTheStageStartProgress) {
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    const double startX = Hero().m_dX;
    const int32_t startVar = g_Story.m_CommonVars.At(5);
    g_Story.m_CommonVars.At(5) = startVar + 7;
    Hero().m_dX += 100;
    s.m_nPhase = 3;
    s.m_nSubState = 0;
    MenuFrame(s, 0, 0);
    EXPECT_EQ(g_MenuCursor.Current()->row, 1);  // on "continue"
    MenuFrame(s, kCursorDown, 0);
    MenuFrame(s, 0, 0);
    ASSERT_EQ(g_MenuCursor.Current()->row, 2);
    sounds.clear();
    MenuFrame(s, 0, 1);
    EXPECT_EQ(s.m_nPhase, 1);
    EXPECT_EQ(s.m_nSubState, 0);
    EXPECT_EQ(s.m_bButtonLatch, 1);
    EXPECT_EQ(g_Story.m_CommonVars.At(5), startVar);
    EXPECT_EQ(Hero().m_dX, startX);
    EXPECT_EQ(sounds, std::vector<int>{kSeDecide});
}

TEST_F(PauseMenu, CancelAndContinueReturnToThePhaseItWasOpenedFrom) {
    struct Case {
        int gameMode;
        int button;  // 2 cancel, 1 continue
        int counter;
    };
    // Cancel keeps the stage-end counter with three items, restarts it with
    // two; continue always keeps it.
    const Case cases[] = {{kGameModeFree, 2, 37}, {kGameModeStory, 2, 0}, {kGameModeStory, 1, 37}};
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    g_System.m_bStoryRetry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << " button " << c.button);
        g_SceneRoute.m_nGameMode = c.gameMode;
        s.m_nSavedPhase = 4;
        s.m_nSavedPhaseCounter = 37;
        s.m_nPhase = 3;
        s.m_nSubState = 0;
        s.m_bButtonLatch = 0;
        g_Pads.At(0).m_bLatch = 0;
        MenuFrame(s, 0, 0);
        sounds.clear();
        MenuFrame(s, 0, static_cast<uint16_t>(c.button));
        EXPECT_EQ(s.m_nPhase, 4);
        EXPECT_EQ(s.m_nSubState, c.counter);
        EXPECT_EQ(s.m_bButtonLatch, 1);
        EXPECT_EQ(sounds, std::vector<int>{c.button == 2 ? kSeCancel : kSeDecide});
    }
}

TEST_F(PauseMenu, AButtonHeldFromPlayChoosesNothing) {
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    s.m_nSavedPhase = 2;
    s.m_nPhase = 3;
    s.m_nSubState = 0;
    MenuFrame(s, 0, 1);
    MenuFrame(s, 0, 1);
    EXPECT_EQ(s.m_nPhase, 3);
    MenuFrame(s, 0, 0);
    MenuFrame(s, 0, 1);  // a fresh press continues
    EXPECT_EQ(s.m_nPhase, 2);
}

TEST_F(PauseMenu, LeavingGoesToTheTitleOnTheItemThatStartedThePlay) {
    cStageBuilder stage = HeroStage();
    cPlayScene& s = Start(stage);
    g_SceneRoute.m_nPlayMode = kPlayModeReplay;
    g_SceneRoute.m_nGameMode = kGameModeReplay;
    g_SceneRoute.m_nNextScene = kScenePlay;
    s.m_nPhase = 3;
    s.m_nSubState = 0;
    MenuFrame(s, 0, 0);
    MenuFrame(s, kCursorUp, 0);
    ASSERT_EQ(g_MenuCursor.Current()->row, 0);
    MenuFrame(s, 0, 1);
    EXPECT_EQ(s.m_nPhase, 7);
    EXPECT_EQ(g_SceneRoute.m_nNextScene, kSceneTitle);
    EXPECT_EQ(g_MenuCursor.Current()->row, kPlayModeReplay);
}

}  // namespace
}  // namespace t4test
