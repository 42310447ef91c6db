// Getting a stage ready to play: the scene's entry, the start of a run of
// stages, lives, the stage music, the shot sheets and SetStage, which builds
// the whole state of play from the loaded stage (again at every restart).
#include <algorithm>
#include <new>

#include "game/actors/chara.h"
#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/loading/replay_file.h"
#include "game/play/block_cells.h"
#include "game/play/play_host.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_route.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_report.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/menu_list.h"
#include "game/video/system_surfaces.h"
#include "lib/app_hooks.h"
#include "lib/frame_timer.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "model/random.h"

// The story as it stood when the current stage's recording began. SetStage moves it to
// g_PrevReplayStory before taking a new one.
cEdStory g_ReplayStory;
cEdStory g_PrevReplayStory;

namespace {

// The music kind passed to playMusic for stage music.
constexpr int kMusicStageCode = 4;
constexpr int kShotSheet = 20;      // "bmp\Shot.bmp" and its mirror (slot 21)
constexpr int kShotWorkSheet = 63;  // and 64: the sheets in 32-dot cells
constexpr int kAnimeFly = 2;
constexpr int kAnimeStand = 0;
// Empty cells around the stage on each side of the grid. Stage cell (0,0) sits at grid cell
// (10,10), which is pixel 320 on both axes.
constexpr int kGridMargin = 10;

// Number of bits needed for v, and 0 for v ≤ 0. For example, 31 gives 5.
int BitLength(int64_t v) {
    int n = 0;
    for (; v > 0; v >>= 1) ++n;
    return n;
}

bool InReplayPlayback() { return g_SceneRoute.m_nPlayMode == kPlayModeReplay; }

// A restart in playback reads the replay file again (from the path the
// chooser recorded); a temporary stage-start record keeps g_StageSettings.
bool ReloadReplay() {
    // A copy, because g_LoadedStage itself is handed to the loader.
    const std::string path = g_LoadedStage.m_FilePath;
    cEdStage stageStart;
    // Only a result of 1 counts as success.
    return LoadReplayFile(g_Replay, path, g_LoadedStage, stageStart, g_Story) == 1;
}

// A placed object whose cell lies outside the stage (a damaged file) is left
// out rather than written into a cell of another row.
bool OnStage(const cEdPaletteEntry& placed) {
    return placed.m_CellX >= 0 && placed.m_CellX < g_LoadedStage.m_Width && placed.m_CellY >= 0 &&
           placed.m_CellY < g_LoadedStage.m_Height;
}

}  // namespace

// Built on the first call and kept. Every system slot is included except the six listed.
const std::vector<int>& PlayBitmapSlots() {
    static const std::vector<int> slots = [] {
        std::vector<int> v;
        for (int k = 0; k < kSystemBitmapCount; ++k)
            if (k != 0 && k != 1 && k != 48 && k != 52 && k != 53 && k != 54) v.push_back(k);
        return v;
    }();
    return slots;
}

// Coming from another scene, it loads the play bitmaps, builds the shot sheets, starts the run,
// takes a life and sets up the stage. Coming back from play, only the backgrounds are reloaded
// before the stage is set up.
void cPlayScene::Enter() {
    // resize keeps values already held. EndStage assigns them later.
    m_vNewRecordRanks.resize(kRankingCategories, 0);
    m_vCategoryValues.resize(kRankingCategories, 0);
    SelectMarkSurfaces();
    for (int i = 0; i < kBackgroundSlots; ++i) {
        DDLOADDATA& slot = g_SystemBitmaps[kBackgroundSlot + i];
        m_bBackLarge[i] = 0;
        // A back drawn by colour gets an empty file name, so its slot loads no picture.
        const bool image = g_LoadedStage.m_Backs.InRange(i) && !g_LoadedStage.m_Backs.At(i).m_ByColour;
        slot.szFileName = image ? g_LoadedStage.m_Backs.At(i).m_Picture : std::string();
        if (image) DDCheckBitmapSize(&m_bBackLarge[i], slot.szFileName, 640, 480);
    }
    if (g_SceneRoute.m_nPrevScene != kScenePlay) {
        const std::vector<int>& slots = PlayBitmapSlots();
        // If loading fails, the scene stops here and the stage is not set up.
        if (!LoadSystemBitmapsOrClose(slots.data(), static_cast<int>(slots.size()), "the play scene's bitmaps"))
            return;
        // Must follow the load, because the sheets are copied from the loaded shot bitmaps.
        BuildShotSheets();
        LoadSpecialBitmaps();
        LoadSwords();
        LoadEffects();
        StartPlay();
        // Must follow StartPlay, which sets lives to the starting count. For example, a start of 3
        // enters the stage with 2.
        TakeLife(g_Story);  // entering a stage uses up a life
        SetStage(0, 1);
    } else {
        int backgrounds[kBackgroundSlots];
        for (int i = 0; i < kBackgroundSlots; ++i) backgrounds[i] = kBackgroundSlot + i;
        if (!LoadSystemBitmapsOrClose(backgrounds, kBackgroundSlots, "the stage's backgrounds")) return;
        SetStage(0, 1);
    }
    g_MenuCursor.Reset();
    m_nSubState = 0;
}

// Resets the run: lives, score, counters, camera and messages. During playback the replay data is
// kept, because it has already been loaded from the file.
void cPlayScene::StartPlay() {
    g_Story.m_nLives = g_Story.m_nStartLives;
    g_Story.m_nScore = 0;
    g_Story.ResetStageCounters();
    m_AxisX.m_dPos = m_AxisY.m_dPos = 0;
    m_nSubState = 0;
    m_nBannerCount = m_nBanner2Count = 0;
    m_bButtonLatch = 0;
    m_nTimeLeft = 0;
    ClearMessageResources();
    if (!InReplayPlayback()) {
        g_Replay.Reset();
        g_PrevReplay.Reset();
    }
    if (g_SingleStage) g_Story.m_nPart = 1;
    if (g_SceneRoute.m_bRanking) LoadRanking();
}

// Returns 1 when play can go on. A single stage and infinite lives never lose a life. Returns 0
// only when no life is left.
int cPlayScene::TakeLife(cEdStory& story) {
    if (g_SingleStage) return 1;
    if (story.m_nLives == kInfiniteLives) return 1;
    if (story.m_nLives >= 1) {
        --story.m_nLives;
        return 1;
    }
    return 0;
}

void cPlayScene::PlayStageMusic(int bgm, int loop) {
    g_Story.m_bBgmLoop = loop;
    PlayHost().playMusic(kMusicStageCode, bgm);
}

bool cPlayScene::Closing() { return PlayHost().closing(); }

// Latched. Once a close has been seen, this keeps returning true on later calls.
bool cPlayScene::CutShortByClose() {
    if (Closing()) m_bSetUpCutShort = 1;
    return m_bSetUpCutShort != 0;
}

// With restartMusic 1, a stage that keeps music already playing its tune lets it go on, except
// that music 0 is started again. Otherwise the stage's music starts. With 0, the music changes
// only when the story's current music differs from the stage's.
void cPlayScene::PlayStageBgmByRule(int restartMusic) {
    const cEdStage& stage = g_LoadedStage;
    if (restartMusic == 1) {
        if (stage.m_BgmKeep && g_Story.m_nBgm == stage.m_Bgm) {
            if (stage.m_Bgm == 0) PlayStageMusic(0, stage.m_BgmLoop);
        } else {
            PlayStageMusic(stage.m_Bgm, stage.m_BgmLoop);
        }
    } else if (g_Story.m_nBgm != stage.m_Bgm) {
        PlayStageMusic(stage.m_Bgm, stage.m_BgmLoop);
    }
}

// For each of the two sheets, copies 30 rows × 4 directions of two 16×16 frames into 32-dot cells,
// 8 dots in from each cell edge, over a sheet first filled with entry 0. For example, row 2,
// direction 1 copies from (32,32) to (72,72) and from (48,32) to (104,72).
void cPlayScene::BuildShotSheets() {
    for (int sheet = 0; sheet < 2; ++sheet) {
        DDSURFACEDATA* work = &g_SystemSurfaces[kShotWorkSheet + sheet];
        DDSURFACEDATA* shots = &g_SystemSurfaces[kShotSheet + sheet];
        DDFillPal(work, 0);
        for (int r = 0; r < 30; ++r)
            for (int d = 0; d < 4; ++d) {
                DDBlt(work, 8 + 64 * d, 8 + 32 * r, 16, 16, shots, 32 * d, 16 * r, 0);
                DDBlt(work, 40 + 64 * d, 8 + 32 * r, 16, 16, shots, 32 * d + 16, 16 * r, 0);
            }
    }
}

void cPlayScene::ClearMessageResources() {
    // Surfaces are released before the lists are cleared, which would otherwise drop them
    // unreleased.
    for (DDSURFACEDATA& sd : m_lstMessageSurfaces) DDReleaseSurface(&sd);
    m_lstMessageSurfaces.clear();
    m_lstMessageLoads.clear();
    m_lstMessages.clear();
}

// ---- SetStage ----

void cPlayScene::SetStage(int restart, int restartMusic) {
    // Order matters. Lists are emptied first, then settings and the replay are restored. The
    // generator is seeded before anything is placed, and the axes are set up before the grid that
    // uses them. The hero comes before the camera, and objects before faction lists and start
    // triggers. After each long step, a close ends the set-up.
    ErrorLog("In SetStage");
    m_nFrameCount = 0;
    EmptyPlayLists();

    if (restart) {
        // A failed reload asks for a close but set-up goes on with the settings copied below.
        if (InReplayPlayback() && !ReloadReplay()) RequestCloseForBadData("the replay file", eBadDataBox::Shown);
        g_LoadedStage.CopySettingsFrom(g_StageSettings, false);
    }

    // Playback reuses the recorded seed and rewinds the read positions, so the run repeats.
    // Recording shifts the current story and replay to "previous" and starts a new one with a seed
    // taken from the timer.
    if (InReplayPlayback()) {
        m_nRandomSeed = g_Replay.m_nSeed;
        g_Replay.m_nPosA = g_Replay.m_nPosB = g_Replay.m_nRunA = g_Replay.m_nRunB = 0;
    } else if (g_System.m_bReplayKeys) {
        g_PrevReplayStory = g_ReplayStory;
        g_ReplayStory = g_Story;
        g_PrevReplay.CopyFrom(g_Replay);
        g_Replay.Reset();
        m_nRandomSeed = static_cast<int32_t>(TimerNow());
        g_Replay.m_nSeed = m_nRandomSeed;
    }
    g_Random.Seed(static_cast<uint32_t>(m_nRandomSeed));

    const int stockIn = g_LoadedStage.m_StockIn;
    // The stock is restored into the hero's placed entry before SetUpHero reads it.
    if (stockIn) {
        const int hero = g_LoadedStage.FindHeroIndex();
        if (hero >= 0) g_Story.RestoreStock(0, g_LoadedStage.m_CharaLayer.At(hero));
    }
    PlayStageBgmByRule(restartMusic);

    m_nNextCharaId = m_nNextItemId = m_nNextObjectId = 0;
    g_LoadedStage.SetHitLevel(g_LoadedStage.m_HitLevel);
    SetUpScrollAxes();
    // On out of memory, the set-up is abandoned after an error box and a close request.
    if (!BuildBlockCells(restart)) {
        ErrorBoxF("メモリ不足により、ステージの初期設定に失敗しました！");
        RequestCloseForBadData("out of memory in the stage set-up", eBadDataBox::Shown);
        return;
    }
    if (CutShortByClose()) return;

    m_nPlayers = 1;
    g_PlayerList.resize(1);
    ErrorLog("A");
    SetUpHero(stockIn);
    ErrorLog("B");

    cHero& hero = g_PlayerList.front();
    // Centres the view on the hero before clamping. For example, a hero at 400 with width 32 gives
    // 400 − 320 + 16 = 96.
    m_AxisX.m_dPos = hero.m_dX - 320 + hero.m_nWidth / 2;
    m_AxisY.m_dPos = hero.m_dY - 240 + hero.m_nHeight / 2;
    m_AxisX.Clamp();
    m_AxisY.Clamp();
    hero.UpdateScreenRect();
    if (hero.m_Def.m_SightShape != 0) BuildLightSurfaces();

    m_vStageVars.assign(kStageVarSlots, 0);
    ErrorLog("10");
    PlaceStageObjects();
    if (CutShortByClose()) return;
    m_nPlacedItems = g_ItemList.size();
    ErrorLog("11");
    ErrorLog("12");
    ErrorLog("C");
    ErrorLog("D");
    FillFactionLists();

    // Any side enabled turns on automatic removal, for NPCs, block NPCs and items in that order.
    auto anySide = [](const cEdStageSideSet& s) { return s.m_OnLeft || s.m_OnRight || s.m_OnTop || s.m_OnBottom; };
    m_bVanishNpcs = anySide(g_LoadedStage.m_AutoRemove[0]);
    m_bVanishBlockNpcs = anySide(g_LoadedStage.m_AutoRemove[1]);
    m_bVanishItems = anySide(g_LoadedStage.m_AutoRemove[2]);

    ClearMessageResources();
    m_lstEffects.clear();
    ClearPictures();
    m_ScreenEffect.ResetEffectState();
    ClearScreenColor();
    m_WaitState.elapsed = 0;

    BuildCharaVsShotMask();
    m_nClearState = 0;
    m_nBannerCount = m_nBanner2Count = 0;
    m_bNoTimeLimit = g_LoadedStage.m_UseTimeLimit ? 0 : 1;
    // The limit is kept in 0..999. Without a limit, the counter sits at 999 and m_bNoTimeLimit
    // hides it.
    m_nTimeLeft = g_LoadedStage.m_UseTimeLimit ? std::clamp(g_LoadedStage.m_TimeLimit, 0, 999) : 999;
    m_nPlayFrames = m_nPlayTime = 0;
    m_vActiveGroups.assign(kCharaGroupSlots, 0);
    m_nNextStage = 0;
    m_nSubStep = m_nSubStepTotal = 0;
    g_Story.m_nScore = 0;

    // SaveStageStart records the state after these resets.
    if (InReplayPlayback() || (g_FromEditor && g_SingleStage)) g_Story.ResetStageCounters();
    g_Story.SaveStageStart();

    // Clears pad history and key runs, so input held from the previous attempt does not carry
    // over.
    for (cPad& pad : g_Pads) {
        ClearHistory(pad);
        ResetKeyRuns(pad);
    }
    g_MenuCursor.Reset();
    StepCounter(0, static_cast<unsigned>(g_LoadedStage.m_FrameRate));
    for (cEdStageBack& back : g_LoadedStage.m_Backs) back.m_ExtraX = back.m_ExtraY = 0;
    // In 8-bit colour without lpDeviceData, the current palette is restored from PalEntries,
    // undoing changes left by the previous attempt.
    if (!lpDeviceData && dwBpp == 8) {
        std::copy(PalEntries, PalEntries + 256, PalCurrent);
        DDSetPaletteEntries(PalCurrent, 0, 255);
    }
    g_SceneRoute.m_nFps = m_nFrameRate = g_LoadedStage.m_FrameRate;

    // Fired last, once every character and item is in place.
    FireStageStartTriggers();
    if (CutShortByClose()) return;
    RefreshActivity();
    DDUseVirBackBuffer(0);
    ErrorLog("Out SetStage");
}

void cPlayScene::EmptyPlayLists() {
    m_vFactionCharas.assign(kFactionCount, cCharaList());
    ClearShots();
    m_vRemovedNpcs.clear();
    g_NpcList.clear();
    NpcListChanged();
    g_ItemList.clear();
}

// The x row pitch is the smallest power of two at least the grid's width, so a cell index can use
// a shift. For example, width 100 gives 120 cells, BitLength(119) = 7, and a pitch of 128. That
// axis's range is 320..3520. The y pitch is simply its cell count.
void cPlayScene::SetUpScrollAxes() {
    const cEdStage& s = g_LoadedStage;
    cScrollAxis& x = m_AxisX;
    x.m_nAxis = 0;
    x.m_nViewSize = 640;
    x.m_nMargin = kGridMargin;
    x.m_nGridCells = s.m_Width + 2 * kGridMargin;
    x.m_nGridExtent = s.m_Width * 32 + 640;
    x.m_nPitchShift = BitLength(int64_t{s.m_Width} + 19);
    x.m_nRowPitch = 1 << x.m_nPitchShift;
    x.m_nStageMin = kGridMargin * 32;
    x.m_nStageMax = std::max(0, (s.m_Width + kGridMargin) * 32);
    x.SetAutoScroll(s.m_ScrollKindX == 1, s.m_AutoScrollX);
    x.SetLimits(s.m_ScrollMinX, s.m_ScrollMaxX, s.m_UseScrollMinX, s.m_UseScrollMaxX);

    cScrollAxis& y = m_AxisY;
    y.m_nAxis = 1;
    y.m_nViewSize = 480;
    y.m_nMargin = kGridMargin;
    y.m_nGridExtent = s.m_Height * 32 + 640;
    y.m_nGridCells = y.m_nRowPitch = s.m_Height + 2 * kGridMargin;
    y.m_nPitchShift = 0;
    y.m_nStageMin = kGridMargin * 32;
    y.m_nStageMax = std::max(0, (s.m_Height + kGridMargin) * 32);
    y.SetAutoScroll(s.m_ScrollKindY == 1, s.m_AutoScrollY);
    y.SetLimits(s.m_ScrollMinY, s.m_ScrollMaxY, s.m_UseScrollMinY, s.m_UseScrollMaxY);
}

// The grid is written in slices, between which a close (a stop request)
// ends the set-up: a 512 x 512 stage has half a million cells. New cells are
// copies of an empty one.
bool cPlayScene::BuildBlockCells(int restart) {
    constexpr std::size_t kSliceCells = 16384;
    // Cells = rows × x row pitch. Unused columns past the grid's width are included.
    const auto cells = static_cast<std::size_t>(int64_t{m_AxisY.m_nGridCells} * m_AxisX.m_nRowPitch);
    try {
        cBlockCell emptyCell;
        static_cast<cEdBlock&>(emptyCell) = EmptyBlock();
        if (g_BlockCells.size() > cells) g_BlockCells.resize(cells);
        g_BlockCells.reserve(cells);
        for (std::size_t from = 0; from < cells; from += kSliceCells) {
            // Returns true on a close. SetStage notices it through CutShortByClose.
            if (Closing()) return true;
            const std::size_t to = std::min(cells, from + kSliceCells);
            // Cells already held in this slice are reset in place. The resize below appends the
            // rest as copies of the empty cell.
            const std::size_t held = std::min(to, g_BlockCells.size());
            for (std::size_t k = from; k < held; ++k) {
                cBlockCell& cell = g_BlockCells[k];
                static_cast<cEdBlock&>(cell) = emptyCell;
                // A latch belongs to the attempt at this stage: a retry keeps
                // it, another stage must not inherit it.
                if (!restart) cell.m_bCondMet = 0;
            }
            g_BlockCells.resize(to, emptyCell);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const cEdBlock& placed : g_LoadedStage.m_BlockLayer) {
        if (!OnStage(placed)) continue;
        // For example, with shift 7, stage cell (3,2) maps to (12 << 7) + 13 = 1549.
        const int index = ((placed.m_CellY + kGridMargin) << m_AxisX.m_nPitchShift) + placed.m_CellX + kGridMargin;
        static_cast<cEdBlock&>(g_BlockCells.At(index)) = placed;
    }
    try {
        // Out of memory here also yields false.
        KeepBlockHits();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void cPlayScene::SetUpHero(int stockIn) {
    cHero& hero = g_PlayerList.front();
    const int index = g_LoadedStage.FindHeroIndex();
    cEdChara& placed = g_LoadedStage.m_CharaLayer.At(index);
    const int id = m_nNextCharaId++;
    const int column = placed.m_CellX;
    const int row = placed.m_CellY;
    // Starts the hero at the centre of its cell, so column 0 gives (0 + 10) × 32 + 16 = 336. The
    // placed offsets are then added and clamped.
    hero.InitHeroForStage(id, placed, (column + kGridMargin) * 32 + 16, (row + kGridMargin) * 32 + 16);
    hero.PlaceAtCell(column, row);
    const double dx = placed.GetOffsetX(0, placed.m_FacesRight);
    const double dy = placed.GetOffsetY(0, placed.m_FacesRight);
    hero.m_dX += dx;
    hero.m_dY += dy;
    hero.ClampX();
    hero.ClampY();
    // Done after initialising, so the stocked HP and SP replace the starting values.
    if (stockIn) g_Story.RestoreStockHpSp(0, hero.m_nHp, hero.m_nSp);
    hero.m_Anime.Set(hero.m_bFlying ? kAnimeFly : kAnimeStand, true);
}

// Once the program closes (a stop request), nothing more is placed and the
// set-up ends there, so a stage of a quarter million characters ends its
// start at once.
void cPlayScene::PlaceStageObjects() {
    cEdStage& stage = g_LoadedStage;
    // Marks items carried by a character, so the item pass does not place them again as loose
    // items.
    std::vector<uint8_t> carried(static_cast<std::size_t>(stage.m_ItemLayer.Size()), 0);
    for (cEdChara& placed : stage.m_CharaLayer) {
        if (Closing()) return;
        // Player characters are not placed: the first is the hero.
        if (!placed.InUse() || placed.m_Control == 0 || !OnStage(placed)) continue;
        const int k = placed.m_CarriedItemNo;
        // A carried-item number out of range places the character with no item.
        if (!stage.m_ItemLayer.InRange(k)) {
            PlaceCharas(g_NpcList, placed.m_CellX, placed.m_CellY, m_nNextCharaId, placed, nullptr);
            continue;
        }
        cItemObject item;
        item.Init(m_nNextItemId++, stage.m_ItemLayer.At(k), 1);
        PlaceCharas(g_NpcList, placed.m_CellX, placed.m_CellY, m_nNextCharaId, placed, &item);
        carried[static_cast<std::size_t>(k)] = 1;
    }
    // Loose items are placed only if not carried, in use and on the stage.
    for (int k = 0; k < stage.m_ItemLayer.Size() && !Closing(); ++k) {
        cEdItem& placed = stage.m_ItemLayer.At(k);
        if (carried[static_cast<std::size_t>(k)] || !placed.InUse() || !OnStage(placed)) continue;
        PlaceItems(g_ItemList, placed.m_CellX, placed.m_CellY, m_nNextItemId, placed);
    }
}

void cPlayScene::FillFactionLists() {
    // The hero is entered first, then every NPC, each under its faction.
    cHero& hero = g_PlayerList.front();
    m_vFactionCharas.At(hero.m_nFaction).push_back(&hero);
    for (cNpc& npc : g_NpcList) m_vFactionCharas.At(npc.m_nFaction).push_back(&npc);
}

void cPlayScene::BuildCharaVsShotMask() {
    // For p ≤ 0 every step is marked. Otherwise entries floor(j·n/p) are marked. For example, n =
    // 10 and p = 4 marks 0, 2, 5 and 7.
    const int n = std::max(1, g_LoadedStage.m_HitSteps);
    const int p = g_LoadedStage.m_ShotPrecision;
    if (p <= 0) {
        m_vCharaVsShotMask.assign(static_cast<std::size_t>(n), 1);
        return;
    }
    m_vCharaVsShotMask.assign(static_cast<std::size_t>(n), 0);
    int set = 0;
    for (int j = 0;; ++j) {
        const int entry = static_cast<int>(static_cast<double>(j) * n / p);
        if (entry >= n) break;
        m_vCharaVsShotMask.At(entry) = 1;
        ++set;
    }
    if (set < p) m_vCharaVsShotMask.At(n - 1) = 1;
}

// Once the program closes, the characters not yet reached run no flows
// (nor does a flow start while it closes): the set-up ends at once.
void cPlayScene::FireStageStartTriggers() {
    constexpr int kTriggerBeforeStart = 18;
    // The hero's trigger fires before any NPC's.
    g_PlayerList.front().FireTrigger(kTriggerBeforeStart);
    cNpcWalk walk(*this);
    for (cNpc& npc : g_NpcList) {
        if (Closing()) return;
        // NPCs already removed, for example by an earlier trigger, are skipped.
        if (IsRemoved(&npc)) continue;
        npc.FireTrigger(kTriggerBeforeStart);
        // A trigger may make an NPC vanish or drop its HP to 0. The second case first has its
        // outcome checked, then both are removed.
        if (npc.m_bVanish) {
            RemoveNpc(npc);
        } else if (npc.m_nHp <= 0) {
            CheckOutcome(npc);
            RemoveNpc(npc);
        }
    }
}
