/*
 * Tests Ogg music through a mixer the test owns. Each case writes encoded bytes into a temporary
 * folder, opens them as OggMusic and adds them to the mixer, then sets a loop count, plays, and
 * pumps fixed-size blocks until the music reports it has stopped. Pump returns the frames mixed
 * and the loudest sample, and the tests compare these with the expected lengths and a minimum
 * level. The looping cases remove their music from the shared mixer before the next case adds its
 * own. The last test plays the same kind of files through cVoxPlayer channels, using backslash
 * names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/sound/vox_player.h"
#include "platform/audio/ogg_music.h"
#include "tests/lib/sound/sound_test_support.h"
#include "tests/support/test_support.h"

using platform::audio::Mixer;
using platform::audio::OggMusic;
using t4test::TempFolder;

namespace {

// Frames per Mix call. Pump sees the end only between blocks, so the length checks allow one whole
// block of overshoot.
constexpr int kBlock = 512;

struct Played {
    int64_t frames = 0;  // frames mixed while the music was playing
    // The tone is encoded at amplitude 0.5, so a peak above 0.2 shows the sound reached the mix.
    float peak = 0.0f;
};

// Pumps a mixer of the test's own until the music stops (or the bound is hit).
Played Pump(Mixer& mixer, OggMusic& music, int maxBlocks) {
    Played played;
    // Sized for two floats per frame, so a 512-frame block needs 1024 floats.
    std::vector<float> out(kBlock * 2);
    // IsPlaying is checked before each block, so the count includes the whole block in which the
    // music ended. maxBlocks keeps music that never stops from hanging the test.
    for (int i = 0; i < maxBlocks && music.IsPlaying(); ++i) {
        mixer.Mix(out.data(), kBlock);
        played.frames += kBlock;
        for (float v : out) played.peak = std::max(played.peak, std::fabs(v));
    }
    return played;
}

class OggTest : public ::testing::Test {
protected:
    // Every call rewrites the same path, so the returned music reads the bytes of the latest call.
    // error is passed straight to OggMusic::Open.
    std::shared_ptr<OggMusic> Open(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
        folder.Write("bgm/a.ogg", bytes);
        return OggMusic::Open(folder.Full("bgm/a.ogg"), error);
    }
    TempFolder folder;
    Mixer mixer;
};

}  // namespace

TEST_F(OggTest, PlaysOnceOrAsManyTimesAsTheLoopCountSays) {
    struct Case {
        int32_t loops;
        int fileFrames;
        int rate;
        int channels;
        int64_t frames;  // of the mix
    } cases[] = {
        {0, 4410, 44100, 2, 4410},
        {1, 4410, 44100, 2, 8820},
        {2, 4410, 44100, 1, 13230},
        {0, 4410, 22050, 1, 8820},  // converted to the rate of the mix: twice the frames
    };
    // Expected frames are (loops + 1) passes at the mix rate. With loops 2 and 4410 frames that is
    // 3 × 4410 = 13230, and a 22050 Hz file mixed at 44100 gives twice its 4410 frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        auto music = Open(soundtest::EncodeOgg(c.fileFrames, c.rate, c.channels));
        ASSERT_NE(music, nullptr);
        mixer.Add(music);
        music->SetLoopCount(c.loops);
        music->Play();
        const Played played = Pump(mixer, *music, 1000);
        EXPECT_FALSE(music->IsPlaying());
        // A natural end leaves the repeat count equal to the loop count.
        EXPECT_EQ(music->RepeatsDone(), c.loops);
        EXPECT_GE(played.frames, c.frames - 64);
        EXPECT_LE(played.frames, c.frames + kBlock + 64);
        EXPECT_GT(played.peak, 0.2f);
        mixer.Remove(music.get());
    }
}

TEST_F(OggTest, EndlessLoopsKeepPlayingAndPlayStartsAgainFromTheBeginning) {
    auto music = Open(soundtest::EncodeOgg(2205));
    ASSERT_NE(music, nullptr);
    mixer.Add(music);
    music->SetLoopCount(OggMusic::kEndless);
    music->Play();
    Pump(mixer, *music, 100);  // 51200 frames: over 23 passes
    EXPECT_TRUE(music->IsPlaying());
    // 2205 frames per pass into 51200 mixed frames is just over 23 passes; expecting 22 leaves a
    // margin of one.
    EXPECT_GE(music->RepeatsDone(), 22);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    // Play after Stop starts from the beginning, and the repeat count goes back to zero.
    music->Play();
    EXPECT_EQ(music->RepeatsDone(), 0);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(OggTest, DamagedFilesAreRefusedOrEndEarlyWithoutHarm) {
    const std::vector<uint8_t> good = soundtest::EncodeOgg(44100);
    std::string error;
    // A file of one repeated byte has no Ogg structure. Open returns null and fills the error
    // text.
    EXPECT_EQ(Open(std::vector<uint8_t>(4000, 0x5A), &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Only the first 100 bytes of a good file is too short to open.
    EXPECT_EQ(Open(std::vector<uint8_t>(good.begin(), good.begin() + 100)), nullptr);
    EXPECT_EQ(OggMusic::Open(folder.Full("bgm/none.ogg"), &error), nullptr);
    // Headers intact, audio damaged or cut: it may open, and then plays to an end.
    for (std::size_t cut : {good.size() / 2, good.size() - 7}) {
        auto music = Open(std::vector<uint8_t>(good.begin(), good.begin() + cut));
        // Either result of the open is accepted here. A file that opens is played, and the
        // 2000-block bound ends the loop if it never stops.
        if (!music) continue;
        mixer.Add(music);
        music->SetLoopCount(3);
        music->Play();
        Pump(mixer, *music, 2000);
        mixer.Remove(music.get());
    }
    // A stream without samples, looping endlessly, ends instead of spinning.
    auto empty = Open(soundtest::EncodeOgg(0));
    ASSERT_NE(empty, nullptr);
    {
        mixer.Add(empty);
        empty->SetLoopCount(OggMusic::kEndless);
        empty->Play();
        Pump(mixer, *empty, 10);
        EXPECT_FALSE(empty->IsPlaying());
        mixer.Remove(empty.get());
    }
    std::vector<uint8_t> scrambled = good;
    // Flips every 97th byte from a third of the way in. The test only needs opening and playing to
    // return.
    for (std::size_t i = good.size() / 3; i < good.size(); i += 97) scrambled[i] ^= 0xA5;
    if (auto music = Open(scrambled)) {
        mixer.Add(music);
        music->Play();
        Pump(mixer, *music, 2000);
    }
}

TEST_F(OggTest, TheOggPlayerOpensPlaysAndRefusesThroughItsChannels) {
    folder.Write("bgm/A.OGG", soundtest::EncodeOgg(4410));
    folder.Write("bgm/bad.ogg", std::vector<uint8_t>(2000, 1));
    cVoxPlayer vox;
    ASSERT_TRUE(vox.Init());
    ASSERT_TRUE(vox.CreateChannels(2));
    // The file was written as A.OGG, yet the lower-case backslash name plays, so the name lookup
    // ignores letter case.
    EXPECT_TRUE(vox.Play(1, "bgm\\a.ogg", 1));
    EXPECT_EQ(vox.PlayingChannel(), 1);
    EXPECT_TRUE(vox.Play(0, "bgm\\a.ogg", 0));  // the other channel stops first
    EXPECT_EQ(vox.PlayingChannel(), 0);
    // A refused file leaves no channel playing; the music started on channel 0 is gone as well.
    EXPECT_FALSE(vox.Play(0, "bgm\\bad.ogg", 1));
    EXPECT_EQ(vox.PlayingChannel(), -1);
    EXPECT_FALSE(vox.Play(0, "bgm\\none.ogg", 1));
    EXPECT_FALSE(vox.Play(0, "", 1));
    EXPECT_FALSE(vox.Play(0, "..\\a.ogg", 1));  // names from records stay in the program folder
    vox.Release();
    EXPECT_EQ(vox.ChannelCount(), 0);
    // After Release no channels remain, so any Play fails.
    EXPECT_FALSE(vox.Play(0, "bgm\\a.ogg", 1));
}
