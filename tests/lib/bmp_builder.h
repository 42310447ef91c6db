#pragma once
// Builds bitmap files in test source: any depth, header (OS/2 1.x and 2.x,
// Windows up to V5), row order, colour count, bit-field masks, gap before
// the pixels or run-length data as written, so the readers can be checked
// against the layouts real writers produce.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/test_support.h"

namespace t4test {

struct BmpSpec {
    int width = 4;
    int height = 2;
    int bitCount = 24;
    int headerBytes = 40;   // 12 (OS/2 1.x), 16 to 39 or 64 (OS/2 2.x), 40, 52, 56, 108 or 124
    bool topDown = false;
    int colours = 0;        // entries in the table (0: 2^bits up to 8 bits, none above)
    int gap = 0;            // extra bytes between table and pixels (offset honoured)
    uint32_t compression = 0;
    // Bit-field masks (red, green, blue[, alpha]): inside headers of 52 bytes
    // and more, after the table-less 40-byte header otherwise.
    std::vector<uint32_t> masks;
    // Pixel value (index, or the pixel as the file holds it: 16-bit value,
    // 0xRRGGBB, 32-bit value) of (x, y), y from the top.
    std::function<uint32_t(int x, int y)> pixel = [](int, int) { return 0u; };
    // Colour of palette entry i as 0xRRGGBB.
    std::function<uint32_t(int i)> entry = [](int i) { return uint32_t(i) * 0x010101u; };
    // When not empty, the pixel data as it stands (run-length codes).
    std::vector<uint8_t> data;
};

inline std::vector<uint8_t> MakeBmp(const BmpSpec& s) {
    const bool core = s.headerBytes == 12;
    int colours = s.colours;
    if (colours == 0 && s.bitCount <= 8) colours = 1 << s.bitCount;
    const int entryBytes = core ? 3 : 4;
    const bool masksAfter = !s.masks.empty() && s.headerBytes < 52;
    const int rowBytes = ((s.width * s.bitCount + 31) / 32) * 4;
    const int dataBytes = s.data.empty() ? rowBytes * s.height : static_cast<int>(s.data.size());
    const int offset = 14 + s.headerBytes + (masksAfter ? 12 : 0) + colours * entryBytes + s.gap;
    Bytes b;
    b.i8('B').i8('M').i32(offset + dataBytes).i16(0).i16(0).i32(offset);
    if (core) {
        b.i32(12).i16(s.width).i16(s.height).i16(1).i16(s.bitCount);
    } else {
        Bytes h;
        h.i32(s.headerBytes).i32(s.width).i32(s.topDown ? -s.height : s.height).i16(1).i16(s.bitCount);
        h.i32(static_cast<int32_t>(s.compression)).i32(dataBytes).i32(2835).i32(2835);
        h.i32(s.colours).i32(0);
        if (s.headerBytes >= 52)
            for (std::size_t i = 0; i < 4; ++i) h.i32(i < s.masks.size() ? static_cast<int32_t>(s.masks[i]) : 0);
        std::vector<uint8_t> header = h.vec();
        header.resize(static_cast<std::size_t>(s.headerBytes), 0);
        b.append(header);
        if (masksAfter)
            for (int i = 0; i < 3; ++i) b.i32(static_cast<int32_t>(s.masks[i]));
    }
    for (int i = 0; i < colours; ++i) {
        const uint32_t c = s.entry(i);
        b.i8(c & 0xFF).i8((c >> 8) & 0xFF).i8((c >> 16) & 0xFF);
        if (!core) b.i8(0);
    }
    for (int i = 0; i < s.gap; ++i) b.i8(0xEE);
    if (!s.data.empty()) return b.append(s.data).vec();
    for (int row = 0; row < s.height; ++row) {
        const int y = s.topDown ? row : s.height - 1 - row;
        std::vector<uint8_t> line(static_cast<std::size_t>(rowBytes), 0xCD);
        if (s.bitCount < 8) std::fill(line.begin(), line.end(), 0);
        for (int x = 0; x < s.width; ++x) {
            const uint32_t p = s.pixel(x, y);
            if (s.bitCount < 8) {
                const int perByte = 8 / s.bitCount;
                const int shift = 8 - s.bitCount * (1 + x % perByte);
                line[x / perByte] |= static_cast<uint8_t>(p << shift);
            } else {
                for (int k = 0; k < s.bitCount / 8; ++k) line[x * (s.bitCount / 8) + k] = (p >> (8 * k)) & 0xFF;
            }
        }
        b.append(line);
    }
    return b.vec();
}

}  // namespace t4test
