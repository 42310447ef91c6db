// Who exists, who is on screen and who acts in a sub-step; the appearance
// conditions of characters and items; the placement of a stage's characters
// and items at set-up.
#include <cstdio>
#include <cstdlib>

#include "game/actors/chara.h"
#include "game/actors/conditions.h"
#include "game/play/box_grid.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"

namespace {

constexpr int kGridMargin = 10;
constexpr int kCell = 32;

// The centre of a stage cell in grid dots: where a placed character starts.
double CellCentre(int cell) { return (static_cast<double>(cell) + kGridMargin) * kCell + 16; }

// A character's screen rectangle at the view read once for the pass; the
// sanitizer build holds it to the one placed by the scroll axes themselves.
void PlaceScreenRect(cNpc& npc, const sViewAt& view) {
    npc.PlaceScreenRect(view);
#ifdef T4_CHECK_SHORTCUTS
    const sScreenRect once = npc.m_rcScreen;
    npc.UpdateScreenRect();
    const sScreenRect& plain = npc.m_rcScreen;
    if (once.left != plain.left || once.top != plain.top || once.right != plain.right || once.bottom != plain.bottom) {
        std::fprintf(stderr, "a screen rectangle placed at the view read once differs from the plain one\n");
        std::abort();
    }
#endif
}

#ifdef T4_CHECK_SHORTCUTS
// The sanitizer build holds the activity rules a character keeps to its
// definition.
void CheckKeptRules(const cNpc& npc) {
    const cEdChara& d = npc.m_Def;
    if ((npc.m_bAppearsAlways != 0) != d.m_Conditions.empty() || (npc.m_bGrouped != 0) != (d.m_HasGroup != 0) ||
        npc.m_nGroupNo != d.m_GroupNo || (npc.m_bActsForGood != 0) != (d.m_ActionRule == 1)) {
        std::fprintf(stderr, "a character's kept activity rules differ from its definition\n");
        std::abort();
    }
}

// The sanitizer build holds one pair of axis tests to the character's own
// on-screen and activity tests.
void CheckOnePassTests(const cNpc& npc) {
    if ((npc.m_bOnScreen != 0) != npc.IsOnScreen() ||
        (npc.m_bActive != 0) != npc.InActiveArea(npc.m_bSkipX, npc.m_bSkipY)) {
        std::fprintf(stderr, "one pair of axis tests differs from a character's own on-screen tests\n");
        std::abort();
    }
}
#endif

}  // namespace

void cPlayScene::RefreshActivity(bool shotsInStep) {
    if (cChara* hero = Hero()) {
        hero->m_bPresent = 1;
        hero->m_bOnScreen = 1;
    }
    m_vActiveGroups.Fill(0);
    // The tests' reference mode takes the plain path: each actor's own tests
    // at the scroll positions, and the acting of every character after all
    // groups are marked.
    if (cBoxGrid::Exhaustive())
        RefreshActivityPlainly();
    else
        RefreshActivityInOnePass();
    // In a sub-step the shots' steps mark them, reading the same places:
    // nothing moves a shot before its step, and the view's place is kept.
    m_ShotPresence = {true, m_lstShots.size(), m_nShotsRemoved, m_AxisX.m_dPos, m_AxisY.m_dPos};
    if (!shotsInStep) MarkShotsPresent();
}

// The view is read once; one test of each axis answers both whether a
// character is on screen and whether it is inside its activity area. A
// character outside any group acts by its own marks alone, so it is decided
// in the same pass; only the members of groups wait for every group to be
// marked. Nothing a character's appearance conditions read is written by
// another's acting (its marks, its screen rectangle).
void cPlayScene::RefreshActivityInOnePass() {
    const sViewAt view = cGameObject::ViewNow();
    bool grouped = false;
    for (cNpc& npc : g_NpcList) {
        if (IsRemoved(&npc)) {
            npc.m_bActing = 0;
            continue;
        }
#ifdef T4_CHECK_SHORTCUTS
        CheckKeptRules(npc);
#endif
        // Without appearance conditions it is present: their test would
        // read its definition.
        if (!npc.m_bAppearsAlways && !NpcConditionsMet(npc)) {
            npc.m_bPresent = npc.m_bOnScreen = npc.m_bActing = 0;
            continue;
        }
        npc.m_bPresent = 1;
        const bool onX = npc.OnScreenXAt(view);
        const bool onY = npc.OnScreenYAt(view);
        npc.m_bOnScreen = onX && onY ? 1 : 0;
        npc.m_bActive = (npc.m_bSkipX || onX) && (npc.m_bSkipY || onY) ? 1 : 0;
#ifdef T4_CHECK_SHORTCUTS
        CheckOnePassTests(npc);
#endif
        if (npc.m_bGrouped) {
            if (npc.m_bActive) m_vActiveGroups.At(npc.m_nGroupNo) = 1;
            grouped = true;
            continue;
        }
        npc.m_bActing = npc.Acts(false, npc.m_bActsForGood) ? 1 : 0;
        if (npc.m_bActing) PlaceScreenRect(npc, view);
    }
    if (grouped) {
        for (cNpc& npc : g_NpcList) {
            if (!npc.m_bGrouped || IsRemoved(&npc) || !npc.m_bPresent) continue;
            npc.m_bActing = npc.Acts(m_vActiveGroups.At(npc.m_nGroupNo), npc.m_bActsForGood) ? 1 : 0;
            if (npc.m_bActing) PlaceScreenRect(npc, view);
        }
    }
    for (cItemObject& item : g_ItemList) {
        item.m_bPresent = ItemConditionsMet(item);
        item.m_bOnScreen = item.m_bPresent && item.OnScreenXAt(view) && item.OnScreenYAt(view) ? 1 : 0;
    }
}

void cPlayScene::RefreshActivityPlainly() {
    for (cNpc& npc : g_NpcList) {
        if (IsRemoved(&npc)) continue;
        if (NpcConditionsMet(npc)) {
            npc.m_bPresent = 1;
            npc.m_bOnScreen = npc.IsOnScreen() ? 1 : 0;
            npc.UpdateActive(m_vActiveGroups);
        } else {
            npc.m_bPresent = 0;
            npc.m_bOnScreen = 0;
        }
    }
    // Only now are all groups marked.
    for (cNpc& npc : g_NpcList) npc.m_bActing = npc.m_bPresent && !IsRemoved(&npc) ? npc.IsActing(m_vActiveGroups) : 0;
    for (cItemObject& item : g_ItemList) {
        item.m_bPresent = ItemConditionsMet(item);
        item.m_bOnScreen = item.m_bPresent && item.IsOnScreen() ? 1 : 0;
    }
}

std::size_t cPlayScene::TakeShotPresence() {
    sShotPresence& presence = m_ShotPresence;
    if (!presence.pending) return 0;
    presence.pending = false;
#ifdef T4_CHECK_SHORTCUTS
    if (m_nShotsRemoved != presence.removed || m_lstShots.size() < presence.count) {
        std::fprintf(stderr, "a shot was taken out of the list before its presence was marked\n");
        std::abort();
    }
#endif
    return presence.count;
}

void cPlayScene::MarkShotsPresent() {
    const sShotPresence& presence = m_ShotPresence;
    std::size_t n = TakeShotPresence();
    for (auto it = m_lstShots.begin(); n != 0 && it != m_lstShots.end(); ++it, --n) {
        it->m_bPresent = 1;
        it->m_bOnScreen = it->OnViewAt(presence.viewX, presence.viewY) ? 1 : 0;
    }
}

int cPlayScene::NpcConditionsMet(cNpc& npc) {
    const cEdChara& d = npc.m_Def;
    return ConditionListHolds(d.m_Conditions, d.m_CondMode, d.m_CondLatch, npc.m_cAppeared, &npc);
}

int cPlayScene::ItemConditionsMet(cItemObject& item) {
    const cEdItem& d = item.m_Def;
    return ConditionListHolds(d.m_Conditions, d.m_CondMode, d.m_CondLatch, item.m_cAppeared, Hero());
}

void cPlayScene::PlaceCharas(cSafeList<cNpc>& list, int column, int row, int32_t& counter, cEdChara& definition,
                             const cItemObject* carried) {
    const int facing = definition.m_FacesRight;
    for (int i = 0; i <= definition.m_CloneCount; ++i) {
        // Made in place: the set-up links the character to its target by address.
        const auto it = list.emplace(list.end());
        NpcListChanged();
        cNpc& npc = *it;
        npc.InitNpcForStage(counter, definition, carried, CellCentre(column), CellCentre(row), i);
        npc.PlaceNpcAtCell(column, row);
        npc.ShiftBody(definition.GetOffsetX(i, facing), definition.GetOffsetY(i, facing));
        if (!npc.InStageArea(1)) {
            EraseChara(npc);
            list.erase(it);
            NpcListChanged();
            continue;
        }
        npc.ClampToAreaX(2);
        npc.ClampToAreaY(2);
        npc.UpdateScreenRect();
        ++counter;
    }
}

void cPlayScene::PlaceItems(cSafeList<cItemObject>& list, int column, int row, int32_t& counter,
                            cEdItem& definition) {
    const auto it = list.emplace(list.end());
    cItemObject& item = *it;
    item.Init(counter, definition, 0);
    item.PlaceItemAtCell(column, row);
    item.ShiftBody(definition.m_StartX, definition.m_StartY);
    if (!item.InStageArea(1)) {
        list.erase(it);
        return;
    }
    item.ClampToAreaX(2);
    item.ClampToAreaY(2);
    item.UpdateScreenRect();
    ++counter;
}
