/*
 * Implements the stage record: its versioned file layout, its defaults, the resizing of its three
 * cell layers, validation and the rule of one hero. Each layer is a flat vector indexed by (y <<
 * m_PitchShift) + x. The row pitch is the smallest power of two not below the width, so a row can
 * hold unused cells past m_Width. SetSize rebuilds the layers and keeps m_Width, m_Pitch and
 * m_PitchShift in step. Palette work runs inside cPaletteOverride scopes that make the stage's own
 * lists current, so references resolve against the right palette.
 */
#include "model/stage.h"

#include <algorithm>
#include <new>

#include "lib/message_box.h"
#include "lib/report_log.h"
#include "model/common_palette.h"
#include "platform/os/memory.h"

// ---- side sets and backgrounds

void cEdStageSideSet::Register(int32_t version) {
    // A fresh field list lets the same record register again for another file version.
    ClearFields();
    RegisterField(&m_OnLeft);
    // Files before 125 hold only the left switch; the other three are not read from them.
    if (version >= 125) {
        RegisterField(&m_OnRight);
        RegisterField(&m_OnTop);
        RegisterField(&m_OnBottom);
    }
    RegisterField(&m_Left);
    RegisterField(&m_Right);
    RegisterField(&m_Top);
    RegisterField(&m_Bottom);
}

void cEdStageSideSet::Set(int32_t on, int32_t margin) {
    m_OnLeft = m_OnRight = m_OnTop = m_OnBottom = on;
    m_Left = m_Right = m_Top = m_Bottom = margin;
}

namespace {
// Old backgrounds stored two int32 where doubles now stand.
thread_local int32_t t_OldBackPair[2];
// The last entry of kHitLevelNames.
constexpr int kMaxHitLevel = 19;
}  // namespace

void cEdStageBack::Register(int32_t version) {
    ClearFields();
    if (version >= 62) RegisterField(&m_ShowAtStart);
    RegisterField(&m_ByColour);
    RegisterField(&m_ColourNo);
    RegisterField(&m_BackInFront);
    if (version >= 61) {
        RegisterField(&m_ScrollRateX);
        RegisterField(&m_ScrollRateY);
        RegisterField(&m_AutoX);
        RegisterField(&m_AutoY);
    } else {
        // Before 61, two int32 stand where the four scroll fields now are. They are read into
        // thread-local scratch so the rest of the layout lines up and loads on different threads
        // do not share it; nothing in this file reads them back.
        RegisterThreadField(&t_OldBackPair[0]);
        RegisterThreadField(&t_OldBackPair[1]);
    }
    RegisterString(&m_Picture);
    if (version >= 62) {
        RegisterField(&m_ExtraX);
        RegisterField(&m_ExtraY);
    } else if (version == 61) {
        RegisterThreadField(&t_OldBackPair[0]);
        RegisterThreadField(&t_OldBackPair[1]);
    }
}

// ---- the stage record

cEdStage::cEdStage() { SetDefault(); }

void cEdStage::Register(int32_t v) {
    ClearFields();
    // The order of these lists is the file order; each pointer is registered as its own field.
    for (int32_t* p : {&m_Width, &m_Pitch, &m_PitchShift, &m_Height, &m_UseScrollMinX, &m_UseScrollMaxX, &m_UseScrollMinY,
                       &m_UseScrollMaxY, &m_ScrollMinX, &m_ScrollMaxX, &m_ScrollMinY, &m_ScrollMaxY, &m_FrameRate,
                       &m_UseTimeLimit, &m_TimeLimit, &m_WarnTime, &m_ScrollKindX, &m_ScrollKindY, &m_AutoScrollX,
                       &m_AutoScrollY})
        RegisterField(p);
    RegisterField(&m_Gravity);
    RegisterField(&m_HitLevel);
    RegisterField(&m_ShotPrecision);
    RegisterField(&m_Bgm);
    if (v >= 166) RegisterField(&m_BgmLoop);
    if (v >= 199) RegisterField(&m_BgmKeep);
    RegisterField(&m_UseDepth);
    RegisterField(&m_StockIn);
    RegisterField(&m_StockOut);
    if (v >= 183) RegisterField(&m_ShowStatus);
    if (v >= 184) RegisterField(&m_SkipClearWait);
    RegisterField(&m_ShowStageX);
    if (v >= 225) RegisterField(&m_ShowReady);
    RegisterField(&m_ShowClear);
    RegisterField(&m_ShowGameOver);
    // Hit boxes, each behind the version that added it.
    const bool blocks = v >= 200, fly = v >= 155;
    if (blocks)
        for (int32_t* p : {&m_HeroWalkVsBlockW, &m_HeroWalkVsBlockH, &m_HeroFlyVsBlockW, &m_HeroFlyVsBlockH}) RegisterField(p);
    RegisterField(&m_HeroWalkVsCharaW);
    RegisterField(&m_HeroWalkVsCharaH);
    if (fly) {
        RegisterField(&m_HeroFlyVsCharaW);
        RegisterField(&m_HeroFlyVsCharaH);
    }
    for (int32_t* p : {&m_HeroVsShotW, &m_HeroVsShotH, &m_HeroVsItemW, &m_HeroVsItemH}) RegisterField(p);
    if (blocks) {
        RegisterField(&m_HeroWalkVsBlockPos);
        RegisterField(&m_HeroFlyVsBlockPos);
    }
    if (fly) {
        RegisterField(&m_HeroWalkVsCharaPos);
        RegisterField(&m_HeroFlyVsCharaPos);
    }
    if (blocks) RegisterField(&m_HeroBlockBoxShow);
    for (int32_t* p : {&m_HeroCharaBoxShow, &m_HeroShotBoxShow, &m_HeroItemBoxShow}) RegisterField(p);
    if (blocks) RegisterField(&m_HeroBlockBoxColour);
    for (int32_t* p : {&m_HeroCharaBoxColour, &m_HeroShotBoxColour, &m_HeroItemBoxColour}) RegisterField(p);
    if (blocks)
        for (int32_t* p : {&m_EnemyWalkVsBlockW, &m_EnemyWalkVsBlockH, &m_EnemyFlyVsBlockW, &m_EnemyFlyVsBlockH})
            RegisterField(p);
    RegisterField(&m_EnemyWalkVsCharaW);
    RegisterField(&m_EnemyWalkVsCharaH);
    if (fly) {
        RegisterField(&m_EnemyFlyVsCharaW);
        RegisterField(&m_EnemyFlyVsCharaH);
    }
    RegisterField(&m_EnemyVsShotW);
    RegisterField(&m_EnemyVsShotH);
    if (blocks) {
        RegisterField(&m_EnemyWalkVsBlockPos);
        RegisterField(&m_EnemyFlyVsBlockPos);
    }
    if (fly) {
        RegisterField(&m_EnemyWalkVsCharaPos);
        RegisterField(&m_EnemyFlyVsCharaPos);
    }
    for (int32_t* p : {&m_ItemVsCharaW, &m_ItemVsCharaH, &m_HeroShotVsCharaW, &m_HeroShotVsCharaH, &m_HeroShotVsShotW,
                       &m_HeroShotVsShotH, &m_EnemyShotVsCharaW, &m_EnemyShotVsCharaH, &m_EnemyShotVsShotW,
                       &m_EnemyShotVsShotH, &m_UndoDepth, &m_WidthDots, &m_HeightDots, &m_HitSteps})
        RegisterField(p);
    for (double* p : {&m_HitStepsReal, &m_HitStepsSquare, &m_SpeedLimit, &m_GravityPerStep, &m_SpeedLimitPerStep})
        RegisterField(p);
    for (int32_t* p : {&m_HitSteps8, &m_NoDamageOffScreen, &m_HeroSameGuard, &m_HeroGuard, &m_EnemySameGuard, &m_EnemyGuard})
        RegisterField(p);
    RegisterString(&m_Name);
}

void cEdStage::SetDefault() {
    Clear();
    m_BlockLayer.clear();
    m_CharaLayer.clear();
    m_ItemLayer.clear();
    // Each palette list starts with its single entry 0, a default record.
    m_PaletteBlocks.assign(1, cEdBlock());
    m_PaletteCharas.assign(1, cEdChara());
    m_PaletteItems.assign(1, cEdItem());
    m_UseTimeLimit = 0;
    m_TimeLimit = 200;
    m_WarnTime = 20;
    m_Gravity = 0.4;
    m_FrameRate = 60;
    m_HitLevel = 10;
    m_ShotPrecision = 0;
    m_UseDepth = 1;
    m_NoDamageOffScreen = 1;
    m_ShowStatus = 1;
    m_SkipClearWait = 0;
    m_ShowStageX = m_ShowReady = m_ShowClear = m_ShowGameOver = 1;
    m_HeroGuard = 0;
    m_HeroSameGuard = 30;
    m_EnemyGuard = 0;
    m_EnemySameGuard = 30;
    m_Backs.assign(1, cEdStageBack());
    m_Backs[0].m_ByColour = 1;
    m_RankingItems.assign(kRankingItemCount, 1);
    // Side sets 0 to 2 start off with no margin, set 3 starts on with margin 0, and set 4 starts
    // on with margin 10.
    for (int i = 0; i < 3; ++i) m_AutoRemove[i].Set(0, 0);
    m_AutoRemove[3].Set(1, 0);
    m_AutoRemove[4].Set(1, 10);
    m_HeroWalkVsBlockW = 16, m_HeroWalkVsBlockH = 24, m_HeroFlyVsBlockW = 16, m_HeroFlyVsBlockH = 16;
    m_HeroWalkVsCharaW = 16, m_HeroWalkVsCharaH = 24, m_HeroFlyVsCharaW = 16, m_HeroFlyVsCharaH = 16;
    m_HeroVsShotW = 12, m_HeroVsShotH = 8, m_HeroVsItemW = 16, m_HeroVsItemH = 16;
    m_HeroWalkVsBlockPos = 1, m_HeroFlyVsBlockPos = 0, m_HeroWalkVsCharaPos = 1, m_HeroFlyVsCharaPos = 0;
    m_EnemyWalkVsBlockW = 16, m_EnemyWalkVsBlockH = 24, m_EnemyFlyVsBlockW = 16, m_EnemyFlyVsBlockH = 16;
    m_EnemyWalkVsCharaW = 12, m_EnemyWalkVsCharaH = 24, m_EnemyFlyVsCharaW = 12, m_EnemyFlyVsCharaH = 16;
    m_EnemyVsShotW = 30, m_EnemyVsShotH = 30;
    m_EnemyWalkVsBlockPos = 1, m_EnemyFlyVsBlockPos = 0, m_EnemyWalkVsCharaPos = 1, m_EnemyFlyVsCharaPos = 0;
    m_ItemVsCharaW = 28, m_ItemVsCharaH = 28;
    m_HeroShotVsCharaW = m_HeroShotVsCharaH = m_HeroShotVsShotW = m_HeroShotVsShotH = 16;
    m_EnemyShotVsCharaW = m_EnemyShotVsCharaH = m_EnemyShotVsShotW = m_EnemyShotVsShotH = 16;
    m_UndoDepth = 1;
    // A new stage gets cells only when the context asks for them: 20 x 15, with kStageVarCount
    // stage variables. Otherwise the layers stay empty.
    if (ModelContext().NewStageHasCells()) {
        SetSize(20, 15, 0, 0);
        m_Vars.assign(kStageVarCount, cEdGValInfo());
    }
}

void cEdStage::SetHitLevel(int level) {
    // Levels up to 10 use their own number of sub-steps; levels 11 to 19 reuse 1 to 9 sub-steps
    // with a fixed speed limit of 60. Level 4: b = 4, square 16, limit 24, 6 per sub-step, gravity
    // / 16, eight-fold count 32. Level 13: b = 3, limit 60, 20 per sub-step, gravity / 9.
    const bool plain = level <= 10 || level >= 20;
    const int b = plain ? level : level - 10;
    m_HitLevel = level;
    m_HitSteps = b;
    m_HitStepsReal = b;
    m_HitStepsSquare = static_cast<double>(b) * b;
    m_SpeedLimit = plain ? b * 6 : 60;
    m_SpeedLimitPerStep = m_SpeedLimit / b;
    m_GravityPerStep = m_Gravity / (static_cast<double>(b) * b);
    m_HitSteps8 = b * 8;
}

// Only ever lowers the limits. The minimum stays at least 20 columns and 15 rows back from the far
// edge, and the maximum stays on the last cell: for a width of 50, min X is at most 30 and max X
// at most 49.
void cEdStage::CapScrollLimits() {
    m_ScrollMinX = std::min(m_ScrollMinX, m_Width - 20);
    m_ScrollMaxX = std::min(m_ScrollMaxX, m_Width - 1);
    m_ScrollMinY = std::min(m_ScrollMinY, m_Height - 15);
    m_ScrollMaxY = std::min(m_ScrollMaxY, m_Height - 1);
}

namespace {
// The offsets of the copy when the size changes: rows (or columns) added at
// the start move the old ones on, rows removed at the start drop the first.
void StartOffsets(int oldSize, int newSize, int expandAtStart, int& dNew, int& dOld) {
    // Old 10, new 14, expanding at the start: dNew = 4, so old column 0 lands in column 4. Old 14,
    // new 10: dOld = 4, so the first four old columns are dropped. Without expandAtStart both stay
    // 0 and the change happens at the far end.
    dNew = dOld = 0;
    if (!expandAtStart) return;
    if (newSize > oldSize) dNew = newSize - oldSize;
    if (newSize < oldSize) dOld = oldSize - newSize;
}

// Copies of one default record: far cheaper than building each afresh. A
// layer of a large stage is tens of megabytes written whole at once, so it
// asks for large pages before it is written.
template <class T>
void Refill(cSafeVector<T>& layer, int cells) {
    cSafeVector<T> fresh;
    fresh.reserve(static_cast<std::size_t>(cells));
    // Reserving first gives the buffer its final address, so the large-page hint comes before any
    // cell is written.
    platform::PreferLargePages(fresh.data(), static_cast<std::size_t>(cells) * sizeof(T));
    fresh.assign(static_cast<std::size_t>(cells), T());
    // The swap replaces the layer only once every copy is made; the old contents leave with fresh.
    layer.swap(fresh);
}

// Gives a short stage palette list its second entry. Entry 1 of an extended
// list takes the project's template and the default reference of a stage
// palette entry (where the program keeps them).
template <class T>
void ExtendPaletteList(cSafeVector<T>& list, const T* templ) {
    // Nothing more happens when EnsureTwoEntries returns false or there is no template; otherwise
    // entry 1 refers by default to stage palette entry 1.
    if (!EnsureTwoEntries(list, templ) || !templ) return;
    list[1].SetDefaultPaletteRef(eInheritUse::StagePalette, 1);
}

// A copy of a common palette list as a stage palette list: entry 0 a
// default record, each later entry referring by default to its own number.
template <class T>
void CopyAsStagePalette(cSafeVector<T>& to, const cSafeVector<T>* from) {
    to.clear();
    if (from) to = *from;
    if (to.empty()) return;
    // Entry 0 of the copy becomes a default record, whatever the common list held there; a null or
    // empty source leaves the stage list empty.
    to[0] = T();
    for (int i = 1; i < to.Size(); ++i) to.At(i).SetDefaultPaletteRef(eInheritUse::StagePalette, i);
}
}  // namespace

int cEdStage::SetSize(int width, int height, int expandX, int expandY) {
    ErrorLog("SetSize In");
    // A zero size shows a debug box; other out-of-range sizes return 0 quietly. In both cases the
    // stage is unchanged.
    if (width == 0 || height == 0) {
        DebugErrorBoxF("SetSize()で 0 を指定しました！");
        return 0;
    }
    // Sizes a layer cannot have (negative, or beyond what the editor offers).
    if (width < 1 || height < 1 || width > kMaxStageSize || height > kMaxStageSize) return 0;

    const int oldWidth = m_Width, oldHeight = m_Height;
    int dxNew, dxOld, dyNew, dyOld;
    StartOffsets(oldWidth, width, expandX, dxNew, dxOld);
    StartOffsets(oldHeight, height, expandY, dyNew, dyOld);

    // The new layers are made, and the kept cells moved into them, before
    // the old ones are let go: when memory runs out the stage stays as it was.
    const int oldShift = m_PitchShift;
    int shift = 0;
    cEdChara rescued;
    bool rescue = false;
    cSafeVector<cEdBlock> blocks;
    cSafeVector<cEdChara> charas;
    cSafeVector<cEdItem> items;
    try {
        // A hero whose cell does not survive the cut is rescued into cell (0, 0).
        if (!m_CharaLayer.empty()) {
            // The old sizes and the old shift are still in force here, so the hero is found and
            // read in old coordinates.
            const std::pair<int, int> hero = FindHero();
            if (hero.first >= 0) {
                // With old width 30, new width 20 and expandX set, dxOld is 10; a hero at x = 5
                // lands at -5 and is rescued.
                const int nx = hero.first - dxOld, ny = hero.second - dyOld;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                    rescued = m_CharaLayer[static_cast<std::size_t>((hero.second << oldShift) + hero.first)];
                    rescue = true;
                }
            }
        }

        // shift ends as the smallest value with 1 << shift >= width: width 20 or 32 gives 5, width
        // 33 gives 6, width 1 gives 0.
        for (int w = width - 1; w > 0; w /= 2) ++shift;
        const int cells = height << shift;
        Refill(blocks, cells);
        Refill(charas, cells);
        Refill(items, cells);

        // A stage with no cells yet has nothing to move, so the fresh layers hold only default
        // records.
        if (!m_BlockLayer.empty()) {
            const auto moveCell = [](auto& to, auto& from, std::size_t t, std::size_t f) {
                // Indices outside either vector are skipped, so a layer shorter than its grid is
                // copied only as far as it reaches.
                if (f < from.size() && t < to.size()) to[t] = std::move(from[f]);
            };
            for (int i = 0; i < oldHeight && i < height; ++i)
                for (int j = 0; j < oldWidth && j < width; ++j) {
                    const auto from = static_cast<std::size_t>(((i + dyOld) << oldShift) + dxOld + j);
                    const auto to = static_cast<std::size_t>(((i + dyNew) << shift) + dxNew + j);
                    moveCell(blocks, m_BlockLayer, to, from);
                    moveCell(charas, m_CharaLayer, to, from);
                    moveCell(items, m_ItemLayer, to, from);
                }
        }
    } catch (const std::bad_alloc&) {
        ErrorLog("SetSize: out of memory");
        return 0;
    }
    m_BlockLayer.swap(blocks);
    m_CharaLayer.swap(charas);
    m_ItemLayer.swap(items);
    m_Width = width;
    m_Height = height;
    m_WidthDots = width * 32;
    m_HeightDots = height * 32;
    m_PitchShift = shift;
    m_Pitch = 1 << shift;
    // The rescued hero overwrites whatever moved into cell 0.
    if (rescue) m_CharaLayer[0] = rescued;
    CapScrollLimits();
    return 1;
}

void cEdStage::Validate() {
    // While this scope lives, references to the stage palette resolve against this stage's lists.
    cPaletteOverride stage(kPaletteStage, PaletteLists());
    CapScrollLimits();
    // Play divides by the hit level's sub-steps, by the frame rate and by the
    // chara-vs-shot precision (0 means every sub-step): no file may make
    // them zero or negative. The level also multiplies the steps of every
    // frame, so it stays within the levels the settings offer.
    m_HitLevel = std::clamp(m_HitLevel, 1, kMaxHitLevel);
    m_FrameRate = std::max(m_FrameRate, 1);
    m_ShotPrecision = std::max(m_ShotPrecision, 0);
    // Re-derives the sub-steps, the limits and the per-step gravity from the clamped level, so the
    // stored derived values match it.
    SetHitLevel(m_HitLevel);
    if (OutsideTable(m_Bgm, eDbTable::Bgm)) m_Bgm = 0;
    const cModelContext& context = ModelContext();
    // The templates come from the installed context; under cProjectFiles they are the project
    // options' template records.
    ExtendPaletteList(m_PaletteBlocks, context.DefaultBlock());
    ExtendPaletteList(m_PaletteCharas, context.DefaultChara());
    ExtendPaletteList(m_PaletteItems, context.DefaultItem());
    ValidateAndCheckEntries(m_PaletteBlocks, m_PaletteCharas, m_PaletteItems, m_BlockLayer, m_CharaLayer, m_ItemLayer);
}

void cEdStage::ValidateAll(bool withRefs) {
    cPaletteOverride stage(kPaletteStage, PaletteLists());
    ValidateEntries(withRefs, m_PaletteBlocks, m_PaletteCharas, m_PaletteItems, m_BlockLayer, m_CharaLayer, m_ItemLayer);
}

// Scans row by row from the top-left cell and returns the first hero's coordinates; returns (-1,
// -1) when there is no hero or the layer is empty.
std::pair<int, int> cEdStage::FindHero() const {
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            const int cell = CellIndex(x, y);
            if (m_CharaLayer.InRange(cell) && m_CharaLayer[static_cast<std::size_t>(cell)].IsHero()) return {x, y};
        }
    return {-1, -1};
}

int cEdStage::FindHeroIndex() const {
    for (std::size_t i = 0; i < m_CharaLayer.size(); ++i)
        if (m_CharaLayer[i].IsHero()) return static_cast<int>(i);
    return -1;
}

void cEdStage::PlaceCharaAt(int cell, const cEdChara& chara) {
    if (!m_CharaLayer.InRange(cell)) {
        m_CharaLayer.At(cell);  // reports the bad cell
        return;
    }
    cEdChara placed = chara;
    // The placed copy carries no control-group inheritance flag, if it has that group at all.
    if (placed.m_bbInherit.size() > cEdChara::kControlGroup) placed.m_bbInherit[cEdChara::kControlGroup] = 0;
    const bool oldHero = m_CharaLayer[static_cast<std::size_t>(cell)].IsHero();
    const bool newHero = placed.IsHero();
    // Replacing the hero with a non-hero moves the hero to the first cell in row order that is not
    // in use and is not this cell. If no such cell is found, the hero goes to cell 0.
    if (oldHero && !newHero) {
        int target = 0;
        for (int y = 0, found = 0; y < m_Height && !found; ++y)
            for (int x = 0; x < m_Width; ++x) {
                const int c = CellIndex(x, y);
                if (c != cell && !m_CharaLayer[static_cast<std::size_t>(c)].InUse()) {
                    target = c;
                    found = 1;
                    break;
                }
            }
        m_CharaLayer[static_cast<std::size_t>(target)] = m_CharaLayer[static_cast<std::size_t>(cell)];
    }
    if (newHero && !oldHero) {
        // This runs before the placed chara is written, so it finds the old hero. That cell gets
        // stage palette entry 0, or a default record when the list is empty.
        const std::pair<int, int> hero = FindHero();
        if (hero.first >= 0) {
            const cEdChara empty = m_PaletteCharas.empty() ? cEdChara() : m_PaletteCharas[0];
            m_CharaLayer[static_cast<std::size_t>(CellIndex(hero.first, hero.second))] = empty;
        }
    }
    m_CharaLayer[static_cast<std::size_t>(cell)] = placed;
}

void cEdStage::EnsureHero(const cEdChara& hero, int16_t index) {
    // Does nothing when a hero exists or the stage has no cells. Otherwise cell 0 gets a copy that
    // refers to entry index, with the kind and flags the context gives for objects placed from the
    // common palette.
    if (HasHero() || m_CharaLayer.empty()) return;
    cEdChara copy = hero;
    const cInheritDefault d = ModelContext().DefaultInherit(ePaletteClass::Chara, eInheritUse::PlacedFromCommon);
    copy.SetPaletteRef(d.kind, index, d.flags);
    m_CharaLayer[0] = copy;
}

void cEdStage::RemoveExtraHeroes() {
    std::vector<int> heroes;
    // Collects hero cells in row order and clears all but the last: heroes at cells 3, 40 and 97
    // leave only 97. The cleared cells get a default record, not palette entry 0.
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            if (m_CharaLayer[static_cast<std::size_t>(CellIndex(x, y))].IsHero()) heroes.push_back(CellIndex(x, y));
    for (std::size_t i = 0; i + 1 < heroes.size(); ++i) m_CharaLayer[static_cast<std::size_t>(heroes[i])] = cEdChara();
}

void cEdStage::CopySettingsFrom(const cEdStage& stage, bool empty) {
    if (&stage == this) return;
    // Besides CopyFrom, these containers and side sets are copied one by one.
    CopyFrom(stage);
    m_Backs = stage.m_Backs;
    m_Vars = stage.m_Vars;
    for (int i = 0; i < kSideSetCount; ++i) m_AutoRemove[i] = stage.m_AutoRemove[i];
    m_RankingItems = stage.m_RankingItems;
    // With empty set, the layers and all three palette lists end with no entries, not even entry
    // 0.
    if (!empty) return;
    m_BlockLayer.clear();
    m_CharaLayer.clear();
    m_ItemLayer.clear();
    m_PaletteBlocks.clear();
    m_PaletteCharas.clear();
    m_PaletteItems.clear();
}

namespace {
template <class T>
void InheritInUse(cSafeVector<T>& list, int kind) {
    for (T& entry : list)
        if (entry.InUse() && entry.m_PaletteKind == kind) entry.Inherit();
}

// Re-applies inheritance to the stage palette entries that refer to the
// common palette, then to the placed objects that refer to either palette.
template <class T>
void InheritFromCommon(cEdStage& stage, cSafeVector<T>& palette, cSafeVector<T>& layer) {
    cPaletteOverride own(kPaletteStage, stage.PaletteLists());
    // Stage palette entries re-inherit from the common palette first, so placed objects that refer
    // to them then see the updated entries.
    InheritInUse(palette, kPaletteCommon);
    InheritInUse(layer, kPaletteCommon);
    InheritInUse(layer, kPaletteStage);
}

// Re-applies inheritance to the placed objects that refer to the stage palette.
template <class T>
void InheritFromStage(cEdStage& stage, cSafeVector<T>& layer) {
    cPaletteOverride own(kPaletteStage, stage.PaletteLists());
    InheritInUse(layer, kPaletteStage);
}
}  // namespace

void cEdStage::InheritBlocks() { InheritFromCommon(*this, m_PaletteBlocks, m_BlockLayer); }
void cEdStage::InheritCharas() { InheritFromCommon(*this, m_PaletteCharas, m_CharaLayer); }
void cEdStage::InheritItems() { InheritFromCommon(*this, m_PaletteItems, m_ItemLayer); }
void cEdStage::InheritBlocksFromStagePalette() { InheritFromStage(*this, m_BlockLayer); }
void cEdStage::InheritCharasFromStagePalette() { InheritFromStage(*this, m_CharaLayer); }
void cEdStage::InheritItemsFromStagePalette() { InheritFromStage(*this, m_ItemLayer); }

void cEdStage::CopyPaletteFromCommon(const cPaletteLists& common) {
    // Both palettes are made current while the lists are copied.
    cPaletteOverride commonLists(kPaletteCommon, common);
    cPaletteOverride own(kPaletteStage, PaletteLists());
    CopyAsStagePalette(m_PaletteBlocks, common.blocks);
    CopyAsStagePalette(m_PaletteCharas, common.charas);
    CopyAsStagePalette(m_PaletteItems, common.items);
}

int cEdStage::SavePalette(const std::string& path) {
    return SavePaletteFile(path, m_PaletteBlocks, m_PaletteCharas, m_PaletteItems);
}

int cEdStage::LoadPalette(const std::string& path, bool strip) {
    // On a failed read it returns 0 and nothing re-inherits. On success, placed objects that refer
    // to the stage palette take on the loaded entries.
    if (!LoadPaletteFile(path, strip, m_PaletteBlocks, m_PaletteCharas, m_PaletteItems)) return 0;
    InheritBlocksFromStagePalette();
    InheritCharasFromStagePalette();
    InheritItemsFromStagePalette();
    return 1;
}

// ---- option names

const char* const kScrollKindNames[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
// Index 1 is the expandX value that SetSize treats as expanding at the start. Each list here ends
// with an empty string after its last option.
const char* const kResizeXNames[] = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）", ""};
const char* const kResizeYNames[] = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）", ""};
// The first ten names are the plain levels, and the next nine reuse 1 to 9 with one fixed limit,
// the same split SetHitLevel makes.
const char* const kHitLevelNames[] = {
    "レベル1 (速度制限=60)",  "レベル2 (速度制限=120)", "レベル3 (速度制限=180)", "レベル4 (速度制限=240)",
    "レベル5 (速度制限=300)", "レベル6 (速度制限=360)", "レベル7 (速度制限=420)", "レベル8 (速度制限=480)",
    "レベル9 (速度制限=540)", "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
    "レベル3 (速度制限=600)", "レベル4 (速度制限=600)", "レベル5 (速度制限=600)", "レベル6 (速度制限=600)",
    "レベル7 (速度制限=600)", "レベル8 (速度制限=600)", "レベル9 (速度制限=600)", ""};
static_assert(sizeof(kHitLevelNames) / sizeof(kHitLevelNames[0]) == kMaxHitLevel + 1, "one name per hit level");
const char* const kShotPrecisionNames[] = {"最大 (当たり判定レベルと同じ)", "1 (対応速度=60)", "2 (対応速度=最大120)",
                                           "3 (対応速度=最大180)", "4 (対応速度=最大240)", "5 (対応速度=最大300)", ""};
const char* const kBoxPositionNames[] = {"中央", "下", ""};
const char* const kBoxPositionShortNames[] = {"中", "下", ""};
const char* const kBoxDisplayNames[] = {"表示しない", "表示する", "枠のみ表示", ""};
const char* const kBoxColourNames[] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
const char* const kWheelDirectionNames[] = {"水平方向", "垂直方向", ""};
