/*
 * Selects the null audio output for the whole test run, closes it after the tests, and lets tests
 * advance the mix by hand.
 */
#include "tests/support/null_audio.h"

#include "platform/audio/audio_output.h"

namespace t4test {

void NullAudioOutput::SetUp() { platform::audio::SelectOutput(platform::audio::eOutputKind::Null); }

void NullAudioOutput::TearDown() { platform::audio::CloseOutput(); }

std::vector<float> AdvanceAudio(int frames) {
    std::vector<float> mixed;
    platform::audio::AdvanceOutput(frames, &mixed);
    return mixed;
}

}  // namespace t4test
