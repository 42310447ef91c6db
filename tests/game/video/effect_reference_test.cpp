// Effects and the surface path's glyph loop, each against a reference kept
// here: the earlier loops of Blur, Mosaic and the glyphs, rewritten since for
// speed, and for the effects that walk pixel by pixel the plain per-pixel
// rule they are documented to follow. Random pixels (transparent ones among
// them), odd sizes, areas reaching past both surfaces, a surface drawn onto
// itself, on every path the effect draws on. The pixels must be identical.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "game/video/dd_effect.h"
#include "game/video/dd_effect_pixels.h"
#include "game/video/dd_font.h"
#include "platform/video/glyph_font.h"
#include "platform/video/pixels.h"
#include "tests/game/video/video_fixture.h"

namespace t4test {
namespace {

// ---- the earlier loops

uint32_t RefPack16For(cChannels c, const DDSURFACEDATA* src, const DDSURFACEDATA* dest) {
    if (lpDeviceData && DDIsFullScreenBackBuffer(dest)) {
        if (FormatOf(src).dwGMax == 31) c.g *= 2;
        return Join(c, BackBufferInfo);
    }
    return Join(c, TextureInfo) | (lpDeviceData ? OpaqueBit() : 0);
}

// A summed-area table over the whole area, four look-ups per box.
int RefBlur(DDSURFACEDATA* dest, int x, int y, int w, int h, int rx, int ry, DDSURFACEDATA* src, int sx, int sy,
            int flags) {
    if (dwBpp == 8) return 1;
    if (rx <= 0 || ry <= 0 || w <= 0 || h <= 0) return 1;
    ResolveBoth(&dest, &src);
    cEffectLocks L;
    if (!L.Lock(dest, src)) return 0;
    const int bpp = L.d.Bpp(), bytes = L.Bytes();
    if (bpp != 16 && bpp != 32) return 1;
    const PIXELFORMATINFO& sf = FormatOf(L.src);
    struct cSums {
        int32_t v[4];
    };
    const int W = w + 1;
    std::vector<cSums> sums(static_cast<std::size_t>(W) * (h + 1));
    std::vector<uint8_t> usable(static_cast<std::size_t>(w) * h);
    for (int c = 0; c <= w; ++c) sums[c] = cSums{{0, 0, 0, 0}};
    for (int r = 0; r < h; ++r) {
        cSums* row = &sums[static_cast<std::size_t>(r + 1) * W];
        const cSums* above = row - W;
        row[0] = cSums{{0, 0, 0, 0}};
        const bool rowInside = sy + r >= 0 && sy + r < L.src->nHeight;
        const uint8_t* srow = rowInside ? L.SrcRow(sy + r) : nullptr;
        int32_t run[4] = {0, 0, 0, 0};
        for (int c = 0; c < w; ++c) {
            int32_t v[4] = {0, 0, 0, 0};
            uint8_t& ok = usable[static_cast<std::size_t>(r) * w + c];
            ok = 0;
            if (srow && sx + c >= 0 && sx + c < L.src->nWidth) {
                const uint32_t p = ReadPixel(srow, sx + c, bytes);
                ok = !(flags == 1 && IsTransparent(p, bpp));
                if (ok) {
                    if (bpp == 32) {
                        v[0] = (p >> 16) & 255, v[1] = (p >> 8) & 255, v[2] = p & 255;
                    } else {
                        const cChannels ch = Split(p, sf);
                        v[0] = int32_t(ch.r), v[1] = int32_t(ch.g), v[2] = int32_t(ch.b);
                    }
                    v[3] = 1;
                }
            }
            for (int q = 0; q < 4; ++q) {
                run[q] += v[q];
                row[c + 1].v[q] = run[q] + above[c + 1].v[q];
            }
        }
    }
    for (int r = 0; r < h; ++r) {
        if (y + r < 0 || y + r >= L.dest->nHeight) continue;
        const int r0 = std::max(r - ry, 0), r1 = std::min(r + ry, h);
        const cSums* s0 = &sums[static_cast<std::size_t>(r0) * W];
        const cSums* s1 = &sums[static_cast<std::size_t>(r1) * W];
        uint8_t* drow = L.d.Row(y + r);
        for (int c = 0; c < w; ++c) {
            if (!usable[static_cast<std::size_t>(r) * w + c] || x + c < 0 || x + c >= L.dest->nWidth) continue;
            const int c0 = std::max(c - rx, 0), c1 = std::min(c + rx, w);
            int32_t t[4];
            for (int q = 0; q < 4; ++q) t[q] = s1[c1].v[q] - s0[c1].v[q] - s1[c0].v[q] + s0[c0].v[q];
            if (t[3] == 0) continue;
            const uint32_t R = uint32_t(t[0] / t[3]), G = uint32_t(t[1] / t[3]), B = uint32_t(t[2] / t[3]);
            if (bpp == 32)
                WriteRgbBytes(drow, x + c, R, G, B);
            else
                WritePixel(drow, x + c, bytes, RefPack16For(cChannels{R, G, B}, L.src, L.dest));
        }
    }
    return 1;
}

uint32_t RefToDest16(uint32_t p, const DDSURFACEDATA* dest) {
    if (!lpDeviceData) return p;
    return DDIsFullScreenBackBuffer(dest) ? Texture16ToBack16(p) : (p | OpaqueBit());
}

// Every pixel of a cell checked and read on its own, channels widened by
// division.
int RefMosaic(DDSURFACEDATA* dest, int x, int y, int w, int h, int cell, DDSURFACEDATA* src, int sx, int sy,
              int flags) {
    if (cell <= 0) return 1;
    ResolveBoth(&dest, &src);
    cEffectLocks L;
    if (!L.Lock(dest, src)) return 0;
    const int bpp = L.d.Bpp(), bytes = L.Bytes();
    if (bpp == 24) return 1;
    const PIXELFORMATINFO& sf = FormatOf(L.src);
    for (int cy = 0; cy < h; cy += cell) {
        for (int cx = 0; cx < w; cx += cell) {
            const int cw = std::min(cell, w - cx), ch = std::min(cell, h - cy);
            uint32_t value = 0;
            bool draw = false;
            if ((lpDeviceData && bpp == 16) || (!lpDeviceData && bpp == 8)) {
                if (!L.InSrc(sx + cx, sy + cy)) continue;
                const uint32_t p = ReadPixel(L.SrcRow(sy + cy), sx + cx, bytes);
                draw = !(flags == 1 && IsTransparent(p, bpp));
                value = bpp == 16 ? RefToDest16(p, L.dest) : p;
            } else {
                uint64_t r = 0, g = 0, b = 0, n = 0;
                for (int j = 0; j < ch; ++j)
                    for (int i = 0; i < cw; ++i) {
                        if (!L.InSrc(sx + cx + i, sy + cy + j)) continue;
                        const uint32_t p = ReadPixel(L.SrcRow(sy + cy + j), sx + cx + i, bytes);
                        if (lpDeviceData ? (p >> 24) == 0 && flags == 1 : (bpp == 32 ? p == dwColorKey : flags == 1 && p == dwColorKey))
                            continue;
                        if (bpp == 32) {
                            r += (p >> 16) & 255, g += (p >> 8) & 255, b += p & 255;
                        } else {
                            const cChannels c = Split(p, sf);
                            r += c.r * 255 / sf.dwRMax, g += c.g * 255 / sf.dwGMax, b += c.b * 255 / sf.dwBMax;
                        }
                        ++n;
                    }
                if (n == 0) continue;
                r /= n, g /= n, b /= n;
                if (bpp == 32) {
                    value = uint32_t(r << 16 | g << 8 | b);
                    draw = !(!lpDeviceData && flags == 1 && value == dwColorKey);
                } else {
                    const cChannels c{uint32_t(r * sf.dwRMax / 255), uint32_t(g * sf.dwGMax / 255), uint32_t(b * sf.dwBMax / 255)};
                    value = Join(c, TextureInfo);
                    draw = !(flags == 1 && value == dwColorKey);
                }
            }
            if (!draw) continue;
            for (int j = 0; j < ch; ++j)
                for (int i = 0; i < cw; ++i) {
                    const int px = x + cx + i, py = y + cy + j;
                    if (!L.InDest(px, py)) continue;
                    if (bpp == 32)
                        WriteRgbBytes(L.d.Row(py), px, value >> 16 & 255, value >> 8 & 255, value & 255);
                    else
                        WritePixel(L.d.Row(py), px, bytes, value);
                }
        }
    }
    return 1;
}

// The glyph loop of the surface path: every pixel read and converted
// through the screen's channel ranges by division.
uint32_t RefScreenValue(uint32_t rgb) {
    if (dwBpp != 16) return rgb;
    const PIXELFORMATINFO& f = TextureInfo;
    return Join(cChannels{((rgb >> 16) & 255) * f.dwRMax / 255, ((rgb >> 8) & 255) * f.dwGMax / 255,
                          (rgb & 255) * f.dwBMax / 255},
                f);
}
uint32_t RefScreenRgb(uint32_t p) {
    if (dwBpp != 16) return p & 0xFFFFFF;
    const PIXELFORMATINFO& f = TextureInfo;
    const cChannels c = Split(p, f);
    return ((c.r * 255 / f.dwRMax) << 16) | ((c.g * 255 / f.dwGMax) << 8) | (c.b * 255 / f.dwBMax);
}
uint32_t RefMix(uint32_t over, uint32_t under, int a) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int o = (over >> shift) & 255, u = (under >> shift) & 255;
        out |= uint32_t((o * a + u * (255 - a)) / 255) << shift;
    }
    return out;
}
void RefDrawCoverage(DDSURFACEDATA* dest, int x, int y, const platform::video::cGlyphCoverage& cov, uint32_t rgb,
                     int palNum, const platform::video::Rect* clip) {
    cSurfaceLock lock;
    if (!lock.Lock(dest)) return;
    const int bytes = lock.BytesPerPixel();
    const uint32_t value = dwBpp == 8 ? uint32_t(palNum & 255) : RefScreenValue(rgb);
    platform::video::Rect area{0, 0, dest->nWidth, dest->nHeight};
    if (clip) area = platform::video::Intersection(area, *clip);
    for (int j = 0; j < cov.height; ++j) {
        const int py = y + j;
        if (py < area.y || py >= area.y + area.h) continue;
        uint8_t* row = lock.Row(py);
        for (int i = 0; i < cov.width; ++i) {
            const int px = x + i;
            const int a = cov.alpha[static_cast<std::size_t>(j) * cov.width + i];
            if (a == 0 || px < area.x || px >= area.x + area.w) continue;
            if (a == 255 || dwBpp == 8) {
                if (a >= 128) WritePixel(row, px, bytes, value);
                continue;
            }
            const uint32_t below = ReadPixel(row, px, bytes);
            if (below == dwColorKey) {
                if (a >= 128) WritePixel(row, px, bytes, value);
                continue;
            }
            WritePixel(row, px, bytes, RefScreenValue(RefMix(rgb, RefScreenRgb(below), a)));
        }
    }
}

// ---- the plain rule of the effects on the pixel walk
//
// Written from what the effects are documented to do, apart from their
// loops: destination pixel (x + i, y + j), for i < w and j < h, takes source
// pixel (sx + i, sy + j) when both lie inside their surfaces. Rows go from
// the top and each from the left, so a surface drawn onto itself reads what
// the rows above wrote. Each pixel is read and written on its own; `formula`
// answers the new destination pixel from the source and destination pixels,
// or nothing to leave it.
bool Inside(const DDSURFACEDATA* sd, int px, int py) {
    return px >= 0 && py >= 0 && px < sd->nWidth && py < sd->nHeight;
}

template <class Formula>
bool RefEachPixel(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
                  Formula formula) {
    cSurfaceLock d, s;
    if (!d.Lock(dest) || (src != dest && !s.LockForReading(src))) return false;
    const cSurfaceLock& from = src == dest ? d : s;
    const int bytes = d.BytesPerPixel();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!Inside(dest, x + i, y + j) || !Inside(src, sx + i, sy + j)) continue;
            const uint32_t sp = ReadPixel(from.Row(sy + j), sx + i, bytes);
            const uint32_t dp = ReadPixel(d.Row(y + j), x + i, bytes);
            if (const std::optional<uint32_t> out = formula(sp, dp)) WritePixel(d.Row(y + j), x + i, bytes, *out);
        }
    return true;
}

// A 16-bit channel value widened to 0..255 and narrowed back, by division.
uint32_t Widen(uint32_t v, uint32_t max) { return v * 255 / max; }
uint32_t Narrow(uint32_t v, uint32_t max) { return v * max / 255; }
// An 0x00RRGGBB pixel's channel: 0 blue, 1 green, 2 red.
uint32_t Channel(uint32_t p, int k) { return (p >> (8 * k)) & 255; }
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r & 255) << 16 | (g & 255) << 8 | (b & 255); }

// The surface path's Tint: the palette colour mixed in, half and half, once
// per level (255 at most), on 16 bits of the widened channels; on 8 bits the
// blend table of the pixel and the colour's index, once per level. A transparent source pixel is passed over
// under flags 1.
bool RefTintDD(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
               const PALETTEENTRY* palette, const uint8_t* table, int colourIndex, int level) {
    if (level == 0) return false;
    const PALETTEENTRY T = palette[colourIndex & 255];
    const int steps = std::min(level, 255);
    const PIXELFORMATINFO& f = TextureInfo;
    return RefEachPixel(dest, x, y, w, h, src, sx, sy, [&](uint32_t s, uint32_t d) -> std::optional<uint32_t> {
        if (flags == 1 && s == dwColorKey) return std::nullopt;
        if (dwBpp == 8) {
            for (int k = 0; k < steps; ++k) s = table[s * 256 + (colourIndex & 255)];
            return s;
        }
        if (dwBpp == 16) {
            // The palette holds channel-width values in this mode; beyond the
            // width the mix saturates.
            const cChannels c = Split(s, f);
            uint32_t r = Widen(c.r, f.dwRMax), g = Widen(c.g, f.dwGMax), b = Widen(c.b, f.dwBMax);
            const uint32_t tr = Widen(T.peRed, f.dwRMax), tg = Widen(T.peGreen, f.dwGMax), tb = Widen(T.peBlue, f.dwBMax);
            for (int k = 0; k < steps; ++k) r = (r + tr) / 2, g = (g + tg) / 2, b = (b + tb) / 2;
            auto narrow = [](uint32_t v, uint32_t max) { return Narrow(std::min(v, 255u), max); };
            return Join(cChannels{narrow(r, f.dwRMax), narrow(g, f.dwGMax), narrow(b, f.dwBMax)}, f);
        }
        uint32_t r = Channel(s, 2), g = Channel(s, 1), b = Channel(s, 0);
        for (int k = 0; k < steps; ++k) r = (r + T.peRed) / 2, g = (g + T.peGreen) / 2, b = (b + T.peBlue) / 2;
        return (d & 0xFF000000u) | Rgb(r, g, b);
    });
}

// The surface path's translucency: source and destination half and half;
// a destination of the key colour (index 0 on 8 bits) takes the source; on
// 8 bits the blend table mixes. A transparent source pixel is passed over
// under flags 1.
bool RefTranslucentDD(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
                      const uint8_t* table) {
    const PIXELFORMATINFO& f = TextureInfo;
    const uint32_t key = dwBpp == 8 ? 0 : dwColorKey;
    return RefEachPixel(dest, x, y, w, h, src, sx, sy, [&](uint32_t s, uint32_t d) -> std::optional<uint32_t> {
        if (flags == 1 && s == key) return std::nullopt;
        if (d == key) return dwBpp == 32 ? (d & 0xFF000000u) | (s & 0xFFFFFF) : s;
        if (dwBpp == 8) return table[d * 256 + s];
        if (dwBpp == 16) {
            const cChannels a = Split(s, f), b = Split(d, f);
            auto mix = [](uint32_t u, uint32_t v, uint32_t max) { return Narrow((Widen(u, max) + Widen(v, max)) / 2, max); };
            return Join(cChannels{mix(a.r, b.r, f.dwRMax), mix(a.g, b.g, f.dwGMax), mix(a.b, b.b, f.dwBMax)}, f);
        }
        return (d & 0xFF000000u) |
               Rgb((Channel(s, 2) + Channel(d, 2)) / 2, (Channel(s, 1) + Channel(d, 1)) / 2, (Channel(s, 0) + Channel(d, 0)) / 2);
    });
}

// The surface path's software fade of the whole source onto the destination:
// each channel (colour * (256 - level) + source * level) / 256, on 16 bits
// of the widened channels.
int RefFadeUnPal(DDSURFACEDATA* dest, int level, int red, int green, int blue, DDSURFACEDATA* src) {
    if (!dest || !src) return 0;
    const uint32_t u = static_cast<uint32_t>(256 - level), a = static_cast<uint32_t>(level);
    const uint32_t colour[3] = {uint32_t(blue & 255), uint32_t(green & 255), uint32_t(red & 255)};
    auto fade = [&](uint32_t v, int k) { return (colour[k] * u + a * v) / 256; };
    const PIXELFORMATINFO& f = TextureInfo;
    const bool ok = RefEachPixel(dest, 0, 0, dest->nWidth, dest->nHeight, src, 0, 0,
                                 [&](uint32_t s, uint32_t d) -> std::optional<uint32_t> {
                                     if (dwBpp == 32)
                                         return (d & 0xFF000000u) |
                                                Rgb(fade(Channel(s, 2), 2), fade(Channel(s, 1), 1), fade(Channel(s, 0), 0));
                                     if (dwBpp != 16) return std::nullopt;
                                     const cChannels c = Split(s, f);
                                     auto ch = [&](uint32_t v, uint32_t max, int k) {
                                         return Narrow(std::min<uint32_t>(fade(Widen(v, max), k), 255), max);
                                     };
                                     return Join(cChannels{ch(c.r, f.dwRMax, 2), ch(c.g, f.dwGMax, 1), ch(c.b, f.dwBMax, 0)}, f);
                                 });
    return ok ? 1 : 0;
}

// ---- the renderer path's effects on the pixel walk: a source or
// destination in system memory, or the virtual back buffer in use

// 1/255 as the renderer path's tint computes it.
constexpr float kOneIn255 = 0.003921569f;

int TintLevelFactor(int level) { return level >= 1 && level <= 4 ? 256 >> level : 0; }

// Tint: each channel c * K + colour * (1 - K), K the level's factor (128,
// 64, 32, 16 for levels 1 to 4, 0 beyond) over 255; level 1 the plain half
// and half. The result is opaque; a transparent source pixel (alpha 0, or
// on 16 bits neither the alpha bit nor red's top bit) is passed over under
// flags 1. On the 16-bit back buffer of a full screen green has six bits.
bool RefTintSystem(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
                   const PALETTEENTRY* palette, const uint8_t*, int colourIndex, int level) {
    if (level <= 0) return false;
    ResolveBoth(&dest, &src);
    const PALETTEENTRY T = palette[colourIndex & 255];
    const float K = static_cast<float>(TintLevelFactor(level)) * kOneIn255;
    auto mix = [&](uint32_t c, uint32_t t) { return level == 1 ? (c + t) >> 1 : uint32_t(c * K + t * (1 - K)); };
    const bool fullBack = DDIsFullScreenBackBuffer(dest);
    return RefEachPixel(dest, x, y, w, h, src, sx, sy, [&](uint32_t s, uint32_t) -> std::optional<uint32_t> {
        if (flags == 1 && IsTransparent(s, dwBpp)) return std::nullopt;
        if (dwBpp == 32) return 0xFF000000u | Rgb(mix(Channel(s, 2), T.peRed), mix(Channel(s, 1), T.peGreen), mix(Channel(s, 0), T.peBlue));
        const PIXELFORMATINFO& f = TextureInfo;
        const cChannels c = Split(s, f);
        const cChannels t{Narrow(T.peRed, f.dwRMax), Narrow(T.peGreen, f.dwGMax), Narrow(T.peBlue, f.dwBMax)};
        const cChannels o{mix(c.r, t.r), mix(c.g, t.g), mix(c.b, t.b)};
        if (!fullBack) return Join(o, f) | OpaqueBit();
        // Five bits of green doubled into six.
        const uint32_t green = level == 1 ? c.g + t.g : o.g * 2;
        return Join(cChannels{o.r, green, o.b}, BackBufferInfo);
    });
}

// Translucency: source and destination half and half, opaque; a transparent
// source pixel is passed over under flags 1. On the 16-bit back buffer of a
// full screen the destination's six bits of green meet the source's five
// doubled.
bool RefTranslucentSystem(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
                          int flags, const uint8_t*) {
    ResolveBoth(&dest, &src);
    const bool fullBack = DDIsFullScreenBackBuffer(dest);
    return RefEachPixel(dest, x, y, w, h, src, sx, sy, [&](uint32_t s, uint32_t d) -> std::optional<uint32_t> {
        if (flags == 1 && IsTransparent(s, dwBpp)) return std::nullopt;
        if (dwBpp == 32)
            return 0xFF000000u | Rgb((Channel(s, 2) + Channel(d, 2)) / 2, (Channel(s, 1) + Channel(d, 1)) / 2,
                                     (Channel(s, 0) + Channel(d, 0)) / 2);
        const cChannels a = Split(s, TextureInfo);
        if (!fullBack) {
            const cChannels b = Split(d, TextureInfo);
            return Join(cChannels{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2}, TextureInfo) | OpaqueBit();
        }
        const cChannels b = Split(d, BackBufferInfo);
        return Join(cChannels{(a.r + b.r) / 2, (2 * a.g + b.g) / 2, (a.b + b.b) / 2}, BackBufferInfo);
    });
}

// ChangeColor onto a texture: the whole surface multiplied by the colour at
// the pixel's own alpha times (255 - alpha) / 255, alpha kept.
int RefChangeColorTexture(DDSURFACEDATA* sd, int, int, int, int, int nAlpha, uint8_t red, uint8_t green, uint8_t blue) {
    const uint32_t a = static_cast<uint32_t>(255 - std::clamp(nAlpha, 0, 255));
    const uint32_t colour[3] = {blue, green, red};
    return RefEachPixel(sd, 0, 0, sd->nWidth, sd->nHeight, sd, 0, 0, [&](uint32_t p, uint32_t) -> std::optional<uint32_t> {
               const uint32_t argb = dwBpp == 16 ? Argb1555ToArgb(p) : p;
               const uint32_t f = (argb >> 24) * a / 255;
               uint32_t out = argb & 0xFF000000u;
               for (int k = 0; k < 3; ++k) {
                   const uint32_t c = Channel(argb, k);
                   out |= ((c * colour[k] / 255 * f + c * (255 - f)) / 255) << (8 * k);
               }
               if (dwBpp == 32) return out;
               return (out >> 31) << 15 | (Channel(out, 2) >> 3) << 10 | (Channel(out, 1) >> 3) << 5 | (Channel(out, 0) >> 3);
           })
               ? 1
               : 0;
}

// ChangeColor while the virtual back buffer is in use: the rectangle of the
// surface, each channel (nAlpha * c + (256 - nAlpha) * colour) / 256, opaque.
int RefChangeColorVirtual(DDSURFACEDATA* sd, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t red,
                          uint8_t green, uint8_t blue) {
    DDResolveSurface(&sd);
    DDRedirectBackBuffer(&sd);
    const PIXELFORMATINFO& f = FormatOf(sd);
    const bool fullBack = DDIsFullScreenBackBuffer(sd);
    auto mix = [&](uint32_t c, uint32_t q) { return (nAlpha * c + (256 - nAlpha) * q) >> 8; };
    return RefEachPixel(sd, x, y, nWidth, nHeight, sd, x, y, [&](uint32_t p, uint32_t) -> std::optional<uint32_t> {
               if (dwBpp == 32) return 0xFF000000u | Rgb(mix(Channel(p, 2), red), mix(Channel(p, 1), green), mix(Channel(p, 0), blue));
               const cChannels c = Split(p, f);
               return Join(cChannels{mix(c.r, Narrow(red, f.dwRMax)), mix(c.g, Narrow(green, f.dwGMax)),
                                     mix(c.b, Narrow(blue, f.dwBMax))},
                           f) |
                      (fullBack ? 0 : OpaqueBit());
           })
               ? 1
               : 0;
}

// ---- the comparison

struct cPathCase {
    Path path;
    bool fullScreen;
};
const cPathCase kBlurPaths[] = {
    {Path::D3D32, false}, {Path::D3D16, false}, {Path::D3D16, true}, {Path::DD16, false}, {Path::DD32, false},
};

std::vector<uint8_t> Pixels(DDSURFACEDATA* sd) {
    cSurfaceLock lock(sd);
    std::vector<uint8_t> pixels;
    const std::size_t row = static_cast<std::size_t>(sd->nWidth) * lock.BytesPerPixel();
    for (int y = 0; y < sd->nHeight; ++y) pixels.insert(pixels.end(), lock.Row(y), lock.Row(y) + row);
    return pixels;
}

void SetPixels(DDSURFACEDATA* sd, const std::vector<uint8_t>& pixels) {
    cSurfaceLock lock(sd);
    const std::size_t row = static_cast<std::size_t>(sd->nWidth) * lock.BytesPerPixel();
    for (int y = 0; y < sd->nHeight; ++y) std::copy_n(&pixels[row * static_cast<std::size_t>(y)], row, lock.Row(y));
}

// Random pixels, one in five of them transparent in the surface's own way
// (the colour key, or no alpha on the renderer path).
void Randomise(DDSURFACEDATA* sd, std::mt19937& random) {
    cSurfaceLock lock(sd);
    const int bytes = lock.BytesPerPixel();
    for (int y = 0; y < sd->nHeight; ++y)
        for (int x = 0; x < sd->nWidth; ++x) {
            uint32_t p = random();
            if (random() % 5 == 0) p = lpDeviceData ? (bytes == 2 ? p & 0x5FFF : p & 0x00FFFFFF) : dwColorKey;
            WritePixel(lock.Row(y), x, bytes, bytes == 2 ? p & 0xFFFF : p);
        }
}

using cEffectCall = std::function<int(DDSURFACEDATA* dest, DDSURFACEDATA* src)>;

// The target after the reference and after the effect, from the same random
// target and source.
void ExpectSamePixelsOn(DDSURFACEDATA* target, DDSURFACEDATA* src, const cEffectCall& reference,
                        const cEffectCall& effect) {
    const std::vector<uint8_t> before = Pixels(target);
    ASSERT_EQ(reference(target, src), 1);
    const std::vector<uint8_t> expected = Pixels(target);
    SetPixels(target, before);
    ASSERT_EQ(effect(target, src), 1);
    EXPECT_TRUE(Pixels(target) == expected);
    EXPECT_FALSE(expected == before);  // the case drew something
}

void ExpectSamePixels(DDSURFACEDATA* src, const cEffectCall& reference, const cEffectCall& effect) {
    ExpectSamePixelsOn(&BackBuffer, src, reference, effect);
}

// The same from new random pixels of the source and the back buffer.
void ExpectSamePixelsFromRandom(DDSURFACEDATA* src, std::mt19937& random, const cEffectCall& reference,
                                const cEffectCall& effect) {
    Randomise(src, random);
    Randomise(&BackBuffer, random);
    ExpectSamePixels(src, reference, effect);
}

class EffectReferenceTest : public VideoTest {
protected:
    void TearDown() override {
        DDReleaseSurface(&src);
        VideoTest::TearDown();
    }
    DDSURFACEDATA src;
};

TEST_F(EffectReferenceTest, BlurMatchesTheSummedAreaLoop) {
    struct Case {
        int x, y, w, h, rx, ry, sx, sy, flags;
        bool ontoItself;
    } cases[] = {
        {3, 2, 31, 19, 1, 1, 0, 0, 0, false},
        {-4, 5, 37, 23, 2, 3, 2, -3, 1, false},
        {10, -2, 29, 17, 5, 2, -1, 4, 1, false},
        {620, 470, 37, 23, 40, 40, 0, 0, 1, false},  // past the back buffer's corner, boxes wider than the area
        {5, 3, 301, 251, 7, 3, 2, 1, 1, true},
        {0, 0, 640, 480, 200, 150, 0, 0, 0, true},  // boxes too large for the multiplying division
    };
    std::mt19937 random(81);
    for (const cPathCase& p : kBlurPaths) {
        SCOPED_TRACE(std::string(PathName(p.path)) + (p.fullScreen ? " full screen" : ""));
        ASSERT_TRUE(Start(p.path, p.fullScreen));
        ASSERT_TRUE(DDCreateSurface(&src, 37, 23, 0, 0));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "case at " << c.x << "," << c.y << " radius " << c.rx << "," << c.ry);
            Randomise(&src, random);
            Randomise(&BackBuffer, random);
            const auto call = [&c](auto blur) {
                return [&c, blur](DDSURFACEDATA* dest, DDSURFACEDATA* source) {
                    return blur(dest, c.x, c.y, c.w, c.h, c.rx, c.ry, c.ontoItself ? dest : source, c.sx, c.sy,
                                c.flags);
                };
            };
            ExpectSamePixels(&src, call(RefBlur), call(DDBlur));
        }
        DDReleaseSurface(&src);
        DDRelease();
    }
}

TEST_F(EffectReferenceTest, MosaicMatchesThePixelByPixelLoop) {
    struct Case {
        int x, y, w, h, cell, sx, sy, flags;
        bool ontoItself;
    } cases[] = {
        {3, 2, 31, 19, 4, 0, 0, 0, false},
        {-4, 5, 37, 23, 5, 2, -3, 1, false},
        {10, -2, 29, 17, 3, -1, 4, 1, false},
        {620, 470, 37, 23, 7, 0, 0, 1, false},  // past the back buffer's corner
        {5, 3, 301, 251, 8, 2, 1, 1, true},
        {0, 0, 640, 480, 6, 0, 0, 0, true},
    };
    std::mt19937 random(5);
    const cPathCase paths[] = {{Path::D3D32, false}, {Path::D3D16, false}, {Path::D3D16, true},
                               {Path::DD8, false},   {Path::DD16, false},  {Path::DD32, false}};
    for (const cPathCase& p : paths) {
        SCOPED_TRACE(std::string(PathName(p.path)) + (p.fullScreen ? " full screen" : ""));
        ASSERT_TRUE(Start(p.path, p.fullScreen));
        ASSERT_TRUE(DDCreateSurface(&src, 37, 23, 0, 0));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "case at " << c.x << "," << c.y << " cell " << c.cell);
            Randomise(&src, random);
            Randomise(&BackBuffer, random);
            const auto call = [&c](auto mosaic) {
                return [&c, mosaic](DDSURFACEDATA* dest, DDSURFACEDATA* source) {
                    return mosaic(dest, c.x, c.y, c.w, c.h, c.cell, c.ontoItself ? dest : source, c.sx, c.sy, c.flags);
                };
            };
            ExpectSamePixels(&src, call(RefMosaic), call(DDMosaic));
        }
        DDReleaseSurface(&src);
        DDRelease();
    }
}

TEST_F(EffectReferenceTest, SurfacePathGlyphsMatchThePixelByPixelLoop) {
    std::mt19937 random(32);
    platform::video::cGlyphCoverage cov;
    cov.width = 23;
    cov.height = 19;
    cov.alpha.resize(23 * 19);
    const platform::video::Rect clip{300, 200, 17, 11};
    struct Case {
        int x, y;
        const platform::video::Rect* clip;
    } cases[] = {{40, 30, nullptr}, {-7, -5, nullptr}, {630, 470, nullptr}, {295, 195, &clip}, {310, 205, &clip}};
    for (const Path path : {Path::DD8, Path::DD16, Path::DD32}) {
        SCOPED_TRACE(PathName(path));
        ASSERT_TRUE(Start(path));
        ASSERT_TRUE(DDCreateSurface(&src, 8, 8, 0, 0));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "glyph at " << c.x << "," << c.y);
            for (uint8_t& a : cov.alpha) {
                const uint32_t any = random();
                a = any % 3 == 0 ? 0 : any % 3 == 1 ? 255 : static_cast<uint8_t>(any >> 8);
            }
            Randomise(&BackBuffer, random);
            const uint32_t rgb = random() & 0xFFFFFF;
            const int palNum = static_cast<int>(random() % 256);
            const auto call = [&](auto draw) {
                return [&, draw](DDSURFACEDATA* dest, DDSURFACEDATA*) {
                    draw(dest, c.x, c.y, cov, rgb, palNum, c.clip);
                    return 1;
                };
            };
            ExpectSamePixels(&src, call(RefDrawCoverage), call(DDDrawCoverage));
        }
        DDReleaseSurface(&src);
        DDRelease();
    }
}

TEST_F(EffectReferenceTest, SurfacePathTintAndTranslucencyFollowThePlainPerPixelRule) {
    struct Case {
        int x, y, w, h, sx, sy, flags, level;
        bool ontoItself;
    } cases[] = {
        {3, 2, 31, 19, 0, 0, 0, 1, false},
        {-4, 5, 37, 23, 2, -3, 0, 2, false},  // past the source's edges
        {10, -2, 29, 17, -1, 4, 1, 3, false},
        {620, 470, 37, 23, 0, 0, 1, 300, false},  // past the back buffer's corner, more steps than change anything
        {5, 3, 301, 251, 2, 1, 1, 2, true},
    };
    std::mt19937 random(7);
    std::vector<uint8_t> table(65536);
    for (uint8_t& t : table) t = static_cast<uint8_t>(random());
    PALETTEENTRY palette[256];
    for (PALETTEENTRY& e : palette) e = PALETTEENTRY{uint8_t(random()), uint8_t(random()), uint8_t(random()), 0};
    for (const Path path : {Path::DD8, Path::DD16, Path::DD32}) {
        SCOPED_TRACE(PathName(path));
        ASSERT_TRUE(Start(path));
        ASSERT_TRUE(DDCreateSurface(&src, 37, 23, 0, 0));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "case at " << c.x << "," << c.y << " level " << c.level);
            const int colour = static_cast<int>(random() % 256);
            const auto tint = [&](auto blit) {
                return [&, blit](DDSURFACEDATA* dest, DDSURFACEDATA* source) {
                    return blit(dest, c.x, c.y, c.w, c.h, c.ontoItself ? dest : source, c.sx, c.sy, c.flags, palette,
                                table.data(), colour, c.level) ? 1 : 0;
                };
            };
            const auto translucent = [&](auto blit) {
                return [&, blit](DDSURFACEDATA* dest, DDSURFACEDATA* source) {
                    return blit(dest, c.x, c.y, c.w, c.h, c.ontoItself ? dest : source, c.sx, c.sy, c.flags,
                                table.data()) ? 1 : 0;
                };
            };
            ExpectSamePixelsFromRandom(&src, random, tint(RefTintDD), tint(DDTintBlt));
            ExpectSamePixelsFromRandom(&src, random, translucent(RefTranslucentDD), translucent(DDTranslucentBlt));
        }
        DDReleaseSurface(&src);
        DDRelease();
    }
}

TEST_F(EffectReferenceTest, SoftwareFadeFollowsThePlainPerPixelRule) {
    std::mt19937 random(9);
    for (const Path path : {Path::DD16, Path::DD32}) {
        SCOPED_TRACE(PathName(path));
        ASSERT_TRUE(Start(path));
        ASSERT_TRUE(DDCreateSurface(&src, 600, 470, 0, 0));  // smaller than the back buffer
        for (const int level : {1, 37, 128, 255, 256, 300, -5}) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            const int red = static_cast<int>(random()), green = static_cast<int>(random()), blue = static_cast<int>(random());
            const auto fade = [&](auto blit) {
                return [&, blit](DDSURFACEDATA* dest, DDSURFACEDATA* source) {
                    return blit(dest, level, red, green, blue, source);
                };
            };
            ExpectSamePixelsFromRandom(&src, random, fade(RefFadeUnPal), fade(DDFade_UnPal));
        }
        DDReleaseSurface(&src);
        DDRelease();
    }
}

TEST_F(EffectReferenceTest, RendererPathSoftwareEffectsFollowThePlainPerPixelRule) {
    struct Case {
        int x, y, w, h, sx, sy, flags, level;
    } cases[] = {
        {3, 2, 31, 19, 0, 0, 0, 1},
        {-4, 5, 37, 23, 2, -3, 0, 2},  // past the source's edges
        {10, -2, 29, 17, -1, 4, 1, 3},
        {620, 470, 37, 23, 0, 0, 1, 4},  // past the back buffer's corner
        {7, 9, 40, 30, 5, 1, 1, 9},      // beyond level 4: the plain colour
    };
    std::mt19937 random(11);
    PALETTEENTRY palette[256];
    for (PALETTEENTRY& e : palette) e = PALETTEENTRY{uint8_t(random()), uint8_t(random()), uint8_t(random()), 0};
    DDSURFACEDATA texture;
    for (const cPathCase& p : kBlurPaths) {
        if (p.path != Path::D3D32 && p.path != Path::D3D16) continue;
        SCOPED_TRACE(std::string(PathName(p.path)) + (p.fullScreen ? " full screen" : ""));
        ASSERT_TRUE(Start(p.path, p.fullScreen));
        // A source in system memory takes the software loops.
        ASSERT_TRUE(DDCreateSurface(&src, 37, 23, 0, 0, 1));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "case at " << c.x << "," << c.y << " level " << c.level);
            const int colour = static_cast<int>(random() % 256);
            const auto tint = [&](auto blit) {
                return [&, blit](DDSURFACEDATA* dest, DDSURFACEDATA* source) {
                    return blit(dest, c.x, c.y, c.w, c.h, source, c.sx, c.sy, c.flags, palette, BlendTable, colour,
                                c.level) ? 1 : 0;
                };
            };
            const auto translucent = [&](auto blit) {
                return [&, blit](DDSURFACEDATA* dest, DDSURFACEDATA* source) {
                    return blit(dest, c.x, c.y, c.w, c.h, source, c.sx, c.sy, c.flags, BlendTable) ? 1 : 0;
                };
            };
            ExpectSamePixelsFromRandom(&src, random, tint(RefTintSystem), tint(DDTintBlt));
            ExpectSamePixelsFromRandom(&src, random, translucent(RefTranslucentSystem), translucent(DDTranslucentBlt));
        }
        // ChangeColor on a texture of its own (the rectangle not used), and
        // over a rectangle of the virtual back buffer.
        ASSERT_TRUE(DDCreateSurface(&texture, 61, 47, 0, 0));
        for (const int alpha : {0, 100, 200}) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha);
            const uint8_t r = uint8_t(random()), g = uint8_t(random()), b = uint8_t(random());
            const auto change = [&](auto call, int x, int y, int w, int h) {
                return [=](DDSURFACEDATA* target, DDSURFACEDATA*) { return call(target, x, y, w, h, alpha, r, g, b); };
            };
            Randomise(&texture, random);
            ExpectSamePixelsOn(&texture, nullptr, change(RefChangeColorTexture, 3, 4, 5, 6),
                               change(DDChangeColor, 3, 4, 5, 6));
            ASSERT_EQ(DDUseVirBackBuffer(1), 1);
            for (const platform::video::Rect area : {platform::video::Rect{3, 2, 31, 19}, platform::video::Rect{-4, 5, 50, 23},
                                                     platform::video::Rect{620, 470, 37, 23}}) {
                SCOPED_TRACE(testing::Message() << "virtual back buffer at " << area.x << "," << area.y);
                Randomise(&VirBackBuffer, random);
                ExpectSamePixelsOn(&VirBackBuffer, nullptr, change(RefChangeColorVirtual, area.x, area.y, area.w, area.h),
                                   [&](DDSURFACEDATA*, DDSURFACEDATA*) {
                                       return DDChangeColor(&BackBuffer, area.x, area.y, area.w, area.h, alpha, r, g, b);
                                   });
            }
            ASSERT_EQ(DDUseVirBackBuffer(0), 1);
        }
        DDReleaseSurface(&texture);
        DDReleaseSurface(&src);
        DDRelease();
    }
}

}  // namespace
}  // namespace t4test
