// Summons at one point: characters that need a free place, items that do
// not, and block cells placed, erased and toggled, with the marks a new
// block leaves on the characters under it.
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/hero.h"
#include "game/loading/game_records.h"
#include "game/play/block_cells.h"
#include "model/shot_params.h"
#include "tests/game/play/play_fixture.h"
#include "tests/game/play/play_probe.h"

namespace t4test {
namespace {

using Summons = PlayTest;

// The grid dots of a stage cell's top-left corner.
double At(int cell) { return (cell + 10) * 32.0; }

// Graphic, control and faction are all 1 here; faction 1 is the list the first test counts in
// m_vFactionCharas after a successful summon.
cEdChara Walker() {
    cEdChara c;
    c.m_GraphicNo = 1;
    c.m_Control = 1;
    c.m_Faction = 1;
    return c;
}

// Graphic 5 differs from the 1 that stage-built blocks carry, so a cell reading 5 shows that this
// summon placed it.
cEdBlock SolidBlock() {
    cEdBlock b;
    b.m_GraphicNo = 5;
    b.m_BlockType = 1;
    return b;
}

// The block mode defaults to 0; the tests use 0, 1 and 2, and 2 is the toggle.
cEdShot Settings(int mode = 0) {
    cEdShot s;
    s.m_BlockMode = static_cast<int8_t>(mode);
    return s;
}

// At(5) is (5 + 10) * 32 = 480 dots, the corner of stage cell (5, 5), which holds a block; the
// character there finds no free place, while the same point still takes an item.
TEST_F(Summons, ACharacterNeedsAFreePlaceAnItemDoesNot) {
    cStageBuilder stage(20, 20);
    stage.Hero(1, 1, true);
    stage.Block(5, 5);
    cPlayScene& s = Start(stage);
    // Taken before any summon, so a failed summon can be shown to leave the id counter unchanged.
    const int ids = s.m_nNextCharaId;
    const cEdShot settings = Settings();
    s.SummonChara(At(5), At(5), 1, 0, 0, settings, Walker());
    EXPECT_EQ(g_NpcList.Size(), 0);
    EXPECT_EQ(s.m_nNextCharaId, ids);
    s.SummonChara(At(8), At(5), 1, 0, 0, settings, Walker());
    ASSERT_EQ(g_NpcList.Size(), 1);
    EXPECT_EQ(g_NpcList.front().m_nId, ids);
    EXPECT_EQ(s.m_nNextCharaId, ids + 1);
    EXPECT_EQ(s.m_vFactionCharas.At(1).Size(), 1);

    cEdItem item;
    item.m_GraphicNo = 1;
    s.SummonItem(At(5), At(5), 0, settings, item);
    EXPECT_EQ(g_ItemList.Size(), 1);
}

// Ten tenths make one second, or 60 frames, and each frame runs m_HitSteps sub-steps; with 4
// sub-steps the life would be 240.
TEST_F(Summons, ALifeOfTenTenthsIsSixtyFramesOfSubSteps) {
    cStageBuilder stage(20, 20);
    stage.Hero(1, 1, true);
    cPlayScene& s = Start(stage);
    cEdShot settings = Settings();
    settings.m_UseLifetime = 1;
    settings.m_Lifetime = 10;
    s.SummonChara(At(8), At(5), 1, 0, 0, settings, Walker());
    cEdItem item;
    item.m_GraphicNo = 1;
    s.SummonItem(At(8), At(8), 0, settings, item);
    const int n = g_LoadedStage.m_HitSteps;
    EXPECT_EQ(g_NpcList.front().m_nLifeSteps, 60 * n);
    EXPECT_EQ(g_ItemList.front().m_nLifeSteps, 60 * n);
}

// Grid cell 15 is stage cell 5, since At adds 10 cells; m_vToggledCells keeps a cell toggled once
// per launch, so clearing it lets the third call empty the cell.
TEST_F(Summons, AToggleChangesACellOncePerLaunch) {
    cStageBuilder stage(20, 20);
    stage.Hero(1, 1, true);
    cPlayScene& s = Start(stage);
    const cEdShot toggle = Settings(2);
    cBlockCell& cell = g_BlockCells.At(s.CellIndex(15, 15));
    s.SummonBlock(At(5), At(5), 0, toggle, SolidBlock());
    EXPECT_EQ(cell.m_GraphicNo, 5);
    s.SummonBlock(At(5), At(5), 0, toggle, SolidBlock());  // the same launch
    EXPECT_EQ(cell.m_GraphicNo, 5);
    s.m_vToggledCells.clear();  // the next launch
    s.SummonBlock(At(5), At(5), 0, toggle, SolidBlock());
    EXPECT_EQ(cell.m_GraphicNo, 0);
    EXPECT_EQ(s.BlockHitKind(s.CellIndex(15, 15), 0), 0);
}

// The stage's block keeps its graphic 1 whether the summon places, erases or toggles.
TEST_F(Summons, ALockedCellResistsEverySummonType) {
    cStageBuilder stage(20, 20);
    stage.Hero(1, 1, true);
    stage.Block(5, 5).m_SummonLock = 1;
    cPlayScene& s = Start(stage);
    for (int mode : {0, 1, 2}) {
        s.SummonBlock(At(5), At(5), 0, Settings(mode), SolidBlock());
        EXPECT_EQ(g_BlockCells.At(s.CellIndex(15, 15)).m_GraphicNo, 1);
    }
}

// The grace of 2 is set in both runs; only the option decides whether the cell stays empty.
TEST_F(Summons, ABlockOverTheHeroMarksItsGraceAndFailsOnlyWithTheOption) {
    for (bool failOnHero : {true, false}) {
        SCOPED_TRACE(failOnHero);
        cStageBuilder stage(20, 20);
        stage.Hero(5, 5);
        cPlayScene& s = Start(stage);
        cEdShot settings = Settings();
        settings.m_FailOnHero = failOnHero;
        s.SummonBlock(At(5), At(5), 0, settings, SolidBlock());
        EXPECT_EQ(g_BlockCells.At(s.CellIndex(15, 15)).m_GraphicNo, failOnHero ? 0 : 5);
        EXPECT_EQ(Hero().m_nSqueezeGrace, 2);
    }
}

// The gap between the walls at columns 3 and 5 is one cell, 32 dots, narrower than the walk width
// of 40, so the hero is squeezed; at one sub-step a frame each PlayPhase counts the grace down
// once.
TEST_F(Summons, TheGraceSparesASqueezedHeroUntilItsFlowStepsCountItDown) {
    cStageBuilder stage(10, 10);
    stage.Stage().m_HitLevel = 1;  // one sub-step a frame
    stage.Stage().m_HeroWalkVsBlockW = 40;  // wider than the gap
    stage.Hero(4, 5);
    for (int row : {3, 4, 5}) {  // walls the feet cannot climb
        stage.Block(3, row);
        stage.Block(5, row);
    }
    for (int column : {3, 4, 5}) stage.Block(column, 6);
    cPlayScene& s = Start(stage);
    s.m_nPhase = 2;
    cHero& hero = Hero();
    // Four dots left of cell 4, with the feet on the floor row 6.
    PlaceAt(hero, At(4) - 4, At(6) - hero.m_nHeight);
    hero.m_nSqueezeGrace = 2;  // as a block summoned over it leaves it
    s.PlayPhase();
    EXPECT_EQ(hero.m_bDead, 0);
    EXPECT_EQ(hero.m_nSqueezeGrace, 1);
    s.PlayPhase();
    EXPECT_EQ(hero.m_bDead, 1);
}

TEST_F(Summons, ABlockPointOffTheGridChangesNothing) {
    cStageBuilder stage(20, 20);
    stage.Hero(1, 1, true);
    cPlayScene& s = Start(stage);
    std::vector<int> before;
    for (const cBlockCell& c : g_BlockCells) before.push_back(c.m_GraphicNo);
    // One past the last column, as the row pitch in dots.
    const double pitch = s.m_AxisX.m_nRowPitch * 32.0;
    const double lastRow = (s.m_AxisY.m_nGridCells - 1) * 32.0;
    // Left of, right of, below and above the grid; none of them may touch a cell.
    for (auto point : {std::pair{-32.0, 320.0}, {pitch, 320.0}, {320.0, lastRow + 32}, {320.0, -32.0}})
        s.SummonBlock(point.first, point.second, 0, Settings(), SolidBlock());
    std::vector<int> after;
    for (const cBlockCell& c : g_BlockCells) after.push_back(c.m_GraphicNo);
    EXPECT_EQ(after, before);
    // At 320 dots the column is grid cell 10, so only that cell in the last row changes.
    s.SummonBlock(320, lastRow, 0, Settings(), SolidBlock());  // the last row is still on the grid
    EXPECT_EQ(g_BlockCells.At(s.CellIndex(10, s.m_AxisY.m_nGridCells - 1)).m_GraphicNo, 5);
}

}  // namespace
}  // namespace t4test
