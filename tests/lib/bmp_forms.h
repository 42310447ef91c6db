/*
 * Builds the list of reference bitmaps that the reader test decodes, one per form, each with the
 * expected indexes and colours for every pixel. Indexed and Direct take their width and height
 * from the row lists, set them on both the spec and the form, and build the bytes with MakeBmp.
 * Indexed derives the expected colours through the colour table. Direct takes them as written, so
 * every bit-field and widening rule is spelled out as a number. Each form in BmpForms starts from
 * a fresh default spec, so no setting carries over between forms.
 */
#pragma once
// One small bitmap of every form the readers take, with the index and the
// colour every pixel must read as, written out by hand.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/lib/bmp_builder.h"

namespace t4test {

// fileBitCount is the depth written in the file. The test derives the decoded depth from it, and
// indexes is empty for direct forms.
struct BmpForm {
    std::string name;
    std::vector<uint8_t> bytes;
    int width = 0;
    int height = 0;
    int fileBitCount = 0;
    bool indexed = false;
    std::vector<std::vector<int>> indexes;        // rows top-down (indexed forms)
    std::vector<std::vector<uint32_t>> colours;  // rows top-down, 0xRRGGBB
};

namespace bmp_forms_detail {

// Index rows through a colour table; indexes past the table show entry 0.
inline BmpForm Indexed(std::string name, BmpSpec s, std::vector<std::vector<int>> rows,
                       const std::vector<uint32_t>& table) {
    BmpForm f;
    f.name = std::move(name);
    f.width = s.width = static_cast<int>(rows[0].size());
    f.height = s.height = static_cast<int>(rows.size());
    f.fileBitCount = s.bitCount;
    f.indexed = true;
    // A table of exactly 2^bits entries under a header of 40 bytes or more is declared as 0
    // colours, so the reader must infer 2^bits. Any other table, like 4 entries at 8 bits, is
    // declared with its size.
    s.colours = static_cast<int>(table.size()) == (1 << s.bitCount) && s.headerBytes != 12 ? 0
                                                                                             : static_cast<int>(table.size());
    s.entry = [table](int i) { return i < static_cast<int>(table.size()) ? table[i] : 0u; };
    s.pixel = [rows](int x, int y) { return static_cast<uint32_t>(rows[y][x]); };
    f.bytes = MakeBmp(s);
    for (const std::vector<int>& row : rows) {
        std::vector<uint32_t> colourRow;
        // Indexes past the table expect entry 0's colour, so 9 and 200 against a 4-entry table
        // read as 0x112233.
        for (int i : row) colourRow.push_back(i < static_cast<int>(table.size()) ? table[i] : table[0]);
        f.colours.push_back(colourRow);
    }
    f.indexes = std::move(rows);
    return f;
}

// Direct-colour pixels as the file holds them, with the colour each reads as.
inline BmpForm Direct(std::string name, BmpSpec s, std::vector<std::vector<uint32_t>> raw,
                      std::vector<std::vector<uint32_t>> colours) {
    BmpForm f;
    f.name = std::move(name);
    f.width = s.width = static_cast<int>(raw[0].size());
    f.height = s.height = static_cast<int>(raw.size());
    f.fileBitCount = s.bitCount;
    s.pixel = [raw](int x, int y) { return raw[y][x]; };
    f.bytes = MakeBmp(s);
    f.colours = std::move(colours);
    return f;
}

// n colours that differ in every channel.
inline std::vector<uint32_t> Ramp(int n) {
    std::vector<uint32_t> table;
    // Red is i, green is 255 - i and blue is i ^ 0x5A, so entry 1 is 0x01FE5B and entry 0 is
    // 0x00FF5A. For n up to 256 each channel stays within a byte.
    for (uint32_t i = 0; i < uint32_t(n); ++i) table.push_back((i << 16) | ((255 - i) << 8) | (i ^ 0x5A));
    return table;
}

}  // namespace bmp_forms_detail

inline std::vector<BmpForm> BmpForms() {
    using namespace bmp_forms_detail;
    std::vector<BmpForm> forms;
    BmpSpec s;

    s = BmpSpec();
    s.bitCount = 1;
    // Ten 1-bit pixels fill two bytes, which are padded to a 4-byte row.
    forms.push_back(Indexed("1-bit", s, {{1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 1, 0, 1, 1, 0, 1, 1, 0}},
                            {0x102030, 0xF0E0D0}));

    s = BmpSpec();
    s.bitCount = 4;
    forms.push_back(Indexed("4-bit", s, {{0, 1, 2, 3, 15}, {4, 5, 6, 7, 8}, {9, 10, 11, 12, 13}}, Ramp(16)));

    // Bottom row: a run of 1 2 1 2 1; top row: five literal nibbles, padded.
    s = BmpSpec();
    s.bitCount = 4;
    s.compression = 2;
    // The three literal bytes hold five nibbles with the last one unused. The zero after them
    // brings the literal to a 16-bit boundary before 0x00 0x01 ends the bitmap.
    s.data = {0x05, 0x12, 0x00, 0x00, 0x00, 0x05, 0x34, 0x56, 0x70, 0x00, 0x00, 0x01};
    forms.push_back(Indexed("4-bit RLE", s, {{3, 4, 5, 6, 7}, {1, 2, 1, 2, 1}}, Ramp(16)));

    // From the bottom: a run and three literals; a delta over row 1 to x 2 of
    // row 2, a run of two there; a whole row of 1; the end.
    s = BmpSpec();
    s.bitCount = 8;
    s.compression = 1;
    // The delta code is 0x00 0x02 0x02 0x01. Pixels it skips are never written and read as index
    // 0, which is colour 0x00FF5A.
    s.data = {0x03, 0x05, 0x00, 0x03, 0x07, 0x08, 0x09, 0x00, 0x00, 0x00, 0x00, 0x02, 0x02, 0x01,
              0x02, 0x04, 0x00, 0x00, 0x06, 0x01, 0x00, 0x01};
    forms.push_back(Indexed("8-bit RLE with deltas", s,
                            {{1, 1, 1, 1, 1, 1}, {0, 0, 4, 4, 0, 0}, {0, 0, 0, 0, 0, 0}, {5, 5, 5, 7, 8, 9}},
                            Ramp(256)));

    s = BmpSpec();
    s.bitCount = 8;
    // The file declares 4 colours, so indexes 9 and 200 fall outside the table.
    s.colours = 4;
    forms.push_back(Indexed("8-bit with a short colour table", s, {{0, 1, 2, 3}, {9, 200, 3, 0}},
                            {0x112233, 0x445566, 0x778899, 0xAABBCC}));

    s = BmpSpec();
    s.bitCount = 8;
    // A 12-byte header uses 16-bit width and height fields and 3-byte table entries.
    s.headerBytes = 12;
    forms.push_back(Indexed("OS/2 1.x header", s, {{0, 1, 2}, {255, 128, 7}}, Ramp(256)));

    s = BmpSpec();
    s.bitCount = 16;
    // 16 bits without masks reads as 5-5-5. 0x4210 holds 16 in every channel, and 16 << 3 | 16 >>
    // 2 = 132 = 0x84.
    forms.push_back(Direct("16-bit 5-5-5", s, {{0x7C00, 0x03E0, 0x001F}, {0x4210, 0x0000, 0x7FFF}},
                           {{0xFF0000, 0x00FF00, 0x0000FF}, {0x848484, 0x000000, 0xFFFFFF}}));

    s = BmpSpec();
    s.bitCount = 16;
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    // In 0x8410, red 16 and blue 16 widen to 0x84, while green is 32 of 6 bits and widens to 0x82.
    forms.push_back(Direct("16-bit 5-6-5 with masks", s, {{0xF800, 0x07E0, 0x001F}, {0x8410, 0x0000, 0xFFFF}},
                           {{0xFF0000, 0x00FF00, 0x0000FF}, {0x848284, 0x000000, 0xFFFFFF}}));

    s = BmpSpec();
    s.bitCount = 16;
    s.compression = 3;
    s.headerBytes = 56;
    s.masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
    // The 56-byte header holds an alpha mask, which is ignored. 0xF8C4 has red 8, green C and blue
    // 4, and each nibble repeats, giving 0x88CC44.
    forms.push_back(Direct("16-bit 4-4-4-4 in a V3 header", s, {{0xF8C4, 0x0F0F}}, {{0x88CC44, 0xFF00FF}}));

    s = BmpSpec();
    s.bitCount = 32;
    s.compression = 3;
    s.headerBytes = 124;
    s.masks = {0x0000FF00, 0xFF000000, 0x000000FF, 0x00FF0000};
    // 0x11223344 gives red 0x33, green 0x11 and blue 0x44. 0x00FF0000 sets only the alpha mask, so
    // it reads black.
    forms.push_back(Direct("32-bit with masks in an unusual order", s, {{0x11223344, 0xAABBCCDD}, {0x00FF0000, 0xFF00FF00}},
                           {{0x331144, 0xCCAADD}, {0x000000, 0xFFFF00}}));

    s = BmpSpec();
    s.bitCount = 32;
    s.compression = 3;
    s.headerBytes = 52;
    s.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};  // ten bits a channel
    // 0x20000000 gives red 512 of 10 bits, and its top eight bits give 0x80.
    forms.push_back(Direct("32-bit 10-10-10 in a V2 header", s, {{0x3FFFFFFF, 0x20000000}}, {{0xFFFFFF, 0x800000}}));

    s = BmpSpec();
    s.bitCount = 24;
    // MakeBmp pads the 40 written header bytes with zeros up to 64.
    s.headerBytes = 64;
    forms.push_back(Direct("OS/2 2.x header", s, {{0x123456, 0xABCDEF}, {0x000000, 0xFFFFFF}},
                           {{0x123456, 0xABCDEF}, {0x000000, 0xFFFFFF}}));

    s = BmpSpec();
    s.bitCount = 24;
    // The negative height makes the rows top-down, and each 9-byte row is padded to 12.
    s.topDown = true;
    forms.push_back(Direct("24-bit top-down, odd width", s, {{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}},
                           {{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}}));

    s = BmpSpec();
    s.bitCount = 24;
    s.headerBytes = 108;
    // Six 0xEE bytes sit before the pixels, so only the pixel offset leads the reader past them.
    s.gap = 6;
    forms.push_back(Direct("24-bit V4 header with a gap before the pixels", s, {{0x203040, 0x506070}},
                           {{0x203040, 0x506070}}));

    s = BmpSpec();
    s.bitCount = 32;
    // Without masks the top byte, 0x80 here, plays no part in the colour.
    forms.push_back(Direct("32-bit", s, {{0x80102030, 0x00405060}}, {{0x102030, 0x405060}}));
    return forms;
}

}  // namespace t4test
