// Shots and swords: set-up, the step's bookkeeping, the moves, the hit box,
// the block test and the sword's frames.
#include "game/actors/shot_object.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "lib/report_log.h"

namespace {

// The class's built-in animation: sequence 0 for swords, 1 for shots (two
// cells alternating every 8 frames).
const sAnimRunEntry kSwordRun[] = {{0, 7, 0}, {1, 7, 0}, {2, 7, 0}, {-4, 0, 0}};
const sAnimRunEntry kShotRun[] = {{0, 8, 0}, {1, 8, 0}, {kAnimLoop, 0, 0}};
const sAnimRunEntry* const kShotRuns[] = {kSwordRun, kShotRun, nullptr};

// The side sets of the stage's removal areas for the hero's and the other
// characters' shots.
constexpr int kHeroShotSides = 3;
constexpr int kEnemyShotSides = 4;

const cEdStage& Stage() { return g_LoadedStage; }
double FrameFactor() { return g_LoadedStage.m_HitStepsReal; }
const cScrollAxis& AxisX() { return g_pPlayScene->m_AxisX; }
const cScrollAxis& AxisY() { return g_pPlayScene->m_AxisY; }

// An axis's automatic scrolling speed, 0 while the view is held at a limit.
double ScrollCarry(const cScrollAxis& a) { return a.m_bAtLimit ? 0 : a.m_dAutoSpeed; }

int Scaled(int base, int size) { return SatInt(static_cast<int64_t>(base) * size); }

// A body's position on one axis of the grid: ClampToAreaX/Y's mode 2 on the
// position alone.
double OnGrid(double pos, int size, int extent) {
    if (pos < 0) return 0;
    if (pos + size - 1 >= extent) return static_cast<double>(extent) - size;
    return pos;
}

// Tenths of a second in steps: t x 6 x N.
int64_t TenthsToSteps(int64_t tenths) { return tenths * 6 * Stage().m_HitSteps; }

const cSafeVector<cEdSwordPos>& SwordFrames(int type) { return g_Database.m_vSwordType.At(type).m_vPos; }

std::bitset<3> g_ReportedShotValues;

}  // namespace

void ForgetReportedShotValues() { g_ReportedShotValues.reset(); }

void ReportBadShotValue(int category, int value) {
    if (g_ReportedShotValues.test(category)) return;
    g_ReportedShotValues.set(category);
    switch (category) {
        case 0: ReportLog("ショットのフォーメーション %d は不明なので発射しません", value); break;
        case 1: ReportLog("ショットの移動タイプ %d は不明なので直進にします", value); break;
        default: ReportLog("ショットの方向 %d は不明なので方向なしにします", value); break;
    }
}

// ---- construction ----

cShotObject::cShotObject() = default;

cShotObject::cShotObject(cShotObject&& other) : cShotObject(static_cast<const cShotObject&>(other)) {
    other.m_pTarget = nullptr;
}

cShotObject::~cShotObject() {
    // The character may have left play without a word to this shot (the
    // stage being emptied): only a character still in play is touched.
    if (m_pTarget && g_pPlayScene && g_pPlayScene->IsCharaInPlay(m_pTarget))
        m_pTarget->m_vAimingShots.RemoveValue(this);
}

// ---- set-up ----

void cShotObject::Init(int id, cChara& user, int kind, cEdShot& definition, const sLaunchRecord& launch) {
    if (definition.m_Enlarge == 0) definition.m_Enlarge = 1;
    m_Def = definition;
    int facing = 0;
    if (launch.vx > 0)
        facing = 1;
    else if (launch.vx == 0)
        facing = user.m_nFacing;

    const bool sword = kind == kSwordKind;
    int width = 16;
    int height = 16;
    if (sword) {
        const cEdSwordPos& first = SwordFrames(m_Def.m_Trajectory).At(0);
        width = first.m_nWidth;
        height = first.m_nHeight;
    }
    m_bIsShot = sword ? 0 : 1;
    m_nUserId = user.m_nId;
    cGameObject::Init(id, user.m_nControl, user.m_nPlayerNo, m_Def.m_Faction, m_Def.m_Graphic, kShotRuns,
                      sword ? 0 : 1, 0, 0, width, height, 16, 16, facing, 1, launch.clone);
    if (m_Def.m_SameFaction) {
        m_Def.m_Faction = user.m_Def.m_Faction;
        m_nFaction = m_Def.m_Faction;
    }

    sHitBox& hit = m_HitBox;
    if (sword) {
        hit.baseOffsetX = hit.baseOffsetY = 0;
        hit.baseWidth = width;
        hit.baseHeight = height;
    } else {
        const bool hero = user.m_nControl == 0;
        hit.baseWidth = hero ? Stage().m_HeroShotVsCharaW : Stage().m_EnemyShotVsCharaW;
        hit.baseHeight = hero ? Stage().m_HeroShotVsCharaH : Stage().m_EnemyShotVsCharaH;
        hit.baseOffsetX = 8 - (hit.baseWidth >> 1);
        hit.baseOffsetY = 8 - (hit.baseHeight >> 1);
    }
    hit.Scale(1);
    SetSize(m_Def.m_Enlarge, 1);

    m_dX = launch.x;
    ClampX();
    m_dY = launch.y;
    ClampToAreaY(2);

    const double f = FrameFactor();
    m_dFlightVx = launch.vx / f;
    m_dFlightVy = launch.vy / f;
    if (m_Def.m_UseAccel) {
        m_bAccelerating = 1;
        m_dAccel = (m_Def.m_Accel + m_Def.m_AccelClone * launch.clone) * 0.1 / f;
        SplitAcceleration(launch.vx, launch.vy);
    } else {
        m_bAccelerating = 0;
        m_dAccel = 0;
        m_dInertiaVx = m_dInertiaVy = 0;
    }
    m_dVx = m_dVy = 0;
    m_bAutoScrollSync = m_Def.m_AutoScrollSync;
    if (m_Def.m_UseLifetime) m_nLifeLeft = SatInt(TenthsToSteps(launch.life));
    if (m_Def.m_UseRange) SetUpDistance(launch);
    m_nStepCounter = 0;
    m_nSwordFrame = 0;
    m_nTrajectoryStart = 0;
    m_nTrajectoryEnd = 0;
    m_bTrajectoryDone = 0;
    m_pTarget = user.m_pTarget;
}

// The steps of flight of the distance limit. A flight shorter than a frame is
// spread over one frame: the shot then covers the distance less its width,
// split between the axes by the launch velocity.
void cShotObject::SetUpDistance(const sLaunchRecord& launch) {
    const int w = m_nWidth;
    const double f = FrameFactor();
    const double s = std::fabs(launch.speed / f);
    const double b = std::max(0.0, launch.distance * 16.0 - w);
    if (b > 0 && s > 0) {
        m_nDistanceSteps = TruncToInt(b / s);
    } else {
        m_nDistanceSteps = TruncToInt(f);
        if (TruncToInt(f * s) > w) m_nDistanceSteps = TruncToInt(w / s);
    }
    if (m_nDistanceSteps < f) {
        const double d = b / f;
        const double sum = std::fabs(launch.vx) + std::fabs(launch.vy);
        if (sum != 0) {  // a launch without velocity has nothing to split
            m_dFlightVx = launch.vx * d / sum;
            m_dFlightVy = launch.vy * d / sum;
        }
        m_nDistanceSteps = TruncToInt(f);
    }
}

void cShotObject::SplitAcceleration(double vx, double vy) {
    const double a = m_dAccel;
    if (vx != 0 && vy != 0) {
        const double l = std::sqrt(vx * vx + vy * vy);
        m_dInertiaVx = PerSecondToPerStep(vx / l * a);
        m_dInertiaVy = PerSecondToPerStep(vy / l * a);
    } else if (vx != 0) {
        m_dInertiaVx = vx > 0 ? PerSecondToPerStep(a) : -PerSecondToPerStep(a);
        m_dInertiaVy = 0;
    } else if (vy != 0) {
        m_dInertiaVx = 0;
        m_dInertiaVy = vy > 0 ? PerSecondToPerStep(a) : -PerSecondToPerStep(a);
    } else {
        m_dInertiaVx = m_dInertiaVy = 0;
    }
}

// ---- each sub-step ----

int cShotObject::Step() {
    if (!m_bIsShot) return StepSword();
    const bool carry = !g_System.m_bOldAutoScrollMoves && m_bAutoScrollSync;
    return StepFlight(carry, carry ? ScrollCarry(AxisX()) : 0, carry && m_bFlying ? ScrollCarry(AxisY()) : 0,
                      StepFlagsOfDefinition());
}

// Step for a shot, the scroll's carry and what it reads of its definition
// (`flags`) given.
inline int cShotObject::StepFlight(bool carry, double carryX, double carryY, uint32_t flags) {
    m_dVx = carry ? carryX : 0;
    if (m_bFlying) m_dVy = carry ? carryY : 0;
    if (flags & kStepSteers) RunTrajectory();  // straight flight: nothing to steer
    if (m_bAccelerating) {
        m_dFlightVx += m_dInertiaVx;
        if (m_bFlying)
            m_dFlightVy += m_dInertiaVy;
        else
            m_dVy += m_dInertiaVy;
    }
    m_dVx += m_dFlightVx;
    if (m_bFlying) m_dVy += m_dFlightVy;
    if (flags & kStepLifetime) {
        if (m_nLifeLeft <= 0) return 1;
        --m_nLifeLeft;
    }
    if (m_dVx != 0) m_nFacing = m_dVx > 0 ? 1 : 0;
    if (!(flags & kStepRange)) return 0;
    if (m_nDistanceSteps > 0) {
        --m_nDistanceSteps;
        return 0;
    }
    return EndOfRange();
}

int cShotObject::EndOfRange() {
    if (!m_Def.m_KeepAtEnd) return 1;
    // Flown: it stands still for good, travelling with the scroll if it syncs.
    m_dFlightVx = m_dFlightVy = 0;
    m_Def.m_Trajectory = 0;
    m_nStepFlags &= ~kStepSteers;
    if (m_bAutoScrollSync) {
        if (!AxisX().m_bAtLimit) m_dVx = AxisX().m_dAutoSpeed;
        if (m_bFlying && !AxisY().m_bAtLimit) m_dVy = AxisY().m_dAutoSpeed;
    } else {
        m_dVx = m_dVy = 0;
    }
    return 0;
}

// The acceleration is added once more here, on top of the flight velocity
// that Step already accelerated: recorded replays depend on it.
//
// The move is MoveYCapped(2) and then ClampToAreaY(2) once more, done here
// in one: the speed capped as MoveYCapped caps it, the position clamped to
// the grid twice (a body taller than the grid does not end where one clamp
// leaves it), then the bottom, the hit box and the cells from the last.
int cShotObject::MoveY() {
    MoveYIn(Stage().m_SpeedLimitPerStep, AxisY().m_nGridExtent);
    return 0;
}

inline void cShotObject::MoveYIn(double limit, int extent) {
    if (m_dInertiaVy != 0) m_dVy += m_dInertiaVy;
    if (m_dVy != 0) {
        if (m_dVy > limit)
            m_dVy = limit;
        else if (m_dVy < -limit)
            m_dVy = -limit;
        m_dY += m_dVy;
        m_dY = OnGrid(OnGrid(m_dY, m_nHeight, extent), m_nHeight, extent);
        m_dBottom = m_nHeight + m_dY - 1;
        m_HitBox.PlaceY(m_dY);
        m_nCellTop = TruncToInt(m_dY) >> 5;
        m_nCellBottom = TruncToInt(m_dBottom) >> 5;
    }
}

int cShotObject::MoveX() {
    if (m_dInertiaVx != 0) m_dVx += m_dInertiaVx;
    if (m_dVx != 0) {
        const double limit = Stage().m_SpeedLimitPerStep;
        m_dVx = std::clamp(m_dVx, -limit, limit);
        m_dX += m_dVx;
        ClampX();
    }
    return 0;
}

int cShotObject::ClampX() { return ClampXIn(AxisX().m_nGridExtent); }

int cShotObject::StepInPlay(int firstSubStep) {
    if (Step()) return 1;
    ApplyGravity();
    MoveY();
    MoveX();
    if (firstSubStep && m_bIsShot) {
        m_bOnScreen = IsOnScreen() ? 1 : 0;
        if (IsOutOfRemovalArea(Stage().m_AutoRemove[m_nControl == 0 ? kHeroShotSides : kEnemyShotSides])) return 1;
    }
    return TouchesSolidBlock() ? 1 : 0;
}

sShotStepScene sShotStepScene::Now(int firstSubStep, double viewX, double viewY) {
    sShotStepScene s;
    s.firstSubStep = firstSubStep;
    s.carries = !g_System.m_bOldAutoScrollMoves;
    s.carryX = ScrollCarry(AxisX());
    s.carryY = ScrollCarry(AxisY());
    s.speedLimit = Stage().m_SpeedLimitPerStep;
    s.gravity = Stage().m_GravityPerStep;
    s.gridX = AxisX().m_nGridExtent;
    s.gridY = AxisY().m_nGridExtent;
    s.viewX = viewX;
    s.viewY = viewY;
    return s;
}

// StepInPlay(firstSubStep) for a shot in one go, what it reads of the scene
// taken from `scene`; a sword takes that step itself.
int cShotObject::StepInPlay(const sShotStepScene& scene, bool markPresence) {
#ifdef T4_CHECK_SHORTCUTS
    // The sanitizer build holds what was read once to the scene itself.
    {
        const sShotStepScene now = sShotStepScene::Now(scene.firstSubStep, scene.viewX, scene.viewY);
        if (now.carries != scene.carries || now.carryX != scene.carryX || now.carryY != scene.carryY ||
            now.speedLimit != scene.speedLimit || now.gravity != scene.gravity || now.gridX != scene.gridX ||
            now.gridY != scene.gridY) {
            std::fprintf(stderr, "what the shots' steps read once changed during their steps\n");
            std::abort();
        }
        if (m_nStepFlags != StepFlagsOfDefinition()) {
            std::fprintf(stderr, "a shot's definition was written in play without its step flags kept\n");
            std::abort();
        }
    }
#endif
    const uint32_t flags = m_nStepFlags;
    if (markPresence) {
        m_bPresent = 1;
        // A shot's own step marks it again on the first sub-step.
        if (!(scene.firstSubStep && m_bIsShot)) m_bOnScreen = OnViewAt(scene.viewX, scene.viewY) ? 1 : 0;
    }
    if (!m_bIsShot) return StepInPlay(scene.firstSubStep);

    if (StepFlight(scene.carries && m_bAutoScrollSync, scene.carryX, scene.carryY, flags)) return 1;

    // ApplyGravity, MoveY, MoveX
    if (!m_bFlying) m_dVy += scene.gravity;
    MoveYIn(scene.speedLimit, scene.gridY);
    if (m_dInertiaVx != 0) m_dVx += m_dInertiaVx;
    if (m_dVx != 0) {
        m_dVx = std::clamp(m_dVx, -scene.speedLimit, scene.speedLimit);
        m_dX += m_dVx;
        ClampXIn(scene.gridX);
    }

    if (scene.firstSubStep) {
        m_bOnScreen = IsOnScreen() ? 1 : 0;
        if (IsOutOfRemovalArea(Stage().m_AutoRemove[m_nControl == 0 ? kHeroShotSides : kEnemyShotSides])) return 1;
    }
    return !(flags & kStepPierces) && TouchesSolidBlock() ? 1 : 0;
}

// ---- hit box ----

void cShotObject::ScaleHitBoxes(int size) { m_HitBox.Scale(size); }

void cShotObject::KeepFeetOnResize(int newSize, int oldSize) {
    if (newSize == oldSize) return;
    m_dY -= static_cast<double>(newSize - oldSize) * (m_nBaseHeight >> 1);
    ClampToAreaY(2);
}

void cShotObject::UpdateHitBoxesX() { m_HitBox.PlaceX(m_dX); }
void cShotObject::UpdateHitBoxesY() { m_HitBox.PlaceY(m_dY); }

// ---- blocks ----

bool cShotObject::TouchesSolidBlock() const {
    if (m_Def.m_PierceBlocks == 1) return false;
    cPlaySceneBase& scene = *g_pPlayScene;
    auto blocked = [&](int column, int row) {
        return scene.BlockHitKind(scene.CellIndex(column, row), m_nFaction) != 0;
    };
    if (m_nWidth > 32) {
        // Points 32 dots apart over the body, the last of each axis on its edge.
        for (int dy = 0;; dy += 32) {
            const int y = std::min(dy, m_nHeight - 1);
            for (int dx = 0;; dx += 32) {
                const int x = std::min(dx, m_nWidth - 1);
                if (blocked(TruncToInt(m_dX + x) >> 5, TruncToInt(m_dY + y) >> 5)) return true;
                if (dx >= m_nWidth - 1) break;
            }
            if (dy >= m_nHeight - 1) break;
        }
        return false;
    }
    return blocked(m_nCellLeft, m_nCellTop) || blocked(m_nCellLeft, m_nCellBottom) ||
           blocked(m_nCellRight, m_nCellTop) || blocked(m_nCellRight, m_nCellBottom);
}

// ---- swords ----

int cShotObject::StepSword() {
    cChara* user = g_pPlayScene->FindCharaById(m_nUserId);
    if (!user) return 1;
    user->UpdateScreenRect();
    m_nFacing = user->m_nFacing;
    const cSafeVector<cEdSwordPos>& frames = SwordFrames(m_Def.m_Trajectory);
    const cEdSwordPos& frame = frames.At(m_nSwordFrame);
    if (m_nStepCounter == 0) {
        const int k = m_Def.m_Enlarge;
        m_nBaseGraphicWidth = m_nBaseWidth = m_HitBox.baseWidth = frame.m_nWidth;
        m_nBaseGraphicHeight = m_nBaseHeight = m_HitBox.baseHeight = frame.m_nHeight;
        m_nGraphicWidth = m_nWidth = m_HitBox.width = Scaled(frame.m_nWidth, k);
        m_nGraphicHeight = m_nHeight = m_HitBox.height = Scaled(frame.m_nHeight, k);
    }
    PlaceSword(*user, frame.m_nDirection, frame.m_nShiftX, frame.m_nShiftY, frame.m_bFlipShiftX, frame.m_bFlipShiftY);
    ClampX();
    ClampToAreaY(2);
    ++m_nStepCounter;
    if (TenthsToSteps(frame.m_nTime) >= m_nStepCounter) return 0;
    m_nStepCounter = 0;
    ++m_nSwordFrame;
    return m_nSwordFrame >= frames.Size() ? 1 : 0;
}

void cShotObject::PlaceSword(const cChara& user, int direction, int shiftX, int shiftY, int flipX, int flipY) {
    const sScreenRect& u = user.m_rcScreen;
    const int uw = user.m_nGraphicWidth;
    const int uh = user.m_nGraphicHeight;
    const double sx = AxisX().m_dPos;
    const double sy = AxisY().m_dPos;
    const int w = m_nWidth;
    const int h = m_nHeight;
    const bool right = user.m_nFacing == 1;
    switch (direction) {
        case 0:  // in front
            m_dX = right ? sx + u.right + 1 : sx + u.left - w;
            m_dY = u.top + (uh >> 1) + sy - (h >> 1);
            break;
        case 1:  // behind
            m_nFacing = m_nFacing ? 0 : 1;
            m_dX = right ? u.left + sx - w : sx + u.right + 1;
            m_dY = u.top + (uh >> 1) + sy - (h >> 1);
            break;
        case 2:  // above
            m_dX = u.left + (uw >> 1) + sx - (w >> 1);
            m_dY = u.top + sy - h;
            break;
        case 3:  // below
            m_dX = u.left + (uw >> 1) + sx - (w >> 1);
            m_dY = sy + u.bottom + 1;
            break;
        default: break;
    }
    const double k = m_Def.m_Enlarge;
    if (right) {
        m_dX += flipX ? -k * shiftX : k * shiftX;
        m_dY += flipY ? -k * shiftY : k * shiftY;
    } else {
        m_dX += k * shiftX;
        m_dY += k * shiftY;
    }
}
