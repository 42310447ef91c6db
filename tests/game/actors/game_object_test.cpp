/*
 * Tests for cGameObject's geometry and motion: pinning a position to the whole grid, the stage
 * proper or the scroll range with an edge code, scaling about the horizontal centre, capped moves,
 * knockback, deceleration, the screen, active, stage and removal areas, block contact by faction,
 * saturating screen rectangles, copying and sine motion. Objects come from Make, which writes the
 * position without recomputing the right and bottom edges or the cells. A ClampToArea call
 * recomputes them before the area tests read them, using mode 7 where nothing may move. The
 * per-test scene supplies the axes, blocks and view position these methods read.
 */
#include "game/actors/game_object.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "game/loading/game_records.h"
#include "model/stage.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/support/test_support.h"

using t4test::cTestPlayScene;

namespace {

// A 20 x 15 stage: the stage proper spans 320..960 x 320..800 of a grid of
// 1280 x 1120 dots. The current scroll range is narrowed to 400..800 and
// 400..700 so that every edge code can be reached.
class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.m_AxisX.m_nMin = 400;
        scene.m_AxisX.m_nMax = 800;
        scene.m_AxisY.m_nMin = 400;
        scene.m_AxisY.m_nMax = 700;
    }
    // Body 16 x 24, graphic 32 x 32 drawn 8 dots left of and above the body.
    static cGameObject Make(double x, double y) {
        cGameObject o;
        // The arguments 8, 8, 16, 24, 32, 32 give the offsets and sizes named above; the size test
        // shows them doubling to 16, 32, 48 and 64.
        o.Init(7, 1, 0, 2, 0, nullptr, 0, 8, 8, 16, 24, 32, 32, 1, 0, 0);
        // Writing the position directly does not recompute m_dRight, m_dBottom or the cells; a
        // clamp or update does that.
        o.m_dX = x;
        o.m_dY = y;
        return o;
    }

    // Counts calls of the close hook; a test that asserts it stays 0 shows no path asked the game
    // to close.
    t4test::CloseHookCounter closes;
    cTestPlayScene scene;
};

// One row: the clamp mode, the starting coordinate, the coordinate expected after the call and the
// edge code it must return.
struct ClampCase {
    int mode;
    double from;
    double to;
    int code;
};

TEST_F(GameObjectTest, ClampToAreaXPinsAndReportsEachEdge) {
    // With the 16-dot body, mode 2 pins to the whole grid, 0..1264. It reports 3 there, 2 past the
    // stage proper and 1 past the scroll range (950 + 15 = 965 passes 960, 790 + 15 = 805 passes
    // 800). Mode 1 pins to the stage, 320..944, mode 0 to the scroll range, 400..784, and mode 7
    // leaves x alone and reports 0.
    const ClampCase cases[] = {
        {2, -5, 0, 3},       {2, 1270, 1264, 3}, {2, 300, 300, 2}, {2, 950, 950, 2}, {2, 350, 350, 1},
        {2, 790, 790, 1},    {2, 500, 500, 0},   {1, 300, 320, 0}, {1, 950, 944, 0}, {1, 350, 350, 1},
        {1, 500, 500, 0},    {0, 350, 400, 0},   {0, 790, 784, 0}, {7, -5, -5, 0},
    };
    for (const ClampCase& c : cases) {
        cGameObject o = Make(c.from, 500);
        EXPECT_EQ(o.ClampToAreaX(c.mode), c.code) << "mode " << c.mode << " x " << c.from;
        EXPECT_EQ(o.m_dX, c.to) << "mode " << c.mode << " x " << c.from;
        // The right edge and cells are recomputed in every mode, 7 included: right is x + 15 and a
        // cell is 32 dots, so 1264 gives cells 39 and 39.
        EXPECT_EQ(o.m_dRight, c.to + 15);
        EXPECT_EQ(o.m_nCellLeft, static_cast<int>(c.to) >> 5);
        EXPECT_EQ(o.m_nCellRight, static_cast<int>(c.to + 15) >> 5);
    }
}

TEST_F(GameObjectTest, ClampToAreaYReportsTheBottomOfTheMapApart) {
    // Below-edge codes differ from the ones above: past the grid bottom gives 6, past the stage
    // bottom 5 (790 + 23 = 813 > 800) and past the scroll bottom 4 (690 + 23 = 713 > 700), while
    // the top gives 3, 2 and 1. The pins use the 24-dot height: 1096, 776 and 676.
    const ClampCase cases[] = {
        {2, -1, 0, 3},    {2, 1100, 1096, 6}, {2, 300, 300, 2}, {2, 790, 790, 5}, {2, 350, 350, 1},
        {2, 690, 690, 4}, {2, 500, 500, 0},   {1, 300, 320, 0}, {1, 790, 776, 0}, {1, 350, 350, 1},
        {1, 690, 690, 4}, {0, 350, 400, 0},   {0, 690, 676, 0},
    };
    for (const ClampCase& c : cases) {
        cGameObject o = Make(500, c.from);
        EXPECT_EQ(o.ClampToAreaY(c.mode), c.code) << "mode " << c.mode << " y " << c.from;
        EXPECT_EQ(o.m_dY, c.to) << "mode " << c.mode << " y " << c.from;
        EXPECT_EQ(o.m_dBottom, c.to + 23);
        EXPECT_EQ(o.m_nCellBottom, static_cast<int>(c.to + 23) >> 5);
    }
}

TEST_F(GameObjectTest, SetSizeScalesAroundTheHorizontalCentreAndEqualSizesChangeNothing) {
    // With both scales equal nothing is recomputed: no clamp pulls x = -50 back into the grid and
    // the width stays 16.
    cGameObject same = Make(-50, 500);  // a clamp would move it
    same.SetSize(2, 2);
    EXPECT_EQ(same.m_dX, -50);
    EXPECT_EQ(same.m_nWidth, 16);

    cGameObject o = Make(500, 500);
    // SetSize(2, 1) doubles body, graphic offset and graphic width; x moves left by half the 16
    // dots gained so the centre stays, and the right edge becomes 492 + 31 = 523.
    o.SetSize(2, 1);
    EXPECT_EQ(o.m_nWidth, 32);
    EXPECT_EQ(o.m_nHeight, 48);
    EXPECT_EQ(o.m_nGraphicOffsetX, 16);
    EXPECT_EQ(o.m_nGraphicWidth, 64);
    EXPECT_EQ(o.m_dX, 492);  // centre 508 before and after
    EXPECT_EQ(o.m_dRight, 523);
}

TEST_F(GameObjectTest, MovesAreCappedToTheStageSpeedLimit) {
    // The cap comes from the loaded stage; the assertion keeps a zero limit from making the checks
    // below say nothing.
    const double limit = g_LoadedStage.m_SpeedLimitPerStep;
    ASSERT_GT(limit, 0);
    cGameObject o = Make(500, 500);
    o.m_dVx = limit * 10;
    // The velocity itself is cut to the limit, not only this step's move, and the return is the
    // mode 2 edge code, 0 in the open.
    EXPECT_EQ(o.MoveXCapped(2), 0);
    EXPECT_EQ(o.m_dVx, limit);
    EXPECT_EQ(o.m_dX, 500 + limit);

    cGameObject edge = Make(1, 500);
    edge.m_dVx = -limit;
    // From x = 1 the leftward move ends past the grid's left edge, so x is pinned to 0 with code
    // 3, as ClampToAreaX(2) gives.
    EXPECT_EQ(edge.MoveXCapped(2), 3);
    EXPECT_EQ(edge.m_dX, 0);

    cGameObject bottom = Make(500, 1095);
    bottom.m_dVy = limit;
    // From y = 1095 the move passes the 1096 bottom pin, so the code is 6, the bottom-of-map code.
    EXPECT_EQ(bottom.MoveYCapped(2), 6);
}

TEST_F(GameObjectTest, KnockbackCoversHalfBlocksOfTheImpact) {
    // At one sub-step a frame the speed loses 1 per step: an impact of 31
    // half blocks starts at 31 and covers 31 + 30 + ... + 1 = 496 = 31 x 16 dots.
    cGameObject o = Make(500, 500);
    double vx = 5, vy = 6;
    // An impact of 0 returns without writing vx or vy.
    o.SetKnockback(0, 1, 0, vx, vy);
    EXPECT_EQ(vx, 5);
    EXPECT_EQ(vy, 6);
    // A zero direction sets both components to 0 whatever the impact.
    o.SetKnockback(10, 0, 0, vx, vy);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 0);
    // Direction (3, 0) gives the whole 31 on x, not 3 x 31, and 0 on y.
    o.SetKnockback(31, 3, 0, vx, vy);
    EXPECT_EQ(vx, 31);
    EXPECT_EQ(vy, 0);
    // With impact -31 and direction (0, -2) the result is a positive vy of 31.
    o.SetKnockback(-31, 0, -2, vx, vy);
    EXPECT_EQ(vy, 31);
    // A diagonal direction gives components of equal size, with vx negative and vy positive as in
    // (-2, 2).
    o.SetKnockback(10, -2, 2, vx, vy);
    EXPECT_LT(vx, 0);
    EXPECT_EQ(vx, -vy);
}

TEST_F(GameObjectTest, DecelerationStopsExactlyAtZero) {
    cGameObject o = Make(500, 500);
    o.m_dDecel = 0.25;
    // Speed moves 0.25 towards zero; 0.2 and -0.1 would cross zero and are set to exactly 0
    // instead, and enabled 0 leaves the speed as it is.
    struct {
        double speed;
        int enabled;
        double expected;
    } cases[] = {{1, 1, 0.75}, {0.2, 1, 0}, {-1, 1, -0.75}, {-0.1, 1, 0}, {1, 0, 1}};
    for (const auto& c : cases) {
        double s = c.speed;
        o.Decelerate(s, c.enabled);
        EXPECT_EQ(s, c.expected) << c.speed;
    }
}

TEST_F(GameObjectTest, ScreenAndAreaTests) {
    scene.m_AxisX.m_dPos = 400;
    scene.m_AxisY.m_dPos = 400;
    cGameObject o = Make(1040, 500);  // x = 400 + 640: just past the right of the view
    // Mode 7 keeps the position and only recomputes the edges and cells the area tests below read.
    o.ClampToAreaX(7);
    o.ClampToAreaY(7);
    EXPECT_FALSE(o.IsOnScreen());
    EXPECT_TRUE(o.InActiveArea(1, 0));
    EXPECT_FALSE(o.InActiveArea(0, 1));
    // One dot further left the body's left edge is inside the view, so it counts as on screen,
    // while its right edge at 1054 is past the stage's 960.
    o.m_dX = 1039;
    o.ClampToAreaX(7);
    EXPECT_TRUE(o.IsOnScreen());
    EXPECT_FALSE(o.InStageArea(0));  // the stage proper ends at 960
    EXPECT_TRUE(o.InStageArea(1));
}

TEST_F(GameObjectTest, RemovalArea) {
    const cEdStageSideSet none;
    cGameObject atEdge = Make(0, 500);
    atEdge.ClampToAreaX(7);
    atEdge.ClampToAreaY(7);
    // At x = 0 with no removal sides set, the object counts as out while off screen; setting
    // m_bOnScreen keeps it.
    EXPECT_TRUE(atEdge.IsOutOfRemovalArea(none));
    atEdge.m_bOnScreen = 1;
    EXPECT_FALSE(atEdge.IsOutOfRemovalArea(none));

    // View at 320: a left margin of 2 blocks removes what ends at 256 or before.
    cEdStageSideSet left;
    left.m_OnLeft = 1;
    left.m_Left = 2;
    // 320 - 2 x 32 = 256: far ends at 240 + 15 = 255 and is removed, near ends at 265 and is kept.
    cGameObject far = Make(240, 500), near = Make(250, 500);
    for (cGameObject* o : {&far, &near}) o->ClampToAreaX(7), o->ClampToAreaY(7);
    EXPECT_TRUE(far.IsOutOfRemovalArea(left));
    EXPECT_FALSE(near.IsOutOfRemovalArea(left));
}

TEST_F(GameObjectTest, TouchesBlockByFaction) {
    // Coordinates of 388 put the body at 388..403 by 388..411, inside cell 12 on both axes.
    cGameObject o = Make(12 * 32 + 4, 12 * 32 + 4);
    // Mode 2 moves nothing here; it only recomputes the cells TouchesBlock reads.
    o.ClampToAreaX(2);
    o.ClampToAreaY(2);
    EXPECT_FALSE(o.TouchesBlock());
    scene.PutBlock(12, 12, 1);  // the cell of all four corners
    EXPECT_TRUE(o.TouchesBlock());
    // The same block with the object's own faction is not counted.
    scene.PutBlock(12, 12, 1, o.m_nFaction);
    EXPECT_FALSE(o.TouchesBlock());
    EXPECT_EQ(closes.count, 0);
}

TEST_F(GameObjectTest, ScreenRectAndCellsSaturateInsteadOfOverflowing) {
    scene.m_AxisX.m_dPos = 320.7;
    // The view positions lose their fractions before the subtraction: the top is 330 - 8 - 320 =
    // 2, where 330 - 8 - 320.2 would truncate to 1. The right edge is left + 31.
    scene.m_AxisY.m_dPos = 320.2;
    cGameObject o = Make(400.5, 330);
    o.UpdateScreenRect();
    EXPECT_EQ(o.m_rcScreen.left, 72);  // trunc(400.5 - 8 - 320)
    EXPECT_EQ(o.m_rcScreen.right, 103);
    EXPECT_EQ(o.m_rcScreen.top, 2);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN gives 0 and out-of-range values saturate to INT_MAX or INT_MIN; the right edge stays at
    // INT_MAX rather than wrapping, and at INT_MIN it is INT_MIN + 31.
    struct {
        double x;
        int left;
    } cases[] = {{nan, 0}, {1e300, INT_MAX}, {-1e300, INT_MIN}};
    for (const auto& c : cases) {
        cGameObject far = Make(c.x, 500);
        far.UpdateScreenRect();
        EXPECT_EQ(far.m_rcScreen.left, c.left);
        EXPECT_EQ(far.m_rcScreen.right, c.left == INT_MAX ? INT_MAX : c.left + 31);
        far.ClampToAreaX(7);
        // The cells follow the saturated left edge, shifted by 5 like any other.
        EXPECT_EQ(far.m_nCellLeft, c.left >> 5);
    }
}

TEST_F(GameObjectTest, CopyFromTakesItsOwnCopyOfTheAnimation) {
    // Probe adds a field outside cGameObject; calling CopyFrom through a base reference must leave
    // it at 0.
    struct Probe : cGameObject {
        int own = 0;
    };
    static const sAnimRunEntry run0[] = {{3, 2, 0}, {-2, 0, 0}};
    static const sAnimRunEntry* const runs[] = {run0, nullptr};
    Probe source, copy;
    source.Init(9, 0, 1, 4, 12, runs, 0, 1, 2, 3, 4, 5, 6, 1, 3, 2);
    source.m_dX = 123.25;
    source.own = 5;
    cGameObject& base = copy;
    base.CopyFrom(source);
    // Clearing the source after the copy shows the copy owns its animation: it still yields the
    // first run's 3.
    source.m_Anime.Clear();
    EXPECT_EQ(copy.m_nId, 9);
    EXPECT_EQ(copy.m_dX, 123.25);
    EXPECT_EQ(copy.m_cBlockMode, kBlockKills);
    EXPECT_EQ(copy.m_Anime.Advance(), 3);
    EXPECT_EQ(copy.own, 0);
}

TEST_F(GameObjectTest, MoveTypes) {
    struct {
        int type, flying, mode;
    } cases[] = {{0, 0, kBlockSolid}, {1, 1, kBlockPass}, {2, 1, kBlockSolid}, {3, 1, kBlockKills}, {9, 1, kBlockKills}};
    // One object takes each type in turn: type 0 walks with kBlockSolid, 1 flies with kBlockPass,
    // 2 flies with kBlockSolid, and 3 and the unknown 9 fly with kBlockKills.
    cGameObject o;
    for (const auto& c : cases) {
        o.SetMoveType(c.type);
        EXPECT_EQ(o.m_bFlying, c.flying) << c.type;
        EXPECT_EQ(o.m_cBlockMode, c.mode) << c.type;
    }
}

TEST_F(GameObjectTest, SineMotionWrapsItsPhaseAtAWholeTurn) {
    double phase = 0;
    // k is 90 degrees in radians; at phase 0 the velocity is the amplitude 10 times k, and each
    // call moves the phase on by 1.
    const double k = 90 * 0.017453292519943295;
    EXPECT_DOUBLE_EQ(cGameObject::SineVelocity(10, 90, phase, 1, 0), k * 10);
    EXPECT_EQ(phase, 1);
    EXPECT_NEAR(cGameObject::SineAcceleration(10, 90, phase, 1, 0), -k * std::sin(k) * k * 10, 1e-12);
    // From 359 one step reaches a whole turn of 360 and wraps to 0.
    phase = 359;
    cGameObject::SineVelocity(10, 90, phase, 1, 0);
    EXPECT_EQ(phase, 0);
    // 120 a second becomes 2 a step, so 60 steps make a second.
    EXPECT_DOUBLE_EQ(cGameObject::PerSecondToPerStep(120), 2);
}

}  // namespace
