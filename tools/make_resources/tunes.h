#pragma once
// The six menu, stage and boss tunes of the factory project, composed here and
// written as format-1 MIDI files with General MIDI programs: a melody, chords,
// a bass line and (but for the options screen) drums, 8 or 16 bars of 4/4
// that end on a bar line so that they loop without a seam.
#include <cstdint>
#include <string>
#include <vector>

namespace resources {

constexpr int kTuneCount = 6;
constexpr int kTicksPerQuarter = 96;
constexpr uint32_t kTicksPerBar = 4 * kTicksPerQuarter;

// Tune n (0 title, 1 world map, 2 challenge, 3 options, 4 stage, 5 boss).
std::vector<uint8_t> BuildTune(int n);
// Its length in bars.
int TuneBars(int n);

}  // namespace resources
