// The movement primitives and the movement commands.
#include "game/actors/move_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "game/actors/chara.h"
#include "game/actors/flow_run.h"
#include "game/loading/game_records.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/flow.h"
#include "model/move_params.h"
#include "tests/game/actors/test_chara.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// A movement command of a kind; time in tenths of a second.
cEdCommand Move(int kind, int time, const std::function<void(cEdMove&)>& edit = nullptr) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Time = static_cast<int16_t>(time);
    cEdMove& m = c.NewMove();
    if (edit) edit(m);
    return c;
}

// A scene of N sub-steps with the hero and a mover that targets it, both
// drawn 32 x 32 with a 16 x 24 body, the mover at (400, 400).
class MoveTest : public ::testing::Test {
protected:
    void Start(int steps = 1) {
        sTestStage stage;
        stage.steps = steps;
        scene = std::make_unique<cTestPlayScene>(stage);
        cEdChara heroDef;
        heroDef.m_Control = 0;
        hero.SetUp(heroDef, {}, 600, 400);
        scene->hero = &hero;
    }
    // Sets the mover up with one always-flow of the command and starts it.
    void Build(const cEdCommand& command, bool flying, bool fixedFacing = true) {
        cEdChara def;
        def.m_Flight = flying ? 1 : 0;
        def.m_FixedFacing = fixedFacing ? 1 : 0;
        cEdFlow flow;
        flow.m_Commands.push_back(command);
        mover.SetUp(def, {flow});
        mover.m_pTarget = &hero;
        mover.FireTrigger(0);
    }
    cFlowRun& Flow() { return mover.m_vFlowRuns.At(0); }
    cCommandRun& Run() { return Flow().m_vCommands.At(0); }
    // One step of the mover's flows; the mover itself stays where it is.
    void Step() {
        mover.m_dVx = mover.m_dVy = 0;
        mover.StepFlows(0);
    }

    CloseHookCounter closes;
    std::unique_ptr<cTestPlayScene> scene;
    cTestChara hero;
    cTestChara mover;
};

TEST_F(MoveTest, DirectionsGiveTheirVelocityWalkingOrFlying) {
    Start();
    Build(Move(cmd::Wait, 1), false, false);
    double vx, vy;
    int facing = -1;
    mover.DirectionVelocity(vx, vy, facing, 1.0, 10);  // up-right, walking
    EXPECT_EQ(vx, 0.7071067811865475);                 // 1.0 / sqrt(2.0), not sqrt(1/2) of the aim
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(facing, 2);
    mover.m_bFlying = 1;
    mover.DirectionVelocity(vx, vy, facing, 1.0, 10);
    EXPECT_EQ(vx, 0.7071067811865475);
    EXPECT_EQ(vy, -0.7071067811865475);
    mover.m_nFacing = 0;
    mover.DirectionVelocity(vx, vy, facing, 2.0, 0);  // forward, facing left
    EXPECT_EQ(vx, -2.0);
    EXPECT_EQ(facing, 1);

    mover.AngleVelocity(vx, vy, facing, 1.0, 11, 0);  // down-right
    EXPECT_GT(vx, 0);
    EXPECT_GT(vy, 0);
    mover.AngleVelocity(vx, vy, facing, 1.0, 2, 90);
    EXPECT_EQ(vx, -std::cos(90 * 0.017453292519943278));  // not pi / 180 of the sine motion
    EXPECT_DOUBLE_EQ(vy, -1.0);

    // The input direction: a walker turns up-right into right.
    Flow().m_nKeyDirAtStart = 7;  // right and up
    scene->m_pCurFlow = &Flow();
    EXPECT_EQ(mover.ResolveDirection(kDirectionInput), 10);
    mover.m_bFlying = 0;
    EXPECT_EQ(mover.ResolveDirection(kDirectionInput), 3);
    mover.DirectionVelocity(vx, vy, facing, 1.0, kDirectionInput);
    EXPECT_EQ(vx, 1.0);
    EXPECT_EQ(vy, 0);

    // A character of fixed facing keeps the facing code it was given.
    mover.m_Def.m_FixedFacing = 1;
    facing = 7;
    mover.DirectionVelocity(vx, vy, facing, 1.0, 2);
    EXPECT_EQ(facing, 7);
}

TEST_F(MoveTest, AStraightMoveToAPointEndsOnArrival) {
    Start();
    auto toPoint = [](bool untilThere) {
        return Move(cmd::StraightMove, 50, [untilThere](cEdMove& m) {
            m.m_DirMode = 1;
            m.m_TargetKind = 1;  // relative
            m.m_TargetX = 3;     // 96 dots at 1 dot a step
            m.m_UseTargetY = 0;
            m.m_UntilTarget = untilThere;
        });
    };
    Build(toPoint(true), true, false);
    for (int i = 0; i < 95; ++i) Step();
    EXPECT_EQ(mover.m_dVx, 1.0);
    EXPECT_EQ(mover.m_nFacing, 1);
    EXPECT_TRUE(Flow().m_bRunning);
    Step();
    EXPECT_FALSE(Flow().m_bRunning);

    Build(toPoint(false), true);
    for (int i = 0; i < 299; ++i) Step();
    EXPECT_TRUE(Flow().m_bRunning);  // its whole time: 5 s
    Step();
    EXPECT_FALSE(Flow().m_bRunning);
}

TEST_F(MoveTest, AStraightMoveOfFixedFacingReversesWhenTheCharacterTurns) {
    Start();
    Build(Move(cmd::StraightMove, 10, [](cEdMove& m) { m.m_Direction = 3; }), false);
    Step();
    EXPECT_EQ(mover.m_dVx, 1.0);
    EXPECT_EQ(mover.m_nFacing, 0);  // fixed: the move does not turn it
    mover.m_nFacing = 1;
    Step();
    EXPECT_EQ(mover.m_dVx, -1.0);
    EXPECT_EQ(mover.m_dVy, 0);
}

TEST_F(MoveTest, InertiaStaysWithinItsLimit) {
    Start();
    Build(Move(cmd::StraightMove, 10, [](cEdMove& m) {
              m.m_Direction = 3;
              m.m_Speed = 200;  // 20 dots a step
              m.m_Inertia = 1;
              m.m_MaxSpeed = 10;  // 1 dot a step
              m.m_TurnFactor = 3.0;
          }),
          false);
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_LE(mover.m_dInertiaVx, 1.0);
    }
    EXPECT_EQ(mover.m_dInertiaVx, 1.0);
    EXPECT_EQ(mover.m_dVx, 0);  // inertia carries the move instead
    // Against the inertial speed the acceleration is multiplied.
    mover.m_dInertiaVx = 0.1;
    mover.m_bDecelX = 1;
    mover.ApplyMove(-0.03, 0, 0, Run(), 0);
    EXPECT_DOUBLE_EQ(mover.m_dInertiaVx, 0.1 + cGameObject::PerSecondToPerStep(-0.03) * 3.0);
    EXPECT_EQ(mover.m_bDecelX, 1);
    mover.ApplyMove(0.03, 0, 0, Run(), 0);
    EXPECT_EQ(mover.m_bDecelX, 0);
}

TEST_F(MoveTest, DurationsFromDistanceNeverDivideByZero) {
    Start(2);
    struct Case {
        int speedMode, speed, time, distance, unit;
        int duration;
        double stepSpeed;
    };
    const Case cases[] = {
        {1, 10, 2, 6, 0, 24, 96.0 / 24},  // time and distance: 6 hbl over 24 steps
        {2, 10, 2, 6, 1, 12, 0.5},        // speed and distance: 6 dots at 0.5 a step
        {2, 0, 2, 6, 0, 24, 0},           // speed 0: the time's duration
        {1, 10, 0, 6, 0, 0, 0},           // time 0: speed 0
    };
    for (const Case& c : cases) {
        Build(Move(cmd::GroundTurnMove, c.time, [&c](cEdMove& m) {
                  m.m_SpeedMode = static_cast<int8_t>(c.speedMode);
                  m.m_Speed = static_cast<int16_t>(c.speed);
                  m.m_Distance = static_cast<int16_t>(c.distance);
                  m.m_DistanceUnit = static_cast<int8_t>(c.unit);
              }),
              false);
        EXPECT_EQ(Run().m_nDuration, c.duration) << c.speedMode << " " << c.speed;
        EXPECT_EQ(Run().m_dSpeed, c.stepSpeed) << c.speedMode << " " << c.speed;
    }
    Build(Move(cmd::CircleMove, 0, [](cEdMove& m) {
              m.m_Radius = 2;
              m.m_Distance = 90;
          }),
          true);
    EXPECT_EQ(Run().m_dSpeed, 0);
    Build(Move(cmd::CircleMove, 3, [](cEdMove& m) {
              m.m_SpeedMode = 1;
              m.m_Speed = 0;
              m.m_Radius = 2;
          }),
          true);
    EXPECT_EQ(Run().m_nDuration, 36);
}

TEST_F(MoveTest, ACircleMoveFollowsTheSine) {
    Start();
    Build(Move(cmd::CircleMove, 10, [](cEdMove& m) {
              m.m_Radius = 2;     // 32 dots
              m.m_Distance = 360; // a whole turn in 60 steps: 6 degrees a step
              m.m_Direction = 1;
          }),
          true);
    EXPECT_EQ(Run().m_nRadius, 32);
    EXPECT_DOUBLE_EQ(Run().m_dSpeed, 6.0);
    Step();
    const double k = 3.141592653589793 / 180;
    EXPECT_NEAR(mover.m_dVx, -k * 32 * 6, 1e-9);  // cos 0 at the start
    EXPECT_NEAR(mover.m_dVy, 0, 1e-9);            // cos 90
    for (int i = 0; i < 15; ++i) Step();            // a quarter turn on
    EXPECT_NEAR(mover.m_dVx, 0, 1e-9);
    EXPECT_NEAR(mover.m_dVy, k * 32 * 6, 1e-9);
}

TEST_F(MoveTest, AChargeWithoutATargetDoesNothing) {
    Start();
    Build(Move(cmd::ChargeMove, 2, [](cEdMove& m) { m.m_Speed = 30; }), true);
    mover.m_pTarget = nullptr;
    const int sequence = mover.m_Anime.Sequence();
    for (int i = 0; i < 12; ++i) {
        Step();
        EXPECT_EQ(mover.m_dVx, 0);
        EXPECT_EQ(mover.m_dVy, 0);
    }
    EXPECT_EQ(mover.m_bMoved, 0);
    EXPECT_EQ(mover.m_Anime.Sequence(), sequence);

    Build(Move(cmd::ChargeMove, 2, [](cEdMove& m) { m.m_Speed = 30; }), true);
    Step();
    EXPECT_DOUBLE_EQ(mover.m_dVx, 3.0);  // the hero is straight to the right
    EXPECT_NEAR(mover.m_dVy, 0, 1e-12);
    EXPECT_EQ(mover.m_bMoved, 1);
    hero.m_dY -= 100;
    Step();
    EXPECT_DOUBLE_EQ(mover.m_dVx, 3.0);  // a charge keeps its first aim
}

TEST_F(MoveTest, AHomingDelayReAimsAtWhereTheTargetWas) {
    Start(2);
    // A delay of 30 frames at 2 sub-steps: 60 steps.
    Build(Move(cmd::HomingMove, 50, [](cEdMove& m) {
              m.m_Radius = 30;
              m.m_Speed = 20;  // 1 dot a step
          }),
          true);
    EXPECT_EQ(Run().m_nRadius, 60);
    const double dx = 200;  // the hero's centre lies 200 dots to the right
    for (int step = 0; step < 180; ++step) {
        Step();
        const double vy = mover.m_dVy;
        if (step < 120) {
            EXPECT_NEAR(vy, 0, 1e-12) << step;  // still toward where it was at step 0
        } else {
            // Toward where it was at step 60, 60 dots further down.
            EXPECT_DOUBLE_EQ(vy, 60 / std::sqrt(dx * dx + 60 * 60)) << step;
        }
        hero.m_dY += 1;
    }
    EXPECT_EQ(Run().m_vHomingPoints.Size(), 1);
}

TEST_F(MoveTest, AGroundMoveTurnsAtALedge) {
    Start();
    Build(Move(cmd::GroundTurnMove, 10), false);
    mover.m_dX = 410;  // the feet over two columns
    mover.ClampX();
    ASSERT_EQ(mover.m_nCellRight, mover.m_nCellLeft + 1);
    const int row = static_cast<int>(mover.m_dBottom + 1.1) >> 5;
    scene->PutBlock(mover.m_nCellLeft, row, 1);
    scene->PutBlock(mover.m_nCellRight, row, 1);
    mover.m_nFacing = 1;
    Step();
    EXPECT_EQ(Run().m_nFacingCode, 0);  // flat ground
    EXPECT_EQ(mover.m_dVx, 1.0);
    EXPECT_EQ(mover.m_nFacing, 1);
    scene->PutBlock(mover.m_nCellRight, row, 0);  // the right foot over a gap
    Step();
    EXPECT_EQ(Run().m_nFacingCode, 1);
    EXPECT_EQ(mover.m_nFacing, 0);  // turned, although its facing is fixed
}

TEST_F(MoveTest, APushingBlockCharacterIsFollowedByItsId) {
    Start();
    Build(Move(cmd::GroundTurnMove, 10), false);
    cTestChara carrier;
    carrier.SetUp(cEdChara(), {}, 300, 400);
    carrier.m_nId = 77;
    scene->npcs.push_back(&carrier);
    mover.m_nFacing = 1;
    mover.m_bPushedByBlockChara = 1;
    mover.m_nCarrierId = 77;
    mover.m_dCarrierX = carrier.m_dX - 2;  // the carrier moved 2 dots right since
    Step();
    EXPECT_EQ(Run().m_nFacingCode, 1);
    EXPECT_EQ(mover.m_nFacing, 0);
    EXPECT_EQ(mover.m_dVx, 1.0 + 2);
    EXPECT_EQ(mover.m_bPushedByBlockChara, 0);
    mover.m_bPushedByBlockChara = 1;
    mover.m_nCarrierId = 5;  // gone
    Step();
    EXPECT_EQ(mover.m_bPushedByBlockChara, 0);
}

TEST_F(MoveTest, TheFacingChangesOnlyWhenItIsFixed) {
    Start();
    cEdCommand turn;
    turn.m_Kind = cmd::ChangeFacing;
    turn.m_Time = 2;  // 12 steps: turns at steps 1 and 9 (a repeat period of 8 steps)
    turn.m_Sound = 4;
    turn.m_Params.assign(1, 1);  // face right
    Build(turn, false, false);
    mover.m_nFacing = 0;
    for (int i = 0; i < 12; ++i) Step();
    EXPECT_EQ(mover.m_nFacing, 0);
    EXPECT_EQ(scene->CallCount("PlayUserSe"), 0);

    Build(turn, false, true);
    mover.m_nFacing = 0;
    for (int i = 0; i < 12; ++i) Step();
    EXPECT_EQ(mover.m_nFacing, 1);
    EXPECT_EQ(scene->CallCount("PlayUserSe"), 2);
    EXPECT_EQ(scene->calls.back().args, std::vector<int>{4});

    turn.m_Params.assign(1, 3);  // away from the target, which is to the right
    Build(turn, false, true);
    mover.m_nFacing = 1;
    Step();
    EXPECT_EQ(mover.m_nFacing, 0);
}

TEST_F(MoveTest, CancellingStopsEverythingForTheFrame) {
    Start();
    Build(Move(cmd::DisableMove, 1), false);
    mover.m_dInertiaVx = 2;
    mover.m_dForcedVy = -3;
    mover.m_bPinScreenX = mover.m_bPinScreenY = 1;
    mover.m_dVx = 4;
    mover.StepFlows(0);
    EXPECT_EQ(mover.m_dVx, 0);
    EXPECT_EQ(mover.m_dInertiaVx, 0);
    EXPECT_EQ(mover.m_dForcedVy, 0);
    EXPECT_EQ(mover.m_bPinScreenX + mover.m_bPinScreenY, 0);
    EXPECT_EQ(mover.m_bMoveDisabled, 1);
}

TEST_F(MoveTest, OffScreenACharacterComesBack) {
    Start();
    Build(Move(cmd::AvoidOffscreenMove, 1, [](cEdMove& m) { m.m_Direction = 2; }), true);
    mover.m_dX = scene->m_AxisX.m_dPos + 700;  // beyond the right edge
    mover.ClampX();
    Step();
    EXPECT_EQ(mover.m_dVx, -1.0);
    Build(Move(cmd::AvoidOffscreenMove, 1, [](cEdMove& m) { m.m_Direction = 2; }), true);
    Step();
    EXPECT_EQ(mover.m_dVx, 0);
}

}  // namespace
}  // namespace t4test
