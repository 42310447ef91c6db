// The output pauses while nothing sounds and every way of beginning to sound
// wakes it again, so what begins is heard from its first frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/midi_synth.h"
#include "platform/audio/ogg_music.h"
#include "platform/audio/voice.h"
#include "platform/os/files.h"
#include "tests/lib/sound/sound_test_support.h"
#include "tests/support/test_support.h"

using namespace platform::audio;

namespace {

constexpr int kBlock = 4096;
// Blocks of the null output after which even a reverb tail is long over.
constexpr int kTailBlocks = 300;
constexpr float kStep = 0.0001f;  // of the ramps, which stay below clipping

std::shared_ptr<PcmBuffer> Ramp(int frames) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->channels = 1;
    for (int i = 0; i < frames; ++i) pcm->samples.push_back(kStep * (i + 1));
    return pcm;
}

float Peak(const std::vector<float>& mixed) {
    float peak = 0.0f;
    for (float v : mixed) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Advances the null output until it pauses; false when it still runs after
// the bound.
bool AdvanceUntilPaused(int maxBlocks) {
    for (int i = 0; i < maxBlocks && !OutputIsPaused(); ++i) AdvanceOutput(kBlock);
    return OutputIsPaused();
}

class ConstantSource : public Source {
public:
    void MixInto(float* out, int frames) override {
        for (int i = 0; i < frames * kMixChannels; ++i) out[i] += 0.25f;
    }
};

// Begins a voice from inside the mix, after the mixer has asked that voice
// whether it sounds: the wake then comes while the block decides to pause.
class LateStarter : public Source {
public:
    explicit LateStarter(std::shared_ptr<Voice> voice) : m_Voice(std::move(voice)) {}
    void MixInto(float*, int) override {
        if (m_Armed) m_Voice->Play(false);
        m_Armed = false;
    }
    bool IsSounding() const override { return false; }

private:
    std::shared_ptr<Voice> m_Voice;
    bool m_Armed = true;
};

class AudioRestTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectOutput(eOutputKind::Null);
        ASSERT_TRUE(OpenOutput());
    }
    void TearDown() override {
        for (const auto& s : added) MainMixer().Remove(s.get());
        SetOutputRest(0);
        SelectOutput(eOutputKind::Null);  // closes; the other tests mix on request
    }
    void Add(std::shared_ptr<Source> source) {
        added.push_back(source);
        MainMixer().Add(std::move(source));
    }
    std::vector<std::shared_ptr<Source>> added;
    t4test::TempFolder folder;
};

}  // namespace

TEST_F(AudioRestTest, EachWayOfBeginningToSoundWakesThePausedOutputAndItRestsAgainAfter) {
    struct Row {
        std::string name;
        bool needsSoundFont = false;
        // Puts the silent source in the main mixer; returns what starts and
        // what ends the sound.
        std::function<std::pair<std::function<void()>, std::function<void()>>()> prepare;
    };
    std::unique_ptr<MidiSink> port;
    const Row rows[] = {
        {"a voice played", false,
         [&] {
             auto voice = std::make_shared<Voice>(Ramp(kBlock / 2));
             Add(voice);
             return std::make_pair(std::function<void()>([voice] { voice->Play(false); }),
                                   std::function<void()>([] {}));  // it ends by itself
         }},
        {"music played", false,
         [&] {
             folder.Write("a.ogg", soundtest::EncodeOgg(44100));
             auto music = OggMusic::Open(folder.Full("a.ogg"), nullptr);
             Add(music);
             return std::make_pair(std::function<void()>([music] { music->Play(); }),
                                   std::function<void()>([music] { music->Stop(); }));
         }},
        {"a note on the synthesiser", true,
         [&] {
             std::string error;
             port = OpenSynthPort(&error);  // the program's synthesiser joins the main mixer
             EXPECT_NE(port, nullptr) << error;
             MidiSink* sink = port.get();
             return std::make_pair(std::function<void()>([sink] { sink->ShortMessage(0x90, 60, 110); }),
                                   std::function<void()>([sink] { sink->ShortMessage(0x80, 60, 0); }));
         }},
        {"a sounding source added", false,
         [&] {
             auto constant = std::make_shared<ConstantSource>();
             return std::make_pair(std::function<void()>([this, constant] { Add(constant); }),
                                   std::function<void()>([constant] { MainMixer().Remove(constant.get()); }));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.needsSoundFont && !platform::FileExists(DefaultSoundFontPath())) continue;
        auto [start, end] = row.prepare();
        ASSERT_TRUE(AdvanceUntilPaused(kTailBlocks));

        start();
        EXPECT_FALSE(OutputIsPaused());
        std::vector<float> first;
        ASSERT_TRUE(AdvanceOutput(kBlock, &first));
        EXPECT_GT(Peak(first), 0.01f);

        end();
        EXPECT_TRUE(AdvanceUntilPaused(kTailBlocks));
    }
}

TEST_F(AudioRestTest, AVoiceBegunWhileABlockDecidesToPauseIsMixedFromItsFirstFrame) {
    auto voice = std::make_shared<Voice>(Ramp(kBlock * 2));
    Add(voice);
    Add(std::make_shared<LateStarter>(voice));  // mixed after the voice

    // An earlier test's synthesiser may still add a tail too quiet to hear.
    constexpr float kInaudible = 1.0f / 65536.0f;
    std::vector<float> mixed;
    ASSERT_TRUE(AdvanceOutput(kBlock, &mixed));  // the voice begins during this block
    EXPECT_LT(Peak(mixed), kInaudible);
    EXPECT_FALSE(OutputIsPaused());
    ASSERT_TRUE(AdvanceOutput(kBlock, &mixed));
    EXPECT_NEAR(mixed[0], kStep, kInaudible);  // frame 0, left
    EXPECT_NEAR(mixed[(kBlock - 1) * 2], kStep * kBlock, kInaudible);
    ASSERT_TRUE(AdvanceOutput(kBlock, &mixed));
    EXPECT_NEAR(mixed[0], kStep * (kBlock + 1), kInaudible);
    EXPECT_TRUE(AdvanceUntilPaused(2));  // the next block finds the voice's end
    EXPECT_FALSE(voice->IsPlaying());
}

// The device's own thread mixes; this waits for it, not for a time (a
// generous bound only keeps a fault from hanging the run).
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 30000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

TEST_F(AudioRestTest, TheDevicePausesOrRestsWhileSilentAndAVoiceWakesItAndPlaysToItsEnd) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL's dummy audio driver";
    struct Row {
        const char* name;
        int restMillis;
        std::function<bool()> atRest;
    } rows[] = {
        {"paused", 0, [] { return OutputIsPaused() && !OutputIsResting(); }},
        {"closed to rest", 1, [] { return OutputIsResting(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetOutputRest(row.restMillis);
        SelectOutput(eOutputKind::Device);
        std::string error;
        ASSERT_TRUE(OpenOutput(&error)) << error;
        auto voice = std::make_shared<Voice>(Ramp(kBlock));
        Add(voice);
        EXPECT_TRUE(WaitFor(row.atRest));
        EXPECT_TRUE(OutputIsOpen());  // for the program, resting or not

        voice->Play(false);
        // Woken before Play returns: its first block is not lost.
        EXPECT_FALSE(OutputIsPaused());
        EXPECT_FALSE(OutputIsResting());
        EXPECT_TRUE(WaitFor([&] { return !voice->IsPlaying(); }));
        EXPECT_EQ(voice->Position(), 0);  // played to its end, which sets it back
        EXPECT_TRUE(WaitFor(row.atRest));
        SetOutputRest(0);
        SelectOutput(eOutputKind::Null);
    }
}
