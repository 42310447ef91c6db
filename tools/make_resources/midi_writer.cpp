/*
 * Collects MIDI events per track as tick, order and raw-byte records in any order and turns them
 * into standard MIDI chunks. Encode sorts a copy by tick and order, then writes a track-name meta
 * event, every event up to endTick as delta times, and an end-of-track event at endTick.
 * EncodeMidiFile puts a format-1 header in front of the encoded tracks.
 */
#include "tools/make_resources/midi_writer.h"

#include <algorithm>

#include "tools/make_resources/byte_writer.h"

namespace resources {

namespace {

// MIDI variable-length number: 7 bits per byte, most significant group first, with the high bit
// set on every byte but the last. Example: 200 splits into groups 0x48 and 0x01 and is written
// 0x81 0x48; five groups cover 32 bits.
void VariableLength(cByteWriter& b, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1) b.U8(groups[--n] | 0x80u);
    b.U8(groups[0]);
}

}  // namespace

void cMidiTrack::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
    m_Events.push_back({tick, order, std::move(bytes)});
}

void cMidiTrack::Program(int channel, int program) {
    Add(0, 1, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
}

void cMidiTrack::Controller(int channel, uint32_t tick, int controller, int value) {
    Add(tick, 1, {static_cast<uint8_t>(0xB0 | channel), static_cast<uint8_t>(controller), static_cast<uint8_t>(value)});
}

void cMidiTrack::Note(int channel, uint32_t tick, uint32_t length, int key, int velocity) {
    Add(tick, 1, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
    // The note-off gets order 0, so at a shared tick it comes before a new note-on of the same key
    // and does not cut the repeated note short.
    Add(tick + length, 0, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
}

void cMidiTrack::Tempo(uint32_t tick, int beatsPerMinute) {
    // The tempo meta event holds microseconds per quarter note as three big-endian bytes: 120
    // beats per minute gives 500000.
    const uint32_t micros = 60000000u / static_cast<uint32_t>(beatsPerMinute);
    Add(tick, 1, {0xFF, 0x51, 3, static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
                  static_cast<uint8_t>(micros)});
}

void cMidiTrack::TimeSignature(uint32_t tick, int numerator, int denominatorPower) {
    // The last two bytes are 24 MIDI clocks per metronome click and 8 thirty-second notes per
    // quarter.
    Add(tick, 1, {0xFF, 0x58, 4, static_cast<uint8_t>(numerator), static_cast<uint8_t>(denominatorPower), 24, 8});
}

std::vector<uint8_t> cMidiTrack::Encode(uint32_t endTick) const {
    std::vector<cEvent> events = m_Events;
    // A stable sort keeps the order of addition among events with equal tick and order.
    std::stable_sort(events.begin(), events.end(), [](const cEvent& a, const cEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    cByteWriter body;
    VariableLength(body, 0);
    body.U8(0xFF).U8(0x03);
    VariableLength(body, static_cast<uint32_t>(m_Name.size()));
    body.Text(m_Name);
    uint32_t now = 0;
    for (const cEvent& e : events) {
        if (e.tick > endTick) continue;
        // Deltas are measured from the last event kept; the sort makes them never negative.
        VariableLength(body, e.tick - now);
        now = e.tick;
        for (uint8_t byte : e.bytes) body.U8(byte);
    }
    // The end-of-track delta pads the track out to endTick, so every track ends at the same tick.
    VariableLength(body, endTick - now);
    body.U8(0xFF).U8(0x2F).U8(0x00);
    cByteWriter chunk;
    chunk.Text("MTrk").Be32(static_cast<uint32_t>(body.Size())).Append(body.Bytes());
    return chunk.Bytes();
}

std::vector<uint8_t> EncodeMidiFile(int ticksPerQuarter, const std::vector<cMidiTrack>& tracks, uint32_t endTick) {
    cByteWriter b;
    b.Text("MThd").Be32(6).Be16(1).Be16(static_cast<uint32_t>(tracks.size())).Be16(static_cast<uint32_t>(ticksPerQuarter));
    for (const cMidiTrack& t : tracks) b.Append(t.Encode(endTick));
    return b.Bytes();
}

}  // namespace resources
