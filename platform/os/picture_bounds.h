#pragma once
// What a picture file's header may claim, held alike by every reader of
// pictures: the bitmap reader (lib/bmp_file.h) and the decoders behind
// platform/video/picture_file.h. A claim past these bounds is a damaged
// header, refused before a pixel is allocated: a few bytes of header must
// never make a reader allocate, clear and fill hundreds of megabytes.
#include <cstdint>

namespace platform::picture {

// No side above 32768 pixels, at most 256 MB of pixels as read.
constexpr int64_t kMaxSide = 32768;
constexpr int64_t kMaxPixelBytes = int64_t(1) << 28;

// The densest a form of picture data codes what it codes (pixels, the bytes
// of the rows, blocks): at most `units` of them in every `bytes` bytes of
// the file. Taken from the form's own codes, never from what encoders
// usually write, so that no valid picture is refused.
struct sDensest {
    uint64_t units;
    uint64_t bytes;
};

// The fewest bytes of data that code `claimed` units at that density.
constexpr uint64_t FewestBytes(uint64_t claimed, sDensest densest) {
    return (claimed / densest.units + (claimed % densest.units != 0)) * densest.bytes;
}

// Whether `dataBytes` bytes of a file can hold `claimed` units: a header
// claiming more than its file can hold is damaged.
constexpr bool CanHold(uint64_t dataBytes, uint64_t claimed, sDensest densest) {
    return FewestBytes(claimed, densest) <= dataBytes;
}

// Plain rows of a bitmap, one byte for every byte of the rows.
constexpr sDensest kPlainBytes{1, 1};

// The bytes of a bitmap's plain rows: each padded to four bytes, but the
// last, which a valid file may end without its padding.
constexpr uint64_t BitmapRowsBytes(int64_t width, int64_t height, int bitCount) {
    const int64_t paddedRow = (width * bitCount + 31) / 32 * 4;
    const int64_t usedRow = (width * bitCount + 7) / 8;
    return height > 0 ? static_cast<uint64_t>(paddedRow * (height - 1) + usedRow) : 0;
}

}  // namespace platform::picture
