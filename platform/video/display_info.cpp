/*
 * Reads display and library facts from SDL and memory figures from the OS report, each falling
 * back to a fixed value when SDL's video is not initialised or a query fails.
 */
#include "platform/video/display_info.h"

#include <SDL.h>

#include "platform/os/sysinfo.h"

namespace platform::video {

std::string LibraryVersionText() {
    SDL_version v;
    SDL_GetVersion(&v);
    return "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

std::string VideoDriverName() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

int DisplayRefreshRate() {
    // Querying a display mode needs the video subsystem, so an uninitialised one reports 0 rather
    // than calling in.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
    return mode.refresh_rate;
}

int DesktopBitsPerPixel() {
    SDL_DisplayMode mode;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    // An unreadable or 24-bit format counts as 32, and 15-bit as 16, so a 15-bit desktop reports
    // 16.
    if (bits <= 0 || bits == 24) return 32;
    return bits == 15 ? 16 : bits;
}

void DrawingMemory(unsigned long long* total, unsigned long long* available) {
    // Both figures are physical memory.
    const platform::MemoryInfo m = platform::GetMemoryInfo();
    *total = m.totalPhysical;
    *available = m.freePhysical;
}

}  // namespace platform::video
