#include "platform/audio/wave_file.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/os/files.h"

namespace platform::audio {

bool LoadWaveFile(const std::string& nativePath, PcmBuffer& out, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(nativePath, bytes) || bytes.empty()) return fail("cannot read the file");
    if (bytes.size() > 0x7FFFFFFF) return fail("the file is too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return fail(SDL_GetError());
    if (spec.freq <= 0 || spec.channels == 0) {
        SDL_FreeWAV(data);
        return fail("unsupported wave layout");
    }
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          spec.freq) < 0) {
        SDL_FreeWAV(data);
        return fail(SDL_GetError());
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return fail(SDL_GetError());
    const std::size_t converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    out.rate = spec.freq;
    out.channels = channels;
    out.samples.resize(converted / sizeof(float));
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
    return true;
}

}  // namespace platform::audio
