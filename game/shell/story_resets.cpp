#include "game/shell/story_resets.h"

#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/main_requests.h"
#include "lib/paths.h"

int ResetProgressAndLoadStage(const std::string& path, int newestVersion) {
    const std::string name = path;  // the caller's string may be the record's own
    g_Story.Reset();
    // The main thread has no frame to keep turning; the game thread's load
    // gives up when the program closes.
    const std::function<bool()> pump = IsMainThread() ? std::function<bool()>() : std::function<bool()>(GameThreadPump);
    if (!LoadStageFile(name, newestVersion != 0, &g_StageSettings, pump)) return 0;
    g_Story.m_nWorld = 1;
    g_Story.m_nPart = 1;
    if (g_SingleStage || g_System.m_InfiniteLives.At(kGameModeFree)) {
        g_Story.m_nStartLives = g_Story.m_nLives = kInfiniteLives;
    } else {
        const int32_t lives = g_System.m_InitialLives.At(kGameModeFree);
        g_Story.m_nStartLives = lives;
        g_Story.m_nLives = lives - 1;
    }
    std::string relative = name;
    MakeRelativePath(relative);
    g_Story.SetStageFile(relative.c_str());
    return 1;
}
