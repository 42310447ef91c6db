// Actors meeting actors: shots and swords against characters, bodies of two
// factions, shots against shots, the items the hero touches, and the deaths
// and outcomes these lead to in frames of play.
#include <gtest/gtest.h>

#include <iterator>

#include "game/actors/hero.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "model/command_tables.h"
#include "tests/game/play/play_fixture.h"
#include "tests/game/play/play_probe.h"

namespace t4test {
namespace {

constexpr int kSeDamage = 7;
constexpr int kSeEnemyDeath = 9;
// A 32-dot square. Every actor's boxes are set to it, so all actors in a test overlap.
const sBox kSpot{600, 600, 631, 631};  // where the actors of a test meet

// Walks i nodes from the front. NPCs keep build order, and their ids start at 1, as the walk
// test's {1, 3} shows.
cNpc& NpcAt(int i) { return *std::next(g_NpcList.begin(), i); }

class PlayContacts : public PlayTest {
protected:
    // The hero far away, and NPCs of the factions, all present and taking
    // shots at kSpot.
    cPlayScene& Build(std::initializer_list<int> factions, std::initializer_list<cEdFlow> flows = {Probe(7)}) {
        // The hero stands at grid 40 * 32 = 1280 and is flying, so its boxes stay far from kSpot
        // and it takes part in no contact.
        cStageBuilder stage(40, 40);
        stage.Hero(30, 30, true);
        int column = 5;
        for (int faction : factions) stage.Npc(column++, 5, faction, flows);
        cPlayScene& s = Start(stage);
        // Off-screen NPCs must take damage here, because the hero's view is far away;
        // RefreshActivity then applies this to the NPCs.
        g_LoadedStage.m_NoDamageOffScreen = 0;
        s.RefreshActivity();
        for (cNpc& npc : g_NpcList) {
            npc.m_rcVsShot.box = kSpot;
            npc.m_rcBody.box = kSpot;
            // Reads the probes once, so later reads count only what the contacts fire.
            Fired(npc);
        }
        return s;
    }
    // A shot of the faction over kSpot.
    cShotObject& Shoot(cPlayScene& s, int faction, int power, bool isShot = true, bool pierces = false) {
        cShotObject shot;
        shot.m_nFaction = faction;
        shot.m_bIsShot = isShot;
        shot.m_Def.m_Power = power;
        shot.m_Def.m_PierceCharas = pierces;
        shot.m_HitBox.box = kSpot;
        shot.m_dX = kSpot.left;
        shot.m_dY = kSpot.top;
        shot.m_dRight = kSpot.right;
        shot.m_dBottom = kSpot.bottom;
        // The returned reference is the scene's shot, so later changes to its m_Def affect the
        // contact.
        return s.AddShotToScene(shot);
    }
};

TEST_F(PlayContacts, AnInvincibleCharacterIsHitWithoutDamageOrLetsShotsThrough) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // The sound record persists across loop passes, so it is cleared for each mode.
        sounds.clear();
        cPlayScene& s = Build({1});
        cNpc& npc = NpcAt(0);
        npc.m_Def.m_Invincible = static_cast<int8_t>(mode);
        Shoot(s, 0, 3);
        EXPECT_EQ(s.HitCharasAndShots(), kPlayGoOn);
        // 10 is the starting HP; a power-3 hit would leave 7.
        EXPECT_EQ(npc.m_nHp, 10);
        EXPECT_EQ(Fired(npc).count(7), mode == 1 ? 1u : 0u);
        EXPECT_EQ(CountSound(kSeDamage), mode == 1 ? 1 : 0);
        // Mode 1 takes the hit and uses the shot up, while mode 2 lets it through untouched.
        EXPECT_EQ(s.m_lstShots.Size(), mode == 1 ? 0 : 1);  // used up, or passed
    }
}

TEST_F(PlayContacts, UnderItsGuardACharacterMeetsTheSameShotEverySubStep) {
    cPlayScene& s = Build({1});
    cNpc& npc = NpcAt(0);
    npc.m_nInvincibleTimer = 100;
    Shoot(s, 0, 3);
    for (int step = 0; step < 3; ++step) {
        s.HitCharasAndShots();
        // The probe fires again on each sub-step while HP stays at 10, so the guard blocks damage
        // but not contact.
        EXPECT_EQ(Fired(npc).count(7), 1u);
    }
    EXPECT_EQ(npc.m_nHp, 10);
    EXPECT_EQ(s.m_lstShots.Size(), 1);
}

TEST_F(PlayContacts, SwordsAndPiercingShotsHitEachCharacterOnceOrdinaryShotsOneFactionList) {
    struct Case {
        const char* name;
        bool isShot;
        bool pierces;
        int hpOfFaction2;
        int shotsLeft;
    } cases[] = {
        {"a sword", false, false, 7, 1},
        {"a piercing shot", true, true, 7, 1},
        {"an ordinary shot", true, false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two NPCs of faction 1 come first in the list and one of faction 2 comes last. Power 3
        // takes HP from 10 to 7.
        cPlayScene& s = Build({1, 1, 2});
        Shoot(s, 0, 3, c.isShot, c.pierces);
        for (int step = 0; step < 2; ++step) {
            s.HitCharasAndShots();
            for (cNpc& npc : g_NpcList) npc.m_nInvincibleTimer = 0;  // the guard is not what stops it
        }
        EXPECT_EQ(NpcAt(0).m_nHp, 7);
        EXPECT_EQ(NpcAt(1).m_nHp, 7);
        // An ordinary shot hits both faction-1 NPCs and then is gone before faction 2, while
        // swords and piercing shots hit every NPC exactly once over two sub-steps.
        EXPECT_EQ(NpcAt(2).m_nHp, c.hpOfFaction2);
        EXPECT_EQ(s.m_lstShots.Size(), c.shotsLeft);
    }
}

TEST_F(PlayContacts, TwoBodiesWithPowerHurtEachOtherWithOneSound) {
    cPlayScene& s = Build({1, 2});
    cNpc& a = NpcAt(0);
    cNpc& b = NpcAt(1);
    a.m_Def.m_BodyPower = 2;
    b.m_Def.m_BodyPower = 4;
    EXPECT_EQ(s.HitCharasAndShots(), kPlayGoOn);
    // Each NPC takes the other's body power: a gets 10 - 4 = 6 and b gets 10 - 2 = 8.
    EXPECT_EQ(a.m_nHp, 6);
    EXPECT_EQ(b.m_nHp, 8);
    EXPECT_EQ(CountSound(kSeDamage), 1);
    EXPECT_TRUE(a.IsInvincibleAgainst(b.m_nId));
    EXPECT_TRUE(b.IsInvincibleAgainst(a.m_nId));
}

TEST_F(PlayContacts, ALethalBodyHitKillsWithTheEnemyDeathSound) {
    cPlayScene& s = Build({1, 2});
    // 50 exceeds the 10 HP, so NPC 0 dies, while NPC 0's own body power is left at its default and
    // NPC 1 keeps living.
    NpcAt(1).m_Def.m_BodyPower = 50;
    s.HitCharasAndShots();
    EXPECT_EQ(NpcAt(0).m_bDead, 1);
    EXPECT_EQ(NpcAt(1).m_bDead, 0);
    EXPECT_EQ(CountSound(kSeEnemyDeath), 1);
}

TEST_F(PlayContacts, VanishValuesDecideWhichShotsMeetingVanish) {
    struct Case {
        int pFlag, pValue, rFlag, rValue;
        bool pGone, rGone;
    } cases[] = {
        {1, 3, 1, 3, true, true},
        {1, 2, 1, 5, true, false},
        {1, 9, 1, 5, false, true},
        {1, 9, 0, 0, true, false},
        {0, 0, 1, 0, false, true},
        {0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // No NPCs, so only the two shots can meet.
        cPlayScene& s = Build({});
        cShotObject& p = Shoot(s, 0, 0);
        cShotObject& r = Shoot(s, 1, 0);
        p.m_Def.m_VanishByShot = static_cast<int8_t>(c.pFlag);
        p.m_Def.m_VanishValue = static_cast<int8_t>(c.pValue);
        r.m_Def.m_VanishByShot = static_cast<int8_t>(c.rFlag);
        r.m_Def.m_VanishValue = static_cast<int8_t>(c.rValue);
        s.HitCharasAndShots();
        EXPECT_EQ(s.m_vFactionShots.At(0).empty(), c.pGone);
        EXPECT_EQ(s.m_vFactionShots.At(1).empty(), c.rGone);
        EXPECT_EQ(s.m_lstShots.Size(), 2 - int{c.pGone} - int{c.rGone});
    }
}

TEST_F(PlayContacts, ARepeatableItemIsTakenOncePerTouch) {
    cStageBuilder stage(20, 20);
    stage.Hero(3, 3, true);
    cEdItem& item = stage.Item(6, 6);
    item.m_TakeRule = 1;
    item.m_Sound = 2;  // request 18
    cPlayScene& s = Start(stage);
    s.RefreshActivity();
    cHero& hero = Hero();
    const cItemObject& placed = g_ItemList.front();
    const sBox on{placed.m_dX, placed.m_dY, placed.m_dRight, placed.m_dBottom};
    const sBox off{0, 0, 10, 10};
    // Three touches in a row give one take and leaving clears it, so the final touch gives a
    // second take; the item is never removed.
    for (const sBox& at : {on, on, on, off, on}) {
        hero.m_rcItemBox.box = at;
        EXPECT_EQ(s.HeroTouchItems(hero), kPlayGoOn);
    }
    EXPECT_EQ(CountSound(18), 2);
    EXPECT_EQ(g_ItemList.Size(), 1);
}

// ---- deaths in frames ----

TEST_F(PlayContacts, AnNpcThatFallsOutAndClearsTheStageInItsDeathEndsTheStage) {
    cEdFlow clear = cStageBuilder::CodeFlow(3, {"v1 = 1"});
    // The flow's first command becomes a stage clear with five zero parameters.
    clear.m_Commands[0].m_Kind = cmd::StageClear;
    clear.m_Commands[0].m_Params.assign(5, 0);
    // The stage is four rows tall. The NPC at row 0 does not fly, so it falls out of the stage.
    cStageBuilder stage(10, 4);
    stage.Hero(1, 1, true);
    stage.Npc(5, 0, 1, {clear});
    cPlayScene& s = Start(stage);
    s.m_nPhase = 2;
    // Stops as soon as the phase leaves 2, or after 300 frames.
    for (int frame = 0; frame < 300 && s.m_nPhase == 2; ++frame) s.PlayPhase();
    EXPECT_EQ(s.m_nPhase, 4);
    EXPECT_EQ(s.m_nClearState, 1);
    EXPECT_TRUE(g_NpcList.empty());
    for (const cCharaList& faction : s.m_vFactionCharas)
        for (const cChara* c : faction) EXPECT_EQ(c, &Hero());
    EXPECT_EQ(CountSound(kSeEnemyDeath), 1);
}

TEST_F(PlayContacts, AFlowThatKillsTheNextNpcRemovesItAndTheWalkGoesOn) {
    // With this switch off, the death in this test gives no enemy-death sound.
    g_System.m_bDeathEffectByStatus = 0;
    cPlayScene& s = Build({1, 1, 1}, {});
    std::vector<int> visited;
    {
        // The walk object is held for the whole loop; the expectations after the scope show that
        // the removed NPC is gone from the list only once the walk has ended.
        cPlayScene::cNpcWalk walk(s);
        for (cNpc& npc : g_NpcList) {
            // NPC 2, killed while NPC 1 is visited, is skipped here, so the visited ids are 1 and
            // 3.
            if (s.IsRemoved(&npc)) continue;
            visited.push_back(npc.m_nId);
            if (&npc == &NpcAt(0)) {
                NpcAt(1).m_nHp = 0;  // as a status operation leaves it
                EXPECT_EQ(s.ResolveDeaths(), 0);
            }
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 3}));
    EXPECT_EQ(g_NpcList.Size(), 2);
    EXPECT_EQ(CountSound(kSeEnemyDeath), 0);
}

}  // namespace
}  // namespace t4test
