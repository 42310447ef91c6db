#include "platform/audio/audio_output.h"

#include <SDL.h>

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
};

// Never destroyed: the device thread may still be mixing while the program's
// static objects go away at exit.
Output& TheOutput() {
    static Output* output = new Output;
    return *output;
}

void Callback(void*, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * kMixChannels);
    TheOutput().mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

void CloseLocked(Output& o) {
    if (o.device != 0) {
        SDL_CloseAudioDevice(o.device);  // returns once the callback has finished
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        o.device = 0;
    }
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
    if (frames > 0) o.mixer.Mix(out.data(), frames);
    return true;
}

}  // namespace platform::audio
