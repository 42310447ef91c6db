#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_output.h"
#include "platform/audio/midi_synth.h"
#include "platform/audio/voice.h"
#include "platform/audio/wave_file.h"
#include "platform/os/files.h"
#include "tests/support/test_support.h"

using namespace platform::audio;
using t4test::Bytes;
using t4test::TempFolder;

namespace {

std::shared_ptr<PcmBuffer> Ramp(int frames, int channels = 1, int rate = kMixRate) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->rate = rate;
    pcm->channels = channels;
    for (int i = 0; i < frames * channels; ++i) pcm->samples.push_back(0.001f * (i / channels + 1));
    return pcm;
}

std::vector<float> Mix(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

class ConstantSource : public Source {
public:
    explicit ConstantSource(float v) : value(v) {}
    void MixInto(float* out, int frames) override {
        for (int i = 0; i < frames * 2; ++i) out[i] += value;
    }
    float value;
};

}  // namespace

TEST(AudioMixer, SumsItsSourcesClipsAndForgetsRemovedOnes) {
    Mixer mixer;
    auto a = std::make_shared<ConstantSource>(0.25f);
    auto b = std::make_shared<ConstantSource>(0.5f);
    mixer.Add(a);
    mixer.Add(a);
    mixer.Add(b);
    EXPECT_EQ(mixer.SourceCount(), 2u);
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[3], 0.75f);
    b->value = 2.0f;
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 1.0f);
    mixer.Remove(b.get());
    EXPECT_FALSE(mixer.Contains(b.get()));
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.25f);
}

TEST(AudioMixer, AVoicePlaysItsSamplesWithGainPanAndRate) {
    Mixer mixer;
    auto pcm = Ramp(100);
    auto voice = std::make_shared<Voice>(pcm);
    mixer.Add(voice);
    EXPECT_FLOAT_EQ(Mix(mixer, 10)[0], 0.0f);  // not playing yet
    voice->SetGain(0.5f);
    voice->SetPan(1.0f, 0.25f);
    voice->Play(false);
    std::vector<float> out = Mix(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.001f * 0.5f);          // frame 0, left
    EXPECT_FLOAT_EQ(out[1], 0.001f * 0.5f * 0.25f);  // frame 0, right (mono on both)
    EXPECT_FLOAT_EQ(out[18], 0.010f * 0.5f);         // frame 9
    EXPECT_EQ(voice->Position(), 10);
    // Stop keeps the place; Play goes on from it.
    voice->Stop();
    Mix(mixer, 10);
    EXPECT_EQ(voice->Position(), 10);
    voice->SetGain(1.0f);
    voice->SetPan(1.0f, 1.0f);
    voice->SetRate(kMixRate / 2);  // half speed: every other output frame lies between two samples
    voice->Play(false);
    out = Mix(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.011f);
    EXPECT_NEAR(out[2], 0.0115f, 1e-6);
    EXPECT_EQ(voice->Position(), 12);
    EXPECT_EQ(voice->Rate(), kMixRate / 2);
    voice->SetRate(0);
    EXPECT_EQ(voice->Rate(), kMixRate);
}

TEST(AudioMixer, AVoiceStopsAtItsEndOrLoopsAndDuplicatesShareTheSamples) {
    Mixer mixer;
    auto pcm = Ramp(8, 2);
    auto once = std::make_shared<Voice>(pcm);
    auto looping = std::make_shared<Voice>(pcm);
    mixer.Add(once);
    mixer.Add(looping);
    once->Play(false);
    looping->Play(true);
    looping->SetPosition(6);
    Mix(mixer, 9);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->Position(), 0);  // back at the start, ready to play again
    EXPECT_TRUE(looping->IsLooping());
    EXPECT_EQ(looping->Position(), 7);
    EXPECT_EQ(once->Pcm(), looping->Pcm());
    looping->SetPosition(1000);
    EXPECT_EQ(looping->Position(), 8);
}

TEST(AudioMixer, DecodesTheSampleFormatsOfSoundBuffers) {
    PcmBuffer out;
    const uint8_t u8[] = {0x80, 0xFF, 0x00};
    ASSERT_TRUE(DecodePcm({1, 11025, 8, false}, u8, sizeof u8, out));
    EXPECT_EQ(out.rate, 11025);
    EXPECT_EQ(out.samples, (std::vector<float>{0.0f, 127 / 128.0f, -1.0f}));
    const uint8_t s16[] = {0xFF, 0x7F, 0x00, 0x80, 0x00};  // a last partial frame is dropped
    ASSERT_TRUE(DecodePcm({2, 44100, 16, false}, s16, sizeof s16, out));
    EXPECT_EQ(out.samples, (std::vector<float>{32767 / 32768.0f, -1.0f}));
    const uint8_t s24[] = {0x00, 0x00, 0x40};
    ASSERT_TRUE(DecodePcm({1, 44100, 24, false}, s24, sizeof s24, out));
    EXPECT_FLOAT_EQ(out.samples[0], 0.5f);
    const float f[] = {0.25f, -0.75f};
    ASSERT_TRUE(DecodePcm({2, 44100, 32, true}, f, sizeof f, out));
    EXPECT_EQ(out.samples, (std::vector<float>{0.25f, -0.75f}));
    EXPECT_FALSE(DecodePcm({1, 44100, 12, false}, s16, sizeof s16, out));
    EXPECT_FALSE(DecodePcm({3, 44100, 16, false}, s16, sizeof s16, out));
}

TEST(AudioMixer, WaveFilesLoadAsFloatAndDamagedOnesAreRefused) {
    TempFolder folder;
    Bytes b;
    b.raw("RIFF", 4).i32(36 + 8).raw("WAVEfmt ", 8).i32(16).i16(1).i16(2).i32(22050).i32(22050 * 4).i16(4).i16(16);
    b.raw("data", 4).i32(8).i16(16384).i16(-16384).i16(0).i16(32767);
    folder.Write("a.wav", b.vec());
    PcmBuffer pcm;
    std::string error;
    ASSERT_TRUE(LoadWaveFile(folder.Full("a.wav"), pcm, &error)) << error;
    EXPECT_EQ(pcm.rate, 22050);
    EXPECT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.samples.size(), 4u);
    EXPECT_FLOAT_EQ(pcm.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(pcm.samples[1], -0.5f);
    std::vector<uint8_t> cut = b.vec();
    cut.resize(30);
    folder.Write("cut.wav", cut);
    folder.Write("junk.wav", std::vector<uint8_t>(64, 7));
    for (const char* name : {"cut.wav", "junk.wav", "none.wav"}) {
        error.clear();
        EXPECT_FALSE(LoadWaveFile(folder.Full(name), pcm, &error)) << name;
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioSynth, RendersNotesOnSeparatePortsFromTheGeneralMidiSoundFont) {
    const std::string soundFont = DefaultSoundFontPath();
    if (!platform::FileExists(soundFont)) GTEST_SKIP() << "no General MIDI SoundFont installed";
    Synthesiser synth(soundFont);
    ASSERT_TRUE(synth.Ok()) << synth.Error();
    auto first = synth.OpenPort();
    auto second = synth.OpenPort();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(synth.PortsInUse(), 2);
    std::vector<float> out(4096 * 2, 0.0f);
    synth.Render(out.data(), 4096);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1e-4f);
    const uint8_t gmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    second->SysEx(gmOn, sizeof gmOn);
    second->ShortMessage(0x99, 36, 120);  // a drum on the second port
    synth.Render(out.data(), 4096);
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f);
    second.reset();
    EXPECT_EQ(synth.PortsInUse(), 1);
}

TEST(AudioSynth, AMissingSoundFontIsNamedAndGivesNoPort) {
    Synthesiser synth("/nonexistent/GM.sf2");
    EXPECT_FALSE(synth.Ok());
    EXPECT_NE(synth.Error().find("/nonexistent/GM.sf2"), std::string::npos);
    EXPECT_EQ(synth.OpenPort(), nullptr);
}

TEST(AudioOutput, OpensOnceAndWithoutADeviceEverythingGoesOnSilently) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = driver ? driver : "";
    CloseOutput();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_FALSE(OpenOutput(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(OutputIsOpen());
    auto voice = std::make_shared<Voice>(Ramp(10));
    MainMixer().Add(voice);
    voice->Play(false);
    EXPECT_TRUE(voice->IsPlaying());  // nobody mixes it
    MainMixer().Remove(voice.get());
    CloseOutput();
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    if (saved == "dummy") {
        EXPECT_TRUE(OpenOutput(&error)) << error;
        EXPECT_TRUE(OpenOutput());
        EXPECT_TRUE(OutputIsOpen());
    }
}
