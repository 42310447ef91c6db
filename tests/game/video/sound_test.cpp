// Sound effects on the null audio output: sound passes only when a test
// advances it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/video/ds_sound.h"
#include "lib/report_log.h"
#include "lib/sound/sound_manager.h"
#include "platform/audio/voice.h"
#include "tests/support/null_audio.h"
#include "tests/support/outside_folder.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new NullAudioOutput);

// A mono 16-bit wave whose frame i holds (i % 50) * 300.
std::vector<uint8_t> Wave(int formatTag, int frames, int rate = 22050) {
    Bytes b;
    const int dataBytes = frames * 2;
    b.raw("RIFF", 4).i32(4 + 8 + 16 + 8 + dataBytes).raw("WAVE", 4);
    b.raw("fmt ", 4).i32(16).i16(formatTag).i16(1).i32(rate).i32(rate * 2).i16(2).i16(16);
    b.raw("data", 4).i32(dataBytes);
    for (int i = 0; i < frames; ++i) b.i16((i % 50) * 300);
    return b.vec();
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("wave/jump.wav", Wave(1, 2000));
        folder.Write("wave/mixrate.wav", Wave(1, 2000, 44100));
        folder.Write("wave/adpcm.wav", Wave(2, 2000));
        const std::vector<uint8_t> whole = Wave(1, 2000);
        folder.Write("wave/cut.wav", std::vector<uint8_t>(whole.begin(), whole.begin() + 60));
        InitErrorLog(1, folder.Full("EC_Game.txt"));
    }
    void TearDown() override {
        DS_Release();
        InitErrorLog(0, "");
    }
    TempFolder folder;
    std::vector<DSSOUNDDATA> sounds;
    std::vector<DSSOUNDTABLE> table;
};

TEST_F(SoundTest, RoundRobinRestartsTheOldestVoice) {
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
    table.push_back(DSSOUNDTABLE{"wave\\jump.wav", 2, 0, 1});
    EXPECT_EQ(DS_CreateSounds(&sounds, &table, 0), 1);
    DSSOUNDDATA& s = sounds[0];
    ASSERT_EQ(s.nCount, 2);
    DS_Play(&s, 0);
    DS_Play(&s, 0);
    EXPECT_TRUE(s.lpBuffers[0]->IsPlaying());
    EXPECT_TRUE(s.lpBuffers[1]->IsPlaying());
    s.lpBuffers[0]->SetPosition(900);
    DS_Play(&s, 0);  // the third play restarts voice 0
    EXPECT_EQ(s.lpBuffers[0]->Position(), 0);
    EXPECT_EQ(s.nNext, 1);
    // Cursor sound: a diagonal press with both axes plays twice.
    PlayCursorSound(1 | 4, 3, 0);
    EXPECT_EQ(s.nNext, 1);
    PlayCursorSound(4, 1, 0);  // up/down without the up/down mask: nothing
    EXPECT_EQ(s.nNext, 1);
}

TEST_F(SoundTest, ASoundAdvancesByTheSamplesMixedAndEndsAfterItsLength) {
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
    table.push_back(DSSOUNDTABLE{"wave\\mixrate.wav", 1, 0, 1});
    table.push_back(DSSOUNDTABLE{"wave\\jump.wav", 1, 0, 1});
    DS_CreateSounds(&sounds, &table, 0);
    platform::audio::Voice& atMixRate = *sounds[0].lpBuffers.at(0);
    platform::audio::Voice& halfRate = *sounds[1].lpBuffers.at(0);
    DS_Play(&sounds[0], 0);
    DS_Play(&sounds[1], 0);
    EXPECT_EQ(atMixRate.Position(), 0);  // nothing passes until the test says so
    const std::vector<float> mix = AdvanceAudio(1234);
    EXPECT_EQ(atMixRate.Position(), 1234);
    EXPECT_EQ(halfRate.Position(), 617);  // 22050 Hz: half a frame per frame of the mix
    ASSERT_EQ(mix.size(), 2u * 1234);
    // Mix frame 14 holds frame 14 of the one (4200) and frame 7 of the other
    // (2100), in both channels.
    EXPECT_FLOAT_EQ(mix[2 * 14], (4200 + 2100) / 32768.0f);
    EXPECT_FLOAT_EQ(mix[2 * 14 + 1], (4200 + 2100) / 32768.0f);
    AdvanceAudio(2000 - 1234 - 1);
    EXPECT_TRUE(atMixRate.IsPlaying());
    AdvanceAudio(2);
    EXPECT_FALSE(atMixRate.IsPlaying());  // at its end it stops and goes back to the start
    EXPECT_EQ(atMixRate.Position(), 0);
    EXPECT_TRUE(halfRate.IsPlaying());
    AdvanceAudio(2000);
    EXPECT_FALSE(halfRate.IsPlaying());
}

TEST_F(SoundTest, VolumesAreClampedHundredthsOfADecibel) {
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
    table.push_back(DSSOUNDTABLE{"wave\\jump.wav", 1, 0, 1});
    table.push_back(DSSOUNDTABLE{"wave\\jump.wav", 1, -300, 1});
    DS_CreateSounds(&sounds, &table, 0);
    DSSOUNDDATA& s = sounds[0];
    EXPECT_EQ(DS_SetVolume(&s, 0, -12000, 0), -10000);
    EXPECT_EQ(DS_GetVolume(&s, 0), -10000);
    EXPECT_EQ(DS_SetVolume(&s, 0, 500, 0), 0);
    DS_SetVolume(&s, 0, -9800, 0);
    EXPECT_EQ(DS_SetVolume(&s, 0, -500, 1), -10000);
    EXPECT_EQ(DS_SetVolume(&s, 3, -500, 0), 0);  // no such voice
    EXPECT_EQ(DS_GetVolume(&sounds[1], 0), -300);
    // A volume argument replaces the table's own volumes for new sounds only.
    table.push_back(DSSOUNDTABLE{"wave\\jump.wav", 1, -300, 1});
    DS_CreateSounds(&sounds, &table, -2000);
    EXPECT_EQ(DS_GetVolume(&sounds[1], 0), -300);
    EXPECT_EQ(DS_GetVolume(&sounds[2], 0), -2000);
}

TEST_F(SoundTest, UnreadableWavesStaySilent) {
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
    table.push_back(DSSOUNDTABLE{"wave\\adpcm.wav", 2, 0, 1});
    table.push_back(DSSOUNDTABLE{"wave\\cut.wav", 1, 0, 1});
    table.push_back(DSSOUNDTABLE{"wave\\missing.wav", 1, 0, 1});
    table.push_back(DSSOUNDTABLE{"wave\\jump.wav", 1, 0, 1});
    DS_CreateSounds(&sounds, &table, 0);
    EXPECT_EQ(sounds[0].nCount, 0);
    EXPECT_EQ(sounds[3].nCount, 1);
    DS_Play(&sounds[0], 0);  // silent, and the round robin stays within what exists
    EXPECT_EQ(sounds[0].nNext, 0);
    const std::string log = folder.ReadText("EC_Game.txt");  // UTF-8 for Linux users
    EXPECT_NE(log.find(u8"wave/adpcm.wav読み込み失敗！"), std::string::npos) << log;
    EXPECT_NE(log.find(u8"wave/cut.wav読み込み失敗！"), std::string::npos);
}

TEST_F(SoundTest, WavesReachingOutThroughLinksAreRefused) {
    OutsideFolder outside;
    const auto names = outside.Link("s.wav", Wave(1, 2000));
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
    for (const std::string& name : names.escaping) table.push_back(DSSOUNDTABLE{name, 1, 0, 1});
    table.push_back(DSSOUNDTABLE{names.inside, 1, 0, 1});
    DS_CreateSounds(&sounds, &table, 0);
    const std::string log = folder.ReadText("EC_Game.txt");
    for (std::size_t i = 0; i < names.escaping.size(); ++i) {
        EXPECT_EQ(sounds[i].nCount, 0) << names.escaping[i];
        const std::string line = LoggedPath(names.escaping[i]) + u8"読み込み失敗！";
        EXPECT_NE(log.find(line), std::string::npos) << names.escaping[i];
    }
    EXPECT_EQ(sounds.back().nCount, 1);
}

TEST_F(SoundTest, WithoutADeviceEveryCallDoesNothing) {
    table.push_back(DSSOUNDTABLE{"wave\\jump.wav", 2, 0, 1});
    EXPECT_FALSE(DS_IsStarted());
    EXPECT_EQ(DS_CreateSounds(&sounds, &table, 0), 1);
    EXPECT_TRUE(sounds.empty());
    DSSOUNDDATA s;
    EXPECT_TRUE(DS_CreateSound(&s, "wave\\jump.wav", 2, 0));
    EXPECT_EQ(s.nCount, 0);
    DS_Play(&s, 0);
    EXPECT_EQ(DS_SetVolume(&s, 0, -100, 0), 0);
    EXPECT_EQ(DS_GetVolume(&s, 0), 0);
    PlayCursorSound(15, 3, 0);
    // After the release the sounds are gone and calls do nothing again.
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
    DS_CreateSounds(&sounds, &table, 0);
    ASSERT_EQ(sounds[0].nCount, 2);
    DS_Release();
    EXPECT_FALSE(DS_IsStarted());
    EXPECT_EQ(sounds[0].nCount, 0);
    DS_Play(&sounds[0], 0);
}

}  // namespace
}  // namespace t4test
