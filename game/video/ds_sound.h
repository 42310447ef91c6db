#pragma once
// Sound effects: each sound is one or more voices over the samples of a PCM
// wave file, played round robin on the program's audio device. Every call
// does nothing (or answers true) while the device is not started, so a Game
// without sound runs the same code. Calls may come from several threads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/win_types.h"

namespace platform::audio {
class Voice;
}

constexpr unsigned DSBPLAY_LOOPING = 0x1;

// One sound of the sound table (built by the game shell).
struct DSSOUNDTABLE {
    std::string szFileName;
    int nBuffers = 1;
    int nVolume = 0;  // hundredths of a decibel, 0 = full
    int bUsed = 1;
};

struct DSSOUNDDATA {
    std::string szName;
    // The voices: the first plays the loaded samples, the others duplicate it.
    std::vector<std::shared_ptr<platform::audio::Voice>> lpBuffers;
    std::vector<int> nVolumes;  // the volume of each voice
    bool bCreated = false;      // creation was attempted (it is not repeated)
    int nCount = 0;             // voices really created
    int nNext = 0;              // voice played next
    int nReserved[3] = {0, 0, 0};
};

// A PCM wave file in memory.
struct DSWAVEDATA {
    int nChannels = 0;
    int nSamplesPerSec = 0;
    int nBitsPerSample = 0;
    std::vector<uint8_t> data;
};

// The sample format asked for is the mixer's own; the device converts.
bool DS_Init(win::HWND window, int samplesPerSec, int bitsPerSample, int channels);
bool DS_IsStarted();
int DS_CreateSounds(std::vector<DSSOUNDDATA>* sounds, const std::vector<DSSOUNDTABLE>* table, int volume);
bool DS_CreateSound(DSSOUNDDATA* entry, const std::string& fileName, int count, int volume);
bool DS_LoadWave(std::shared_ptr<platform::audio::Voice>* out, const std::string& fileName);
// Reads a RIFF wave file of PCM samples; false for anything else.
bool ReadWave(const std::string& fileName, DSWAVEDATA* wave);
void DS_FreeWave(DSWAVEDATA* wave);
void DS_Play(DSSOUNDDATA* entry, unsigned flags);
int DS_SetVolume(DSSOUNDDATA* entry, int index, int volume, int relative);
int DS_GetVolume(DSSOUNDDATA* entry, int index);
bool DS_Duplicate(std::shared_ptr<platform::audio::Voice>* out, const std::shared_ptr<platform::audio::Voice>& buffer);
void PlayCursorSound(int bits, int mask, int index);
void DS_ReleaseSound(DSSOUNDDATA* entry);
