// A wave file through the one wave reader, as its two callers read it: the
// first input byte picks the Game's sound effects (integer PCM only) or the
// previews (every encoding that can be played); the rest is wave\x.wav. What
// loads must be mono or stereo whole frames at a real rate, and is read to
// its last sample as the mixer reads it.
#include "lib/paths.h"
#include "platform/audio/wave_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
volatile float g_Sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    t4fuzz::InitProgram(true);
    const auto formats = data[0] % 2 ? platform::audio::eWaveFormats::Any : platform::audio::eWaveFormats::PcmOnly;
    t4fuzz::WriteInput("wave\\x.wav", data + 1, size - 1);
    platform::audio::PcmBuffer pcm;
    std::string error;
    if (!platform::audio::LoadWaveFile(NativeDataPath("wave\\x.wav"), formats, pcm, &error)) {
        t4fuzz::Require(!error.empty(), "a refused wave file gives no reason");
        return 0;
    }
    t4fuzz::Require(pcm.channels == 1 || pcm.channels == 2, "samples of another channel count");
    t4fuzz::Require(pcm.rate > 0, "samples without a rate");
    t4fuzz::Require(pcm.samples.size() % static_cast<std::size_t>(pcm.channels) == 0, "a frame cut in half");
    float sum = 0;
    for (float sample : pcm.samples) sum += sample;
    g_Sink = sum;
    return 0;
}
