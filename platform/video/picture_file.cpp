#include "platform/video/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/os/files.h"
#include "platform/text/ascii.h"

namespace platform::video {

namespace {

// The bitmap reader's bounds: no side above 32768 pixels, at most 256 MB of
// 32-bit pixels. A few bytes of PNG or JPEG can declare a picture of
// gigabytes, which the decoder would allocate and clear before reading on.
constexpr int64_t kMaxSide = 32768;
constexpr int64_t kMaxPixelBytes = int64_t(1) << 28;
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
    // n bytes at the offset, or null when the file (or the look) ends before.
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

// The decoder of a picture's format and the size its header declares.
struct sDeclared {
    SDL_Surface* (*decode)(SDL_RWops*) = nullptr;  // null: none of the formats read here
    int64_t width = 0;
    int64_t height = 0;
};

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
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            const uint8_t* frame = head.At(at, 9);
            return frame ? sDeclared{IMG_LoadJPG_RW, Be16(frame + 7), Be16(frame + 5)} : sDeclared{};
        }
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
        return b ? sDeclared{IMG_LoadTGA_RW, Le16(b + 12), Le16(b + 14)} : sDeclared{};
    }
    if (const uint8_t* b = head.At(0, 24); b && std::memcmp(b, kPng, 8) == 0)
        return {IMG_LoadPNG_RW, Be32(b + 16), Be32(b + 20)};
    if (const uint8_t* b = head.At(0, 26); b && b[0] == 'B' && b[1] == 'M') {
        if (Le32(b + 14) == 12) return {IMG_LoadBMP_RW, Le16(b + 18), Le16(b + 20)};  // the OS/2 header
        return {IMG_LoadBMP_RW, Le32(b + 18), std::abs(Le32(b + 22))};
    }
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
    if (!declared.decode || !SizeIsReadable(declared)) return PictureStatus::Unsupported;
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
