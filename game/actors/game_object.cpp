/*
 * Carries out the actor base's set-up, geometry, screen tests and motion. Positions are kept in
 * stage dots against the scroll axes of g_pPlayScene, and rates are scaled by the physics of
 * g_LoadedStage. ClampToAreaX and ClampToAreaY clamp x or y by mode, then rebuild the far edge,
 * hit boxes and corner cells from it. Every move and resize therefore ends in a clamp, and the
 * screen, stage and block tests read those rebuilt fields.
 */
#include "game/actors/game_object.h"

#include <algorithm>
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/graphic_cells.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kOneSixtieth = 0.016666666666666666;
// The view size in dots; OnViewAt in the header repeats 640 and 480 as literals, so both must
// change together.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

const cScrollAxis& AxisX() { return g_pPlayScene->m_AxisX; }
const cScrollAxis& AxisY() { return g_pPlayScene->m_AxisY; }
// The frame factor divides per-second rates and phases, and sets the knockback fall-off of 1/f per
// step.
double FrameFactor() { return g_LoadedStage.m_HitStepsReal; }

// The block cell of a stage coordinate.
int CellOf(double v) { return TruncToInt(v) >> 5; }

}  // namespace

// ---- set-up and geometry ----

void cGameObject::CopyFrom(const cGameObject& other) { cGameObject::operator=(other); }

// Sets the body's sizes but not its position. m_dRight, m_dBottom and the corner cells stay stale
// until a clamp runs.
void cGameObject::Init(int id, int control, int playerNumber, int faction, int graphic,
                       const sAnimRunEntry* const* runs, int startSequence, int graphicOffsetX, int graphicOffsetY,
                       int bodyWidth, int bodyHeight, int graphicWidth, int graphicHeight, int facing, int moveType,
                       int cloneValue) {
    m_nId = id;
    m_nControl = control;
    m_nPlayerNo = playerNumber;
    m_nFaction = faction;
    m_nGraphic = graphic;
    m_nLifeSteps = kUnlimitedLife;
    // A null run list keeps the current animation and sequence as they were.
    if (runs) {
        m_Anime.SetRuns(runs);
        m_Anime.Set(startSequence, true);
    }
    SetGeometry(graphicOffsetX, graphicOffsetY, bodyWidth, bodyHeight, graphicWidth, graphicHeight);
    m_dVx = m_dVy = 0;
    m_dInertiaVx = m_dInertiaVy = 0;
    m_bPresent = 0;
    m_bOnScreen = 0;
    m_cAppeared = 0;
    m_nFacing = facing;
    m_sClone = static_cast<int16_t>(cloneValue);
    // Runs last; an unknown move type keeps whatever m_bFlying and m_cBlockMode held before Init.
    SetMoveType(moveType);
}

void cGameObject::SetGeometry(int graphicOffsetX, int graphicOffsetY, int bodyWidth, int bodyHeight, int graphicWidth,
                              int graphicHeight) {
    m_nGraphicOffsetX = m_nBaseGraphicOffsetX = graphicOffsetX;
    m_nGraphicOffsetY = m_nBaseGraphicOffsetY = graphicOffsetY;
    m_nWidth = m_nBaseWidth = bodyWidth;
    m_nHeight = m_nBaseHeight = bodyHeight;
    m_nGraphicWidth = m_nBaseGraphicWidth = graphicWidth;
    m_nGraphicHeight = m_nBaseGraphicHeight = graphicHeight;
}

void cGameObject::SetMoveType(int type) {
    switch (type) {
        case 0: m_bFlying = 0, m_cBlockMode = kBlockSolid; break;
        case 1: m_bFlying = 1, m_cBlockMode = kBlockPass; break;
        case 2: m_bFlying = 1, m_cBlockMode = kBlockSolid; break;
        case 3: m_bFlying = 1, m_cBlockMode = kBlockKills; break;
        default: break;
    }
}

// Size is an integer factor applied to the base sizes, never to the current ones, so repeated
// resizes don't compound. Products are taken in 64 bits before SatInt narrows them.
void cGameObject::SetSize(int newSize, int oldSize) {
    if (newSize == oldSize) return;
    auto scaled = [newSize](int base) { return SatInt(static_cast<int64_t>(base) * newSize); };
    m_nWidth = scaled(m_nBaseWidth);
    m_nHeight = scaled(m_nBaseHeight);
    BodyWritten();
    m_nGraphicOffsetX = scaled(m_nBaseGraphicOffsetX);
    m_nGraphicOffsetY = scaled(m_nBaseGraphicOffsetY);
    m_nGraphicWidth = scaled(m_nBaseGraphicWidth);
    m_nGraphicHeight = scaled(m_nBaseGraphicHeight);
    // Moves x back by half the growth and re-clamps to the grid before the hit boxes are rescaled.
    KeepPlaceOnResize(newSize, oldSize);
    ScaleHitBoxes(newSize);
}

void cGameObject::KeepPlaceOnResize(int newSize, int oldSize) {
    if (newSize == oldSize) return;
    KeepCentreXOnResize(newSize, oldSize);
    KeepFeetOnResize(newSize, oldSize);
}

void cGameObject::KeepCentreXOnResize(int newSize, int oldSize) {
    if (newSize == oldSize) return;
    // With base width 20 going from size 1 to 2, the width grows by 20 and x moves left by 1 × 10,
    // so the centre stays. The halving truncates, so a base width of 21 also moves by 10 per size
    // step.
    m_dX -= static_cast<double>(newSize - oldSize) * (m_nBaseWidth / 2);
    ClampToAreaX(2);
}

namespace {

// The codes of a body clamped on one axis, on the far side (right, bottom):
// pinned at the grid's edge, outside the stage range, outside the current
// range. The near side (left, top) reports 3, 2 and 1.
struct sFarCodes {
    int pinned, stage, current;
};
// Both x sides share the codes 3, 2, 1, while the y far side reports 6, 5, 4, so a caller can tell
// the bottom from the top.
constexpr sFarCodes kFarCodesX{3, 2, 1};
constexpr sFarCodes kFarCodesY{6, 5, 4};

// Clamps the body [pos, pos + size - 1] on an axis by mode and reports where it was.
int ClampOnAxis(double& pos, double size, const cScrollAxis& a, int mode, const sFarCodes& far) {
    auto farEdge = [&] { return pos + size - 1; };
    switch (mode) {
        // Mode 0 reports 0 even when it moved the body.
        case 0:
            if (a.m_nMin > pos)
                pos = a.m_nMin;
            else if (farEdge() >= a.m_nMax)
                pos = a.m_nMax - size;
            return 0;
        // Mode 1 reports no code when it clamps to the stage range; it gives a code only for a
        // body left inside the stage but outside the current range.
        case 1:
            if (a.m_nStageMin > pos)
                pos = a.m_nStageMin;
            else if (farEdge() >= a.m_nStageMax)
                pos = a.m_nStageMax - size;
            else if (pos < a.m_nMin)
                return 1;
            else if (farEdge() >= a.m_nMax)
                return far.current;
            return 0;
        case 2:
            if (pos < 0) {
                pos = 0;
                return 3;
            }
            // With size 32 and grid extent 1024, pos 1000 has its far edge at 1031, so pos becomes
            // 992 and the pinned code comes back.
            if (farEdge() >= a.m_nGridExtent) {
                pos = a.m_nGridExtent - size;
                return far.pinned;
            }
            if (pos < a.m_nStageMin) return 2;
            if (farEdge() >= a.m_nStageMax) return far.stage;
            if (pos < a.m_nMin) return 1;
            if (farEdge() >= a.m_nMax) return far.current;
            return 0;
        default:
            return 0;
    }
}

}  // namespace

namespace {

// A clamp by the grid (mode 2) leaves the body [pos, pos + size - 1] where
// it is: the test of ClampOnAxis's mode 2, without its writes.
bool InsideGrid(double pos, double size, const cScrollAxis& a) {
    // Mirrors mode 2's two pinning tests, so it answers true exactly when ClampOnAxis would not
    // move the body.
    return !(pos < 0) && !(pos + size - 1 >= a.m_nGridExtent);
}

}  // namespace

bool cGameObject::InsideGridX() const { return InsideGrid(m_dX, m_nWidth, AxisX()); }
bool cGameObject::InsideGridY() const { return InsideGrid(m_dY, m_nHeight, AxisY()); }

int cGameObject::ClampToAreaX(int mode) {
    const int code = ClampOnAxis(m_dX, m_nWidth, AxisX(), mode, kFarCodesX);
    // The far edge, hit boxes and cells are rebuilt after the clamp so that they follow the
    // clamped x.
    m_dRight = m_nWidth + m_dX - 1;
    BodyWritten();
    UpdateHitBoxesX();
    m_nCellLeft = CellOf(m_dX);
    m_nCellRight = CellOf(m_dRight);
    return code;
}

int cGameObject::ClampToAreaY(int mode) {
    const int code = ClampOnAxis(m_dY, m_nHeight, AxisY(), mode, kFarCodesY);
    m_dBottom = m_nHeight + m_dY - 1;
    BodyWritten();
    UpdateHitBoxesY();
    m_nCellTop = CellOf(m_dY);
    m_nCellBottom = CellOf(m_dBottom);
    return code;
}

void cGameObject::UpdateScreenRect() {
    // Uses the scroll position's whole dots, so a fractional scroll doesn't shift the graphic.
    // With x 100.7, offset 4 and scroll 50.5, the sum is 96.7 − 50 = 46.7, so left is 46.
    m_rcScreen.left = TruncToInt((m_dX - m_nGraphicOffsetX) - std::trunc(AxisX().m_dPos));
    m_rcScreen.right = SatInt(static_cast<int64_t>(m_rcScreen.left) + m_nGraphicWidth - 1);
    m_rcScreen.top = TruncToInt((m_dY - m_nGraphicOffsetY) - std::trunc(AxisY().m_dPos));
    m_rcScreen.bottom = SatInt(static_cast<int64_t>(m_rcScreen.top) + m_nGraphicHeight - 1);
}

sViewAt cGameObject::ViewNow() {
    const double sx = AxisX().m_dPos;
    const double sy = AxisY().m_dPos;
    // Packs the values IsOnScreen and UpdateScreenRect read, so one read of the axes serves a
    // whole pass.
    return {sx, sy, sx + kViewWidth, sy + kViewHeight, std::trunc(sx), std::trunc(sy)};
}

// ---- hit boxes ----

void sHitBox::Centre(int w, int h, int graphicOffsetX, int graphicOffsetY) {
    width = baseWidth = w;
    height = baseHeight = h;
    // 16 is half a 32-dot cell: a 10-dot box with graphic offset 0 gets offset 11, centring it on
    // the cell.
    offsetX = baseOffsetX = 16 - w / 2 - graphicOffsetX;
    offsetY = baseOffsetY = 16 - h / 2 - graphicOffsetY;
}

void sHitBox::Scale(int size) {
    // Scales from the base values, like SetSize, so the current values never feed back.
    auto scaled = [size](int base) { return SatInt(static_cast<int64_t>(base) * size); };
    offsetX = scaled(baseOffsetX);
    offsetY = scaled(baseOffsetY);
    width = scaled(baseWidth);
    height = scaled(baseHeight);
}

// ---- tests ----

namespace {
bool OnScreenX(const cGameObject& o) {
    const double sx = AxisX().m_dPos;
    // The view is half-open, [sx, sx + 640), while the body includes its right edge.
    return o.m_dRight >= sx && sx + kViewWidth > o.m_dX;
}
bool OnScreenY(const cGameObject& o) {
    const double sy = AxisY().m_dPos;
    return o.m_dBottom >= sy && sy + kViewHeight > o.m_dY;
}
}  // namespace

bool cGameObject::IsOnScreen() const { return OnScreenX(*this) && OnScreenY(*this); }

bool cGameObject::InActiveArea(int skipX, int skipY) const {
    // A nonzero skip counts that axis as inside whatever the position.
    return (skipX || OnScreenX(*this)) && (skipY || OnScreenY(*this));
}

bool cGameObject::InStageArea(int wholeMap) const {
    const cScrollAxis& ax = AxisX();
    const cScrollAxis& ay = AxisY();
    if (wholeMap)
        return m_dX >= 0 && m_dRight < ax.m_nGridExtent && m_dY >= 0 && m_dBottom < ay.m_nGridExtent;
    return ax.m_nStageMin <= m_dX && m_dRight < ax.m_nStageMax && ay.m_nStageMin <= m_dY &&
           m_dBottom < ay.m_nStageMax;
}

bool cGameObject::TouchesBlock() const {
    cPlaySceneBase& scene = *g_pPlayScene;
    // Only the four corner cells from the last clamp are tested, not the cells between them.
    const int corners[4][2] = {{m_nCellLeft, m_nCellTop},
                               {m_nCellLeft, m_nCellBottom},
                               {m_nCellRight, m_nCellTop},
                               {m_nCellRight, m_nCellBottom}};
    for (const auto& c : corners)
        if (scene.BlockHitKind(scene.CellIndex(c[0], c[1]), m_nFaction) != 0) return true;
    return false;
}

bool cGameObject::IsOutOfRemovalArea(const cEdStageSideSet& set) const {
    // An actor the play scene marks on screen is never removed.
    if (m_bOnScreen) return false;
    const cScrollAxis& ax = AxisX();
    const cScrollAxis& ay = AxisY();
    const double sx = ax.m_dPos;
    const double sy = ay.m_dPos;
    // Margins are in 32-dot blocks: with a left margin of 2 and scroll 300 the limit is 236, so a
    // body whose right edge is at or below 236 is out.
    if (set.m_OnLeft && TruncToInt(sx - set.m_Left * 32.0) >= m_dRight) return true;
    if (set.m_OnRight && TruncToInt(sx + set.m_Right * 32.0 + kViewWidth) <= m_dX) return true;
    if (set.m_OnBottom && TruncToInt(set.m_Bottom * 32.0 + sy + kViewHeight) <= m_dY) return true;
    if (set.m_OnTop && TruncToInt(sy - set.m_Top * 32.0) >= m_dBottom) return true;
    // Touching the grid's edge counts as out whatever the side set's switches say.
    return m_dX <= 0 || m_dRight >= ax.m_nGridExtent - 1.0 || m_dY <= 0 || m_dBottom >= ay.m_nGridExtent - 1.0;
}

// ---- motion ----

namespace {
// Edge codes a move reports: the clamp's codes, anything else as 0.
int KeepCodes(int code, int highest) { return code >= 1 && code <= highest ? code : 0; }
double CapSpeed(double v) {
    const double limit = g_LoadedStage.m_SpeedLimitPerStep;
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return v;
}
}  // namespace

int cGameObject::MoveXCapped(int mode) {
    // The capped speed is written back, so the cap persists into later steps.
    m_dVx = CapSpeed(m_dVx);
    m_dX += m_dVx;
    return KeepCodes(ClampToAreaX(mode), 3);
}

int cGameObject::MoveYCapped(int mode) {
    m_dVy = CapSpeed(m_dVy);
    m_dY += m_dVy;
    return KeepCodes(ClampToAreaY(mode), 6);
}

void cGameObject::ApplyGravity() {
    // Gravity is added without a cap; MoveYCapped caps the result when the body moves.
    if (!m_bFlying) m_dVy += g_LoadedStage.m_GravityPerStep;
}

void cGameObject::Decelerate(double& speed, int enabled) const {
    if (!enabled) return;
    if (speed > 0) {
        speed -= m_dDecel;
        // A speed of 0.3 with a deceleration of 0.5 would reach −0.2, so it stops at 0 instead.
        if (speed < 0) speed = 0;
    } else if (speed < 0) {
        speed += m_dDecel;
        if (speed > 0) speed = 0;
    }
}

void cGameObject::SetKnockback(int impact, double dirX, double dirY, double& knockVx, double& knockVy) const {
    if (impact == 0) return;
    // Dividing by the sum of the absolute components splits the impact between the axes. Impact 2
    // along (3, −1) gives s 4 and distances 1.5 and −0.5.
    const double s = std::fabs(dirX) + std::fabs(dirY);
    if (s == 0) {
        knockVx = knockVy = 0;
        return;
    }
    const double f = FrameFactor();
    // Losing 1/f per step until 0, the actor travels |d| x 16 dots.
    auto speedFor = [f](double d) {
        if (d == 0) return 0.0;
        // Solves f·v² + v = 32|d|, the sum v + (v − 1/f) + … + 0. With f 1 and d 1, v ≈ 5.18, a
        // fall-off that covers about 16 dots.
        const double v = (std::sqrt(std::fabs(d) * f * 128 + 1) - 1) / (2 * f);
        return d < 0 ? -v : v;
    };
    knockVx = speedFor(dirX * impact / s);
    knockVy = speedFor(dirY * impact / s);
}

// With a frame factor of 1, 120 dots per second becomes 2 per step.
double cGameObject::PerSecondToPerStep(double value) { return value / FrameFactor() * kOneSixtieth; }

namespace {
// Reads the phase and moves it on by one step, wrapping at a whole turn.
double TakePhase(double& phase, double step, double f) {
    const double old = phase;
    phase = old + step;
    // Only one turn is subtracted, so a step larger than a turn leaves the phase above it.
    if (phase >= 360 * f) phase -= 360 * f;
    return old;
}
}  // namespace

double cGameObject::SineVelocity(double amplitude, double speed, double& phase, double step, double offset) {
    const double f = FrameFactor();
    const double k = speed * kDegToRad;
    const double p = TakePhase(phase, step, f);
    // The phase in steps is p/f, and the result is the derivative of amplitude × sin(k·(p/f +
    // offset)), A·k·cos, scaled by 1/f for one sub-step.
    return k * std::cos(k * (p / f + offset)) * amplitude / f;
}

double cGameObject::SineAcceleration(double amplitude, double speed, double& phase, double step, double offset) {
    const double f = FrameFactor();
    const double k = speed * kDegToRad;
    const double p = TakePhase(phase, step, f);
    // The second derivative, −A·k²·sin, scaled by 1/f twice.
    return -(k * std::sin(k * (p / f + offset)) * (k / f) * amplitude) / f;
}

int cGameObject::SurfaceVariant(int slot, int second) {
    // The partner slot is considered only while the first surface set is in use.
    if (!UseFirstSurfaceSet()) return slot;
    // A second of 0 prefers the slot and falls back to its partner; any other value prefers the
    // partner and falls back to the slot.
    if (second == 0) return SystemSurfaceExists(slot) ? slot : slot + kSecondSurfaceSet;
    return SystemSurfaceExists(slot + kSecondSurfaceSet) ? slot + kSecondSurfaceSet : slot;
}
