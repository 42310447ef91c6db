#pragma once
// Fixtures of the music tests: hand-made MIDI files, an Ogg encoder, a clock
// the test moves and a MIDI output that records what it is sent.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lib/sound/midi_sequencer.h"
#include "platform/audio/midi_synth.h"

namespace soundtest {

// Variable-length quantity as MIDI files write it.
std::vector<uint8_t> Vlq(uint32_t value);

// One track: events appended with their delta times.
class Track {
public:
    Track& Event(uint32_t delta, std::initializer_list<uint8_t> bytes);
    Track& NoteOn(uint32_t delta, int channel, int key, int velocity = 100);
    Track& NoteOff(uint32_t delta, int channel, int key);
    Track& Tempo(uint32_t delta, uint32_t microsPerQuarter);
    Track& Meta(uint32_t delta, uint8_t type, const std::string& text);
    Track& SysEx(uint32_t delta, const std::vector<uint8_t>& body);  // F0, count, body
    Track& End(uint32_t delta = 0);
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// "MThd" with the given fields, then each track as an "MTrk" chunk.
std::vector<uint8_t> Smf(int format, int division, const std::vector<Track>& tracks);
// A chunk with any tag (for unknown chunks and damaged files).
std::vector<uint8_t> Chunk(const char* tag, const std::vector<uint8_t>& body);
std::vector<uint8_t> Header(int length, int format, int tracks, int division);

// An Ogg Vorbis file of a sine tone.
std::vector<uint8_t> EncodeOgg(int frames, int rate = 44100, int channels = 2);

class FakeClock : public cMidiClock {
public:
    int64_t NowMicros() override { return now; }
    void AdvanceMillis(int64_t ms) { now += ms * 1000; }
    int64_t now = 1000000;
};

// Everything a sequencer sent, in order.
struct SentEvent {
    std::string kind;  // "short", "sysex", "off", "reset"
    std::vector<uint8_t> bytes;
};
class Recorder {
public:
    std::vector<SentEvent> Events();
    std::vector<SentEvent> Shorts();  // channel messages only
    void Clear();
    void Add(SentEvent event);
    // Waits (for the player's thread, not for time) until an event of the
    // kind with the given first byte arrives; false after a generous bound.
    bool WaitFor(const std::string& kind, uint8_t firstByte);

private:
    std::mutex m_Mutex;
    std::condition_variable m_Arrived;
    std::vector<SentEvent> m_Events;
};
std::unique_ptr<platform::audio::MidiSink> RecordingSink(std::shared_ptr<Recorder> recorder);

// A playback driven by the test: its clock, a recording output, no thread.
sMidiPlayback ManualPlayback(FakeClock& clock, std::shared_ptr<Recorder> recorder);

}  // namespace soundtest
