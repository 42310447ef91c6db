// The character core: set-up for a stage, base animations, placement, the
// values derived from the definition, the small physics the collision passes
// call, the boxes, hit and skill points and knockback.
#include "game/actors/chara.h"

#include <algorithm>
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "game/loading/sequences.h"

namespace {

// Multiplier that makes a gauge's perStep a sixtieth of its perFrame segment.
constexpr double kOneSixtieth = 0.016666666666666666;
constexpr int kCharaVarSlots = 9;  // v1..v8 at 1..8
constexpr int kGaugeFrames = 120;
// Width of a full HP or SP bar; ShowGauge scales values into 0..50 with it.
constexpr int kGaugeDots = 50;

const cEdStage& Stage() { return g_LoadedStage; }

// Moves a knockback speed toward 0 by 1 / frame factor, never past it.
void DecayToward0(double& speed) {
    // Zero stays zero. Otherwise the step is 1 / m_HitStepsReal: with 4.0, a speed of 0.6 goes to
    // 0.35, then 0.1, then 0 instead of -0.15.
    if (speed == 0) return;
    const double step = 1.0 / Stage().m_HitStepsReal;
    if (speed > 0)
        speed = speed - step < 0 ? 0 : speed - step;
    else
        speed = speed + step > 0 ? 0 : speed + step;
}

// Strictly opposite signs, each beyond 1e-8 in size.
bool Opposed(double a, double b) { return std::fabs(a) > 1e-8 && std::fabs(b) > 1e-8 && (a < 0) != (b < 0); }

}  // namespace

// Sizes the group and variable vectors here, so their indexes are valid before InitForStage runs.
cChara::cChara() {
    m_vRunningGroups.assign(kFlowGroupSlots, 0);
    m_vGroupsToRelease.assign(kFlowGroupSlots, 0);
    m_vGroupsStartedThisFrame.assign(kFlowGroupSlots, 0);
    m_vVars.assign(kCharaVarSlots, 0);
}

// ---- set-up ----

void cChara::InitForStage(const cEdChara* definition, double startX, double startY, int cloneValue) {
    m_sClone = static_cast<int16_t>(cloneValue);
    m_vTargeters.clear();
    m_vRiders.clear();
    // The hero is the default target, and the find keeps this character from entering the hero's
    // targeter list twice when it is set up again. A null hero leaves the target null.
    m_pTarget = g_pPlayScene->Hero();
    if (m_pTarget && std::find(m_pTarget->m_vTargeters.begin(), m_pTarget->m_vTargeters.end(), this) ==
                         m_pTarget->m_vTargeters.end())
        m_pTarget->m_vTargeters.push_back(this);

    m_nFlowSerial = 0;
    m_vRunningGroups.assign(kFlowGroupSlots, 0);
    m_vGroupsToRelease.assign(kFlowGroupSlots, 0);
    m_vGroupsStartedThisFrame.assign(kFlowGroupSlots, 0);
    m_bReleasePending = m_bRemovalPending = 0;
    m_dStartX = startX;
    m_dStartY = startY;

    m_dForcedVx = m_dForcedVy = 0;
    m_bKnockedBack = 0;
    m_dPrevForcedVy = 0;
    m_bMoveDisabled = 0;
    m_nWallSide = -1;
    m_bFalling = 1;
    m_bJumping = m_bRiseCut = m_bCeilingHit = 0;
    m_nAirSteps = 0;
    m_bDead = 0;
    m_bEdgeLeft = m_bEdgeRight = m_bEdgeTop = m_bEdgeBottom = 0;
    m_bPushedByBlockChara = m_bRidingBlockChara = 0;
    m_nCarrierId = kNoCarrier;
    m_nStandCell = m_nLandCell = kNoCell;
    m_bPinScreenX = m_bPinScreenY = 0;
    m_nDeathWait = 0;
    m_nSqueezeGrace = 0;
    // HP and SP stay 0 when no definition is given; with one, they start at its maxima.
    m_nHp = m_nSp = 0;
    m_HpGauge = sGauge();
    m_SpGauge = sGauge();
    m_vVars.assign(kCharaVarSlots, 0);

    if (definition) {
        // The address test skips copying the definition onto itself when the caller passes this
        // character's own copy.
        if (definition != &m_Def) m_Def = *definition;
        m_nHp = m_Def.m_HP;
        m_nSp = m_Def.m_SP;
    }
    // These derived values read m_Def, so they must come after the copy.
    m_bAutoScrollSync = m_Def.m_ScrollSync;
    m_bVanish = 0;
    m_nSight = SightInDots(m_Def.m_SightRange);
    m_dDecel = StopToDeceleration(m_Def.m_InertiaBrake);

    m_CharaEffect = cCharaEffect();
    if (m_Def.m_StartEffect != 0) m_CharaEffect.Start(m_Def.m_StartEffect, m_Def.m_StartEffectMode, m_Def.m_StartEffectLoop);

    m_nInvincibleTimer = 0;
    // Forced, so the animation table is rebuilt even when the set number equals the current one.
    SetBaseAnimeSet(m_Def.m_AnimeSet, 1);
    m_lstRunAnimes.clear();
}

void cChara::SetBaseAnimeSet(int set, int force) {
    if (!force && set == m_Def.m_AnimeSet) return;
    m_Def.m_AnimeSet = static_cast<int16_t>(set);
    const int sequence = m_Anime.Sequence();
    const cEdAnimeSet& entry = g_Database.m_vAnimeSet.At(set);
    cAnimTable table;
    table.reserve(entry.m_vAnime.size());
    for (const cEdAnime& anime : entry.m_vAnime) {
        cAnimSeq seq;
        // Each pattern becomes one entry with its time turned from tenths to frames, and a
        // kAnimLoop entry closes the sequence (hence the +1): three patterns give four entries.
        seq.reserve(anime.m_vPattern.size() + 1);
        for (const cEdAnimePattern& p : anime.m_vPattern)
            seq.push_back(sAnimEntry{p.m_nFrame, TenthsToFrames(p.m_nTime), 1});
        seq.push_back(sAnimEntry{kAnimLoop, 0, 1});
        table.push_back(seq);
    }
    m_Anime.SetTable(table);
    m_Anime.Set(sequence, true);  // the sequence stays; position and timer start again
}

// ---- placement ----

void cChara::PlaceAtCellX(int column) {
    // Cells are 32 dots, counted from the axis margin: column 3 with margin 2 and a base offset of
    // 0 gives x = 160.5. The resize from size 1 to the definition's size and the clamp follow.
    m_dX = (static_cast<double>(column) + g_pPlayScene->m_AxisX.m_nMargin) * 32 + m_nBaseGraphicOffsetX + 0.5;
    KeepCentreXOnResize(m_Def.m_Size, 1);
    ClampX();
}

void cChara::PlaceAtCellY(int row) {
    // Same cell arithmetic as PlaceAtCellX but without the half dot, and the resize keeps the feet
    // in place: row 4, margin 2 and offset 0 give y = 192.
    m_dY = (static_cast<double>(row) + g_pPlayScene->m_AxisY.m_nMargin) * 32 + m_nBaseGraphicOffsetY;
    KeepFeetOnResize(m_Def.m_Size, 1);
    ClampY();
}

void cChara::PlaceAtCell(int column, int row) {
    // X first, then Y; each call clamps its own axis.
    PlaceAtCellX(column);
    PlaceAtCellY(row);
}

// ---- values from the definition and the stage ----

int cChara::SightInDots(int hbl) { return static_cast<int8_t>(hbl) * 16; }

// The low 16 bits are read as a signed count of hundredths and divided by the square of the hit
// steps: 50 with m_HitStepsSquare 16 gives 0.5 / 16 = 0.03125.
double cChara::StopToDeceleration(int stop) {
    return static_cast<int16_t>(stop) * 0.01 / Stage().m_HitStepsSquare;
}

double cChara::JumpSpeedForHeight(double dots) const {
    const double g = Stage().m_GravityPerStep;
    // The negative root of v² + g·v = 2·g·dots, an upward speed: g = 0.5 and 16 dots give 8·16 +
    // 0.5 = 128.5, sqrt(0.5·128.5) ≈ 8.016, so v ≈ -4.26.
    double v = (-g - std::sqrt(g * (8 * dots + g))) * 0.5;
    // With m_nControl 0, the speed shrinks by a factor taken from the stage gravity: gravity 2
    // gives 0.99 - 0.05 = 0.94.
    if (m_nControl == 0) v *= 0.99 - Stage().m_Gravity * 0.025;
    return v;
}

double cChara::JumpSpeedForHbl(int hbl) const { return JumpSpeedForHeight(static_cast<int8_t>(hbl) * 16.0); }

// Hit steps plus the steps gravity needs to cancel v, truncated: v = -4.26, g = 0.5 and 4.0 hit
// steps give 4 + 8.52, which truncates to 12.
int cChara::RiseSteps(double v) { return TruncToInt(Stage().m_HitStepsReal - v / Stage().m_GravityPerStep); }

int cChara::JumpTimeForHbl(int hbl) const {
    // Integer divisions: 12 rise steps with 4 hit steps give 12 / 4 / 6 + 1 = 1.
    return RiseSteps(JumpSpeedForHbl(hbl)) / Stage().m_HitSteps / 6 + 1;
}

int cChara::SetUpJumpRun(cCommandRun& run) {
    cEdCommand& command = *run.m_pCommand;
    const int height = command.m_Params.At(2);
    const int n = Stage().m_HitSteps;
    run.m_dSpeed = JumpSpeedForHbl(height);
    // Writes the computed time into the command itself. The duration is that time × hit steps × 6,
    // saturated: time 1 with 4 hit steps gives 24, and the method returns 4.
    command.m_Time = static_cast<int16_t>(JumpTimeForHbl(height));
    run.m_nDuration = SatInt(static_cast<int64_t>(command.m_Time) * n * 6);
    return command.m_Time * n;
}

// ---- per-step physics ----

void cChara::ClearEdgeFlags() { m_bEdgeLeft = m_bEdgeRight = m_bEdgeTop = m_bEdgeBottom = 0; }

void cChara::ApplyCharaGravity() {
    // No gravity while flying, riding a block character, with movement cancelled, or while the
    // vertical knockback points up.
    if (m_bFlying || m_bRidingBlockChara || m_bMoveDisabled || m_dForcedVy < 0) return;
    m_dVy += Stage().m_GravityPerStep;
}

void cChara::SaveStepBox() {
    m_dPrevX = m_dX;
    m_dPrevY = m_dY;
    m_dPrevRight = m_dRight;
    m_dPrevBottom = m_dBottom;
}

// Puts back the box that SaveStepBox took. Without a SaveStepBox in the same step, an older step's
// box returns.
void cChara::RestoreStepBox() {
    m_dX = m_dPrevX;
    m_dY = m_dPrevY;
    m_dRight = m_dPrevRight;
    m_dBottom = m_dPrevBottom;
    BodyWritten();
}

void cChara::ApplyKnockbackY() {
    // Flying adds the knockback. A downward knockback ends once the character stands. Otherwise vy
    // becomes the knockback plus what vy gained since the last step's knockback: previous -3,
    // current -2.5 and vy -2.5 give -2.5 + 0.5 = -2.0.
    if (m_dForcedVy != 0) {
        if (m_bFlying)
            m_dVy += m_dForcedVy;
        else if (m_dForcedVy > 0 && IsStanding())
            m_dForcedVy = 0;
        else
            m_dVy = m_dForcedVy + (m_dVy - m_dPrevForcedVy);
    }
    // Recorded even when zero, so a later knockback measures its gain from 0.
    m_dPrevForcedVy = m_dForcedVy;
}

void cChara::DecayKnockbackX() { DecayToward0(m_dForcedVx); }
void cChara::DecayKnockbackY() { DecayToward0(m_dForcedVy); }

bool cChara::IsStanding() const {
    // Standing means a stand cell that the scene reports as a block for this faction, or riding a
    // block character.
    if (m_nStandCell != kNoCell && g_pPlayScene->BlockHitKind(m_nStandCell, m_nFaction) != 0) return true;
    return m_bRidingBlockChara != 0;
}

void cChara::Land() {
    m_dVy = 0;
    m_dInertiaVy = 0;
    m_bEdgeBottom = 1;
    m_nAirSteps = 0;
    m_bFalling = 0;
    m_bJumping = m_bRiseCut = 0;
    m_bKnockedBack = 0;
    // The ceiling mark clears on landing only for characters with a non-zero m_nControl.
    if (m_nControl != 0) m_bCeilingHit = 0;
    // Moves up by the bottom's offset into its 32-dot row plus one: a bottom at 197.4 gives 197 &
    // 31 = 5, so the character moves 6 dots up.
    m_dY -= (TruncToInt(m_dBottom) & 31) + 1;
    ClampY();
    FireTrigger(trig::HitBlock);
    FireTrigger(trig::BlockAboveOrBelow);
    FireTrigger(trig::BlockBelow);
}

void cChara::HitCeiling() {
    m_bJumping = m_bRiseCut = 1;
    m_bEdgeTop = 1;
    m_bCeilingHit = 1;
    m_dVy = 0;
    m_dInertiaVy = 0;
    // Moves down to the next 32-dot boundary: y = 165.2 gives 165 & 31 = 5, so it moves 27 dots
    // down to 192.2. A y already on a boundary moves a whole 32.
    m_dY += 32 - (TruncToInt(m_dY) & 31);
    ClampY();
    FireTrigger(trig::HitBlock);
    FireTrigger(trig::BlockAboveOrBelow);
    FireTrigger(trig::BlockAbove);
}

void cChara::LeaveBlockChara(int pushed) {
    m_bRidingBlockChara = 0;
    // A running vertical knockback keeps its vy; otherwise the fall starts from rest.
    if (m_dForcedVy == 0) m_dVy = 0;
    if (pushed) m_bPushedByBlockChara = 1;
}

// ---- boxes ----

void cChara::SetCharaBox(int bottomAligned, int width, int height) {
    sHitBox& b = m_rcBody;
    b.width = b.baseWidth = width;
    b.height = b.baseHeight = height;
    // The offsets place the box in the 32-dot cell, shifted by the graphic offsets, and the base
    // fields take the same values. Width 20 with offset 0 gives offsetX 6; height 24,
    // bottom-aligned, gives offsetY 8.
    b.offsetX = b.baseOffsetX = 16 - m_nGraphicOffsetX - width / 2;
    b.offsetY = b.baseOffsetY = bottomAligned ? 32 - m_nGraphicOffsetY - height : 16 - m_nGraphicOffsetY - height / 2;
}

void cChara::SetCharaBoxOfKind(const sBoxSize& vsChara, const sBoxSize& vsShot, const sBoxSize& shotVsChara) {
    // Kinds 1 and 2 are always centred. Kind 0 and any unknown kind use the character size with
    // its own alignment.
    switch (m_Def.m_BodyHitBox) {
        case 1: SetCharaBox(0, vsShot.width, vsShot.height); break;
        case 2: SetCharaBox(0, shotVsChara.width, shotVsChara.height); break;
        case 3: SetCharaBox(0, 32, 32); break;
        default: SetCharaBox(vsChara.bottomAligned, vsChara.width, vsChara.height); break;
    }
}

// ---- hit points, skill points, knockback ----

namespace {
// value + delta with a positive delta cut to the room left, into 0..maximum.
int32_t AddWithin(int32_t value, int& delta, int32_t maximum) {
    // A positive delta is cut to the room left and written back, so the gauge shows the change
    // actually made: 90 of 100 plus 25 becomes +10. A negative delta is not cut; the sum is
    // floored at 0.
    if (delta > 0 && delta > static_cast<int64_t>(maximum) - value) delta = SatInt(static_cast<int64_t>(maximum) - value);
    const int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(sum, maximum)));
}
}  // namespace

int cChara::ChangeHp(int delta, int force, int showGauge) {
    // For an invincible definition, a non-forced change of zero or less does nothing.
    if (!force && delta <= 0 && m_Def.m_Invincible != 0) return 0;
    m_nHp = AddWithin(m_nHp, delta, m_Def.m_HP);
    // At 0 the gauge is not shown, and the caller handles the death.
    if (m_nHp <= 0) {
        m_nHp = 0;
        return 1;
    }
    if (showGauge) ShowHpGauge(delta);
    return 0;
}

int cChara::ChangeSp(int delta, int showGauge) {
    m_nSp = AddWithin(m_nSp, delta, m_Def.m_SP);
    // The change is applied first. A definition without SP then reports 1, with its value clamped
    // to 0.
    if (m_Def.m_SP <= 0) return 1;
    if (showGauge) ShowSpGauge(delta);
    return 0;
}

void cChara::ShowHpGauge(int delta) { ShowGauge(m_HpGauge, m_nHp, m_Def.m_HP, delta); }
void cChara::ShowSpGauge(int delta) { ShowGauge(m_SpGauge, m_nSp, m_Def.m_SP, delta); }

void cChara::ShowGauge(sGauge& gauge, int value, int maximum, int delta) {
    // A character without a maximum has no bar to show (and nothing to divide by).
    if (delta == 0 || maximum <= 0) return;
    gauge.timer = kGaugeFrames;
    // A value of 30 of 120 shows 12 dots; a delta of -10 gives perFrame ≈ -4.17 and perStep ≈
    // -0.069.
    gauge.shown = static_cast<int32_t>(static_cast<int64_t>(value) * kGaugeDots / maximum);
    gauge.perFrame = static_cast<double>(delta) * kGaugeDots / maximum;
    gauge.perStep = gauge.perFrame * kOneSixtieth;
}

void cChara::KnockbackFrom(int impact, double dirX, double dirY) {
    if (impact == 0) return;
    // Resistance is the low byte, unsigned, and pulls the impact toward 0: impact 12 against 5
    // gives 7, and 3 against 5 gives nothing. The result is capped at ±20.
    const int resistance = static_cast<uint8_t>(m_Def.m_KnockbackResist);
    int i;
    if (impact < 0) {
        i = impact + resistance;
        if (i > 0) return;
        i = std::max(i, -20);
    } else {
        i = impact - resistance;
        if (i < 0) return;
        i = std::min(i, 20);
    }
    SetKnockback(i, dirX, dirY, m_dForcedVx, m_dForcedVy);
    // Inertia and vertical speed that point against the new knockback are dropped. Values within
    // 1e-8 of zero count as having no direction and are kept.
    if (Opposed(m_dInertiaVx, m_dForcedVx)) m_dInertiaVx = 0;
    if (Opposed(m_dInertiaVy, m_dForcedVy)) m_dInertiaVy = 0;
    if (Opposed(m_dVy, m_dForcedVy)) m_dVy = 0;
    m_bKnockedBack = 1;
}

void cChara::KnockbackByChara(const cChara& attacker) {
    double dirY = attacker.m_dVy;
    // A non-flying attacker's vy counts only when it is at least m_HitSteps8 × the gravity per
    // step; below that, the knockback is horizontal only.
    if (!attacker.m_bFlying && Stage().m_HitSteps8 * Stage().m_GravityPerStep > attacker.m_dVy) dirY = 0;
    KnockbackFrom(attacker.m_Def.m_BodyKnockback, attacker.m_dVx, dirY);
}
