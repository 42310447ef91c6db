// Aiming a move at a point, made up for the automatic scrolling of the view.
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/flow_run.h"
#include "game/actors/game_object.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_system.h"
#include "model/command.h"

namespace {

constexpr double kHalfSqrt2 = 0.7071067811865476;  // sqrt(1/2)

const cScrollAxis& AxisX() { return g_pPlayScene->m_AxisX; }
const cScrollAxis& AxisY() { return g_pPlayScene->m_AxisY; }
bool OldAutoScrollMoves() { return g_System.m_bOldAutoScrollMoves != 0; }

// The speed of an axis that scrolls by itself this step, else 0.
double MovingSpeed(const cScrollAxis& a) { return a.IsMoving() ? a.m_dAutoSpeed : 0; }

void AddScroll(double& vx, double& vy, double sign) {
    vx += sign * MovingSpeed(AxisX());
    vy += sign * MovingSpeed(AxisY());
}

int FacingOf(double vx) {
    if (vx < 0) return 1;
    if (vx > 0) return 2;
    return 0;
}

// The velocity of magnitude |(vx, vy)| whose difference from the scroll
// velocity (sx, sy) points along (dx, dy), for a mover that does not scroll
// aiming at a target that does. Solved on the major axis (the longer of dx,
// dy) and written in axis order by the caller. False where a divisor is 0
// (what was written so far stays); a negative root leaves the velocity as it
// was.
bool InterceptOnMajorAxis(double& vMajor, double& vMinor, double dMajor, double dMinor, double fromMajor,
                          double toMajor, double sMajor, double sMinor) {
    const double major2 = dMajor * dMajor;
    const double minor2 = dMinor * dMinor;
    const double r = minor2 * sMajor * sMajor + major2 * sMinor * sMinor - 2 * dMinor * dMajor * sMinor * sMajor;
    const double v = std::sqrt(vMajor * vMajor + vMinor * vMinor);
    if (major2 == 0) return false;
    const double w = minor2 / major2 + 1;
    const double y = (2 * sMajor * minor2 - 2 * dMinor * dMajor * sMinor) / major2;
    const double disc = y * y - 4 * w * (r / major2 - v * v);
    if (disc < 0) return true;
    vMajor = (y + std::sqrt(disc)) / (2 * w);
    if (dMajor < 0) vMajor = -vMajor;
    if (sMajor - vMajor == 0) return false;
    const double t = (fromMajor - toMajor) / (sMajor - vMajor);
    if (t == 0) return false;
    vMinor = (dMinor + t * sMinor) / t;
    return true;
}

bool Intercept(double& vx, double& vy, double dx, double dy, double fromX, double fromY, double toX, double toY,
               double sx, double sy) {
    if (std::fabs(dy) >= std::fabs(dx)) return InterceptOnMajorAxis(vy, vx, dy, dx, fromY, toY, sy, sx);
    return InterceptOnMajorAxis(vx, vy, dx, dy, fromX, toX, sx, sy);
}

}  // namespace

int cGameObject::AimVelocity(double& vx, double& vy, int& facing, const cGameObject* target, double fromX,
                             double fromY, double toX, double toY, double speed, int moverSync, int noFlee,
                             int arriveTest) {
    vx = vy = 0;
    const double dx = toX - fromX;
    const double dy = toY - fromY;
    const bool targetSyncs = target && target->m_bAutoScrollSync;
    if (!noFlee && speed < 0) {
        // Away from the target along a diagonal; a target straight above or
        // level counts as lying to the left or above.
        const double t = std::fabs(speed) * kHalfSqrt2;
        vx = fromX < toX ? -t : t;
        vy = fromY < toY ? -t : t;
        facing = FacingOf(vx);
        if (OldAutoScrollMoves())
            AddScroll(vx, vy, 1);
        else if (target && (moverSync != 0) != targetSyncs)
            AddScroll(vx, vy, -1);
        return 0;
    }
    double dist = std::sqrt(dx * dx + dy * dy);
    if (dist == 0) dist = 1;
    vx = speed * dx / dist;
    vy = speed * dy / dist;
    if (OldAutoScrollMoves()) {
        AddScroll(vx, vy, 1);
    } else if (!target) {
        // a fixed point: nothing to make up for
    } else if (!targetSyncs) {
        AddScroll(vx, vy, -1);
    } else if (moverSync) {
        // both scroll: nothing to make up for
    } else if (AxisX().IsMoving() || AxisY().IsMoving()) {
        if (!Intercept(vx, vy, dx, dy, fromX, fromY, toX, toY, MovingSpeed(AxisX()), MovingSpeed(AxisY())))
            return 0;
    }
    facing = FacingOf(vx);
    return arriveTest && std::fabs(dx) < std::fabs(speed) && std::fabs(dy) < std::fabs(speed) ? 1 : 0;
}

int cGameObject::AimVelocityX(double& vx, double& vy, int& facing, const cGameObject* target, double fromX,
                              double toX, double speed, int moverSync, int arriveTest) {
    if (fromX >= toX) {
        facing = 1;
        vx = -speed;
    } else {
        facing = 2;
        vx = speed;
    }
    if (!moverSync && target && target->m_bAutoScrollSync && OldAutoScrollMoves()) vx += MovingSpeed(AxisX());
    vy = 0;
    return arriveTest && std::fabs(speed) > std::fabs(fromX - toX) ? 1 : 0;
}

int cGameObject::AimVelocityY(double& vx, double& vy, int& facing, const cGameObject* target, double fromY,
                              double toY, double speed, int moverSync, int arriveTest) {
    vy = fromY >= toY ? -speed : speed;
    if (!moverSync && target && target->m_bAutoScrollSync && OldAutoScrollMoves()) vy += MovingSpeed(AxisY());
    facing = 0;
    vx = 0;
    return arriveTest && std::fabs(speed) > std::fabs(fromY - toY) ? 1 : 0;
}

// ---- aiming a command run ----

namespace {
double CentreX(const cGameObject& o) { return o.m_rcScreen.left + o.m_nGraphicWidth / 2; }
double CentreY(const cGameObject& o) { return o.m_rcScreen.top + o.m_nGraphicHeight / 2; }
}  // namespace

void cGameObject::AimAt(cCommandRun& run, const cGameObject* target, double targetX, double targetY, int moverSync,
                        int stopAtTarget) {
    const int arrived = AimVelocity(run.m_dVx, run.m_dVy, run.m_nFacingCode, target, CentreX(*this), CentreY(*this),
                                    targetX, targetY, run.m_dSpeed, moverSync, 0, stopAtTarget);
    if (arrived && stopAtTarget) SetCentreAndReset(TruncToInt(targetX), TruncToInt(targetY), run);
}

void cGameObject::AimAtX(cCommandRun& run, const cGameObject* target, double targetX, int moverSync,
                         int stopAtTarget) {
    const int arrived = AimVelocityX(run.m_dVx, run.m_dVy, run.m_nFacingCode, target, CentreX(*this), targetX,
                                     run.m_dSpeed, moverSync, stopAtTarget);
    if (arrived && stopAtTarget) SetCentreXAndReset(TruncToInt(targetX), run);
}

void cGameObject::AimAtY(cCommandRun& run, const cGameObject* target, double targetY, int moverSync,
                         int stopAtTarget) {
    const int arrived = AimVelocityY(run.m_dVx, run.m_dVy, run.m_nFacingCode, target, CentreY(*this), targetY,
                                     run.m_dSpeed, moverSync, stopAtTarget);
    if (arrived && stopAtTarget) SetCentreYAndReset(TruncToInt(targetY), run);
}

void cGameObject::TargetPoint(const cCommandRun& run, int& x, int& y) const {
    const cEdMove* move = run.Command().GetMove();
    const bool fixX = move && move->m_NoHorizontal;
    const bool fixY = move && move->m_NoVertical;
    const int cx = SatInt(static_cast<int64_t>(m_rcScreen.left) + m_nGraphicWidth / 2 + run.m_nTargetX);
    const int cy = SatInt(static_cast<int64_t>(m_rcScreen.top) + m_nGraphicHeight / 2 + run.m_nTargetY);
    if (!fixX || fixY) x = cx;
    if (!fixY) y = cy;
}
