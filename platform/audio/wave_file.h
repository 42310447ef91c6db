#pragma once
// The one reader of RIFF wave files. Callers differ only in the encodings they
// take: the Game's sound-effect buffers take integer PCM, the previews
// whatever can be played.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/voice.h"

namespace platform::audio {

enum class eWaveFormats {
    // Integer PCM (format tag 1) only.
    PcmOnly,
    // Also float, the extensible form, ADPCM, mu-law and A-law, any channel
    // count (mixed down to stereo), and a data chunk cut short by the end of
    // the file (its whole frames are kept).
    Any,
};

// A wave file's format and its samples as stored.
struct WaveData {
    int formatTag = 0;  // 1 PCM, 3 float, ...; an extensible file's sub-format
    int channels = 0;
    int rate = 0;
    int bitsPerSample = 0;
    std::vector<uint8_t> samples;  // the data chunk
    std::size_t dataChunkAt = 0;   // where the data chunk starts in the file
};

// Walks the chunks of a wave file in memory: "RIFF" of form "WAVE", then its
// "fmt " chunk and the "data" chunk after it; every chunk must lie within the
// file. false, with the reason, for anything else or an encoding the caller
// does not take (out is then unspecified).
bool ReadWave(const std::vector<uint8_t>& file, eWaveFormats formats, WaveData& out, std::string* error);

// Reads a wave file (native path) and decodes it into float samples at the
// file's own rate, mono or stereo. false, with the reason, when it cannot.
bool LoadWaveFile(const std::string& nativePath, eWaveFormats formats, PcmBuffer& out, std::string* error);

}  // namespace platform::audio
