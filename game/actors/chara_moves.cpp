// The movement primitives the movement commands share: directions, the
// velocity of a direction, an angle or a point, the ledge walk, aiming, the
// return from off screen and the application of a step's velocity.
#include <algorithm>
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/directions.h"
#include "game/actors/flow_run.h"
#include "game/actors/move_commands.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "model/command_tables.h"
#include "model/move_params.h"

namespace {

// The facing code a direction code writes: 1 left, 2 right, 0 neither.
int FacingCodeOf(int code) {
    switch (code) {
        case dir::Left:
        case dir::UpLeft:
        case dir::DownLeft: return 1;
        case dir::Right:
        case dir::UpRight:
        case dir::DownRight: return 2;
        default: return 0;
    }
}

bool IsDirectionCode(int code) { return code >= dir::Left && code <= dir::DownRight; }

// The sides a direction code points to.
struct sSides {
    bool left = false, right = false, up = false, down = false;
};
sSides SidesOf(int code) {
    sSides s;
    s.left = code == dir::Left || code == dir::UpLeft || code == dir::DownLeft;
    s.right = code == dir::Right || code == dir::UpRight || code == dir::DownRight;
    s.up = code == dir::Up || code == dir::UpLeft || code == dir::UpRight;
    s.down = code == dir::Down || code == dir::DownLeft || code == dir::DownRight;
    return s;
}

// Strictly opposite signs.
bool Opposite(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

double ScreenCentreX(const cGameObject& o) { return o.m_rcScreen.left + o.m_nGraphicWidth / 2; }
double ScreenCentreY(const cGameObject& o) { return o.m_rcScreen.top + o.m_nGraphicHeight / 2; }

// The offset along one axis from the own centre to a point of a kind:
// 0 relative to the placement, 1 relative, 2 absolute (blocks of the stage
// proper), 3 on the screen; any other kind gives 0.
double PointOffset(int kind, double p, double start, double centre, const cScrollAxis& axis) {
    const double here = centre + axis.m_dPos;
    switch (kind) {
        case 0: return (p + start) - here;
        case 1: return p;
        case 2: return (static_cast<double>(axis.m_nMargin) * 32 + p + 16) - here;
        case 3: return (p + axis.m_dPos + 16) - here;
        default: return 0;
    }
}

// One axis of the return from off screen, while the view scrolls by itself
// at `scroll` (dots per step): `nearEdge` is the far screen coordinate the
// near side must not pass (608 or 448), `view` the view size and `extent`
// the map size.
double ReturnOnScrollingAxis(bool towardLow, bool towardHigh, int low, int high, double scroll, double s,
                             const cScrollAxis& axis, int nearEdge) {
    const double d = std::fabs(scroll + 1);
    const double p = axis.m_dPos;
    const double far = static_cast<double>(axis.m_nGridExtent) - axis.m_nViewSize;
    if (towardLow && low > nearEdge - d && p > 0 && scroll + p <= far) return scroll - s;
    if (towardHigh && high < d + 32 && scroll + p > 0 && p < far) return scroll + s;
    return 0;
}

}  // namespace

int cChara::DirectionCodeOf(int index) const {
    const bool right = m_nFacing == 1;
    switch (index) {
        case 0: return right ? dir::Right : dir::Left;
        case 1: return right ? dir::Left : dir::Right;
        case 4: return right ? dir::Down : dir::Up;
        case 5: return right ? dir::Up : dir::Down;
        case kDirectionInput: {
            const cFlowRun* flow = g_pPlayScene->m_pCurFlow;
            return DirectionCode(flow ? flow->m_nKeyDirAtStart : 0, right);
        }
        default: return index;
    }
}

int cChara::ResolveDirection(int index) const {
    int code = DirectionCodeOf(index);
    if (index == kDirectionInput && !m_bFlying) {
        if (code == dir::UpLeft || code == dir::DownLeft) code = dir::Left;
        if (code == dir::UpRight || code == dir::DownRight) code = dir::Right;
    }
    return code;
}

void cChara::DirectionVelocity(double& vx, double& vy, int& facing, double speed, int index) const {
    vx = vy = 0;
    const int c = ResolveDirection(index);
    if (!IsDirectionCode(c)) return;
    const sSides s = SidesOf(c);
    const bool diagonal = (s.left || s.right) && (s.up || s.down);
    const double h = diagonal ? speed * kDiagonal : speed;
    if (s.left) vx -= h;
    if (s.right) vx += h;
    if (m_bFlying) {
        if (s.up) vy -= h;
        if (s.down) vy += h;
    }
    if (!m_Def.m_FixedFacing) facing = FacingCodeOf(c);
}

void cChara::AngleVelocity(double& vx, double& vy, int& facing, double speed, int index, int angle) const {
    vx = vy = 0;
    const int c = ResolveDirection(index);
    if (!m_Def.m_FixedFacing && IsDirectionCode(c)) facing = FacingCodeOf(c);
    const double a = (DirectionBaseAngle(c) + static_cast<double>(angle)) * kMoveAngleToRadians;
    vx = -std::cos(a) * speed;
    if (m_bFlying) vy = -std::sin(a) * speed;
}

void cChara::PointVelocity(double& vx, double& vy, int& facing, double speed, double px, double py,
                           const cEdMove& move, int32_t& steps) {
    UpdateScreenRect();
    const cPlaySceneBase& scene = *g_pPlayScene;
    const int kind = move.m_TargetKind;
    const double dx = move.m_UseTargetX ? PointOffset(kind, px, m_dStartX, ScreenCentreX(*this), scene.m_AxisX) : 0;
    const double dy = move.m_UseTargetY ? PointOffset(kind, py, m_dStartY, ScreenCentreY(*this), scene.m_AxisY) : 0;
    const double dist = std::sqrt(dx * dx + dy * dy);
    if (dist == 0) {
        vx = vy = 0;
    } else {
        vx = move.m_NoHorizontal ? 0 : dx / dist * speed;
        vy = move.m_NoVertical ? 0 : dy / dist * speed;
    }
    if (!m_Def.m_FixedFacing) facing = vx < -1e-8 ? 1 : vx > 1e-8 ? 2 : 0;
    if (!move.m_UntilTarget || speed == 0) return;
    steps = TruncToInt(std::fabs(dist) / std::fabs(speed));
    if (!move.m_NoJitter || steps > 0) return;
    if (move.m_UseTargetX && !move.m_NoHorizontal) {
        vx = 0;
        facing = 0;
    }
    if (move.m_UseTargetY && !move.m_NoVertical) vy = 0;
}

void cChara::GroundTurnStep(cCommandRun& run, const cEdMove&) {
    cPlaySceneBase& scene = *g_pPlayScene;
    run.m_dVy = 0;
    run.m_nFacingCode = 0;
    double v = DirSign() * run.m_dSpeed;
    run.m_dVx = v;
    if (m_bPushedByBlockChara) {
        // Pushed back by a block character: turn, and keep up with the
        // carrier's own move since the contact.
        run.m_nFacingCode = m_nFacing == 0 ? 2 : 1;
        v = -v;
        run.m_dVx = -v;
        const cChara* carrier = scene.NpcById(m_nCarrierId);
        if (carrier) {
            const double d = carrier->m_dX - m_dCarrierX;
            const bool faster = (m_nFacing == 1 && d < 0) || (m_nFacing == 0 && d > 0);
            run.m_dVx = faster ? -v + 2 * d : -v + d;
        }
        m_bPushedByBlockChara = 0;
        return;
    }
    // The ledge test: the row under the feet, ground under one foot only.
    const int lastRow = scene.m_AxisY.m_nGridCells - 1;
    const int row = std::min(TruncToInt(m_dBottom + 1.1) >> 5, lastRow);
    const int left = scene.BlockHitKind(scene.CellIndex(m_nCellLeft, row), m_nFaction);
    const int right = scene.BlockHitKind(scene.CellIndex(m_nCellRight, row), m_nFaction);
    if (left != 0 && right == 0)
        run.m_nFacingCode = 1;
    else if (left == 0 && right != 0)
        run.m_nFacingCode = 2;
}

void cChara::AimMove(cCommandRun& run, const cEdMove& move, const cChara* target, double targetX, double targetY) {
    UpdateScreenRect();
    if (!move.m_NoHorizontal && !move.m_NoVertical)
        AimAt(run, target, targetX, targetY, m_bAutoScrollSync, move.m_NoJitter);
    else if (!move.m_NoVertical)
        AimAtY(run, target, targetY, m_bAutoScrollSync, move.m_NoJitter);
    else
        AimAtX(run, target, targetX, m_bAutoScrollSync, move.m_NoJitter);
}

void cChara::AvoidOffscreenStep(cCommandRun& run, const cEdMove& move) {
    UpdateScreenRect();
    const cPlaySceneBase& scene = *g_pPlayScene;
    const sSides side = SidesOf(ResolveDirection(move.m_Direction));
    const sScreenRect& rc = m_rcScreen;
    const double s = run.m_dSpeed;
    run.m_dVx = run.m_dVy = 0;
    const cScrollAxis& ax = scene.m_AxisX;
    const cScrollAxis& ay = scene.m_AxisY;
    if (ax.m_dAutoSpeed == 0 || ax.m_bAtLimit) {
        if (side.left && rc.left > 608)
            run.m_dVx = -s;
        else if (side.right && rc.right < 32)
            run.m_dVx = s;
        if (side.up && rc.top > 448)
            run.m_dVy = -s;
        else if (side.down && rc.bottom < 32)
            run.m_dVy = s;
        return;
    }
    run.m_dVx = ReturnOnScrollingAxis(side.left, side.right, rc.left, rc.right, ax.m_dAutoSpeed, s, ax, 608);
    run.m_dVy = ReturnOnScrollingAxis(side.up, side.down, rc.top, rc.bottom, ay.m_dAutoSpeed, s, ay, 448);
}

int cChara::ApplyMove(double vx, double vy, int facing, cCommandRun& run, int force) {
    // The flags come from the run, which keeps them, so that a step does not
    // read the movement parameters for them.
    if (!((m_Def.m_FixedFacing && !force) || run.KeepsFacing())) {
        if (facing == 1) m_nFacing = 0;
        if (facing == 2) m_nFacing = 1;
    }
    if (run.Inertial()) {
        const cEdMove& move = *run.Move();
        const double limit = std::fabs(run.m_dSpeed2);
        auto accelerate = [&](double& inertial, double a, int32_t& decelerate) {
            double h = PerSecondToPerStep(a);
            if (Opposite(inertial, a))
                h *= move.m_TurnFactor;
            else
                decelerate = 0;
            inertial = std::min(std::max(inertial + h, -limit), limit);
        };
        accelerate(m_dInertiaVx, vx, m_bDecelX);
        accelerate(m_dInertiaVy, vy, m_bDecelY);
    } else {
        m_dVx += vx;
        m_dVy += vy;
    }
    if (run.NoMoveAnime()) return run.NoMoveAnime();
    m_bMoved = 1;
    return m_Anime.Change(m_bFlying ? 3 : 1, true);
}
