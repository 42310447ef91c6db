#include "platform/video/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/os/files.h"
#include "platform/os/picture_bounds.h"
#include "platform/text/ascii.h"

namespace platform::video {

namespace {

// The bounds of every picture reader (32-bit pixels here). A few bytes of
// PNG or JPEG can declare a picture of gigabytes, which the decoder would
// allocate and clear before reading on.
using picture::kMaxPixelBytes;
using picture::kMaxSide;
using picture::sDensest;
// What a picture file holds besides its pixels, at most: colour profiles,
// thumbnails, comments. The picture's own header lies within it.
constexpr std::size_t kMostMetadataBytes = std::size_t{16} << 20;
// Bytes a pixel takes at most in any form read here (16-bit channels with
// alpha, and JPEG's worst coding, stay far below).
constexpr int64_t kMostBytesPerPixel = 16;

std::string LowerExtension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return AsciiLowered(name.substr(dot + 1));
}

// The start of a picture file, read as far as the look at its header goes:
// a piece first, more (doubling) only when a header lies further in, never
// past the metadata a picture can carry.
class cFileHead {
public:
    explicit cFileHead(platform::cRegularFileReader& file) : m_File(file) {}
    // n bytes at the offset, or null when the file (or the look) ends before;
    // valid until the next call.
    const uint8_t* At(std::size_t offset, std::size_t n) {
        const std::size_t end = offset + n;
        if (end > m_File.Size() || end > kMostMetadataBytes) return nullptr;
        if (end > m_Bytes.size()) {
            std::size_t want = std::max<std::size_t>(m_Bytes.empty() ? kFirstPiece : 2 * m_Bytes.size(), end);
            want = std::min({want, m_File.Size(), kMostMetadataBytes});
            const std::size_t had = m_Bytes.size();
            m_Bytes.resize(want);
            m_Bytes.resize(had + m_File.ReadAt(had, m_Bytes.data() + had, want - had));
            if (end > m_Bytes.size()) return nullptr;  // the file shrank
        }
        return m_Bytes.data() + offset;
    }

private:
    static constexpr std::size_t kFirstPiece = 4096;
    platform::cRegularFileReader& m_File;
    std::vector<uint8_t> m_Bytes;
};

int64_t Le16(const uint8_t* b) { return b[0] | (b[1] << 8); }
int64_t Be16(const uint8_t* b) { return (b[0] << 8) | b[1]; }
int64_t Le32(const uint8_t* b) {
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}
int64_t Be32(const uint8_t* b) { return int64_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]; }

// The decoder of a picture's format, the size its header declares and the
// fewest bytes a valid file of that size and form has: every decoder here
// allocates the whole picture from the header and only then reads its data,
// so a shorter file is refused before (a few bytes could otherwise claim
// hundreds of megabytes, allocated, cleared and converted).
struct sDeclared {
    SDL_Surface* (*decode)(SDL_RWops*) = nullptr;  // null: none of the formats read here
    int64_t width = 0;
    int64_t height = 0;
    uint64_t fewestFileBytes = 0;
};

// A side as far as the bounds matter: products of sides stay small before
// the size is checked.
uint64_t Side(int64_t side) { return static_cast<uint64_t>(std::clamp<int64_t>(side, 0, kMaxSide + 1)); }

// TGA codes pixels of 1 to 4 bytes plain or in packets: a run packet gives
// up to 128 pixels from a count byte and one pixel. The pixels follow the
// header, the image's identification and the colour map (runs may go on
// from one row to the next).
sDeclared DeclaredTga(const uint8_t* b) {
    sDeclared d{IMG_LoadTGA_RW, Le16(b + 12), Le16(b + 14)};
    const uint64_t pixelBytes = std::max(1, (b[16] + 7) / 8);
    const uint64_t mapBytes = b[1] ? Le16(b + 5) * uint64_t((b[7] + 7) / 8) : 0;
    const bool runs = (b[2] & 8) != 0;
    const sDensest densest = runs ? sDensest{128, 1 + pixelBytes} : sDensest{1, pixelBytes};
    d.fewestFileBytes = 18 + b[0] + mapBytes + picture::FewestBytes(Side(d.width) * Side(d.height), densest);
    return d;
}

// PNG's rows, a filter byte before each (every row of the picture is in
// one of the interlaced passes), come through deflate, which codes at most
// 258 bytes in two bits (1032 to a byte). They follow the signature and the
// header chunk (33 bytes).
sDeclared DeclaredPng(const uint8_t* b) {
    sDeclared d{IMG_LoadPNG_RW, Be32(b + 16), Be32(b + 20)};
    static const uint8_t kChannels[7] = {1, 1, 3, 1, 2, 1, 4};  // by colour type; 1 for types that are none
    const uint64_t bits = uint64_t(b[24]) * (b[25] < 7 ? kChannels[b[25]] : 1);
    const uint64_t w = Side(d.width), h = Side(d.height);
    d.fewestFileBytes = 33 + picture::FewestBytes(h + (w * h * bits + 7) / 8, sDensest{1032, 1});
    return d;
}

// The bitmaps SDL reads here (a bitmap named .png): plain rows as the
// bitmap reader takes them, after the smallest headers. Run-length codes
// may leave any part of a picture unwritten: no count of bytes bounds them.
sDeclared DeclaredBmp(cFileHead& head) {
    const uint8_t* b = head.At(0, 26);
    const int64_t headerBytes = Le32(b + 14);
    if (headerBytes == 12) {  // the OS/2 header: plain rows only
        sDeclared d{IMG_LoadBMP_RW, Le16(b + 18), Le16(b + 20)};
        d.fewestFileBytes = 14 + 12 + picture::BitmapRowsBytes(Side(d.width), Side(d.height), int(Le16(b + 24)));
        return d;
    }
    sDeclared d{IMG_LoadBMP_RW, Le32(b + 18), std::abs(Le32(b + 22))};
    const uint8_t* info = headerBytes >= 40 ? head.At(0, 34) : nullptr;
    if (info && (Le32(info + 30) == 0 || Le32(info + 30) == 3))  // plain rows or bit fields
        d.fewestFileBytes = 14 + 40 + picture::BitmapRowsBytes(Side(d.width), Side(d.height), int(Le16(info + 28)));
    return d;
}

// The bits a block of 8 x 8 samples takes at the least in a JPEG process
// the decoder reads, 0 for none or no bound. Huffman codes are one bit at
// the least: a sequential block codes its DC difference and at least one
// AC code (the end of block), a progressive one its DC difference in the
// first DC scan, which comes first for every component (later scans can
// pass 32767 blocks in one code). An arithmetic coder adapts to a likely
// decision until it costs about 1/32768 bit: no useful bound.
int LeastBitsPerBlock(uint8_t frameMarker) {
    switch (frameMarker) {
    case 0xC0:  // baseline
    case 0xC1:  // extended sequential
        return 2;
    case 0xC2:  // progressive
        return 1;
    default:
        return 0;
    }
}

// The size in a frame header, and the fewest bytes after it that code every
// block of each component (of the one with the fewest blocks).
sDeclared DeclaredJpegFrame(cFileHead& head, std::size_t at) {
    const uint8_t* frame = head.At(at, 10);
    if (!frame) return {};
    sDeclared d{IMG_LoadJPG_RW, Be16(frame + 7), Be16(frame + 5)};
    const std::size_t frameEnd = at + 2 + static_cast<std::size_t>(Be16(frame + 2));
    const int leastBits = LeastBitsPerBlock(frame[1]);
    const int components = frame[9];
    const uint8_t* c = head.At(at + 10, 3 * static_cast<std::size_t>(components));  // frame may move
    if (!c || components == 0 || leastBits == 0) return d;
    int hMax = 0, vMax = 0;
    for (int i = 0; i < components; ++i) hMax = std::max(hMax, c[3 * i + 1] >> 4), vMax = std::max(vMax, c[3 * i + 1] & 15);
    uint64_t blocks = UINT64_MAX;
    for (int i = 0; i < components; ++i) {
        const int h = c[3 * i + 1] >> 4, v = c[3 * i + 1] & 15;
        if (h == 0 || v == 0) return d;  // the decoder refuses these
        const uint64_t samplesWide = (Side(d.width) * h + hMax - 1) / hMax;
        const uint64_t samplesHigh = (Side(d.height) * v + vMax - 1) / vMax;
        blocks = std::min(blocks, ((samplesWide + 7) / 8) * ((samplesHigh + 7) / 8));
    }
    d.fewestFileBytes = frameEnd + picture::FewestBytes(blocks, sDensest{uint64_t(8 / leastBits), 1});
    return d;
}

// The size in the first frame header, found by walking the markers.
sDeclared DeclaredJpeg(cFileHead& head) {
    std::size_t at = 2;
    while (const uint8_t* m = head.At(at, 4)) {
        if (m[0] != 0xFF) return {};
        const uint8_t marker = m[1];
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a segment
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return {};  // the image ends or starts before any frame header
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return DeclaredJpegFrame(head, at);
        const int64_t length = Be16(m + 2);
        if (length < 2) return {};
        at += 2 + static_cast<std::size_t>(length);
    }
    return {};
}

// Only the formats the authors' system reads, found by their content as it
// finds them (a JPEG named .png still loads); TGA has no signature, so a .tga
// name is read as one. Each goes to its own decoder: the general one takes
// any format it knows (SVG, XCF, ...) under any name and any type given.
sDeclared Declared(cFileHead& head, bool tgaName) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (tgaName) {
        const uint8_t* b = head.At(0, 18);
        return b ? DeclaredTga(b) : sDeclared{};
    }
    if (const uint8_t* b = head.At(0, 26); b && std::memcmp(b, kPng, 8) == 0) return DeclaredPng(b);
    if (const uint8_t* b = head.At(0, 26); b && b[0] == 'B' && b[1] == 'M') return DeclaredBmp(head);
    if (const uint8_t* b = head.At(0, 4); b && b[0] == 0xFF && b[1] == 0xD8) return DeclaredJpeg(head);
    return {};
}

bool SizeIsReadable(const sDeclared& d) {
    return d.width > 0 && d.height > 0 && d.width <= kMaxSide && d.height <= kMaxSide &&
           d.width * d.height * 4 <= kMaxPixelBytes;
}

// The decoder's view of the file: read where it asks, as far as it goes
// (never the bytes behind the picture's end), and no further than a valid
// file of the declared size can reach.
struct sPictureStream {
    platform::cRegularFileReader* file;
    std::size_t length;  // what the decoder may see
    std::size_t position = 0;
};

sPictureStream& StreamOf(SDL_RWops* rw) { return *static_cast<sPictureStream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL StreamSize(SDL_RWops* rw) { return static_cast<Sint64>(StreamOf(rw).length); }

Sint64 SDLCALL StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    sPictureStream& s = StreamOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.position)
                                                                             : static_cast<Sint64>(s.length);
    if (offset < -base || offset > INT64_MAX - base) return SDL_SetError("seek out of range");
    s.position = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(s.position);
}

size_t SDLCALL StreamRead(SDL_RWops* rw, void* to, size_t size, size_t count) {
    sPictureStream& s = StreamOf(rw);
    if (size == 0 || s.position >= s.length) return 0;
    const std::size_t wanted = std::min(count, (s.length - s.position) / size) * size;
    const std::size_t got = s.file->ReadAt(s.position, to, wanted);
    s.position += got;
    return got / size;
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("read only");
    return 0;
}

int SDLCALL StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

SDL_Surface* Decode(const sDeclared& declared, platform::cRegularFileReader& file) {
    const int64_t most = declared.width * declared.height * kMostBytesPerPixel + declared.height * kMostBytesPerPixel;
    sPictureStream stream{&file, std::min(file.Size(), static_cast<std::size_t>(most) + kMostMetadataBytes)};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    SDL_Surface* loaded = declared.decode(rw);
    SDL_RWclose(rw);
    return loaded;
}

}  // namespace

bool IsPictureFileName(const std::string& name) {
    const std::string ext = LowerExtension(name);
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "tga";
}

PictureStatus LoadPictureFile(const std::string& nativePath, cPicture& out) {
    if (!IsPictureFileName(nativePath)) return PictureStatus::Unsupported;
    // Any size: the decoder reads only as far as its picture goes.
    platform::cRegularFileReader file;
    if (file.Open(nativePath, std::numeric_limits<std::size_t>::max()) != platform::eFileRead::Read)
        return PictureStatus::CannotOpen;
    cFileHead head(file);
    const sDeclared declared = Declared(head, LowerExtension(nativePath) == "tga");
    if (!declared.decode || !SizeIsReadable(declared) || file.Size() < declared.fewestFileBytes)
        return PictureStatus::Unsupported;
    SDL_Surface* loaded = Decode(declared, file);
    if (!loaded) return PictureStatus::Unsupported;
    if (loaded->w <= 0 || loaded->h <= 0) {
        SDL_FreeSurface(loaded);
        return PictureStatus::Unsupported;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_BGRA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return PictureStatus::Unsupported;
    out.width = s->w;
    out.height = s->h;
    out.bgra.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.bgra.data() + static_cast<std::size_t>(y) * s->w * 4,
                    static_cast<const uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return PictureStatus::Ok;
}

}  // namespace platform::video
