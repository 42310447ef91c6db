#pragma once
// The resets of the progress record (g_Story) that start a game. The plain
// reset is cEdStory::Reset.
#include <string>

// A new story: the plain reset, the world map's start position, the course
// score kept at a stage start 0, and the story mode's lives (unlimited when
// the system data says so).
void StartNewGame();

// Free mode on one stage file: the plain reset, the stage read (with
// newestVersion the newest "stg4_NNN" file of the name), world 1 and stage 1,
// the free mode's lives (unlimited when the Game plays one stage directly),
// and the stage file remembered relative to the program folder. 1 when the
// stage was read; 0 after the loader's message. Game thread or main thread;
// the game thread's load stops when the program closes.
int ResetProgressAndLoadStage(const std::string& path, int newestVersion);
