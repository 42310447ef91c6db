// The hero: set-up, body and boxes, the clamps that move the view, moves,
// the flow step and the items it takes. The jump is in hero_jump.cpp, the
// drawing in hero_draw.cpp.
#include "game/actors/hero.h"

#include <algorithm>

#include "game/actors/actor_math.h"
#include "game/actors/item_commands.h"
#include "game/actors/message.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"

namespace {

// Size in dots of one graphic cell; the hero's graphic starts one cell wide and high.
constexpr int kCell = 32;
// A taken item's icon rises over the hero ("主人公の上に表示") for half a second.
constexpr uint32_t kItemIconPosition = 4;
constexpr int kItemIconFrames = 30;

// Multiplies in 64 bits before SatInt brings the product back to int, so a large size cannot wrap.
// With offset 16 and size 3 the result is 48.
int Scaled(int value, int size) { return SatInt(static_cast<int64_t>(value) * size); }

// The walking or flying body size from the stage; the third field is true only when the stage's
// position setting is 1.
sBoxSize HeroBlockBox(bool flying) {
    const cEdStage& s = g_LoadedStage;
    if (flying) return {s.m_HeroFlyVsBlockW, s.m_HeroFlyVsBlockH, s.m_HeroFlyVsBlockPos == 1};
    return {s.m_HeroWalkVsBlockW, s.m_HeroWalkVsBlockH, s.m_HeroWalkVsBlockPos == 1};
}

sBoxSize HeroCharaBox(bool flying) {
    const cEdStage& s = g_LoadedStage;
    if (flying) return {s.m_HeroFlyVsCharaW, s.m_HeroFlyVsCharaH, s.m_HeroFlyVsCharaPos == 1};
    return {s.m_HeroWalkVsCharaW, s.m_HeroWalkVsCharaH, s.m_HeroWalkVsCharaPos == 1};
}

// The view follows a body, its centre on the body's centre, within the
// current scroll range.
void Follow(cScrollAxis& axis, double pos, int bodySize) {
    // An axis that scrolls by itself keeps its own position and ignores the hero.
    if (axis.m_bAutoOn) return;
    // With a view of 640 and a body of 32 this is pos - 304, which puts the body's centre at the
    // view's centre before the clamp to [min, max - view].
    axis.m_dPos = pos - (axis.m_nViewSize / 2 - bodySize / 2);
    if (axis.m_dPos < axis.m_nMin)
        axis.m_dPos = axis.m_nMin;
    else if (axis.m_dPos > axis.m_nMax - axis.m_nViewSize)
        axis.m_dPos = axis.m_nMax - axis.m_nViewSize;
}

}  // namespace

// ---- set-up ----

void cHero::InitHeroForStage(int id, cEdChara& definition, double startX, double startY) {
    // Raised in the caller's definition itself, before InitForStage reads it.
    if (definition.m_Size == 0) definition.m_Size = 1;
    InitForStage(&definition, startX, startY, 0);
    int offsetX, offsetY, width, height;
    // Uses m_bFlying as InitForStage left it; SetFlyingType below sets the geometry again for the
    // definition's flight.
    HeroBodySize(offsetX, offsetY, width, height);
    Init(id, m_Def.m_Control, m_Def.m_PlayerNo, m_Def.m_Faction, m_Def.m_GraphicNo, nullptr, 0, offsetX, offsetY, width,
         height, kCell, kCell, 1, 0, 0);
    m_pPad = &g_pPlayScene->KeyRuns(m_Def.m_PlayerNo);
    // Unscaled here; SetSize next applies the definition's size.
    SetFlyingType(m_Def.m_Flight, 0);
    SetSize(m_Def.m_Size, 1);

    m_nFacing = m_nRememberedFacing = m_Def.m_FacesRight;
    m_dBlockEffectValue = 0;
    m_bCeilingHit = 0;
    m_bNoJumpBlock = 0;
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_lstTouchedItems.clear();
    m_nFrameCounter = 0;
    // With two real hit steps per frame this is 2.
    m_dSpeedUpStep = 4 / g_LoadedStage.m_HitStepsReal;
    m_nBlockEffectTimer = 0;
    m_nBlockItemTimer = 0;
    BuildHitBoxOverlay();
    // Set last, once the facing it is given is known.
    SetFlows(m_Def.m_Flows, m_nFacing, 0);
}

void cHero::HeroBodySize(int& offsetX, int& offsetY, int& width, int& height) const {
    const sBoxSize body = HeroBlockBox(m_bFlying);
    offsetX = body.OffsetX();
    offsetY = body.OffsetY();
    width = body.width;
    height = body.height;
}

void cHero::SetFlyingType(int type, int scaled) {
    const int wasFlying = m_bFlying;
    m_Def.m_Flight = static_cast<int8_t>(type);
    SetMoveType(type);
    if (wasFlying != m_bFlying) {
        // On a change of state the hero gets two steps of grace. Landing from flight also zeroes
        // every speed, so flying speed does not carry into the walk.
        m_nSqueezeGrace = 2;
        if (wasFlying) m_dVx = m_dVy = m_dInertiaVx = m_dInertiaVy = 0;
    }

    int offsetX, offsetY, width, height;
    HeroBodySize(offsetX, offsetY, width, height);
    SetGeometry(offsetX, offsetY, width, height, kCell, kCell);

    const cEdStage& s = g_LoadedStage;
    SetCharaBoxOfKind(HeroCharaBox(m_bFlying), {s.m_HeroVsShotW, s.m_HeroVsShotH, 0},
                      {s.m_HeroShotVsCharaW, s.m_HeroShotVsCharaH, 0});
    m_rcVsShot.Centre(s.m_HeroVsShotW, s.m_HeroVsShotH, offsetX, offsetY);
    m_rcItemBox.Centre(s.m_HeroVsItemW, s.m_HeroVsItemH, offsetX, offsetY);

    // With scaled 0 the unscaled sizes just computed stay, as during set-up.
    if (scaled) {
        const int size = m_Def.m_Size;
        m_nGraphicOffsetX = Scaled(offsetX, size);
        m_nGraphicOffsetY = Scaled(offsetY, size);
        m_nWidth = Scaled(width, size);
        m_nHeight = Scaled(height, size);
        m_nGraphicWidth = m_nGraphicHeight = Scaled(kCell, size);
        ScaleHitBoxes(size);
    }
    // Rebuilt because the box sizes may have changed, and its order depends on their areas.
    BuildHitBoxOverlay();
}

// ---- boxes ----

void cHero::ScaleHitBoxes(int size) {
    m_rcBody.Scale(size);
    m_rcVsShot.Scale(size);
    m_rcItemBox.Scale(size);
}

void cHero::UpdateHitBoxesX() {
    m_rcBody.PlaceX(m_dX);
    m_rcVsShot.PlaceX(m_dX);
    m_rcItemBox.PlaceX(m_dX);
}

void cHero::UpdateHitBoxesY() {
    m_rcBody.PlaceY(m_dY);
    m_rcVsShot.PlaceY(m_dY);
    m_rcItemBox.PlaceY(m_dY);
}

// ---- clamps and moves ----

int cHero::ClampX() {
    Follow(g_pPlayScene->m_AxisX, m_dX, m_nWidth);
    // The view follows the unclamped position, then the hero is clamped: mode 1 walking, 0 flying.
    const int code = ClampToAreaX(m_bFlying ? 0 : 1);
    // Inclusive right edge: x 100 and width 32 give 131.
    m_dRight = m_nWidth + m_dX - 1;
    return code;
}

int cHero::ClampY() {
    Follow(g_pPlayScene->m_AxisY, m_dY, m_nHeight);
    const int code = ClampToAreaY(m_bFlying ? 0 : 1);
    m_dBottom = m_nHeight + m_dY - 1;
    return code;
}

int cHero::MoveX() {
    // A forced speed replaces the velocity and skips inertia altogether.
    if (m_dForcedVx != 0) {
        m_dVx = m_dForcedVx;
    } else if (m_dInertiaVx != 0) {
        Decelerate(m_dInertiaVx, m_bDecelX);
        if (m_nBlockEffectTimer != 0 && m_nBlockEffect == kBlockEffectSpeedChange) {
            // The block speeds the run up (or slows it down) in its own
            // direction; it never turns it round.
            const double k = PerSecondToPerStep(m_dSpeedUpStep) * (m_dBlockEffectValue - 1);
            if (m_dInertiaVx > 0) {
                m_dInertiaVx += k;
                if (m_dInertiaVx < 0) m_dInertiaVx = 0;
            } else if (m_dInertiaVx < 0) {
                m_dInertiaVx -= k;
                if (m_dInertiaVx > 0) m_dInertiaVx = 0;
            }
        }
        m_dVx += m_dInertiaVx;
    }
    const double limit = g_LoadedStage.m_SpeedLimitPerStep;
    // The per-step limit holds in both directions, whatever the source of the speed.
    m_dVx = std::clamp(m_dVx, -limit, limit);
    m_dX += m_dVx;
    ClampX();
    return 0;
}

int cHero::MoveY() {
    ApplyKnockbackY();
    // Vertical inertia applies only to a flying hero without a forced vertical speed.
    if (m_dForcedVy == 0 && m_bFlying && m_dInertiaVy != 0) {
        Decelerate(m_dInertiaVy, m_bDecelY);
        m_dVy += m_dInertiaVy;
    }
    const int code = MoveYCapped(m_bFlying ? 0 : 2);
    ClampY();
    // For a walking hero, codes 5 and 6 both become 7.
    if (!m_bFlying && (code == 5 || code == 6)) return 7;
    return code;
}

// ---- flows ----

int cHero::StepFlows(int dying) {
    cPlaySceneBase& scene = *g_pPlayScene;
    {
        // The slots scope closes before the queued item commands run.
        cFlowSlotsScope slots;
        scene.m_pCurChara = this;
        scene.m_bDeathPending = 0;
        // Under the old rule, a flying hero always takes the auto-scroll speeds and a walking one
        // gets no horizontal speed; otherwise both depend on m_bAutoScrollSync.
        if (g_System.m_bOldAutoScrollMoves) {
            m_dVx = m_bFlying ? scene.m_AxisX.StepSpeed() : 0;
            if (m_bFlying) m_dVy = scene.m_AxisY.StepSpeed();
        } else {
            m_dVx = m_bAutoScrollSync ? scene.m_AxisX.StepSpeed() : 0;
            if (m_bFlying) m_dVy = m_bAutoScrollSync ? scene.m_AxisY.StepSpeed() : 0;
        }
        ResetForFlowStep();
        m_bJumpedThisFrame = 0;
        // Ending here skips the queued commands and the counters below.
        if (RunFlowPass(dying)) return 1;
    }
    // Item flow changes taken during the pass apply now that it is over.
    cSafeVector<cEdCommand> pending;
    // Swapped out first, so the member is empty while the queued commands run with direct set.
    pending.swap(m_vPendingItemCommands);
    for (const cEdCommand& command : pending) ItemChangeFlow(*this, command, 1);

    ++m_nFrameCounter;
    ShowIdleWhenStill();
    // A step without a jump clears the jump state, so the next press starts a new jump.
    if (!m_bJumpedThisFrame) {
        m_nJumpHold = 0;
        m_bJumpReady = 1;
        m_bCeilingHit = 0;
    }
    return m_nHp <= 0 ? 1 : 0;
}

// ---- items ----

int cHero::RunItemCommands(const cSafeVector<cEdCommand>& commands) {
    // Cleared so that the first message of these commands opens with its zoom-in.
    g_pPlayScene->m_nItemMessageHold = 0;
    for (const cEdCommand& command : commands) {
        const int result = RunItemCommand(*this, command);
        // HP is checked before the command's result, so losing all HP answers 2 even on a stage
        // clear.
        if (m_nHp < 1) return 2;
        if (result != 0) return result;
    }
    return m_nHp < 1 ? 2 : 0;
}

bool cHero::IsNewItemTouch(int id) const {
    return std::find(m_lstTouchedItems.begin(), m_lstTouchedItems.end(), id) == m_lstTouchedItems.end();
}

// Removes every entry equal to the ID.
void cHero::EndItemTouch(int id) { m_lstTouchedItems.remove(id); }

void cHero::ShowItemIcon(int kind, int graphic, int frame) {
    sMessageArgs args;
    args.kind = kMessageIcon;
    args.iconType = kind;
    args.iconIndex = graphic;
    args.iconSubIndex = frame;
    args.positionMode = kItemIconPosition;
    args.fixedOnScreen = 1;
    args.showUntil = kShowForTime;
    args.frames = kItemIconFrames;
    args.target = this;
    // The icon becomes a timed message that follows the hero, tied to it through target.
    g_pPlayScene->m_lstMessages.emplace_back(args);
}
