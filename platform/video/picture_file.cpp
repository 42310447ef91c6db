#include "platform/video/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/os/files.h"
#include "platform/text/ascii.h"

namespace platform::video {

namespace {

// The bitmap reader's bounds: no side above 32768 pixels, at most 256 MB of
// 32-bit pixels. A few bytes of PNG or JPEG can declare a picture of
// gigabytes, which the decoder would allocate and clear before reading on.
constexpr int64_t kMaxSide = 32768;
constexpr int64_t kMaxPixelBytes = int64_t(1) << 28;

std::string LowerExtension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return AsciiLowered(name.substr(dot + 1));
}

int64_t Le16(const std::vector<uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
int64_t Be16(const std::vector<uint8_t>& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
int64_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int32_t>(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                uint32_t(b[at + 3]) << 24);
}
int64_t Be32(const std::vector<uint8_t>& b, std::size_t at) {
    return int64_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The decoder of a picture's format and the size its header declares.
struct sDeclared {
    SDL_Surface* (*decode)(SDL_RWops*) = nullptr;  // null: none of the formats read here
    int64_t width = 0;
    int64_t height = 0;
};

// The size in the first frame header, found by walking the markers.
sDeclared DeclaredJpeg(const std::vector<uint8_t>& b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return {};
        const uint8_t marker = b[at + 1];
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
            return at + 9 <= b.size() ? sDeclared{IMG_LoadJPG_RW, Be16(b, at + 7), Be16(b, at + 5)} : sDeclared{};
        const int64_t length = Be16(b, at + 2);
        if (length < 2) return {};
        at += 2 + static_cast<std::size_t>(length);
    }
    return {};
}

// Only the formats the authors' system reads, found by their content as it
// finds them (a JPEG named .png still loads); TGA has no signature, so a .tga
// name is read as one. Each goes to its own decoder: the general one takes
// any format it knows (SVG, XCF, ...) under any name and any type given.
sDeclared Declared(const std::vector<uint8_t>& b, bool tgaName) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (tgaName) return b.size() >= 18 ? sDeclared{IMG_LoadTGA_RW, Le16(b, 12), Le16(b, 14)} : sDeclared{};
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0) return {IMG_LoadPNG_RW, Be32(b, 16), Be32(b, 20)};
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        if (Le32(b, 14) == 12) return {IMG_LoadBMP_RW, Le16(b, 18), Le16(b, 20)};  // the OS/2 header
        return {IMG_LoadBMP_RW, Le32(b, 18), std::abs(Le32(b, 22))};
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return DeclaredJpeg(b);
    return {};
}

bool SizeIsReadable(const sDeclared& d) {
    return d.width > 0 && d.height > 0 && d.width <= kMaxSide && d.height <= kMaxSide &&
           d.width * d.height * 4 <= kMaxPixelBytes;
}

}  // namespace

bool IsPictureFileName(const std::string& name) {
    const std::string ext = LowerExtension(name);
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "tga";
}

PictureStatus LoadPictureFile(const std::string& nativePath, cPicture& out) {
    if (!IsPictureFileName(nativePath)) return PictureStatus::Unsupported;
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(nativePath, bytes)) return PictureStatus::CannotOpen;
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return PictureStatus::Unsupported;
    const sDeclared declared = Declared(bytes, LowerExtension(nativePath) == "tga");
    if (!declared.decode || !SizeIsReadable(declared)) return PictureStatus::Unsupported;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return PictureStatus::Unsupported;
    SDL_Surface* loaded = declared.decode(rw);
    SDL_RWclose(rw);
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
