#pragma once
// What the effect loops share: channel access in a surface's pixel format,
// the locked surface pair and the test for transparent source pixels.
#include <algorithm>
#include <cstdint>

#include "game/video/dd_pixels.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"

// The format a surface's pixels are in: BackBufferInfo for the back buffer
// of a full screen on the renderer path, TextureInfo otherwise.
inline const PIXELFORMATINFO& FormatOf(const DDSURFACEDATA* sd) {
    return lpDeviceData && DDIsFullScreenBackBuffer(sd) ? BackBufferInfo : TextureInfo;
}
// The opaque bit of 16-bit texture pixels.
inline uint32_t OpaqueBit() { return (TextureInfo.dwAMax & 1) << TextureInfo.dwAShift; }

// Follows aliases and the virtual back buffer for both surfaces of an effect.
inline void ResolveBoth(DDSURFACEDATA** dest, DDSURFACEDATA** src) {
    DDResolveSurface(dest);
    DDResolveSurface(src);
    DDRedirectBackBuffer(dest);
    DDRedirectBackBuffer(src);
}

// The destination and source of a pixel effect, locked as they are; one lock
// serves both when they are the same surface. Effects only read their
// source, so it is locked for reading: nothing is written back to it.
struct cEffectLocks {
    DDSURFACEDATA* dest = nullptr;
    DDSURFACEDATA* src = nullptr;
    cSurfaceLock d, s;
    bool Lock(DDSURFACEDATA* destination, DDSURFACEDATA* source) {
        dest = destination;
        src = source;
        if (!dest || !src || !d.Lock(dest)) return false;
        return src == dest || s.LockForReading(src);
    }
    const uint8_t* SrcRow(int y) const { return src == dest ? d.Row(y) : s.Row(y); }
    int Bytes() const { return d.BytesPerPixel(); }
    bool InDest(int x, int y) const { return x >= 0 && y >= 0 && x < dest->nWidth && y < dest->nHeight; }
    bool InSrc(int x, int y) const { return x >= 0 && y >= 0 && x < src->nWidth && y < src->nHeight; }
};

// A transparent source pixel under flags 1.
inline bool IsTransparent(uint32_t p, int bpp) {
    if (!lpDeviceData) return p == dwColorKey;
    if (bpp == 16) return (p & 0xA000) == 0;
    return (p >> 24) == 0;
}

// Writes red, green and blue bytes and keeps the fourth.
inline void WriteRgbBytes(uint8_t* row, int x, uint32_t r, uint32_t g, uint32_t b) {
    row[x * 4] = static_cast<uint8_t>(b);
    row[x * 4 + 1] = static_cast<uint8_t>(g);
    row[x * 4 + 2] = static_cast<uint8_t>(r);
}

// Channel values of a 16-bit format widened to 0..255 and narrowed back,
// by table (value * 255 / maximum, value * maximum / 255).
struct cChannelScale {
    uint8_t widen[3][64];
    uint8_t narrow[3][256];
    explicit cChannelScale(const PIXELFORMATINFO& f) {
        const uint32_t max[3] = {f.dwRMax ? f.dwRMax : 1, f.dwGMax ? f.dwGMax : 1, f.dwBMax ? f.dwBMax : 1};
        for (int k = 0; k < 3; ++k) {
            for (uint32_t v = 0; v < 64; ++v) widen[k][v] = static_cast<uint8_t>(std::min<uint32_t>(v, max[k]) * 255 / max[k]);
            for (uint32_t v = 0; v < 256; ++v) narrow[k][v] = static_cast<uint8_t>(v * max[k] / 255);
        }
    }
};
