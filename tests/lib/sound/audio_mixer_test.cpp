/*
 * Checks the audio layer. The mixer sums stereo float sources and clips the result, and voices
 * play shared PCM buffers with gain, pan, rate, stop and loop. It also covers raw sample decoding,
 * the WAV reader fed in-memory RIFF files, the General MIDI synthesiser and its ports, and opening
 * the device or the null output. The ramps give each frame the value 0.001 × (frame + 1), so every
 * output value shows which source frame was mixed. Mix always asks for interleaved stereo, two
 * floats per frame.
 */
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

// Every channel of a frame gets the same value: frame 0 is 0.001 and frame 9 is 0.010.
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
        // Adds to what out already holds, so several sources sum; frames × 2 covers both stereo
        // channels.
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
    // Adding a source already present keeps a single entry, so a added twice and b once count as
    // 2.
    mixer.Add(a);
    mixer.Add(b);
    EXPECT_EQ(mixer.SourceCount(), 2u);
    // Index 3 is frame 1's right channel: 0.25 + 0.5.
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[3], 0.75f);
    b->value = 2.0f;
    // 0.25 + 2.0 = 2.25, which is clipped to 1.0.
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 1.0f);
    mixer.Remove(b.get());
    EXPECT_FALSE(mixer.Contains(b.get()));
    // Only a's 0.25 remains once b is removed.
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
    // Sample 0.001 times gain 0.5 and left pan 1.0; the right channel is further scaled by pan
    // 0.25.
    EXPECT_FLOAT_EQ(out[0], 0.001f * 0.5f);          // frame 0, left
    EXPECT_FLOAT_EQ(out[1], 0.001f * 0.5f * 0.25f);  // frame 0, right (mono on both)
    // Index 18 is frame 9's left channel: sample 0.010 × 0.5.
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
    // Play resumes at position 10, whose sample is 0.011.
    EXPECT_FLOAT_EQ(out[0], 0.011f);
    // Output frame 1 lies halfway between samples 10 and 11: (0.011 + 0.012) / 2.
    EXPECT_NEAR(out[2], 0.0115f, 1e-6);
    // Four output frames at half rate move the position by two source frames, from 10 to 12.
    EXPECT_EQ(voice->Position(), 12);
    EXPECT_EQ(voice->Rate(), kMixRate / 2);
    voice->SetRate(0);
    // A rate of 0 puts the rate back to kMixRate.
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
    // Nine frames of an eight-frame buffer: once runs out and stops, while looping plays 6 and 7,
    // wraps to 0 and ends at (6 + 9) % 8 = 7.
    Mix(mixer, 9);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->Position(), 0);  // back at the start, ready to play again
    EXPECT_TRUE(looping->IsLooping());
    EXPECT_EQ(looping->Position(), 7);
    EXPECT_EQ(once->Pcm(), looping->Pcm());
    // A position past the end is clamped to the frame count, 8.
    looping->SetPosition(1000);
    EXPECT_EQ(looping->Position(), 8);
}

TEST(AudioMixer, DecodesTheSampleFormatsOfSoundBuffers) {
    PcmBuffer out;
    const uint8_t u8[] = {0x80, 0xFF, 0x00};
    // 8-bit samples are unsigned: (byte − 128) / 128 maps 0x80 to 0, 0xFF to 127/128 and 0x00 to
    // −1.
    ASSERT_TRUE(DecodePcm({1, 11025, 8, false}, u8, sizeof u8, out));
    EXPECT_EQ(out.rate, 11025);
    EXPECT_EQ(out.samples, (std::vector<float>{0.0f, 127 / 128.0f, -1.0f}));
    const uint8_t s16[] = {0xFF, 0x7F, 0x00, 0x80, 0x00};  // a last partial frame is dropped
    // Five bytes hold one 4-byte stereo frame plus one byte over, which is dropped; 0x7FFF gives
    // 32767/32768 and 0x8000 gives −1.
    ASSERT_TRUE(DecodePcm({2, 44100, 16, false}, s16, sizeof s16, out));
    EXPECT_EQ(out.samples, (std::vector<float>{32767 / 32768.0f, -1.0f}));
    const uint8_t s24[] = {0x00, 0x00, 0x40};
    // 0x400000 divided by 2^23 is 0.5.
    ASSERT_TRUE(DecodePcm({1, 44100, 24, false}, s24, sizeof s24, out));
    EXPECT_FLOAT_EQ(out.samples[0], 0.5f);
    const float f[] = {0.25f, -0.75f};
    ASSERT_TRUE(DecodePcm({2, 44100, 32, true}, f, sizeof f, out));
    EXPECT_EQ(out.samples, (std::vector<float>{0.25f, -0.75f}));
    // 12 bits per sample and 3 channels are both refused.
    EXPECT_FALSE(DecodePcm({1, 44100, 12, false}, s16, sizeof s16, out));
    EXPECT_FALSE(DecodePcm({3, 44100, 16, false}, s16, sizeof s16, out));
}

// A wave file: "RIFF", "WAVE", the chunks given.
std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks) {
    Bytes body;
    body.raw("WAVE", 4);
    for (const auto& c : chunks) body.append(c);
    Bytes b;
    // The RIFF length counts the whole body, "WAVE" included.
    b.raw("RIFF", 4).i32(static_cast<int32_t>(body.size())).append(body.vec());
    return b.vec();
}

std::vector<uint8_t> Chunk(const char* tag, const std::vector<uint8_t>& body, int32_t length = -1) {
    Bytes b;
    // A length passed in is written as declared, whatever the body holds, so a chunk can claim to
    // run past the end of the file.
    b.raw(tag, 4).i32(length < 0 ? static_cast<int32_t>(body.size()) : length).append(body);
    // An odd-sized body gets a pad byte, which the declared length does not count.
    if (body.size() % 2) b.i8(0);
    return b.vec();
}

std::vector<uint8_t> Fmt(int tag, int channels, int rate, int bits, int subTag = 0) {
    Bytes b;
    // Two 16-bit channels give a block of 4 bytes and, at 22050 Hz, a byte rate of 88200.
    const int block = channels * bits / 8;
    b.i16(tag).i16(channels).i32(rate).i32(rate * block).i16(block).i16(bits);
    if (subTag != 0) {  // the extensible form: size, valid bits, channel mask, sub-format
        // Extension size 22, then valid bits, channel mask 3 and the sub-format's tag; the fixed
        // bytes after it complete the sub-format.
        b.i16(22).i16(bits).i32(3).i16(subTag);
        const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                  0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.raw(rest, sizeof rest);
    }
    return b.vec();
}

std::vector<uint8_t> Samples16(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) b.i16(v);
    return b.vec();
}

TEST(WaveFile, OneReaderWhoseCallersChooseTheEncodingsTheyTake) {
    TempFolder folder;
    // Divided by 32768 these decode to 0.5, −0.5, 0 and 32767/32768.
    const std::vector<uint8_t> stereo16 = Samples16({16384, -16384, 0, 32767});
    Bytes floats;
    floats.raw("\x00\x00\x80\x3E", 4).raw("\x00\x00\x40\xBF", 4);  // 0.25, -0.75
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool pcmOnly;  // taken by the sound effects
        bool any;      // taken by the previews
        std::vector<float> samples;  // decoded, when checked
    };
    const Case cases[] = {
        {"pcm", Riff({Chunk("fmt ", Fmt(1, 2, 22050, 16)), Chunk("data", stereo16)}), true, true,
         {0.5f, -0.5f, 0.0f, 32767 / 32768.0f}},
        {"samples before the format are passed over",
         Riff({Chunk("data", Samples16({1})), Chunk("LIST", {1, 2, 3}), Chunk("fmt ", Fmt(1, 2, 22050, 16)),
               Chunk("data", stereo16)}),
         true, true, {0.5f, -0.5f, 0.0f, 32767 / 32768.0f}},
        {"float", Riff({Chunk("fmt ", Fmt(3, 1, 44100, 32)), Chunk("data", floats.vec())}), false, true,
         {0.25f, -0.75f}},
        {"extensible pcm", Riff({Chunk("fmt ", Fmt(0xFFFE, 2, 22050, 16, 1)), Chunk("data", stereo16)}), false,
         true, {0.5f, -0.5f, 0.0f, 32767 / 32768.0f}},
        {"mu-law", Riff({Chunk("fmt ", Fmt(7, 1, 8000, 8)), Chunk("data", std::vector<uint8_t>(40, 0xFF))}), false,
         true, {}},
        {"samples cut by the end of the file",
         Riff({Chunk("fmt ", Fmt(1, 2, 22050, 16)), Chunk("data", stereo16, 400)}), false, true,
         {0.5f, -0.5f, 0.0f, 32767 / 32768.0f}},
        {"a chunk past the end", Riff({Chunk("LIST", {1, 2}, 400), Chunk("fmt ", Fmt(1, 1, 22050, 16))}), false,
         false, {}},
        {"a short format", Riff({Chunk("fmt ", {1, 0, 1, 0}), Chunk("data", stereo16)}), false, false, {}},
        {"no samples", Riff({Chunk("fmt ", Fmt(1, 1, 22050, 16))}), false, false, {}},
        {"not a wave file", std::vector<uint8_t>(64, 7), false, false, {}},
    };
    // Each case is read twice: from memory by ReadWave allowing only PCM, and from disk by
    // LoadWaveFile allowing any encoding.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveData wave;
        std::string error;
        EXPECT_EQ(ReadWave(c.file, eWaveFormats::PcmOnly, wave, &error), c.pcmOnly) << error;
        folder.Write("a.wav", c.file);
        PcmBuffer pcm;
        error.clear();
        ASSERT_EQ(LoadWaveFile(folder.Full("a.wav"), eWaveFormats::Any, pcm, &error), c.any) << error;
        // Every refusal must fill in error with a reason.
        if (!c.any) {
            EXPECT_FALSE(error.empty());
        }
        if (!c.samples.empty()) {
            EXPECT_EQ(pcm.samples, c.samples);
        }
    }
    WaveData wave;
    // A null error pointer is accepted.
    ASSERT_TRUE(ReadWave(cases[0].file, eWaveFormats::PcmOnly, wave, nullptr));
    EXPECT_EQ(wave.formatTag, 1);
    EXPECT_EQ(wave.channels, 2);
    EXPECT_EQ(wave.rate, 22050);
    EXPECT_EQ(wave.bitsPerSample, 16);
    // ReadWave keeps the data chunk's bytes undecoded.
    EXPECT_EQ(wave.samples, stereo16);
    // Mu-law samples go through SDL's decoder, at the file's own rate.
    PcmBuffer pcm;
    folder.Write("law.wav", cases[4].file);
    ASSERT_TRUE(LoadWaveFile(folder.Full("law.wav"), eWaveFormats::Any, pcm, nullptr));
    EXPECT_EQ(pcm.rate, 8000);
    // 40 one-byte mu-law samples in one channel give 40 frames.
    EXPECT_EQ(pcm.Frames(), 40);
    // The same file is refused when only PCM is allowed.
    EXPECT_FALSE(LoadWaveFile(folder.Full("law.wav"), eWaveFormats::PcmOnly, pcm, nullptr));
    EXPECT_FALSE(LoadWaveFile(folder.Full("none.wav"), eWaveFormats::Any, pcm, nullptr));
    // SDL's decoder is told only what the file holds, not the 4 GB declared.
    folder.Write("cut.wav", Riff({Chunk("fmt ", Fmt(7, 1, 8000, 8)),
                                  Chunk("data", std::vector<uint8_t>(40, 0xFF), static_cast<int32_t>(0xF4000000u))}));
    // Only the 40 bytes actually in the file are decoded, giving 40 frames.
    ASSERT_TRUE(LoadWaveFile(folder.Full("cut.wav"), eWaveFormats::Any, pcm, nullptr));
    EXPECT_EQ(pcm.Frames(), 40);
    // Six channels go through it too; with a block alignment at odds with
    // them, a part of a frame at the end is left out.
    std::vector<uint8_t> six = Fmt(1, 6, 22050, 32);
    // Byte 12 of the format, after tag (2), channels (2), rate (4) and byte rate (4), is the low
    // byte of the block alignment: 8 here instead of the 24 that six 32-bit channels need.
    six[12] = 8;
    folder.Write("six.wav", Riff({Chunk("fmt ", six), Chunk("data", std::vector<uint8_t>(64, 0))}));
    ASSERT_TRUE(LoadWaveFile(folder.Full("six.wav"), eWaveFormats::Any, pcm, nullptr));
    EXPECT_EQ(pcm.samples.size(), 4u);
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
    // Open ports with no notes render near silence.
    EXPECT_LT(peak, 1e-4f);
    const uint8_t gmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    second->SysEx(gmOn, sizeof gmOn);
    // Status 0x99 is a note-on on MIDI channel 10, the General MIDI percussion channel, with key
    // 36 and velocity 120.
    second->ShortMessage(0x99, 36, 120);  // a drum on the second port
    synth.Render(out.data(), 4096);
    // peak still holds the silent render's maximum, so it passes 0.01 only if the note sounded.
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f);
    // Dropping a port gives it back, leaving one in use.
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
    // The sound card the programs use, not the tests' null output.
    SelectOutput(eOutputKind::Device);
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = driver ? driver : "";
    // An unknown driver name makes opening the device fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_FALSE(OpenOutput(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(OutputIsOpen());
    auto voice = std::make_shared<Voice>(Ramp(10));
    MainMixer().Add(voice);
    voice->Play(false);
    // With no output open, nothing advances the voice, so it stays playing.
    EXPECT_TRUE(voice->IsPlaying());  // nobody mixes it
    MainMixer().Remove(voice.get());
    CloseOutput();
    // The driver setting is restored before the second part depends on it.
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    // The device can open in a test run only under SDL's dummy driver; a second OpenOutput while
    // already open also succeeds.
    if (saved == "dummy") {
        EXPECT_TRUE(OpenOutput(&error)) << error;
        EXPECT_TRUE(OpenOutput());
        EXPECT_TRUE(OutputIsOpen());
        EXPECT_FALSE(AdvanceOutput(10));  // only the null output mixes on request
    }
    // Switching to the null output closes the device, so OutputIsOpen is false until OpenOutput is
    // called.
    SelectOutput(eOutputKind::Null);
    EXPECT_FALSE(OutputIsOpen());
    EXPECT_TRUE(OpenOutput());
    std::vector<float> mixed;
    EXPECT_TRUE(AdvanceOutput(10, &mixed));
    // 10 frames × 2 channels = 20 floats.
    EXPECT_EQ(mixed.size(), 20u);
}
