// The stage end: what a clear stores and where play goes next.
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/path_tables.h"
#include "game/loading/player_data.h"
#include "game/play/play_host.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_route.h"
#include "game/video/menu_list.h"
#include "lib/paths.h"
#include "lib/str_util.h"
#include "model/world_map.h"

namespace {

constexpr int kClearActionNextLap = 1;  // "2周目へ突入"
constexpr int kClearActionTitle = 2;    // "タイトルへ戻る"

enum class eNextStage { None, Loaded, Broken };

// The game-clear setting of the world-map event page the stage was entered
// through; 0 ("しない") when there is none.
int WorldClearAction() {
    const cSafeVector<cEdWorldEvent>& events = g_WorldMap.m_vEvent;
    const int event = g_Story.m_nMapEvent;
    if (event < 0 || event >= events.Size()) return 0;
    const cSafeVector<cEdWorldEventEntry>& pages = events.At(event).m_vEntry;
    const int page = g_Story.m_nMapEventPage;
    if (page < 0 || page >= pages.Size()) return 0;
    return pages.At(page).m_nOnClear;
}

// A world number from data marks nothing outside the list.
void MarkWorldCleared(int world) {
    if (world >= 0 && world < g_Story.m_WorldCleared.Size()) g_Story.m_WorldCleared.At(world) = 1;
}

void StoreHeroStock(const cPlayScene& scene) {
    int player = 0;
    for (const cHero& hero : g_PlayerList) {
        const cCharaEffect& effect = hero.m_CharaEffect;
        g_Story.StoreStock(player++, hero.m_Def, hero.m_nHp, hero.m_nSp, effect.m_sEffect,
                           static_cast<int8_t>(effect.m_nExecType), static_cast<int8_t>(effect.m_bLoop),
                           scene.m_nTimeLeft, g_Story.m_nLives, g_Story.m_nBgm);
    }
}

void ReturnMenuToPlayMode() {
    if (sCursorState* cursor = g_MenuCursor.Current()) cursor->row = g_SceneRoute.m_nPlayMode;
}

// The challenge world (numbered from 1) is cleared: its record, the best
// total, the next world opened, Challenge.dat written.
void ClearChallengeWorld() {
    cEdStory& story = g_Story;
    const int index = story.m_nWorld - 1;
    if (index >= 0 && index < story.m_ChallengeWorlds.Size()) {
        cEdStoryStage& world = story.m_ChallengeWorlds.At(index);
        world.m_bCleared = 1;
        if (world.m_nBestScore < story.m_nPlayScore) {
            story.m_nTotalScore += story.m_nPlayScore - world.m_nBestScore;
            world.m_nBestScore = story.m_nPlayScore;
        }
    }
    if (story.m_nWorld >= story.m_nWorldsOpen) story.m_nWorldsOpen = std::min(story.m_nWorld + 1, g_System.m_nWorldCount);
    story.SaveChallenge();  // a failure has shown its box; the world stays cleared for this run
}

}  // namespace

int cPlayScene::NextStageFileName(std::string& out, int number) {
    out.clear();
    if (!g_Story.m_bSeries || m_nNextStage == 0 || g_Story.m_StageFile.empty()) return 0;
    const std::string base = g_Story.m_StageFile.substr(0, g_Story.m_StageFile.size() - 1);
    const std::string name = StrPrintf("%s-%d.%s", base.c_str(), number, GameExtension(kExtStage));
    std::string newest;
    if (!FindNewestVersionedFile(newest, name, GameExtension(kExtStage))) return 0;
    out = newest;
    return 1;
}

int cPlayScene::IsLastStage(int number) {
    std::string name;
    return NextStageFileName(name, number) ? 0 : 1;
}

namespace {

// Moves on to the next part of the series: loaded (both recordings start
// empty), none (the run ends), or broken (the file is there but does not
// load: the loader has said why, and the run ends without a clear).
eNextStage LoadNextStage(cPlayScene& scene) {
    if (!g_Story.m_bSeries || scene.m_nNextStage == 0) return eNextStage::None;
    const int part = g_Story.m_nPart;
    g_Story.m_nPart = scene.m_nNextStage;
    std::string name;
    eNextStage result = eNextStage::None;
    if (scene.NextStageFileName(name, scene.m_nNextStage)) {
        // The load gives up once the program closes.
        if (LoadStageFile(name, true, &g_StageSettings, [] { return !PlayHost().closing(); })) {
            g_Replay.Reset();
            g_PrevReplay.Reset();
            return eNextStage::Loaded;
        }
        result = eNextStage::Broken;
    }
    g_Story.m_nPart = part;
    return result;
}

int StoryClear(cPlayScene& scene) {
    const eNextStage next = LoadNextStage(scene);
    if (next == eNextStage::Loaded) return kScenePlay;
    const bool cleared = next == eNextStage::None;
    if (cleared) {
        MarkWorldCleared(g_Story.m_nWorld);
        g_Story.AddBestScore(g_Story.m_StageFile, g_Story.m_nPlayScore);
    }
    switch (WorldClearAction()) {
        case kClearActionNextLap:
            if (cleared) g_Story.StartNextLap();
            return kSceneWorldMap;
        case kClearActionTitle:
            ReturnMenuToPlayMode();
            return kSceneTitle;
        default:
            return kSceneWorldMap;
    }
}

int ChallengeClear(cPlayScene& scene) {
    const eNextStage next = LoadNextStage(scene);
    if (next == eNextStage::Loaded) return kScenePlay;
    if (next == eNextStage::None) ClearChallengeWorld();
    return kSceneStageSelect;
}

int FreeClear(cPlayScene& scene) {
    if (!g_Story.m_bSeries || g_SingleStage) return kScenePlay;
    return LoadNextStage(scene) == eNextStage::Loaded ? kScenePlay : kSceneTitle;
}

}  // namespace

int cPlayScene::SaveOnClear() {
    if (g_LoadedStage.m_StockOut) StoreHeroStock(*this);
    switch (g_SceneRoute.m_nPlayMode) {
        case kPlayModeNewGame:
        case kPlayModeContinue:
            return StoryClear(*this);
        case kPlayModeStageSelect:
            return ChallengeClear(*this);
        case kPlayModeStageFile:
            return FreeClear(*this);
        case kPlayModeReplay:
            g_Story.RestoreStageStart(1, g_SceneRoute.m_nGameMode, g_FromEditor && g_SingleStage);
            return kScenePlay;
        default:
            return kSceneStageSelect;
    }
}
