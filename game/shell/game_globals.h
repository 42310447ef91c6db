#pragma once
// The Game shell's global objects and fixed tables, in the order the program
// has always built them. Objects of other libraries keep their homes (the
// list in game_globals.cpp says where each one lives). Construction only sets
// defaults; start-up fills them and shutdown releases what they hold
// explicitly, so no step of the shutdown depends on the order in which the
// program's statics are destroyed.
#include <atomic>
#include <cstdint>
#include <vector>

#include "game/shell/game_window.h"
#include "game/video/dd_types.h"
#include "game/video/ds_sound.h"
#include "game/video/menu_list.h"
#include "game/video/system_surfaces.h"
#include "lib/safe_container.h"
#include "lib/thread.h"

class cSoundManager;
class cWindowManager;

// --- Flags of the process -------------------------------------------------
// g_FromEditor (a test play started by the Editor) and g_SingleStage (the
// start-up plays one stage directly) live in game/loading.
extern std::atomic<int32_t> g_AppActive;  // the window is active (1 once shown)
extern std::atomic<bool> g_GameRunning;  // start-up succeeded

// --- Objects, in construction order -------------------------------------
extern cWindowManager& g_WindowManager;
extern cGameWnd g_MainWnd;
extern cThread thGame;  // the pause and ranking threads are play's (game/play/play_scene.h)
// Surfaces the menu scenes build, with their descriptions.
extern std::vector<DDSURFACEDATA> g_MenuSurfaces;
extern std::vector<DDLOADDATA> g_MenuSurfaceDescs;
// Releases the menu surfaces and forgets them with their descriptions.
void ReleaseMenuSurfaces();
// Replaces the menu surfaces by one blank surface of this size. When it
// cannot be made the program is asked to close and the answer is false.
bool RebuildMenuSurface(int width, int height);

// The system bitmaps and the fonts: game/video/system_surfaces.h.
// One entry per sound effect: 0 to 16 the system sounds, 16 + n database sound n.
extern cSafeVector<DSSOUNDDATA>& g_SoundList;
extern cSafeVector<DSSOUNDTABLE> g_WaveFiles;
extern cSoundManager& g_SoundManager;

