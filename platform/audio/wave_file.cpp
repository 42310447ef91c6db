#include "platform/audio/wave_file.h"

#include <SDL.h>

#include <cstring>

#include "platform/os/files.h"

namespace platform::audio {
namespace {

constexpr int kTagPcm = 1;
constexpr int kTagFloat = 3;
constexpr int kTagExtensible = 0xFFFE;

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

bool ReadFormat(const uint8_t* body, uint32_t length, eWaveFormats formats, WaveData& out, std::string* error) {
    if (length < 16) return Fail(error, "the format chunk is too short");
    out.formatTag = static_cast<int>(Le16(body));
    if (formats == eWaveFormats::PcmOnly && out.formatTag != kTagPcm) return Fail(error, "not PCM samples");
    // The extensible form names its encoding in the first two bytes of its
    // sub-format (the rest of that identifier is the same for every one).
    if (out.formatTag == kTagExtensible && length >= 40) out.formatTag = static_cast<int>(Le16(body + 24));
    out.channels = static_cast<int>(Le16(body + 2));
    const uint32_t rate = Le32(body + 4);
    out.rate = rate > 0x7FFFFFFF ? 0 : static_cast<int>(rate);
    out.bitsPerSample = static_cast<int>(Le16(body + 14));
    return true;
}

// The encodings our own decoder does not read (ADPCM, mu-law, A-law, more
// than two channels) go through SDL's, which reads the whole file again. It
// gets the data chunk's length cut to what the file holds, as read here: it
// would otherwise allocate what a few bytes declare (up to 4 GB).
bool DecodeWithSdl(const std::vector<uint8_t>& original, const WaveData& wave, PcmBuffer& out, std::string* error) {
    if (original.size() > 0x7FFFFFFF) return Fail(error, "the file is too large");
    std::vector<uint8_t> file = original;
    const uint32_t held = static_cast<uint32_t>(wave.samples.size());
    for (int i = 0; i < 4; ++i) file[wave.dataChunkAt + 4 + i] = static_cast<uint8_t>(held >> (8 * i));
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw) return Fail(error, SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return Fail(error, SDL_GetError());
    if (spec.freq <= 0 || spec.channels == 0) {
        SDL_FreeWAV(data);
        return Fail(error, "unsupported wave layout");
    }
    const int channels = spec.channels >= 2 ? 2 : 1;
    // Whole frames only: a block alignment at odds with the channels can
    // leave part of one at the end.
    length -= length % (static_cast<Uint32>(spec.channels) * (SDL_AUDIO_BITSIZE(spec.format) / 8));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          spec.freq) < 0) {
        SDL_FreeWAV(data);
        return Fail(error, SDL_GetError());
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return Fail(error, SDL_GetError());
    const std::size_t converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    out.rate = spec.freq;
    out.channels = channels;
    out.samples.resize(converted / sizeof(float));
    if (!out.samples.empty()) std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
    return true;
}

}  // namespace

bool ReadWave(const std::vector<uint8_t>& file, eWaveFormats formats, WaveData& out, std::string* error) {
    const std::size_t size = file.size();
    if (size < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF wave file");
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= size;) {
        const uint8_t* chunk = file.data() + at;
        const uint8_t* body = chunk + 8;
        const std::size_t room = size - at - 8;
        std::size_t length = Le32(chunk + 4);
        // The samples are the "data" chunk after the format; one before it is
        // passed over, as a search from the format chunk on would.
        if (haveFormat && std::memcmp(chunk, "data", 4) == 0) {
            if (length > room) {
                if (formats == eWaveFormats::PcmOnly) return Fail(error, "the samples run past the end of the file");
                length = room;
            }
            out.samples.assign(body, body + length);
            out.dataChunkAt = at;
            return true;
        }
        if (length > room) return Fail(error, "a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            if (!ReadFormat(body, static_cast<uint32_t>(length), formats, out, error)) return false;
            haveFormat = true;
        }
        at += 8 + length + (length & 1);
    }
    return Fail(error, haveFormat ? "no samples" : "no format chunk");
}

bool LoadWaveFile(const std::string& nativePath, eWaveFormats formats, PcmBuffer& out, std::string* error) {
    std::vector<uint8_t> file;
    if (!platform::ReadWholeFile(nativePath, file) || file.empty()) return Fail(error, "cannot read the file");
    WaveData wave;
    if (!ReadWave(file, formats, wave, error)) return false;
    if (wave.formatTag == kTagPcm || wave.formatTag == kTagFloat) {
        const PcmFormat format{wave.channels, wave.rate, wave.bitsPerSample, wave.formatTag == kTagFloat};
        if (DecodePcm(format, wave.samples.data(), wave.samples.size(), out)) return true;
    }
    if (formats == eWaveFormats::Any) return DecodeWithSdl(file, wave, out, error);
    return Fail(error, "samples of a layout that cannot be played");
}

}  // namespace platform::audio
