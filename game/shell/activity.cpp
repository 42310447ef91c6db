// Who exists, who is on screen and who acts in a sub-step; the appearance
// conditions of characters and items; the placement of a stage's characters
// and items at set-up.
#include <cstdio>
#include <cstdlib>

#include "game/actors/chara.h"
#include "game/actors/conditions.h"
#include "game/shell/play_lists.h"
#include "game/shell/play_scene.h"

namespace {

constexpr int kGridMargin = 10;
constexpr int kCell = 32;

// The centre of a stage cell in grid dots: where a placed character starts.
double CellCentre(int cell) { return (static_cast<double>(cell) + kGridMargin) * kCell + 16; }

}  // namespace

void cPlayScene::RefreshActivity(bool shotsInStep) {
    if (cChara* hero = Hero()) {
        hero->m_bPresent = 1;
        hero->m_bOnScreen = 1;
    }
    m_vActiveGroups.Fill(0);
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
    // In a sub-step the shots' steps mark them, reading the same places:
    // nothing moves a shot before its step, and the view's place is kept.
    m_ShotPresence = {true, m_lstShots.size(), m_nShotsRemoved, m_AxisX.m_dPos, m_AxisY.m_dPos};
    if (!shotsInStep) MarkShotsPresent();
}

void cPlayScene::MarkShotsPresent() {
    sShotPresence& presence = m_ShotPresence;
    if (!presence.pending) return;
    presence.pending = false;
#ifdef _GLIBCXX_ASSERTIONS
    if (m_nShotsRemoved != presence.removed || m_lstShots.size() < presence.count) {
        std::fprintf(stderr, "a shot was taken out of the list before its presence was marked\n");
        std::abort();
    }
#endif
    std::size_t n = presence.count;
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
