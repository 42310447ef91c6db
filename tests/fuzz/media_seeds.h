#pragma once
// Seeds of the media readers' fuzz targets, hand-built byte by byte: MIDI
// files, wave files and pictures (PNG, JPEG, TGA, BMP), small but reaching
// each reader's main forms.
#include <string>

namespace t4fuzz {

// Writes <root>/fuzz_midi/, <root>/fuzz_picture/ and <root>/fuzz_wave/.
void WriteMediaSeeds(const std::string& root);

}  // namespace t4fuzz
