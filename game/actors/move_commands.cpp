// The movement commands: straight, ground, circle, charge, homing and
// off-screen moves, cancelling movement, the change of facing and the jump.
#include "game/actors/move_commands.h"

#include <algorithm>
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/flow_run.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "model/command.h"
#include "model/move_params.h"

namespace {

// Turns the atan2 result in CmdChargeMove into degrees.
constexpr double kRadiansToDegrees = 57.29577951308232;  // 180 / pi

// Set-up types of the straight move.
constexpr int kByTargetPoint = 1;
// Time and speed types.
constexpr int kTimeAndDistance = 1;
// Distance is given, so SetDuration works out the duration from the speed.
constexpr int kSpeedAndDistance = 2;
// In the circle move, speed mode 1 works out the duration and mode 0 works out the speed.
constexpr int kCircleBySpeed = 1;

// Directions of the change of facing.
namespace turn {
// Values of the change-of-facing command's first parameter.
enum : int { Left = 0, Right, TowardTarget, AwayFromTarget, TowardLastWall, AwayFromLastWall };
}

const cEdStage& Stage() { return g_LoadedStage; }

int CentreX(cChara& c) {
    // The screen rect is refreshed first so the centre reflects the current position.
    c.UpdateScreenRect();
    return c.m_rcScreen.left + c.m_nGraphicWidth / 2;
}

// The angle of a straight or charge move: with the clone's share, mirrored
// for a character placed facing right when the move asks so, below 360.
void SetUpAngle(cCommandRun& run, const cEdMove& move, int clone, int facing) {
    // Computed in 64 bits. Example: angle 30, clone 2 and clone share 15 give 60, or 300 when
    // mirrored. Only values of 360 and above are reduced.
    int64_t angle = move.m_Angle + int64_t{clone} * move.m_AngleClone;
    if (facing == 1 && move.m_MirrorRotation) angle = 360 - angle;
    if (angle >= 360) angle %= 360;
    run.m_nAngle = SatInt(angle);
}

// The target offsets in dots, mirrored for a character placed facing right.
void SetUpTargetOffsets(cCommandRun& run, const cEdMove& move, int facing) {
    // Blocks of 32 plus dots. Example: block 2 and dot 5 give 69.
    int x = move.m_TargetXDot + move.m_TargetX * 32;
    int y = move.m_TargetYDot + move.m_TargetY * 32;
    if (facing == 1 && move.m_MirrorX) x = -x;
    if (facing == 1 && move.m_MirrorY) y = -y;
    run.m_nTargetX = x;
    run.m_nTargetY = y;
}

void SetDurationUnlessTimed(cCommandRun& run, const cEdMove& move, const cChara& chara) {
    // Speed mode 0 keeps the duration and speed as they were set; the other modes let SetDuration
    // derive one from the other.
    if (move.m_SpeedMode != 0) run.SetDuration(run.Command(), chara.m_sClone);
}

// True on the first step of a run (and marks it past).
bool FirstStep(cCommandRun& run) {
    // m_bFirstStep set means the run is already past its first step.
    if (run.m_bFirstStep) return false;
    run.m_bFirstStep = 1;
    return true;
}

}  // namespace

int RepeatPeriodSteps() { return Stage().m_HitSteps8; }

void cCommandRun::SetDuration(const cEdCommand& command, int cloneValue) {
    const cEdMove* move = command.GetMove();
    if (!move) return;
    int64_t distance = move->m_Distance + int64_t{cloneValue} * move->m_DistanceClone;
    // Units other than 1 are multiplied by 16. Example: distance 4 becomes 64; over a duration of
    // 32 that is speed 2 in mode 1. In mode 2 at speed 3 it is duration 21, truncated.
    if (move->m_DistanceUnit != 1) distance *= 16;
    if (move->m_SpeedMode == kTimeAndDistance)
        m_dSpeed = m_nDuration != 0 ? static_cast<double>(distance) / m_nDuration : 0;
    else if (move->m_SpeedMode == kSpeedAndDistance && m_dSpeed != 0)
        m_nDuration = TruncToInt(static_cast<double>(distance) / m_dSpeed);
}

// ---- set-ups ----

void SetUpStraightMove(cCommandRun& run, cChara& chara, int facing) {
    const cEdMove* move = run.Command().GetMove();
    if (!move) return;
    SetUpAngle(run, *move, chara.m_sClone, facing);
    // Target offsets are needed only when the move aims at a point.
    if (move->m_DirMode == kByTargetPoint) SetUpTargetOffsets(run, *move, facing);
    SetDurationUnlessTimed(run, *move, chara);
}

void SetUpDurationOnly(cCommandRun& run, cChara& chara, int) {
    if (const cEdMove* move = run.Command().GetMove()) SetDurationUnlessTimed(run, *move, chara);
}

void SetUpCircleMove(cCommandRun& run, cChara& chara, int facing) {
    const cEdMove* move = run.Command().GetMove();
    if (!move) return;
    const int64_t c = chara.m_sClone;
    const int64_t n = Stage().m_HitSteps;
    int sense = move->m_Direction;
    int64_t base = 0;
    if (facing == 1) {
        if (move->m_MirrorX) {
            // MirrorX swaps senses 0 and 1 and adds 180 to both angles. MirrorY swaps them again,
            // so with both, the sense is kept and the 180 stays. Senses 2 and 3 are never swapped.
            if (sense == 0 || sense == 1) sense = 1 - sense;
            base = 180;
        }
        if (move->m_MirrorY && (sense == 0 || sense == 1)) sense = 1 - sense;
    }
    run.m_nDirection = sense;
    // The radius is clamped to 0..20, then scaled by 16 and by the step count. Example: radius 3
    // with n 2 gives 96.
    run.m_nRadius = SatInt(std::clamp<int64_t>(move->m_Radius + c * move->m_RadiusClone, 0, 20) * 16 * n);
    // The circle dialog keeps its end angle in the distance field.
    run.m_nStartAngle = SatInt((base + move->m_Angle + c * move->m_AngleClone) * n);
    run.m_nEndAngle = SatInt((base + move->m_Distance + c * move->m_DistanceClone) * n);
    const double span = std::fabs(static_cast<double>(run.m_nEndAngle) - run.m_nStartAngle);
    const double f = Stage().m_HitStepsReal;
    if (move->m_SpeedMode == kCircleBySpeed) {
        // Example: start 0, end 180, n 1, f 1, speed 2 gives a duration of 90 steps.
        if (run.m_dSpeed != 0) run.m_nDuration = TruncToInt(std::fabs(span / run.m_dSpeed / f));
    } else if (move->m_SpeedMode == 0) {
        run.m_dSpeed = run.m_nDuration != 0 ? span / run.m_nDuration / f : 0;
    }
}

void SetUpChargeMove(cCommandRun& run, cChara& chara, int facing) {
    const cEdMove* move = run.Command().GetMove();
    if (!move) return;
    SetUpAngle(run, *move, chara.m_sClone, facing);
    SetUpTargetOffsets(run, *move, facing);
    SetDurationUnlessTimed(run, *move, chara);
}

void SetUpHomingMove(cCommandRun& run, cChara& chara, int facing) {
    const cEdMove* move = run.Command().GetMove();
    if (!move) return;
    SetUpTargetOffsets(run, *move, facing);
    // The homing move keeps its delay (in the dialog's radius field) in steps.
    run.m_nRadius =
        SatInt((move->m_Radius + int64_t{chara.m_sClone} * move->m_RadiusClone) * int64_t{Stage().m_HitSteps});
    SetDurationUnlessTimed(run, *move, chara);
}

// ---- handlers ----

void CmdStraightMove(cChara& chara, cCommandRun& run) {
    // Every move handler clears the move marks before anything else.
    chara.ClearMoveMarks();
    const cEdMove* move = run.Move();
    if (!move) return;
    // The velocity is chosen once on the first step: toward a point, by a nonzero angle, or by
    // direction alone. Later steps reuse it.
    if (FirstStep(run)) {
        if (move->m_DirMode == kByTargetPoint)
            chara.PointVelocity(run.m_dVx, run.m_dVy, run.m_nFacingCode, run.m_dSpeed, run.m_nTargetX,
                                run.m_nTargetY, *move, run.m_nRemaining);
        else if (run.m_nAngle != 0)
            chara.AngleVelocity(run.m_dVx, run.m_dVy, run.m_nFacingCode, run.m_dSpeed, run.m_nDirection,
                                run.m_nAngle);
        else
            chara.DirectionVelocity(run.m_dVx, run.m_dVy, run.m_nFacingCode, run.m_dSpeed, run.m_nDirection);
        // A character that does not fly never moves vertically, on the first step or after.
        if (!chara.m_bFlying) run.m_dVy = 0;
    } else {
        if (!chara.m_bFlying) run.m_dVy = 0;
        // When the move asks for it, a fixed-facing character reverses its velocity whenever its
        // facing has changed since the last step.
        if (move->m_ReverseOnTurn && chara.m_Def.m_FixedFacing && chara.m_nFacing != run.m_nLastFacing) {
            run.m_dVx = -run.m_dVx;
            run.m_dVy = -run.m_dVy;
        }
    }
    chara.ApplyMove(run.m_dVx, run.m_dVy, run.m_nFacingCode, run, 0);
    // The facing is recorded after the move, for the next step's comparison.
    run.m_nLastFacing = chara.m_nFacing;
}

void CmdGroundTurnMove(cChara& chara, cCommandRun& run) {
    chara.ClearMoveMarks();
    const cEdMove* move = run.Move();
    // A flying character does not move under the ground move.
    if (!move || chara.m_bFlying) return;
    // While a forced velocity acts, the character walks straight in its direction at the run's
    // speed, and GroundTurnStep is skipped.
    if (chara.m_dForcedVx != 0 || chara.m_dForcedVy != 0) {
        run.m_dVx = chara.DirSign() * run.m_dSpeed;
        run.m_dVy = 0;
        run.m_nFacingCode = 0;
    } else {
        chara.GroundTurnStep(run, *move);
    }
    chara.ApplyMove(run.m_dVx, run.m_dVy, run.m_nFacingCode, run, 1);
}

void CmdCircleMove(cChara& chara, cCommandRun& run) {
    chara.ClearMoveMarks();
    const cEdMove* move = run.Move();
    // A zero radius gives no circle and no motion.
    if (!move || run.m_nRadius == 0) return;
    // Both phases begin at the start angle.
    if (FirstStep(run)) run.m_dPhaseX = run.m_dPhaseY = run.m_nStartAngle;
    // Direction 2 turns the way the character faces, 3 the other way.
    int sense = run.m_nDirection;
    // Direction 2 becomes 1 when facing 1, otherwise 0; direction 3 is the reverse.
    if (sense == 2) sense = chara.m_nFacing == 1 ? 1 : 0;
    if (sense == 3) sense = chara.m_nFacing == 1 ? 0 : 1;
    // How far the phase advances each step: the real step count times the speed.
    const double d = Stage().m_HitStepsReal * run.m_dSpeed;
    run.m_dVx = run.m_dVy = 0;
    if (!move->m_NoHorizontal)
        run.m_dVx -= cGameObject::SineVelocity(run.m_nRadius, 1, run.m_dPhaseX, d, 0) * run.m_dSpeed;
    // Only a flying character gets a vertical part. Its phase offset of 90 or 270 sets which way
    // round it circles.
    if (!move->m_NoVertical && chara.m_bFlying)
        run.m_dVy -= cGameObject::SineVelocity(run.m_nRadius, 1, run.m_dPhaseY, d, sense == 1 ? 90 : 270) *
                     run.m_dSpeed;
    chara.ApplyMove(run.m_dVx, run.m_dVy, 0, run, 0);
}

void CmdChargeMove(cChara& chara, cCommandRun& run) {
    chara.ClearMoveMarks();
    const cEdMove* move = run.Move();
    if (!move) return;
    if (FirstStep(run)) {
        cChara* target = chara.m_pTarget;
        // A missing or dead target on the first step leaves the whole run idle, with zero
        // velocity.
        run.m_bIdle = !target || target->m_bDead;
        if (run.m_bIdle) {
            run.m_dVx = run.m_dVy = 0;
            return;
        }
        // A flying character aims in two dimensions. A grounded one aims only horizontally, at the
        // target's centre plus the target offset.
        if (chara.m_bFlying) {
            target->UpdateScreenRect();
            int x = 0, y = 0;
            target->TargetPoint(run, x, y);
            chara.AimMove(run, *move, target, x, y);
        } else {
            run.m_dVx = run.m_dVy = 0;
            if (!move->m_NoHorizontal)
                cGameObject::AimVelocityX(run.m_dVx, run.m_dVy, run.m_nFacingCode, target, CentreX(chara),
                                          CentreX(*target) + run.m_nTargetX, run.m_dSpeed, chara.m_bAutoScrollSync,
                                          0);
        }
        if (run.m_nAngle != 0) {
            // A nonzero angle turns the aimed direction. The direction is atan2(vx, vy) in degrees
            // plus 90, the angle is added and wrapped to int16, and the result is converted by
            // kMoveAngleToRadians. A grounded character changes only vx.
            const int toward = TruncToInt(std::atan2(run.m_dVx, run.m_dVy) * kRadiansToDegrees + 90);
            const double a = static_cast<int16_t>(toward + run.m_nAngle) * kMoveAngleToRadians;
            run.m_dVx = run.m_dSpeed * std::cos(a);
            if (chara.m_bFlying) run.m_dVy = -run.m_dSpeed * std::sin(a);
        }
    } else {
        // An idle run never moves.
        if (run.m_bIdle) return;
        if (!chara.m_bFlying) run.m_dVy = 0;
    }
    chara.ApplyMove(run.m_dVx, run.m_dVy, run.m_nFacingCode, run, 0);
}

void CmdHomingMove(cChara& chara, cCommandRun& run) {
    chara.ClearMoveMarks();
    const cEdMove* move = run.Move();
    cChara* target = chara.m_pTarget;
    // With no live target nothing moves and the step counter stays.
    if (!move || !target || target->m_bDead) return;
    const int delay = run.m_nRadius;
    // Where to aim in this step: the target now (no delay), or, every
    // `delay` steps, where it was `delay` steps ago; false keeps the velocity.
    auto aimPoint = [&](cCommandRun::sPoint now, cCommandRun::sPoint& at) {
        const bool first = FirstStep(run);
        if (delay <= 0) {
            at = now;
            return true;
        }
        if (first) {
            run.m_vHomingPoints.assign(1, now);
            at = now;
            return true;
        }
        // Between multiples of the delay the velocity is kept. At each multiple the aim goes to
        // the oldest queued point, and the current point replaces it, so the aim lags one period.
        // Example: with a delay of 8, step 8 aims where the target was at step 0.
        if (run.m_nStepCounter % delay != 0 || run.m_vHomingPoints.empty()) return false;
        at = run.m_vHomingPoints.front();
        run.m_vHomingPoints.push_back(now);
        run.m_vHomingPoints.erase(run.m_vHomingPoints.begin());
        return true;
    };
    cCommandRun::sPoint at;
    if (chara.m_bFlying) {
        target->UpdateScreenRect();
        cCommandRun::sPoint now;
        target->TargetPoint(run, now.x, now.y);
        if (aimPoint(now, at)) chara.AimMove(run, *move, target, at.x, at.y);
    } else {
        if (move->m_NoHorizontal) return;
        // A grounded character aims only at X, the target's centre plus the offset.
        if (aimPoint({CentreX(*target) + run.m_nTargetX, 0}, at)) {
            run.m_dVx = run.m_dVy = 0;
            chara.UpdateScreenRect();
            chara.AimAtX(run, target, at.x, chara.m_bAutoScrollSync, move->m_NoJitter);
        }
        // A grounded character's vertical velocity is forced to 0 every step.
        run.m_dVy = 0;
    }
    chara.ApplyMove(run.m_dVx, run.m_dVy, run.m_nFacingCode, run, 0);
    // The counter advances after the move; aimPoint reads it on the next step.
    ++run.m_nStepCounter;
}

void CmdAvoidOffscreenMove(cChara& chara, cCommandRun& run) {
    chara.ClearMoveMarks();
    const cEdMove* move = run.Move();
    if (!move) return;
    chara.AvoidOffscreenStep(run, *move);
    if (!chara.m_bFlying) run.m_dVy = 0;
    chara.ApplyMove(run.m_dVx, run.m_dVy, run.m_nFacingCode, run, 0);
    ++run.m_nStepCounter;
}

void CmdDisableMove(cChara& chara, cCommandRun&) {
    chara.m_dVx = chara.m_dVy = 0;
    chara.m_dInertiaVx = chara.m_dInertiaVy = 0;
    chara.m_dForcedVx = chara.m_dForcedVy = 0;
    chara.ClearMoveMarks();
    // Every velocity is already cleared; the flag marks the character as unable to move.
    chara.m_bMoveDisabled = 1;
}

void CmdChangeFacing(cChara& chara, cCommandRun& run) {
    // Others are turned by their movement.
    if (!chara.m_Def.m_FixedFacing) return;
    // The turn and its sound happen only at count 0. The counter then cycles up to
    // RepeatPeriodSteps. Example: with a period of 8 it turns on steps 0, 8 and 16.
    if (run.m_nStepCounter == 0) {
        const cEdCommand& command = run.Command();
        g_pPlayScene->PlayUserSe(command.m_Sound);
        cChara* target = chara.m_pTarget;
        switch (command.m_Params.At(0)) {
            case turn::Left: chara.m_nFacing = 0; break;
            case turn::Right: chara.m_nFacing = 1; break;
            case turn::TowardTarget:
            case turn::AwayFromTarget:
                if (target) {
                    // 1 when the target's centre is strictly to the right; equal centres count as
                    // left.
                    const int right = CentreX(*target) > CentreX(chara) ? 1 : 0;
                    chara.m_nFacing = command.m_Params.At(0) == turn::TowardTarget ? right : 1 - right;
                }
                break;
            case turn::TowardLastWall:
            case turn::AwayFromLastWall:
                // A wall side other than 0 or 1 leaves the facing unchanged.
                if (chara.m_nWallSide == 0 || chara.m_nWallSide == 1)
                    chara.m_nFacing =
                        command.m_Params.At(0) == turn::TowardLastWall ? chara.m_nWallSide : 1 - chara.m_nWallSide;
                break;
            default: break;
        }
    }
    if (++run.m_nStepCounter >= RepeatPeriodSteps()) run.m_nStepCounter = 0;
}

void CmdJump(cChara& chara, cCommandRun& run) {
    chara.ClearMoveMarks();
    chara.Jump(run);
    // The counter advances after each jump step.
    ++run.m_nStepCounter;
}
