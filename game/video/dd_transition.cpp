// Screen transitions and raster effects: fades, palette effects, waves,
// stripes, flips, bursts, mosaic and blur.
#include <algorithm>
#include <cmath>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_effect_pixels.h"
#include "game/video/dd_surface.h"
#include "lib/report_log.h"
#include "platform/video/pixels.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct cFadePhases {
    double outD3D = 90, outDD = 90, inD3D = 0, inDD = 0;
};
cFadePhases& Phases() {
    static cFadePhases phases;
    return phases;
}

// One frame of a fade at the phase: a black quad of the fade's alpha on the
// renderer path, the palette or the saved screen mixed with the colour on
// the surface path. False when the renderer could not draw.
bool DrawFadeFrame(double phase, bool firstFrame, PALETTEENTRY* out, int first, int last, int red, int green,
                   int blue, const PALETTEENTRY* source) {
    const double s = std::sin(phase * kDegree);
    if (lpDeviceData) {
        const int alpha = 255 - static_cast<int>(255 * s);
        DDSURFACEDATA* target = lpDeviceData->bVirBackBuffer ? &VirBackBuffer : &BackBuffer;
        if (!DDBeginScene() || !DDSetRenderTarget(0, target)) return false;
        const bool drawn = DDDrawn(DDDevice()->Fill(platform::video::Rect{0, 0, target->nWidth, target->nHeight},
                                                    platform::video::Rgba{0, 0, 0, uint8_t(alpha)},
                                                    platform::video::Blend::Alpha),
                                   "Fill");
        DDSetRenderTarget(0, lpDeviceData->lpTarget);
        return drawn;
    }
    const int level = static_cast<int>(256 * s);
    if (firstFrame && dwBpp != 8) DDBlt(&SysWorkSD, 0, 0, SysWorkSD.nWidth, SysWorkSD.nHeight, &BackBuffer, 0, 0, 0);
    if (dwBpp == 8) {
        DDBlendPalette(out, first, last, level, red, green, blue, source);
        first = std::max(first, 0);
        last = std::min(last, 255);
        if (first <= last) DDSetPaletteEntries(out, first, last - first + 1);
    } else {
        DDFade_UnPal(&BackBuffer, level, red, green, blue, &SysWorkSD);
    }
    return true;
}

// A step that cannot move the phase (0, negative, not a number) ends the
// fade at once instead of never.
bool UsableStep(double step) { return step > 0 && std::isfinite(step); }

}  // namespace

void DDResetFadePhases() { Phases() = cFadePhases(); }

int DDFadeOut(PALETTEENTRY* out, int first, int last, int red, int green, int blue, double step,
              const PALETTEENTRY* source) {
    double& phase = lpDeviceData ? Phases().outD3D : Phases().outDD;
    if (!UsableStep(step)) phase = 0;
    if (!DrawFadeFrame(phase, phase == 90, out, first, last, red, green, blue, source)) return 0;
    if (phase > 0) {
        phase = std::max(0.0, phase - step);
        return 0;
    }
    phase = 90;
    return 1;
}

int DDFadeIn(PALETTEENTRY* out, int first, int last, int red, int green, int blue, double step,
             const PALETTEENTRY* source) {
    double& phase = lpDeviceData ? Phases().inD3D : Phases().inDD;
    if (!UsableStep(step)) phase = 90;
    if (!DrawFadeFrame(phase, phase == 0, out, first, last, red, green, blue, source)) return 0;
    if (phase < 90) {
        phase = std::min(90.0, phase + step);
        return 0;
    }
    phase = 0;
    return 1;
}

void DDBlendPalette(PALETTEENTRY* out, int first, int last, int level, int red, int green, int blue,
                    const PALETTEENTRY* source) {
    first = std::max(first, 0);
    last = std::min(last, 255);
    for (int i = first; i <= last; ++i) {
        const PALETTEENTRY& s = source[i];
        out[i].peRed = uint8_t((red * (256 - level) + level * s.peRed) >> 8);
        out[i].peGreen = uint8_t((green * (256 - level) + level * s.peGreen) >> 8);
        out[i].peBlue = uint8_t((blue * (256 - level) + level * s.peBlue) >> 8);
        out[i].peFlags = PC_RESERVED;
    }
}

void DDRotatePalette(PALETTEENTRY* out, int first, int last, int count, int direction, const PALETTEENTRY* source) {
    if (dwBpp != 8 && dwBpp != 16 && dwBpp != 32) return;
    std::copy(source, source + 256, out);
    first = std::max(first, 0);
    last = std::min(last, 255);
    const int n = last - first + 1;
    if (n <= 0) return;
    const int shift = ((direction == 0 ? count : -count) % n + n) % n;
    for (int i = 0; i < n; ++i) out[first + (i + shift) % n] = source[first + i];
}

void DDWaveBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, double cycles, double amplitude, double phase,
               int band, DDSURFACEDATA* src, int sx, int sy, int flags, int vertical) {
    const int extent = vertical ? w : h;
    if (band <= 0 || extent <= 0) return;
    const double step = band == 1 ? 360.0 / extent : 360.0 / extent * band;
    double acc = 0;
    DDBeginBatch(0);
    for (int i = 0; i < extent; i += band) {
        acc += step;
        const int size = std::min(band, extent - i);
        const int shift = static_cast<int>(amplitude * std::sin(cycles * (phase + acc) * kDegree));
        if (vertical)
            DDBlt(dest, x + i, y + shift, size, h, src, sx + i, sy, flags);
        else
            DDBlt(dest, x + shift, y + i, w, size, src, sx, sy + i, flags);
    }
    DDEndBatch();
}

void DDStripeBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, int band, int offset, DDSURFACEDATA* src, int sx,
                 int sy, int flags, int vertical) {
    if (band == 0) {
        DDBlt(dest, x, y, w, h, src, sx, sy, flags);
        return;
    }
    if (band < 0) return;
    DDBeginBatch(0);
    const int n = (vertical ? w : h) / band;
    for (int k = 0; k < n; ++k) {
        const int shift = (k % 2) ? -offset : offset;
        if (vertical)
            DDBlt(dest, x + k * band, y + shift, band, h, src, sx + k * band, sy, flags);
        else
            DDBlt(dest, x + shift, y + k * band, w, band, src, sx, sy + k * band, flags);
    }
    DDEndBatch();
}

void DDFlipBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* srcA, int sxA, int syA,
               DDSURFACEDATA* srcB, int sxB, int syB, int srcWidth, int srcHeight, int flags, int step, int axis) {
    if (axis != 0 && axis != 1) return;
    const int extent = axis == 0 ? w : h;
    const int u = extent / 2;
    if (u <= 0 || step < 0) return;
    const int v = ((step / u) % 2) ? u - (step % u) - 1 : step % u;
    const bool faceB = ((step + u) / extent) % 2 == 1;
    DDSURFACEDATA* src = faceB ? srcB : srcA;
    const int sx = faceB ? sxB : sxA, sy = faceB ? syB : syA;
    DDBeginBatch(0);
    if (axis == 0)
        DDBltTexture(dest, x + v, y, w - 2 * v, h, src, sx, sy, srcWidth, srcHeight, flags);
    else
        DDBltTexture(dest, x, y + v, w, h - 2 * v, src, sx, sy, srcWidth, srcHeight, flags);
    DDEndBatch();
}

void DDBurstBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int spread,
                int flags) {
    const int hw = w / 2, hh = h / 2, d = spread;
    DDBeginBatch(0);
    DDBlt(dest, x - d, y - d, hw, hh, src, sx, sy, flags);
    DDBlt(dest, x + hw + d, y - d, hw, hh, src, sx + hw, sy, flags);
    DDBlt(dest, x - d, y + hh + d, hw, hh, src, sx, sy + hh, flags);
    DDBlt(dest, x + hw + d, y + hh + d, hw, hh, src, sx + hw, sy + hh, flags);
    DDEndBatch();
}

namespace {

// A pixel value of the source written to the destination: 16-bit texture
// pixels become back-buffer pixels on the back buffer of a full screen.
uint32_t ToDest16(uint32_t p, const DDSURFACEDATA* dest) {
    if (!lpDeviceData) return p;
    return DDIsFullScreenBackBuffer(dest) ? Texture16ToBack16(p) : (p | OpaqueBit());
}

}  // namespace

namespace {

// The sums of the usable source pixels of a mosaic cell: channels widened
// to 0..255 (16 bits by table), and their count.
struct cCellSums {
    uint64_t r = 0, g = 0, b = 0, n = 0;
};

template <class Pixel, class Skip>
cCellSums SumCell(const cEffectLocks& L, int left, int top, int cw, int ch, const Skip& skip, const PIXELFORMATINFO& sf,
                  const cChannelScale& scale) {
    cCellSums sums;
    const int i0 = std::max(0, -left), i1 = std::min(cw, L.src->nWidth - left);
    const int j0 = std::max(0, -top), j1 = std::min(ch, L.src->nHeight - top);
    for (int j = j0; j < j1; ++j) {
        const Pixel* row = reinterpret_cast<const Pixel*>(L.SrcRow(top + j));
        for (int i = i0; i < i1; ++i) {
            const uint32_t p = row[left + i];
            if (skip(p)) continue;
            if (sizeof(Pixel) == 4) {
                sums.r += (p >> 16) & 255, sums.g += (p >> 8) & 255, sums.b += p & 255;
            } else {
                sums.r += scale.widen[0][(p >> sf.dwRShift) & sf.dwRMax];
                sums.g += scale.widen[1][(p >> sf.dwGShift) & sf.dwGMax];
                sums.b += scale.widen[2][(p >> sf.dwBShift) & sf.dwBMax];
            }
            ++sums.n;
        }
    }
    return sums;
}

}  // namespace

int DDMosaic(DDSURFACEDATA* dest, int x, int y, int w, int h, int cell, DDSURFACEDATA* src, int sx, int sy,
             int flags) {
    if (cell <= 0) return 1;
    ResolveBoth(&dest, &src);
    cEffectLocks L;
    if (!L.Lock(dest, src)) return 0;
    const int bpp = L.d.Bpp(), bytes = L.Bytes();
    if (bpp == 24) return 1;
    const PIXELFORMATINFO& sf = FormatOf(L.src);
    const cChannelScale scale(sf);
    // Pixels left out of a cell's average.
    const bool device = lpDeviceData != nullptr;
    const uint32_t key = dwColorKey;
    const auto skip = [&](uint32_t p) {
        return device ? (p >> 24) == 0 && flags == 1 : (bpp == 32 ? p == key : flags == 1 && p == key);
    };
    for (int cy = 0; cy < h; cy += cell) {
        for (int cx = 0; cx < w; cx += cell) {
            const int cw = std::min(cell, w - cx), ch = std::min(cell, h - cy);
            uint32_t value = 0;
            bool draw = false;
            if ((lpDeviceData && bpp == 16) || (!lpDeviceData && bpp == 8)) {
                if (!L.InSrc(sx + cx, sy + cy)) continue;
                const uint32_t p = ReadPixel(L.SrcRow(sy + cy), sx + cx, bytes);
                draw = !(flags == 1 && IsTransparent(p, bpp));
                value = bpp == 16 ? ToDest16(p, L.dest) : p;
            } else {
                cCellSums t = bpp == 32 ? SumCell<uint32_t>(L, sx + cx, sy + cy, cw, ch, skip, sf, scale)
                                        : SumCell<uint16_t>(L, sx + cx, sy + cy, cw, ch, skip, sf, scale);
                if (t.n == 0) continue;
                const uint64_t r = t.r / t.n, g = t.g / t.n, b = t.b / t.n;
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
            const int i0 = std::max(0, -(x + cx)), i1 = std::min(cw, L.dest->nWidth - (x + cx));
            const int j0 = std::max(0, -(y + cy)), j1 = std::min(ch, L.dest->nHeight - (y + cy));
            for (int j = j0; j < j1; ++j) {
                uint8_t* row = L.d.Row(y + cy + j);
                for (int i = i0; i < i1; ++i) {
                    if (bpp == 32)
                        WriteRgbBytes(row, x + cx + i, value >> 16 & 255, value >> 8 & 255, value & 255);
                    else
                        WritePixel(row, x + cx + i, bytes, value);
                }
            }
        }
    }
    return 1;
}

namespace {

// How a pixel of the source is judged transparent under flags 1, taken
// once per effect instead of per pixel.
struct cTransparency {
    bool keyed;
    bool device;
    uint32_t key;
    int bpp;
    cTransparency(int flags, int bitsPerPixel)
        : keyed(flags == 1), device(lpDeviceData != nullptr), key(dwColorKey), bpp(bitsPerPixel) {}
    bool Hides(uint32_t p) const {
        if (!keyed) return false;
        if (!device) return p == key;
        return bpp == 16 ? (p & 0xA000) == 0 : (p >> 24) == 0;
    }
};

// Channel averages in the source's ranges packed for the destination
// (Pack16For), with the formats settled once per effect.
struct cPack16 {
    PIXELFORMATINFO format;
    bool doubleGreen;
    uint32_t opaque;
    cPack16(const DDSURFACEDATA* src, const DDSURFACEDATA* dest) {
        const bool toBack = lpDeviceData && DDIsFullScreenBackBuffer(dest);
        format = toBack ? BackBufferInfo : TextureInfo;
        doubleGreen = toBack && FormatOf(src).dwGMax == 31;
        opaque = !toBack && lpDeviceData ? OpaqueBit() : 0;
    }
    uint32_t operator()(cChannels c) const {
        if (doubleGreen) c.g *= 2;
        return Join(c, format) | opaque;
    }
};

// The source under a blur as one word per pixel: bytes red, green, blue
// (in the source format's own ranges) and usable (1 for a pixel inside the
// source and not transparent), 0 for a pixel that is not usable. Taken whole
// before anything is written, so a surface blurred onto itself is read as
// it was.
template <class Pixel>
void TakeBlurSource(const cEffectLocks& L, int sx, int sy, int w, int h, const cTransparency& transparency,
                    std::vector<uint32_t>& out) {
    out.resize(static_cast<std::size_t>(w) * h);
    const PIXELFORMATINFO sf = FormatOf(L.src);
    const int c0 = std::clamp(-sx, 0, w), c1 = std::clamp(L.src->nWidth - sx, c0, w);
    for (int r = 0; r < h; ++r) {
        uint32_t* o = &out[static_cast<std::size_t>(r) * w];
        if (sy + r < 0 || sy + r >= L.src->nHeight) {
            std::fill(o, o + w, 0u);
            continue;
        }
        std::fill(o, o + c0, 0u);
        std::fill(o + c1, o + w, 0u);
        const Pixel* srow = reinterpret_cast<const Pixel*>(L.SrcRow(sy + r));
        for (int c = c0; c < c1; ++c) {
            const uint32_t p = srow[sx + c];
            uint32_t word;
            if (sizeof(Pixel) == 4)
                word = ((p >> 16) & 255) | (p & 0xFF00) | ((p & 255) << 16) | 0x1000000u;
            else
                word = ((p >> sf.dwRShift) & sf.dwRMax) | (((p >> sf.dwGShift) & sf.dwGMax) << 8) |
                       (((p >> sf.dwBShift) & sf.dwBMax) << 16) | 0x1000000u;
            o[c] = transparency.Hides(p) ? 0u : word;
        }
    }
}

// Adds (or takes away) the bytes of `count` source words to the column
// sums, four sums a word.
void AddToColumns(const uint32_t* words, int count, int32_t* sums, bool takeAway) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
        const __m128i lo = _mm_unpacklo_epi8(bytes, zero), hi = _mm_unpackhi_epi8(bytes, zero);
        const __m128i parts[4] = {_mm_unpacklo_epi16(lo, zero), _mm_unpackhi_epi16(lo, zero),
                                  _mm_unpacklo_epi16(hi, zero), _mm_unpackhi_epi16(hi, zero)};
        for (int k = 0; k < 4; ++k) {
            __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * (i + k));
            const __m128i old = _mm_loadu_si128(s);
            _mm_storeu_si128(s, takeAway ? _mm_sub_epi32(old, parts[k]) : _mm_add_epi32(old, parts[k]));
        }
    }
#endif
    for (; i < count; ++i)
        for (int k = 0; k < 4; ++k) {
            const int32_t v = static_cast<int32_t>((words[i] >> (8 * k)) & 255);
            sums[4 * i + k] += takeAway ? -v : v;
        }
}

// run[4 (c + 1) + k] = the sum of columns[4 j + k] for j <= c.
void RunningSums(const int32_t* columns, int count, int32_t* run) {
#ifdef __SSE2__
    __m128i sum = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(run), sum);
    for (int c = 0; c < count; ++c) {
        sum = _mm_add_epi32(sum, _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 4 * c)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(run + 4 * (c + 1)), sum);
    }
#else
    for (int k = 0; k < 4; ++k) run[k] = 0;
    for (int i = 0; i < count * 4; ++i) run[i + 4] = run[i] + columns[i];
#endif
}

// floor(t / n) for a box's channel sum t of n pixels (t <= 255 n) by a
// multiplication: with m = ceil(2^40 / n), (t m) >> 40 is exact while
// 255 n^2 < 2^40 (boxes up to 65535 pixels); larger boxes divide.
class cBoxDivisor {
public:
    static constexpr int64_t kLargestExact = 65535;
    explicit cBoxDivisor(int64_t largestBox) {
        m_Factor.resize(static_cast<std::size_t>(largestBox) + 1);
        for (std::size_t n = 1; n < m_Factor.size(); ++n) m_Factor[n] = ((uint64_t(1) << 40) + n - 1) / n;
    }
    uint32_t operator()(int32_t t, int32_t n) const {
        return uint32_t((uint64_t(uint32_t(t)) * m_Factor[static_cast<std::size_t>(n)]) >> 40);
    }

private:
    std::vector<uint64_t> m_Factor;
};
struct cPlainDivisor {
    uint32_t operator()(int32_t t, int32_t n) const { return uint32_t(t / n); }
};

// One row of a blur: each usable pixel of columns dc0 .. dc1 - 1 becomes
// the average of its box, read from the row's running sums `run` (box
// columns c - rx .. c + rx - 1, cut to the area).
template <int kBpp, class Divide, class Pack>
void WriteBlurRow(uint8_t* drow, int x, int dc0, int dc1, int w, int rx, const uint32_t* words, const int32_t* run,
                  const Divide& divide, const Pack& pack) {
    const auto write = [&](int c, const int32_t* s0, const int32_t* s1) {
        const int32_t n = s1[3] - s0[3];
        if (n == 0) return;
        const uint32_t R = divide(s1[0] - s0[0], n), G = divide(s1[1] - s0[1], n), B = divide(s1[2] - s0[2], n);
        if (kBpp == 32)
            WriteRgbBytes(drow, x + c, R, G, B);
        else
            reinterpret_cast<uint16_t*>(drow)[x + c] = static_cast<uint16_t>(pack(cChannels{R, G, B}));
    };
    // Boxes wholly inside the area need no cutting.
    const int inner0 = std::clamp(rx, dc0, dc1), inner1 = std::clamp(w - rx + 1, inner0, dc1);
    for (int c = dc0; c < inner0; ++c)
        if (words[c]) write(c, run + std::max(c - rx, 0) * 4, run + std::min(c + rx, w) * 4);
    for (int c = inner0; c < inner1; ++c)
        if (words[c]) write(c, run + (c - rx) * 4, run + (c + rx) * 4);
    for (int c = inner1; c < dc1; ++c)
        if (words[c]) write(c, run + std::max(c - rx, 0) * 4, run + std::min(c + rx, w) * 4);
}

}  // namespace

int DDBlur(DDSURFACEDATA* dest, int x, int y, int w, int h, int rx, int ry, DDSURFACEDATA* src, int sx, int sy,
           int flags) {
    if (dwBpp == 8) {
        ErrorLogF("8ビットぼかしは不可能！");
        return 1;
    }
    if (rx <= 0 || ry <= 0 || w <= 0 || h <= 0) return 1;
    ResolveBoth(&dest, &src);
    cEffectLocks L;
    if (!L.Lock(dest, src)) return 0;
    const int bpp = L.d.Bpp();
    if (bpp != 16 && bpp != 32) return 1;
    // Each pixel becomes the average of the usable pixels of its box,
    // columns c - rx .. c + rx - 1 and rows r - ry .. r + ry - 1 within the
    // area. Column sums over the rows of the box move down one row at a
    // time; a row's running sums across them give each box in two look-ups.
    // The buffers are kept from call to call: screen effects blur every frame.
    static thread_local std::vector<uint32_t> source;
    static thread_local std::vector<int32_t> columns, across;
    const cTransparency transparency(flags, bpp);
    if (bpp == 32)
        TakeBlurSource<uint32_t>(L, sx, sy, w, h, transparency, source);
    else
        TakeBlurSource<uint16_t>(L, sx, sy, w, h, transparency, source);
    columns.assign(static_cast<std::size_t>(w) * 4, 0);
    across.assign(static_cast<std::size_t>(w + 1) * 4, 0);
    const auto addRow = [&](int r, bool takeAway) {
        AddToColumns(&source[static_cast<std::size_t>(r) * w], w, columns.data(), takeAway);
    };
    const cPack16 pack(L.src, L.dest);
    const int64_t largestBox = int64_t(std::min(2 * rx, w)) * std::min(2 * ry, h);
    const bool multiply = largestBox <= cBoxDivisor::kLargestExact;
    const cBoxDivisor divide(multiply ? largestBox : 0);
    const int dc0 = std::max(0, -x), dc1 = std::min(w, L.dest->nWidth - x);
    int top = 0, bottom = 0;  // the rows summed in `columns`: top .. bottom - 1
    for (int r = 0; r < h; ++r) {
        for (; bottom < std::min(r + ry, h); ++bottom) addRow(bottom, false);
        for (; top < std::max(r - ry, 0); ++top) addRow(top, true);
        if (y + r < 0 || y + r >= L.dest->nHeight || dc0 >= dc1) continue;
        int32_t* run = across.data();
        RunningSums(columns.data(), w, run);
        const uint32_t* pixels = &source[static_cast<std::size_t>(r) * w];
        uint8_t* drow = L.d.Row(y + r);
        if (bpp == 32 && multiply)
            WriteBlurRow<32>(drow, x, dc0, dc1, w, rx, pixels, run, divide, pack);
        else if (bpp == 32)
            WriteBlurRow<32>(drow, x, dc0, dc1, w, rx, pixels, run, cPlainDivisor(), pack);
        else if (multiply)
            WriteBlurRow<16>(drow, x, dc0, dc1, w, rx, pixels, run, divide, pack);
        else
            WriteBlurRow<16>(drow, x, dc0, dc1, w, rx, pixels, run, cPlainDivisor(), pack);
    }
    return 1;
}
