#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/sdl/sdl_subsystems.h"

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
    // Rest: after restMillis of a pause (0: never) the keeper thread closes
    // the device, whose thread would otherwise go on waking for every block;
    // paused stays set, and WakeOutput opens the device again. pauses counts
    // the callback's pauses, so the keeper closes only after the one it timed.
    bool audioStarted = false;  // SDL's audio subsystem, kept while resting
    bool resting = false;
    std::atomic<int> restMillis{0};
    std::atomic<uint64_t> pauses{0};
    std::mutex restMutex;
    std::condition_variable restSignal;
    bool keeperStarted = false;  // under mutex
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
    if (!MixBlockAndDecidePause(o, reinterpret_cast<float*>(stream), frames)) return;
    // SDL holds the device for its own thread's callback, so this takes
    // effect before any WakeOutput can resume it.
    SDL_PauseAudioDevice(o.mixingDevice.load(), 1);
    {
        std::lock_guard<std::mutex> lock(o.restMutex);
        o.pauses.fetch_add(1);
    }
    o.restSignal.notify_one();
}

void CloseDeviceLocked(Output& o) {
    if (o.device == 0) return;
    SDL_CloseAudioDevice(o.device);  // returns once the callback has finished
    o.device = 0;
    o.mixingDevice.store(0);
}

// The device opened and playing (SDL's audio subsystem already started).
bool OpenDeviceLocked(Output& o) {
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
        return false;
    }
    o.mixingDevice.store(o.device);
    o.paused.store(false);
    SDL_PauseAudioDevice(o.device, 0);
    return true;
}

// The keeper thread: closes the device once a pause has lasted restMillis.
void KeepRest(Output& o) {
    std::unique_lock<std::mutex> lock(o.restMutex);
    // Counted from the output's start, not this thread's: the device may have
    // paused before the thread ran, and no further pause would come to wake it.
    uint64_t seen = 0;
    for (;;) {
        o.restSignal.wait(lock, [&] { return o.pauses.load() != seen; });
        seen = o.pauses.load();
        const int millis = o.restMillis.load();
        if (millis <= 0) continue;
        // Another pause restarts the time; a wake ends it (checked below).
        if (o.restSignal.wait_for(lock, std::chrono::milliseconds(millis), [&] { return o.pauses.load() != seen; }))
            continue;
        lock.unlock();
        {
            std::lock_guard<std::mutex> outputLock(o.mutex);
            if (o.paused.load() && o.device != 0 && o.pauses.load() == seen) {
                CloseDeviceLocked(o);
                o.resting = true;
            }
        }
        lock.lock();
    }
}

void CloseLocked(Output& o);

// A device that would not open: closed, and not tried again until CloseOutput.
void FailedOpenLocked(Output& o) {
    const std::string failure = o.failure;
    CloseLocked(o);
    o.tried = true;
    o.failure = failure;
}

void CloseLocked(Output& o) {
    CloseDeviceLocked(o);
    if (o.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    o.audioStarted = false;
    o.resting = false;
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
    if (o.device != 0 || o.resting) return true;
    if (o.tried) {
        if (error) *error = o.failure;
        return false;
    }
    o.tried = true;
    if (!platform::sdl::StartSubsystems(SDL_INIT_AUDIO)) {
        o.failure = SDL_GetError();
        if (error) *error = o.failure;
        return false;
    }
    o.audioStarted = true;
    if (!OpenDeviceLocked(o)) {
        FailedOpenLocked(o);
        if (error) *error = o.failure;
        return false;
    }
    return true;
}

bool OutputIsOpen() {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    return o.device != 0 || o.resting || o.nullOpen;
}

void SetOutputRest(int millis) {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.restMillis.store(millis > 0 ? millis : 0);
    if (millis > 0 && !o.keeperStarted) {
        o.keeperStarted = true;
        // Lives as long as the output, which is never destroyed.
        std::thread([&o] { KeepRest(o); }).detach();
    }
}

bool OutputIsResting() {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    return o.resting;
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
    if (!o.paused.exchange(false)) return;
    if (o.resting) {
        // Opened again before this returns: the next block mixes what woke it.
        o.resting = false;
        if (!OpenDeviceLocked(o)) FailedOpenLocked(o);
    } else if (o.device != 0) {
        // Waits for a callback still running, whose pause this then undoes.
        SDL_PauseAudioDevice(o.device, 0);
    }
}

bool OutputIsPaused() {
    Output& o = TheOutput();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.device != 0) return SDL_GetAudioDeviceStatus(o.device) == SDL_AUDIO_PAUSED;
    return o.resting || (o.nullOpen && o.paused.load());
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
