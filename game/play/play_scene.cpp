// The play scene as an object: its phase table, the first tick, the fade-in
// and ready phases, the time limit and play time, NPC removal and the
// services the actors ask of the stage.
#include "game/play/play_scene.h"

#include <algorithm>

#include "game/actors/chara.h"
#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/play/block_cells.h"
#include "game/play/play_host.h"
#include "game/play/play_lists.h"
#include "game/scene/scene_constants.h"
#include "game/scene/scene_route.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_font.h"
#include "game/video/dd_report.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/palette_effects.h"
#include "game/video/system_surfaces.h"
#include "lib/app_hooks.h"
#include "lib/process_end.h"
#include "lib/report_log.h"
#include "lib/win_types.h"
#include "platform/input/key_state.h"

using namespace scene_constants;

cSafeVector<cHero> g_PlayerList;
cSafeList<cNpc> g_NpcList;
cSafeList<cItemObject> g_ItemList;

namespace {

constexpr int kWordBitmap = 51;  // "bmp\Word.bmp"
constexpr int kBannerFrames = 80;
constexpr int kFillAfterFade = 16;  // the palette colour left behind the fade
constexpr int kGameFps = 60;
// The hero's first animation: flying, or standing.
constexpr int kAnimeFly = 2;
constexpr int kAnimeStand = 0;

// The fade's working palette (the scenes take turns; one at a time fades).
PALETTEENTRY g_FadePalette[256];

}  // namespace

cPlayScene::cPlayScene() : m_vCharaVsShotMask(1, 1), m_vNewRecordRanks(kRankingCategories, -1),
                           m_vCategoryValues(kRankingCategories, 0) {
    m_Phases = {[this] { return FadeIn(); },          [this] { return ReadyPhase(); },
                [this] { return PlayPhase(); },       [this] { return PauseMenuPhase(); },
                [this] { return StageEndPhase(); },   [this] { return ToWorldMapPhase(); },
                [this] { return ToTitlePhase(); },    [this] { return Leave(); }};
    // The stage music starts afresh with every play scene.
    g_Story.m_nBgm = 0;
    m_pFonts = g_Fonts;
    // A close while a wait holds the game (the game thread is inside this
    // scene then) reaches the scene through the play-scene pointer.
    PlayHost().setPauseQuitHook([] {
        if (g_pPlayScene) g_pPlayScene->m_bQuit = 1;
    });
}

cPlayScene::~cPlayScene() {
    // The lists of play point into the scene (faction lists, flow slots)
    // and the scene's surfaces go with it.
    m_nNpcWalks = 0;
    g_NpcList.clear();
    g_ItemList.clear();
    g_PlayerList.clear();
    for (int k : PlayBitmapSlots()) DDReleaseSurface(&g_SystemSurfaces[k]);
}

void LeavePlayToProcessEnd() {
    if (g_pPlayScene) LeaveToProcessEnd(std::move(g_pPlayScene->m_vFactionCharas));
    LeaveToProcessEnd(std::move(g_NpcList));
    LeaveToProcessEnd(std::move(g_ItemList));
    LeaveToProcessEnd(std::move(g_BlockCells));
    LeaveToProcessEnd(std::move(g_LoadedStage.m_BlockLayer));
    LeaveToProcessEnd(std::move(g_LoadedStage.m_CharaLayer));
    LeaveToProcessEnd(std::move(g_LoadedStage.m_ItemLayer));
}

int cPlayScene::Tick() {
    EnterOnce();
    // A set-up the close cut short leaves a scene that is never played.
    if (m_bSetUpCutShort) return 1;
    // The character drawing reads the flash colours of this frame.
    std::copy(std::begin(g_FlashColours), std::end(g_FlashColours), std::begin(m_aInvincibleTints));
    return RunPhase();
}

int cPlayScene::FadeIn() {
    DrawScene(0, 1, 0, 1);
    if (DDFadeIn(g_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) {
        m_nPhase = 1;
        m_nSubState = 0;
    }
    return 0;
}

int cPlayScene::Leave() {
    DrawScene(0, 1, 0, 1);
    if (!DDFadeOut(g_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) return 0;
    DDFillPal(&BackBuffer, kFillAfterFade);
    // Free play of one stage file starts it afresh the next time.
    if (g_SceneRoute.m_nPlayMode == kPlayModeStageFile && !g_Story.m_bSeries &&
        !PlayHost().reloadStageFile())
        RequestCloseForBadData("the stage file cannot be read again", eBadDataBox::Shown);
    sSceneRoute& route = g_SceneRoute;
    route.m_nFps = kGameFps;
    route.m_nScene = route.m_nNextScene;
    route.m_nPrevScene = kScenePlay;
    m_nPhase = -1;
    return 0;
}

int cPlayScene::ReadyPhase() {
    DrawScene(0, 1, 0, 1);
    const bool start = [this] {
        if (g_FromEditor && g_SingleStage) return true;
        DDSURFACEDATA* word = &g_SystemSurfaces[kWordBitmap];
        if (g_SceneRoute.m_nPlayMode == kPlayModeReplay) {
            if (++m_nBannerCount < kBannerFrames) {
                DDBlt(&BackBuffer, 256, 224, 128, 32, word, 0, 32, 1);
                return false;
            }
            return true;
        }
        if (g_LoadedStage.m_ShowStageX && m_nBannerCount < kBannerFrames) {
            if (++m_nBannerCount < kBannerFrames) {
                DDBlt(&BackBuffer, 256, 224, 128, 32, word, 0, 0, 1);
                DDDrawNumber(&BackBuffer, 384, 224, 32, 32, word, 0, 128, 1, g_Story.m_nPart, 0, 0);
                return false;
            }
        }
        if (g_LoadedStage.m_ShowReady && ++m_nBanner2Count < kBannerFrames) {
            DDBlt(&BackBuffer, 280, 224, 80, 32, word, 160, 0, 1);
            return false;
        }
        return true;
    }();
    if (!start) return 0;
    if (cChara* hero = Hero()) hero->m_Anime.Set(hero->m_bFlying ? kAnimeFly : kAnimeStand, true);
    m_nBannerCount = 0;
    m_nPhase = 2;
    return 0;
}

int cPlayScene::PauseRequested() {
    if (!platform::input::IsKeyDown(win::VK_SPACE)) return 0;
    PlaySystemSe(kSeMenu);
    m_nSavedPhase = m_nPhase;
    m_nSavedPhaseCounter = m_nSubState;
    return 1;
}

int cPlayScene::TickTimeLimit(int delta) {
    if (m_bNoTimeLimit || !StepCounter(1, 60)) return 0;
    const int64_t left = int64_t{m_nTimeLeft} + delta;
    if (left > 999) {
        m_nTimeLeft = 999;
        return 0;
    }
    if (left <= 0) {
        m_nTimeLeft = 0;
        return 1;
    }
    m_nTimeLeft = static_cast<int32_t>(left);
    return 0;
}

void cPlayScene::TickPlayTime() {
    constexpr int32_t kMaxPlayTime = 599999;
    if (m_nPlayTime >= kMaxPlayTime) return;
    ++m_nPlayFrames;
    m_nPlayTime = static_cast<int32_t>(std::min<int64_t>(int64_t{m_nPlayFrames} * 100 / 60, kMaxPlayTime));
}

// ---- removal ----

cPlayScene::cNpcWalk::~cNpcWalk() {
    if (--m_Scene.m_nNpcWalks == 0) m_Scene.EraseRemovedNpcs();
}

bool cPlayScene::IsRemovedFromWalks(const cChara* chara) const {
    return std::find(m_vRemovedNpcs.begin(), m_vRemovedNpcs.end(), chara) != m_vRemovedNpcs.end();
}

void cPlayScene::RemoveNpc(cNpc& npc) {
    if (IsRemoved(&npc)) return;
    EraseChara(npc);
    for (cShotObject& shot : m_lstShots) shot.m_lstAlreadyHit.remove(&npc);
    if (m_nNpcWalks > 0) {
        m_vRemovedNpcs.push_back(&npc);
        return;
    }
    const auto it = std::find_if(g_NpcList.begin(), g_NpcList.end(), [&npc](const cNpc& n) { return &n == &npc; });
    if (it != g_NpcList.end()) g_NpcList.erase(it);
    NpcListChanged();
}

void cPlayScene::EraseRemovedNpcs() {
    if (m_vRemovedNpcs.empty()) return;
    g_NpcList.remove_if([this](const cNpc& n) { return IsRemoved(&n); });
    m_vRemovedNpcs.clear();
    NpcListChanged();
}

// ---- services ----

cChara* cPlayScene::Hero() { return g_PlayerList.empty() ? nullptr : &g_PlayerList.front(); }

const sKeyHistory& cPlayScene::KeyRuns(int player) { return PlayerPad(player).m_KeyRuns; }

void cPlayScene::RebuildViewMask() { BuildLightSurfaces(); }

void cPlayScene::PlayUserSe(int n) { PlayHost().playUserSe(static_cast<uint16_t>(n)); }

void cPlayScene::PlaySystemSe(int n) { PlayHost().playSystemSe(n); }

cChara* cPlayScene::NpcById(int id) {
    for (cNpc& npc : g_NpcList)
        if (npc.m_nId == id && !IsRemoved(&npc)) return &npc;
    return nullptr;
}

bool cPlayScene::IsCharaInPlay(const cChara* chara) {
    if (!chara) return false;
    if (chara == Hero()) return true;
    if (IsRemoved(chara)) return false;
    return std::any_of(g_NpcList.begin(), g_NpcList.end(), [chara](const cNpc& n) { return &n == chara; });
}
