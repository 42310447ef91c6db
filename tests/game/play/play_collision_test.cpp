// Characters against blocks: the sides and their contact rule, the feet,
// air time, the hero's block actions and block items, the view's edges under
// automatic scrolling, and whole frames of a hero meeting floors and walls.
#include <gtest/gtest.h>

#include "game/actors/hero.h"
#include "game/loading/game_records.h"
#include "game/play/block_cells.h"
#include "tests/game/play/play_fixture.h"
#include "tests/game/play/play_probe.h"

namespace t4test {
namespace {

using PlayBlocks = PlayTest;

// Stage cells sit ten grid cells in from the grid's origin, 32 dots each, so stage column 1 is
// grid column 11 and starts at (1 + 10) * 32 = 352; CellIndex(11, …) below names the same column.
constexpr double kCol1 = 352;  // grid dots of stage column (row) 1
constexpr double kRow5 = 480;  // grid dots of stage row 5
// Sound request that the jump block test expects to hear exactly once.
constexpr int kSeBlockJump = 10;

// The tests that use this build exactly one NPC, so the front of the list is that NPC.
cNpc& FirstNpc() { return g_NpcList.front(); }

// Both an exact cell boundary and a quarter dot past it must be pushed out by 32 dots, so 352 ends
// at 384 and 352.25 at 384.25.
TEST_F(PlayBlocks, ALeftEdgeOnABoundaryInsideASolidBlockMovesAWholeCell) {
    for (double x : {kCol1, kCol1 + 0.25}) {
        // The hero stands at (8, 8), away from the block, so only the NPC meets block (1, 5); the
        // NPC carries probes 9, 10 and 11 to show what the collision fires.
        cStageBuilder stage(10, 10);
        stage.Hero(8, 8);
        stage.Block(1, 5);
        stage.Npc(4, 5, 1, {Probe(9), Probe(10), Probe(11)});
        cPlayScene& s = Start(stage);
        cNpc& npc = FirstNpc();
        // Four dots into row 5, so the body overlaps block (1, 5) vertically while its left edge
        // lies inside the block.
        PlaceAt(npc, x, kRow5 + 4);
        // Reads the probes once before the collision, so the check at the end compares only what
        // the collision fires.
        Fired(npc);
        EXPECT_EQ(s.BlockCollideLeft(npc), kPlayGoOn);
        EXPECT_DOUBLE_EQ(npc.m_dX, x + 32);
        EXPECT_EQ(npc.m_bEdgeLeft, 1);
        EXPECT_EQ(npc.m_nWallSide, 0);
        EXPECT_EQ(Fired(npc), (std::multiset<int>{9, 10, 11}));
    }
}

TEST_F(PlayBlocks, TheHitKindAndTheNoHitFactionDecideTheContact) {
    struct Case {
        const char* name;
        int kind;
        int passFaction;  // -1 none
        bool hero;
        int result;
        bool stopped;
    } cases[] = {
        {"a solid block stops the hero", 1, -1, true, kPlayGoOn, true},
        {"a deadly block kills the hero", 2, -1, true, kPlayHeroDies, false},
        {"a deadly block stops a computer character", 2, -1, false, kPlayGoOn, true},
        {"the no-hit faction passes a deadly block", 2, 0, true, kPlayGoOn, false},
        {"the no-hit faction passes a solid block", 1, 1, false, kPlayGoOn, false},
        {"a block without contact", 0, -1, true, kPlayGoOn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cStageBuilder stage(10, 10);
        stage.Hero(4, 5);
        stage.Npc(6, 5, 1);
        // A passFaction of -1 becomes 255 as uint8_t, which matches neither the hero's faction (0,
        // as the pass case for the hero shows) nor the NPC's faction 1.
        stage.Block(1, 5, c.kind).m_PassFaction = static_cast<uint8_t>(c.passFaction);
        cPlayScene& s = Start(stage);
        cChara& who = c.hero ? static_cast<cChara&>(Hero()) : FirstNpc();
        // The left edge starts 8 dots inside block column 1, so any push-out changes m_dX; a hero
        // that dies is left where it was.
        PlaceAt(who, kCol1 + 8, kRow5 + 4);
        EXPECT_EQ(s.BlockCollideX(who), c.result);
        EXPECT_EQ(who.m_dX != kCol1 + 8, c.stopped);
    }
}

TEST_F(PlayBlocks, TheFeetOfALargeHeroPreferTheMiddleAndTheStrongerBlock) {
    cStageBuilder stage(10, 10);
    stage.Hero(4, 3).m_Size = 2;  // 32 dots wide on foot
    stage.Block(1, 6);
    stage.Block(2, 6);
    cPlayScene& s = Start(stage);
    cHero& hero = Hero();
    ASSERT_EQ(hero.m_nWidth, 32);
    // Samples at 368 (column 1), 384 and 399 (column 2); the middle one is
    // nearest. The feet are one dot into row 6.
    PlaceAt(hero, kCol1 + 16, kRow5 + 32 + 1 - hero.m_nHeight);
    // Stage row 6 is grid row 6 + 10.
    const int row6 = 16;
    EXPECT_EQ(s.BlockUnderFeet(hero), s.CellIndex(12, row6));
    // Makes column 1 deadly (type 2) after the first check. The next expectation shows that the
    // stronger block wins over the nearer middle sample in column 2.
    g_BlockCells.At(s.CellIndex(11, row6)).m_BlockType = 2;
    KeepBlockHit(s.CellIndex(11, row6));
    EXPECT_EQ(s.BlockUnderFeet(hero), s.CellIndex(11, row6));
    EXPECT_EQ(s.BlockCollideY(hero), kPlayHeroDies);  // the deadly one is chosen
}

TEST_F(PlayBlocks, FallingComesAfterEightFramesOfAirExceptOnABlockCharacter) {
    for (bool riding : {false, true}) {
        cStageBuilder stage(10, 10);
        stage.Hero(4, 2);
        cPlayScene& s = Start(stage);
        cHero& hero = Hero();
        hero.m_bFalling = 0;
        hero.m_nAirSteps = 0;
        hero.m_bRidingBlockChara = riding;
        // HitSteps sub-steps make one frame, so eight frames are 8 * HitSteps calls. With HitSteps
        // 4, calls 1 to 31 keep the hero on foot and call 32 sets falling, unless the hero rides a
        // block character.
        const int grace = 8 * g_LoadedStage.m_HitSteps;
        // The hero at (4, 2) has no block under it, so every call counts as a sub-step in the air.
        for (int k = 1; k < grace; ++k) s.BlockCollideBottom(hero);
        EXPECT_EQ(hero.m_bFalling, 0);
        s.BlockCollideBottom(hero);
        EXPECT_EQ(hero.m_bFalling, riding ? 0 : 1);
        EXPECT_EQ(hero.m_nStandCell, kNoCell);
    }
}

TEST_F(PlayBlocks, AConveyorCancelsOnlyAnInertiaAgainstIt) {
    struct Case {
        int action;
        double inertia;
        double inertiaAfter;
        double vxAfter;  // from 0, with X = 10 at N = 10
    } cases[] = {{4, 2, 0, -0.1}, {4, -2, -2, -0.1}, {5, 2, 2, 0.1}, {5, -2, 0, 0.1}};
    for (const Case& c : cases) {
        cStageBuilder stage(10, 10);
        stage.Hero(4, 5);
        cEdBlock& floor = stage.Block(4, 6);
        floor.m_Action = static_cast<int8_t>(c.action);
        floor.m_ActionValue = 10;
        cPlayScene& s = Start(stage);
        cHero& hero = Hero();
        // Grid cell (14, 16) is stage block (4, 6), the conveyor under the hero.
        hero.m_nStandCell = s.CellIndex(14, 16);
        for (int k = 0; k < g_LoadedStage.m_HitSteps; ++k) {
            // Both values are reset each sub-step, so each call is checked on its own, starting
            // from rest.
            hero.m_dVx = 0;
            hero.m_dInertiaVx = c.inertia;
            s.BlockEffectUnderFeet(hero);
            EXPECT_DOUBLE_EQ(hero.m_dInertiaVx, c.inertiaAfter);
            EXPECT_NEAR(hero.m_dVx, c.vxAfter, 1e-12);
        }
        EXPECT_EQ(hero.m_nBlockEffectTimer, 0);  // renewed by the next frame on the block
    }
}

TEST_F(PlayBlocks, AJumpBlockLaunchesTheHeroWithItsSound) {
    cStageBuilder stage(10, 10);
    stage.Hero(4, 5);
    cEdBlock& floor = stage.Block(4, 6);
    floor.m_Action = 1;
    floor.m_ActionValue = 4;
    cPlayScene& s = Start(stage);
    cHero& hero = Hero();
    hero.m_nStandCell = s.CellIndex(14, 16);
    s.BlockEffectUnderFeet(hero);
    EXPECT_DOUBLE_EQ(hero.m_dVy, hero.JumpSpeedForHbl(4));
    EXPECT_EQ(hero.m_bJumping, 1);
    EXPECT_EQ(hero.m_bRiseCut, 1);
    EXPECT_EQ(hero.m_bJumpReady, 0);
    EXPECT_EQ(CountSound(kSeBlockJump), 1);
}

TEST_F(PlayBlocks, AnItemBlockGivesOnceASecondAndAtOnceOnANewBlock) {
    cStageBuilder stage(10, 10);
    stage.Hero(4, 5);
    cEdItem item;
    item.m_GraphicNo = 1;
    item.m_Sound = 3;  // database sound 3: request 19
    stage.Stage().m_PaletteItems.push_back(item);
    for (int column : {4, 5}) {
        cEdBlock& b = stage.Block(column, 6);
        b.m_ItemKind = 2;
        // Size() - 1 is the item pushed just above, so both blocks give that item.
        b.m_ItemIndex = static_cast<int16_t>(stage.Stage().m_PaletteItems.Size() - 1);
    }
    cPlayScene& s = Start(stage);
    cHero& hero = Hero();
    hero.m_bFalling = 0;  // standing
    const int n = g_LoadedStage.m_HitSteps;
    // Mimics one sub-step of standing: the old footing is saved first, so the block item logic can
    // tell a new block from the same one.
    auto subStep = [&](int cell) {
        hero.SavePreviousFooting();
        hero.m_nStandCell = hero.m_nLandCell = cell;
        return s.BlockItemUnderFeet(hero);
    };
    const int first = s.CellIndex(14, 16);
    const int second = s.CellIndex(15, 16);
    // The first touch gives the item at once.
    EXPECT_EQ(subStep(first), kPlayGoOn);
    EXPECT_EQ(CountSound(19), 1);
    // Sixty frames of n sub-steps each. Calls 2 through 60 * n on the same block stay silent, and
    // the next call is one second after the first.
    for (int k = 1; k < 60 * n; ++k) subStep(first);
    EXPECT_EQ(CountSound(19), 1);
    subStep(first);
    EXPECT_EQ(CountSound(19), 2);  // one second later
    subStep(second);               // landed on another item block
    subStep(second);
    // Within two sub-steps on the new block a third sound comes, without waiting out the second.
    EXPECT_EQ(CountSound(19), 3);
}

TEST_F(PlayBlocks, UnderAVerticalAutoScrollAWalkerPushedOutBelowDiesAFlyerIsHeld) {
    for (bool flying : {false, true}) {
        cStageBuilder stage(20, 30);
        stage.Hero(4, 5, flying);
        cPlayScene& s = Start(stage);
        cHero& hero = Hero();
        s.m_AxisY.m_bAutoOn = 1;
        // The top is placed 470 dots below the view's top, so the body reaches past the view's
        // bottom edge.
        PlaceAt(hero, hero.m_dX, s.m_AxisY.m_dPos + 470);
        EXPECT_EQ(s.ScreenEdgeY(hero), flying ? kPlayGoOn : kPlayHeroDies);
        EXPECT_EQ(hero.m_bEdgeBottom, 1);
        // The hero is held two dots inside the 480-dot view.
        EXPECT_DOUBLE_EQ(hero.m_dBottom, s.m_AxisY.m_dPos + 480 - 2);
    }
}

// ---- whole frames ----

TEST_F(PlayBlocks, AHeroAboveAFloorComesToStandOnIt) {
    cStageBuilder stage(10, 10);
    // The hero's flow adds one to v1 each time it runs; the final count shows how often it ran.
    stage.Hero(4, 3, false, {cStageBuilder::CodeFlow(15, {"v1 = v1 + 1"})});
    stage.Block(4, 6);
    cPlayScene& s = Start(stage);
    // Phase 2 is the one in which PlayPhase runs frames of play.
    s.m_nPhase = 2;
    for (int frame = 0; frame < 600; ++frame) s.PlayPhase();
    cHero& hero = Hero();
    EXPECT_EQ(hero.m_bDead, 0);
    // 480 + 31 = 511, the last dot of row 5, because row 6 starts at 512.
    EXPECT_EQ(static_cast<int>(hero.m_dBottom), kRow5 + 31);  // the last dot above row 6
    EXPECT_EQ(hero.m_bFalling, 0);
    EXPECT_GT(hero.m_vVars.At(1), 100);  // landing again and again
}

TEST_F(PlayBlocks, AHeroSqueezedBetweenTwoBlocksDiesAndGetsItsBoxBack) {
    cStageBuilder stage(10, 10);
    stage.Stage().m_HeroWalkVsBlockW = 40;  // wider than the gap
    stage.Hero(4, 5);
    // Blocks in columns 3 and 5 leave a 32-dot gap over the floor of row 6, narrower than the
    // 40-dot walk width.
    stage.Block(3, 5);
    stage.Block(5, 5);
    stage.Block(3, 6);
    stage.Block(4, 6);
    stage.Block(5, 6);
    cPlayScene& s = Start(stage);
    s.m_nPhase = 2;
    cHero& hero = Hero();
    // x = 444 is four dots left of column 4's edge at (4 + 10) * 32 = 448, and the feet rest on
    // row 6's top at 512.
    PlaceAt(hero, 4 * 32 + 320 - 4, kRow5 + 32 - hero.m_nHeight);
    s.PlayPhase();
    EXPECT_EQ(hero.m_bDead, 1);
    EXPECT_DOUBLE_EQ(hero.m_dX, hero.m_dPrevX);
    EXPECT_DOUBLE_EQ(hero.m_dY, hero.m_dPrevY);
    EXPECT_EQ(CountSound(8), 1);
}

}  // namespace
}  // namespace t4test
