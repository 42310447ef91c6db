// What a hit does to a character (damage from the attacker's power and the
// defence, the hit effect, knockback, the damage and impact triggers), the
// invincibility timers that keep one hit from repeating every step, and
// death.
#include <algorithm>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/effect_objects.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"

namespace {

constexpr int64_t kMaxDamage = 999999;
constexpr int64_t kMaxScore = 999999;

// The HP lost to a power: above 0 it is reduced by the defence and kept
// within 0..999999; 0 or below (a healing power) it counts as it stands.
int Damage(int32_t power, int32_t defence) {
    int64_t d = power;
    if (d > 0) d = std::clamp(d - defence, int64_t{0}, kMaxDamage);
    return SatInt(-d);
}

int64_t GuardSteps(int32_t frames) { return int64_t{frames} * g_LoadedStage.m_HitSteps; }

}  // namespace

// ---- invincibility timers ----

void cChara::StartInvincibility() {
    const cEdStage& stage = g_LoadedStage;
    m_nInvincibleTimer = SatInt(GuardSteps(m_nControl == 0 ? stage.m_HeroGuard : stage.m_EnemyGuard));
}

void cChara::StartInvincibilityFrom(int attackerId) {
    StartInvincibility();
    const cEdStage& stage = g_LoadedStage;
    sAttackerTimer timer;
    timer.attackerId = attackerId;
    timer.steps = SatInt(GuardSteps(m_nControl == 0 ? stage.m_HeroSameGuard : stage.m_EnemySameGuard));
    m_vAttackerTimers.push_back(timer);
}

void cChara::TickInvincibility() {
    if (--m_nInvincibleTimer <= 0) m_nInvincibleTimer = 0;
    for (sAttackerTimer& t : m_vAttackerTimers) --t.steps;
    m_vAttackerTimers.erase(std::remove_if(m_vAttackerTimers.begin(), m_vAttackerTimers.end(),
                                           [](const sAttackerTimer& t) { return t.steps <= 0; }),
                            m_vAttackerTimers.end());
}

bool cChara::IsInvincibleAgainst(int attackerId) const {
    if (IsInvincible()) return true;
    return std::any_of(m_vAttackerTimers.begin(), m_vAttackerTimers.end(),
                       [attackerId](const sAttackerTimer& t) { return t.attackerId == attackerId; });
}

// ---- damage ----

int cChara::TakeDamageFromChara(const cChara& attacker) {
    const cEdChara& a = attacker.m_Def;
    const int died = ChangeHp(Damage(a.m_BodyPower, m_Def.m_Defence), 0, 1);
    if (a.m_BodyEffect != 0)
        g_pPlayScene->m_lstEffects.emplace_back(a.m_BodyEffect, m_rcBody.box, attacker.m_rcBody.box,
                                                attacker.SizeFactor());
    KnockbackByChara(attacker);
    if (a.m_BodyPower != 0) FireTrigger(trig::Damaged);
    if (a.m_BodyKnockback != 0) FireTrigger(trig::Impact);
    return died;
}

int cChara::TakeDamageFromShot(const cShotObject& shot) {
    const cEdShot& s = shot.m_Def;
    const int died = ChangeHp(Damage(s.m_Power, m_Def.m_Defence), 0, 1);
    if (s.m_Effect != 0) g_pPlayScene->m_lstEffects.emplace_back(s.m_Effect, m_rcVsShot.box, shot.m_HitBox.box, s.m_Enlarge);
    KnockbackByShot(shot);
    if (s.m_Power != 0) FireTrigger(trig::Damaged);
    if (s.m_Impact != 0) FireTrigger(trig::Impact);
    return died;
}

// A shot pushes along its motion; a sword, which has none of its own, the
// way it faces.
void cChara::KnockbackByShot(const cShotObject& shot) {
    if (shot.m_bIsShot)
        KnockbackFrom(shot.m_Def.m_Impact, shot.m_dVx, shot.m_dVy);
    else
        KnockbackFrom(shot.m_Def.m_Impact, shot.DirSign(), 0);
}

// ---- death ----

int cChara::Die() {
    cPlaySceneBase& scene = *g_pPlayScene;
    FireTrigger(trig::Died);
    StepFlows(1);
    g_Story.m_nScore = static_cast<int32_t>(std::clamp(int64_t{g_Story.m_nScore} + m_Def.m_Score, int64_t{0}, kMaxScore));
    int itemResult = 0;
    if (cItemObject* item = CarriedItem()) itemResult = scene.RunItemEffects(item, scene.Hero());
    if (scene.m_nClearState == 1 || itemResult == 1) return 1;
    for (cChara* targeter : m_vTargeters)
        if (targeter->m_pTarget == this) targeter->m_pTarget = nullptr;
    m_vTargeters.clear();
    if (m_pTarget) {
        m_pTarget->m_vTargeters.RemoveValue(this);
        m_pTarget = nullptr;
    }
    ReleaseAimingShots();
    m_bDead = 1;
    m_CharaEffect.Start(m_Def.m_DeathEffect, m_Def.m_DeathEffectMode, 0);
    return 0;
}

void cChara::ReleaseAimingShots() {
    for (cShotObject* shot : m_vAimingShots)
        if (shot->m_pTarget == this) shot->m_pTarget = nullptr;
    m_vAimingShots.clear();
}
