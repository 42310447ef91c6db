#include "game/shell/game_globals.h"

#include "game/video/dd_surface.h"
#include "lib/app_hooks.h"
#include "lib/sound/sound_manager.h"
#include "lib/ui/window_manager.h"

// The program's objects in the order they have always been built. Those that
// live in other libraries are named where they stand, with their homes.

// Flags of the process.
std::atomic<int32_t> g_AppActive{0};
std::atomic<bool> g_GameRunning{false};

// Objects whose destructors reach other libraries' state (lists of live
// fonts and window managers, the audio device) are made once and never
// destroyed: shutdown releases what they hold, and the end of the process
// does not depend on the order in which statics go away.
cWindowManager& g_WindowManager = *new cWindowManager;
cGameWnd g_MainWnd;
cThread thGame;
// The stage loader's worker is the loader's own (game/loading/game_stage.h).
// The menus' cursor comes with their list (game/video/menu_list.h).
// The pads come with the input; the per-stage special, sword and effect
// bitmaps, the picture list and the message surfaces with the play scene
// and the actors (game/actors).
std::vector<DDSURFACEDATA> g_MenuSurfaces;
std::vector<DDLOADDATA> g_MenuSurfaceDescs;

void ReleaseMenuSurfaces() {
    DDReleaseSurfaceVector(g_MenuSurfaces);
    g_MenuSurfaces.clear();
    g_MenuSurfaceDescs.clear();
}

bool RebuildMenuSurface(int width, int height) {
    ReleaseMenuSurfaces();
    if (DDAddListSurface(g_MenuSurfaces, g_MenuSurfaceDescs, width, height, 1, 0)) return true;
    RequestMainWindowClose();
    return false;
}

// The system bitmaps and the fonts: game/video/system_surfaces.h.
cSafeVector<DSSOUNDDATA>& g_SoundList = *new cSafeVector<DSSOUNDDATA>;
cSafeVector<DSSOUNDTABLE> g_WaveFiles;
cSoundManager& g_SoundManager = *new cSoundManager;
// Then, in game/loading: g_CommonPalette (game_records.h), g_System
// (game_system.h), g_Database (game_database.h), g_AnimeSequences and
// g_EffectSequences (sequences.h), g_Replay and g_PrevReplay
// (player_data.h), g_LoadedStage and g_StageSettings (the live stage and the
// stage-start copy, game_records.h), g_WorldMap (game_records.h), g_Story
// (game_story.h), g_Option (player_data.h), g_StorySlots (the save-slot
// list, game_story_slots.h), g_Ranking (player_data.h). The effect states,
// the player list, the block grid, the characters, items and the replays'
// progress snapshots come with the actors, the play scene and the replays.
