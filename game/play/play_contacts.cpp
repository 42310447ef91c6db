// Actors meeting actors in a sub-step: shots and swords against characters,
// characters of different factions body to body, shots against shots; the
// deaths those contacts cause and the stage's outcomes they lead to; the
// items the hero touches and what an item does when it is taken.
//
// The walks over the faction lists run death flows and item commands that
// may add shots and characters or remove characters: each walk goes over a
// copy of its list (kept in reused buffers) while an NPC walk holds
// removals back, and skips what was removed meanwhile.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "game/actors/chara.h"
#include "game/actors/hero.h"
#include "game/actors/item_object.h"
#include "game/actors/npc.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_constants.h"

using namespace scene_constants;

namespace {

// Take rules of an item.
constexpr int kTakeOnce = 0;
constexpr int kTakeRepeatedly = 1;
constexpr int kTakeNever = 2;
// The invincibility through which shots pass.
constexpr int kShotsPassThrough = 2;

bool Harmless(const cShotObject& shot) { return shot.IsHarmless(); }

bool VanishesByShot(const cShotObject& shot) { return shot.VanishesByShot(); }

// A body that hurts the bodies it meets.
bool HurtsByBody(const cChara& attacker) {
    return attacker.m_Def.m_BodyPower != 0 || attacker.m_Def.m_BodyKnockback != 0;
}

template <class T>
void CopyList(const cSafeList<T*>& from, std::vector<T*>& to) {
    to.clear();
    to.insert(to.end(), from.begin(), from.end());
}

// Meets, in list order and each once, the members of the grid's list that
// the query box can touch (so the pairs and their order are those of a walk
// over the whole list). A meeting that acted may have moved anything: the
// grid is built again and the walk goes on from the next member with the
// new answer. meet(k, acted) returns an outcome that ends the walk, else
// kPlayGoOn.
template <class QueryBox, class Meet, class Rebuild>
int MeetNear(cBoxGrid& grid, QueryBox queryBox, Meet meet, Rebuild rebuild) {
    int next = 0;  // the first member not yet met
    for (bool again = true; again;) {
        again = false;
        // The answer stays the grid's until it is built again, after which
        // it is not read.
        const std::vector<int>& near = grid.Near(queryBox());
        for (const int k : near) {
            if (k < next) continue;
            next = k + 1;
            bool acted = false;
            if (const int r = meet(static_cast<std::size_t>(k), acted)) return r;
            if (acted) {
                rebuild();
                again = true;
                break;
            }
        }
    }
    return kPlayGoOn;
}

}  // namespace

// ---- the three passes ----

int cPlayScene::HitCharasAndShots() {
    cNpcWalk walk(*this);
    m_VanishMarks.read = false;  // read by ShotsMeetCharas, unless it has nothing to do
    if (const int r = ShotsMeetCharas()) return r;
    if (const int r = CharasMeetCharas()) return r;
    ShotsMeetShots();
    return kPlayGoOn;
}

// Each shot meets the characters of the other factions that its box can
// touch, as in a walk over the whole list (MeetNear).
//
// Each shot of the walked faction is read once for the whole faction, not
// once for every faction it meets: whether it is harmless, when the list is
// copied, and whether it takes part (on screen, when the stage asks so) at
// its first meeting. Neither changes during the pass: a shot's on-screen
// mark is written only by its presence and its own step, and what makes it
// harmless only by its set-up. A shot that vanishes is taken out of the
// walk (null) at once. A faction whose shots' steps marked it as holding no
// harmful shot is not read at all when every other faction is quiet.
int cPlayScene::ShotsMeetCharas() {
    if (m_vCharaVsShotMask.InRange(m_nSubStep - 1) && m_vCharaVsShotMask[m_nSubStep - 1] == 0) return kPlayGoOn;
    const bool onScreenOnly = g_LoadedStage.m_NoDamageOffScreen != 0;
    auto vsShot = [](const cChara& c) { return c.m_rcVsShot.box; };
    // A harmless shot that meets a character without a flow of its hit
    // trigger does nothing (ShotHitsChara): such characters are marked
    // quiet, and a harmless shot passes over them, and over a faction of
    // them without asking its grid.
    auto quiet = [](const cChara& c) { return !c.HasFlowOf(trig::HitByShot); };
    constexpr uint8_t kHarmless = 1;
    constexpr uint8_t kPlaceRead = 2;  // whether it takes part was read: kTakesPart holds it
    constexpr uint8_t kTakesPart = 4;
    m_FactionGrids.Clear();
    // Read with the rest (the same line of a shot, mostly) for the pass of
    // shots against shots.
    m_VanishMarks.read = true;
    m_VanishMarks.nextId = m_nNextObjectId;
    m_VanishMarks.holds.fill(false);
    for (int i = 0; i < kFactionCount; ++i) {
        if (m_vFactionShots.At(i).empty()) continue;
        if (ShotMarksHold() && !m_ShotMarks.Harmful(i)) {
            // Every shot of the faction is harmless, as its steps read: when
            // every other faction's characters are all quiet, the shots
            // meet nothing that does anything and are not read at all.
            bool allQuiet = true;
            for (int j = 0; j < kFactionCount && allQuiet; ++j)
                if (j != i && !m_vFactionCharas.At(j).empty())
                    allQuiet = m_FactionGrids.Of(j, m_vFactionCharas.At(j), vsShot, quiet).allQuiet;
            if (allQuiet) {
                m_VanishMarks.holds[static_cast<std::size_t>(i)] = m_ShotMarks.Vanishes(i);
                continue;
            }
        }
        m_vShotWalk.clear();
        m_vShotWalkMarks.clear();
        bool anyHarmful = false;
        bool anyVanishes = false;
        for (cShotObject* shot : m_vFactionShots.At(i)) {
            m_vShotWalk.push_back(shot);
            const bool harmless = shot && Harmless(*shot);
            m_vShotWalkMarks.push_back(harmless ? kHarmless : 0);
            anyHarmful = anyHarmful || (shot && !harmless);
            anyVanishes = anyVanishes || (shot && VanishesByShot(*shot));
        }
        m_VanishMarks.holds[static_cast<std::size_t>(i)] = anyVanishes;
        for (int j = 0; j < kFactionCount; ++j) {
            if (j == i || m_vFactionCharas.At(j).empty()) continue;
            cFactionGrids::sFaction* other = nullptr;  // asked for at the first shot that meets it
            if (!anyHarmful) {
                // Harmless shots pass over a faction of quiet characters
                // whole, without reading where they are. Its grid is asked
                // for before a shot is known to meet it: it holds what it
                // would then (only a meeting that acts changes what it holds).
                other = &m_FactionGrids.Of(j, m_vFactionCharas.At(j), vsShot, quiet);
                if (other->allQuiet) continue;
            }
            for (std::size_t n = 0; n < m_vShotWalk.size(); ++n) {
                cShotObject* const shot = m_vShotWalk[n];
                if (!shot) continue;
                uint8_t& mark = m_vShotWalkMarks[n];
                if (!(mark & kPlaceRead))
                    mark |= kPlaceRead | (onScreenOnly && !shot->m_bOnScreen ? 0 : kTakesPart);
                if (!(mark & kTakesPart)) continue;
                const bool harmless = (mark & kHarmless) != 0;
#ifdef T4_CHECK_SHORTCUTS
                // The sanitizer build holds the marks to the shot itself.
                if ((onScreenOnly && !shot->m_bOnScreen) || harmless != Harmless(*shot)) {
                    std::fprintf(stderr, "a shot's on-screen mark or harm changed during the shots' contact pass\n");
                    std::abort();
                }
#endif
                if (!other) other = &m_FactionGrids.Of(j, m_vFactionCharas.At(j), vsShot, quiet);
                if (harmless && other->allQuiet) continue;
                const std::vector<cChara*>& charas = other->charas;
                bool vanish = false;
                auto meet = [&](std::size_t k, bool& acted) {
                    if (harmless && other->quiet[k]) return kPlayGoOn;
                    cChara* chara = charas[k];
                    if (IsRemoved(chara) || (onScreenOnly && !chara->m_bOnScreen) || !chara->m_bPresent ||
                        chara->m_bDead || chara->m_Def.m_Invincible == kShotsPassThrough)
                        return kPlayGoOn;
                    if (!BoxesTouch(chara->m_rcVsShot.box, shot->m_HitBox.box)) return kPlayGoOn;
                    const cSafeList<cChara*>& hit = shot->m_lstAlreadyHit;
                    if (std::find(hit.begin(), hit.end(), chara) != hit.end()) return kPlayGoOn;
                    return ShotHitsChara(*shot, *chara, vanish, acted);
                };
                if (const int r = MeetNear(
                        m_FactionGrids.GridOf(*other), [&] { return shot->m_HitBox.box; }, meet,
                        [&] { m_FactionGrids.Acted(*other, vsShot, quiet); }))
                    return r;
                if (vanish) {
                    RemoveShotObject(shot);
                    m_vShotWalk[n] = nullptr;
                }
            }
        }
    }
    return kPlayGoOn;
}

int cPlayScene::ShotHitsChara(cShotObject& shot, cChara& chara, bool& vanish, bool& acted) {
    chara.FireTrigger(trig::HitByShot);
    const cEdShot& s = shot.m_Def;
    // A harmless shot, or a character under its damage guard: the shot is
    // neither used up nor remembered, and meets it again next sub-step.
    if (Harmless(shot) || chara.IsInvincible()) return kPlayGoOn;
    acted = true;
    if (chara.TakeDamageFromShot(shot)) {
        if (chara.m_nControl == 1) PlaySystemSe(kSeEnemyDeath);
        if (const int r = CheckDeath(chara)) return r;
    } else {
        PlaySystemSe(kSeDamage);
        chara.StartInvincibility();
    }
    if (!shot.m_bIsShot || s.m_PierceCharas)
        shot.m_lstAlreadyHit.push_back(&chara);
    else
        vanish = true;
    if (s.m_ItemPalette != 0) return GiveItemOfPalette(s.m_ItemPalette, s.m_ItemEntry);
    return kPlayGoOn;
}

// Bodies of two factions, each of the first met by those of the second that
// its body can touch, as in a walk over both whole lists (MeetNear).
int cPlayScene::CharasMeetCharas() {
    const bool onScreenOnly = g_LoadedStage.m_NoDamageOffScreen != 0;
    auto takesPart = [&](const cChara& c) {
        return !IsRemoved(&c) && !(onScreenOnly && !c.m_bOnScreen) && !c.m_Def.m_BlockFlag && c.m_bPresent &&
               !c.m_bDead;
    };
    auto body = [](const cChara& c) { return c.m_rcBody.box; };
    // Two bodies of which neither hurts nor has a flow of the contact's
    // trigger do nothing when they meet (BodiesMeet): such characters are
    // quiet, and a quiet character passes over the quiet ones of the other
    // faction, and over a faction of them without asking its grid.
    auto quiet = [](const cChara& c) { return !HurtsByBody(c) && !c.HasFlowOf(trig::HitChara); };
    m_FactionGrids.Clear();
    for (int i = 0; i < kFactionCount; ++i) {
        for (int j = i + 1; j < kFactionCount; ++j) {
            if (m_vFactionCharas.At(i).empty() || m_vFactionCharas.At(j).empty()) continue;
            cFactionGrids::sFaction& other = m_FactionGrids.Of(j, m_vFactionCharas.At(j), body, quiet);
            // Two factions of quiet characters meet without doing anything:
            // every member of the first would be passed over below. The
            // first's marks are those of its own grid (kept from a walk
            // that met it, or made now).
            if (other.allQuiet && m_FactionGrids.Of(i, m_vFactionCharas.At(i), body, quiet).allQuiet) {
#ifdef T4_CHECK_SHORTCUTS
                // The sanitizer build holds the kept marks to the characters.
                for (const cCharaList* list : {&m_vFactionCharas.At(i), &m_vFactionCharas.At(j)})
                    for (const cChara* c : *list)
                        if (c && !cFactionGrids::Quiet(*c, quiet)) {
                            std::fprintf(stderr, "a character marked quiet in the bodies' pass is not\n");
                            std::abort();
                        }
#endif
                continue;
            }
            CopyList(m_vFactionCharas.At(i), m_vCharaWalk);
            for (cChara* a : m_vCharaWalk) {
                // Only a hit of a can bring a into the pass: one left out
                // now stays out for all of the second list.
                if (!takesPart(*a)) continue;
                // What a is changes only through a meeting that acted.
                bool aQuiet = cFactionGrids::Quiet(*a, quiet);
                if (aQuiet && other.allQuiet) continue;
                auto meet = [&](std::size_t k, bool& acted) {
                    if (aQuiet && other.quiet[k]) return kPlayGoOn;
                    cChara* b = other.charas[k];
                    if (!takesPart(*a) || !takesPart(*b)) return kPlayGoOn;
                    if (!BoxesTouch(a->m_rcBody.box, b->m_rcBody.box)) return kPlayGoOn;
                    return BodiesMeet(*a, *b, acted);
                };
                if (const int r = MeetNear(
                        m_FactionGrids.GridOf(other), [&] { return a->m_rcBody.box; }, meet,
                        [&] {
                            m_FactionGrids.Acted(other, body, quiet);
                            aQuiet = cFactionGrids::Quiet(*a, quiet);
                        }))
                    return r;
            }
        }
    }
    return kPlayGoOn;
}

// Two bodies that touch: both hits are decided before either is acted on.
int cPlayScene::BodiesMeet(cChara& a, cChara& b, bool& acted) {
    a.FireTrigger(trig::HitChara);
    b.FireTrigger(trig::HitChara);
    const bool aHurt = HurtsByBody(b) && !a.IsInvincibleAgainst(b.m_nId);
    const bool bHurt = HurtsByBody(a) && !b.IsInvincibleAgainst(a.m_nId);
    const int aDied = aHurt ? a.TakeDamageFromChara(b) : 0;
    const int bDied = bHurt ? b.TakeDamageFromChara(a) : 0;
    if (aHurt || bHurt) PlaySystemSe(kSeDamage);
    acted = aHurt || bHurt;
    if (aHurt) {
        if (const int r = BodyHitOutcome(a, b, aDied)) return r;
    }
    if (bHurt) {
        if (const int r = BodyHitOutcome(b, a, bDied)) return r;
    }
    return kPlayGoOn;
}

int cPlayScene::BodyHitOutcome(cChara& victim, const cChara& attacker, int died) {
    if (!died) {
        victim.StartInvincibilityFrom(attacker.m_nId);
        return kPlayGoOn;
    }
    if (victim.m_nControl == 1) PlaySystemSe(kSeEnemyDeath);
    return CheckDeath(victim);
}

void cPlayScene::ShotsMeetShots() {
    auto vanishesByShot = [](const cShotObject* s) { return VanishesByShot(*s); };
    // A pair of factions of which neither holds a shot that vanishes by
    // shots does nothing. The lists only lose shots in this pass, so a
    // faction that holds none at its start holds none to its end: each
    // list is read once here instead of once for every pair, or not at all
    // when the shots' pass with the characters of this sub-step read it
    // and no shot was launched since (a list that only lost shots holds
    // none where it held none).
    const bool kept = m_VanishMarks.read && m_VanishMarks.nextId == m_nNextObjectId;
    std::array<bool, kFactionCount> holdsVanishing{};
    for (int i = 0; i < kFactionCount; ++i) {
        const cSafeList<cShotObject*>& list = m_vFactionShots.At(i);
        bool& holds = holdsVanishing[static_cast<std::size_t>(i)];
        if (cBoxGrid::Exhaustive())
            holds = true;
        else if (kept)
            holds = m_VanishMarks.holds[static_cast<std::size_t>(i)];
        else if (ShotMarksHold())
            holds = m_ShotMarks.Vanishes(i);
        else
            holds = std::any_of(list.begin(), list.end(), vanishesByShot);
#ifdef T4_CHECK_SHORTCUTS
        // The sanitizer build holds a kept mark to the list itself.
        if (!holds && std::any_of(list.begin(), list.end(), vanishesByShot)) {
            std::fprintf(stderr, "faction %d holds a shot that vanishes by shots but was marked as holding none\n", i);
            std::abort();
        }
#endif
    }
    for (int i = 0; i < kFactionCount; ++i) {
        for (int j = i + 1; j < kFactionCount; ++j) {
            cSafeList<cShotObject*>& ps = m_vFactionShots.At(i);
            cSafeList<cShotObject*>& rs = m_vFactionShots.At(j);
            if (ps.empty() || rs.empty()) continue;  // no pair
            if (!holdsVanishing[static_cast<std::size_t>(i)] && !holdsVanishing[static_cast<std::size_t>(j)]) continue;
            // A pair where neither shot vanishes by shots does nothing: a
            // shot of ps that does not is walked past rs only while rs
            // holds one that does. rs only loses shots here, so once it
            // holds none it holds none to the end.
            auto canVanish = [&] { return cBoxGrid::Exhaustive() || std::any_of(rs.begin(), rs.end(), vanishesByShot); };
            bool rsCanVanish = holdsVanishing[static_cast<std::size_t>(j)] && canVanish();
            for (auto p = ps.begin(); p != ps.end();) {
                cShotObject& shotP = **p;
                if (!rsCanVanish && !vanishesByShot(&shotP)) {
                    ++p;
                    continue;
                }
                bool pVanishes = false;
                for (auto r = rs.begin(); r != rs.end();) {
                    cShotObject& shotR = **r;
                    const bool pFlag = shotP.m_Def.m_VanishByShot != 0;
                    const bool rFlag = shotR.m_Def.m_VanishByShot != 0;
                    bool rVanishes = false;
                    if ((pFlag || rFlag) && BoxesTouch(shotP.BodyBox(), shotR.BodyBox())) {
                        if (pFlag && rFlag) {
                            const int pv = shotP.m_Def.m_VanishValue;
                            const int rv = shotR.m_Def.m_VanishValue;
                            pVanishes = pVanishes || pv <= rv;
                            rVanishes = rv <= pv;
                        } else {
                            pVanishes = pVanishes || pFlag;
                            rVanishes = rFlag;
                        }
                    }
                    ++r;
                    if (rVanishes) RemoveShotObject(&shotR);
                }
                ++p;
                if (pVanishes) RemoveShotObject(&shotP);
                if (rsCanVanish) rsCanVanish = canVanish();
            }
        }
    }
}

void cPlayScene::RemoveShotObject(cShotObject* shot) {
    const auto it = std::find_if(m_lstShots.begin(), m_lstShots.end(), [shot](const cShotObject& s) { return &s == shot; });
    if (it != m_lstShots.end()) RemoveShot(it);
}

// ---- deaths and outcomes ----

int cPlayScene::CheckDeath(cChara& chara) {
    if (chara.m_nControl == 0) return kPlayHeroDies;  // the caller runs the hero's death
    if (chara.m_bDead) return kPlayGoOn;
    return chara.Die() == 1 ? kPlayStageClear : kPlayGoOn;
}

int cPlayScene::CheckOutcome(cChara& chara) {
    const int r = CheckDeath(chara);
    bool ends = r == kPlayStageClear;
    if (r == kPlayHeroDies) {
        PlaySystemSe(kSeHeroDeath);
        ends = g_PlayerList.front().Die() == 1;
    }
    if (ends) {
        EndStage();
        m_nPhase = 4;
        m_nSubState = 0;
    }
    return r;
}

int cPlayScene::ResolveDeaths() {
    cHero& hero = g_PlayerList.front();
    if (hero.m_nHp <= 0 && !hero.m_bDead) {
        PlaySystemSe(kSeHeroDeath);
        if (hero.Die() == 1) {
            EndStage();
            m_nPhase = 4;
            m_nSubState = 0;
        }
        return 1;
    }
    cNpcWalk walk(*this);
    for (cNpc& npc : g_NpcList) {
        if (IsRemoved(&npc)) continue;
        if (npc.m_bVanish) {
            RemoveNpc(npc);
            continue;
        }
        // A character already dead shows its death: it was resolved before.
        if (npc.m_nHp > 0 || npc.m_bDead) continue;
        const int r = CheckOutcome(npc);
        if (g_System.m_bDeathEffectByStatus && r != kPlayStageClear)
            PlaySystemSe(kSeEnemyDeath);  // it stays, showing its death
        else
            RemoveNpc(npc);
        if (r != kPlayGoOn) return 1;
    }
    return 0;
}

// ---- items ----

int cPlayScene::HeroTouchItems(cHero& hero) {
    const sBox& reach = hero.m_rcItemBox.box;
    for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
        cItemObject& item = *it;
        const int take = item.m_Def.m_TakeRule;
        if (!item.m_bPresent || item.m_bCarried || take == kTakeNever) {
            ++it;
            continue;
        }
        if (!BoxesTouch(item.BodyBox(), reach)) {
            if (take == kTakeRepeatedly) hero.EndItemTouch(item.m_nId);
            ++it;
            continue;
        }
        hero.FireTrigger(trig::TouchedItem);
        if (take == kTakeRepeatedly) {
            if (!hero.IsNewItemTouch(item.m_nId)) {
                ++it;
                continue;
            }
            hero.m_lstTouchedItems.push_back(item.m_nId);
        }
        const int r = RunItemEffects(&item, &hero);
        it = take == kTakeOnce ? g_ItemList.erase(it) : std::next(it);
        if (r != kPlayGoOn) return r;
    }
    return kPlayGoOn;
}

int cPlayScene::RunItemEffects(cItemObject* item, cChara* taker) {
    if (!item || !item->m_Def.InUse() || item->m_Def.m_TakeRule == kTakeNever || !item->m_bPresent) return 0;
    if (g_PlayerList.empty()) return 0;
    cHero& hero = g_PlayerList.front();
    const cEdItem& def = item->m_Def;
    if (def.m_ShowOnTaker) {
        cHero* shower = taker ? dynamic_cast<cHero*>(taker) : nullptr;
        (shower ? *shower : hero).ShowItemIcon(def.m_GraphicSource, def.m_GraphicNo, def.m_Frames);
    }
    PlayUserSe(def.m_Sound);
    return hero.RunItemCommands(def.m_Commands);
}

int cPlayScene::GiveItemOfPalette(int kind, int index, bool* handedOut) {
    if (handedOut) *handedOut = false;
    cEdItem* def = GetItemEntry(kind, index);
    if (!def) return kPlayGoOn;  // an entry that no longer exists hands out nothing
    if (handedOut) *handedOut = true;
    cItemObject item;
    item.Init(0, *def, 0);
    item.m_bPresent = 1;
    return RunItemEffects(&item, Hero());
}
