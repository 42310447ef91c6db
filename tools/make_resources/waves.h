#pragma once
// The Game's 17 system sound effects and the four effects of the sound table, synthesised from tones, noise and
// envelopes: mono 8-bit PCM at 22050 Hz, each under a second.
#include <cstdint>
#include <vector>

namespace resources {

constexpr int kWaveRate = 22050;

// A RIFF wave file of 8-bit unsigned mono samples.
std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, int rate);

// The files in the system data's order: cursor move, decide, cancel, error,
// menu call, save, page switch, damage, hero death, enemy death, block jump,
// message notice, message advance, warning count, stage clear, extra life,
// ranking registration.
std::vector<std::vector<uint8_t>> BuildSystemSounds();
// The sound table's effects: jump, shot, coin and heart.
std::vector<std::vector<uint8_t>> BuildEffectSounds();

}  // namespace resources
