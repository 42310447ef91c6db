// Frames of play: the time limit and the play time, the ready banners, and
// removals of characters while the frame walks over them.
#include <gtest/gtest.h>

#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/shell/game_globals.h"
#include "game/shell/scene_manager.h"
#include "lib/win_types.h"
#include "platform/input/key_state.h"
#include "tests/game/play/play_fixture.h"

namespace t4test {
namespace {

// System sound effect number that the test counts for the hero's death.
constexpr int kSeHeroDeath = 8;

using PlayFrames = PlayTest;

// Puts the scene straight into phase 2, the phase in which PlayPhase plays. It skips phase 1,
// where ReadyPhase shows the banners.
cPlayScene& Playing(cPlayScene& s) {
    s.m_nPhase = 2;
    return s;
}

TEST_F(PlayFrames, AOneSecondLimitKillsTheHeroInThe60thFrame) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    stage.Stage().m_UseTimeLimit = 1;
    stage.Stage().m_TimeLimit = 1;
    cPlayScene& s = Playing(Start(stage));
    // A one-second limit lasts 60 frames. After 59 PlayPhase calls m_nTimeLeft still reads 1, and
    // the 60th call takes it to 0 and kills the hero.
    for (int frame = 1; frame < 60; ++frame) s.PlayPhase();
    EXPECT_EQ(Hero().m_bDead, 0);
    EXPECT_EQ(s.m_nTimeLeft, 1);
    s.PlayPhase();
    EXPECT_EQ(Hero().m_bDead, 1);
    EXPECT_EQ(s.m_nTimeLeft, 0);
    // The extra 100 frames check that the dead hero does not set off the death sound again.
    for (int frame = 0; frame < 100; ++frame) s.PlayPhase();
    EXPECT_EQ(CountSound(kSeHeroDeath), 1);
}

TEST_F(PlayFrames, WithoutALimitTheTimeStaysAndThePlayTimeStopsAtItsEnd) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    cPlayScene& s = Playing(Start(stage));
    // 600 frames are ten seconds at 60 per second, so the play time reads 1000 (hundredths of a
    // second). m_nTimeLeft keeps its no-limit value of 999.
    for (int frame = 0; frame < 600; ++frame) s.PlayPhase();
    EXPECT_EQ(s.m_nTimeLeft, 999);
    EXPECT_EQ(s.TimeLeft(), 0);  // as the stage reads it: no limit
    EXPECT_EQ(s.m_nPlayTime, 1000);
    EXPECT_EQ(s.m_nFrameCount, 600);

    // Worked ceiling: the next tick makes 359999 frames, 359999 * 100 / 60 = 599998. The tick
    // after makes 360000 frames, which would be 600000 but is held at 599999.
    s.m_nPlayFrames = 359998;
    s.TickPlayTime();
    EXPECT_EQ(s.m_nPlayTime, 599998);
    s.TickPlayTime();
    EXPECT_EQ(s.m_nPlayTime, 599999);
    s.TickPlayTime();
    s.TickPlayTime();
    // Once at the ceiling the frame count stops too, so further ticks change nothing.
    EXPECT_EQ(s.m_nPlayTime, 599999);
    EXPECT_EQ(s.m_nPlayFrames, 360000);
}

TEST_F(PlayFrames, SpaceHeldOpensThePauseMenuAndNothingMoves) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    cPlayScene& s = Playing(Start(stage));
    s.PlayPhase();
    // A sub-state value that must come back as m_nSavedPhaseCounter while m_nSubState is reset to
    // 0.
    s.m_nSubState = 7;
    platform::input::SetKeyDown(win::VK_SPACE, true);
    s.PlayPhase();
    // The key is released again so that it does not stay down for later frames.
    platform::input::SetKeyDown(win::VK_SPACE, false);
    EXPECT_EQ(s.m_nPhase, 3);
    EXPECT_EQ(s.m_nSubState, 0);
    EXPECT_EQ(s.m_nSavedPhase, 2);
    EXPECT_EQ(s.m_nSavedPhaseCounter, 7);
    EXPECT_EQ(s.m_nFrameCount, 1);  // the pausing frame counted nothing
    EXPECT_EQ(CountSound(4), 1);
}

TEST_F(PlayFrames, TheBannersDecideTheFrameInWhichPlayStarts) {
    struct Case {
        int stageNumber, ready;
        bool fromEditor;
        int startFrame;
    };
    // Each banner shown adds 79 frames before the frame in which play starts: both give 159, one
    // gives 80, none gives 1. A scene from the editor starts at once even with both set.
    const Case cases[] = {{1, 1, false, 159}, {0, 1, false, 80}, {1, 0, false, 80}, {0, 0, false, 1}, {1, 1, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stageNumber << c.ready << c.fromEditor);
        g_FromEditor = c.fromEditor;
        g_SingleStage = c.fromEditor;
        cStageBuilder stage(20, 15);
        stage.Hero(2, 2, true);
        stage.Stage().m_ShowStageX = c.stageNumber;
        stage.Stage().m_ShowReady = c.ready;
        cPlayScene& s = Start(stage);
        s.m_nPhase = 1;
        int frame = 0;
        // The 400-frame cap ends the loop if the phase never leaves 1, so that case fails as 400
        // frames.
        while (s.m_nPhase == 1 && frame < 400) {
            ++frame;
            s.ReadyPhase();
        }
        EXPECT_EQ(frame, c.startFrame);
        EXPECT_EQ(s.m_nPhase, 2);
    }
}

// The hero lands on a block whose item clears the stage, an enemy standing
// in it. The sub-step ends at that outcome: a guard that ends in the very
// sub-step of the landing leaves the hero unhurt; one that ends a sub-step
// earlier lets the enemy hurt it first.
TEST_F(PlayFrames, TheFirstOutcomeOfASubStepEndsIt) {
    constexpr int kItemCommandStageClear = 2;
    constexpr int kSeDamage = 7;
    auto start = [&](int guardSteps) -> cPlayScene& {
        cStageBuilder stage(20, 15);
        // Hero and enemy share the cell. The enemy's body power of 3 would take the hero's 10 HP
        // to 7.
        stage.Hero(4, 5).m_HP = 10;
        stage.Npc(4, 5, 1).m_BodyPower = 3;
        cEdItem clear;
        clear.m_GraphicNo = 1;
        cEdCommand command;
        command.m_Kind = kItemCommandStageClear;
        command.m_Params.assign(5, 0);
        clear.m_Commands.push_back(command);
        stage.Stage().m_PaletteItems.push_back(clear);
        // The block under the hero carries the clearing item, given by its index in the stage's
        // item palette.
        cEdBlock& floor = stage.Block(4, 6);
        floor.m_ItemKind = 2;
        floor.m_ItemIndex = static_cast<int16_t>(stage.Stage().m_PaletteItems.Size() - 1);
        cPlayScene& s = Playing(Start(stage));
        g_LoadedStage.m_NoDamageOffScreen = 0;
        // The hero's guard, counted in sub-steps; the item clears the stage when the hero lands on
        // the block.
        Hero().m_nInvincibleTimer = guardSteps;
        // Drops the sounds of setting up, so that only sounds from the play are counted.
        sounds.clear();
        return s;
    };
    auto playToTheClear = [](cPlayScene& s) {
        // Plays at most 120 frames and stops as soon as the clear moves the scene out of phase 2.
        for (int frame = 0; frame < 120 && s.m_nPhase == 2; ++frame) s.PlayPhase();
    };
    // Under a long guard: the sub-step of the landing.
    cPlayScene& probe = start(1 << 20);
    // A guard of 1 << 20 sub-steps outlasts the whole run, so this probe only finds the sub-step
    // total at which the clear happens.
    playToTheClear(probe);
    ASSERT_EQ(probe.m_nPhase, 4);
    const int landing = probe.m_nSubStepTotal;
    // Keeps landing - 1 above the start, so the second case differs from the first.
    ASSERT_GT(landing, 2);

    struct Case {
        const char* name;
        int guardEndsIn;
        int hp, damageSounds;
    };
    const Case cases[] = {{"guard ends in the clearing sub-step", landing, 10, 0},
                          {"guard ends a sub-step earlier", landing - 1, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cPlayScene& s = start(c.guardEndsIn);
        playToTheClear(s);
        EXPECT_EQ(s.m_nPhase, 4);
        // Both runs clear in the same sub-step; only the damage differs.
        EXPECT_EQ(s.m_nSubStepTotal, landing);
        EXPECT_EQ(Hero().m_nHp, c.hp);
        EXPECT_EQ(CountSound(kSeDamage), c.damageSounds);
    }
}

TEST_F(PlayFrames, ARemovalDuringAWalkKeepsTheWalkGoing) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    // Four enemies in a row at x 4 to 7, of kinds 1 and 2 in turn.
    for (int i = 0; i < 4; ++i) stage.Npc(4 + i, 2, 1 + i % 2);
    cPlayScene& s = Start(stage);
    ASSERT_EQ(g_NpcList.Size(), 4);
    cNpc* second = &*std::next(g_NpcList.begin());
    cNpc* third = &*std::next(g_NpcList.begin(), 2);
    third->m_pTarget = second;  // links the removal must cut
    second->m_vTargeters.push_back(third);
    second->m_vRiders.push_back(third);
    third->m_bRidingBlockChara = 1;
    third->m_nCarrierId = second->m_nId;
    cShotObject shot;
    // Removing the second enemy must take it out of this list and leave the third in it.
    shot.m_lstAlreadyHit.push_back(second);
    shot.m_lstAlreadyHit.push_back(third);
    s.AddShotToScene(shot);

    std::vector<int> visited;
    {
        // While the walk object lives, removed enemies stay in g_NpcList, marked removed. This
        // keeps the range-for loop valid; they are erased when the walk ends.
        cPlayScene::cNpcWalk walk(s);
        for (cNpc& npc : g_NpcList) {
            // The second enemy is skipped here because the first one removed it, giving ids 1, 3,
            // 4.
            if (s.IsRemoved(&npc)) continue;
            visited.push_back(npc.m_nId);
            // The first one's flow takes the second one and itself out of play.
            if (&npc == &g_NpcList.front()) {
                s.RemoveNpc(*second);
                s.RemoveNpc(npc);
            }
        }
        EXPECT_EQ(g_NpcList.Size(), 4);  // still standing under the walk
        EXPECT_FALSE(s.IsCharaInPlay(second));
        EXPECT_EQ(s.NpcById(second->m_nId), nullptr);
        EXPECT_EQ(third->m_pTarget, nullptr);
        EXPECT_EQ(third->m_nCarrierId, kNoCarrier);
        EXPECT_EQ(s.m_lstShots.front().m_lstAlreadyHit, cSafeList<cChara*>{third});
        for (const cCharaList& faction : s.m_vFactionCharas)
            for (const cChara* c : faction) EXPECT_NE(c, second);
    }
    // The walk's end has erased the two removed enemies, leaving ids 3 and 4.
    EXPECT_EQ(visited, (std::vector<int>{1, 3, 4}));
    ASSERT_EQ(g_NpcList.Size(), 2);
    EXPECT_EQ(g_NpcList.front().m_nId, 3);
    s.RemoveNpc(g_NpcList.front());  // no walk: erased at once
    EXPECT_EQ(g_NpcList.Size(), 1);
}

}  // namespace
}  // namespace t4test
