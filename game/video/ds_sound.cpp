/*
 * Keeps sound effects as lists of voices on the main mixer, with one process-wide recursive mutex
 * and a started flag set by DS_Init. DS_Init opens the output and registers ReleaseAll as the
 * release hook. DS_CreateSounds then remembers the caller's sound vector and table and builds each
 * entry once through DS_CreateSound, which loads the wave into a first voice and adds duplicates.
 * DS_Play cycles through an entry's voices, and DS_SetVolume stores each voice's volume in
 * hundredths of a decibel beside its gain. The mutex is recursive because DS_CreateSound calls
 * DS_SetVolume and PlayCursorSound calls DS_Play while holding it.
 */
#include "game/video/ds_sound.h"

#include <cmath>
#include <mutex>

#include "game/video/dd_report.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/str_util.h"
#include "lib/sound/sound_manager.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/voice.h"
#include "platform/audio/wave_file.h"

using platform::audio::Voice;

namespace {

// Shared by every call: whether the output is open, plus the sound vector and table last given to
// DS_CreateSounds (not owned), which PlayCursorSound reads and ReleaseAll clears.
struct cSoundState {
    std::recursive_mutex mutex;
    bool started = false;
    std::vector<DSSOUNDDATA>* sounds = nullptr;
    const std::vector<DSSOUNDTABLE>* table = nullptr;
};
cSoundState& State() {
    static cSoundState state;
    return state;
}

// Converts hundredths of a decibel to linear gain as 10^(volume/2000): 0 gives 1.0, -2000 gives
// 0.1, and the floor -10000 gives 0.00001.
float GainOf(int volume) { return static_cast<float>(std::pow(10.0, volume / 2000.0)); }

void Release(DSSOUNDDATA& entry) {
    // Duplicates first, then the voice of the loaded samples.
    for (std::size_t i = entry.lpBuffers.size(); i-- > 0;)
        if (entry.lpBuffers[i]) platform::audio::MainMixer().Remove(entry.lpBuffers[i].get());
    entry.lpBuffers.clear();
    entry.nVolumes.clear();
    entry.bCreated = false;
    // With nCount 0, DS_Play returns at once on the emptied entry.
    entry.nCount = entry.nNext = 0;
}

// Registered by DS_Init as the release hook; after it, every call that checks the started flag
// does nothing until DS_Init runs again.
void ReleaseAll() {
    cSoundState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (s.sounds)
        for (DSSOUNDDATA& e : *s.sounds) Release(e);
    s.sounds = nullptr;
    s.table = nullptr;
    s.started = false;
}

}  // namespace

// The window and format arguments are ignored; only opening the output decides the result. Success
// forgets any remembered vector and table, so DS_CreateSounds must run again.
bool DS_Init(win::HWND, int, int, int) {
    std::string error;
    if (!platform::audio::OpenOutput(&error)) {
        ErrorLogText("DIRECTSOUNDCREATE_ERR!");
        return false;
    }
    cSoundState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.started = true;
    s.sounds = nullptr;
    s.table = nullptr;
    SetDirectSoundRelease(ReleaseAll);
    return true;
}

bool DS_IsStarted() { return State().started; }

// The wave is left untouched when the file can't be read or isn't PCM; on success its header
// fields and raw sample bytes are filled in.
bool ReadWave(const std::string& fileName, DSWAVEDATA* wave) {
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(fileName, bytes)) return false;
    platform::audio::WaveData read;
    if (!platform::audio::ReadWave(bytes, platform::audio::eWaveFormats::PcmOnly, read, nullptr)) return false;
    wave->nChannels = read.channels;
    wave->nSamplesPerSec = read.rate;
    wave->nBitsPerSample = read.bitsPerSample;
    wave->data = std::move(read.samples);
    return true;
}

void DS_FreeWave(DSWAVEDATA* wave) {
    wave->data.clear();
    wave->data.shrink_to_fit();
}

// Only mono or stereo at a positive rate is decoded. The decoded samples go into a new PcmBuffer
// held by the voice, which joins the main mixer before true is returned; on failure out is left as
// it was.
bool DS_LoadWave(std::shared_ptr<Voice>* out, const std::string& fileName) {
    DSWAVEDATA wave;
    if (!ReadWave(fileName, &wave)) {
        ErrorLogText(StrPrintf("%s読み込み失敗！", fileName.c_str()));
        return false;
    }
    auto pcm = std::make_shared<platform::audio::PcmBuffer>();
    platform::audio::PcmFormat format;
    format.channels = wave.nChannels;
    format.rate = wave.nSamplesPerSec;
    format.bitsPerSample = wave.nBitsPerSample;
    if (wave.nChannels < 1 || wave.nChannels > 2 || wave.nSamplesPerSec <= 0 ||
        !platform::audio::DecodePcm(format, wave.data.data(), wave.data.size(), *pcm)) {
        ErrorLogText(StrPrintf("%s生成失敗！", fileName.c_str()));
        return false;
    }
    DS_FreeWave(&wave);
    *out = std::make_shared<Voice>(std::move(pcm));
    platform::audio::MainMixer().Add(*out);
    return true;
}

// The copy is a new voice made from the first voice's Pcm() and added to the mixer like it; an
// empty buffer answers false.
bool DS_Duplicate(std::shared_ptr<Voice>* out, const std::shared_ptr<Voice>& buffer) {
    if (!buffer) return false;
    *out = std::make_shared<Voice>(buffer->Pcm());
    platform::audio::MainMixer().Add(*out);
    return true;
}

// Answers true while sound is not started or with no entry, so callers go on silently. The entry
// is marked created before anything can fail, so DS_CreateSounds never retries it.
bool DS_CreateSound(DSSOUNDDATA* entry, const std::string& fileName, int count, int volume) {
    cSoundState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.started || !entry) return true;
    Release(*entry);
    entry->bCreated = true;
    if (count < 1) {
        ErrorLogText(StrPrintf("%sのメモリ確保失敗！", fileName.c_str()));
        return false;
    }
    std::shared_ptr<Voice> first;
    if (!DS_LoadWave(&first, fileName)) return false;
    entry->lpBuffers.push_back(first);
    entry->nVolumes.push_back(0);
    entry->szName = fileName;
    bool ok = true;
    // A failed duplicate stops the loop but keeps the voices made so far; count 4 whose third
    // duplicate fails leaves 3 voices, nCount 3, and answers false.
    for (int i = 1; i < count; ++i) {
        std::shared_ptr<Voice> copy;
        if (!DS_Duplicate(&copy, first)) {
            ErrorLogText(StrPrintf("%sのメモリ共用バッファの生成失敗！", fileName.c_str()));
            ok = false;
            break;
        }
        entry->lpBuffers.push_back(copy);
        entry->nVolumes.push_back(0);
    }
    // The round robin goes over the voices that exist.
    entry->nCount = static_cast<int>(entry->lpBuffers.size());
    // nVolumes already holds 0 for each voice, so 0 is skipped; any other volume is set absolutely
    // on every voice and clamped there.
    if (volume != 0)
        for (int i = 0; i < entry->nCount; ++i) DS_SetVolume(entry, i, volume, 0);
    return ok;
}

// Always answers 1; a sound that fails is only logged by DS_CreateSound. Row i of the table builds
// entry i, the vector is grown but never shrunk, and entries already marked created are skipped. A
// nonzero volume overrides every row's own volume.
int DS_CreateSounds(std::vector<DSSOUNDDATA>* sounds, const std::vector<DSSOUNDTABLE>* table, int volume) {
    cSoundState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.started || !sounds || !table) return 1;
    s.sounds = sounds;
    s.table = table;
    if (sounds->size() < table->size()) sounds->resize(table->size());
    for (std::size_t i = 0; i < table->size(); ++i) {
        DSSOUNDDATA& e = (*sounds)[i];
        if (e.bCreated) continue;
        const DSSOUNDTABLE& t = (*table)[i];
        DS_CreateSound(&e, t.szFileName, t.nBuffers, volume != 0 ? volume : t.nVolume);
    }
    return 1;
}

// Restarts the next voice from its start and advances nNext; with nCount 3 successive plays use
// voices 0, 1, 2, 0, cutting off a voice still playing when its turn comes back.
void DS_Play(DSSOUNDDATA* entry, unsigned flags) {
    cSoundState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.started || !entry || entry->nCount <= 0) return;
    if (entry->nNext < 0 || entry->nNext >= entry->nCount) entry->nNext = 0;
    Voice* v = entry->lpBuffers[entry->nNext].get();
    if (v) {
        v->Stop();
        v->SetPosition(0);
        v->Play((flags & DSBPLAY_LOOPING) != 0);
    }
    entry->nNext = (entry->nNext + 1) % entry->nCount;
}

// relative 1 adds volume to the voice's stored value; any other value sets it. The result is
// clamped to -10000..0 and stored; e.g. stored -9500 with relative -1000 gives -10000. Returns 0
// when nothing is set.
int DS_SetVolume(DSSOUNDDATA* entry, int index, int volume, int relative) {
    cSoundState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.started || !entry || index < 0 || index >= static_cast<int>(entry->lpBuffers.size()) || !entry->lpBuffers[index])
        return 0;
    if (relative == 1) volume += entry->nVolumes[index];
    volume = volume < -10000 ? -10000 : volume > 0 ? 0 : volume;
    entry->nVolumes[index] = volume;
    entry->lpBuffers[index]->SetGain(GainOf(volume));
    return volume;
}

int DS_GetVolume(DSSOUNDDATA* entry, int index) {
    cSoundState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.started || !entry || index < 0 || index >= static_cast<int>(entry->nVolumes.size())) return 0;
    return entry->nVolumes[index];
}

// Plays the remembered sound at index once for each test that holds: mask bit 0 with either of
// bits 0-1, mask bit 1 with either of bits 2-3. Bits 5 and mask 3 pass both and play twice, on two
// voices in turn.
void PlayCursorSound(int bits, int mask, int index) {
    cSoundState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.started || !s.sounds || index < 0 || index >= static_cast<int>(s.sounds->size())) return;
    DSSOUNDDATA* entry = &(*s.sounds)[index];
    if ((mask & 1) && (bits & 3)) DS_Play(entry, 0);
    if ((mask & 2) && (bits & 12)) DS_Play(entry, 0);
}

// Works even while sound is not started; the entry ends empty and unmarked.
void DS_ReleaseSound(DSSOUNDDATA* entry) {
    std::lock_guard<std::recursive_mutex> lock(State().mutex);
    if (entry) Release(*entry);
}
