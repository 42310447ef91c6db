#pragma once
// The 8-bit blend tables "bmp\hbt\hbt00.dat" to "hbt23.dat", one per colour
// option: entry a * 256 + b is the palette index nearest to the mean of
// colours a and b of the palette as that option leaves it.
#include <cstdint>
#include <vector>

#include "tools/make_resources/palette.h"

namespace resources {

constexpr int kTintCount = 24;

// The palette after the colour option (the Game's own tint rule).
cPalette TintedPalette(const cPalette& base, int tint);

// 65536 entries. Nearest is the least squared distance in red, green and
// blue; among equally near entries the lowest index; index 0 (the
// transparent colour) is never chosen.
std::vector<uint8_t> BuildBlendTable(const cPalette& palette);

}  // namespace resources
