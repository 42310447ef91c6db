#pragma once
// Sound in tests without a sound card or a clock: the program's mixer plays
// into the null output, which mixes only when a test advances it.
#include <gtest/gtest.h>

#include <vector>

namespace t4test {

// Registered by a test program that makes sound (AddGlobalTestEnvironment):
// every opening of the audio output then opens the null output, and the
// output is closed after the tests, before static objects go away.
class NullAudioOutput : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// Lets frames (at the mix rate) of sound pass: every playing voice, the
// synthesiser and the music advance by exactly that much. Returns the mix,
// interleaved stereo; empty when nothing opened the output yet.
std::vector<float> AdvanceAudio(int frames);

}  // namespace t4test
