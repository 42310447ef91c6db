/*
 * Tests cMciPlayer, which keeps one device per slot and chooses a wave or MIDI device from each
 * file's extension. Each test writes small wave and MIDI files into a temporary folder. MIDI
 * timing runs on a fake clock, and the tests step the sequencer by hand. The fixture records every
 * notice the player sends to its owner, together with the thread it arrived on. A notice about a
 * finished MIDI piece is queued for the main thread and reaches the handler only when
 * RunMainThreadTasks runs it, so tests call that to deliver notices and TearDown calls it to drain
 * the rest.
 */
#include <gtest/gtest.h>

#include <thread>

#include "lib/app_hooks.h"
#include "lib/sound/mci_player.h"
#include "tests/lib/sound/sound_test_support.h"
#include "tests/support/null_audio.h"
#include "tests/support/test_support.h"

using soundtest::FakeClock;
using soundtest::Recorder;
using soundtest::Track;
using t4test::Bytes;
using t4test::TempFolder;

namespace {

// A 16-bit PCM wave file of `frames` frames.
std::vector<uint8_t> Wave(int frames, int channels = 1, int rate = 22050) {
    // Two bytes per sample per channel: Wave(2205) is 4410 data bytes, a tenth of a second at
    // 22050 Hz mono, and Wave(44100, 2, 44100) is 176400 bytes, one second.
    const int dataBytes = frames * channels * 2;
    Bytes b;
    // The RIFF size counts the 36 header bytes after it plus the data; the fmt chunk is 16 bytes
    // long with format 1, uncompressed PCM.
    b.raw("RIFF", 4).i32(36 + dataBytes).raw("WAVEfmt ", 8).i32(16).i16(1).i16(channels).i32(rate);
    // Byte rate and block align follow from rate and channels; the data length matches the samples
    // written below.
    b.i32(rate * channels * 2).i16(channels * 2).i16(16).raw("data", 4).i32(dataBytes);
    // Samples alternate between -8000 and 8000, so the data is not silence.
    for (int i = 0; i < frames * channels; ++i) b.i16(i % 2 ? 8000 : -8000);
    return b.vec();
}

// One second at 120 quarter notes a minute.
std::vector<uint8_t> Tune() {
    Track t;
    // 960 ticks at division 480 and the default 500000 microseconds a quarter note are exactly
    // 1000 ms, which the end-of-piece tests rely on.
    t.NoteOn(0, 0, 60).NoteOff(960, 0, 60).End();
    return soundtest::Smf(0, 480, {t});
}

// An arbitrary non-null handle; the tests only compare it with the owner a notice carries.
win::HWND Owner() { return reinterpret_cast<win::HWND>(0x1234); }

class MciPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("wave/free.wav", Wave(2205));
        // At 44100 Hz, AdvanceAudio(4410) moves this file 100 ms.
        folder.Write("wave/a.wav", Wave(44100, 2, 44100));
        // Written with an upper-case name, yet PlayFile later succeeds with se\x.mid.
        folder.Write("se/X.MID", Tune());
        // MIDI devices share the fake clock and recorder, so a sequencer advances only when a test
        // moves the clock and calls Step.
        player.SetMidiPlayback(soundtest::ManualPlayback(clock, recorder));
        // The thread id is kept to show on which thread a notice was delivered.
        player.SetNotifyHandler([this](win::HWND owner, uint32_t code, uint32_t id) {
            notices.push_back({owner, code, id, std::this_thread::get_id()});
        });
    }
    // Runs queued tasks so nothing one test queued is left for the next.
    void TearDown() override { RunMainThreadTasks(); }

    struct Notice {
        win::HWND owner;
        uint32_t code;
        uint32_t id;
        std::thread::id thread;
    };
    TempFolder folder;
    FakeClock clock;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::vector<Notice> notices;
    // Declared last, so it is destroyed before the folder, clock and recorder it uses.
    cMciPlayer player;
};

}  // namespace

TEST_F(MciPlayerTest, OpenGivesOneDevicePerNameAndLeavesFailedSlotsEmpty) {
    // A name that does not open still takes a slot, keeping slots aligned with the names; that
    // slot has no device and an empty file name, and Open still returns true.
    EXPECT_TRUE(player.Open("waveaudio", {"wave\\free.wav", "wave\\none.wav", "wave\\a.wav"}));
    ASSERT_EQ(player.SlotCount(), 3);
    EXPECT_NE(player.Device(0), nullptr);
    EXPECT_EQ(player.Device(1), nullptr);
    EXPECT_EQ(player.SlotFile(1), "");
    EXPECT_NE(player.Device(2), nullptr);
    EXPECT_EQ(player.PlayingSlot(), -1);
    // The device type is matched without regard to case.
    EXPECT_TRUE(player.Open("WaveAudio", {"wave\\free.wav"}));
    EXPECT_NE(player.Device(0), nullptr);
}

TEST_F(MciPlayerTest, PlayFileChoosesTheDeviceByExtension) {
    ASSERT_TRUE(player.Open("waveaudio", {"wave\\free.wav"}));
    std::string midi = "se\\x.MID";
    // The extension decides the device type, not the type given to Open.
    EXPECT_TRUE(player.PlayFile(Owner(), 0, midi, 0));
    EXPECT_EQ(midi, "se\\x.mid");  // the caller's name now ends in .mid
    EXPECT_EQ(player.SlotType(0), "sequencer");
    ASSERT_NE(player.Device(0), nullptr);
    EXPECT_TRUE(player.Device(0)->IsPlaying());
    EXPECT_EQ(player.PlayingSlot(), 0);

    std::string wave = "wave\\A.WAV";
    // The wave name keeps its case, upper-case extension included, and the slot's type goes back
    // to waveaudio.
    EXPECT_TRUE(player.PlayFile(Owner(), 0, wave, 0));
    EXPECT_EQ(player.SlotType(0), "waveaudio");
    ASSERT_NE(player.Device(0), nullptr);
    EXPECT_TRUE(player.Device(0)->IsPlaying());

    // Unknown or missing extension: false, and the slot stays as it was.
    for (const char* name : {"wave\\a.xyz", "wave\\a"}) {
        std::string other = name;
        // Refused before anything is closed: the name is untouched and the playing wave goes on.
        EXPECT_FALSE(player.PlayFile(Owner(), 0, other, 0));
        EXPECT_EQ(other, name);
        EXPECT_EQ(player.SlotFile(0), "wave\\A.WAV");
        EXPECT_TRUE(player.Device(0)->IsPlaying());
    }
    // A file that does not open fails after the slot was emptied.
    std::string missing = "wave\\none.wav";
    // Unlike a bad extension, a missing file has already cost the slot its device.
    EXPECT_FALSE(player.PlayFile(Owner(), 0, missing, 0));
    EXPECT_EQ(player.Device(0), nullptr);
    std::string notMidi = "wave\\a.mid";
    folder.Write("wave/a.mid", Wave(10));
    // A .mid extension with wave bytes inside is refused too.
    EXPECT_FALSE(player.PlayFile(Owner(), 0, notMidi, 0));
}

TEST_F(MciPlayerTest, AWaveWhileMidiPlaysStopsAndRewindsTheMidi) {
    ASSERT_TRUE(player.Open("waveaudio", {"wave\\free.wav", "wave\\a.wav"}));
    std::string midi = "se\\x.mid";
    ASSERT_TRUE(player.PlayFile(Owner(), 0, midi, 0));
    cMidiSequencer* sequencer = player.Device(0)->Sequencer();
    ASSERT_NE(sequencer, nullptr);
    clock.AdvanceMillis(300);
    sequencer->Step();
    // Positions are reported in milliseconds of the fake clock.
    EXPECT_EQ(player.Device(0)->PositionMillis(), 300);
    std::string wave = "wave\\a.wav";
    // Starting a wave on another slot stops the MIDI, rewinds it to tick 0 and silences its notes,
    // and slot 1 becomes the playing one.
    ASSERT_TRUE(player.PlayFile(Owner(), 1, wave, 0));
    EXPECT_EQ(player.PlayingSlot(), 1);
    EXPECT_EQ(sequencer->State(), kMidiStopped);
    EXPECT_EQ(sequencer->TickPosition(), 0u);
    EXPECT_EQ(recorder->Events().back().kind, "off");
    // Stop with pause keeps the wave's place; play with resume goes on from it.
    t4test::AdvanceAudio(4410);
    // As Stop(0) below shows, the argument is not a slot: it acts on the playing slot, and 1
    // pauses it.
    player.Stop(1);
    EXPECT_FALSE(player.Device(1)->IsPlaying());
    EXPECT_EQ(player.Device(1)->PositionMillis(), 100);
    player.Play(Owner(), 1, 0, 1, 0);
    EXPECT_TRUE(player.Device(1)->IsPlaying());
    t4test::AdvanceAudio(4410);
    // The resumed wave goes on from 100 ms, so another 100 ms gives 200.
    EXPECT_EQ(player.Device(1)->PositionMillis(), 200);
    // Stop without pause ends playback and rewinds to 0.
    player.Stop(0);
    EXPECT_FALSE(player.Device(1)->IsPlaying());
    EXPECT_EQ(player.Device(1)->PositionMillis(), 0);
}

TEST_F(MciPlayerTest, TheEndOfAMidiFileReachesItsOwnerOnTheMainThread) {
    ASSERT_TRUE(player.Open("waveaudio", {"wave\\free.wav"}));
    std::string midi = "se\\x.mid";
    ASSERT_TRUE(player.PlayFile(Owner(), 0, midi, 0));
    cMidiSequencer* sequencer = player.Device(0)->Sequencer();
    // Exactly Tune's 1000 ms length, so this Step reaches the end.
    clock.AdvanceMillis(1000);
    std::thread([sequencer] { sequencer->Step(); }).join();  // as the sequencer's own thread would
    EXPECT_EQ(sequencer->State(), kMidiStopped);
    // The end notice is queued, not delivered on the stepping thread.
    EXPECT_TRUE(notices.empty());
    // One queued task: the notice, delivered now on this thread with the owner given to PlayFile.
    EXPECT_EQ(RunMainThreadTasks(), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].owner, Owner());
    EXPECT_EQ(notices[0].code, win::MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(notices[0].id, 1u);
    EXPECT_EQ(notices[0].thread, std::this_thread::get_id());
}

TEST_F(MciPlayerTest, ANoticeForADestroyedPlayerIsDropped) {
    int delivered = 0;
    {
        cMciPlayer other;
        other.SetMidiPlayback(soundtest::ManualPlayback(clock, recorder));
        other.SetNotifyHandler([&delivered](win::HWND, uint32_t, uint32_t) { ++delivered; });
        ASSERT_TRUE(other.Open("waveaudio", {"wave\\free.wav"}));
        std::string midi = "se\\x.mid";
        ASSERT_TRUE(other.PlayFile(Owner(), 0, midi, 0));
        // Well past the 1 s end, so this Step queues an end notice.
        clock.AdvanceMillis(2000);
        other.Device(0)->Sequencer()->Step();
    }
    // The queued task still runs after other is gone but delivers nothing.
    EXPECT_EQ(RunMainThreadTasks(), 1);
    EXPECT_EQ(delivered, 0);
}

TEST_F(MciPlayerTest, AfterDisableEveryOperationDoesNothingAndSucceeds) {
    ASSERT_TRUE(player.Open("waveaudio", {"wave\\free.wav"}));
    std::string midi = "se\\x.mid";
    ASSERT_TRUE(player.PlayFile(Owner(), 0, midi, 0));
    // Disable also drops the open slots.
    player.Disable();
    EXPECT_FALSE(player.IsEnabled());
    EXPECT_EQ(player.SlotCount(), 0);
    // From here every call returns true or returns normally without opening, playing or changing a
    // slot; even an unknown extension succeeds.
    EXPECT_TRUE(player.Open("waveaudio", {"wave\\free.wav"}));
    EXPECT_TRUE(player.ChangeSound(0, "waveaudio", "wave\\a.wav"));
    std::string wave = "wave\\a.wav";
    EXPECT_TRUE(player.PlayFile(Owner(), 0, wave, 0));
    std::string odd = "wave\\a.xyz";
    EXPECT_TRUE(player.PlayFile(Owner(), 0, odd, 0));
    player.Play(Owner(), 0, 1, 0, 0);
    player.Stop(0);
    player.CloseAll();
    EXPECT_EQ(player.SlotCount(), 0);
    EXPECT_EQ(player.PlayingSlot(), -1);
}
