/*
 * Tests the conversion of a standard MIDI file into a single-track image and the reading of that
 * image event by event. BuildMidiImage merges the tracks of a format 0 or 1 file into one track in
 * which every event carries its status byte, and a single end of track closes the piece.
 * ReadMidiImageEvent then walks the image from kMidiImageFirstEvent, each event giving the
 * position of the next. Refused files are checked through cMidiStream, which logs the reason to
 * the report log and is left without image or sequencer. The log is compared as CP932 text because
 * the messages are Japanese.
 */
#include <gtest/gtest.h>

#include "lib/report_log.h"
#include "lib/sound/midi_file.h"
#include "lib/sound/midi_stream.h"
#include "platform/text/cp932.h"
#include "tests/lib/sound/sound_test_support.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using soundtest::Track;
using t4test::TempFolder;

namespace {

// On refusal this fails the calling test with BuildMidiImage's reason, and the image is whatever
// the builder left.
std::vector<uint8_t> ImageOf(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> image;
    std::string reason;
    EXPECT_TRUE(BuildMidiImage(file, image, reason)) << reason;
    return image;
}

// The report log as CP932 text.
std::string LogText(const TempFolder& folder) { return platform::Utf8ToCp932(folder.ReadText("Report.txt")); }

// Two phrases on two channels with a tempo: once as one track, once split.
std::vector<uint8_t> Format0Piece() {
    Track t;
    // Tempo of 400000 microseconds a quarter note; both channels sound at tick 0 and are released
    // at 240 by note-ons of velocity 0.
    t.Tempo(0, 400000).NoteOn(0, 1, 48).NoteOn(0, 0, 60).NoteOn(240, 1, 48, 0).NoteOn(0, 0, 60, 0)
        .Event(240, {64, 100})  // running status
        .NoteOff(480, 0, 64).End();
    return soundtest::Smf(0, 480, {t});
}
std::vector<uint8_t> Format1Piece() {
    Track tempo, bass, melody;
    // The tempo track ends at 960, the same tick as the melody, so the merged end falls where the
    // format-0 piece ends.
    tempo.Tempo(0, 400000).End(960);
    bass.NoteOn(0, 1, 48).NoteOn(240, 1, 48, 0).End();
    // The same notes split into one track per channel; here the third note has an explicit status
    // where Format0Piece used running status.
    melody.NoteOn(0, 0, 60).NoteOn(240, 0, 60, 0).NoteOn(240, 0, 64).NoteOff(480, 0, 64).End();
    return soundtest::Smf(1, 480, {tempo, bass, melody});
}

}  // namespace

TEST(MidiFile, Format0AndFormat1WithTheSameNotesGiveTheSameImage) {
    const std::vector<uint8_t> image0 = ImageOf(Format0Piece());
    const std::vector<uint8_t> image1 = ImageOf(Format1Piece());
    // Identical images show that merging tracks and expanding running status remove every
    // difference between the two layouts.
    EXPECT_EQ(image0, image1);
    // Header of a single-track file, the source's division, the track length.
    const std::vector<uint8_t> head(image1.begin(), image1.begin() + 22);
    // Format 0, one track, division 480 (0x01E0); the track length fits in its last byte only
    // because this image is under 256 bytes.
    const std::vector<uint8_t> expected = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                           'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(image1.size() - 22)};
    EXPECT_EQ(head, expected);
    // Every event carries its status (no running status); the piece ends with FF 2F 00.
    const std::vector<uint8_t> tail(image1.end() - 4, image1.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x00, 0xFF, 0x2F, 0x00}));
    // Walks until the reader refuses; ending exactly at the image size means nothing is left over
    // or read past.
    std::size_t pos = kMidiImageFirstEvent;
    sMidiEvent event;
    int noteEvents = 0;
    while (ReadMidiImageEvent(image1, pos, event)) {
        // Counts note-ons and note-offs on any channel: three notes give six events, the
        // velocity-0 note-ons included.
        if ((event.status & 0xF0) == 0x90 || (event.status & 0xF0) == 0x80) ++noteEvents;
        pos = event.next;
    }
    EXPECT_EQ(pos, image1.size());
    EXPECT_EQ(noteEvents, 6);
}

TEST(MidiFile, EventsAtTheSameTickKeepTrackOrderAndTheEndComesAtTheLongestTrack) {
    Track first, second, third;
    first.NoteOn(10, 0, 60).End(5);
    second.NoteOn(10, 1, 61).NoteOn(0, 1, 62).End(100);  // ends last, at tick 110
    third.NoteOn(9, 2, 63).NoteOn(1, 2, 64).End();
    // Absolute ticks: key 63 at 9; keys 60, 61, 62 and 64 at 10; the tracks end at 15, 110 and 10.
    const std::vector<uint8_t> image = ImageOf(soundtest::Smf(1, 96, {first, second, third}));
    std::vector<std::pair<uint32_t, uint8_t>> seen;  // absolute tick, key or meta type
    uint32_t tick = 0;
    sMidiEvent event;
    for (std::size_t pos = kMidiImageFirstEvent; ReadMidiImageEvent(image, pos, event); pos = event.next) {
        tick += event.delta;
        // The meta type for FF events, otherwise the first data byte, which is the key for these
        // note-ons.
        seen.push_back({tick, event.status == 0xFF ? event.metaType : event.payload[0]});
    }
    const std::vector<std::pair<uint32_t, uint8_t>> expected = {
        {9, 63}, {10, 60}, {10, 61}, {10, 62}, {10, 64}, {110, 0x2F}};
    EXPECT_EQ(seen, expected);
}

TEST(MidiFile, UnknownChunksAreSkipped) {
    Track t;
    t.NoteOn(0, 0, 60).NoteOff(96, 0, 60).End();
    const std::vector<uint8_t> plain = soundtest::Smf(0, 96, {t});
    // Header length 6, format 0, one track, division 96; the chunks are then appended by hand.
    std::vector<uint8_t> withExtras = soundtest::Header(6, 0, 1, 96);
    // Chunks of other types before and after the track change nothing in the image.
    for (const auto& part : {soundtest::Chunk("XFIH", {1, 2, 3}), soundtest::Chunk("MTrk", t.Bytes()),
                             soundtest::Chunk("XFKM", {9})})
        withExtras.insert(withExtras.end(), part.begin(), part.end());
    EXPECT_EQ(ImageOf(withExtras), ImageOf(plain));
}

TEST(MidiFile, RefusedFilesAreLoggedAndLeaveASilentPlayer) {
    Track good;
    good.NoteOn(0, 0, 60).End(96);
    const std::vector<uint8_t> goodTrack = soundtest::Chunk("MTrk", good.Bytes());
    auto file = [&](std::vector<uint8_t> header, std::vector<uint8_t> rest) {
        // Appends the chunk bytes to the header bytes.
        header.insert(header.end(), rest.begin(), rest.end());
        return header;
    };
    std::vector<uint8_t> cutChunk = goodTrack;
    cutChunk.resize(cutChunk.size() - 2);  // the chunk says more than the file holds
    // Each case pairs damaged bytes with the reason expected in the log; a file with no track
    // chunk is reported like one without MThd, and format 2 has its own message.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"not MThd", file({'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, goodTrack), "Init 標準MIDIでない(4)"},
        {"header length 8", file(soundtest::Header(8, 0, 1, 96), goodTrack), "Init 標準MIDIでない(6)"},
        {"format 2", file(soundtest::Header(6, 2, 1, 96), goodTrack), "Init 対応フォーマットが2でない"},
        {"format 3", file(soundtest::Header(6, 3, 1, 96), goodTrack), "Init 対応フォーマットが0または1でない"},
        {"no track chunk", soundtest::Header(6, 0, 1, 96), "Init 標準MIDIでない(4)"},
        {"division 0", file(soundtest::Header(6, 0, 1, 0), goodTrack), "Init 時間単位が不正"},
        {"chunk past the end", file(soundtest::Header(6, 0, 1, 96), cutChunk), "Init チャンクの長さがファイルを超えている"},
        {"track missing", file(soundtest::Header(6, 1, 2, 96), goodTrack), "Init トラック2がない"},
        {"no end of track", file(soundtest::Header(6, 0, 1, 96), soundtest::Chunk("MTrk", {0, 0x90, 60, 100})),
         "Init トラック1に終端がない"},
        {"truncated event", file(soundtest::Header(6, 0, 1, 96), soundtest::Chunk("MTrk", {0, 0x90, 60})),
         "Init トラック1が途中で切れている"},
        {"truncated meta", file(soundtest::Header(6, 0, 1, 96), soundtest::Chunk("MTrk", {0, 0xFF, 0x01, 9, 'a'})),
         "Init トラック1が途中で切れている"},
        {"data before any status", file(soundtest::Header(6, 0, 1, 96), soundtest::Chunk("MTrk", {0, 60, 100, 0, 0xFF, 0x2F, 0})),
         "Init トラック1に状態バイトがない"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder and log per case, so each log holds only that case's line.
        TempFolder folder;
        ASSERT_EQ(InitReportLog("Report.txt"), 1);
        folder.Write("bgm/x.mid", c.bytes);
        // The path is given with a backslash but logged with a slash.
        cMidiStream player("bgm\\x.mid", sMidiPlayback());
        EXPECT_FALSE(player.HasImage());
        EXPECT_EQ(player.Sequencer(), nullptr);
        // Play on a stream without an image is accepted and leaves it stopped.
        player.Play(1);
        EXPECT_EQ(player.State(), kMidiStopped);
        EXPECT_THAT(LogText(folder), t4test::SjisHasSubstr(std::string("Midi bgm/x.mid ") + c.logged));
    }
}

TEST(MidiFile, AMissingFileIsLogged) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report.txt"), 1);
    // A file that cannot be opened is logged at Create, where the refused files above were logged
    // at Init.
    cMidiStream player("bgm\\none.mid");
    EXPECT_FALSE(player.HasImage());
    EXPECT_THAT(LogText(folder), t4test::SjisHasSubstr("Midi bgm/none.mid Create ファイルが開けません"));
}

TEST(MidiFile, FilesReachingOutThroughLinksAreRefusedAsMissing) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report.txt"), 1);
    t4test::OutsideFolder outside;
    const auto names = outside.Link("m.mid", Format1Piece());
    // Each escaping name is a link leading outside the folder; it must be refused with the same
    // message as a missing file.
    for (const std::string& name : names.escaping) {
        cMidiStream player(name);
        EXPECT_FALSE(player.HasImage()) << name;
        EXPECT_NE(LogText(folder).find("Midi " + t4test::LoggedPath(name) + " Create ファイルが開けません"), std::string::npos) << name;
    }
    // A link that stays inside the folder is read normally.
    cMidiStream player(names.inside);
    EXPECT_TRUE(player.HasImage());
}

TEST(MidiFile, DamagedBytesNeverCrashTheReader) {
    const std::vector<uint8_t> good = Format1Piece();
    // Reused by every call below as the output of BuildMidiImage.
    std::vector<uint8_t> image;
    std::string reason;
    // Every cut and every single-byte change of a valid file is either refused or read whole.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> part(good.begin(), good.begin() + cut);
        EXPECT_FALSE(BuildMidiImage(part, image, reason)) << cut;
    }
    for (std::size_t i = 0; i < good.size(); ++i) {
        // Values at both ends of the data byte and status byte ranges.
        for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
            std::vector<uint8_t> changed = good;
            changed[i] = value;
            // A change the builder accepts must still give an image the reader walks to its exact
            // end; a refused change needs no further check.
            if (BuildMidiImage(changed, image, reason)) {
                sMidiEvent event;
                std::size_t pos = kMidiImageFirstEvent;
                while (ReadMidiImageEvent(image, pos, event)) pos = event.next;
                EXPECT_EQ(pos, image.size());
            }
        }
    }
}
