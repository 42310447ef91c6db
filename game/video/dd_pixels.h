#pragma once
// Small pixel helpers shared by the library's own pixel loops.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/video/dd_types.h"

namespace platform::video {
struct Rect;
}

inline uint32_t ReadPixel(const uint8_t* row, int x, int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1: return row[x];
    case 2: {
        uint16_t v;
        std::memcpy(&v, row + x * 2, 2);
        return v;
    }
    case 3: return row[x * 3] | (row[x * 3 + 1] << 8) | (uint32_t(row[x * 3 + 2]) << 16);
    default: {
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        return v;
    }
    }
}

inline void WritePixel(uint8_t* row, int x, int bytesPerPixel, uint32_t v) {
    switch (bytesPerPixel) {
    case 1: row[x] = static_cast<uint8_t>(v); break;
    case 2: {
        const uint16_t w = static_cast<uint16_t>(v);
        std::memcpy(row + x * 2, &w, 2);
        break;
    }
    case 3:
        row[x * 3] = static_cast<uint8_t>(v);
        row[x * 3 + 1] = static_cast<uint8_t>(v >> 8);
        row[x * 3 + 2] = static_cast<uint8_t>(v >> 16);
        break;
    default: std::memcpy(row + x * 4, &v, 4); break;
    }
}

// The colour channels of a pixel in a format's own ranges (0..31 for five
// bits): a component is (pixel >> shift) & maximum.
struct cChannels {
    uint32_t r, g, b;
};
inline cChannels Split(uint32_t p, const PIXELFORMATINFO& f) {
    return cChannels{(p >> f.dwRShift) & f.dwRMax, (p >> f.dwGShift) & f.dwGMax, (p >> f.dwBShift) & f.dwBMax};
}
inline uint32_t Join(cChannels c, const PIXELFORMATINFO& f) {
    return ((c.r & f.dwRMax) << f.dwRShift) | ((c.g & f.dwGMax) << f.dwGShift) | ((c.b & f.dwBMax) << f.dwBShift);
}

inline uint32_t Widen5(uint32_t c) { return (c << 3) | (c >> 2); }
// A1R5G5B5 as 0xAARRGGBB.
inline uint32_t Argb1555ToArgb(uint32_t p) {
    return ((p & 0x8000) ? 0xFF000000u : 0u) | (Widen5((p >> 10) & 31) << 16) | (Widen5((p >> 5) & 31) << 8) |
           Widen5(p & 31);
}

// True when the surface is BackBuffer of a full screen (its pixels are then
// in BackBufferInfo, not TextureInfo).
bool DDIsFullScreenBackBuffer(const DDSURFACEDATA* sd);
// A 16-bit texture pixel in the back buffer's format of a full screen: red
// and blue moved to their places, the five green bits doubled into six.
uint32_t Texture16ToBack16(uint32_t p);
// True for a "Direct3D" surface whose texture lives in system memory (the
// renderer cannot draw into it; blits go by pixels).
inline bool InSystemMemory(const DDSURFACEDATA* sd) { return sd->lpDT && sd->lpDT->bSystemMem; }
// Rectangle r of a "Direct3D" render-target texture as 0xAARRGGBB, r.w per
// row; texels outside the texture are 0. Only the rectangle is read.
bool DDReadTexelsArgb(DDSURFACEDATA* sd, const platform::video::Rect& r, std::vector<uint32_t>& out);
// Draws w x h texels (0xAARRGGBB, w per row) onto rectangle d of the
// renderer's current target, blended by their alpha, mirrored when flipX:
// what the renderer's own colour operations cannot compute is drawn so.
void DDDrawTexelsArgb(const uint32_t* texels, int w, int h, const platform::video::Rect& d, bool flipX);
