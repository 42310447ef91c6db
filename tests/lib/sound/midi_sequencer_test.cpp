/*
 * Tests cMidiStream and its cMidiSequencer playing a MIDI image: play, pause, stop, looping, tempo
 * changes, seeking, system exclusive messages and playing on the stream's own thread. The
 * fixture's streams take time from a fake clock and send their output to a recorder. The sequencer
 * sends only what is due when Step is called, so each test moves the clock and then steps once. At
 * division 480 and the default tempo, 480 ticks are 500 ms, so 1 ms is 0.96 ticks; most expected
 * tick positions follow from that.
 */
#include <gtest/gtest.h>

#include "lib/report_log.h"
#include "lib/sound/midi_stream.h"
#include "platform/text/cp932.h"
#include "tests/lib/sound/sound_test_support.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using soundtest::FakeClock;
using soundtest::Recorder;
using soundtest::Track;
using t4test::TempFolder;

namespace {

// Division 480 at 120 quarter notes a minute: 480 ticks are 500 ms.
// Notes at ticks 0 and 960 (key 60, 62); the piece ends at tick 1920 (2 s).
std::vector<uint8_t> TwoNotes() {
    Track t;
    t.NoteOn(0, 0, 60).NoteOff(480, 0, 60).NoteOn(480, 0, 62).NoteOff(480, 0, 62).End(480);
    return soundtest::Smf(0, 480, {t});
}

class MidiPlayerTest : public ::testing::Test {
protected:
    // A fresh report log per test, read back from the temporary folder by Log.
    void SetUp() override { ASSERT_EQ(InitReportLog("Report.txt"), 1); }
    std::unique_ptr<cMidiStream> Player(const std::vector<uint8_t>& file) {
        folder.Write("bgm/a.mid", file);
        // The stream starts stopped, and its sequencer runs only when stepped.
        auto player = std::make_unique<cMidiStream>("bgm\\a.mid", soundtest::ManualPlayback(clock, recorder));
        EXPECT_TRUE(player->HasImage());
        return player;
    }
    // Keys of the note-ons sent so far.
    std::vector<int> NotesOn() {
        std::vector<int> keys;
        for (const auto& e : recorder->Shorts())
            if ((e.bytes[0] & 0xF0) == 0x90 && e.bytes[2] != 0) keys.push_back(e.bytes[1]);
        return keys;
    }
    void Advance(int64_t ms, cMidiStream& player) {
        // The clock moves first, then one Step, so the sequencer sees all the elapsed time at
        // once.
        clock.AdvanceMillis(ms);
        player.Sequencer()->Step();
    }
    std::string Log() { return platform::Utf8ToCp932(folder.ReadText("Report.txt")); }

    TempFolder folder;
    FakeClock clock;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

}  // namespace

TEST_F(MidiPlayerTest, PauseResumesWhereItWasAndStopRewinds) {
    auto player = Player(TwoNotes());
    cMidiSequencer& seq = *player->Sequencer();
    EXPECT_EQ(player->State(), kMidiStopped);
    player->Play(0);
    // Stepping at time 0 sends the note at tick 0.
    seq.Step();
    EXPECT_EQ(NotesOn(), std::vector<int>{60});
    Advance(250, *player);
    // 250 ms times 0.96 is tick 240.
    EXPECT_EQ(seq.TickPosition(), 240u);

    player->Stop(1);  // pause
    EXPECT_EQ(player->State(), kMidiPaused);
    // While paused, steps neither move the position nor send notes, however far the clock ran.
    Advance(10000, *player);
    EXPECT_EQ(seq.TickPosition(), 240u);
    EXPECT_EQ(NotesOn(), std::vector<int>{60});

    player->Play(0);  // resumes at tick 240
    Advance(250, *player);
    // 240 ticks more from the resumed 240.
    EXPECT_EQ(seq.TickPosition(), 480u);
    // Key 62 is at tick 960, 480 ticks or 500 ms after 480, so 499 ms is one short.
    Advance(499, *player);
    EXPECT_EQ(NotesOn(), std::vector<int>{60});
    Advance(1, *player);
    EXPECT_EQ(NotesOn(), (std::vector<int>{60, 62}));

    player->Stop(0);
    EXPECT_EQ(player->State(), kMidiStopped);
    // Stop without pause rewinds both the tick and the read position to the first event.
    EXPECT_EQ(seq.TickPosition(), 0u);
    EXPECT_EQ(seq.ReadPosition(), kMidiImageFirstEvent);
    EXPECT_EQ(recorder->Events().back().kind, "off");  // stopping silences held notes
    player->Play(0);
    seq.Step();
    // Playing again from the rewind sends key 60 again.
    EXPECT_EQ(NotesOn(), (std::vector<int>{60, 62, 60}));
}

TEST_F(MidiPlayerTest, PausingWhileStoppedDoesNothing) {
    auto player = Player(TwoNotes());
    // Pause has no effect on a stopped stream.
    player->Stop(1);
    EXPECT_EQ(player->State(), kMidiStopped);
    player->Play(0);
    Advance(100, *player);
    player->Stop(1);
    player->Stop(1);
    EXPECT_EQ(player->State(), kMidiPaused);
    // A second pause keeps the paused state and position: 100 ms is 96 ticks.
    EXPECT_EQ(player->Sequencer()->TickPosition(), 96u);
}

TEST_F(MidiPlayerTest, ALoopRestartsAtTheEndAndWithoutLoopThePlayerStopsRewound) {
    auto player = Player(TwoNotes());
    cMidiSequencer& seq = *player->Sequencer();
    player->Play(1);
    seq.Step();
    Advance(2000 + 100, *player);  // 100 ms into the second pass
    EXPECT_EQ(player->State(), kMidiPlaying);
    // The 2000 ms piece wrapped once; the remaining 100 ms gives tick 96, and key 60 sounded again
    // at the wrap.
    EXPECT_EQ(seq.TickPosition(), 96u);
    EXPECT_EQ(NotesOn(), (std::vector<int>{60, 62, 60}));
    Advance(1900, *player);  // the second pass ends exactly now
    // Ending exactly at the loop point rewinds to tick 0 and sends key 60 of the next pass at
    // once.
    EXPECT_EQ(seq.TickPosition(), 0u);
    EXPECT_EQ(NotesOn(), (std::vector<int>{60, 62, 60, 62, 60}));

    player->Play(0);  // already playing: only the loop flag changes
    EXPECT_EQ(seq.Loop(), 0);
    // Without the loop flag, reaching the end stops and rewinds instead of wrapping.
    Advance(2000, *player);
    EXPECT_EQ(player->State(), kMidiStopped);
    EXPECT_EQ(seq.ReadPosition(), kMidiImageFirstEvent);
    EXPECT_EQ(seq.TickPosition(), 0u);
    player->Play(0);
    seq.Step();
    EXPECT_EQ(NotesOn().back(), 60);  // from the beginning again
}

TEST_F(MidiPlayerTest, AMarkerBetweenNotesDoesNotShiftTheNextNote) {
    Track t;
    // Deltas 0, 100 and 50 put the marker at tick 100 and key 64 at tick 150, with the end at 160.
    t.NoteOn(0, 0, 60).Meta(100, 0x06, "A").NoteOn(50, 0, 64).End(10);
    auto player = Player(soundtest::Smf(0, 480, {t}));
    player->Play(0);
    player->Sequencer()->Step();
    // Tick 150 is 156.25 ms at 120 quarter notes a minute.
    Advance(156, *player);
    EXPECT_EQ(NotesOn(), std::vector<int>{60});
    // 157 ms is 150.72 ticks, past 150, so key 64 goes out; the marker's delta was counted, not
    // lost.
    Advance(1, *player);
    EXPECT_EQ(NotesOn(), (std::vector<int>{60, 64}));
    EXPECT_EQ(player->Sequencer()->TickPosition(), 150u);
}

TEST_F(MidiPlayerTest, TempoChangesApplyFromTheirTickAndRewindRestoresTheDefault) {
    Track t;
    t.NoteOn(0, 0, 60).Tempo(480, 250000).NoteOn(480, 0, 62).End();  // 500 ms, then 250 ms
    auto player = Player(soundtest::Smf(0, 480, {t}));
    player->Play(0);
    player->Sequencer()->Step();
    // Key 62 at tick 960: 480 ticks at 500 ms plus 480 ticks at 250 ms makes 750 ms.
    Advance(749, *player);
    EXPECT_EQ(NotesOn(), std::vector<int>{60});
    Advance(1, *player);
    EXPECT_EQ(NotesOn(), (std::vector<int>{60, 62}));
    // Stop and play rewind, and the tempo goes back to the default.
    player->Stop(0);
    player->Play(0);
    // The first 480 ticks take 500 ms again, proving the default tempo is back; the last 100 ms
    // give 96 × 2 = 192 ticks.
    Advance(600, *player);
    EXPECT_EQ(player->Sequencer()->TickPosition(), 480u + 96u * 2);  // 100 ms past the change at 250 ms a quarter
}

TEST_F(MidiPlayerTest, SystemExclusiveIsSentAndOneTooLargeForTheMixIsSkippedWithALogLine) {
    Track t;
    // Two system exclusive events at tick 0, the second 24000 bytes long, then a note.
    t.SysEx(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}).SysEx(0, std::vector<uint8_t>(24000, 0x10)).NoteOn(0, 0, 60).End();
    auto player = Player(soundtest::Smf(0, 480, {t}));
    player->Play(0);
    player->Sequencer()->Step();
    std::vector<std::vector<uint8_t>> sysex;
    for (const auto& e : recorder->Events())
        if (e.kind == "sysex") sysex.push_back(e.bytes);
    ASSERT_EQ(sysex.size(), 1u);
    // The message goes out with its 0xF0 status in front of the event's data.
    EXPECT_EQ(sysex[0], (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    // Skipping the large event does not hold back the note after it.
    EXPECT_EQ(NotesOn(), std::vector<int>{60});
    EXPECT_THAT(Log(), t4test::SjisHasSubstr("Midi bgm/a.mid Out 大きすぎるイベントを飛ばしました"));
}

TEST_F(MidiPlayerTest, WithoutASynthesiserTheFailureIsLoggedAndThePieceGoesOnSilently) {
    folder.Write("bgm/a.mid", TwoNotes());
    sMidiPlayback playback;
    playback.clock = &clock;
    playback.ownThread = false;
    // The sink fails with an error text, which the stream logs after Open.
    playback.openSink = [](std::string* error) {
        *error = "SoundFont /nowhere/GM.sf2 not found";
        return std::unique_ptr<platform::audio::MidiSink>();
    };
    cMidiStream player("bgm\\a.mid", playback);
    ASSERT_TRUE(player.HasImage());
    EXPECT_NE(Log().find("Midi bgm/a.mid Open SoundFont /nowhere/GM.sf2 not found"), std::string::npos);
    // With no sink, timing still runs: 2100 ms with looping is 100 ms into the second pass, tick
    // 96.
    player.Play(1);
    Advance(2100, player);
    EXPECT_EQ(player.State(), kMidiPlaying);
    EXPECT_EQ(player.Sequencer()->TickPosition(), 96u);
}

TEST_F(MidiPlayerTest, ThePlayersOwnThreadPlaysAndIsJoinedWhenThePlayerGoes) {
    folder.Write("bgm/a.mid", TwoNotes());
    sMidiPlayback playback = soundtest::ManualPlayback(clock, recorder);
    playback.ownThread = true;
    {
        cMidiStream player("bgm\\a.mid", playback);
        player.Play(1);
        // The clock does not move: the thread sends what is due and waits.
        ASSERT_TRUE(recorder->WaitFor("short", 0x90));
    }
    // Made and destroyed while playing or paused, over and over.
    for (int i = 0; i < 20; ++i) {
        cMidiStream player("bgm\\a.mid", playback);
        player.Play(1);
        if (i % 2) player.Stop(1);
    }
}

TEST_F(MidiPlayerTest, SeekGoesToATimeWithoutSoundingTheNotesOnTheWay) {
    Track t;
    // A program change and key 60 at tick 0, a control change at 480, key 62 at 960.
    t.Event(0, {0xC0, 5}).NoteOn(0, 0, 60).Event(480, {0xB0, 7, 90}).NoteOn(480, 0, 62).End();
    auto player = Player(soundtest::Smf(0, 480, {t}));
    cMidiSequencer& seq = *player->Sequencer();
    // Seek takes microseconds here: 600000 is 600 ms, tick 576, and the program and control
    // changes on the way are sent but the note is not.
    seq.Seek(600000);
    EXPECT_EQ(NotesOn(), std::vector<int>{});
    std::vector<std::vector<uint8_t>> shorts;
    for (const auto& e : recorder->Shorts()) shorts.push_back(e.bytes);
    // Shorts are recorded three bytes long, so the two-byte program change carries a trailing 0.
    EXPECT_EQ(shorts, (std::vector<std::vector<uint8_t>>{{0xC0, 5, 0}, {0xB0, 7, 90}}));
    player->Play(0);
    // Key 62 at tick 960 is 384 ticks, or 400 ms, past tick 576.
    Advance(399, *player);
    EXPECT_EQ(NotesOn(), std::vector<int>{});
    Advance(1, *player);
    EXPECT_EQ(NotesOn(), std::vector<int>{62});
}

TEST(MidiStreamOnTheSynthesiser, PlaysThroughTheProgramsSynthesiserAndGoesCleanlyWhilePlaying) {
    TempFolder folder;
    folder.Write("bgm/a.mid", TwoNotes());
    // Three rounds, each stream destroyed while playing, the second after a pause.
    for (int i = 0; i < 3; ++i) {
        cMidiStream player("bgm\\a.mid");  // the steady clock, a synthesiser port, its own thread
        ASSERT_TRUE(player.HasImage());
        player.Play(1);
        EXPECT_EQ(player.State(), kMidiPlaying);
        if (i == 1) player.Stop(1);
    }
}

TEST_F(MidiPlayerTest, APieceWithoutLengthDoesNotLoopInPlace) {
    Track t;
    // The end comes at tick 0, so the piece has no length.
    t.NoteOn(0, 0, 60).End();
    auto player = Player(soundtest::Smf(0, 480, {t}));
    player->Play(1);
    Advance(10, *player);
    // Even with the loop flag the stream stops after one pass instead of wrapping at the same tick
    // forever, and the note sounded once.
    EXPECT_EQ(player->State(), kMidiStopped);
    EXPECT_EQ(NotesOn(), std::vector<int>{60});
}
