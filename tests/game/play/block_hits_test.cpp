// The cells' hit entries (g_BlockHits) against the cells themselves: after a
// stage's set-up, a restart and every kind of block summon, each cell
// answers every faction as its block does, the edge scans built on the
// entries find the cells and kinds the plain sampling finds, the sides'
// kept scans answer as they do, and the axes' tests, which read a body's
// edges once for both sides, do what the sides do one after the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iomanip>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "game/actors/actor_math.h"
#include "game/actors/hero.h"
#include "game/loading/game_records.h"
#include "game/play/block_cells.h"
#include "model/condition_tables.h"
#include "game/play/box_grid.h"
#include "game/play/play_lists.h"
#include "model/shot_params.h"
#include "tests/game/play/play_fixture.h"
#include "tests/game/play/play_probe.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

constexpr int kColumns = 12;
constexpr int kRows = 10;

// The hit kinds and no-hit factions a block may hold (200 reads as -56; a
// damaged file may hold kinds past 2).
constexpr int kKinds[] = {0, 1, 2, 3};
constexpr int kPassFactions[] = {255, 0, 1, 2, 3, 200};
constexpr int kFactions[] = {-1, 0, 1, 2, 3, -56};


cEdCondition StageVarIsOne() {
    cEdCondition c;
    c.m_Kind = cond::StageVar;
    c.m_VarNumber = 1;
    c.m_Compare = 0;
    c.m_Value = 1;
    return c;
}

// A random block: any hit kind and no-hit faction, one in four with an
// appearance condition.
void Randomize(cEdBlock& b, std::mt19937& rng) {
    b.m_GraphicNo = 1 + static_cast<int>(rng() % 7);
    b.m_BlockType = static_cast<int8_t>(kKinds[rng() % std::size(kKinds)]);
    b.m_PassFaction = static_cast<uint8_t>(kPassFactions[rng() % std::size(kPassFactions)]);
    b.m_Conditions.clear();
    if (rng() % 4 == 0) b.m_Conditions.push_back(StageVarIsOne());
}

class BlockHits : public PlayTest {
protected:
    // A kColumns x kRows stage with a random block in one cell of every
    // `oneIn`, the hero alone at (1, 1).
    cPlayScene& StartRandomStage(std::mt19937& rng, unsigned oneIn) {
        cStageBuilder stage(kColumns, kRows);
        stage.Hero(1, 1, true);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                if (rng() % oneIn == 0 && !(column == 1 && row == 1)) Randomize(stage.Block(column, row), rng);
        return Start(stage);
    }
};

// Every cell of the grid, for every faction, with the conditions' variable
// both ways.
void ExpectEveryCellAsItsBlock(cPlayScene& s, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(g_BlockHits.size(), g_BlockCells.size());
    for (int var : {0, 1}) {
        s.m_vStageVars.At(1) = var;
        int wrong = 0;
        for (int cell = 0; cell < g_BlockCells.Size(); ++cell)
            for (int faction : kFactions)
                if (s.BlockHitKind(cell, faction) != s.BlockHitKindOfCell(cell, faction) && ++wrong <= 3)
                    ADD_FAILURE() << "cell " << cell << " faction " << faction << ": "
                                  << s.BlockHitKind(cell, faction) << " instead of "
                                  << s.BlockHitKindOfCell(cell, faction);
        EXPECT_EQ(wrong, 0);
    }
    s.m_vStageVars.At(1) = 0;
}

TEST_F(BlockHits, EveryCellAnswersAsItsBlockAfterSetUpRestartAndSummons) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        cPlayScene& s = StartRandomStage(rng, 3);
        ExpectEveryCellAsItsBlock(s, "set-up");

        // Summons of every mode over random cells, the hero's cell included
        // (a check that fails on the hero puts the old block back).
        const double heroX = Hero().m_dX;
        const double heroY = Hero().m_dY;
        for (int i = 0; i < 40; ++i) {
            cEdShot settings;
            settings.m_BlockMode = static_cast<int8_t>(rng() % 3);
            settings.m_FailOnHero = static_cast<int8_t>(rng() % 2);
            cEdBlock entry;
            Randomize(entry, rng);
            const bool onHero = rng() % 4 == 0;
            const double x = onHero ? heroX - 16 : (static_cast<int>(rng() % kColumns) + 10) * 32.0;
            const double y = onHero ? heroY - 16 : (static_cast<int>(rng() % kRows) + 10) * 32.0;
            s.m_vToggledCells.clear();
            s.SummonBlock(x, y, 0, settings, entry);
        }
        ExpectEveryCellAsItsBlock(s, "summons");

        s.SetStage(1, 0);  // a restart lays the stage's blocks again
        ExpectEveryCellAsItsBlock(s, "restart");
    }
}

TEST_F(BlockHits, ACheckThatFailsOnTheHeroLeavesTheOldBlocksEntry) {
    cStageBuilder stage(kColumns, kRows);
    stage.Hero(4, 4, true);
    stage.Block(4, 4, 0).m_PassFaction = 255;  // under the hero, no contact
    cPlayScene& s = Start(stage);
    const int cell = s.CellIndex(14, 14);
    cEdShot settings;
    settings.m_BlockMode = 0;
    settings.m_FailOnHero = 1;
    cEdBlock solid;
    solid.m_GraphicNo = 5;
    solid.m_BlockType = 1;
    s.SummonBlock(Hero().m_dX - 16, Hero().m_dY - 16, 0, settings, solid);
    EXPECT_EQ(g_BlockCells.At(cell).m_BlockType, 0);  // the summon failed
    EXPECT_EQ(s.BlockHitKind(cell, 0), 0);
    EXPECT_EQ(s.BlockHitKind(cell, 0), s.BlockHitKindOfCell(cell, 0));
}

// The sampling of one edge as the plain path does it: each sample's cell by
// CellIndex, its kind from the cell itself.
int PlainScan(cPlayScene& s, const cChara& c, int x1, int y1, int x2, int y2, int& kind) {
    const int samples = c.SizeFactor() + 1;
    int best = 0;
    kind = -1;
    long long distance = LLONG_MAX;
    for (int i = 0; i < samples; ++i) {
        if (x1 == x2) {
            const int y = SatInt(y1 + int64_t{c.m_nBaseHeight - 1} * i);
            const int cell = s.CellIndex(x1 >> 5, y >> 5);
            const int k = s.BlockHitKindOfCell(cell, c.m_nFaction);
            if (k > kind) kind = k, best = cell;
        } else if (y1 == y2) {
            const int x = SatInt(x1 + int64_t{c.m_nBaseWidth - 1} * i);
            const int centre = SatInt((int64_t{x1} + x2) >> 1);
            const int cell = s.CellIndex(x >> 5, y1 >> 5);
            const int k = s.BlockHitKindOfCell(cell, c.m_nFaction);
            const long long d = SatInt(std::llabs(int64_t{x} - centre));
            if (k > kind || (k == kind && d < distance)) kind = k, best = cell, distance = d;
        }
    }
    return best;
}

TEST_F(BlockHits, EdgeScansFindTheCellsAndKindsOfThePlainSampling) {
    std::mt19937 rng(7);
    cPlayScene& s = StartRandomStage(rng, 2);
    const int gridW = s.m_AxisX.m_nGridCells * 32;
    const int gridH = s.m_AxisY.m_nGridCells * 32;
    cHero& c = Hero();
    for (int size : {0, 1, 2, 3, 5}) {
        c.m_Def.m_Size = static_cast<int8_t>(size);
        for (int faction : kFactions) {
            c.m_nFaction = faction;
            for (int i = 0; i < 300; ++i) {
                c.m_nBaseWidth = 1 + static_cast<int>(rng() % 48);
                c.m_nBaseHeight = 1 + static_cast<int>(rng() % 48);
                // Mostly on the grid; some edges off it or at the int range's
                // ends, where the cells saturate and are reported.
                const int pick = static_cast<int>(rng() % 10);
                const int x1 = pick == 0 ? INT_MAX - static_cast<int>(rng() % 64)
                               : pick == 1 ? -static_cast<int>(rng() % 200)
                                           : static_cast<int>(rng() % gridW);
                const int y1 = pick == 2 || pick == 0 ? INT_MAX - static_cast<int>(rng() % 64) : static_cast<int>(rng() % gridH);
                const int length = static_cast<int>(rng() % 160);
                for (bool vertical : {true, false}) {
                    const int x2 = vertical ? x1 : SatInt(int64_t{x1} + length);
                    const int y2 = vertical ? SatInt(int64_t{y1} + length) : y1;
                    s.m_vStageVars.At(1) = static_cast<int>(rng() % 2);
                    int kind = 0;
                    int plainKind = 0;
                    // A cell off the grid is reported by both, as often.
                    CloseHookCounter reports;
                    const int cell = s.BlockCellScan(c, x1, y1, x2, y2, kind);
                    const int reported = reports.count;
                    const int plainCell = PlainScan(s, c, x1, y1, x2, y2, plainKind);
                    ASSERT_EQ(reported, reports.count - reported);
                    ASSERT_EQ(cell, plainCell) << "size " << size << " edge " << x1 << "," << y1 << " - " << x2
                                               << "," << y2;
                    ASSERT_EQ(kind, plainKind) << "size " << size << " edge " << x1 << "," << y1 << " - " << x2
                                               << "," << y2;
                }
            }
        }
    }
}

// A side's scans, one after the other on one character, against a fresh
// plain scan each: edges that keep their column or row but move along it,
// move by a dot, change their length, the character's faction and size
// changing, and blocks toggled by summons on the edge in between. A kept
// scan answers only for the same cells sampled the same way, and never
// after a write.
TEST_F(BlockHits, ASidesKeptScanAnswersOnlyForTheSameCellsSampledTheSameWay) {
    std::mt19937 rng(11);
    cPlayScene& s = StartRandomStage(rng, 3);
    cHero& c = Hero();
    cEdShot toggle;
    toggle.m_BlockMode = 2;
    cEdBlock solid;
    solid.m_GraphicNo = 5;
    solid.m_BlockType = 1;
    const int left = s.m_AxisX.m_nStageMin, top = s.m_AxisY.m_nStageMin;
    int x = left + 64, y = top + 64;
    for (int i = 0; i < 4000; ++i) {
        switch (rng() % 12) {
            case 0: c.m_nFaction = kFactions[rng() % std::size(kFactions)]; break;
            case 1: c.m_Def.m_Size = static_cast<int8_t>(rng() % 3); break;
            case 2: c.m_nBaseWidth = c.m_nBaseHeight = 16 + static_cast<int>(rng() % 32); break;
            case 3:
                s.m_vToggledCells.clear();
                // On the edge's first sample: the cells just scanned change.
                s.SummonBlock(x, y, 0, toggle, solid);
                break;
            default:
                // Mostly small moves: the same column or row, a dot or a cell on.
                x = std::clamp(x + static_cast<int>(rng() % 9) - 4 + (rng() % 8 == 0 ? 32 : 0), left, left + kColumns * 32 - 40);
                y = std::clamp(y + static_cast<int>(rng() % 9) - 4 + (rng() % 8 == 0 ? 32 : 0), top, top + kRows * 32 - 40);
        }
        const int length = 20 + static_cast<int>(rng() % 40);
        const bool vertical = rng() % 2 == 0;
        const int side = vertical ? cPlayScene::kSideLeft : cPlayScene::kSideTop;
        const int x2 = vertical ? x : x + length;
        const int y2 = vertical ? y + length : y;
        s.m_vStageVars.At(1) = static_cast<int>(rng() % 2);
        int kind = 0, plainKind = 0;
        const int cell = s.SideScan(c, side, x, y, x2, y2, kind);
        const int plainCell = s.BlockCellScan(c, x, y, x2, y2, plainKind);
        ASSERT_EQ(cell, plainCell) << "scan " << i;
        ASSERT_EQ(kind, plainKind) << "scan " << i;
    }
}

// What the sides write of a character.
std::string SidesState(cChara& c) {
    std::ostringstream d;
    d << std::setprecision(17) << c.m_dX << "," << c.m_dY << "," << c.m_dRight << "," << c.m_dBottom << " v"
      << c.m_dVy << " i" << c.m_dInertiaVx << "," << c.m_dInertiaVy << " e" << c.m_bEdgeLeft << c.m_bEdgeRight
      << c.m_bEdgeTop << c.m_bEdgeBottom << " w" << c.m_nWallSide << " s" << c.m_nStandCell << "," << c.m_nLandCell
      << " a" << c.m_nAirSteps << " f" << c.m_bFalling << c.m_bJumping << c.m_bRiseCut << c.m_bCeilingHit
      << c.m_bKnockedBack;
    if (auto* hero = dynamic_cast<cHero*>(&c)) d << hero->m_bJumpReady;
    return d.str();
}

// Their answer, what they wrote and the triggers they fired (also gathered
// in `fired`).
std::string SidesDigest(cChara& c, int answer, std::multiset<int>& fired) {
    std::string d = std::to_string(answer) + ": " + SidesState(c) + " t";
    for (const int t : Fired(c)) {
        d += std::to_string(t) + ".";
        fired.insert(t);
    }
    return d;
}

// The axes' tests (both sides, their edges read once) against the sides one
// after the other, as the reference mode runs them: the hero and a
// character of each faction, with flows of the block triggers, put at
// random over a random stage, walking or flying by every block rule, with
// any faction and size, moving either way, then through random axis tests
// with moves of a few dots between. Each run of the same start and moves
// leaves the same fields, fires the same triggers and answers the same
// after every test. Each y axis test is followed by a second pass of the
// axis: when the first reported the axis settled, that pass does nothing;
// nor does a second pass of the x axis that reported both sides still.
TEST_F(BlockHits, TheAxesDoWhatTheirSidesDoOneAfterTheOther) {
    std::mt19937 rng(21);
    auto probes = {Probe(trig::HitBlock), Probe(trig::BlockLeftOrRight), Probe(trig::BlockLeft),
                   Probe(trig::BlockRight), Probe(trig::BlockAboveOrBelow), Probe(trig::BlockAbove),
                   Probe(trig::BlockBelow)};
    cStageBuilder stage(kColumns, kRows);
    stage.Hero(1, 1, true, probes);
    stage.Npc(3, 1, 1, probes);
    stage.Npc(5, 1, 2, probes);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (rng() % 3 == 0 && row != 1) Randomize(stage.Block(column, row), rng);
    cPlayScene& s = Start(stage);
    std::vector<cChara*> charas{&Hero()};
    for (cNpc& npc : g_NpcList) charas.push_back(&npc);
    ASSERT_EQ(charas.size(), 3u);
    const int left = s.m_AxisX.m_nStageMin, top = s.m_AxisY.m_nStageMin;
    const int airGrace = 8 * g_LoadedStage.m_HitSteps;
    std::multiset<int> fired;
    int settles = 0, stills = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        cChara& c = *charas[rng() % charas.size()];
        const int moveType = static_cast<int>(rng() % 4);
        const int faction = kFactions[rng() % std::size(kFactions)];
        const int size = static_cast<int>(rng() % 3);
        const double x = left + static_cast<int>(rng() % (kColumns * 32 - 40)) + (rng() % 4) * 0.25;
        const double y = top + static_cast<int>(rng() % (kRows * 32 - 40)) + (rng() % 4) * 0.25;
        const double vx = (static_cast<int>(rng() % 3) - 1) * 1.5;
        const double vy = (static_cast<int>(rng() % 3) - 1) * 1.5;
        const int riding = static_cast<int>(rng() % 2);
        s.m_vStageVars.At(1) = static_cast<int>(rng() % 2);
        struct sStep {
            int test, dx, dy;
        };
        std::vector<sStep> steps;
        for (int i = 0; i < 6; ++i)
            steps.push_back({static_cast<int>(rng() % 4), rng() % 2 == 0 ? 0 : static_cast<int>(rng() % 9) - 4,
                             rng() % 2 == 0 ? 0 : static_cast<int>(rng() % 9) - 4});
        auto run = [&](bool reference) {
            cBoxGrid::SetExhaustive(reference);
            c.SetMoveType(moveType);
            c.m_nFaction = faction;
            c.m_Def.m_Size = static_cast<int8_t>(size);
            PlaceAt(c, x, y);
            c.m_dVx = vx;
            c.m_dVy = vy;
            c.m_dInertiaVx = c.m_dInertiaVy = 0.5;
            c.ClearEdgeFlags();
            c.m_nWallSide = -1;
            c.m_nStandCell = c.m_nLandCell = kNoCell;
            c.m_nAirSteps = airGrace - 1 - static_cast<int>(rng() % 2);
            c.m_bFalling = c.m_bJumping = c.m_bRiseCut = c.m_bCeilingHit = c.m_bKnockedBack = 0;
            c.m_bRidingBlockChara = riding;
            if (auto* hero = dynamic_cast<cHero*>(&c)) hero->m_bJumpReady = 0;
            Fired(c);
            std::vector<std::string> after;
            for (const sStep& step : steps) {
                if (step.dx != 0) {
                    c.m_dX += step.dx;
                    c.ClampX();
                }
                if (step.dy != 0) {
                    c.m_dY += step.dy;
                    c.ClampY();
                }
                bool settled = false, still = false;
                const std::string before = SidesState(c);
                const int answer = step.test == 0   ? s.BlockCollideX(c)
                                   : step.test == 1 ? s.BlockCollideY(c, reference ? nullptr : &settled)
                                   : step.test == 2 ? s.BlockRecheckX(c, reference ? nullptr : &still)
                                                    : s.BlockRecheckY(c);
                after.push_back(SidesDigest(c, answer, fired));
                if (still) {
                    ++stills;
                    EXPECT_EQ(after.back(), "0: " + before + " t") << "trial " << trial;
                }
                if (step.test == 1) {
                    const std::string settledState = SidesState(c);
                    after.push_back(SidesDigest(c, s.BlockRecheckY(c), fired));
                    if (settled) {
                        ++settles;
                        EXPECT_EQ(after.back(), "0: " + settledState + " t") << "trial " << trial;
                    }
                }
            }
            cBoxGrid::SetExhaustive(false);
            return after;
        };
        const unsigned airSeed = rng();
        rng.seed(airSeed);
        const std::vector<std::string> axes = run(false);
        rng.seed(airSeed);
        const std::vector<std::string> sides = run(true);
        ASSERT_EQ(axes.size(), sides.size());
        for (std::size_t i = 0; i < axes.size(); ++i) ASSERT_EQ(axes[i], sides[i]) << "trial " << trial << " test " << i;
    }
    EXPECT_GT(settles, 200);
    EXPECT_GT(stills, 200);
    // Every side responded many times: walls met on both sides, landings
    // and ceilings.
    for (const int t : {trig::BlockLeft, trig::BlockRight, trig::BlockAbove, trig::BlockBelow})
        EXPECT_GT(fired.count(t), 100u) << "trigger " << t;
}

}  // namespace
}  // namespace t4test
