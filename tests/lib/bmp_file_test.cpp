#include "lib/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/lib/bmp_builder.h"

using t4test::BmpSpec;
using t4test::MakeBmp;

namespace {

uint32_t Pattern(int x, int y) { return static_cast<uint32_t>(0x102030 + x * 0x010000 + y * 0x000100 + x + y); }

uint32_t PixelAt(const cBmpFile& bmp, int x, int y) {
    const uint8_t* p = bmp.Row(y) + x * (bmp.bitCount / 8);
    uint32_t v = 0;
    for (int k = 0; k < bmp.bitCount / 8; ++k) v |= uint32_t(p[k]) << (8 * k);
    return v;
}

}  // namespace

// Layouts real writers produce: every one must give the same pixels, top row first.
TEST(BmpFile, ReadsEveryAcceptedLayout) {
    struct Case {
        const char* name;
        int width, height, bits, header;
        bool topDown;
        int gap;
    } cases[] = {
        {"24-bit bottom-up", 4, 3, 24, 40, false, 0},
        {"24-bit odd width (padded rows)", 5, 3, 24, 40, false, 0},
        {"24-bit top-down", 3, 2, 24, 40, true, 0},
        {"24-bit V5 header", 6, 2, 24, 124, false, 0},
        {"24-bit V4 header with gap before pixels", 3, 3, 24, 108, false, 6},
        {"32-bit", 2, 2, 32, 40, false, 0},
        {"8-bit odd width", 7, 2, 8, 40, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpSpec s;
        s.width = c.width;
        s.height = c.height;
        s.bitCount = c.bits;
        s.headerBytes = c.header;
        s.topDown = c.topDown;
        s.gap = c.gap;
        s.pixel = [&](int x, int y) {
            const uint32_t v = Pattern(x, y);
            return c.bits == 8 ? (v & 0xFF) : c.bits == 24 ? (v & 0xFFFFFF) : v | 0x80000000u;
        };
        cBmpFile bmp;
        ASSERT_EQ(ReadBmp(MakeBmp(s), bmp), BmpStatus::Ok);
        EXPECT_EQ(bmp.width, c.width);
        EXPECT_EQ(bmp.height, c.height);
        EXPECT_EQ(bmp.rowBytes, c.width * c.bits / 8);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) EXPECT_EQ(PixelAt(bmp, x, y), s.pixel(x, y)) << x << "," << y;
    }
}

// 32 bits with the masks of plain blue, green, red: after a 40-byte header
// (where the gap lies) or inside a V4 one.
TEST(BmpFile, ReadsStandardBitFields) {
    for (int header : {40, 108}) {
        SCOPED_TRACE(header);
        BmpSpec s;
        s.width = 2;
        s.bitCount = 32;
        s.headerBytes = header;
        s.compression = 3;
        s.gap = header == 40 ? 12 : 0;
        s.pixel = [](int x, int y) { return Pattern(x, y); };
        std::vector<uint8_t> bytes = MakeBmp(s);
        const uint8_t masks[12] = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
        std::copy(masks, masks + 12, bytes.begin() + 54);
        cBmpFile bmp;
        ASSERT_EQ(ReadBmp(bytes, bmp), BmpStatus::Ok);
        EXPECT_EQ(PixelAt(bmp, 1, 1), Pattern(1, 1));
        bytes[54] = 0xFF;  // any other layout is refused
        EXPECT_EQ(ReadBmp(bytes, bmp), BmpStatus::Unsupported);
    }
}

TEST(BmpFile, KeepsTheDeclaredColourTable) {
    BmpSpec s;
    s.bitCount = 8;
    s.colours = 16;
    s.entry = [](int i) { return 0x0A0B0Cu + uint32_t(i); };
    s.pixel = [](int x, int) { return uint32_t(x); };
    cBmpFile bmp;
    ASSERT_EQ(ReadBmp(MakeBmp(s), bmp), BmpStatus::Ok);
    ASSERT_EQ(bmp.PaletteEntries(), 16);
    EXPECT_EQ(bmp.palette[4 * 3 + 0], 0x0C + 3);  // blue
    EXPECT_EQ(bmp.palette[4 * 3 + 2], 0x0A);      // red
    EXPECT_EQ(bmp.Row(1)[2], 2);
}

TEST(BmpFile, RefusesWhatItCannotRead) {
    auto with = [](auto change) {
        BmpSpec s;
        change(s);
        return MakeBmp(s);
    };
    std::vector<uint8_t> truncated = with([](BmpSpec&) {});
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> hugeWidth = with([](BmpSpec&) {});
    hugeWidth[18] = 0xFF;
    hugeWidth[19] = 0xFF;
    hugeWidth[20] = 0xFF;
    hugeWidth[21] = 0x7F;
    std::vector<uint8_t> tooManyColours = with([](BmpSpec& s) { s.bitCount = 8; });
    tooManyColours[46] = 0x01;
    tooManyColours[47] = 0x02;  // 513 colours
    std::vector<uint8_t> offsetPastEnd = with([](BmpSpec&) {});
    offsetPastEnd[13] = 0x7F;
    std::vector<uint8_t> notBmp = with([](BmpSpec&) {});
    notBmp[0] = 'X';
    // A header too short to hold the bit-field masks, in a file that ends
    // before they would.
    std::vector<uint8_t> masksPastEnd = with([](BmpSpec& s) {
        s.bitCount = 32;
        s.headerBytes = 41;
        s.compression = 3;
    });
    masksPastEnd.resize(55);
    const std::vector<uint8_t> cases[] = {
        with([](BmpSpec& s) { s.bitCount = 16; }),
        with([](BmpSpec& s) { s.bitCount = 8; s.compression = 1; }),  // run-length
        with([](BmpSpec& s) { s.bitCount = 24; s.compression = 3; }),
        truncated, hugeWidth, tooManyColours, offsetPastEnd, notBmp, masksPastEnd,
        std::vector<uint8_t>(20, 0),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cBmpFile bmp;
        EXPECT_EQ(ReadBmp(cases[i], bmp), BmpStatus::Unsupported) << "case " << i;
    }
    cBmpFile bmp;
    EXPECT_EQ(ReadBmpFile("/nonexistent/none.bmp", bmp), BmpStatus::CannotOpen);
}
