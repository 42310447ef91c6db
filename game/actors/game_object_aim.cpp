// Aiming a move at a point, made up for the automatic scrolling of the view.
#include <cmath>

#include "game/actors/game_object.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_system.h"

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

// The velocity of magnitude v whose difference from the scroll velocity
// (sx, sy) points along (dx, dy), for a mover that does not scroll aiming at
// a target that does. False where a divisor is 0 (what was written so far
// stays); a negative root leaves (vx, vy) as they were.
bool Intercept(double& vx, double& vy, double dx, double dy, double fromX, double fromY, double toX, double toY,
               double sx, double sy) {
    const double p = dx * dx;
    const double d = dy * dy;
    const double r = p * sy * sy + d * sx * sx - 2 * dx * dy * sx * sy;
    const double v = std::sqrt(vx * vx + vy * vy);
    if (std::fabs(dy) >= std::fabs(dx)) {
        if (d == 0) return false;
        const double w = p / d + 1;
        const double y = (2 * sy * p - 2 * dx * dy * sx) / d;
        const double disc = y * y - 4 * w * (r / d - v * v);
        if (disc < 0) return true;
        vy = (y + std::sqrt(disc)) / (2 * w);
        if (dy < 0) vy = -vy;
        if (sy - vy == 0) return false;
        const double t = (fromY - toY) / (sy - vy);
        if (t == 0) return false;
        vx = (dx + t * sx) / t;
    } else {
        const double w = d / p + 1;
        const double y = (2 * sx * d - 2 * dx * dy * sy) / p;
        const double disc = y * y - 4 * w * (r / p - v * v);
        if (disc < 0) return true;
        vx = (y + std::sqrt(disc)) / (2 * w);
        if (dx < 0) vx = -vx;
        if (sx - vx == 0) return false;
        const double t = (fromX - toX) / (sx - vx);
        if (t == 0) return false;
        vy = (dy + t * sy) / t;
    }
    return true;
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
