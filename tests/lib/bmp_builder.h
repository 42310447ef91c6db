#pragma once
// Builds bitmap files in test source: any depth, header size, row order,
// colour count and gap before the pixels, so the readers can be checked
// against the layouts real writers produce.
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/test_support.h"

namespace t4test {

struct BmpSpec {
    int width = 4;
    int height = 2;
    int bitCount = 24;
    int headerBytes = 40;   // 40, 108 (V4) or 124 (V5)
    bool topDown = false;
    int colours = 0;        // entries in the table (0: none for 24/32, 256 for 8)
    int gap = 0;            // extra bytes between table and pixels (offset honoured)
    uint32_t compression = 0;
    // Pixel value (index, or 0xRRGGBB / 0xAARRGGBB) of (x, y), y from the top.
    std::function<uint32_t(int x, int y)> pixel = [](int, int) { return 0u; };
    // Colour of palette entry i as 0xRRGGBB.
    std::function<uint32_t(int i)> entry = [](int i) { return uint32_t(i) * 0x010101u; };
};

inline std::vector<uint8_t> MakeBmp(const BmpSpec& s) {
    int colours = s.colours;
    if (colours == 0 && s.bitCount == 8) colours = 256;
    const int rowBytes = ((s.width * s.bitCount + 31) / 32) * 4;
    const int offset = 14 + s.headerBytes + colours * 4 + s.gap;
    Bytes b;
    b.i8('B').i8('M').i32(offset + rowBytes * s.height).i16(0).i16(0).i32(offset);
    b.i32(s.headerBytes).i32(s.width).i32(s.topDown ? -s.height : s.height).i16(1).i16(s.bitCount);
    b.i32(static_cast<int32_t>(s.compression)).i32(rowBytes * s.height).i32(2835).i32(2835);
    b.i32(s.colours).i32(0);
    for (int i = 40; i < s.headerBytes; ++i) b.i8(0);
    for (int i = 0; i < colours; ++i) {
        const uint32_t c = s.entry(i);
        b.i8(c & 0xFF).i8((c >> 8) & 0xFF).i8((c >> 16) & 0xFF).i8(0);
    }
    for (int i = 0; i < s.gap; ++i) b.i8(0xEE);
    for (int row = 0; row < s.height; ++row) {
        const int y = s.topDown ? row : s.height - 1 - row;
        int written = 0;
        for (int x = 0; x < s.width; ++x) {
            const uint32_t p = s.pixel(x, y);
            for (int k = 0; k < s.bitCount / 8; ++k, ++written) b.i8((p >> (8 * k)) & 0xFF);
        }
        for (; written < rowBytes; ++written) b.i8(0xCD);
    }
    return b.vec();
}

}  // namespace t4test
