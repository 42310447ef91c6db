/*
 * Tests cSoundManager, which plays one music slot at a time on a channel and chooses Ogg or MIDI
 * for it from the slot's kind and the file names in tables the caller owns. The fixture opens a
 * report log and sets up a MIDI playback whose clock and output the test controls. It also counts
 * each MIDI output opened, and it fills the name tables before Init. The tests check how SetBgm
 * rewrites the tables and how PlayBgm picks between Ogg and MIDI and hands over from one to the
 * other. They also cover Release, a missing Ogg component and bad indices. TearDown puts the
 * default Ogg factory back after tests that replace it.
 */
#include <gtest/gtest.h>

#include "lib/report_log.h"
#include "lib/sound/midi_stream.h"
#include "lib/sound/sound_manager.h"
#include "tests/lib/sound/sound_test_support.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using soundtest::FakeClock;
using soundtest::Recorder;
using soundtest::Track;
using t4test::TempFolder;

namespace {

// Format 0 with 480 ticks per quarter: a single note that lasts one quarter, followed by the
// end-of-track event.
std::vector<uint8_t> Tune() {
    Track t;
    t.NoteOn(0, 0, 60).NoteOff(480, 0, 60).End();
    return soundtest::Smf(0, 480, {t});
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(InitReportLog("Report.txt"), 1);
        // Wraps the sink opener so that each MIDI output opened bumps midiPlayersMade. The tests
        // read this count as the number of MIDI players made.
        playback = soundtest::ManualPlayback(clock, recorder);
        auto open = playback.openSink;
        playback.openSink = [this, open](std::string* error) {
            ++midiPlayersMade;
            return open(error);
        };
    }
    // Several tests replace the Ogg player factory, so restoring CreateOggVox keeps the next test
    // on the real one.
    void TearDown() override { SetVoxComponent(&CreateOggVox); }
    // Init as the Game does: one channel, the slot tables, `slots` slots.
    void Start(int slots = 5) {
        // The rows are refilled before every Init. Init is given the arrays themselves, so later
        // tests can see SetBgm's writes in ogg and midi.
        for (int i = 0; i < 5; ++i) {
            ogg[i] = "bgm\\Slot" + std::to_string(i) + ".ogg";
            midi[i] = "bgm\\Slot" + std::to_string(i) + ".mid";
        }
        ASSERT_TRUE(manager.Init(1, ogg, midi, slots));
        // Set after Init; the re-init test repeats the same pair in the same order.
        manager.SetMidiPlayback(playback);
    }

    TempFolder folder;
    FakeClock clock;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    sMidiPlayback playback;
    int midiPlayersMade = 0;
    std::string ogg[5];
    std::string midi[5];
    cSoundManager manager;
};

}  // namespace

TEST_F(SoundManagerTest, SetBgmFillsTheSlotByExtension) {
    Start();
    struct Case {
        const char* name;
        bool result;
        int kind;
        const char* oggRow;
        const char* midiRow;
    } cases[] = {
        {"bgm\\x.MID", true, 2, "bgm\\Slot0.ogg", "bgm\\x.mid"},
        {"bgm\\y.mid", true, 2, "bgm\\Slot0.ogg", "bgm\\y.mid"},
        {"bgm\\x.OGG", true, 1, "bgm\\x.OGG", "bgm\\Slot0.mid"},
        {"bgm\\x.wav", false, 0, "bgm\\x.wav", "bgm\\x.wav"},
        {"bgm\\x.Mid", false, 0, "bgm\\x.Mid", "bgm\\x.Mid"},
        {"bgm\\noext", false, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets row 0 so each case shows only what its own SetBgm wrote.
        ogg[0] = "bgm\\Slot0.ogg";
        midi[0] = "bgm\\Slot0.mid";
        // A .mid or .MID name goes to the MIDI row lower-cased, with kind 2. An .OGG name goes to
        // the Ogg row as written, with kind 1. An unknown or mixed-case extension fails with kind
        // 0 and writes the name into both rows, and a name with no extension empties both rows.
        EXPECT_EQ(manager.SetBgm(0, c.name), c.result);
        EXPECT_EQ(manager.Kind(0), c.kind);
        EXPECT_EQ(ogg[0], c.oggRow);
        EXPECT_EQ(midi[0], c.midiRow);
    }
}

TEST_F(SoundManagerTest, AMidiSlotFindsItsFileWhateverTheLetterCase) {
    folder.Write("bgm/X.MID", Tune());
    Start();
    EXPECT_TRUE(manager.SetBgm(0, "bgm\\x.MID"));
    // The row holds the lower-cased name but the file on disk is X.MID, so playing finds the file
    // regardless of case.
    EXPECT_EQ(midi[0], "bgm\\x.mid");
    EXPECT_TRUE(manager.PlayBgm(0, 0, 1, 0, 1));
    EXPECT_EQ(manager.ChannelState(0), cSoundManager::kMidiPlaying);
    ASSERT_NE(manager.MidiPlayer(0), nullptr);
    EXPECT_EQ(manager.MidiPlayer(0)->State(), kMidiPlaying);
    EXPECT_EQ(manager.MidiPlayer(0)->Sequencer()->Loop(), 1);
}

TEST_F(SoundManagerTest, TheSameSlotPlaysOnceWithoutForceAndAgainWithIt) {
    folder.Write("bgm/Slot2.mid", Tune());
    Start();
    manager.SetBgm(2, "bgm\\Slot2.mid");
    EXPECT_TRUE(manager.PlayBgm(0, 2, 1, 0, 1));
    EXPECT_EQ(manager.CurrentSlot(), 2);
    // Last argument 0 with the slot already current succeeds without making another MIDI player; a
    // final argument of 1 restarts the slot and makes a second one.
    EXPECT_TRUE(manager.PlayBgm(0, 2, 1, 0, 0));
    EXPECT_EQ(midiPlayersMade, 1);
    EXPECT_TRUE(manager.PlayBgm(0, 2, 1, 0, 1));
    EXPECT_EQ(midiPlayersMade, 2);
}

TEST_F(SoundManagerTest, KindZeroPlaysOggWhenPresentAndElseTheMidiFile) {
    folder.Write("bgm/Slot0.mid", Tune());
    folder.Write("bgm/Slot1.ogg", soundtest::EncodeOgg(4410));
    folder.Write("bgm/Slot1.mid", Tune());
    Start();
    // Slot 0: no Ogg file, so the MIDI file plays.
    EXPECT_TRUE(manager.PlayBgm(0, 0, 1, 0, 1));
    EXPECT_EQ(manager.ChannelState(0), cSoundManager::kMidiPlaying);
    EXPECT_EQ(manager.Vox().PlayingChannel(), -1);
    EXPECT_EQ(midiPlayersMade, 1);
    // Slot 1: the Ogg file plays and its MIDI file is left untried; the MIDI
    // player of slot 0 is stopped and rewound (pause-others value 0).
    EXPECT_TRUE(manager.PlayBgm(0, 1, 1, 0, 1));
    EXPECT_EQ(manager.ChannelState(0), cSoundManager::kOggPlaying);
    EXPECT_EQ(manager.Vox().PlayingChannel(), 0);
    // Still one: the Ogg file was found, so no MIDI output was opened for slot 1.
    EXPECT_EQ(midiPlayersMade, 1);
    EXPECT_EQ(manager.MidiPlayer(0)->State(), kMidiStopped);
}

TEST_F(SoundManagerTest, OggAndMidiTakeOverFromEachOther) {
    folder.Write("bgm/m.mid", Tune());
    folder.Write("bgm/o.ogg", soundtest::EncodeOgg(4410));
    Start(2);
    manager.SetBgm(0, "bgm\\o.ogg");
    manager.SetBgm(1, "bgm\\m.mid");
    ASSERT_TRUE(manager.PlayBgm(0, 0, 1, 0, 1));
    ASSERT_EQ(manager.Vox().PlayingChannel(), 0);
    // MIDI after Ogg stops the Ogg channel.
    ASSERT_TRUE(manager.PlayBgm(0, 1, 1, 0, 1));
    EXPECT_EQ(manager.Vox().PlayingChannel(), -1);
    cMidiStream* midiPlayer = manager.MidiPlayer(0);
    clock.AdvanceMillis(100);
    // With no thread of its own, the sequencer moves only when the test steps it after advancing
    // the fake clock.
    midiPlayer->Sequencer()->Step();
    // Ogg after MIDI with pause-others 1 pauses the MIDI player (slot 0 is
    // kind 0 again so that the value applies)...
    manager.SetBgm(0, "bgm\\o.xyz");
    // The unknown extension put kind 0 back but wrote o.xyz into both rows, so the Ogg row is
    // pointed at the real file by hand.
    ogg[0] = "bgm\\o.ogg";
    ASSERT_TRUE(manager.PlayBgm(0, 0, 1, 1, 1));
    EXPECT_EQ(midiPlayer->State(), kMidiPaused);
    // At the default tempo of 500000 µs per quarter, 100 ms is a fifth of a quarter, and 480 / 5 =
    // 96 ticks.
    EXPECT_EQ(midiPlayer->Sequencer()->TickPosition(), 96u);
    // ...and StopBgm stops and rewinds it.
    manager.StopBgm();
    EXPECT_EQ(midiPlayer->State(), kMidiStopped);
    EXPECT_EQ(midiPlayer->Sequencer()->TickPosition(), 0u);
    EXPECT_EQ(manager.Vox().PlayingChannel(), -1);
}

TEST_F(SoundManagerTest, NothingToPlayStopsBothAndForgetsTheSlot) {
    folder.Write("bgm/m.mid", Tune());
    Start(2);
    manager.SetBgm(0, "bgm\\m.mid");
    ASSERT_TRUE(manager.PlayBgm(0, 0, 1, 0, 1));
    EXPECT_FALSE(manager.SetBgm(1, "bgm\\x.wav"));
    // Both rows of slot 1 name a .wav file, so nothing plays and the current slot is forgotten.
    EXPECT_FALSE(manager.PlayBgm(0, 1, 1, 0, 1));
    EXPECT_EQ(manager.CurrentSlot(), -1);
    EXPECT_EQ(manager.ChannelState(0), cSoundManager::kSilent);
    EXPECT_EQ(manager.MidiPlayer(0), nullptr);  // trying MIDI ends every earlier MIDI player
    // A refused MIDI file makes its player all the same; it stays, silent.
    folder.Write("bgm/bad.mid", std::vector<uint8_t>{'M', 'T', 'h', 'd', 0, 0, 0, 7});
    manager.SetBgm(1, "bgm\\bad.mid");
    EXPECT_FALSE(manager.PlayBgm(0, 1, 1, 0, 1));
    ASSERT_NE(manager.MidiPlayer(0), nullptr);
    EXPECT_FALSE(manager.MidiPlayer(0)->HasImage());
}

TEST_F(SoundManagerTest, AfterReleaseEveryCallDoesNothingAndSucceeds) {
    folder.Write("bgm/m.mid", Tune());
    Start();
    manager.SetBgm(0, "bgm\\m.mid");
    ASSERT_TRUE(manager.PlayBgm(0, 0, 1, 0, 1));
    manager.Release();
    EXPECT_FALSE(manager.IsInitialised());
    EXPECT_EQ(manager.MidiPlayer(0), nullptr);
    const int made = midiPlayersMade;
    // SetBgm succeeds, but it leaves the caller's table alone.
    EXPECT_TRUE(manager.SetBgm(0, "bgm\\other.ogg"));
    EXPECT_EQ(ogg[0], "bgm\\Slot0.ogg");
    EXPECT_TRUE(manager.PlayBgm(0, 0, 1, 0, 1));
    manager.StopBgm();
    // No MIDI player was made after Release.
    EXPECT_EQ(midiPlayersMade, made);
    // Music switched on again.
    ASSERT_TRUE(manager.Init(1, ogg, midi, 5));
    manager.SetMidiPlayback(playback);
    EXPECT_TRUE(manager.PlayBgm(0, 0, 1, 0, 1));
}

TEST_F(SoundManagerTest, WithoutTheOggComponentMusicStaysOffAndPlayingReportsIt) {
    t4test::ScriptedMessageBox boxes;
    folder.Write("bgm/m.mid", Tune());
    // With no factory, Init shows exactly one message box and fails.
    SetVoxComponent(nullptr);
    std::string oggTable[1] = {"bgm\\Free.ogg"};
    std::string midiTable[1] = {"bgm\\Free.mid"};
    EXPECT_FALSE(manager.Init(1, oggTable, midiTable, 1));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("oggの初期化に失敗！"));
    EXPECT_FALSE(manager.IsInitialised());
    EXPECT_TRUE(manager.SetBgm(0, "bgm\\m.mid"));
    // The table is left untouched while uninitialised.
    EXPECT_EQ(midiTable[0], "bgm\\Free.mid");
    // Nothing plays, MIDI included, and the caller learns so.
    EXPECT_FALSE(manager.PlayBgm(0, 0, 1, 0, 1));
    // Even the MIDI file, which exists, is never opened.
    EXPECT_EQ(midiPlayersMade, 0);
}

TEST_F(SoundManagerTest, AComponentGivingNoPlayerShowsOutOfMemory) {
    t4test::ScriptedMessageBox boxes;
    t4test::CloseHookCounter closes;
    // A factory that returns null makes CreateChannels fail, show one message box and run the
    // close hook once.
    SetVoxComponent([]() -> cVox* { return nullptr; });
    cVoxPlayer vox;
    ASSERT_TRUE(vox.Init());
    EXPECT_FALSE(vox.CreateChannels(1));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("メモリが不足しています！"));
    EXPECT_EQ(closes.count, 1);
}

namespace {
// Counts of players made by the factory and released. CountingVox deletes itself in Release, so
// equal counts show that every player was freed.
int g_VoxMade = 0;
int g_VoxReleased = 0;
class CountingVox : public cVox {
public:
    bool Open(const std::string&) override { return true; }
    void Play() override {}
    void Stop() override {}
    void Close() override {}
    void SetLoop(int32_t) override {}
    void Release() override {
        ++g_VoxReleased;
        delete this;
    }
};
}  // namespace

TEST_F(SoundManagerTest, NewChannelsReleaseTheOldPlayerObjects) {
    g_VoxMade = g_VoxReleased = 0;
    SetVoxComponent([]() -> cVox* {
        ++g_VoxMade;
        return new CountingVox;
    });
    {
        cVoxPlayer vox;
        ASSERT_TRUE(vox.Init());
        ASSERT_TRUE(vox.CreateChannels(2));
        // Going from two channels to one releases both old player objects.
        ASSERT_TRUE(vox.CreateChannels(1));
        EXPECT_EQ(g_VoxReleased, 2);
    }
    // Destroying the player releases the channel that remained, so made and released match.
    EXPECT_EQ(g_VoxReleased, g_VoxMade);
}

TEST_F(SoundManagerTest, ABadSlotOrChannelIsReportedAndFails) {
    t4test::CloseHookCounter closes;
    Start(2);
    EXPECT_FALSE(manager.SetBgm(2, "bgm\\a.mid"));
    EXPECT_FALSE(manager.PlayBgm(0, -1, 1, 0, 1));
    EXPECT_FALSE(manager.PlayBgm(1, 0, 1, 0, 1));
    // A slot past the count, a negative slot, and a channel past the count each run the close hook
    // once: three in all.
    EXPECT_EQ(closes.count, 3);
    EXPECT_NE(folder.ReadText("Report.txt").find("err V[2] ( 2 , 4 )"), std::string::npos);
}

TEST_F(SoundManagerTest, DirectSoundReleaseRunsWhatTheSoundLayerRegisteredOnce) {
    DS_Release();  // nothing registered (the Editor): nothing happens
    int released = 0;
    SetDirectSoundRelease([&released] { ++released; });
    DS_Release();
    // A second call does nothing: the registered function runs only once.
    DS_Release();
    EXPECT_EQ(released, 1);
}
