#pragma once
// The Game's start-up and shutdown: InitGame prepares everything the game
// thread needs (the data folder, the user folders, the project, System.ini,
// the drawing mode with its palette, colour key and fonts, the keys, the
// options, music and sound effects, and a stage named to be played at once);
// UnInitGame releases what it built. Both run on the main thread.
#include <cstdint>

#include "game/shell/game_program.h"

// Decided by the start-up.
extern int32_t g_Windowed;       // the Game runs in a window
extern int32_t g_ScreenBpp;      // the colour depth of the drawing library
extern int32_t g_SoftFrameLimit;  // the surface path paces frames by time (the video report shows it)

// True when the Game can run; false after a failure (its message shown).
bool InitGame(const sCommandLine& commandLine);
// Releases whatever exists; safe after a failed InitGame.
void UnInitGame();

// The Game itself: InitGame, one scene-manager frame a tick, UnInitGame.
sGameProgram GameStartProgram();
