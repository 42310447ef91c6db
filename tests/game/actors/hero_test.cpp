// The hero's set-up, boxes, the view that follows it and its moves.
#include "tests/game/actors/hero_fixture.h"
#include "tests/game/actors/hit_box_expect.h"

namespace t4test {
namespace {

TEST_F(HeroTest, BodyAndBoxesComeFromTheStageSizesForTheHero) {
    g_LoadedStage.m_HeroVsItemW = 20;
    g_LoadedStage.m_HeroVsItemH = 10;
    Build({});
    // Walking 16 x 24 on the cell's bottom; the character box the same;
    // shot box 12 x 8 and item box 20 x 10 centred on the cell.
    EXPECT_EQ(hero.m_nGraphicOffsetX, 8);
    EXPECT_EQ(hero.m_nGraphicOffsetY, 8);
    EXPECT_EQ(hero.m_nWidth, 16);
    EXPECT_EQ(hero.m_nHeight, 24);
    ExpectBox(hero.m_rcBody, 0, 0, 16, 24, "character");
    ExpectBox(hero.m_rcVsShot, 2, 4, 12, 8, "shot");
    ExpectBox(hero.m_rcItemBox, -2, 3, 20, 10, "item");
    EXPECT_EQ(hero.m_nFacing, 0);
    EXPECT_EQ(hero.m_bJumpReady, 1);
    EXPECT_EQ(hero.m_pPad, &scene.KeyRuns(0));
    // The boxes follow the body.
    EXPECT_EQ(hero.m_rcItemBox.box.left, std::trunc(hero.m_dX) - 2);
    EXPECT_EQ(hero.m_rcItemBox.box.bottom, std::trunc(hero.m_dY) + 3 + 9);

    // Flying: 16 x 16 in the middle of the cell, character box likewise.
    hero.SetFlyingType(1, 0);
    EXPECT_EQ(hero.m_bFlying, 1);
    EXPECT_EQ(hero.m_nSqueezeGrace, 2);
    EXPECT_EQ(hero.m_nGraphicOffsetY, 8);
    EXPECT_EQ(hero.m_nHeight, 16);
    ExpectBox(hero.m_rcBody, 0, 0, 16, 16, "flying character");
}

TEST_F(HeroTest, BodyBoxKindsAndScaledSizes) {
    struct {
        int kind, offsetX, offsetY, width, height;
    } cases[] = {{1, 2, 4, 12, 8}, {2, 0, 0, 16, 16}, {3, -8, -8, 32, 32}};
    for (const auto& c : cases) {
        cEdChara def;
        def.m_BodyHitBox = static_cast<int8_t>(c.kind);
        Build({}, def);
        ExpectBox(hero.m_rcBody, c.offsetX, c.offsetY, c.width, c.height, "kind");
    }
    cEdChara giant;
    giant.m_Size = 2;
    Build({}, giant);
    EXPECT_EQ(hero.m_nWidth, 32);
    EXPECT_EQ(hero.m_nGraphicWidth, 64);
    ExpectBox(hero.m_rcVsShot, 4, 8, 24, 16, "shot at size 2");
    hero.SetFlyingType(1, 1);
    EXPECT_EQ(hero.m_nHeight, 32);
    EXPECT_EQ(hero.m_nGraphicOffsetY, 16);
    ExpectBox(hero.m_rcItemBox, 0, 0, 32, 32, "item at size 2");
}

TEST_F(HeroTest, LandingFromFlightStopsEveryMove) {
    cEdChara def;
    def.m_Flight = 1;
    Build({}, def);
    hero.m_dVx = hero.m_dVy = hero.m_dInertiaVx = hero.m_dInertiaVy = 1.5;
    hero.SetFlyingType(1, 0);  // no change: everything stays
    EXPECT_EQ(hero.m_dInertiaVx, 1.5);
    hero.SetFlyingType(0, 0);
    EXPECT_EQ(hero.m_bFlying, 0);
    EXPECT_EQ(hero.m_Def.m_Flight, 0);
    EXPECT_EQ(hero.m_nSqueezeGrace, 2);
    EXPECT_EQ(hero.m_dVx, 0);
    EXPECT_EQ(hero.m_dVy, 0);
    EXPECT_EQ(hero.m_dInertiaVx, 0);
    EXPECT_EQ(hero.m_dInertiaVy, 0);
    EXPECT_EQ(hero.m_nHeight, 24);
}

class HeroOnAWideStageTest : public HeroTest {
protected:
    HeroOnAWideStageTest() : HeroTest(sTestStage{1, 0.4, 40, 15}) {}
};

TEST_F(HeroOnAWideStageTest, TheViewFollowsTheHeroWithinTheScrollRange) {
    Build({});
    cScrollAxis& ax = scene.m_AxisX;
    // At the stage's left end the view rests at its minimum.
    EXPECT_EQ(ax.m_dPos, ax.m_nMin);
    hero.UpdateScreenRect();
    EXPECT_EQ(hero.m_rcScreen.left + hero.m_nGraphicOffsetX, std::trunc(hero.m_dX - ax.m_nMin));

    // In the middle the body is centred: its left edge at 320 - 16 / 2.
    hero.m_dX = 700.5;
    hero.ClampX();
    EXPECT_EQ(ax.m_dPos, 700.5 - 312);
    hero.UpdateScreenRect();
    EXPECT_EQ(hero.m_rcScreen.left + hero.m_nGraphicOffsetX, 312);

    // At the right end the view stops at the maximum less the view.
    hero.m_dX = ax.m_nStageMax - 20;
    hero.ClampX();
    EXPECT_EQ(ax.m_dPos, ax.m_nMax - 640);
    // A walking hero cannot leave the stage.
    hero.m_dX = ax.m_nStageMax + 50;
    hero.ClampX();
    EXPECT_EQ(hero.m_dRight, ax.m_nStageMax - 1);

    // An axis that scrolls by itself is left alone.
    ax.m_bAutoOn = 1;
    ax.m_dPos = 400;
    hero.m_dX = 700.5;
    hero.ClampX();
    EXPECT_EQ(ax.m_dPos, 400);
}

TEST_F(HeroTest, TheScreenRectangleTruncatesApartWhileTheViewScrollsByItself) {
    Build({});
    scene.m_AxisX.m_dPos = 320.75;
    hero.m_dX = 340.5;
    hero.UpdateScreenRect();
    EXPECT_EQ(hero.m_rcScreen.left, 11);  // trunc(340.5 - 320.75 - 8)
    EXPECT_EQ(hero.m_rcScreen.right, 11 + 31);
    // Held as a character, the hero gets the base rule.
    static_cast<cChara&>(hero).UpdateScreenRect();
    EXPECT_EQ(hero.m_rcScreen.left, 12);  // trunc(332.5 - 320)
    scene.m_AxisX.m_bAutoOn = 1;
    hero.UpdateScreenRect();
    EXPECT_EQ(hero.m_rcScreen.left, 12);  // 340 - 320 - 8
}

TEST_F(HeroTest, ASpeedChangeBlockScalesTheRunInItsOwnDirection) {
    Build({});
    // Deceleration 0.1 a step; the block's step is 4 / 60 x (factor - 1).
    const double step = 4.0 / 60;
    struct {
        int percent;
        double inertia, expected;
    } cases[] = {
        {50, 0.12, 0},                  // stops at 0, never turns round
        {50, -0.12, 0},
        {150, 1.0, 0.9 + step * 0.5},
        {150, -1.0, -0.9 - step * 0.5},
        {200, 0.05, 0 },                // decelerated to 0 first: nothing to speed up
    };
    for (const auto& c : cases) {
        hero.m_nBlockEffect = kBlockEffectSpeedChange;
        hero.m_dBlockEffectValue = c.percent * 0.01;
        hero.m_nBlockEffectTimer = 1;
        hero.m_dInertiaVx = c.inertia;
        hero.m_dVx = 0;
        hero.m_dX = 700.5;
        hero.MoveX();
        EXPECT_NEAR(hero.m_dInertiaVx, c.expected, 1e-12) << c.percent << " " << c.inertia;
        EXPECT_NEAR(hero.m_dX, 700.5 + c.expected, 1e-12);
    }
    // Without the timer the block does nothing.
    hero.m_nBlockEffectTimer = 0;
    hero.m_dInertiaVx = 1.0;
    hero.MoveX();
    EXPECT_DOUBLE_EQ(hero.m_dInertiaVx, 0.9);
}

TEST_F(HeroTest, MovesAreCappedAndKnockbackWins) {
    Build({});
    hero.m_dX = 700.5;
    hero.m_dVx = 0;
    hero.m_dInertiaVx = 3;
    hero.m_dForcedVx = -20;
    hero.MoveX();
    EXPECT_EQ(hero.m_dVx, -g_LoadedStage.m_SpeedLimitPerStep);
    EXPECT_EQ(hero.m_dInertiaVx, 3);  // left alone while knocked back
    EXPECT_EQ(hero.m_dX, 700.5 - 6);
}

TEST_F(HeroTest, FallingIntoAPitGivesSeven) {
    Build({});
    for (int column = 0; column < scene.m_AxisX.m_nGridCells; ++column) scene.PutBlock(column, kFloorRow, 0);
    int code = 0;
    for (int i = 0; i < 100 && code == 0; ++i) {
        hero.ApplyCharaGravity();
        code = hero.MoveY();
    }
    EXPECT_EQ(code, 7);
    EXPECT_EQ(hero.m_dBottom, scene.m_AxisY.m_nStageMax - 1);
}

TEST_F(HeroTest, TheFlowStepSetsTheBaseVelocityAndCountsFrames) {
    Build({});
    scene.m_AxisX.SetAutoScroll(1, 10);  // 1 dot a step
    hero.m_dVx = 5;
    hero.StepFlows(0);
    EXPECT_EQ(hero.m_dVx, 0);  // not synchronised with the scrolling
    hero.m_bAutoScrollSync = 1;
    hero.StepFlows(0);
    EXPECT_EQ(hero.m_dVx, 1);
    scene.m_AxisX.m_bAtLimit = 1;
    hero.StepFlows(0);
    EXPECT_EQ(hero.m_dVx, 0);
    EXPECT_EQ(hero.m_nFrameCounter, 2 + 3);  // two frames of Build, three here
    // Without a jump this step the jump state is ready again.
    hero.m_nJumpHold = 4;
    hero.m_bJumpReady = 0;
    hero.m_bCeilingHit = 1;
    hero.StepFlows(0);
    EXPECT_EQ(hero.m_nJumpHold, 0);
    EXPECT_EQ(hero.m_bJumpReady, 1);
    EXPECT_EQ(hero.m_bCeilingHit, 0);
    hero.m_nHp = 0;
    EXPECT_EQ(hero.StepFlows(0), 1);
}

}  // namespace
}  // namespace t4test
