#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace platform::audio {
namespace {

struct Output {
    std::mutex mutex;
    Mixer mixer;
    eOutputKind kind = eOutputKind::Device;
    SDL_AudioDeviceID device = 0;
    bool nullOpen = false;
    bool tried = false;
    std::string failure;
    // The device the callback mixes for, readable without the mutex (which
    // CloseOutput holds while it waits for the callback to end).
    std::atomic<SDL_AudioDeviceID> mixingDevice{0};
    // Paused because nothing sounds. The mixing thread sets it; WakeOutput
    // clears it. wakes counts WakeOutput calls, so that the mixing thread can
    // see a source that began while it was deciding to pause.
    std::atomic<bool> paused{false};
    std::atomic<uint64_t> wakes{0};
};

// Never destroyed: the device thread may still be mixing while the program's
// static objects go away at exit.
Output& TheOutput() {
    static Output* output = new Output;
    return *output;
}

// Mixes one block; true when nothing sounds after it, paused is then set and
// the output must pause. A WakeOutput that ran since the block began (its
// source may have been asked too early) keeps it playing: either this sees the
// wake, or the waker sees paused and resumes the output after this block.
bool MixBlockAndDecidePause(Output& o, float* out, int frames) {
    const uint64_t wakesBefore = o.wakes.load();
    if (o.mixer.Mix(out, frames)) return false;
    o.paused.store(true);
    if (o.wakes.load() == wakesBefore) return true;
    o.paused.store(false);
    return false;
}

void Callback(void*, Uint8* stream, int bytes) {
    Output& o = TheOutput();
    const int frames = bytes / static_cast<int>(sizeof(float) * kMixChannels);
    if (MixBlockAndDecidePause(o, reinterpret_cast<float*>(stream), frames))
        // SDL holds the device for its own thread's callback, so this takes
        // effect before any WakeOutput can resume it.
        SDL_PauseAudioDevice(o.mixingDevice.load(), 1);
}

void CloseLocked(Output& o) {
    if (o.device != 0) {
        SDL_CloseAudioDevice(o.device);  // returns once the callback has finished
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        o.device = 0;
        o.mixingDevice.store(0);
    }
    o.paused.store(false);
    o.nullOpen = false;
    o.tried = false;
    o.failure.clear();
}

}  // namespace

Mixer& MainMixer() { return TheOutput().mixer; }

bool OpenOutput(std::string* error) {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.kind == eOutputKind::Null) {
        o.nullOpen = true;
        return true;
    }
    if (o.device != 0) return true;
    if (o.tried) {
        if (error) *error = o.failure;
        return false;
    }
    o.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        o.failure = SDL_GetError();
        if (error) *error = o.failure;
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    want.samples = 1024;
    want.callback = Callback;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our format to the hardware's.
    o.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (o.device == 0) {
        o.failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (error) *error = o.failure;
        return false;
    }
    o.mixingDevice.store(o.device);
    o.paused.store(false);
    SDL_PauseAudioDevice(o.device, 0);
    return true;
}

bool OutputIsOpen() {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    return o.device != 0 || o.nullOpen;
}

void CloseOutput() {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    CloseLocked(o);
}

void WakeOutput() {
    Output& o = TheOutput();
    o.wakes.fetch_add(1);
    if (!o.paused.load()) return;
    std::lock_guard<std::mutex> lock(o.mutex);
    // Waits for a callback still running, whose pause this then undoes.
    if (o.paused.exchange(false) && o.device != 0) SDL_PauseAudioDevice(o.device, 0);
}

bool OutputIsPaused() {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.device != 0) return SDL_GetAudioDeviceStatus(o.device) == SDL_AUDIO_PAUSED;
    return o.nullOpen && o.paused.load();
}

void SelectOutput(eOutputKind kind) {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    CloseLocked(o);
    o.kind = kind;
}

bool AdvanceOutput(int frames, std::vector<float>* mixed) {
    Output& o = TheOutput();
    {
        std::lock_guard<std::mutex> lock(o.mutex);
        if (!o.nullOpen) return false;
    }
    std::vector<float> scratch;
    std::vector<float>& out = mixed ? *mixed : scratch;
    out.assign(static_cast<std::size_t>(frames > 0 ? frames : 0) * kMixChannels, 0.0f);
    if (frames > 0 && !o.paused.load()) MixBlockAndDecidePause(o, out.data(), frames);
    return true;
}

}  // namespace platform::audio
