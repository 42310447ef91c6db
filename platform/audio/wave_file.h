#pragma once
// Wave files for previews: every encoding SDL reads (PCM, float, ADPCM,
// mu-law, A-law), as float samples at the file's own rate.
#include <string>

#include "platform/audio/voice.h"

namespace platform::audio {

// Reads a wave file (native path) into out: mono stays mono, more than two
// channels are mixed down to stereo. false, with the reason, when it cannot.
bool LoadWaveFile(const std::string& nativePath, PcmBuffer& out, std::string* error);

}  // namespace platform::audio
