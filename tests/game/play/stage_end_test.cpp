// The stage end: where a clear leads in each play mode and what it stores.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/scene_manager.h"
#include "model/world_map.h"
#include "platform/input/key_state.h"
#include "tests/game/play/play_fixture.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

enum class eNext { None, Good, Damaged };

constexpr int kKeyF3 = 0x72;

class StageEndTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        g_MenuCursor.Reset();
    }

    // Stage 1 of the series "c01" was cleared in world 3 (challenge world 1),
    // entered through a world-map event whose game-clear setting is `action`.
    cPlayScene& ClearPartOne(eNext next, int action) {
        cStageBuilder stage(20, 15);
        stage.Hero(2, 2);
        std::filesystem::create_directories(folder.Full("data/stg4"));
        if (next == eNext::Good) {
            EXPECT_TRUE(stage.SaveFile("data\\stg4\\c01-2.stg4_586"));
        } else if (next == eNext::Damaged) {
            folder.Write("data/stg4/c01-2.stg4_586", Bytes().i32(586).i32(3).vec());
        }
        cPlayScene& scene = MakeScene(stage);
        g_Story.Reset();
        g_Story.SetStageFile("data\\stg4\\c01-1.stg4");
        g_Story.m_nPart = 1;
        g_Story.m_nWorld = 3;
        g_Story.m_nPlayScore = 500;
        g_Story.m_nTotalScore = 1000;
        scene.m_nNextStage = 2;
        cEdWorldEvent event;
        event.m_vEntry.assign(2, cEdWorldEventEntry());
        event.m_vEntry[1].m_nOnClear = action;
        g_WorldMap.m_vEvent.assign(1, event);
        g_Story.m_nMapEvent = 0;
        g_Story.m_nMapEventPage = 1;
        g_Replay.m_KeysA = {1};
        g_Replay.m_RunsA = {5};
        g_PrevReplay = g_Replay;
        return scene;
    }

    TempFolder folder;
    ScriptedMessageBox boxes;
};

TEST_F(StageEndTest, StoryClearsByTheNextPartAndTheWorldEvent) {
    struct Case {
        const char* name;
        eNext next;
        int action;
        int scene;
        int part;
        bool worldCleared, bestOffered, emptyRecordings;
        int lap;
    } cases[] = {
        {"next part", eNext::Good, 0, kScenePlay, 2, false, false, true, 0},
        {"last part", eNext::None, 0, kSceneWorldMap, 1, true, true, false, 0},
        {"to the title", eNext::None, 2, kSceneTitle, 1, true, true, false, 0},
        {"next lap", eNext::None, 1, kSceneWorldMap, 1, false, true, false, 1},  // the lap uncleared every world
        {"damaged next part", eNext::Damaged, 0, kSceneWorldMap, 1, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        g_SceneRoute.m_nPlayMode = kPlayModeContinue;
        g_SceneRoute.m_nGameMode = kGameModeStory;
        cPlayScene& scene = ClearPartOne(c.next, c.action);
        EXPECT_EQ(scene.SaveOnClear(), c.scene);
        EXPECT_EQ(g_Story.m_nPart, c.part);
        EXPECT_EQ(g_Story.m_WorldCleared[3] == 1, c.worldCleared);
        EXPECT_EQ(g_Story.GetBestScore("data\\stg4\\c01."), c.bestOffered ? 500 : 0);
        EXPECT_EQ(g_Story.m_nTotalScore, c.bestOffered ? 1500 : 1000);
        EXPECT_EQ(g_Replay.m_KeysA.empty() && g_PrevReplay.m_KeysA.empty(), c.emptyRecordings);
        EXPECT_EQ(g_Story.m_nLap, c.lap);
        if (c.scene == kSceneTitle) {
            EXPECT_EQ(g_MenuCursor.Current()->row, kPlayModeContinue);
        }
        EXPECT_EQ(boxes.shown.size(), c.next == eNext::Damaged ? 1u : 0u);  // the loader's message
        std::filesystem::remove(folder.Full("data/stg4/c01-2.stg4_586"));
    }
}

TEST_F(StageEndTest, ChallengeStoresTheWorldAndWritesTheFile) {
    g_SceneRoute.m_nPlayMode = kPlayModeStageSelect;
    g_SceneRoute.m_nGameMode = kGameModeChallenge;
    g_System.m_nWorldCount = 3;
    std::filesystem::create_directories(folder.Full("user_data/challenge"));
    cPlayScene& scene = ClearPartOne(eNext::None, 0);
    g_Story.m_nWorld = 2;
    g_Story.m_nWorldsOpen = 2;
    g_Story.m_ChallengeWorlds.assign(3, cEdStoryStage());
    g_Story.m_ChallengeWorlds[1].m_nBestScore = 100;
    EXPECT_EQ(scene.SaveOnClear(), kSceneStageSelect);
    EXPECT_EQ(g_Story.m_ChallengeWorlds[1].m_bCleared, 1);
    EXPECT_EQ(g_Story.m_ChallengeWorlds[1].m_nBestScore, 500);
    EXPECT_EQ(g_Story.m_nTotalScore, 1400);
    EXPECT_EQ(g_Story.m_nWorldsOpen, 3);
    EXPECT_EQ(g_Story.m_nPart, 1);
    cEdStory written;
    ASSERT_TRUE(LoadRecordFile(written, "user_data\\challenge\\Challenge.dat"));
    EXPECT_EQ(written.m_ChallengeWorlds[1].m_bCleared, 1);

    // A world number from data outside the list writes nothing there.
    g_Story.m_nWorld = 9;
    const cSafeVector<cEdStoryStage> worlds = g_Story.m_ChallengeWorlds;
    EXPECT_EQ(scene.SaveOnClear(), kSceneStageSelect);
    EXPECT_TRUE(g_Story.m_ChallengeWorlds == worlds);
    EXPECT_EQ(g_Story.m_nWorldsOpen, 3);  // never beyond the world count
}

TEST_F(StageEndTest, FreePlayAndReplayPlayTheStageAgain) {
    cPlayScene& scene = ClearPartOne(eNext::Good, 0);
    g_SceneRoute.m_nPlayMode = kPlayModeStageFile;
    g_SceneRoute.m_nGameMode = kGameModeFree;
    g_SingleStage = 1;
    EXPECT_EQ(scene.SaveOnClear(), kScenePlay);
    EXPECT_EQ(g_Story.m_nPart, 1);  // not the next part: the same stage again
    g_SingleStage = 0;
    EXPECT_EQ(scene.SaveOnClear(), kScenePlay);
    EXPECT_EQ(g_Story.m_nPart, 2);  // a series plays on
    std::filesystem::remove(folder.Full("data/stg4/c01-2.stg4_586"));
    g_Story.m_nPart = 1;
    EXPECT_EQ(scene.SaveOnClear(), kSceneTitle);
    EXPECT_EQ(g_Story.m_nPart, 1);

    g_SceneRoute.m_nPlayMode = kPlayModeReplay;
    g_SceneRoute.m_nGameMode = kGameModeReplay;
    g_Story.SaveStageStart();
    g_Story.m_nPlayScore = 900;
    EXPECT_EQ(scene.SaveOnClear(), kScenePlay);
    EXPECT_EQ(g_Story.m_nPlayScore, 500);  // the replay plays again from its start
}

TEST_F(StageEndTest, NextStageFileNameFindsTheNewestPart) {
    cPlayScene& scene = ClearPartOne(eNext::Good, 0);
    folder.Write("data/stg4/c01-2.stg4_100", std::string("old"));
    std::string name;
    EXPECT_EQ(scene.NextStageFileName(name, 2), 1);
    EXPECT_EQ(name, "data\\stg4\\c01-2.stg4_586");
    EXPECT_EQ(scene.IsLastStage(2), 0);
    EXPECT_EQ(scene.IsLastStage(3), 1);
    scene.m_nNextStage = 0;  // the world is cleared after this part
    EXPECT_EQ(scene.NextStageFileName(name, 2), 0);
    EXPECT_TRUE(name.empty());
}

// Who ranks: the end of a run only, never a test play started by the
// Editor; a run ranked in no category leaves the boards alone.
TEST_F(StageEndTest, OnlyTheEndOfARunRanks) {
    struct Case {
        const char* name;
        eNext next;
        int singleStage, fromEditor, stageRanksScore;
        bool ranked;
    } cases[] = {
        {"part of a series", eNext::Good, 0, 0, 1, false},
        {"last part", eNext::None, 0, 0, 1, true},
        {"single stage, every clear", eNext::Good, 1, 0, 1, true},
        {"started by the Editor", eNext::None, 1, 1, 1, false},
        {"no category ranked", eNext::None, 0, 0, 0, false},
    };
    cEdSysFlags scoreOnly;
    scoreOnly.m_bOn = 1;
    scoreOnly.m_Flags = {1, 0, 0, 0, 0};
    g_System.m_Ranking.assign(3, scoreOnly);
    g_Option.m_nRankingMode = 1;  // a fixed name: no dialog
    g_SceneRoute.m_bRanking = 1;
    std::filesystem::create_directories(folder.Full("user_data/story"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_SceneRoute.m_nPlayMode = kPlayModeContinue;
        g_SceneRoute.m_nGameMode = kGameModeStory;
        cPlayScene& scene = ClearPartOne(c.next, 0);
        g_LoadedStage.m_RankingItems = {c.stageRanksScore, 0, 0, 0, 0};
        g_SingleStage = c.singleStage;
        g_FromEditor = c.fromEditor;
        g_Ranking.Reset();
        scene.EndStage();
        EXPECT_EQ(scene.m_bNewRecord, c.ranked ? 1 : 0);
        EXPECT_EQ(scene.m_vNewRecordRanks.At(0), c.ranked ? 0 : -1);
        EXPECT_EQ(scene.m_vCategoryValues.At(0), g_Story.m_nPlayScore);  // the result board's value
        if (!c.ranked) {
            scene.RegisterRanking();
            EXPECT_FALSE(g_Ranking.m_Boards.At(0).m_Entries.At(0).m_bUsed);
        }
        std::filesystem::remove(folder.Full("data/stg4/c01-2.stg4_586"));
    }
}

// A story run of two parts: the first clear ranks nothing, yet the result
// board shows the run's totals so far, no category marked.
TEST_F(StageEndTest, MidSeriesTheResultBoardShowsTheRunsTotals) {
    g_SceneRoute.m_bRanking = 1;
    g_SceneRoute.m_nPlayMode = kPlayModeContinue;
    g_SceneRoute.m_nGameMode = kGameModeStory;
    cPlayScene& scene = ClearPartOne(eNext::Good, 0);
    g_LoadedStage.m_UseTimeLimit = 1;
    scene.m_nTimeLeft = 264;
    scene.m_nPlayTime = 4321;  // 43.21 s
    g_Story.m_nScore = 1200;
    g_Story.m_nPlayScore = 0;
    scene.EndStage();
    EXPECT_EQ(scene.m_vCategoryValues, (cSafeVector<int32_t>{1200, 264, 4321, 0, 0}));
    EXPECT_EQ(scene.m_vNewRecordRanks, (cSafeVector<int32_t>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(scene.m_bNewRecord, 0);
}

// The stage end's timing, button 1 pressed afresh on every odd frame: the
// "CLEAR!" image takes 50 frames before a press leaves (frame 49 is too
// early); without it the frame after the first leaves; with the key wait
// skipped the stage ends by itself after 50 frames and F3 registers nothing.
TEST_F(StageEndTest, AKeyLeavesOnceTheClearImageIsWhole) {
    struct Case {
        const char* name;
        int showClear, skipWait, button;
        int leaveFrame;
    } cases[] = {
        {"clear image, key pressed", 1, 0, 1, 51},
        {"no image, key pressed", 0, 0, 1, 3},
        {"no key, no leaving", 1, 0, 0, 0},
        {"key wait skipped", 1, 1, 0, 51},
    };
    g_Option.m_nRankingMode = 1;  // F3 registers
    g_SceneRoute.m_bRanking = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_SceneRoute.m_nPlayMode = kPlayModeStageFile;
        g_SceneRoute.m_nGameMode = kGameModeFree;
        g_SingleStage = 1;
        cPlayScene& scene = ClearPartOne(eNext::None, 0);
        g_LoadedStage.m_ShowClear = c.showClear;
        g_LoadedStage.m_SkipClearWait = c.skipWait;
        scene.m_bNewRecord = 1;
        scene.m_vNewRecordRanks.assign(kRankingCategories, 0);
        scene.m_vCategoryValues.assign(kRankingCategories, 1);
        scene.m_nPhase = 4;
        scene.m_nSubState = 0;
        platform::input::SetKeyDown(kKeyF3, c.skipWait != 0);
        int left = 0;
        for (int frame = 1; frame <= 60 && left == 0; ++frame) {
            cPad& pad = g_Pads.At(0);
            pad.m_wButtons = static_cast<uint16_t>(frame % 2 == 1 ? c.button : 0);
            scene.StageEndPhase();
            if (scene.m_nPhase == 7) left = frame;
        }
        platform::input::SetKeyDown(kKeyF3, false);
        EXPECT_EQ(left, c.leaveFrame);
        EXPECT_EQ(scene.m_bRegistered, 0);
        if (left != 0) {
            EXPECT_EQ(g_SceneRoute.m_nNextScene, kScenePlay);
        }
    }
}

}  // namespace
}  // namespace t4test
