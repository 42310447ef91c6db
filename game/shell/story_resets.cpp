#include "game/shell/story_resets.h"

#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/main_requests.h"
#include "lib/paths.h"

namespace {

// The lives a game mode starts with: unlimited, or its initial lives with
// one of them in play.
void StartLives(int gameMode, bool unlimited) {
    if (unlimited || g_System.m_InfiniteLives.At(gameMode)) {
        g_Story.m_nStartLives = g_Story.m_nLives = kInfiniteLives;
    } else {
        const int32_t lives = g_System.m_InitialLives.At(gameMode);
        g_Story.m_nStartLives = lives;
        g_Story.m_nLives = lives - 1;
    }
}

}  // namespace

void StartNewGame() {
    g_Story.Reset();
    g_Story.m_nMapX = g_WorldMap.m_nStartX;
    g_Story.m_nMapY = g_WorldMap.m_nStartY;
    g_Story.m_nStartPlayScore = 0;
    StartLives(kGameModeStory, false);
}

int ResetProgressAndLoadStage(const std::string& path, int newestVersion) {
    const std::string name = path;  // the caller's string may be the record's own
    g_Story.Reset();
    // The main thread's load gives up at a stop request, the game thread's
    // when the program closes.
    const std::function<bool()> pump = IsMainThread() ? MainThreadLoadPump : GameThreadPump;
    if (!LoadStageFile(name, newestVersion != 0, &g_StageSettings, pump)) return 0;
    g_Story.m_nWorld = 1;
    g_Story.m_nPart = 1;
    StartLives(kGameModeFree, g_SingleStage != 0);
    std::string relative = name;
    MakeRelativePath(relative);
    g_Story.SetStageFile(relative.c_str());
    return 1;
}
