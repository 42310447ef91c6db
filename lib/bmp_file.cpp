#include "lib/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>

#include "lib/little_endian.h"
#include "platform/os/files.h"
#include "platform/os/picture_bounds.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr uint32_t kOs2CoreHeaderBytes = 12;
constexpr uint32_t kOs2HeaderBytes = 64;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
using platform::picture::kMaxPixelBytes;
using platform::picture::kMaxSide;
// The fields read from any information header lie in its first 40 bytes.
constexpr uint32_t kFieldsReadBytes = kInfoHeaderBytes;

// Where the reader takes a bitmap's bytes from, a range at a time: the
// headers, the colour table and the pixel data are asked for where they lie,
// so a file is read only as far as its picture needs.
class cBmpSource {
public:
    virtual ~cBmpSource() = default;
    virtual std::size_t Size() const = 0;
    // n (> 0) bytes at the offset, valid while the source lives; null when
    // they are not all there.
    virtual const uint8_t* Range(std::size_t offset, std::size_t n) = 0;
};

class cMemorySource : public cBmpSource {
public:
    explicit cMemorySource(const std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    std::size_t Size() const override { return m_Bytes.size(); }
    const uint8_t* Range(std::size_t offset, std::size_t n) override {
        return offset <= m_Bytes.size() && n <= m_Bytes.size() - offset ? m_Bytes.data() + offset : nullptr;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
};

class cFileSource : public cBmpSource {
public:
    explicit cFileSource(platform::cRegularFileReader& file) : m_File(file) {}
    std::size_t Size() const override { return m_File.Size(); }
    const uint8_t* Range(std::size_t offset, std::size_t n) override {
        if (offset > m_File.Size() || n > m_File.Size() - offset) return nullptr;
        std::vector<uint8_t>& piece = m_Pieces.emplace_back(n);
        // A file that shrank under the read gives fewer bytes: cut short.
        return m_File.ReadAt(offset, piece.data(), n) == n ? piece.data() : nullptr;
    }

private:
    platform::cRegularFileReader& m_File;
    std::deque<std::vector<uint8_t>> m_Pieces;
};

// What the headers say, checked against each other and the file's length.
struct cLayout {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t masks[4] = {};  // red, green, blue, alpha (bit fields only)
    std::size_t tableStart = 0;
    std::size_t tableEntries = 0;
    int entryBytes = 4;      // 3 in OS/2 1.x colour tables
    std::size_t dataStart = 0;
    std::size_t dataEnd = 0;  // run-length data ends here
};

// One colour channel of a bit-field pixel.
struct cChannel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    int width = 0;  // bits
};

bool MakeChannel(uint32_t mask, cChannel& out) {
    out = cChannel();
    if (mask == 0) return true;
    int shift = 0;
    while (!(mask >> shift & 1u)) ++shift;
    const uint32_t bits = mask >> shift;
    if ((bits & (bits + 1)) != 0) return false;  // not one run of bits
    out.mask = mask;
    out.shift = shift;
    out.max = bits;
    while (out.width < 32 && (bits >> out.width) != 0) ++out.width;
    return true;
}

// A channel's value as 8 bits, the way the common decoders widen it: its
// bits repeated until 8 are filled (5 bits: v << 3 | v >> 2), so that 0 and
// the highest value become 0 and 255; a wider channel keeps its top 8 bits.
uint8_t Expand(uint32_t pixel, const cChannel& c) {
    if (c.max == 0) return 0;
    const uint32_t v = (pixel & c.mask) >> c.shift;
    const int bits = c.width;
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    uint32_t repeated = 0;
    int filled = 0;
    for (; filled < 8; filled += bits) repeated = repeated << bits | v;
    return static_cast<uint8_t>(repeated >> (filled - 8));
}

bool IsOs2Header(uint32_t headerBytes) {
    return headerBytes == kOs2HeaderBytes || (headerBytes >= 16 && headerBytes < kInfoHeaderBytes);
}

// A field of the information header, 0 when the header is too short to hold it.
uint32_t Field32(const uint8_t* info, uint32_t headerBytes, uint32_t offset) {
    return offset + 4 <= headerBytes ? ReadLe32(info + offset) : 0;
}
uint16_t Field16(const uint8_t* info, uint32_t headerBytes, uint32_t offset) {
    return offset + 2 <= headerBytes ? ReadLe16(info + offset) : 0;
}

bool FormMatches(int bitCount, uint32_t compression) {
    switch (compression) {
    case kBiRgb: return true;
    case kBiRle8: return bitCount == 8;
    case kBiRle4: return bitCount == 4;
    case kBiBitfields: return bitCount == 16 || bitCount == 32;
    default: return false;
    }
}

uint64_t PlainRowsBytes(const cLayout& l) { return platform::picture::BitmapRowsBytes(l.width, l.height, l.bitCount); }

// The headers and the colour table: every size is checked before it is used.
BmpStatus ReadLayout(cBmpSource& src, cLayout& l) {
    const std::size_t size = src.Size();
    // The file header and the fields of the information header, at once.
    const uint8_t* b = src.Range(0, std::min<std::size_t>(size, kFileHeaderBytes + kFieldsReadBytes));
    if (size < 2 || !b || b[0] != 'B' || b[1] != 'M') return BmpStatus::Unsupported;
    if (size < kFileHeaderBytes + 4) return BmpStatus::Damaged;
    const uint32_t pixelOffset = ReadLe32(b + 10);
    const uint32_t headerBytes = ReadLe32(b + kFileHeaderBytes);
    if (headerBytes < kOs2CoreHeaderBytes || headerBytes > size - kFileHeaderBytes ||
        (headerBytes > kOs2CoreHeaderBytes && headerBytes < 16))
        return BmpStatus::Damaged;
    const uint8_t* info = b + kFileHeaderBytes;  // headerBytes fit in the file: so do the fields read

    uint32_t colours = 0;
    if (headerBytes == kOs2CoreHeaderBytes) {
        l.width = ReadLe16(info + 4);
        l.height = ReadLe16(info + 6);
        l.bitCount = ReadLe16(info + 10);
        l.entryBytes = 3;
    } else {
        l.width = static_cast<int32_t>(ReadLe32(info + 4));
        const int64_t rawHeight = static_cast<int32_t>(ReadLe32(info + 8));
        l.topDown = rawHeight < 0;
        l.height = l.topDown ? -rawHeight : rawHeight;
        l.bitCount = Field16(info, headerBytes, 14);
        l.compression = Field32(info, headerBytes, 16);
        colours = Field32(info, headerBytes, 32);
        // OS/2 2.x numbers its compressions otherwise from 3 on (Huffman, 24-bit runs).
        if (IsOs2Header(headerBytes) && l.compression > kBiRle4) return BmpStatus::Unsupported;
    }
    const int bits = l.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return BmpStatus::Unsupported;
    if (l.compression > kBiBitfields) return BmpStatus::Unsupported;
    if (!FormMatches(bits, l.compression)) return BmpStatus::Damaged;
    if (l.width <= 0 || l.height <= 0 || l.width > kMaxSide || l.height > kMaxSide) return BmpStatus::Damaged;
    const int outBytes = bits <= 8 ? 1 : bits == 32 ? 4 : 3;
    if (l.width * l.height * outBytes > kMaxPixelBytes) return BmpStatus::Damaged;
    const bool runLength = l.compression == kBiRle8 || l.compression == kBiRle4;
    if (runLength && l.topDown) return BmpStatus::Damaged;  // run-length rows go bottom-up only

    l.tableStart = kFileHeaderBytes + headerBytes;
    if (l.compression == kBiBitfields) {
        // Inside the V2 and later headers; after the 40-byte header (or one
        // too short to hold them) otherwise.
        const std::size_t masksAt = kFileHeaderBytes + kInfoHeaderBytes;
        const uint8_t* masks = src.Range(masksAt, headerBytes >= 56 ? 16 : 12);
        if (!masks) return BmpStatus::Damaged;
        for (int i = 0; i < 3; ++i) l.masks[i] = ReadLe32(masks + 4 * i);
        if (headerBytes >= 56) l.masks[3] = ReadLe32(masks + 12);
        l.tableStart = std::max(l.tableStart, masksAt + 12);
    } else if (bits == 16) {
        l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
    }

    if (colours == 0 && bits <= 8) colours = 1u << bits;
    if (colours > 256) return BmpStatus::Damaged;
    l.tableEntries = colours;
    // A table that runs into the pixels ends where they start.
    if (pixelOffset >= l.tableStart && pixelOffset < l.tableStart + l.tableEntries * l.entryBytes)
        l.tableEntries = (pixelOffset - l.tableStart) / l.entryBytes;
    if (l.tableStart + l.tableEntries * l.entryBytes > size) return BmpStatus::Damaged;
    // Some writers leave the offset 0; the pixels then follow the table.
    l.dataStart = pixelOffset ? pixelOffset : l.tableStart + l.tableEntries * l.entryBytes;
    if (l.dataStart >= size) return BmpStatus::Damaged;
    l.dataEnd = size;
    const uint32_t imageBytes = headerBytes >= 24 ? ReadLe32(info + 20) : 0;
    if (runLength && imageBytes > 0 && imageBytes < size - l.dataStart) l.dataEnd = l.dataStart + imageBytes;
    // Plain rows the file cannot hold: refused before the pixels are allocated.
    if (!runLength && !platform::picture::CanHold(size - l.dataStart, PlainRowsBytes(l), platform::picture::kPlainBytes))
        return BmpStatus::Damaged;
    return BmpStatus::Ok;
}

BmpStatus ReadTable(cBmpSource& src, const cLayout& l, cBmpFile& out) {
    out.palette.assign(l.tableEntries * 4, 0);
    if (l.tableEntries == 0) return BmpStatus::Ok;
    const uint8_t* e = src.Range(l.tableStart, l.tableEntries * l.entryBytes);
    if (!e) return BmpStatus::Damaged;
    for (std::size_t i = 0; i < l.tableEntries; ++i, e += l.entryBytes) std::memcpy(&out.palette[i * 4], e, 3);
    return BmpStatus::Ok;
}

// Plain rows: the rows the header declares are read, and nothing behind them
// (the layout made sure the file holds them).
BmpStatus ReadRows(cBmpSource& src, const cLayout& l, cBmpFile& out) {
    const int64_t fileRowBytes = ((l.width * l.bitCount + 31) / 32) * 4;
    const uint64_t rowsBytes = PlainRowsBytes(l);
    cChannel channels[4];
    if (l.compression == kBiBitfields || l.bitCount == 16) {
        const uint32_t inPixel = l.bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        uint32_t seen = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t m = l.masks[i];
            if (!MakeChannel(m, channels[i]) || (m & ~inPixel) || (m & seen) || (i < 3 && m == 0))
                return BmpStatus::Damaged;
            seen |= m;
        }
    }
    const uint8_t* rows = src.Range(l.dataStart, static_cast<std::size_t>(rowsBytes));
    if (!rows) return BmpStatus::Damaged;
    for (int64_t y = 0; y < l.height; ++y) {
        const int64_t fileRow = l.topDown ? y : l.height - 1 - y;
        const uint8_t* in = rows + fileRow * fileRowBytes;
        uint8_t* o = out.pixels.data() + y * out.rowBytes;
        if (l.bitCount == 1 || l.bitCount == 4) {
            const int perByte = 8 / l.bitCount;
            const unsigned mask = (1u << l.bitCount) - 1;
            for (int64_t x = 0; x < l.width; ++x) {
                const int shift = 8 - l.bitCount * (1 + static_cast<int>(x % perByte));
                o[x] = static_cast<uint8_t>((in[x / perByte] >> shift) & mask);
            }
        } else if (l.bitCount == 16 || l.compression == kBiBitfields) {
            const int inBytes = l.bitCount / 8;
            for (int64_t x = 0; x < l.width; ++x) {
                const uint8_t* p = in + x * inBytes;
                const uint32_t v = inBytes == 2 ? ReadLe16(p) : ReadLe32(p);
                uint8_t* px = o + x * out.bitCount / 8;
                px[0] = Expand(v, channels[2]);
                px[1] = Expand(v, channels[1]);
                px[2] = Expand(v, channels[0]);
                if (out.bitCount == 32) px[3] = Expand(v, channels[3]);
            }
        } else {
            std::memcpy(o, in, static_cast<std::size_t>(out.rowBytes));
        }
    }
    return BmpStatus::Ok;
}

// The most bytes of codes a valid run-length picture can hold: every pixel
// placed or passed by the longest code that can (a 4-byte move), an end of
// line on every row and the end of the bitmap. Codes beyond are never read.
std::size_t MostRunLengthBytes(const cLayout& l) {
    return static_cast<std::size_t>(4 * l.width * l.height + 2 * l.height + 2);
}

// The run-length codes as far as a valid picture of the declared size can
// reach; null when the file ends before them.
const uint8_t* RunLengthCodes(cBmpSource& src, const cLayout& l, std::size_t& length) {
    length = std::min(l.dataEnd - l.dataStart, MostRunLengthBytes(l));
    return src.Range(l.dataStart, length);
}

// Run-length codes, 8 or 4 bits a pixel: runs, ends of line, the end of the
// bitmap, delta moves and literal runs. Pixels never written stay index 0.
// Codes past a row, moves past the image and data that ends inside a code
// (or before the image is complete) make the file damaged. Without an
// output the codes are only checked: the moves and the end codes may leave
// any part of a picture unwritten, so no count of bytes bounds the size a
// valid file declares, but codes that cannot make the picture are refused
// before its pixels are allocated.
BmpStatus WalkRunLength(const uint8_t* p, std::size_t length, const cLayout& l, cBmpFile* out) {
    const uint8_t* const end = p + length;
    const bool four = l.compression == kBiRle4;
    const int64_t w = l.width, h = l.height;
    int64_t x = 0, y = 0;  // y counts rows from the bottom
    auto put = [&](int64_t px, uint8_t index) { out->pixels[static_cast<std::size_t>((h - 1 - y) * w + px)] = index; };
    while (true) {
        if (end - p < 2) {
            // Data that stops without its end code: whole when every row was reached.
            return (p == end && (y >= h || (y == h - 1 && x == w))) ? BmpStatus::Ok : BmpStatus::Damaged;
        }
        const int count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            if (y >= h || x + count > w) return BmpStatus::Damaged;
            for (int i = 0; out && i < count; ++i)
                put(x + i, four ? static_cast<uint8_t>(i % 2 ? value & 15 : value >> 4) : static_cast<uint8_t>(value));
            x += count;
            continue;
        }
        switch (value) {
        case 0:  // end of line
            if (y >= h) return BmpStatus::Damaged;
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return BmpStatus::Ok;
        case 2: {  // delta move
            if (end - p < 2) return BmpStatus::Damaged;
            x += p[0];
            y += p[1];
            p += 2;
            if (x > w || y >= h) return BmpStatus::Damaged;
            break;
        }
        default: {  // literal pixels, padded to a whole word
            const int n = value;
            const std::ptrdiff_t used = four ? (n + 1) / 2 : n;
            const std::ptrdiff_t padded = (used + 1) & ~std::ptrdiff_t(1);
            if (end - p < used || y >= h || x + n > w) return BmpStatus::Damaged;
            for (int i = 0; out && i < n; ++i)
                put(x + i, four ? static_cast<uint8_t>(i % 2 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
            x += n;
            p += std::min(padded, end - p);
            break;
        }
        }
    }
}

}  // namespace

uint32_t cBmpFile::IndexColour(int index) const {
    if (palette.empty()) return 0;
    if (index < 0 || index >= PaletteEntries()) index = 0;
    const uint8_t* e = palette.data() + static_cast<std::size_t>(index) * 4;
    return (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
}

namespace {

BmpStatus ReadFrom(cBmpSource& src, cBmpFile& out) {
    cLayout l;
    const BmpStatus layout = ReadLayout(src, l);
    if (layout != BmpStatus::Ok) return layout;
    cBmpFile bmp;
    bmp.width = static_cast<int>(l.width);
    bmp.height = static_cast<int>(l.height);
    bmp.fileBitCount = l.bitCount;
    bmp.bitCount = l.bitCount <= 8 ? 8 : l.bitCount == 32 ? 32 : 24;
    bmp.rowBytes = bmp.width * (bmp.bitCount / 8);
    if (ReadTable(src, l, bmp) != BmpStatus::Ok) return BmpStatus::Damaged;
    const bool runLength = l.compression == kBiRle8 || l.compression == kBiRle4;
    std::size_t codesLength = 0;
    const uint8_t* codes = runLength ? RunLengthCodes(src, l, codesLength) : nullptr;
    if (runLength && (!codes || WalkRunLength(codes, codesLength, l, nullptr) != BmpStatus::Ok))
        return BmpStatus::Damaged;
    bmp.pixels.assign(static_cast<std::size_t>(bmp.rowBytes) * bmp.height, 0);
    const BmpStatus read = runLength ? WalkRunLength(codes, codesLength, l, &bmp) : ReadRows(src, l, bmp);
    if (read != BmpStatus::Ok) return read;
    out = std::move(bmp);
    return BmpStatus::Ok;
}

}  // namespace

BmpStatus ReadBmp(const std::vector<uint8_t>& bytes, cBmpFile& out) {
    cMemorySource src(bytes);
    return ReadFrom(src, out);
}

BmpStatus ReadBmp(platform::cRegularFileReader& file, cBmpFile& out) {
    cFileSource src(file);
    return ReadFrom(src, out);
}

BmpStatus ReadBmpFile(const std::string& nativePath, cBmpFile& out) {
    // Any size: only what the picture needs is read.
    platform::cRegularFileReader file;
    if (file.Open(nativePath, std::numeric_limits<std::size_t>::max()) != platform::eFileRead::Read)
        return BmpStatus::CannotOpen;
    return ReadBmp(file, out);
}

namespace {

// File and information headers of an uncompressed bottom-up bitmap at 72 dots
// per inch; a table of tableEntries colours follows them.
std::vector<uint8_t> BmpHeaders(int width, int height, uint16_t bitCount, uint32_t tableEntries,
                                uint32_t imageBytes) {
    const uint32_t offset = 14 + 40 + tableEntries * 4;
    std::vector<uint8_t> out;
    out.reserve(offset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    AppendLe32(out, offset + imageBytes);
    AppendLe32(out, 0);
    AppendLe32(out, offset);
    AppendLe32(out, 40);
    AppendLe32(out, static_cast<uint32_t>(width));
    AppendLe32(out, static_cast<uint32_t>(height));
    AppendLe16(out, 1);
    AppendLe16(out, bitCount);
    AppendLe32(out, 0);  // no compression
    AppendLe32(out, imageBytes);
    AppendLe32(out, 2835);  // 72 dots per inch
    AppendLe32(out, 2835);
    AppendLe32(out, tableEntries);
    AppendLe32(out, 0);
    return out;
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const uint32_t* pixels, int width, int height) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    std::vector<uint8_t> out = BmpHeaders(width, height, 24, 0, rowBytes * static_cast<uint32_t>(height));
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            out.push_back(static_cast<uint8_t>(row[x]));
            out.push_back(static_cast<uint8_t>(row[x] >> 8));
            out.push_back(static_cast<uint8_t>(row[x] >> 16));
        }
        out.resize(out.size() + (rowBytes - static_cast<uint32_t>(width) * 3), 0);
    }
    return out;
}

std::vector<uint8_t> EncodeBmp8(const uint8_t* indices, int width, int height, const uint32_t* palette256) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) + 3) & ~3u;
    std::vector<uint8_t> out = BmpHeaders(width, height, 8, 256, rowBytes * static_cast<uint32_t>(height));
    for (int i = 0; i < 256; ++i) {
        AppendLe32(out, palette256[i] & 0x00FFFFFFu);  // blue, green, red, zero
    }
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = indices + static_cast<std::size_t>(y) * width;
        out.insert(out.end(), row, row + width);
        out.resize(out.size() + (rowBytes - static_cast<uint32_t>(width)), 0);
    }
    return out;
}
