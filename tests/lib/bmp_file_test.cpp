/*
 * Tests the bitmap reader and the two bitmap writers. Test files come from MakeBmp specs, and some
 * are then patched with helpers that truncate the bytes or overwrite a 32-bit field at a known
 * offset. The tests cover decoding of every reference form, the colour table, and the refusal of
 * damaged or foreign input with the output object left as it was. They also cover how run-length
 * data may end, refusing oversized claims before the pixels are allocated, the exact bytes the
 * 24-bit and 8-bit encoders write, and how 16-bit channels widen to 8 bits.
 */
#include "lib/bmp_file.h"

#include <gtest/gtest.h>

#include "platform/os/files.h"
#include "tests/lib/bmp_builder.h"
#include "tests/lib/bmp_forms.h"
#include "tests/support/allocation_meter.h"

using t4test::BmpForm;
using t4test::BmpSpec;
using t4test::MakeBmp;

namespace {

// Decoded rows hold bitCount/8 bytes a pixel with y counted from the top. In 8-bit images the byte
// is an index resolved through IndexColour. Otherwise the first three bytes are blue, green and
// red, so bytes 0x30 0x20 0x10 give 0x102030 and a fourth byte in 32-bit rows is ignored.
uint32_t RgbAt(const cBmpFile& bmp, int x, int y) {
    const uint8_t* p = bmp.Row(y) + x * (bmp.bitCount / 8);
    if (bmp.bitCount == 8) return bmp.IndexColour(p[0]);
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

// The bytes in a buffer of exactly their size, so that the sanitizer build
// catches any read past the end of the file.
BmpStatus ReadExact(const std::vector<uint8_t>& bytes, cBmpFile& out) {
    // A vector shrunk with resize, as cut does, keeps its old capacity, so reading past its size
    // can stay inside its allocation. The copy is built from the range alone.
    const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    return ReadBmp(exact, out);
}

}  // namespace

// Every form reads with the expected colour at every pixel; indexed forms
// keep their indexes, one byte a pixel.
TEST(BmpFile, ReadsEveryFormPixelExact) {
    // SCOPED_TRACE tags each failure with the form's name.
    for (const BmpForm& f : t4test::BmpForms()) {
        SCOPED_TRACE(f.name);
        cBmpFile bmp;
        ASSERT_EQ(ReadExact(f.bytes, bmp), BmpStatus::Ok);
        EXPECT_EQ(bmp.width, f.width);
        EXPECT_EQ(bmp.height, f.height);
        EXPECT_EQ(bmp.fileBitCount, f.fileBitCount);
        // Indexed forms (1, 4 and 8 bits, packed or run-length) decode to one index byte a pixel
        // and 32-bit files stay at 32 bits. Other direct depths decode to 24 bits, so "16-bit
        // 5-5-5" expects 24.
        EXPECT_EQ(bmp.bitCount, f.indexed ? 8 : f.fileBitCount == 32 ? 32 : 24);
        // Decoded rows carry no padding: the 3-pixel 24-bit form has rowBytes 9, where its file
        // rows take 12.
        EXPECT_EQ(bmp.rowBytes, f.width * bmp.bitCount / 8);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                if (f.indexed) {
                    // For indexes past the table, such as 9 and 200 in the short-table form, the
                    // expected colour is entry 0's.
                    EXPECT_EQ(bmp.Row(y)[x], f.indexes[y][x]) << x << "," << y;
                }
                EXPECT_EQ(RgbAt(bmp, x, y), f.colours[y][x]) << x << "," << y;
            }
    }
}

// MakeBmp writes 16 four-byte entries and declares 16 colours, and entry i is 0x0A0B0C + i.
TEST(BmpFile, KeepsTheColourTableAsDeclared) {
    BmpSpec s;
    s.bitCount = 8;
    s.colours = 16;
    s.entry = [](int i) { return 0x0A0B0Cu + uint32_t(i); };
    cBmpFile bmp;
    ASSERT_EQ(ReadBmp(MakeBmp(s), bmp), BmpStatus::Ok);
    ASSERT_EQ(bmp.PaletteEntries(), 16);
    // The decoded palette keeps four bytes an entry, blue first, so entry 3 starts at byte 12 and
    // its blue byte is 0x0C + 3.
    EXPECT_EQ(bmp.palette[4 * 3 + 0], 0x0C + 3);  // blue
    EXPECT_EQ(bmp.palette[4 * 3 + 2], 0x0A);      // red
    // A pixel offset inside the declared table ends the table there.
    std::vector<uint8_t> shorter = MakeBmp(s);
    // Byte 10 is the low byte of the pixel offset, which was 14 + 40 + 64 = 118. Setting it to 70
    // leaves room for 4 entries, so the table shrinks to 4 although 16 are declared.
    shorter[10] = static_cast<uint8_t>(14 + 40 + 4 * 4);
    ASSERT_EQ(ReadBmp(shorter, bmp), BmpStatus::Ok);
    EXPECT_EQ(bmp.PaletteEntries(), 4);
    // A default-constructed cBmpFile has no table, so any index reads as 0.
    EXPECT_EQ(cBmpFile().IndexColour(3), 0u);  // no table: black
}

TEST(BmpFile, RefusesDamagedAndForeignFiles) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        BmpStatus status;
    };
    // with applies a change to a default 4 x 2, 24-bit, 40-byte-header spec and builds the file.
    auto with = [](auto change) {
        BmpSpec s;
        change(s);
        return MakeBmp(s);
    };
    // rle8 wraps raw 8-bit run-length codes, 4 x 2 by default.
    auto rle8 = [&](std::vector<uint8_t> data, int width = 4, int height = 2) {
        return with([&](BmpSpec& s) {
            s.bitCount = 8;
            s.compression = 1;
            s.width = width;
            s.height = height;
            s.data = data;
        });
    };
    auto cut = [](std::vector<uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    // Writes v little-endian at byte offset at. The offsets used are 10 (pixel offset), 14 (header
    // size), 18 (width), 22 (height) and 46 (colour count).
    auto poke32 = [](std::vector<uint8_t> bytes, std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
        return bytes;
    };
    const std::vector<uint8_t> plain = with([](BmpSpec&) {});
    const std::vector<uint8_t> eightBit = with([](BmpSpec& s) { s.bitCount = 8; });
    auto masked = [&](std::vector<uint32_t> masks, int bits = 16) {
        return with([&](BmpSpec& s) {
            s.bitCount = bits;
            s.compression = 3;
            s.masks = masks;
        });
    };
    // In the run-length cases the image is 4 pixels wide. For example, 0x05 0x01 asks for five
    // pixels, and 0x00 0x04 announces four literal bytes of which only two follow.
    const Case cases[] = {
        {"a run past the row", rle8({0x05, 0x01, 0x00, 0x01}), BmpStatus::Damaged},
        {"literals past the row", rle8({0x02, 0x01, 0x00, 0x03, 1, 2, 3, 0, 0x00, 0x01}), BmpStatus::Damaged},
        {"a delta past the image", rle8({0x00, 0x02, 0x00, 0x02, 0x01, 0x01, 0x00, 0x01}), BmpStatus::Damaged},
        {"a delta past the row", rle8({0x00, 0x02, 0x05, 0x00, 0x00, 0x01}), BmpStatus::Damaged},
        {"an end of line past the image", rle8({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}), BmpStatus::Damaged},
        {"literals cut by the end of the file", rle8({0x00, 0x04, 1, 2}), BmpStatus::Damaged},
        {"run-length data that stops early", rle8({0x04, 0x01, 0x00, 0x00}), BmpStatus::Damaged},
        {"run-length rows top-down", with([](BmpSpec& s) {
             s.bitCount = 8;
             s.compression = 1;
             s.topDown = true;
             s.data = {0x00, 0x01};
         }),
         BmpStatus::Damaged},
        {"4-bit runs on an 8-bit file", with([](BmpSpec& s) {
             s.bitCount = 8;
             s.compression = 2;
             s.data = {0x00, 0x01};
         }),
         BmpStatus::Damaged},
        {"masks of zero width", masked({0xF800, 0, 0x001F}), BmpStatus::Damaged},
        {"masks with a hole", masked({0xF000 | 0x0400, 0x03E0, 0x001F}), BmpStatus::Damaged},
        {"overlapping masks", masked({0xF800, 0x0FE0, 0x001F}), BmpStatus::Damaged},
        {"a mask past the pixel", masked({0xF8000, 0x07E0, 0x001F}), BmpStatus::Damaged},
        {"bit fields on 24 bits", masked({0xFF0000, 0xFF00, 0xFF}, 24), BmpStatus::Damaged},
        {"masks past the end of the file", cut(masked({0xF800, 0x07E0, 0x001F}), 58), BmpStatus::Damaged},
        {"a width of 2^30", poke32(plain, 18, 1u << 30), BmpStatus::Damaged},
        {"a height of minus 2^31", poke32(plain, 22, 0x80000000u), BmpStatus::Damaged},
        {"a zero width", poke32(plain, 18, 0), BmpStatus::Damaged},
        {"a picture too large to hold", poke32(poke32(plain, 18, 30000), 22, 30000), BmpStatus::Damaged},
        {"a file cut in the colour table", cut(eightBit, 14 + 40 + 100), BmpStatus::Damaged},
        {"a file cut in the pixels", cut(plain, plain.size() - 3), BmpStatus::Damaged},
        {"a file cut in the header", cut(plain, 30), BmpStatus::Damaged},
        {"513 colours", poke32(eightBit, 46, 513), BmpStatus::Damaged},
        {"a pixel offset past the end", poke32(plain, 10, 0x7F000000), BmpStatus::Damaged},
        {"a header of 13 bytes", poke32(plain, 14, 13), BmpStatus::Damaged},
        {"a header longer than the file", poke32(plain, 14, 4000), BmpStatus::Damaged},
        {"2 bits a pixel", with([](BmpSpec& s) { s.bitCount = 2; }), BmpStatus::Unsupported},
        {"JPEG inside", with([](BmpSpec& s) { s.compression = 4; }), BmpStatus::Unsupported},
        {"OS/2 Huffman codes", with([](BmpSpec& s) {
             // A 64-byte OS/2 2.x header with compression 3 on a 1-bit image is read as Huffman
             // coding and not as bit fields.
             s.headerBytes = 64;
             s.bitCount = 1;
             s.compression = 3;
         }),
         BmpStatus::Unsupported},
        {"not a bitmap", std::vector<uint8_t>{'P', 'N', 'G', 0, 0, 0}, BmpStatus::Unsupported},
        {"empty", std::vector<uint8_t>{}, BmpStatus::Unsupported},
        {"only the signature", std::vector<uint8_t>{'B', 'M'}, BmpStatus::Damaged},
    };
    // Only files that do not start with the signature, including the empty one, are Unsupported. A
    // bare "BM" is Damaged, and an offset of 30 cuts the header after the bit count.
    for (const Case& c : cases) {
        cBmpFile bmp;
        // 77 marks the object so that any write by a refused read shows.
        bmp.width = 77;
        EXPECT_EQ(ReadExact(c.bytes, bmp), c.status) << c.name;
        EXPECT_EQ(bmp.width, 77) << c.name << ": a refused file changes nothing";
    }
    cBmpFile bmp;
    EXPECT_EQ(ReadBmpFile("/nonexistent/none.bmp", bmp), BmpStatus::CannotOpen);
}

// Run-length data that ends without its end code is whole once every row
// was reached; codes after the end of the bitmap are not read.
TEST(BmpFile, RunLengthEndings) {
    cBmpFile bmp;
    const auto rle8 = [](std::vector<uint8_t> data) {
        BmpSpec s;
        s.bitCount = 8;
        s.compression = 1;
        s.width = 2;
        s.height = 2;
        s.data = data;
        return MakeBmp(s);
    };
    // The first coded row is the bottom one, Row(1). Both rows are filled by runs, and the data is
    // accepted without an end code.
    EXPECT_EQ(ReadExact(rle8({0x02, 0x01, 0x00, 0x00, 0x02, 0x02}), bmp), BmpStatus::Ok);
    EXPECT_EQ(bmp.Row(0)[1], 2);
    EXPECT_EQ(bmp.Row(1)[0], 1);
    EXPECT_EQ(ReadExact(rle8({0x02, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00}), bmp), BmpStatus::Ok);
    // 0x00 0x01 ends the bitmap at once, the three trailing bytes are left unread, and unwritten
    // pixels stay 0.
    EXPECT_EQ(ReadExact(rle8({0x00, 0x01, 0x07, 0x07, 0x07}), bmp), BmpStatus::Ok);
    EXPECT_EQ(bmp.Row(1)[1], 0);  // never written
}

// A header claiming more than its file holds is refused as damaged before
// the pixels are allocated, at the cost of a small file: plain rows past the
// file's end, run-length codes that stop before the claimed rows end. Codes
// that end the bitmap (or move on) leave the rest unwritten, so a few bytes
// of them make a valid picture of any size: those load, as do the densest
// runs and rows whose last one leaves out its padding.
TEST(BmpFile, ClaimsPastWhatTheFileHoldsAreRefusedBeforeThePixelsAre) {
    // Indexed depths get a 2-entry table, so the whole file stays small.
    auto bitmap = [](int width, int height, int bitCount, uint32_t compression, std::vector<uint8_t> data) {
        BmpSpec s;
        s.width = width;
        s.height = height;
        s.bitCount = bitCount;
        s.colours = bitCount <= 8 ? 2 : 0;
        s.compression = compression;
        s.data = std::move(data);
        return MakeBmp(s);
    };
    // Each pair 255, 1 is a run of 255 pixels of index 1, so four pairs make one 1020-pixel row.
    auto runs = [](int count, std::vector<uint8_t> after = {}) {
        std::vector<uint8_t> codes;
        for (int i = 0; i < count; ++i) codes.insert(codes.end(), {255, 1});
        codes.insert(codes.end(), after.begin(), after.end());
        return codes;
    };
    // twoRowsOfRuns fills row 0 and ends the line, then fills row 1 with no end code. A third row
    // is never reached.
    std::vector<uint8_t> twoRowsOfRuns = runs(4, {0, 0});  // 1020 pixels, the end of the line
    const std::vector<uint8_t> secondRow = runs(4);
    twoRowsOfRuns.insert(twoRowsOfRuns.end(), secondRow.begin(), secondRow.end());
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        BmpStatus status;
    } cases[] = {
        {"8192 x 8192 plain rows in 16 bytes", bitmap(8192, 8192, 8, 0, std::vector<uint8_t>(16, 1)), BmpStatus::Damaged},
        {"3 x 2 of 24 bits a byte short", bitmap(3, 2, 24, 0, std::vector<uint8_t>(12 + 8, 1)), BmpStatus::Damaged},
        {"3 x 2 of 24 bits, the last row unpadded", bitmap(3, 2, 24, 0, std::vector<uint8_t>(12 + 9, 1)), BmpStatus::Ok},
        {"8192 x 8192 in five 8-bit runs", bitmap(8192, 8192, 8, 1, runs(5)), BmpStatus::Damaged},
        {"8192 x 8192 in five 4-bit runs", bitmap(8192, 8192, 4, 2, runs(5)), BmpStatus::Damaged},
        {"1020 x 3 in the runs of two rows", bitmap(1020, 3, 8, 1, twoRowsOfRuns), BmpStatus::Damaged},
        {"1020 x 2 in runs of 255 pixels", bitmap(1020, 2, 8, 1, twoRowsOfRuns), BmpStatus::Ok},
        {"1020 x 64 ended at once", bitmap(1020, 64, 8, 1, {0, 1}), BmpStatus::Ok},
    };
    t4test::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("claim.bmp", c.bytes);
        cBmpFile bmp;
        // The reader may read no byte twice: the bytes counted across the call must not exceed the
        // file's size.
        const uint64_t before = platform::BytesReadFromFiles();
        const t4test::AllocationMeter meter;
        ASSERT_EQ(ReadBmpFile("claim.bmp", bmp), c.status);
        EXPECT_LE(platform::BytesReadFromFiles() - before, c.bytes.size()) << "bytes read";
        // A refused 8192 x 8192 file would need 64 MiB of pixels. Keeping the peak under 64 KiB
        // shows the claim was refused before that buffer was made.
        if (c.status != BmpStatus::Ok) EXPECT_LT(meter.PeakBytes(), std::size_t{64} << 10) << "bytes allocated";
    }
}

TEST(BmpFile, ScreenshotsWriteAsPadded24BitFilesTheReaderTakesBack) {
    const int w = 3, h = 2;  // 9 bytes a row: one byte of padding
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(0x102030u + x * 0x010000u + y * 0x000100u + x + y);
    const std::vector<uint8_t> file = EncodeBmp24(pixels.data(), w, h);
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    EXPECT_EQ(file[0], 'B');
    // pixels[3] is (0, 1), the bottom row's first pixel, and its blue byte 0x31 is written first.
    EXPECT_EQ(file[54], uint8_t(pixels[3]));  // bottom row first
    cBmpFile bmp;
    ASSERT_EQ(ReadExact(file, bmp), BmpStatus::Ok);
    ASSERT_EQ(bmp.bitCount, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(RgbAt(bmp, x, y), pixels[y * w + x]) << x << "," << y;
}

TEST(BmpFile, EightBitFilesCarryTheWholeTableAndPaddedRowsBottomUp) {
    const int w = 3, h = 2;  // 3 bytes a row: one byte of padding
    const uint8_t indices[] = {1, 2, 3, 4, 5, 255};
    std::vector<uint32_t> palette(256, 0);
    palette[1] = 0x112233u;
    palette[255] = 0xA0B0C0u;
    const std::vector<uint8_t> file = EncodeBmp8(indices, w, h, palette.data());
    // 0x043E is 1086 and 0x0436 is 1078, which is 14 + 40 + 256 * 4. 0x0B13 pixels a metre is the
    // 72 dpi figure.
    const std::vector<uint8_t> headers = {
        'B', 'M', 0x3E, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0,  // size 1086, pixels at 1078
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0,          // 3 x 2, one plane, 8 bits
        0, 0, 0, 0, 8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,  // uncompressed, 8 bytes, 72 dpi
        0, 1, 0, 0, 0, 0, 0, 0};                                   // 256 colours used
    ASSERT_EQ(file.size(), 1086u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 54), headers);
    // Entry 1 sits at 54 + 4 as blue, green, red, zero.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 58, file.begin() + 62), (std::vector<uint8_t>{0x33, 0x22, 0x11, 0}));
    // Entry 255 sits at 54 + 255 * 4 = 1074.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 1074, file.begin() + 1078), (std::vector<uint8_t>{0xC0, 0xB0, 0xA0, 0}));
    // The bottom row (4, 5, 255) comes first, and each row is padded to 4 bytes with a zero.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 1078, file.end()), (std::vector<uint8_t>{4, 5, 255, 0, 1, 2, 3, 0}));
    cBmpFile bmp;
    ASSERT_EQ(ReadExact(file, bmp), BmpStatus::Ok);
    EXPECT_EQ(bmp.Row(0)[2], 3);
    EXPECT_EQ(bmp.IndexColour(255), 0xA0B0C0u);
}

// 5- and 6-bit channels widen to 8 bits as the common decoders and their
// reference images do: the bits repeated (v << 3 | v >> 2, v << 2 | v >> 4).
TEST(BmpFile, SixteenBitChannelsWidenByRepeatingTheirBits) {
    struct Case {
        uint32_t value, wide;
    };
    // Five bits widen as v << 3 | v >> 2, so 4 gives 32 | 1 = 33 and 17 gives 136 | 4 = 140.
    const Case fiveBits[] = {{0, 0},     {1, 8},     {2, 16},    {3, 24},    {4, 33},   {15, 123},
                             {16, 132},  {17, 140},  {29, 239},  {30, 247},  {31, 255}};
    // Six bits widen as v << 2 | v >> 4, so 31 gives 124 | 1 = 125 and 32 gives 128 | 2 = 130.
    const Case sixBits[] = {{0, 0},     {1, 4},     {2, 8},     {3, 12},    {31, 125}, {32, 130},
                            {33, 134},  {61, 247},  {62, 251},  {63, 255}};
    // One row per value: 5-6-5 with the value in red and blue, and in green.
    BmpSpec spec;
    spec.bitCount = 16;
    spec.compression = 3;
    spec.masks = {0xF800, 0x07E0, 0x001F};
    spec.width = 2;
    spec.height = 11;
    spec.pixel = [&](int x, int y) -> uint32_t {
        // Column 0 puts the value into red (bits 11 to 15) and blue (bits 0 to 4) with green zero.
        // Column 1 puts it into green (bits 5 to 10), and row 10, which has no 6-bit case, gets 0.
        if (x == 0) return y < 11 ? (fiveBits[y].value << 11) | fiveBits[y].value : 0u;
        return y < 10 ? sixBits[y].value << 5 : 0u;
    };
    cBmpFile bmp;
    ASSERT_EQ(ReadExact(MakeBmp(spec), bmp), BmpStatus::Ok);
    for (int y = 0; y < 11; ++y) {
        const uint32_t w = fiveBits[y].wide;
        // Red and blue must both widen to w, and green must stay 0.
        EXPECT_EQ(RgbAt(bmp, 0, y), (w << 16) | w) << "5 bits: " << fiveBits[y].value;
    }
    for (int y = 0; y < 10; ++y) EXPECT_EQ(RgbAt(bmp, 1, y), sixBits[y].wide << 8) << "6 bits: " << sixBits[y].value;
}
