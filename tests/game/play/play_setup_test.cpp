// The stage set-up: the grid and its axes, the hit-check constants, the
// chara-vs-shot mask, the placement of characters and items, the music rule,
// the seed and the block latches.
#include <gtest/gtest.h>

#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/actors/flow_run.h"
#include "game/play/block_cells.h"
#include "game/shell/game_loop.h"
#include "lib/frame_timer.h"
#include "model/condition_tables.h"
#include "tests/game/play/play_fixture.h"

namespace t4test {
namespace {

using PlaySetUp = PlayTest;

TEST_F(PlaySetUp, TheGridFollowsTheStageSize) {
    struct Case {
        int columns, rows;
        int shift, pitch, columnsOfGrid, stageMaxX, rowsOfGrid, stageMaxY;
    };
    // In the first case, 20 columns give 40 grid columns, ten more on each side, so the stage
    // starts at 10 * 32 = 320 and ends at (20 + 10) * 32 = 960. The X pitch is the next power of
    // two at or above the grid columns: 40 gives 64 = 1 << 6, 32 stays 32, and 33 gives 64 again.
    const Case cases[] = {
        {20, 15, 6, 64, 40, 960, 35, 800},
        {12, 15, 5, 32, 32, 704, 35, 800},
        {13, 4, 6, 64, 33, 736, 24, 448},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        cStageBuilder stage(c.columns, c.rows);
        stage.Hero(0, 0, true);
        cPlayScene& s = Start(stage);
        EXPECT_EQ(s.m_AxisX.m_nPitchShift, c.shift);
        EXPECT_EQ(s.m_AxisX.m_nRowPitch, c.pitch);
        EXPECT_EQ(s.m_AxisX.m_nGridCells, c.columnsOfGrid);
        EXPECT_EQ(s.m_AxisX.m_nStageMin, 320);
        EXPECT_EQ(s.m_AxisX.m_nStageMax, c.stageMaxX);
        EXPECT_EQ(s.m_AxisY.m_nGridCells, c.rowsOfGrid);
        // On the Y axis the pitch is just the number of grid rows: 15 rows give 35, and 4 rows
        // give 24.
        EXPECT_EQ(s.m_AxisY.m_nRowPitch, c.rowsOfGrid);
        EXPECT_EQ(s.m_AxisY.m_nStageMax, c.stageMaxY);
        // The cell store holds grid rows times the X pitch, so the first case holds 35 * 64 = 2240
        // cells and a cell index is (row << shift) + column.
        EXPECT_EQ(g_BlockCells.Size(), c.rowsOfGrid * c.pitch);
    }
}

// Once the program has begun to close (a stop request), the set-up ends
// where it stands: it builds no block cell (half a million on the largest
// stage), places no character or item, runs no flow before the stage, and
// the scene is marked never to be played.
TEST_F(PlaySetUp, OnceTheProgramClosesTheSetUpEndsWhereItStands) {
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true, {cStageBuilder::CodeFlow(trig::BeforeStage, {"S1 = 1"})});
    for (int i = 0; i < 30; ++i) stage.Npc(2 + i % 10, 2 + i / 10);
    stage.Item(5, 10);
    stage.Block(3, 3);
    // The store is emptied first so that the check below shows the cut-short set-up built no
    // cells, rather than seeing cells left by an earlier start.
    g_BlockCells.clear();
    frame_gate::Close();
    cPlayScene& s = Start(stage);
    // The gate is reopened at once so that the checks, the tear-down and later tests run with
    // frames allowed again.
    frame_gate::Open({}, nullptr);
    EXPECT_TRUE(g_BlockCells.empty());
    EXPECT_EQ(g_NpcList.Size(), 0);
    EXPECT_EQ(g_ItemList.Size(), 0);
    // Stage variable 1 stays 0 because the BeforeStage flow that would set it to 1 never ran.
    EXPECT_EQ(s.m_vStageVars.At(1), 0);
    EXPECT_TRUE(s.m_vFactionCharas.At(0).empty());
    EXPECT_EQ(s.m_bSetUpCutShort, 1);
}

TEST_F(PlaySetUp, ABlockLandsInItsGridCellAndTheViewStartsAtTheStage) {
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    stage.Block(3, 2, 2);
    cPlayScene& s = Start(stage);
    // Block (3, 2) is at grid column 13 and grid row 12, and (12 << 6) + 13 = 781.
    EXPECT_EQ(g_BlockCells.At(781).m_GraphicNo, 1);
    EXPECT_EQ(g_BlockCells.At(781).m_BlockType, 2);
    EXPECT_EQ(s.BlockHitKind(781, 0), 2);
    EXPECT_EQ(s.BlockHitKind(780, 0), 0);  // empty cells meet nothing
    // The view starts at the stage minimum of 320 on both axes.
    EXPECT_EQ(s.m_AxisX.m_dPos, 320);
    EXPECT_EQ(s.m_AxisY.m_dPos, 320);
}

TEST_F(PlaySetUp, HitLevelAndPrecisionGiveTheSubStepsAndTheShotMask) {
    struct Case {
        int level, precision;
        std::vector<int32_t> mask;
    };
    // Each mask has one entry per sub-step. With precision 0 every sub-step is marked. Otherwise
    // the cases mark precision-many sub-steps, every (steps / precision)-th from the first: 5 and
    // 2 mark steps 0 and 2, 4 and 3 mark steps 0 to 2, and 3 and 2 mark steps 0 and 1. Level 15
    // still gives only five entries.
    const Case cases[] = {
        {3, 0, {1, 1, 1}},  {5, 2, {1, 0, 1, 0, 0}}, {4, 3, {1, 1, 1, 0}},
        {3, 2, {1, 1, 0}},  {15, 0, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // The trace key packs both values, so level 5 with precision 2 shows as 52.
        SCOPED_TRACE(c.level * 10 + c.precision);
        cStageBuilder stage(20, 15);
        stage.Hero(0, 0, true);
        stage.Stage().m_HitLevel = c.level;
        stage.Stage().m_ShotPrecision = c.precision;
        cPlayScene& s = Start(stage);
        EXPECT_EQ(std::vector<int32_t>(s.m_vCharaVsShotMask.begin(), s.m_vCharaVsShotMask.end()), c.mask);
    }
    // Only the last case's stage is still loaded, and its level of 15 gives five sub-steps.
    EXPECT_EQ(g_LoadedStage.m_HitSteps, 5);  // level 15
    EXPECT_EQ(g_LoadedStage.m_SpeedLimit, 60);
}

TEST_F(PlaySetUp, ClonesTakeConsecutiveIdsAndTheirOwnOffsets) {
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    cEdChara& npc = stage.Npc(5, 5);
    npc.m_CloneCount = 2;
    npc.m_StartX = 4;
    npc.m_CloneStepX = 10;
    npc.m_CloneStepY = -3;
    Start(stage);
    ASSERT_EQ(g_NpcList.Size(), 3);
    auto it = g_NpcList.begin();
    const cNpc& first = *it++;
    const cNpc& second = *it++;
    const cNpc& third = *it;
    EXPECT_EQ(first.m_nId, 1);  // the hero took 0
    EXPECT_EQ(second.m_nId, 2);
    EXPECT_EQ(third.m_nId, 3);
    // Each clone adds one step to the one before it, so the third unit is 2 * 10 = 20 to the right
    // and 2 * -3 = -6 up or down.
    EXPECT_EQ(second.m_dX - first.m_dX, 10);
    EXPECT_EQ(third.m_dX - first.m_dX, 20);
    EXPECT_EQ(third.m_dY - first.m_dY, -6);
    // Column 5 plus the ten-cell offset gives 15 * 32, then the graphic offset, half a pixel and
    // the start X of 4 are added.
    EXPECT_EQ(first.m_dX, 15 * 32 + first.m_nBaseGraphicOffsetX + 0.5 + 4);
}

TEST_F(PlaySetUp, AUnitOutsideTheGridIsDroppedAndUsesNoId) {
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    // This character's clone lands at about 10 * 32 - 400 = -80, left of grid x 0.
    cEdChara& pushed = stage.Npc(0, 5);
    pushed.m_CloneCount = 1;
    pushed.m_CloneStepX = -400;  // the second unit lies left of the grid
    stage.Npc(8, 5);
    Start(stage);
    ASSERT_EQ(g_NpcList.Size(), 2);
    EXPECT_EQ(g_NpcList.front().m_nId, 1);
    EXPECT_EQ(g_NpcList.back().m_nId, 2);
    // The hero took id 0 and the two placed characters took 1 and 2, so the next free id is 3. The
    // dropped clone consumed none.
    EXPECT_EQ(scene->m_nNextCharaId, 3);
}

TEST_F(PlaySetUp, ACarriedItemGoesWithItsCharacterOnly) {
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    stage.Npc(5, 5);
    stage.Item(6, 5).m_Sound = 7;
    stage.Item(7, 5);
    stage.Carry(1, 0);
    Start(stage);
    ASSERT_EQ(g_NpcList.Size(), 1);
    EXPECT_EQ(g_NpcList.front().m_Item.m_bCarried, 1);
    EXPECT_EQ(g_NpcList.front().m_Item.m_Def.m_Sound, 7);
    ASSERT_EQ(g_ItemList.Size(), 1);
    // The item left in the list is the second one, with its default sound of 0.
    EXPECT_EQ(g_ItemList.front().m_Def.m_Sound, 0);
    EXPECT_EQ(g_ItemList.front().m_nId, 1);  // the carried item took 0
}

TEST_F(PlaySetUp, CharactersGoneBeforeTheStageStartsAreInNoList) {
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    // This character's flow sets its hp to 0 before play, so it is dropped, and faction 1's list
    // ends up empty.
    stage.Npc(5, 5, 1, {cStageBuilder::CodeFlow(18, {"hp = 0"})});
    stage.Npc(6, 5, 2);
    Start(stage);
    ASSERT_EQ(g_NpcList.Size(), 1);
    EXPECT_EQ(g_NpcList.front().m_nFaction, 2);
    EXPECT_EQ(scene->m_vFactionCharas.At(1).size(), 0u);
    EXPECT_EQ(scene->m_vFactionCharas.At(2).size(), 1u);
    EXPECT_EQ(scene->m_vFactionCharas.At(0).front(), &Hero());
}

TEST_F(PlaySetUp, TheMusicRuleSendsTheStageMusicOnlyWhenItMust) {
    struct Case {
        int restartMusic, keep, current, music;
        bool sent;
    };
    // With the first flag set and keep off, the music is sent even when it is unchanged. With keep
    // on, or with the flag off, it is sent only when it differs from the current music. The one
    // exception is {1, 1, 0, 0}, where current and stage music are both 0 and it is still sent.
    const Case cases[] = {
        {1, 0, 3, 3, true}, {1, 1, 3, 3, false}, {1, 1, 0, 0, true},  {1, 1, 2, 3, true},
        {0, 0, 3, 3, false}, {0, 0, 2, 3, true}, {0, 1, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.restartMusic << c.keep << c.current << c.music);
        cStageBuilder stage(20, 15);
        stage.Hero(0, 0, true);
        stage.Stage().m_Bgm = c.music;
        stage.Stage().m_BgmKeep = c.keep;
        cPlayScene& s = MakeScene(stage);
        // This is set after the scene is made and before SetStage, so the rule compares against
        // this value.
        g_Story.m_nBgm = c.current;
        // Requests sent while the scene was made are dropped, so only SetStage's requests are
        // counted.
        musicRequests.clear();
        s.SetStage(1, c.restartMusic);
        if (c.sent) {
            ASSERT_EQ(musicRequests.size(), 1u);
            EXPECT_EQ(musicRequests[0], std::make_pair(4, c.music));
        } else {
            EXPECT_TRUE(musicRequests.empty());
        }
    }
}

TEST_F(PlaySetUp, WithReplaySavingTheSeedIsTheClocksMilliseconds) {
    SetTimerClock([] { return 123456u; });
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    cPlayScene& s = MakeScene(stage);
    g_System.m_bReplayKeys = 1;
    // Starting a new stage while replay keys are saved takes the seed from the clock and stores it
    // in the replay as well.
    s.SetStage(0, 1);
    EXPECT_EQ(s.m_nRandomSeed, 123456);
    EXPECT_EQ(g_Replay.m_nSeed, 123456);
    g_System.m_bReplayKeys = 0;
    s.m_nRandomSeed = 77;
    // A retry without replay saving leaves the seed as it was.
    s.SetStage(1, 0);
    EXPECT_EQ(s.m_nRandomSeed, 77);
    // The default clock is restored so that later tests do not read the fixed value.
    SetTimerClock({});
}

TEST_F(PlaySetUp, ALatchedBlockSurvivesARetryButNotANewStage) {
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    cEdBlock& block = stage.Block(3, 2);
    cEdCondition onS1;
    onS1.m_Kind = cond::StageVar;
    onS1.m_VarNumber = 1;
    onS1.m_Compare = 0;
    onS1.m_Value = 1;
    block.m_Conditions.push_back(onS1);
    block.m_CondLatch = 1;
    cPlayScene& s = Start(stage);
    // (2 + 10) << 6 plus (3 + 10) gives 781, the cell of block (3, 2).
    const int cell = 781;
    EXPECT_EQ(s.BlockHitKind(cell, 0), 0);
    s.m_vStageVars.At(1) = 1;
    EXPECT_EQ(s.BlockHitKind(cell, 0), 1);
    s.m_vStageVars.At(1) = 0;
    // Once the condition has been met, the latched block stays solid even though stage variable 1
    // has gone back to 0.
    EXPECT_EQ(s.BlockHitKind(cell, 0), 1);  // latched
    // A retry resets the stage variables but keeps the latch.
    s.SetStage(1, 0);
    EXPECT_EQ(s.m_vStageVars.At(1), 0);
    EXPECT_EQ(s.BlockHitKind(cell, 0), 1);
    // A new stage clears the latch, so the block is passable again while stage variable 1 is 0.
    s.SetStage(0, 1);
    EXPECT_EQ(s.BlockHitKind(cell, 0), 0);
}

TEST_F(PlaySetUp, BlockConditionListsFollowTheirJudgementMode) {
    cEdCondition holds, fails, badOperator, badKind;
    holds.m_Kind = fails.m_Kind = badOperator.m_Kind = cond::StageVar;
    holds.m_VarNumber = fails.m_VarNumber = badOperator.m_VarNumber = 1;
    fails.m_Value = 5;
    badOperator.m_Compare = 6;
    badKind.m_Kind = 8;
    struct Case {
        std::vector<cEdCondition> list;
        int mode;
        int expected;
    };
    // An empty list is met in every mode. Mode 0 fails as soon as one condition fails, mode 1 is
    // met when one condition holds, and mode 2 gives 0 for a list whose only condition holds. An
    // unknown operator (6) or kind (8) counts as not met.
    const Case cases[] = {
        {{}, 0, 1},      {{}, 1, 1},      {{}, 2, 1},           {{holds}, 2, 0},    {{holds, fails}, 0, 0},
        {{fails, holds}, 1, 1}, {{badOperator}, 0, 0}, {{badKind}, 1, 0},
    };
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    Start(stage);
    for (const Case& c : cases) {
        // A fresh cell is used for each case, so nothing from one case carries into the next.
        cBlockCell cell;
        cell.m_Conditions.assign(c.list.begin(), c.list.end());
        cell.m_CondMode = static_cast<int8_t>(c.mode);
        EXPECT_EQ(BlockConditionsMet(cell, &Hero()), c.expected) << c.list.size() << " " << c.mode;
    }
}

TEST_F(PlaySetUp, ANoHitFactionIsReadAsASignedByte) {
    cBlockCell cell;
    cell.m_BlockType = 1;
    // Stored as a signed byte, 255 reads as -1. Faction -1 therefore passes, and faction 0 meets
    // the block as type 1.
    cell.m_PassFaction = 255;  // none
    EXPECT_EQ(BlockHitKindOf(cell, -1, nullptr), 0);
    EXPECT_EQ(BlockHitKindOf(cell, 0, nullptr), 1);
    cell.m_PassFaction = 3;
    EXPECT_EQ(BlockHitKindOf(cell, 3, nullptr), 0);
    EXPECT_EQ(BlockHitKindOf(cell, 2, nullptr), 1);
}

TEST_F(PlaySetUp, TheCellOfAPointTruncatesAndShifts) {
    // 352.9 truncates to 352, and 352 >> 5 = 11. Row 320 gives 10, so the result is (10 << 6) + 11
    // = 651.
    EXPECT_EQ(BlockCellOfPoint(352.9, 320.0, 6), 11 + (10 << 6));
    // -0.5 truncates to 0 before the shift, so it stays in column 0.
    EXPECT_EQ(BlockCellOfPoint(-0.5, 31.9, 6), 0);
    // -40 >> 5 = -2, because the shift rounds down after truncation, while 64 gives row 2.
    EXPECT_EQ(BlockCellOfPoint(-40.0, 64.0, 5), -2 + (2 << 5));
}

}  // namespace
}  // namespace t4test
