// The summon commands' work at one point of their formation: characters of a
// definition (each unit placed where the command put it, dropped when its
// place is taken), an item, or the change of the block cell under the point
// (placed, erased or toggled).
#include <algorithm>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/hero.h"
#include "game/actors/npc.h"
#include "game/loading/game_records.h"
#include "game/play/block_cells.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "lib/report_log.h"
#include "model/shot_params.h"

namespace {

// Summon types of a block summon.
constexpr int kSummonPlace = 0;
constexpr int kSummonErase = 1;
constexpr int kSummonToggle = 2;
// Sub-steps during which a character under a new block is not squeezed to death.
constexpr int kSqueezeGrace = 2;
// The most non-player characters alive at once that summons may reach. A
// character that summons itself would otherwise double the cast every
// repeat period until frames take seconds; the cap lies far above what an
// authored stage fills its screen with. Characters placed by the stage are
// not counted out.
constexpr std::size_t kMaxLiveCharas = 2048;
// The most items summons may add to those the stage placed (which are never
// refused, and may be many): an item summoned every frame without a life
// would otherwise fill the list until frames take seconds (actors.md,
// "Summons stop at a bound").
constexpr std::size_t kMaxSummonedItems = 8192;

// The sprite's top-left corner on the point: the body follows at its offsets.
void PutAt(cGameObject& o, double x, double y) {
    o.m_dX = x + o.m_nGraphicOffsetX;
    o.m_dY = y + o.m_nGraphicOffsetY;
    o.m_dRight = o.m_dX + o.m_nWidth - 1;
    o.m_dBottom = o.m_dY + o.m_nHeight - 1;
}

// "存在時間" in tenths of a second, as sub-steps.
int32_t LifeSteps(const cEdShot& settings) {
    return SatInt(int64_t{settings.m_Lifetime} * 6 * g_LoadedStage.m_HitSteps);
}

}  // namespace

bool cPlayScene::SummonChara(double x, double y, int faction, int facing, int, const cEdShot& settings,
                             const cEdChara& entry) {
    if (!m_vFactionCharas.InRange(faction)) return true;
    cEdChara definition = entry;
    definition.m_FacesRight = static_cast<int8_t>(facing);
    definition.m_Faction = static_cast<int8_t>(faction);
    if (settings.m_ZeroScore) definition.m_Score = 0;
    for (int i = 0; i <= definition.m_CloneCount; ++i) {
        if (g_NpcList.size() >= kMaxLiveCharas) {
            if (!m_bCharaCapReported)
                ReportLog("生存キャラが %zu 体に達したので、これ以上キャラ召喚しません", kMaxLiveCharas);
            m_bCharaCapReported = 1;
            return false;
        }
        // Made in place: the set-up links the character to its target by address.
        const auto it = g_NpcList.emplace(g_NpcList.end());
        NpcListChanged();
        cNpc& npc = *it;
        npc.InitNpcForStage(m_nNextCharaId, definition, nullptr, x + 16, y + 16, i);
        PutAt(npc, x, y);
        npc.ShiftBody(definition.GetOffsetX(i, facing), definition.GetOffsetY(i, facing));
        bool kept = npc.InStageArea(1);
        if (kept) {
            npc.ClampToAreaX(2);
            npc.ClampToAreaY(2);
            npc.UpdateScreenRect();
            kept = !PlaceBlocked(npc);
        }
        if (!kept) {
            // Not made: no id is used up.
            EraseChara(npc);
            g_NpcList.erase(it);
            NpcListChanged();
            continue;
        }
        if (settings.m_UseLifetime) npc.m_nLifeSteps = LifeSteps(settings);
        m_vFactionCharas.At(faction).push_back(&npc);
        ++m_nNextCharaId;
    }
    return true;
}

bool cPlayScene::SummonItem(double x, double y, int, const cEdShot& settings, const cEdItem& entry) {
    if (g_ItemList.size() >= m_nPlacedItems + kMaxSummonedItems) {
        if (!m_bItemCapReported)
            ReportLog("アイテムがステージの配置分より %zu 個多くなったので、これ以上アイテム召喚しません",
                      kMaxSummonedItems);
        m_bItemCapReported = 1;
        return false;
    }
    cEdItem definition = entry;
    const auto it = g_ItemList.emplace(g_ItemList.end());
    cItemObject& item = *it;
    item.Init(m_nNextItemId, definition, 0);
    PutAt(item, x, y);
    item.ShiftBody(definition.m_StartX, definition.m_StartY);
    if (!item.InStageArea(1)) {
        g_ItemList.erase(it);
        return true;
    }
    item.ClampToAreaX(2);
    item.ClampToAreaY(2);
    item.UpdateScreenRect();
    if (settings.m_UseLifetime) item.m_nLifeSteps = LifeSteps(settings);
    ++m_nNextItemId;
    return true;
}

bool cPlayScene::NewBlockCheck(int column, int row, const cEdShot& settings) {
    const int cell = CellIndex(column, row);
    const double left = column * 32.0;
    const double top = row * 32.0;
    const sBox square{left, top, left + 32 - 0.1, top + 32 - 0.1};
    auto under = [&](const cChara& c) {
        return !c.m_bDead && cPlayScene::BlockHitKind(cell, c.m_nFaction) != 0 &&
               BoxesTouch(c.BodyBox(), square);
    };
    // Characters marked before a failure keep their mark.
    if (cChara* hero = Hero(); hero && under(*hero)) {
        hero->m_nSqueezeGrace = kSqueezeGrace;
        if (settings.m_FailOnHero) return false;
    }
    for (cNpc& npc : g_NpcList) {
        if (IsRemoved(&npc) || !npc.m_bPresent || !under(npc)) continue;
        npc.m_nSqueezeGrace = kSqueezeGrace;
        if (settings.m_FailOnEnemy) return false;
    }
    return true;
}

void cPlayScene::SummonBlock(double x, double y, int, const cEdShot& settings, const cEdBlock& entry) {
    const int column = TruncToInt(x + 16.5) >> 5;
    const int row = TruncToInt(y + 16.5) >> 5;
    // A point off the grid changes nothing (and no cell of another row).
    if (column < 0 || column >= m_AxisX.m_nGridCells || row < 0 || row >= m_AxisY.m_nGridCells) return;
    const int index = CellIndex(column, row);
    if (!g_BlockCells.InRange(index)) return;
    cBlockCell& cell = g_BlockCells[index];
    if (cell.m_SummonLock) return;

    auto write = [&cell, index](const cEdBlock& block) {
        static_cast<cEdBlock&>(cell) = block;
        cell.m_bCondMet = 0;
        KeepBlockHit(index);
    };
    // False when the check of the characters under it failed (the old block stays).
    auto place = [&]() -> bool {
        if (!settings.m_FailOnHero && !settings.m_FailOnEnemy) {
            write(entry);
            NewBlockCheck(column, row, settings);
            return true;
        }
        const cBlockCell saved = cell;
        write(entry);
        if (NewBlockCheck(column, row, settings)) return true;
        cell = saved;
        KeepBlockHit(index);
        return false;
    };

    switch (settings.m_BlockMode) {
        case kSummonPlace: place(); break;
        case kSummonErase: write(EmptyBlock()); break;
        case kSummonToggle: {
            // One launch toggles a cell once.
            if (std::find(m_vToggledCells.begin(), m_vToggledCells.end(), index) != m_vToggledCells.end()) return;
            if (cell.InUse() && BlockConditionsMet(cell, Hero())) {
                write(EmptyBlock());
            } else if (!place()) {
                return;
            }
            m_vToggledCells.push_back(index);
            break;
        }
        default: break;
    }
}
