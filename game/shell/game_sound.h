#pragma once
// The Game's sound effects and music as the start-up sets them up, and the
// music request the scenes send to the main thread.
#include <cstdint>

// The sound-effect table: the 17 system sounds of the system data, then
// database sound n at entry n + 16 (entry 0 of the database is "none" and has
// no place): 17 + max(count - 1, 0) entries, each one buffer at full volume.
void BuildSoundTable();

// The DirectSound volume (hundredths of a decibel) of the player's volume
// step 0 to 10.
int SoundVolumeOfStep(int step);

// Starts the sound manager with its five music slots (title, world map,
// challenge, options, stage); their default files are "bgm\<name>.ogg" and
// "bgm\<name>.mid".
bool StartMusic();

// Request 1030 on the main thread: code 0 to 3 plays the menu music of that
// slot (code 1 goes on playing between the world map and its menu), code 4
// the database music `lParam` of the stage (0 stops the music). Nothing while
// the music is off; other codes do nothing.
intptr_t ServeMusicRequest(uintptr_t code, intptr_t lParam);
