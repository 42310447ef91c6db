#pragma once
// The generator's pictures as 8-bit bitmap files, through the library's writer.
#include <cstdint>
#include <vector>

#include "tools/make_resources/canvas.h"
#include "tools/make_resources/palette.h"

namespace resources {

std::vector<uint8_t> EncodeBmp8(const cCanvas& picture, const cPalette& palette);

}  // namespace resources
