#pragma once
// Standard MIDI files of format 1 for the generated tunes: a conductor track
// with the tempo and the metre, then one track per part. Every track ends at
// the same tick (the end of the last bar) so that the piece loops cleanly.
#include <cstdint>
#include <string>
#include <vector>

namespace resources {

class cMidiTrack {
public:
    explicit cMidiTrack(const std::string& name) : m_Name(name) {}
    void Program(int channel, int program);
    void Controller(int channel, uint32_t tick, int controller, int value);
    // A note from tick for length ticks.
    void Note(int channel, uint32_t tick, uint32_t length, int key, int velocity);
    void Tempo(uint32_t tick, int beatsPerMinute);
    void TimeSignature(uint32_t tick, int numerator, int denominatorPower);
    // The track chunk ("MTrk"), ended at endTick; events after it are dropped.
    std::vector<uint8_t> Encode(uint32_t endTick) const;

private:
    struct cEvent {
        uint32_t tick;
        int order;  // at one tick: note-offs first, then the rest as added
        std::vector<uint8_t> bytes;
    };
    void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);

    std::string m_Name;
    std::vector<cEvent> m_Events;
};

// The whole file: header ("MThd", format 1) and every track.
std::vector<uint8_t> EncodeMidiFile(int ticksPerQuarter, const std::vector<cMidiTrack>& tracks, uint32_t endTick);

}  // namespace resources
