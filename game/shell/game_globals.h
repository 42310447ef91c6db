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
#include "game/video/dd_font.h"
#include "game/video/dd_types.h"
#include "game/video/ds_sound.h"
#include "lib/menu_cursor.h"
#include "lib/safe_container.h"
#include "lib/thread.h"

class cSoundManager;
class cWindowManager;

// --- Flags of the process -------------------------------------------------
// g_FromEditor (a test play started by the Editor) lives in game/loading.
extern int32_t g_SingleStage;            // start-up plays one stage directly
extern std::atomic<int32_t> g_AppActive;  // the window is active (1 once shown)
extern std::atomic<bool> g_GameRunning;  // start-up succeeded

// --- Objects, in construction order -------------------------------------
extern cWindowManager& g_WindowManager;
extern cGameWnd g_MainWnd;
extern cThread thGame;
extern cThread thPause;
extern cThread thRanking;
extern cMenuCursor g_MenuCursor;
// Surfaces the menu scenes build, with their descriptions.
extern std::vector<DDSURFACEDATA> g_MenuSurfaces;
extern std::vector<DDLOADDATA> g_MenuSurfaceDescs;
// Releases the menu surfaces and forgets them with their descriptions.
void ReleaseMenuSurfaces();
// Replaces the menu surfaces by one blank surface of this size. When it
// cannot be made the program is asked to close and the answer is false.
bool RebuildMenuSurface(int width, int height);

constexpr int kSystemBitmapCount = 69;
extern DDSURFACEDATA g_SystemSurfaces[kSystemBitmapCount];
// The three fonts: 0 small, 1 main, 2 large.
extern Font* const g_Fonts;
extern DDSURFACEDATA g_FontSurfaces[3];
extern DDLOADDATA g_SystemBitmaps[kSystemBitmapCount];
extern FONTDESC g_FontDescs[3];
extern DDLOADDATA g_FontSurfaceDescs[3];
// One entry per sound effect: 0 to 16 the system sounds, 16 + n database sound n.
extern cSafeVector<DSSOUNDDATA>& g_SoundList;
extern cSafeVector<DSSOUNDTABLE> g_WaveFiles;
extern cSoundManager& g_SoundManager;

// The entry a system bitmap draws from on the renderer path (start-up links
// them there): 3 from 2, 22..39 from 4..21, 41 from 40, 44 from 43, 68 from
// 67; -1 for an entry with a texture of its own.
int SystemBitmapLinkSource(int entry);
