#pragma once
// Reading of Windows bitmap files (.bmp), shared by the Editor's images and
// the Game's surfaces. No drawing library here: the result is plain rows.
//
// Accepted: 8, 24 and 32 bits per pixel, uncompressed (32 bits also with the
// standard bit-field masks), any of the 40-byte and later information headers
// (V4, V5), bottom-up or top-down, padded rows, a pixel offset anywhere after
// the headers. Everything else (1, 4 and 16 bits, run-length or other
// compression, absurd sizes, truncated pixel data) is refused.
#include <cstdint>
#include <string>
#include <vector>

enum class BmpStatus {
    Ok,
    CannotOpen,   // the file cannot be read at all
    Unsupported,  // not a bitmap this system reads (wrong depth, compressed, damaged)
};

struct cBmpFile {
    int width = 0;
    int height = 0;     // always positive; rows are stored top-down
    int bitCount = 0;   // 8, 24 or 32
    // The colour table as stored: 4 bytes per entry (blue, green, red,
    // reserved), as many entries as the file declares (at most 256). Empty
    // for 24 and 32 bits unless the file carries one anyway.
    std::vector<uint8_t> palette;
    int rowBytes = 0;   // width * bitCount / 8: rows carry no padding here
    // height rows of rowBytes each, row 0 the top row; pixels as in the file
    // (palette indexes, or blue, green, red [, reserved] bytes).
    std::vector<uint8_t> pixels;

    int PaletteEntries() const { return static_cast<int>(palette.size() / 4); }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * rowBytes; }
};

// Reads a bitmap held in memory.
BmpStatus ReadBmp(const std::vector<uint8_t>& bytes, cBmpFile& out);
// Reads a bitmap file by its native (Linux) path.
BmpStatus ReadBmpFile(const std::string& nativePath, cBmpFile& out);
