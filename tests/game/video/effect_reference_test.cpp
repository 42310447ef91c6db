// Effects and the surface path's glyph loop, rewritten for speed, each
// against its earlier loop kept here as the reference: random pixels (transparent ones among
// them), odd sizes, areas reaching past both surfaces, a surface drawn onto
// itself, on every path the effect draws on. The pixels must be identical.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

template <class PixelFn>
bool RefForEachPixel(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, PixelFn fn) {
    cEffectLocks L;
    if (!L.Lock(dest, src)) return false;
    const int bytes = L.Bytes();
    for (int j = 0; j < h; ++j) {
        const int dy = y + j, syj = sy + j;
        if (dy < 0 || dy >= dest->nHeight || syj < 0 || syj >= src->nHeight) continue;
        uint8_t* drow = L.d.Row(dy);
        const uint8_t* srow = L.SrcRow(syj);
        for (int i = 0; i < w; ++i) {
            const int dx = x + i, sxi = sx + i;
            if (dx < 0 || dx >= dest->nWidth || sxi < 0 || sxi >= src->nWidth) continue;
            fn(drow, dx, ReadPixel(srow, sxi, bytes), bytes);
        }
    }
    return true;
}

// The surface path's Tint and Translucent: pixel by pixel, every pixel
// bounds-checked and its size read anew.
bool RefTintDD(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
               const PALETTEENTRY* palette, const uint8_t* table, int colourIndex, int level) {
    const PALETTEENTRY T = palette[colourIndex & 255];
    const int idx = colourIndex & 255;
    const int kMaxMixSteps = 255;
    if (level == 0) return false;
    const int steps = std::min(level, kMaxMixSteps);
    const cChannelScale scale(TextureInfo);
    return RefForEachPixel(dest, x, y, w, h, src, sx, sy, [&](uint8_t* row, int dx, uint32_t s, int bytes) {
        if (flags == 1 && s == dwColorKey) return;
        switch (dwBpp) {
        case 8:
            for (int k = 0; k < steps; ++k) s = table[s * 256 + idx];
            WritePixel(row, dx, bytes, s);
            break;
        case 16: {
            const PIXELFORMATINFO& f = TextureInfo;
            const cChannels c = Split(s, f);
            uint32_t wr = scale.widen[0][c.r], wg = scale.widen[1][c.g], wb = scale.widen[2][c.b];
            const uint32_t tr = T.peRed * 255 / f.dwRMax, tg = T.peGreen * 255 / f.dwGMax, tb = T.peBlue * 255 / f.dwBMax;
            for (int k = 0; k < steps; ++k) wr = (wr + tr) >> 1, wg = (wg + tg) >> 1, wb = (wb + tb) >> 1;
            WritePixel(row, dx, bytes,
                       Join(cChannels{scale.narrow[0][std::min(wr, 255u)], scale.narrow[1][std::min(wg, 255u)],
                                      scale.narrow[2][std::min(wb, 255u)]}, f));
            break;
        }
        case 32: {
            uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255;
            for (int k = 0; k < steps; ++k) r = (r + T.peRed) >> 1, g = (g + T.peGreen) >> 1, b = (b + T.peBlue) >> 1;
            WriteRgbBytes(row, dx, r, g, b);
            break;
        }
        default: break;
        }
    });
}

bool RefTranslucentDD(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
                      const uint8_t* table) {
    const cChannelScale scale(TextureInfo);
    return RefForEachPixel(dest, x, y, w, h, src, sx, sy, [&](uint8_t* row, int dx, uint32_t s, int bytes) {
        const uint32_t d = ReadPixel(row, dx, bytes);
        switch (dwBpp) {
        case 8:
            if (flags == 1 && s == 0) return;
            WritePixel(row, dx, bytes, d == 0 ? s : table[d * 256 + s]);
            break;
        case 16: {
            if (flags == 1 && s == dwColorKey) return;
            if (d == dwColorKey) {
                WritePixel(row, dx, bytes, s);
                return;
            }
            const PIXELFORMATINFO& f = TextureInfo;
            const cChannels sc = Split(s, f), dc = Split(d, f);
            auto mix = [&](int k, uint32_t a, uint32_t b) {
                return scale.narrow[k][(scale.widen[k][a] + scale.widen[k][b]) >> 1];
            };
            WritePixel(row, dx, bytes, Join(cChannels{mix(0, sc.r, dc.r), mix(1, sc.g, dc.g), mix(2, sc.b, dc.b)}, f));
            break;
        }
        case 32:
            if (flags == 1 && s == dwColorKey) return;
            if (d == dwColorKey)
                WriteRgbBytes(row, dx, (s >> 16) & 255, (s >> 8) & 255, s & 255);
            else
                WriteRgbBytes(row, dx, (((s >> 16) & 255) + ((d >> 16) & 255)) >> 1, (((s >> 8) & 255) + ((d >> 8) & 255)) >> 1,
                              ((s & 255) + (d & 255)) >> 1);
            break;
        default: break;
        }
    });
}

// The software fade of the surface path, pixel by pixel.
int RefFadeUnPal(DDSURFACEDATA* dest, int level, int red, int green, int blue, DDSURFACEDATA* src) {
    if (!dest || !src) return 0;
    const uint32_t u = static_cast<uint32_t>(256 - level), a = static_cast<uint32_t>(level);
    red &= 255, green &= 255, blue &= 255;
    const cChannelScale scale(TextureInfo);
    const bool ok = RefForEachPixel(dest, 0, 0, dest->nWidth, dest->nHeight, src, 0, 0,
                                 [&](uint8_t* row, int dx, uint32_t s, int bytes) {
                                     if (dwBpp == 16) {
                                         const PIXELFORMATINFO& f = TextureInfo;
                                         const cChannels c = Split(s, f);
                                         auto ch = [&](int k, uint32_t v, uint32_t colour) {
                                             return scale.narrow[k][std::min<uint32_t>((colour * u + a * scale.widen[k][v]) >> 8, 255)];
                                         };
                                         WritePixel(row, dx, bytes,
                                                    Join(cChannels{ch(0, c.r, uint32_t(red)), ch(1, c.g, uint32_t(green)),
                                                                   ch(2, c.b, uint32_t(blue))}, f));
                                     } else if (dwBpp == 32) {
                                         WriteRgbBytes(row, dx, (red * u + a * ((s >> 16) & 255)) >> 8,
                                                       (green * u + a * ((s >> 8) & 255)) >> 8, (blue * u + a * (s & 255)) >> 8);
                                     }
                                 });
    return ok ? 1 : 0;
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

// The back buffer after the reference and after the effect, from the same
// random back buffer and source.
void ExpectSamePixels(DDSURFACEDATA* src, const cEffectCall& reference, const cEffectCall& effect) {
    const std::vector<uint8_t> before = Pixels(&BackBuffer);
    ASSERT_EQ(reference(&BackBuffer, src), 1);
    const std::vector<uint8_t> expected = Pixels(&BackBuffer);
    SetPixels(&BackBuffer, before);
    ASSERT_EQ(effect(&BackBuffer, src), 1);
    EXPECT_TRUE(Pixels(&BackBuffer) == expected);
    EXPECT_FALSE(expected == before);  // the case drew something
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

TEST_F(EffectReferenceTest, SurfacePathTintAndTranslucencyMatchThePixelByPixelLoops) {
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
            Randomise(&src, random);
            Randomise(&BackBuffer, random);
            ExpectSamePixels(&src, tint(RefTintDD), tint(DDTintBlt));
            Randomise(&src, random);
            Randomise(&BackBuffer, random);
            ExpectSamePixels(&src, translucent(RefTranslucentDD), translucent(DDTranslucentBlt));
        }
        DDReleaseSurface(&src);
        DDRelease();
    }
}

TEST_F(EffectReferenceTest, SoftwareFadeMatchesThePixelByPixelLoop) {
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
            Randomise(&src, random);
            Randomise(&BackBuffer, random);
            ExpectSamePixels(&src, fade(RefFadeUnPal), fade(DDFade_UnPal));
        }
        DDReleaseSurface(&src);
        DDRelease();
    }
}

}  // namespace
}  // namespace t4test
