/*
 * Tests cGameObject's static aim helpers, which write a velocity and a facing code through
 * references and return whether the target point was reached. Each case feeds a start point, a
 * target point and a speed, then checks the written values against worked numbers. The fixture's
 * scene carries an automatic scroll speed and a limit flag per axis, and the optional target
 * object decides whether that scroll is made up for. The global old-scroll rule is cleared before
 * and after each test so that no test's setting leaks into the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/game_object.h"
#include "game/loading/game_system.h"
#include "tests/game/actors/test_play_scene.h"

using t4test::cTestPlayScene;

namespace {

class AimTest : public ::testing::Test {
protected:
    void SetUp() override { g_System.m_bOldAutoScrollMoves = 0; }
    void TearDown() override { g_System.m_bOldAutoScrollMoves = 0; }
    // Automatic scrolling of the view, not held at a limit.
    void Scroll(double sx, double sy) {
        scene.m_AxisX.m_dAutoSpeed = sx;
        scene.m_AxisY.m_dAutoSpeed = sy;
    }

    cTestPlayScene scene;
    cGameObject target;  // does not scroll unless a test says so
    // The outputs start at values no aim produces, so each check shows that the call overwrote
    // them.
    double vx = 99, vy = 99;
    int facing = 7;
};

TEST_F(AimTest, OntoItsOwnPointTheVelocityIsZeroAndTheTargetReached) {
    EXPECT_EQ(cGameObject::AimVelocity(vx, vy, facing, nullptr, 50, 60, 50, 60, 3, 0, 0, 1), 1);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(facing, 0);
}

TEST_F(AimTest, ANegativeSpeedFleesDiagonally) {
    // Straight above: equal x counts as the target lying to the left.
    EXPECT_EQ(cGameObject::AimVelocity(vx, vy, facing, nullptr, 100, 100, 100, 50, -2, 0, 0, 1), 0);
    // Fleeing from (100, 50) goes down and to the right at speed 2, so each component is 2 times
    // the cosine of 45 degrees.
    EXPECT_EQ(vx, 2 * 0.7071067811865476);
    EXPECT_EQ(vy, 2 * 0.7071067811865476);
    EXPECT_EQ(facing, 2);
    // noFlee: the negative speed aims backwards along the line instead.
    cGameObject::AimVelocity(vx, vy, facing, nullptr, 100, 100, 100, 50, -2, 0, 1, 0);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 2);
}

TEST_F(AimTest, AimsAlongTheLineAndMakesUpForTheScroll) {
    // From (0, 0) to (-30, 40) the distance is 50, so speed 5 scales the line to (-3, 4); facing
    // code 1 goes with a leftward target.
    EXPECT_EQ(cGameObject::AimVelocity(vx, vy, facing, nullptr, 0, 0, -30, 40, 5, 0, 0, 1), 0);
    EXPECT_EQ(vx, -3);
    EXPECT_EQ(vy, 4);
    EXPECT_EQ(facing, 1);

    Scroll(1, 0);
    cGameObject::AimVelocity(vx, vy, facing, &target, 0, 0, -30, 40, 5, 0, 0, 0);
    // The scroll of 1 is taken off the plain -3 to give -4, and the old rule at 242 adds it to
    // give -2.
    EXPECT_EQ(vx, -4) << "a target that stays on the stage: the scroll is taken off";
    cGameObject::AimVelocity(vx, vy, facing, nullptr, 0, 0, -30, 40, 5, 0, 0, 0);
    EXPECT_EQ(vx, -3) << "no target: nothing to make up for";
    scene.m_AxisX.m_bAtLimit = 1;
    cGameObject::AimVelocity(vx, vy, facing, &target, 0, 0, -30, 40, 5, 0, 0, 0);
    EXPECT_EQ(vx, -3) << "a view held at its limit does not move";
    scene.m_AxisX.m_bAtLimit = 0;
    g_System.m_bOldAutoScrollMoves = 1;
    cGameObject::AimVelocity(vx, vy, facing, nullptr, 0, 0, -30, 40, 5, 0, 0, 0);
    EXPECT_EQ(vx, -2) << "the old rule adds the scroll";
}

// For each scroll, the velocity keeps length 3, and that velocity less the scroll has zero cross
// product and a positive dot product with the target direction, so it points straight at the
// target.
TEST_F(AimTest, AScrollingTargetIsInterceptedAtTheSameSpeed) {
    target.m_bAutoScrollSync = 1;
    struct {
        double sx, sy, toX, toY;
    } cases[] = {{1, 0, 0, 100}, {0, 1, 100, 0}, {0.5, -0.75, -60, 80}};
    for (const auto& c : cases) {
        Scroll(c.sx, c.sy);
        cGameObject::AimVelocity(vx, vy, facing, &target, 0, 0, c.toX, c.toY, 3, 0, 0, 0);
        EXPECT_NEAR(std::hypot(vx, vy), 3, 1e-9);
        // The velocity relative to the scrolling view points at the target.
        const double cross = (vx - c.sx) * c.toY - (vy - c.sy) * c.toX;
        const double along = (vx - c.sx) * c.toX + (vy - c.sy) * c.toY;
        EXPECT_NEAR(cross, 0, 1e-9);
        EXPECT_GT(along, 0);
    }
}

// With a scroll of 5 against a speed of 3 no intercept exists, so the result is the plain aim of 3
// straight down toward (0, 100).
TEST_F(AimTest, AnInterceptThatCannotBeMadeKeepsTheUncompensatedVelocity) {
    target.m_bAutoScrollSync = 1;
    Scroll(5, 0);  // the view outruns the mover: the root is negative
    cGameObject::AimVelocity(vx, vy, facing, &target, 0, 0, 0, 100, 3, 0, 0, 0);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 3);
    EXPECT_EQ(facing, 0);

    // Onto its own point the intercept divides by 0: it stops there, leaves
    // the facing alone and reports no arrival.
    facing = 7;
    EXPECT_EQ(cGameObject::AimVelocity(vx, vy, facing, &target, 10, 10, 10, 10, 3, 0, 0, 1), 0);
    EXPECT_EQ(facing, 7);
    EXPECT_EQ(vx, 0);
}

TEST_F(AimTest, SingleAxisAims) {
    // A single-axis aim zeroes the other component: from 10 to 12 at speed 3 gives vx 3 and facing
    // 2, and equal positions at 283 give vx -3 and facing 1.
    EXPECT_EQ(cGameObject::AimVelocityX(vx, vy, facing, nullptr, 10, 12, 3, 0, 1), 1);
    EXPECT_EQ(vx, 3);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(facing, 2);
    EXPECT_EQ(cGameObject::AimVelocityX(vx, vy, facing, nullptr, 12, 12, 3, 0, 0), 0);
    EXPECT_EQ(vx, -3);
    EXPECT_EQ(facing, 1);
    EXPECT_EQ(cGameObject::AimVelocityY(vx, vy, facing, nullptr, 20, 10, 3, 0, 1), 0);
    EXPECT_EQ(vy, -3);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(facing, 0);

    target.m_bAutoScrollSync = 1;
    Scroll(1, 1);
    g_System.m_bOldAutoScrollMoves = 1;
    cGameObject::AimVelocityX(vx, vy, facing, &target, 10, 12, 3, 0, 0);
    // Under the old rule the scroll of 1 is added to give 4, while at 296 the mover that scrolls
    // itself keeps vy at 3.
    EXPECT_EQ(vx, 4);
    cGameObject::AimVelocityY(vx, vy, facing, &target, 10, 12, 3, 1, 0);
    EXPECT_EQ(vy, 3) << "a mover that scrolls itself";
}

}  // namespace
