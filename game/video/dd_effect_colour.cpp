// Colour effect blits: tint, translucency, screen colour, the software fade
// and the 8-bit blend table.
#include <algorithm>
#include <vector>

#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_effect_pixels.h"
#include "game/video/dd_surface.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "platform/video/pixels.h"

// Zero-filled as a global until DDLoadBlendTable copies a file's first 65536 bytes into it.
uint8_t BlendTable[65536];

namespace {

// Repeated mixes stop changing long before this many steps.
constexpr int kMaxMixSteps = 255;

// The renderer's quad of the source rectangle with its texels changed by f
// (what texture stages would compute), drawn with alpha blending.
template <class MapTexel>
void DrawMappedQuad(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, MapTexel f) {
    // Reused by every call on the same thread, so the buffer's capacity carries over from one blit
    // to the next. The texels are read and mapped before the scene begins.
    static thread_local std::vector<uint32_t> texels;
    if (!DDReadTexelsArgb(src, platform::video::Rect{sx, sy, w, h}, texels)) return;
    for (uint32_t& t : texels) t = f(t);
    if (!DDBeginScene() || !DDSetRenderTarget(0, dest)) return;
    DDDrawTexelsArgb(texels.data(), w, h, platform::video::Rect{x, y, w, h}, false);
    // The device's own target is put back after the draw, so later drawing goes where it went
    // before.
    DDSetRenderTarget(0, lpDeviceData->lpTarget);
}

// Both surfaces locked for a rectangle blit; destination pixel (x + i, y + j)
// takes source pixel (sx + i, sy + j) when both lie inside their surfaces.
template <class PixelFn>
bool ForEachPixel(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, PixelFn fn) {
    cEffectLocks L;
    // If either surface cannot be locked, nothing is visited and the caller gets false.
    if (!L.Lock(dest, src)) return false;
    const int bytes = L.Bytes();
    for (int j = 0; j < h; ++j) {
        const int dy = y + j, syj = sy + j;
        // Rows outside either surface are skipped one at a time, so a partly off-surface rectangle
        // still draws its overlap. For example, y = -2 and h = 5 draws only j = 2..4.
        if (dy < 0 || dy >= dest->nHeight || syj < 0 || syj >= src->nHeight) continue;
        uint8_t* drow = L.d.Row(dy);
        const uint8_t* srow = L.SrcRow(syj);
        for (int i = 0; i < w; ++i) {
            const int dx = x + i, sxi = sx + i;
            if (dx < 0 || dx >= dest->nWidth || sxi < 0 || sxi >= src->nWidth) continue;
            // fn does its own writing. The source pixel is read just before the write, so a
            // surface drawn onto itself at the same offset sees the pixel unchanged.
            fn(drow, dx, ReadPixel(srow, sxi, bytes), bytes);
        }
    }
    return true;
}

// The same walk by runs: fn(destination pixel, source pixel) for each
// pixel of a row's run whose destination and source both lie inside their
// surfaces, with the pixel size known. The pixels go in the same order, so
// a surface drawn onto itself is read as ForEachPixel reads it.
template <class Pixel, class PixelFn>
bool ForEachRun(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, PixelFn fn) {
    cEffectLocks L;
    if (!L.Lock(dest, src)) return false;
    // A pixel size that differs from Pixel draws nothing, yet the call still reports success.
    if (L.Bytes() != static_cast<int>(sizeof(Pixel))) return true;
    // The column clip is the same for every row, so it is taken once. For example, x = -3, sx = 0
    // and w = 10 give i0 = 3. When i0 >= i1, the row loop never runs.
    const int i0 = std::max({0, -x, -sx}), i1 = std::min({w, dest->nWidth - x, src->nWidth - sx});
    for (int j = 0; j < h && i0 < i1; ++j) {
        const int dy = y + j, syj = sy + j;
        if (dy < 0 || dy >= dest->nHeight || syj < 0 || syj >= src->nHeight) continue;
        // Both pointers start at the first clipped column, so fn is only ever given in-range
        // pixels.
        Pixel* d = reinterpret_cast<Pixel*>(L.d.Row(dy)) + (x + i0);
        const Pixel* sp = reinterpret_cast<const Pixel*>(L.SrcRow(syj)) + (sx + i0);
        for (int i = 0; i < i1 - i0; ++i) fn(d[i], sp[i]);
    }
    return true;
}

// Keeps an XRGB8888 pixel's fourth byte under new red, green and blue.
inline uint32_t WithRgb(uint32_t pixel, uint32_t rgb) { return (pixel & 0xFF000000u) | rgb; }

// The weight out of 255 that the device path keeps of the source's own colour; the rest is the
// tint. Level 1 is about half. Any level outside 1..4 gives 0, which is the pure tint colour.
int TintAlpha(int level) {
    switch (level) {
    case 1: return 128;
    case 2: return 80;
    case 3: return 48;
    case 4: return 16;
    default: return 0;
    }
}

// The software path's source weight out of 255, turned into K below. Any level outside 1..4 gives
// K = 0, which is the tint colour alone.
int TintFactor(int level) {
    switch (level) {
    case 1: return 128;
    case 2: return 64;
    case 3: return 32;
    case 4: return 16;
    default: return 0;
    }
}

bool TintD3D(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
             const PALETTEENTRY& T, int n) {
    // The quad path is used only when neither surface is in system memory. Otherwise the pixels
    // are mixed by hand under a lock.
    if (!InSystemMemory(dest) && !InSystemMemory(src)) {
        const int a = TintAlpha(n);
        DrawMappedQuad(dest, x, y, w, h, src, sx, sy, [&](uint32_t t) {
            auto mix = [a](uint32_t c, uint32_t tc) { return (c * a + tc * (255 - a)) / 255; };
            return (t & 0xFF000000u) | (mix((t >> 16) & 255, T.peRed) << 16) | (mix((t >> 8) & 255, T.peGreen) << 8) |
                   mix(t & 255, T.peBlue);
        });
        return true;
    }
    const int J = TintFactor(n);
    // The constant is about 1/255, so level 2 gives K = 64/255, roughly 0.25.
    const float K = J * 0.003921569f;
    const PIXELFORMATINFO& tf = TextureInfo;
    // The tint is scaled to each channel's maximum. For example, peRed 255 with dwRMax 31 gives Tr
    // = 31.
    const uint32_t Tr = T.peRed * tf.dwRMax / 255, Tg = T.peGreen * tf.dwGMax / 255, Tb = T.peBlue * tf.dwBMax / 255;
    // The tint's share is computed once, so each pixel needs only one multiply-add per channel.
    const float Pr = Tr * (1 - K), Pg = Tg * (1 - K), Pb = Tb * (1 - K);
    const bool fullBack = DDIsFullScreenBackBuffer(dest);
    return ForEachPixel(dest, x, y, w, h, src, sx, sy, [&](uint8_t* row, int dx, uint32_t s, int bytes) {
        if (dwBpp == 16) {
            // With flags 1, source pixels whose 0xA000 bits are all clear are left unwritten.
            if (flags == 1 && (s & 0xA000) == 0) return;
            const cChannels c = Split(s, tf);
            // Off the back buffer, the result is joined in the texture format with OpaqueBit
            // added. On it, the result is joined in the back buffer's format, whose green is taken
            // at twice the texture scale. Level 1 therefore sums green instead of halving it, and
            // the other levels double it.
            if (!fullBack) {
                cChannels o;
                if (n == 1)
                    o = {(c.r + Tr) >> 1, (c.g + Tg) >> 1, (c.b + Tb) >> 1};
                else
                    o = {uint32_t(c.r * K + Pr), uint32_t(c.g * K + Pg), uint32_t(c.b * K + Pb)};
                WritePixel(row, dx, bytes, Join(o, tf) | OpaqueBit());
            } else {
                cChannels o;
                if (n == 1)
                    o = {(c.r + Tr) >> 1, c.g + Tg, (c.b + Tb) >> 1};
                else
                    o = {uint32_t(c.r * K + Pr), uint32_t(c.g * K + Pg) * 2, uint32_t(c.b * K + Pb)};
                WritePixel(row, dx, bytes, Join(o, BackBufferInfo));
            }
            return;
        }
        // At 32 bits, a zero top byte counts as transparent under flags 1. Every written pixel
        // gets 0xFF in that byte.
        if (flags == 1 && (s >> 24) == 0) return;
        // The channels are in byte order from the low byte up, matching k in the loop.
        const uint32_t tc[3] = {T.peBlue, T.peGreen, T.peRed};
        uint32_t out = 0xFF000000u;
        for (int k = 0; k < 3; ++k) {
            const uint32_t b = (s >> (8 * k)) & 255;
            const uint32_t v = n == 1 ? (b + tc[k]) >> 1 : uint32_t(b * K + tc[k] * (1 - K));
            out |= (v & 255) << (8 * k);
        }
        WritePixel(row, dx, bytes, out);
    });
}

}  // namespace

// The device path needs a positive level, while the software path rejects only 0. A negative
// software level mixes zero times, so pixels pass through their channel tables unmixed.
bool DDTintBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
               const PALETTEENTRY* palette, const uint8_t* table, int colourIndex, int level) {
    if (!dest || !src) return false;
    // Only the low byte picks the entry. For example, colourIndex 300 reads entry 44.
    const PALETTEENTRY T = palette[colourIndex & 255];
    const int idx = colourIndex & 255;
    if (lpDeviceData) {
        if (level <= 0) return false;
        ResolveBoth(&dest, &src);
        return TintD3D(dest, x, y, w, h, src, sx, sy, flags, T, level);
    }
    if (level == 0) return false;
    // Very large levels are capped. For example, level 1000 mixes 255 times.
    const int steps = std::min(level, kMaxMixSteps);
    // Each channel value's result, the colour mixed in `steps` times, taken
    // once per blit into a table.
    const uint32_t key = dwColorKey;
    switch (dwBpp) {
    case 8: {
        // Each step looks up the blend of the current index with the tint's index. Level 2 gives
        // table[table[v * 256 + idx] * 256 + idx].
        uint8_t mixed[256];
        for (uint32_t v = 0; v < 256; ++v) {
            uint32_t m = v;
            for (int k = 0; k < steps; ++k) m = table[m * 256 + idx];
            mixed[v] = static_cast<uint8_t>(m);
        }
        return ForEachRun<uint8_t>(dest, x, y, w, h, src, sx, sy, [&](uint8_t& d, uint8_t s) {
            // The 8-bit key test compares the palette index itself with dwColorKey.
            if (flags == 1 && s == key) return;
            d = mixed[s];
        });
    }
    case 16: {
        const PIXELFORMATINFO f = TextureInfo;
        const cChannelScale scale(f);
        const uint32_t max[3] = {f.dwRMax, f.dwGMax, f.dwBMax}, colour[3] = {T.peRed, T.peGreen, T.peBlue};
        // There are 64 entries per channel, one for each channel value 0..63 that Split can
        // return.
        uint8_t mixed[3][64];
        for (int k = 0; k < 3; ++k) {
            const uint32_t t = max[k] ? colour[k] * 255 / max[k] : 0;
            for (uint32_t v = 0; v < 64; ++v) {
                uint32_t m = scale.widen[k][v];
                // Each step halves the distance to t. For example, m = 0 and t = 200 become 100,
                // then 150.
                for (int n = 0; n < steps; ++n) m = (m + t) >> 1;
                // The clamp keeps the narrowing lookup inside its 256 entries.
                mixed[k][v] = scale.narrow[k][std::min(m, 255u)];
            }
        }
        return ForEachRun<uint16_t>(dest, x, y, w, h, src, sx, sy, [&](uint16_t& d, uint16_t s) {
            if (flags == 1 && s == key) return;
            const cChannels c = Split(s, f);
            d = static_cast<uint16_t>(Join(cChannels{mixed[0][c.r], mixed[1][c.g], mixed[2][c.b]}, f));
        });
    }
    case 32: {
        const uint32_t colour[3] = {T.peBlue, T.peGreen, T.peRed};
        uint32_t mixed[3][256];
        for (int k = 0; k < 3; ++k)
            for (uint32_t v = 0; v < 256; ++v) {
                uint32_t m = v;
                for (int n = 0; n < steps; ++n) m = (m + colour[k]) >> 1;
                // Each value is stored already shifted into its byte, so the pixel loop only ORs
                // three lookups together.
                mixed[k][v] = (m & 255) << (8 * k);
            }
        return ForEachRun<uint32_t>(dest, x, y, w, h, src, sx, sy, [&](uint32_t& d, uint32_t s) {
            if (flags == 1 && s == key) return;
            d = WithRgb(d, mixed[2][(s >> 16) & 255] | mixed[1][(s >> 8) & 255] | mixed[0][s & 255]);
        });
    }
    // Other depths only lock both surfaces and draw nothing. The result says whether the lock
    // succeeded.
    default: return ForEachPixel(dest, x, y, w, h, src, sx, sy, [](uint8_t*, int, uint32_t, int) {});
    }
}

// On the device path, the quad is drawn only when neither surface is in system memory and no
// virtual back buffer is used. Otherwise the source and destination are averaged pixel by pixel.
// The software path uses the blend table at 8 bits.
bool DDTranslucentBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
                      const uint8_t* table) {
    if (!dest || !src) return false;
    if (lpDeviceData) {
        ResolveBoth(&dest, &src);
        if (!InSystemMemory(dest) && !InSystemMemory(src) && !lpDeviceData->bVirBackBuffer) {
            // White at alpha 0x80, modulated: the texture at half its alpha.
            if (!src->lpDT || !src->lpDT->lpTexture || !DDBeginScene() || !DDSetRenderTarget(0, dest)) return false;
            const bool drawn = DDDrawn(DDDevice()->Copy(*src->lpDT->lpTexture, platform::video::Rect{sx, sy, w, h},
                                                        platform::video::Rect{x, y, w, h},
                                                        platform::video::Rgba{255, 255, 255, 0x80},
                                                        platform::video::Blend::Alpha),
                                       "Copy");
            DDSetRenderTarget(0, lpDeviceData->lpTarget);
            return drawn;
        }
        const bool fullBack = DDIsFullScreenBackBuffer(dest);
        return ForEachPixel(dest, x, y, w, h, src, sx, sy, [&](uint8_t* row, int dx, uint32_t s, int bytes) {
            const uint32_t d = ReadPixel(row, dx, bytes);
            if (dwBpp == 16) {
                if (flags == 1 && (s & 0xA000) == 0) return;
                const cChannels sc = Split(s, TextureInfo);
                if (!fullBack) {
                    const cChannels dc = Split(d, TextureInfo);
                    WritePixel(row, dx, bytes,
                               Join(cChannels{(sc.r + dc.r) >> 1, (sc.g + dc.g) >> 1, (sc.b + dc.b) >> 1}, TextureInfo) |
                                   OpaqueBit());
                } else {
                    const cChannels dc = Split(d, BackBufferInfo);
                    WritePixel(row, dx, bytes,
                               Join(cChannels{(sc.r + dc.r) >> 1, (dc.g + 2 * sc.g) >> 1, (sc.b + dc.b) >> 1}, BackBufferInfo));
                }
                return;
            }
            if (flags == 1 && (s >> 24) == 0) return;
            uint32_t out = 0xFF000000u;
            for (int k = 0; k < 3; ++k) out |= ((((s >> (8 * k)) & 255) + ((d >> (8 * k)) & 255)) >> 1) << (8 * k);
            WritePixel(row, dx, bytes, out);
        });
    }
    const uint32_t key = dwColorKey;
    switch (dwBpp) {
    case 8:
        return ForEachRun<uint8_t>(dest, x, y, w, h, src, sx, sy, [&](uint8_t& d, uint8_t s) {
            // At 8 bits, index 0 is the transparent value, not dwColorKey. A destination pixel of
            // 0 takes the source pixel as it is instead of a blend.
            if (flags == 1 && s == 0) return;
            d = d == 0 ? s : table[d * 256 + s];
        });
    case 16: {
        const PIXELFORMATINFO f = TextureInfo;
        const cChannelScale scale(f);
        return ForEachRun<uint16_t>(dest, x, y, w, h, src, sx, sy, [&](uint16_t& d, uint16_t s) {
            if (flags == 1 && s == key) return;
            // Destination pixels equal to the key are overwritten by the source rather than mixed
            // with the key colour.
            if (d == key) {
                d = s;
                return;
            }
            const cChannels sc = Split(s, f), dc = Split(d, f);
            auto mix = [&](int k, uint32_t a, uint32_t b) {
                // Both values are widened to 0..255, averaged, and narrowed back to the channel's
                // range.
                return scale.narrow[k][(scale.widen[k][a] + scale.widen[k][b]) >> 1];
            };
            d = static_cast<uint16_t>(Join(cChannels{mix(0, sc.r, dc.r), mix(1, sc.g, dc.g), mix(2, sc.b, dc.b)}, f));
        });
    }
    case 32:
        return ForEachRun<uint32_t>(dest, x, y, w, h, src, sx, sy, [&](uint32_t& d, uint32_t s) {
            if (flags == 1 && s == key) return;
            if (d == key) {
                // The destination's top byte is kept, and only its red, green and blue come from
                // the source.
                d = WithRgb(d, s & 0xFFFFFFu);
                return;
            }
            uint32_t rgb = 0;
            for (int k = 0; k < 3; ++k) rgb |= ((((s >> (8 * k)) & 255) + ((d >> (8 * k)) & 255)) >> 1) << (8 * k);
            d = WithRgb(d, rgb);
        });
    default: return ForEachPixel(dest, x, y, w, h, src, sx, sy, [](uint8_t*, int, uint32_t, int) {});
    }
}

// Works only on the device path. Without a virtual back buffer, it covers the whole surface and
// ignores x, y, nWidth and nHeight. With one, it mixes the given rectangle with the colour.
int DDChangeColor(DDSURFACEDATA* sd, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t red, uint8_t green,
                  uint8_t blue) {
    if (!lpDeviceData) {
        ErrorLogF("DDrawでは DDChangeColor(DDSURFACEDATA *lpSD,int x,int y,int nWidth,int nHeight,int nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応");
        return 0;
    }
    if (!sd) return 0;
    DDResolveSurface(&sd);
    DDRedirectBackBuffer(&sd);
    if (!lpDeviceData->bVirBackBuffer) {
        // nAlpha is the share of the surface that stays. For example, 255 gives a = 0 and changes
        // nothing, while 64 gives a = 191.
        const int a = 255 - std::clamp(nAlpha, 0, 255);
        if (!sd->lpDT || !sd->lpDT->lpTexture) {
            // The back buffer is no texture: the quad shows the colour itself.
            if (!DDBeginScene() || !DDSetRenderTarget(0, sd)) return 0;
            const bool drawn = DDDrawn(DDDevice()->Fill(platform::video::Rect{0, 0, sd->nWidth, sd->nHeight},
                                                        platform::video::Rgba{red, green, blue, uint8_t(a)},
                                                        platform::video::Blend::Alpha),
                                       "Fill");
            DDSetRenderTarget(0, lpDeviceData->lpTarget);
            return drawn ? 1 : 0;
        }
        // The surface drawn onto itself, multiplied by the colour at alpha a.
        const uint32_t col[3] = {blue, green, red};
        // The walk spans the whole surface, not the given rectangle.
        return ForEachPixel(sd, 0, 0, sd->nWidth, sd->nHeight, sd, 0, 0, [&](uint8_t* row, int dx, uint32_t p, int bytes) {
            // 16-bit pixels are widened to ARGB first so one formula serves both depths.
            if (dwBpp == 16) p = Argb1555ToArgb(p);
            // The colour's weight is scaled by the pixel's own alpha, so a pixel with alpha 0 is
            // left unchanged.
            const uint32_t f = ((p >> 24) & 255) * a / 255;
            uint32_t out = p & 0xFF000000u;
            for (int k = 0; k < 3; ++k) {
                const uint32_t c = (p >> (8 * k)) & 255;
                // For example, c = 200, a colour of 128 and f = 255 give 200 * 128 / 255 = 100,
                // then (100 * 255 + 0) / 255 = 100.
                out |= ((c * col[k] / 255 * f + c * (255 - f)) / 255) << (8 * k);
            }
            if (dwBpp == 16)
                out = ((out >> 31) << 15) | (((out >> 19) & 31) << 10) | (((out >> 11) & 31) << 5) | ((out >> 3) & 31);
            WritePixel(row, dx, bytes, out);
        }) ? 1 : 0;
    }
    const bool fullBack = DDIsFullScreenBackBuffer(sd);
    const PIXELFORMATINFO& f = fullBack ? BackBufferInfo : TextureInfo;
    // The colour is scaled to each channel's maximum in the format that the surface uses.
    const cChannels Q{red * f.dwRMax / 255, green * f.dwGMax / 255, blue * f.dwBMax / 255};
    return ForEachPixel(sd, x, y, nWidth, nHeight, sd, x, y, [&](uint8_t* row, int dx, uint32_t p, int bytes) {
        if (dwBpp == 16) {
            const cChannels c = Split(p, f);
            // Here nAlpha is out of 256 and is not clamped. For example, 192 keeps three quarters
            // of the pixel, and 0 gives the colour alone.
            const cChannels o{(nAlpha * c.r + (256 - nAlpha) * Q.r) >> 8, (nAlpha * c.g + (256 - nAlpha) * Q.g) >> 8,
                              (nAlpha * c.b + (256 - nAlpha) * Q.b) >> 8};
            // OpaqueBit is added only in the texture format, never on the full-screen back buffer.
            WritePixel(row, dx, bytes, Join(o, f) | (fullBack ? 0 : OpaqueBit()));
            return;
        }
        const uint32_t r = (nAlpha * ((p >> 16) & 255) + (256 - nAlpha) * red) >> 8;
        const uint32_t g = (nAlpha * ((p >> 8) & 255) + (256 - nAlpha) * green) >> 8;
        const uint32_t b = (nAlpha * (p & 255) + (256 - nAlpha) * blue) >> 8;
        WritePixel(row, dx, bytes, 0xFF000000u | (r & 255) << 16 | (g & 255) << 8 | (b & 255));
    }) ? 1 : 0;
}

// Software path only: the device path logs and returns 1 without drawing. The whole destination is
// drawn from the source at the origin.
int DDFade_UnPal(DDSURFACEDATA* dest, int level, int red, int green, int blue, DDSURFACEDATA* src) {
    if (lpDeviceData) {
        ErrorLogF("D3DではDDFade_UnPalは未対応");
        return 1;
    }
    if (!dest || !src) return 0;
    // u weights the colour and a weights the source, both out of 256. For example, level 64 gives
    // (colour * 192 + v * 64) >> 8, while level 256 leaves the source unchanged.
    const uint32_t u = static_cast<uint32_t>(256 - level), a = static_cast<uint32_t>(level);
    red &= 255, green &= 255, blue &= 255;
    // Each channel value's faded value, taken once per call into a table.
    const uint32_t colour[3] = {uint32_t(red), uint32_t(green), uint32_t(blue)};
    bool ok;
    switch (dwBpp) {
    case 16: {
        const PIXELFORMATINFO f = TextureInfo;
        const cChannelScale scale(f);
        uint8_t faded[3][64];
        for (int k = 0; k < 3; ++k)
            for (uint32_t v = 0; v < 64; ++v)
                faded[k][v] = scale.narrow[k][std::min<uint32_t>((colour[k] * u + a * scale.widen[k][v]) >> 8, 255)];
        ok = ForEachRun<uint16_t>(dest, 0, 0, dest->nWidth, dest->nHeight, src, 0, 0, [&](uint16_t& d, uint16_t s) {
            const cChannels c = Split(s, f);
            d = static_cast<uint16_t>(Join(cChannels{faded[0][c.r], faded[1][c.g], faded[2][c.b]}, f));
        });
        break;
    }
    case 32: {
        uint32_t faded[3][256];
        for (int k = 0; k < 3; ++k)
            for (uint32_t v = 0; v < 256; ++v) faded[k][v] = (((colour[k] * u + a * v) >> 8) & 255) << (16 - 8 * k);
        ok = ForEachRun<uint32_t>(dest, 0, 0, dest->nWidth, dest->nHeight, src, 0, 0, [&](uint32_t& d, uint32_t s) {
            d = WithRgb(d, faded[0][(s >> 16) & 255] | faded[1][(s >> 8) & 255] | faded[2][s & 255]);
        });
        break;
    }
    // Other depths only lock both surfaces and draw nothing.
    default: ok = ForEachPixel(dest, 0, 0, dest->nWidth, dest->nHeight, src, 0, 0, [](uint8_t*, int, uint32_t, int) {});
    }
    return ok ? 1 : 0;
}

bool DDLoadBlendTable(uint8_t* table, const std::string& fileName) {
    // On the device path, the table is left untouched and success is reported.
    if (lpDeviceData) return true;
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(fileName, bytes)) return false;
    // A short file is a damaged table: the old one stays in use.
    if (bytes.size() < 65536) return false;
    // Bytes beyond the first 65536 are ignored.
    std::copy(bytes.begin(), bytes.begin() + 65536, table);
    return true;
}
