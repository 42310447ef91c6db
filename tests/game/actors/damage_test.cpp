// Damage by bodies and shots, the invincibility timers, death, and the links
// between characters and the shots aimed at them when either goes.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "game/actors/chara.h"
#include "game/actors/item_object.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_story.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/game/actors/flow_fixture.h"
#include "tests/game/actors/screen_fixture.h"
#include "tests/game/actors/shot_fixture.h"

namespace t4test {
namespace {

// The victim runs flow 0 when damaged, 1 on an impact and 2 when it dies.
class DamageTest : public ::testing::Test {
protected:
    // Each SetUp rebuilds the scene with steps set to 10, the factor the guard times below are
    // multiplied by, and a victim at 50 of 100 HP with defence 25; tests that loop call it again
    // so every case starts afresh.
    void SetUp() override {
        sTestStage stage;
        stage.steps = 10;
        // The old scene is destroyed before the new one is built, so two scenes never exist at
        // once.
        scene.reset();
        scene = std::make_unique<cTestPlayScene>(stage);
        cEdChara def;
        def.m_HP = 100;
        def.m_Defence = 25;
        victim.SetUp(def, {Flow(trig::Damaged, {Command(cmd::Wait, "hurt")}),
                           Flow(trig::Impact, {Command(cmd::Wait, "impact")}),
                           Flow(trig::Died, {Command(cmd::Wait, "dying")})});
        victim.m_nHp = 50;
        victim.m_bKnockedBack = 0;
        victim.m_dForcedVx = victim.m_dForcedVy = 0;
        attacker.SetUp(cEdChara());
        attacker.m_nId = 7;
        // The attacker moves right, so its pushes go right.
        attacker.m_dVx = 1;
    }
    bool Running(int flow) { return victim.m_vFlowRuns.At(flow).m_bRunning != 0; }

    CloseHookCounter closes;
    std::unique_ptr<cTestPlayScene> scene;
    RecordingHandlers handlers;
    cTestChara victim;
    cTestChara attacker;
};

TEST_F(DamageTest, ABodyHitTakesThePowerLessTheDefence) {
    struct Case {
        int power, impact, maxHp, hp, after;
        bool damaged, impacted;
    };
    // The loss is power less defence, with no loss below the defence; the last case loses 1000100
    // - 25 = 1000075, capped at 999999, so 2000000 falls to 1000001.
    const Case cases[] = {
        {10, 0, 100, 50, 50, true, false},     // below the defence: nothing lost, yet damaged
        {-50, 0, 100, 30, 80, true, false},    // a healing body
        {0, 3, 100, 50, 50, false, true},      // only pushes
        {1000100, 0, 2000000, 2000000, 1000001, true, false},  // at most 999999
    };
    for (const Case& c : cases) {
        SetUp();
        victim.m_Def.m_HP = c.maxHp;
        victim.m_nHp = c.hp;
        attacker.m_Def.m_BodyPower = c.power;
        attacker.m_Def.m_BodyKnockback = static_cast<int8_t>(c.impact);
        // A hit that leaves HP above 0 returns 0.
        EXPECT_EQ(victim.TakeDamageFromChara(attacker), 0) << c.power;
        EXPECT_EQ(victim.m_nHp, c.after) << c.power;
        EXPECT_EQ(Running(0), c.damaged) << c.power;
        EXPECT_EQ(Running(1), c.impacted) << c.power;
        EXPECT_EQ(victim.m_bKnockedBack, c.impact != 0 ? 1 : 0) << c.power;
        if (c.impact != 0) {
            EXPECT_GT(victim.m_dForcedVx, 0) << "pushed along the attacker's motion";
        }
        // When HP is unchanged, no gauge starts.
        if (c.after == c.hp) {
            EXPECT_EQ(victim.m_HpGauge.timer, 0) << c.power;
        }
    }
}

TEST_F(DamageTest, AHitShowsTheAttackersEffectAndReportsAKill) {
    EffectTableScope effects({MakeEffect(16, 16, {{0, 1}})});
    attacker.m_Def.m_BodyPower = 75;
    attacker.m_Def.m_BodyEffect = 1;
    // 75 - 25 = 50 takes all 50 HP, so the hit returns 1 and the attacker's effect 1 is added.
    EXPECT_EQ(victim.TakeDamageFromChara(attacker), 1);
    EXPECT_EQ(victim.m_nHp, 0);
    EXPECT_EQ(scene->m_lstEffects.size(), 1u);
}

TEST_F(DamageTest, AShotHurtsByItsPowerAndPushesAlongItsMotionASwordByItsFacing) {
    EffectTableScope effects({MakeEffect(16, 16, {{0, 1}})});
    cShotObject shot;
    shot.m_bIsShot = 1;
    shot.m_Def.m_Power = 40;
    shot.m_Def.m_Impact = 2;
    shot.m_Def.m_Effect = 1;
    shot.m_Def.m_Enlarge = 1;
    shot.m_dVx = -2;
    EXPECT_EQ(victim.TakeDamageFromShot(shot), 0);
    // 40 - 25 = 15 is lost.
    EXPECT_EQ(victim.m_nHp, 50 - 15);
    EXPECT_TRUE(Running(0));
    EXPECT_TRUE(Running(1));
    // The victim is pushed left along the shot's speed of -2.
    EXPECT_LT(victim.m_dForcedVx, 0);
    EXPECT_EQ(scene->m_lstEffects.size(), 1u);

    // A copy with m_bIsShot at 0 pushes by its facing instead, right for facing 1, although it
    // still moves left.
    cShotObject sword = shot;
    sword.m_bIsShot = 0;
    sword.m_nFacing = 1;
    victim.TakeDamageFromShot(sword);
    EXPECT_GT(victim.m_dForcedVx, 0);
}

TEST_F(DamageTest, TheSameAttackerIsHeldOffLongerThanOthers) {
    g_LoadedStage.m_EnemyGuard = 2;
    g_LoadedStage.m_EnemySameGuard = 60;
    victim.StartInvincibilityFrom(7);  // 20 steps for all, 600 against 7
    // Nineteen ticks leave 1 step on the general timer.
    for (int i = 0; i < 19; ++i) victim.TickInvincibility();
    EXPECT_TRUE(victim.IsInvincibleAgainst(8));
    victim.TickInvincibility();
    // The twentieth tick ends protection against everyone but 7.
    EXPECT_FALSE(victim.IsInvincible());
    EXPECT_FALSE(victim.IsInvincibleAgainst(8));
    // Until step 599 only attacker 7 is held off, and the 600th tick clears both it and the list.
    for (int i = 20; i < 599; ++i) victim.TickInvincibility();
    EXPECT_TRUE(victim.IsInvincibleAgainst(7));
    victim.TickInvincibility();
    EXPECT_FALSE(victim.IsInvincibleAgainst(7));
    EXPECT_TRUE(victim.m_vAttackerTimers.empty());

    // The hero's times for a player's character; a timer of one step is
    // gone after the next tick.
    g_LoadedStage.m_HeroGuard = 3;
    g_LoadedStage.m_HeroSameGuard = 5;
    victim.m_nControl = 0;
    victim.StartInvincibilityFrom(9);
    // With m_nControl at 0, HeroGuard 3 × 10 gives 30 and HeroSameGuard 5 × 10 gives 50.
    EXPECT_EQ(victim.m_nInvincibleTimer, 30);
    EXPECT_EQ(victim.m_vAttackerTimers.At(0).steps, 50);
    victim.m_nInvincibleTimer = 1;
    victim.TickInvincibility();
    EXPECT_FALSE(victim.IsInvincible());
}

// ---- death ----

class DeathTest : public DamageTest {
protected:
    // The victim targets `other`, is the target of `third` and of a shot.
    void Link() {
        victim.m_pTarget = &other;
        other.m_vTargeters.push_back(&victim);
        third.m_pTarget = &victim;
        victim.m_vTargeters.push_back(&third);
        cShotObject shot;
        shot.m_pTarget = &victim;
        // The shot is first moved into the scene, so aimed points at the scene's own copy.
        aimed = &scene->AddShotToScene(std::move(shot));
        victim.m_vAimingShots.push_back(aimed);
        scene->npcs = {&victim, &other, &third};
    }

    // A death effect table whose one entry serves effect 1.
    CharaEffectTableScope deathEffects{{MakeCharaEffect(1, {10, 0, 255})}};
    cTestChara other;
    cTestChara third;
    cShotObject* aimed = nullptr;
};

TEST_F(DeathTest, DyingScoresRunsItsDeathFlowsAndReleasesEveryLink) {
    Link();
    victim.m_Def.m_Score = 500;
    victim.m_Def.m_DeathEffect = 1;
    g_Story.m_nScore = 999799;
    // Dying returns 0 while the stage goes on.
    EXPECT_EQ(victim.Die(), 0);
    // 999799 + 500 stops at 999999.
    EXPECT_EQ(g_Story.m_nScore, 999999);
    EXPECT_EQ(handlers.Take(), Labels{"dying"});
    EXPECT_EQ(victim.m_bDead, 1);
    EXPECT_EQ(victim.m_CharaEffect.m_sEffect, 1);
    // The death effect is set to play once, not loop.
    EXPECT_EQ(victim.m_CharaEffect.m_bLoop, 0);
    EXPECT_EQ(victim.m_pTarget, nullptr);
    EXPECT_TRUE(other.m_vTargeters.empty());
    EXPECT_EQ(third.m_pTarget, nullptr);
    EXPECT_TRUE(victim.m_vTargeters.empty());
    EXPECT_EQ(aimed->m_pTarget, nullptr);
    EXPECT_TRUE(victim.m_vAimingShots.empty());

    victim.m_Def.m_Score = -700;
    g_Story.m_nScore = 300;
    victim.Die();
    // A negative score stops at 0: 300 - 700 gives 0.
    EXPECT_EQ(g_Story.m_nScore, 0);
}

TEST_F(DeathTest, ADeathThatEndsTheStageKeepsItsLinks) {
    Link();
    // With m_nClearState set, Die returns 1 and leaves the character alive with all its links in
    // place.
    scene->m_nClearState = 1;
    EXPECT_EQ(victim.Die(), 1);
    EXPECT_EQ(victim.m_bDead, 0);
    EXPECT_EQ(victim.m_pTarget, &other);
    EXPECT_EQ(third.m_pTarget, &victim);
    EXPECT_EQ(aimed->m_pTarget, &victim);
}

// A character that carries an item.
class cCarrier : public cTestChara {
public:
    // Returns the carried item, so that Die hands it on.
    cItemObject* CarriedItem() override { return &m_Item; }

private:
    cItemObject m_Item;
};

TEST_F(DeathTest, TheCarriedItemGoesToTheHeroAndMayEndTheStage) {
    cCarrier carrier;
    carrier.SetUp(cEdChara());
    other.m_nId = 42;
    scene->hero = &other;
    EXPECT_EQ(carrier.Die(), 0);
    // The item's effects run once, with arguments 1 and the hero's ID of 42.
    ASSERT_EQ(scene->CallCount("RunItemEffects"), 1);
    EXPECT_EQ(scene->calls.back().args, (std::vector<int>{1, 42}));
    scene->itemResult = 1;
    // The dead flag is cleared so Die runs again, and this time the item effects return 1.
    carrier.m_bDead = 0;
    EXPECT_EQ(carrier.Die(), 1);
    EXPECT_EQ(carrier.m_bDead, 0);
}

// ---- leaving play ----

TEST_F(ShotTest, ACharacterLeavingPlayReleasesTheShotsHomingAtIt) {
    Start();
    auto target = std::make_unique<cTestChara>();
    target->SetUp(cEdChara());
    target->m_nId = 5;
    Place(*target, 400, 200);
    scene->npcs.push_back(target.get());
    user.m_pTarget = target.get();
    cEdShot def = ShotDef();
    def.m_Trajectory = 6;  // homing at the target
    def.m_TrajectoryParam[1] = 10;
    def.m_Count = 2;
    // Both homing shots join the target's m_vAimingShots.
    const std::vector<cShotObject*> shots = Launch(def);
    ASSERT_EQ(target->m_vAimingShots.size(), 2u);

    // A shot that goes first leaves the list of the target still in play.
    scene->RemoveShot(std::prev(scene->m_lstShots.end()));
    EXPECT_EQ(target->m_vAimingShots.size(), 1u);

    // The target leaves play and is destroyed; the shot flies on and goes.
    EraseChara(*target);
    scene->npcs.clear();
    user.m_pTarget = nullptr;
    target.reset();
    // EraseChara cleared the remaining shot's target before the character was destroyed.
    EXPECT_EQ(shots[0]->m_pTarget, nullptr);
    // The shot steps on five times in play, the first step flagged, and each step returns 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shots[0]->StepInPlay(i == 0), 0);
    scene->RemoveShot(scene->m_lstShots.begin());
    // Removing the last shot empties both the scene's list and faction 1's list.
    EXPECT_TRUE(scene->m_lstShots.empty());
    EXPECT_TRUE(scene->m_vFactionShots.At(1).empty());
}

TEST_F(ShotTest, ShotsOutliveATargetDestroyedWithTheStage) {
    Start();
    auto target = std::make_unique<cTestChara>();
    target->SetUp(cEdChara());
    scene->npcs.push_back(target.get());
    user.m_pTarget = target.get();
    cEdShot def = ShotDef();
    def.m_Trajectory = 3;
    Launch(def);
    // The stage empties its character list before its shot list.
    scene->npcs.clear();
    target.reset();
    user.m_pTarget = nullptr;
    // The shot is removed after its target is gone, and closes.count stays 0.
    scene->RemoveShot(scene->m_lstShots.begin());
    EXPECT_EQ(closes.count, 0);
}

}  // namespace
}  // namespace t4test
