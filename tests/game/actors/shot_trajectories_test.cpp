// Trajectories: when the aiming and homing kinds act and at whom, the wave
// across the flight and the fall.
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/chara.h"
#include "game/actors/actor_math.h"
#include "game/actors/play_scene_base.h"
#include "tests/game/actors/shot_fixture.h"

namespace t4test {
namespace {

class TrajectoryTest : public ShotTest {
protected:
    // The hero and a character of faction 3, both with their graphic at
    // screen (400, 200): to the right of the shot, on its line.
    void SetUp() override {
        Start(10);
        cEdChara hero;
        hero.m_Control = 0;
        hero.m_Faction = 0;
        this->hero.SetUp(hero);
        Place(this->hero, 400, 200);
        scene->hero = &this->hero;
        cEdChara enemy;
        enemy.m_Faction = 3;
        for (cTestChara* c : {&near, &far}) {
            c->SetUp(enemy);
            c->m_bPresent = c->m_bOnScreen = 1;
            scene->m_vFactionCharas.At(3).push_back(c);
            scene->npcs.push_back(c);
        }
        Place(near, 400, 200);
        Place(far, 600, 400);
    }
    // A shot from the user, flying left at 0.3 dots a step, on the line y = 216.
    cShotObject& Shoot(int trajectory, int p1, int p2 = 0, int p3 = 0) {
        cEdShot def = ShotDef();
        def.m_Trajectory = static_cast<int8_t>(trajectory);
        def.m_TrajectoryParam[0] = static_cast<int16_t>(p1);
        def.m_TrajectoryParam[1] = static_cast<int16_t>(p2);
        def.m_TrajectoryParam[2] = static_cast<int16_t>(p3);
        user.m_pTarget = &near;
        return LaunchOne(def);
    }

    cTestChara hero;
    cTestChara near;
    cTestChara far;
};

TEST_F(TrajectoryTest, TheAimKindsAimInTheStepTheirDistanceIsFlown) {
    struct Case {
        int kind, p1;
        double vx;  // after the first step
    };
    // Kind 2 looks in faction 3; kind 3 at the user's target.
    const Case cases[] = {{1, 0, 0.3}, {2, 0, 0.3}, {3, 0, 0.3}, {1, 1, -0.3}, {3, 1, -0.3}};
    for (const Case& c : cases) {
        cShotObject& shot = Shoot(c.kind, c.p1, 3);
        shot.Step();
        EXPECT_NEAR(shot.m_dFlightVx, c.vx, 1e-12) << c.kind << " after " << c.p1;
        EXPECT_NEAR(shot.m_dFlightVy, 0, 1e-12) << c.kind << " after " << c.p1;
        EXPECT_EQ(shot.m_bTrajectoryDone, c.p1 == 0 ? 1 : 0) << c.kind;
    }
}

TEST_F(TrajectoryTest, HomingRunsBetweenItsStartAndEndOnlyWithAnEnd) {
    cShotObject& never = Shoot(4, 0, 0);
    for (int i = 0; i < 5; ++i) never.Step();
    EXPECT_EQ(never.m_dFlightVx, -0.3);
    EXPECT_EQ(never.m_bTrajectoryDone, 1);

    cShotObject& homing = Shoot(4, 0, 10);
    homing.Step();
    EXPECT_NEAR(homing.m_dFlightVx, 0.3, 1e-12);
}

TEST_F(TrajectoryTest, HomingOnTheNearestChoosesAgainEveryStep) {
    for (int kind : {5, 7}) {
        Place(near, 400, 200);
        cShotObject& shot = Shoot(kind, 0, 10, 3);
        shot.Step();
        EXPECT_NEAR(shot.m_dFlightVx, 0.3, 1e-12) << kind;
        // Now the other one lies straight above the shot, and nearer.
        Place(near, 600, 400);
        Place(far, TruncToInt(shot.m_dX) - 8, 40);
        shot.Step();
        EXPECT_NEAR(shot.m_dFlightVx, 0, 1e-12) << kind;
        EXPECT_LT(shot.m_dFlightVy, 0) << kind;
        Place(far, 600, 400);
    }
}

TEST_F(TrajectoryTest, AWaveSwingsAcrossTheFlightFromItsStartAngle) {
    // Facing left the phase starts half a turn on: f x 180 / W, and the
    // first step's sine velocity k cos(k x 180 / W ...) lies across the
    // flight (upward is -y).
    cShotObject& wave = Shoot(8, 2, 90, 0);
    ASSERT_EQ(wave.m_nFacing, 0);
    wave.Step();
    const double f = 10;
    EXPECT_EQ(wave.m_dWavePhase, f * 180 / 90 + 1);
    const double k = 90 * 0.017453292519943295;
    EXPECT_NEAR(wave.m_dFlightVy, k * std::cos(k * 2) * 32 / f, 1e-9);
    EXPECT_NEAR(wave.m_dFlightVx, -0.3, 1e-9);

    cShotObject& still = Shoot(8, 2, 0, 0);  // no speed: no wave
    for (int i = 0; i < 3; ++i) still.Step();
    EXPECT_EQ(still.m_dFlightVx, -0.3);
    EXPECT_EQ(still.m_dFlightVy, 0);
}

TEST_F(ShotTest, AFallingShotKeepsFlyingUntilItsDistanceThenGainsGravity) {
    Start(1);
    cEdShot def = ShotDef();
    def.m_Trajectory = 9;
    def.m_TrajectoryParam[0] = 1;  // 16 dots at 3 a step: falls in step 6
    cShotObject& shot = LaunchOne(def);
    for (int step = 1; step <= 5; ++step) {
        shot.StepInPlay(0);
        ASSERT_EQ(shot.m_bFlying, 1) << step;
    }
    shot.StepInPlay(0);
    EXPECT_EQ(shot.m_bFlying, 0);
    const double vy = shot.m_dVy;
    shot.StepInPlay(0);
    EXPECT_DOUBLE_EQ(shot.m_dVy, vy + g_LoadedStage.m_GravityPerStep);
    EXPECT_EQ(shot.m_dFlightVx, -3);
}

}  // namespace
}  // namespace t4test
