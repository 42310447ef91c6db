#pragma once
// The media files the factory project names: the 17 system sound effects,
// the four sound effects of the sound table and the six tunes of the music
// table. The resource generator writes these
// files; the factory project generator writes their names into the system
// data and the database.
#include "model/database.h"
#include "model/system_data.h"

struct cFactoryTune {
    const char* name;  // the music entry's name (its file name without extension)
    const char* path;  // as records hold it
};

// Wave files in the order of the system data's sound-effect list.
extern const char* const kFactorySoundFiles[kSystemSoundCount];
// Sound table entries 1 to 4: jump, shot, coin and heart.
constexpr int kFactoryEffectCount = 4;
extern const cFactoryTune kFactoryEffects[kFactoryEffectCount];
// Music entries 1 to 6: title, world map, challenge, options, stage and boss music.
constexpr int kFactoryTuneCount = 6;
extern const cFactoryTune kFactoryTunes[kFactoryTuneCount];

// The system sound-effect list gets the wave files, the sound table entries
// 1 to 4 the effects, the music table entries 1 to 6 the tunes, and the menu music of title, story, challenge and options
// entries 1 to 4, looping.
void AddFactoryMedia(cEdSystem& system, cEdDatabase& database);

// A record path ("wave\\Decide.wav") as a path below a folder ("wave/Decide.wav").
std::string FactoryFilePath(const char* recordPath);
