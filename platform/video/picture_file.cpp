#include "platform/video/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/os/files.h"
#include "platform/text/ascii.h"

namespace platform::video {

namespace {
std::string LowerExtension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return AsciiLowered(name.substr(dot + 1));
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return PictureStatus::Unsupported;
    const std::string ext = LowerExtension(nativePath);
    // TGA has no signature: the type must be named.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, ext == "tga" ? "TGA" : nullptr);
    if (!loaded) return PictureStatus::Unsupported;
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
