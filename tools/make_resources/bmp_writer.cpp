/*
 * Packs the palette into 0x00RRGGBB words and hands the pixels, the size and that table to the
 * library's EncodeBmp8. Table entries past the palette's size stay 0.
 */
#include "tools/make_resources/bmp_writer.h"

#include <array>

#include "lib/bmp_file.h"

namespace resources {

std::vector<uint8_t> EncodeBmp8(const cCanvas& picture, const cPalette& palette) {
    std::array<uint32_t, 256> table{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        table[i] = static_cast<uint32_t>(palette[i].r) << 16 | static_cast<uint32_t>(palette[i].g) << 8 | palette[i].b;
    }
    return ::EncodeBmp8(picture.Pixels().data(), picture.Width(), picture.Height(), table.data());
}

}  // namespace resources
