#include "lib/bmp_file.h"

#include <algorithm>
#include <cstring>

#include "lib/little_endian.h"
#include "platform/os/files.h"

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
// Larger bitmaps than this are taken as damaged headers, not pictures.
constexpr int64_t kMaxSide = 32768;
constexpr int64_t kMaxPixelBytes = int64_t(1) << 30;

// 32-bit bit fields are accepted only in the layout that equals plain BGRA.
bool StandardMasks(const uint8_t* masks) {
    return ReadLe32(masks) == 0x00FF0000u && ReadLe32(masks + 4) == 0x0000FF00u && ReadLe32(masks + 8) == 0x000000FFu;
}

}  // namespace

BmpStatus ReadBmp(const std::vector<uint8_t>& bytes, cBmpFile& out) {
    const std::size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < kFileHeaderBytes + 40 || b[0] != 'B' || b[1] != 'M') return BmpStatus::Unsupported;
    const uint32_t pixelOffset = ReadLe32(b + 10);
    const uint8_t* info = b + kFileHeaderBytes;
    const uint32_t headerBytes = ReadLe32(info);
    if (headerBytes < 40 || headerBytes > size - kFileHeaderBytes) return BmpStatus::Unsupported;

    const int64_t width = static_cast<int32_t>(ReadLe32(info + 4));
    const int64_t rawHeight = static_cast<int32_t>(ReadLe32(info + 8));
    const int bitCount = ReadLe16(info + 14);
    const uint32_t compression = ReadLe32(info + 16);
    uint32_t colours = ReadLe32(info + 32);
    const bool topDown = rawHeight < 0;
    const int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return BmpStatus::Unsupported;
    if (bitCount != 8 && bitCount != 24 && bitCount != 32) return BmpStatus::Unsupported;

    std::size_t tableStart = kFileHeaderBytes + headerBytes;
    if (compression == kBiBitfields) {
        // The three masks follow the first 40 header bytes: inside the later
        // headers, after a header too short to hold them.
        const std::size_t masksEnd = kFileHeaderBytes + 40 + 12;
        if (bitCount != 32 || masksEnd > size || !StandardMasks(info + 40)) return BmpStatus::Unsupported;
        tableStart = std::max(tableStart, masksEnd);
    } else if (compression != kBiRgb) {
        return BmpStatus::Unsupported;
    }

    if (colours == 0 && bitCount == 8) colours = 256;
    if (colours > 256) return BmpStatus::Unsupported;
    const std::size_t tableBytes = std::size_t(colours) * 4;
    if (tableStart + tableBytes > size) return BmpStatus::Unsupported;

    const int64_t fileRowBytes = ((width * bitCount + 31) / 32) * 4;
    const int64_t rowBytes = width * (bitCount / 8);
    if (fileRowBytes * height > kMaxPixelBytes) return BmpStatus::Unsupported;
    // Some writers leave the offset 0; the pixels then follow the table.
    const std::size_t dataStart = pixelOffset ? pixelOffset : tableStart + tableBytes;
    if (dataStart < tableStart || dataStart > size ||
        static_cast<uint64_t>(size - dataStart) < static_cast<uint64_t>(fileRowBytes * (height - 1) + rowBytes))
        return BmpStatus::Unsupported;

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.bitCount = bitCount;
    out.rowBytes = static_cast<int>(rowBytes);
    out.palette.assign(b + tableStart, b + tableStart + tableBytes);
    out.pixels.resize(static_cast<std::size_t>(rowBytes * height));
    for (int64_t y = 0; y < height; ++y) {
        const int64_t fileRow = topDown ? y : height - 1 - y;
        std::memcpy(out.pixels.data() + y * rowBytes, b + dataStart + fileRow * fileRowBytes,
                    static_cast<std::size_t>(rowBytes));
    }
    return BmpStatus::Ok;
}

BmpStatus ReadBmpFile(const std::string& nativePath, cBmpFile& out) {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(nativePath, bytes)) return BmpStatus::CannotOpen;
    return ReadBmp(bytes, out);
}
