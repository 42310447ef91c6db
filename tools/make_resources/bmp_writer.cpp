#include "tools/make_resources/bmp_writer.h"

#include "tools/make_resources/byte_writer.h"

namespace resources {

std::vector<uint8_t> EncodeBmp8(const cCanvas& picture, const cPalette& palette) {
    const int w = picture.Width(), h = picture.Height();
    const uint32_t rowBytes = static_cast<uint32_t>((w + 3) / 4 * 4);
    const uint32_t offset = 14 + 40 + 256 * 4;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);
    cByteWriter b;
    b.Text("BM").Le32(offset + imageBytes).Le16(0).Le16(0).Le32(offset);
    b.Le32(40).Le32(static_cast<uint32_t>(w)).Le32(static_cast<uint32_t>(h)).Le16(1).Le16(8);
    b.Le32(0).Le32(imageBytes).Le32(2835).Le32(2835).Le32(256).Le32(0);
    for (const cRgb& c : palette) b.U8(c.b).U8(c.g).U8(c.r).U8(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) b.U8(picture.At(x, y));
        for (uint32_t pad = static_cast<uint32_t>(w); pad < rowBytes; ++pad) b.U8(0);
    }
    return b.Bytes();
}

}  // namespace resources
