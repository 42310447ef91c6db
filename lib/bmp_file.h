#pragma once
// Reading of Windows bitmap files (.bmp), shared by the Editor's images and
// the Game's surfaces. No drawing library here: the result is plain rows.
//
// Read: 1, 4 and 8 bits with a colour table of any length, 8- and 4-bit
// run-length compression, 16 bits (5-5-5, or any bit-field masks), 24 bits,
// 32 bits (plain, or bit-field masks in any channel order); OS/2 1.x and 2.x
// headers and the Windows information headers up to V5; bottom-up or
// top-down rows, padded rows, the pixel offset wherever the file puts it.
// Indexed files keep their indexes (one byte per pixel); 16-bit files give
// 24-bit rows. Callers decide which of these forms they take (fileBitCount).
//
// Refused: other compressions and bit counts (Unsupported); bad sizes,
// impossible masks, run-length codes past a row or the image, files cut
// short and sizes past what a picture can be (Damaged). Nothing outside the
// file is read and nothing is allocated that the limits do not allow; a
// header claiming more than its file holds (plain rows past its end,
// run-length codes that stop before the picture does) is refused before
// the pixels are allocated.
//
// A file is read only as far as its picture needs: the headers, the colour
// table and the pixel data the headers declare, each where it lies. Bytes
// behind them are never read, so a file of gigabytes behind a small picture
// costs what the picture costs; run-length codes are read no further than a
// valid picture of the declared size can reach.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class cRegularFileReader;
}

enum class BmpStatus {
    Ok,
    CannotOpen,   // the file cannot be read at all
    Unsupported,  // not a bitmap, or a form no reader here takes (JPEG inside, 2 bits, ...)
    Damaged,      // a bitmap whose sizes, masks, codes or length do not hold together
};

struct cBmpFile {
    int width = 0;
    int height = 0;        // always positive; rows are stored top-down
    int bitCount = 0;      // of the rows here: 8 (palette indexes), 24 or 32
    int fileBitCount = 0;  // as the file declares it: 1, 4, 8, 16, 24 or 32
    // The colour table as read: 4 bytes per entry (blue, green, red, 0), as
    // many entries as the file holds (at most 256). Empty for most direct
    // colour files.
    std::vector<uint8_t> palette;
    int rowBytes = 0;      // width * bitCount / 8: rows carry no padding here
    // height rows of rowBytes each, row 0 the top row: palette indexes, or
    // blue, green, red [, fourth byte] as in the file.
    std::vector<uint8_t> pixels;

    int PaletteEntries() const { return static_cast<int>(palette.size() / 4); }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * rowBytes; }
    // The colour of a palette index as 0x00RRGGBB. An index past the table
    // shows the table's first colour (black without a table).
    uint32_t IndexColour(int index) const;
};

// Reads a bitmap held in memory; out changes only when the answer is Ok.
BmpStatus ReadBmp(const std::vector<uint8_t>& bytes, cBmpFile& out);
// Reads a bitmap from an open file (of any size).
BmpStatus ReadBmp(platform::cRegularFileReader& file, cBmpFile& out);
// Reads a bitmap file by its native (Linux) path.
BmpStatus ReadBmpFile(const std::string& nativePath, cBmpFile& out);

// A 24-bit bottom-up bitmap file of 0x00RRGGBB pixels (width * height, rows
// top-down without padding), as screenshots are kept.
std::vector<uint8_t> EncodeBmp24(const uint32_t* pixels, int width, int height);
// An 8-bit bottom-up bitmap file as every Windows tool writes it: the full
// 256-entry colour table (0x00RRGGBB each), rows of palette indices top-down
// without padding.
std::vector<uint8_t> EncodeBmp8(const uint8_t* indices, int width, int height, const uint32_t* palette256);
