// Shots and swords: life and distance limits, acceleration, the hit box,
// the block test, the sword's frames and placement, and drawing.
#include "game/actors/shot_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/actors/actor_math.h"
#include "game/actors/play_scene_base.h"
#include "game/video/dd_surface.h"
#include "tests/game/actors/screen_fixture.h"
#include "tests/game/actors/shot_fixture.h"

namespace t4test {
namespace {

TEST_F(ShotTest, ALifeOfOneTenthLastsSixtySteps) {
    Start(10);
    cEdShot def = ShotDef();
    def.m_UseLifetime = 1;
    def.m_Lifetime = 1;
    cShotObject& shot = LaunchOne(def);
    for (int step = 1; step <= 60; ++step) ASSERT_EQ(shot.Step(), 0) << "step " << step;
    EXPECT_EQ(shot.Step(), 1);
}

TEST_F(ShotTest, TheDistanceLimitStopsOrRemovesTheShot) {
    struct Case {
        int distance, keep;
        double flown;  // dots flown to the left in the first 10 steps
    };
    // 20 dots a frame: a flight of 1 hbl or less than the body stands still
    // for a frame; 2 hbl cover 32 - 16 dots in one frame.
    const Case cases[] = {{1, 0, 0}, {1, 1, 0}, {2, 0, 16}, {2, 1, 16}};
    for (const Case& c : cases) {
        Start(10);
        cEdShot def = ShotDef();
        def.m_Speed = 200;
        def.m_UseRange = 1;
        def.m_Range = static_cast<int16_t>(c.distance);
        def.m_KeepAtEnd = static_cast<int8_t>(c.keep);
        def.m_Trajectory = 1;  // aims at the hero, of whom there is none
        cShotObject& shot = LaunchOne(def);
        const double x0 = shot.m_dX;
        for (int step = 1; step <= 10; ++step) ASSERT_EQ(shot.StepInPlay(0), 0) << c.distance << " step " << step;
        EXPECT_NEAR(x0 - shot.m_dX, c.flown, 1e-9) << c.distance;
        const double x10 = shot.m_dX;
        EXPECT_EQ(shot.StepInPlay(0), c.keep ? 0 : 1) << c.distance;
        if (!c.keep) continue;
        EXPECT_EQ(shot.m_Def.m_Trajectory, 0);
        EXPECT_EQ(shot.StepInPlay(0), 0);
        EXPECT_EQ(shot.m_dX, x10);
        // Stopped for good, a shot that syncs travels with the scroll.
        shot.m_bAutoScrollSync = 1;
        scene->m_AxisX.m_dAutoSpeed = 2;
        EXPECT_EQ(shot.StepInPlay(0), 0);
        EXPECT_EQ(shot.m_dX, x10 + 2);
    }
}

TEST_F(ShotTest, TheAccelerationIsAddedOnceInTheStepAndOnceMoreInTheMove) {
    Start(1);
    cEdShot def = ShotDef();
    def.m_Direction = 3;  // right, 3 dots a frame, below the limit of 6
    def.m_Speed = 30;
    def.m_UseAccel = 1;
    def.m_Accel = 30;
    cShotObject& shot = LaunchOne(def);
    const double a = 3.0 * 0.016666666666666666;
    EXPECT_EQ(shot.m_dInertiaVx, a);
    const double x0 = shot.m_dX;
    shot.StepInPlay(0);
    EXPECT_EQ(shot.m_dFlightVx, 3 + a);
    EXPECT_EQ(shot.m_dVx, 3 + a + a);
    EXPECT_NEAR(shot.m_dX - x0, 3 + a + a, 1e-9);
}

// The vertical move: the speed (with the acceleration added once more)
// capped to the stage's limit, the body moved and clamped to the grid twice,
// as the general capped move and a second clamp of the grid leave it: a body
// taller than the grid, pushed to its top by the first clamp, ends at 0.
TEST_F(ShotTest, TheVerticalMoveIsCappedAndClampedToTheGridTwice) {
    Start();
    g_LoadedStage.m_SpeedLimitPerStep = 8;
    const int extent = scene->m_AxisY.m_nGridExtent;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double y, vy, inertia;
        int height;
        double endY, endVy;
    };
    const Case cases[] = {
        {100, 3, 0, 16, 103, 3},                          // a plain move
        {100, 0, 0.5, 16, 100.5, 0.5},                    // the acceleration alone
        {100, 20, 0, 16, 108, 8},                         // capped down
        {100, -20, 0, 16, 92, -8},                        // capped up
        {5, -8, 0, 16, 0, -8},                            // stopped at the top
        {extent - 18.0, 8, 0, 16, extent - 16.0, 8},      // stopped at the bottom
        {10, 1, 0, extent + 40, 0, 1},                    // taller than the grid
        {-50, 0, 0, 16, -50, 0},                          // no speed: not moved
        {100, nan, 0, 16, nan, nan},                      // not a number: stays so
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " by " << c.vy << " height " << c.height);
        cEdShot def = ShotDef();
        sLaunchRecord launch;
        launch.x = 400;
        launch.y = 300;
        cShotObject shot;
        shot.Init(1, user, kShotKind, def, launch);
        shot.m_nHeight = shot.m_nBaseHeight = c.height;
        shot.m_dY = c.y;
        shot.m_dVy = c.vy;
        shot.m_dInertiaVy = c.inertia;
        const sBox before = shot.m_HitBox.box;
        shot.MoveY();
        auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        EXPECT_TRUE(same(shot.m_dY, c.endY)) << shot.m_dY;
        EXPECT_TRUE(same(shot.m_dVy, c.endVy)) << shot.m_dVy;
        if (c.vy == 0 && c.inertia == 0) {
            EXPECT_EQ(shot.m_HitBox.box.top, before.top);
            continue;
        }
        const int top = TruncToInt(c.endY);
        EXPECT_TRUE(same(shot.m_dBottom, c.endY + c.height - 1)) << shot.m_dBottom;
        EXPECT_EQ(shot.m_HitBox.box.top, top + shot.m_HitBox.offsetY);
        EXPECT_EQ(shot.m_HitBox.box.bottom, top + shot.m_HitBox.offsetY + shot.m_HitBox.height - 1);
        EXPECT_EQ(shot.m_nCellTop, top >> 5);
        EXPECT_EQ(shot.m_nCellBottom, TruncToInt(c.endY + c.height - 1) >> 5);
    }
}

TEST_F(ShotTest, AShotFacesByItsLaunchVelocityOrLikeItsUser) {
    Start();
    user.m_nFacing = 1;
    cEdShot def = ShotDef();
    const struct {
        double vx;
        int facing;
    } cases[] = {{0, 1}, {-1, 0}, {2, 1}};
    for (const auto& c : cases) {
        sLaunchRecord launch;
        launch.vx = c.vx;
        cShotObject shot;
        shot.Init(1, user, kShotKind, def, launch);
        EXPECT_EQ(shot.m_nFacing, c.facing) << c.vx;
    }
}

TEST_F(ShotTest, TheHitBoxIsTheStagesShotSizeCentredOnTheCellAndScaled) {
    Start();
    g_LoadedStage.m_HeroShotVsCharaW = 10;
    g_LoadedStage.m_HeroShotVsCharaH = 6;
    g_LoadedStage.m_EnemyShotVsCharaW = 20;
    g_LoadedStage.m_EnemyShotVsCharaH = 12;
    struct Case {
        int control, size;
        sBox box;
    };
    const Case cases[] = {{0, 1, {400 + 3, 300 + 5, 412, 310}},
                          {1, 1, {400 - 2, 300 + 2, 417, 313}},
                          {1, 2, {400 - 4, 300 + 4, 435, 327}}};
    for (const Case& c : cases) {
        user.m_nControl = c.control;
        cEdShot def = ShotDef();
        def.m_Enlarge = static_cast<int8_t>(c.size);
        sLaunchRecord launch;
        launch.x = 400;
        launch.y = 300;
        cShotObject shot;
        shot.Init(1, user, kShotKind, def, launch);
        EXPECT_EQ(shot.m_HitBox.box.left, c.box.left) << c.control << " x" << c.size;
        EXPECT_EQ(shot.m_HitBox.box.top, c.box.top) << c.control << " x" << c.size;
        EXPECT_EQ(shot.m_HitBox.box.right, c.box.right) << c.control << " x" << c.size;
        EXPECT_EQ(shot.m_HitBox.box.bottom, c.box.bottom) << c.control << " x" << c.size;
    }
}

TEST_F(ShotTest, AWideShotMeetsBlocksOnA32DotGridANarrowOneAtItsCorners) {
    Start();
    scene->PutBlock(1, 1, 1);
    struct Case {
        int size, x, y, pass;
        bool touches;
    };
    const Case cases[] = {{5, 0, 0, 0, true},     // 80 x 80: the point (32, 32)
                          {5, 0, 0, 1, false},    // passes blocks
                          {1, 4, 4, 0, false},    // inside cell (0, 0)
                          {1, 20, 20, 0, true},   // its bottom-right corner in (1, 1)
                          {3, 64, 0, 0, false}};  // 48 x 48 from x 64: cells 2 and 3
    for (const Case& c : cases) {
        cEdShot def = ShotDef();
        def.m_Enlarge = static_cast<int8_t>(c.size);
        def.m_PierceBlocks = static_cast<int8_t>(c.pass);
        sLaunchRecord launch;
        launch.x = c.x;
        launch.y = c.y;
        cShotObject shot;
        shot.Init(1, user, kShotKind, def, launch);
        ASSERT_EQ(shot.m_dX, c.x);
        EXPECT_EQ(shot.TouchesSolidBlock(), c.touches) << c.size << " at " << c.x;
    }
}

TEST_F(ShotTest, ASwordShowsEachFrameForItsTimeNextToItsUser) {
    Start(1);
    SwordTableScope swords({SwordType(3, 24, 8, 1)});
    scene->npcs.push_back(&user);
    cEdShot def = ShotDef();
    def.m_Trajectory = 0;  // the sword type
    cShotObject sword;
    sword.Init(1, user, kSwordKind, def, sLaunchRecord());
    EXPECT_EQ(sword.m_bIsShot, 0);
    for (int step = 1; step <= 20; ++step) ASSERT_EQ(sword.Step(), 0) << "step " << step;
    // In front of a user facing left: its left edge 100 less the width,
    // centred on its height.
    EXPECT_EQ(sword.m_dX, 100 - 24);
    EXPECT_EQ(sword.m_dY, 200 + 16 - 4);
    EXPECT_EQ(sword.Step(), 1);

    user.m_nFacing = 1;
    cShotObject right;
    right.Init(2, user, kSwordKind, def, sLaunchRecord());
    right.Step();
    EXPECT_EQ(right.m_dX, 131 + 1);
    EXPECT_EQ(right.m_nFacing, 1);
    scene->npcs.clear();  // the user is gone: the sword ends
    EXPECT_EQ(right.Step(), 1);
}

// ---- drawing ----

class ShotDrawTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartScreen(Path::DD32);
    }
    cShotObject& Make(cEdShot def, double vx) {
        cChara& user = MakeChara(0, 0);
        sLaunchRecord launch;
        launch.vx = vx;
        launch.x = TruncToInt(scene->m_AxisX.m_dPos) + 100;
        launch.y = TruncToInt(scene->m_AxisY.m_dPos) + 100;
        cShotObject shot;
        shot.Init(1, user, kShotKind, def, launch);
        return scene->AddShotToScene(std::move(shot));
    }
    // The colour of the shot sheet's cell (20) or its mirror's (21).
    static uint32_t Cell(int column, int row, bool mirror) {
        const int cells[4] = {kPalRed, kPalGreen, kPalBlue, kPalWhite};
        return TestColour(cells[(column + row + (mirror ? 2 : 0)) % 4]);
    }
};

TEST_F(ShotDrawTest, AShotShowsTwoCellsOfItsGraphicByFacing) {
    cEdShot def = ShotDef();
    def.m_Graphic = 31;  // row 1, cells in columns 2 and 3
    cShotObject& left = Make(def, -1);
    left.Draw(&BackBuffer, 0);
    EXPECT_EQ(At(108, 108), Cell(2, 1, false));
    for (int i = 0; i < 8; ++i) left.Draw(&BackBuffer, 0);
    EXPECT_EQ(At(108, 108), Cell(3, 1, false));
    left.Draw(&BackBuffer, 1);  // held: the same cell
    EXPECT_EQ(At(108, 108), Cell(3, 1, false));

    Clear();
    cShotObject& right = Make(def, 1);
    right.Draw(&BackBuffer, 0);
    EXPECT_EQ(At(108, 108), Cell(2, 1, true));

    Clear();
    def.m_Transparent = 1;
    EXPECT_EQ(Make(def, 1).Draw(&BackBuffer, 0), 0);
    EXPECT_FALSE(AnyDrawn(100, 100, 16, 16));
}

TEST_F(ShotDrawTest, ASwordDrawsFromTheSurfacesOfItsTypeAndFacing) {
    SwordTableScope swords({SwordType(1, 16, 16, 1), SwordType(1, 16, 16, 1)});
    const int colours[8] = {kPalRed, kPalGreen, kPalBlue, kPalWhite, kPalCyan, kPalOrange, kPalGauge, kPalGauge + 1};
    scene->m_vSwordSurfaces.resize(8);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(DDCreateSurface(&scene->m_vSwordSurfaces[i], 64, 64, 1, 0));
        DDFillPal(&scene->m_vSwordSurfaces[i], colours[i]);
    }
    cTestChara& user = MakeChara(200, 200);
    user.m_nId = 7;
    user.m_nFacing = 1;
    scene->npcs.push_back(&user);
    struct Case {
        int size, surface;
    };
    // Type 1 facing right: surface 5; enlarged, the second pair's (7).
    for (const Case& c : {Case{1, 5}, Case{2, 7}}) {
        Clear();
        cEdShot def = ShotDef();
        def.m_Trajectory = 1;
        def.m_Enlarge = static_cast<int8_t>(c.size);
        cShotObject sword;
        sword.Init(1, user, kSwordKind, def, sLaunchRecord());
        sword.Step();
        sword.Draw(&BackBuffer, 0);
        EXPECT_EQ(At(233 + 2, 216), TestColour(colours[c.surface])) << "size " << c.size;
    }
}

}  // namespace
}  // namespace t4test
