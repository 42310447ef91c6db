#pragma once
// 8-bit bitmap files as every Windows tool writes them: a 40-byte information
// header, the full 256-entry colour table, uncompressed rows bottom-up.
#include <cstdint>
#include <vector>

#include "tools/make_resources/canvas.h"
#include "tools/make_resources/palette.h"

namespace resources {

std::vector<uint8_t> EncodeBmp8(const cCanvas& picture, const cPalette& palette);

}  // namespace resources
