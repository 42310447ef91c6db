#include "platform/video/pixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The wide keyed rows are built for x86-64 with GCC or Clang (a function
// compiled for AVX-512 beside the SSE2 build, chosen once the processor is
// known to have it).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define T4_WIDE_KEYED_ROWS 1
#include <immintrin.h>
#endif

#include <atomic>

namespace platform::video {

namespace {

Uint32 SdlFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::Index8: return SDL_PIXELFORMAT_INDEX8;
    case PixelFormat::RGB565: return SDL_PIXELFORMAT_RGB565;
    case PixelFormat::ARGB1555: return SDL_PIXELFORMAT_ARGB1555;
    case PixelFormat::RGB24: return SDL_PIXELFORMAT_BGR24;  // bytes blue, green, red
    case PixelFormat::XRGB8888: return SDL_PIXELFORMAT_RGB888;
    case PixelFormat::ARGB8888: return SDL_PIXELFORMAT_ARGB8888;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

SDL_Surface* Sdl(void* p) { return static_cast<SDL_Surface*>(p); }
SDL_Renderer* SdlR(void* p) { return static_cast<SDL_Renderer*>(p); }
SDL_Texture* SdlT(void* p) { return static_cast<SDL_Texture*>(p); }
SDL_Rect ToSdl(const Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

}  // namespace

int BytesPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::Index8: return 1;
    case PixelFormat::RGB565:
    case PixelFormat::ARGB1555: return 2;
    case PixelFormat::RGB24: return 3;
    default: return 4;
    }
}

Palette::Palette() : m_Native(SDL_AllocPalette(256)) {}
Palette::~Palette() { SDL_FreePalette(static_cast<SDL_Palette*>(m_Native)); }

void Palette::Set(int first, int count, const Rgba* colours) {
    if (!m_Native || first < 0 || count <= 0 || first + count > 256) return;
    SDL_Color c[256];
    for (int i = 0; i < count; ++i) c[i] = SDL_Color{colours[i].r, colours[i].g, colours[i].b, 255};
    SDL_SetPaletteColors(static_cast<SDL_Palette*>(m_Native), c, first, count);
}

Rgba Palette::Get(int index) const {
    if (!m_Native || index < 0 || index > 255) return Rgba{};
    const SDL_Color c = static_cast<SDL_Palette*>(m_Native)->colors[index];
    return Rgba{c.r, c.g, c.b, 255};
}

std::unique_ptr<Surface> Surface::Create(int width, int height, PixelFormat format, Palette* palette) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, BytesPerPixel(format) * 8, SdlFormat(format));
    if (!s) return nullptr;
    if (format == PixelFormat::Index8 && palette && palette->Native())
        SDL_SetSurfacePalette(s, static_cast<SDL_Palette*>(palette->Native()));
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    return std::unique_ptr<Surface>(new Surface(s, format));
}

Surface::~Surface() { SDL_FreeSurface(Sdl(m_Native)); }
int Surface::Width() const { return Sdl(m_Native)->w; }
int Surface::Height() const { return Sdl(m_Native)->h; }
int Surface::Pitch() const { return Sdl(m_Native)->pitch; }
uint8_t* Surface::Pixels() { return static_cast<uint8_t*>(Sdl(m_Native)->pixels); }
const uint8_t* Surface::Pixels() const { return static_cast<const uint8_t*>(Sdl(m_Native)->pixels); }

void Surface::SetColorKey(bool on, uint32_t key) { SDL_SetColorKey(Sdl(m_Native), on ? SDL_TRUE : SDL_FALSE, key); }

namespace {

// count pixels from `to` set to the value. On x86-64 by the processor's
// string store (rep stos), which fills a long run in whole cache lines and
// leaves it in the caches: a full 32-bit frame in about half the time of a
// loop of 16-byte stores, and the sprites drawn next find it as quickly;
// elsewhere a plain loop.
template <class Pixel>
void FillRun(Pixel* to, std::size_t count, Pixel pixel) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if constexpr (sizeof(Pixel) == 4)
        asm volatile("rep stosl" : "+D"(to), "+c"(count) : "a"(pixel) : "memory");
    else if constexpr (sizeof(Pixel) == 2)
        asm volatile("rep stosw" : "+D"(to), "+c"(count) : "a"(pixel) : "memory");
    else
        std::memset(to, static_cast<int>(pixel), count);
#else
    std::fill(to, to + count, pixel);
#endif
}

template <class Pixel>
void FillRows(SDL_Surface* s, const SDL_Rect& area, Pixel pixel) {
    auto* first = static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(area.y) * s->pitch;
    // Whole rows without padding between them are one run.
    if (area.x == 0 && static_cast<std::ptrdiff_t>(area.w) * static_cast<std::ptrdiff_t>(sizeof(Pixel)) == s->pitch) {
        FillRun(reinterpret_cast<Pixel*>(first), static_cast<std::size_t>(area.w) * area.h, pixel);
        return;
    }
    for (int y = 0; y < area.h; ++y, first += s->pitch) FillRun(reinterpret_cast<Pixel*>(first) + area.x, area.w, pixel);
}

}  // namespace

// SDL's fill, cut to the clip rectangle, with stores that leave the pixels
// in the caches (FillRun): SDL's own streams past them, so that what is
// drawn over the fill next (a frame's sprites) would read it back from
// memory.
bool Surface::Fill(const Rect* rect, uint32_t pixel) {
    SDL_Surface* s = Sdl(m_Native);
    SDL_Rect area = s->clip_rect;
    if (rect) {
        const SDL_Rect r = ToSdl(*rect);
        if (!SDL_IntersectRect(&r, &s->clip_rect, &area)) return true;
    }
    // A value wider than the pixel is left to SDL (which spreads it in its
    // own way).
    const int bytes = BytesPerPixel(m_Format);
    if (bytes == 4)
        FillRows(s, area, pixel);
    else if (bytes == 2 && pixel <= 0xFFFFu)
        FillRows(s, area, static_cast<uint16_t>(pixel));
    else if (bytes == 1 && pixel <= 0xFFu)
        FillRows(s, area, static_cast<uint8_t>(pixel));
    else
        return SDL_FillRect(s, &area, pixel) == 0;
    return true;
}

namespace {

// The part of a copy that SDL's blit would draw: the source rectangle cut
// to the source's size, the destination to the destination's clip rectangle.
bool ClipCopy(int srcW, int srcH, const SDL_Rect& clip, Rect& from, int& x, int& y) {
    if (from.x < 0) {
        from.w += from.x;
        x -= from.x;
        from.x = 0;
    }
    from.w = std::min(from.w, srcW - from.x);
    if (from.y < 0) {
        from.h += from.y;
        y -= from.y;
        from.y = 0;
    }
    from.h = std::min(from.h, srcH - from.y);
    if (const int dx = clip.x - x; dx > 0) {
        from.w -= dx;
        from.x += dx;
        x += dx;
    }
    if (const int dx = x + from.w - clip.x - clip.w; dx > 0) from.w -= dx;
    if (const int dy = clip.y - y; dy > 0) {
        from.h -= dy;
        from.y += dy;
        y += dy;
    }
    if (const int dy = y + from.h - clip.y - clip.h; dy > 0) from.h -= dy;
    return from.w > 0 && from.h > 0;
}

// Copies the shown pixels of a row, as the rule tells which are shown and
// what is written for them. Sixteen bytes at a time where the processor has
// SSE2 (every x86-64 one), each group written whole: what was there where
// it is hidden, the new value where it is shown. Without a branch on what a
// group holds (a sprite's rows mix wholly hidden, wholly shown and mixed
// groups in no order a branch predicts, and missed branches cost more than
// reading the row).
template <class Pixel, class Rule>
void CopyShown(const Pixel* __restrict from, Pixel* __restrict to, int count, const Rule& rule) {
    int i = 0;
#ifdef __SSE2__
    constexpr int kLanes = 16 / static_cast<int>(sizeof(Pixel));
    for (; i + kLanes <= count; i += kLanes) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i hidden = rule.Hidden(texels);
        const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i out = _mm_or_si128(_mm_and_si128(hidden, there), _mm_andnot_si128(hidden, rule.Value(texels)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
#endif
    for (; i < count; ++i)
        if (rule.Shown(from[i])) to[i] = rule.Value(from[i]);
}

// SDL's keyed blit between XRGB8888 surfaces: a pixel that is not the key
// (all four bytes compared) is copied with its unused byte cleared.
struct sColourKeyRule {
    uint32_t key;
    bool Shown(uint32_t p) const { return p != key; }
    uint32_t Value(uint32_t p) const { return p & 0xFFFFFFu; }
#ifdef __SSE2__
    __m128i Hidden(__m128i p) const { return _mm_cmpeq_epi32(p, _mm_set1_epi32(static_cast<int>(key))); }
    __m128i Value(__m128i p) const { return _mm_and_si128(p, _mm_set1_epi32(0xFFFFFF)); }
#endif
};

// SDL's keyed blit between 16-bit surfaces of one format: a pixel whose
// colour bits (the alpha bit left out) are not the key's is copied as it
// is, alpha bit and all.
struct sKey16Rule {
    uint16_t mask;
    uint16_t key;  // already masked
    bool Shown(uint16_t p) const { return (p & mask) != key; }
    uint16_t Value(uint16_t p) const { return p; }
#ifdef __SSE2__
    __m128i Hidden(__m128i p) const {
        return _mm_cmpeq_epi16(_mm_and_si128(p, _mm_set1_epi16(static_cast<int16_t>(mask))),
                               _mm_set1_epi16(static_cast<int16_t>(key)));
    }
    __m128i Value(__m128i p) const { return p; }
#endif
};

// SDL's keyed blit between 8-bit surfaces of one palette: an index that is
// not the key is copied.
struct sKey8Rule {
    uint8_t key;
    bool Shown(uint8_t p) const { return p != key; }
    uint8_t Value(uint8_t p) const { return p; }
#ifdef __SSE2__
    __m128i Hidden(__m128i p) const { return _mm_cmpeq_epi8(p, _mm_set1_epi8(static_cast<char>(key))); }
    __m128i Value(__m128i p) const { return p; }
#endif
};

// SDL's mix of texels of alpha 0 or 255: alpha 0 leaves the pixel, alpha
// 255 replaces it whole (the alpha byte too).
struct sAlphaKeyRule {
    bool Shown(uint32_t p) const { return (p >> 24) != 0; }
    uint32_t Value(uint32_t p) const { return p; }
#ifdef __SSE2__
    __m128i Hidden(__m128i p) const { return _mm_cmpeq_epi32(_mm_srli_epi32(p, 24), _mm_setzero_si128()); }
    __m128i Value(__m128i p) const { return p; }
#endif
};

// Key-alpha texels onto a 16-bit back buffer, as SDL's mix leaves them:
// alpha 0 keeps the pixel, alpha 255 writes the texel with the low bits of
// its channels dropped (ARGB1555 with the alpha bit clear, as SDL's 15-bit
// mix writes it).
struct sNarrowRule {
    bool rgb565;
    uint16_t Value(uint32_t p) const {
        if (rgb565) return static_cast<uint16_t>(((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu));
        return static_cast<uint16_t>(((p >> 9) & 0x7C00u) | ((p >> 6) & 0x03E0u) | ((p >> 3) & 0x001Fu));
    }
};

// Narrowed texels onto a 16-bit row, eight pixels at a time where the
// processor has SSE2: each pixel whose mask is clear set to its texel (the
// rule's value of a texel of alpha 255, narrowed beforehand), the others
// left as they were.
void CopyNarrowed(const uint16_t* __restrict texels, const uint16_t* __restrict hidden, uint16_t* __restrict to,
                  int count) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 8 <= count; i += 8) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hidden + i));
        const __m128i there = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(_mm_and_si128(h, there), _mm_andnot_si128(h, t)));
    }
#endif
    for (; i < count; ++i)
        if (!hidden[i]) to[i] = texels[i];
}

// The keyed 32-bit rows sixteen pixels at a time under a mask (AVX-512):
// each group of texels read once, only the shown pixels stored (the
// processor writes nothing, and reads nothing from the row, under a clear
// bit), the row's last group under the same mask cut to its width. No
// branch on what a group holds, as in the SSE2 rows, and no read of the
// pixels below: a sprite's row costs a read of its texels and a masked
// store.
enum class eWideRule {
    AlphaKey,    // alpha 0 hidden, alpha 255 stored as it is (sAlphaKeyRule)
    ColourKey,   // the key hidden, others stored with the unused byte cleared (sColourKeyRule)
    OverColour,  // alpha 0 stored as the colour, alpha 255 as the texel (CopyRowOverColour)
};

std::atomic<bool> g_WideKeyedRowsOn{true};

#ifdef T4_WIDE_KEYED_ROWS
// One group of up to sixteen texels, those of `in` (the others neither read
// nor written).
template <eWideRule kRule>
__attribute__((target("avx512f"), always_inline)) inline void CopyWideGroup(const uint32_t* from, uint32_t* to,
                                                                             __mmask16 in, __m512i value) {
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i t = _mm512_maskz_loadu_epi32(in, from);
    if constexpr (kRule == eWideRule::AlphaKey)
        _mm512_mask_storeu_epi32(to, _mm512_mask_test_epi32_mask(in, t, alpha), t);
    else if constexpr (kRule == eWideRule::ColourKey)
        _mm512_mask_storeu_epi32(to, _mm512_mask_cmpneq_epi32_mask(in, t, value),
                                 _mm512_and_si512(t, _mm512_set1_epi32(0xFFFFFF)));
    else
        _mm512_mask_storeu_epi32(to, in, _mm512_mask_blend_epi32(_mm512_test_epi32_mask(t, alpha), value, t));
}

// value: the key (ColourKey) or the colour (OverColour).
template <eWideRule kRule>
__attribute__((target("avx512f"))) void CopyWideRows(const uint32_t* texels, std::ptrdiff_t texelStride,
                                                      uint8_t* row, std::ptrdiff_t pitch, int count, int rows,
                                                      uint32_t value) {
    const __m512i v = _mm512_set1_epi32(static_cast<int>(value));
    const int whole = count & ~15;
    const __mmask16 last = static_cast<__mmask16>((1u << (count & 15)) - 1u);
    for (int j = 0; j < rows; ++j, texels += texelStride, row += pitch) {
        uint32_t* to = reinterpret_cast<uint32_t*>(row);
        int i = 0;
        for (; i < whole; i += 16) CopyWideGroup<kRule>(texels + i, to + i, static_cast<__mmask16>(0xFFFF), v);
        if (last) CopyWideGroup<kRule>(texels + i, to + i, last, v);
    }
}

bool ProcessorHasWideRows() {
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}

// The 16-bit rows thirty-two pixels at a time under a mask (AVX-512 with
// its byte and word lanes), as the 32-bit ones: a keyed copy between
// 16-bit surfaces (sKey16Rule) stores the pixels whose colour bits are not
// the key's; the narrowed texels of a texture (CopyNarrowed) those whose
// hidden mark is clear.
__attribute__((target("avx512f,avx512bw"))) void CopyWideKey16Rows(const uint16_t* texels, std::ptrdiff_t texelStride,
                                                                    uint8_t* row, std::ptrdiff_t pitch, int count,
                                                                    int rows, uint16_t mask, uint16_t key) {
    const __m512i m = _mm512_set1_epi16(static_cast<short>(mask)), k = _mm512_set1_epi16(static_cast<short>(key));
    const int whole = count & ~31;
    const __mmask32 last = static_cast<__mmask32>((uint64_t{1} << (count & 31)) - 1u);
    for (int j = 0; j < rows; ++j, texels += texelStride, row += pitch) {
        auto* to = reinterpret_cast<uint16_t*>(row);
        for (int i = 0; i < count; i += 32) {
            const __mmask32 in = i < whole ? static_cast<__mmask32>(0xFFFFFFFFu) : last;
            const __m512i t = _mm512_maskz_loadu_epi16(in, texels + i);
            _mm512_mask_storeu_epi16(to + i, _mm512_mask_cmpneq_epi16_mask(in, _mm512_and_si512(t, m), k), t);
        }
    }
}

__attribute__((target("avx512f,avx512bw"))) void CopyWideNarrowedRows(const uint16_t* texels, const uint16_t* hidden,
                                                                       std::ptrdiff_t texelStride, uint8_t* row,
                                                                       std::ptrdiff_t pitch, int count, int rows) {
    const int whole = count & ~31;
    const __mmask32 last = static_cast<__mmask32>((uint64_t{1} << (count & 31)) - 1u);
    for (int j = 0; j < rows; ++j, texels += texelStride, hidden += texelStride, row += pitch) {
        auto* to = reinterpret_cast<uint16_t*>(row);
        for (int i = 0; i < count; i += 32) {
            const __mmask32 in = i < whole ? static_cast<__mmask32>(0xFFFFFFFFu) : last;
            const __m512i h = _mm512_maskz_loadu_epi16(in, hidden + i);
            const __m512i t = _mm512_maskz_loadu_epi16(in, texels + i);
            _mm512_mask_storeu_epi16(to + i, _mm512_mask_cmpeq_epi16_mask(in, h, _mm512_setzero_si512()), t);
        }
    }
}

bool ProcessorHasWide16Rows() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}
#else
bool ProcessorHasWideRows() { return false; }
bool ProcessorHasWide16Rows() { return false; }
#endif

bool Wide16RowsOn() { return g_WideKeyedRowsOn.load(std::memory_order_relaxed) && ProcessorHasWide16Rows(); }

// Draws the rows the wide way where it is available and on; false, with
// nothing drawn, for the plain rows to draw them. texels: the first texel
// of the first row; row: the first row's first byte, x the pixel of it.
template <eWideRule kRule>
bool WideKeyedRows([[maybe_unused]] const uint32_t* texels, [[maybe_unused]] std::ptrdiff_t texelStride,
                   [[maybe_unused]] uint8_t* row, [[maybe_unused]] std::ptrdiff_t pitch, [[maybe_unused]] int x,
                   [[maybe_unused]] int count, [[maybe_unused]] int rows, [[maybe_unused]] uint32_t value) {
#ifdef T4_WIDE_KEYED_ROWS
    if (!g_WideKeyedRowsOn.load(std::memory_order_relaxed) || !ProcessorHasWideRows()) return false;
    CopyWideRows<kRule>(texels, texelStride, row + static_cast<std::ptrdiff_t>(x) * 4, pitch, count, rows, value);
    return true;
#else
    return false;
#endif
}

// The rows of a copy cut as SDL cuts it, each given to copyRow(from, to,
// pixels).
template <class Pixel, class CopyRow>
void CopyRows(const SDL_Surface* s, Rect from, SDL_Surface* d, int x, int y, const CopyRow& copyRow) {
    if (!ClipCopy(s->w, s->h, d->clip_rect, from, x, y)) return;
    for (int j = 0; j < from.h; ++j) {
        const Pixel* sp = reinterpret_cast<const Pixel*>(static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(from.y + j) * s->pitch) + from.x;
        Pixel* dp = reinterpret_cast<Pixel*>(static_cast<uint8_t*>(d->pixels) + static_cast<std::ptrdiff_t>(y + j) * d->pitch) + x;
        copyRow(sp, dp, from.w);
    }
}

template <class Pixel, class Rule>
void CopyKeyedRows(const SDL_Surface* s, const Rect& from, SDL_Surface* d, int x, int y, const Rule& rule) {
    CopyRows<Pixel>(s, from, d, x, y, [&rule](const Pixel* sp, Pixel* dp, int count) { CopyShown(sp, dp, count, rule); });
}

// A keyed copy between two surfaces of one format, without SDL's pixel by
// pixel loops, where the library's rows leave what SDL's keyed blit would:
// XRGB8888, the 16-bit formats, and 8 bits where both surfaces share a
// palette (SDL maps the indexes between two palettes). False, with nothing
// drawn, where the copy is SDL's to make.
bool CopyKeyed(const SDL_Surface* s, const Rect& from, SDL_Surface* d, int x, int y, PixelFormat format, Uint32 key) {
    switch (format) {
    case PixelFormat::XRGB8888: {
        Rect cut = from;
        int cx = x, cy = y;
        if (!ClipCopy(s->w, s->h, d->clip_rect, cut, cx, cy)) return true;
        const auto* texels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                               static_cast<std::ptrdiff_t>(cut.y) * s->pitch) + cut.x;
        uint8_t* row = static_cast<uint8_t*>(d->pixels) + static_cast<std::ptrdiff_t>(cy) * d->pitch;
        if (s->pitch % 4 == 0 &&
            WideKeyedRows<eWideRule::ColourKey>(texels, s->pitch / 4, row, d->pitch, cx, cut.w, cut.h, key))
            return true;
        CopyKeyedRows<uint32_t>(s, from, d, x, y, sColourKeyRule{key});
        return true;
    }
    case PixelFormat::RGB565:
    case PixelFormat::ARGB1555: {
        // SDL compares the bits of a pixel but its alpha with the key's, the
        // key's alpha left out too; a key wider than the pixel hides nothing.
        const Uint32 colourBits = ~s->format->Amask;
        const Uint32 masked = key & colourBits;
        if (masked > 0xFFFFu) return false;
#ifdef T4_WIDE_KEYED_ROWS
        if (Wide16RowsOn() && s->pitch % 2 == 0) {
            Rect cut = from;
            int cx = x, cy = y;
            if (!ClipCopy(s->w, s->h, d->clip_rect, cut, cx, cy)) return true;
            const auto* texels = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                   static_cast<std::ptrdiff_t>(cut.y) * s->pitch) +
                                 cut.x;
            uint8_t* row = static_cast<uint8_t*>(d->pixels) + static_cast<std::ptrdiff_t>(cy) * d->pitch +
                           static_cast<std::ptrdiff_t>(cx) * 2;
            CopyWideKey16Rows(texels, s->pitch / 2, row, d->pitch, cut.w, cut.h, static_cast<uint16_t>(colourBits),
                              static_cast<uint16_t>(masked));
            return true;
        }
#endif
        CopyKeyedRows<uint16_t>(s, from, d, x, y,
                                sKey16Rule{static_cast<uint16_t>(colourBits), static_cast<uint16_t>(masked)});
        return true;
    }
    case PixelFormat::Index8:
        if (key > 0xFFu || !s->format->palette || s->format->palette != d->format->palette) return false;
        CopyKeyedRows<uint8_t>(s, from, d, x, y, sKey8Rule{static_cast<uint8_t>(key)});
        return true;
    default: return false;
    }
}

bool OnlyKeyAlphas(const uint32_t* texels, std::size_t count) {
    uint32_t between = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t alpha = texels[i] >> 24;
        between |= static_cast<uint32_t>(alpha != 0 && alpha != 255);
    }
    return between == 0;
}

}  // namespace

bool Surface::Copy(Surface& src, const Rect& srcRect, Surface& dst, int x, int y, bool keyed) {
    if (src.m_Format != dst.m_Format) return false;
    SDL_Surface* s = Sdl(src.m_Native);
    // Asking for a key a surface lacks would record an SDL error on every blit.
    Uint32 key = 0;
    const bool hasKey = SDL_HasColorKey(s) == SDL_TRUE && SDL_GetColorKey(s, &key) == 0;
    if (hasKey && keyed && &src != &dst && CopyKeyed(s, srcRect, Sdl(dst.m_Native), x, y, src.m_Format, key)) return true;
    if (hasKey && !keyed) SDL_SetColorKey(s, SDL_FALSE, 0);
    SDL_Rect sr = ToSdl(srcRect);
    SDL_Rect dr{x, y, srcRect.w, srcRect.h};
    const bool ok = SDL_BlitSurface(s, &sr, Sdl(dst.m_Native), &dr) == 0;
    if (hasKey && !keyed) SDL_SetColorKey(s, SDL_TRUE, key);
    return ok;
}

bool WideKeyedRowsAvailable() { return ProcessorHasWideRows(); }
void SetWideKeyedRows(bool on) { g_WideKeyedRowsOn.store(on, std::memory_order_relaxed); }

void NarrowToArgb1555(const uint32_t* from, uint16_t* to, int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i red = _mm_set1_epi32(0x7C00), green = _mm_set1_epi32(0x3E0), blue = _mm_set1_epi32(0x1F),
                  alpha = _mm_set1_epi32(0x8000);
    const auto narrow4 = [&](__m128i p) {
        const __m128i v = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 9), red), _mm_and_si128(_mm_srli_epi32(p, 6), green)),
            _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 3), blue), _mm_and_si128(_mm_srli_epi32(p, 16), alpha)));
        return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);  // signed, so that the pack keeps every bit
    };
    for (; i + 8 <= count; i += 8) {
        const __m128i lo = narrow4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        const __m128i hi = narrow4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packs_epi32(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t p = from[i];
        to[i] = static_cast<uint16_t>(((p >> 16) & 0x8000) | ((p >> 9) & 0x7C00) | ((p >> 6) & 0x3E0) | ((p >> 3) & 0x1F));
    }
}

void WidenFromArgb1555(const uint16_t* from, uint32_t* to, int count) {
    const auto widen = [](uint32_t c) { return c * 255 / 31; };
    for (int i = 0; i < count; ++i) {
        const uint32_t p = from[i];
        to[i] = ((p & 0x8000) ? 0xFF000000u : 0u) | (widen((p >> 10) & 31) << 16) | (widen((p >> 5) & 31) << 8) |
                widen(p & 31);
    }
}

bool ConvertPixels(int width, int height, PixelFormat from, const void* src, int srcPitch, PixelFormat to,
                   void* dst, int dstPitch) {
    if (from == PixelFormat::Index8 || to == PixelFormat::Index8) return false;
    return SDL_ConvertPixels(width, height, SdlFormat(from), src, srcPitch, SdlFormat(to), dst, dstPitch) == 0;
}

Texture::~Texture() { SDL_DestroyTexture(SdlT(m_Native)); }

void Texture::KeepCopy(const void* pixels, int pitch) {
    ForgetNarrow();
    m_Copy.resize(static_cast<std::size_t>(m_Width) * m_Height);
    for (int y = 0; y < m_Height; ++y)
        std::memcpy(m_Copy.data() + static_cast<std::size_t>(y) * m_Width,
                    static_cast<const uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(m_Width) * 4);
    m_KeyAlphas = OnlyKeyAlphas(m_Copy.data(), m_Copy.size());
}

// What SDL's plain fill sets in a target: the colour's ARGB value, in the
// rectangle cut to the texture.
void Texture::FillCopy(const Rect& rect, Rgba c) {
    if (m_Copy.empty()) return;
    ForgetNarrow();
    if (rect.w <= 0 || rect.h <= 0) {
        ForgetCopy();
        return;
    }
    const Rect area = Intersection(rect, Rect{0, 0, m_Width, m_Height});
    if (area.w > 0 && c.a != 0 && c.a != 255) m_KeyAlphas = false;
    const uint32_t pixel = ArgbFromRgba(c);
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* row = m_Copy.data() + static_cast<std::size_t>(y) * m_Width + area.x;
        std::fill(row, row + area.w, pixel);
    }
}

void Texture::ForgetCopy() {
    std::vector<uint32_t>().swap(m_Copy);
    ForgetNarrow();
}

void Texture::ForgetNarrow() {
    std::vector<uint16_t>().swap(m_Narrow);
    std::vector<uint16_t>().swap(m_NarrowHidden);
}

std::unique_ptr<Renderer> Renderer::Create(Surface& backBuffer) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(Sdl(backBuffer.Native()));
    if (!r) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(r, backBuffer));
}

Renderer::~Renderer() { SDL_DestroyRenderer(SdlR(m_Native)); }

std::unique_ptr<Texture> Renderer::CreateTexture(int width, int height, PixelFormat format, TextureAccess access) {
    if (width <= 0 || height <= 0) return nullptr;
    const int sdlAccess = access == TextureAccess::Target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING;
    const bool wide = access == TextureAccess::Target && format == PixelFormat::ARGB1555;
    SDL_Texture* t = SDL_CreateTexture(SdlR(m_Native), SdlFormat(wide ? PixelFormat::ARGB8888 : format), sdlAccess,
                                       width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    std::unique_ptr<Texture> texture(new Texture(t, width, height, format, access));
    // SDL starts a texture with every byte 0.
    if (access == TextureAccess::Target && (format == PixelFormat::ARGB8888 || wide)) {
        texture->m_Copy.assign(static_cast<std::size_t>(width) * height, 0);
        texture->m_KeyAlphas = true;
    }
    return texture;
}

bool Renderer::Bind(Texture* target) {
    if (target && target->Access() != TextureAccess::Target) return false;
    if (SDL_GetRenderTarget(SdlR(m_Native)) == (target ? SdlT(target->Native()) : nullptr)) return true;
    return SDL_SetRenderTarget(SdlR(m_Native), target ? SdlT(target->Native()) : nullptr) == 0;
}

// The target is bound in SDL's renderer only when SDL draws or reads: the
// library's own loops draw onto the back buffer without it, and the drawing
// library names a target before each draw and its default after, which
// bound each time would be two switches of SDL's target (each flushing and
// setting its viewport and clip) per sprite. Draws queued by SDL are
// flushed here, as a switch of its target would, before the next one.
bool Renderer::SetTarget(Texture* target) {
    if (target && target->Access() != TextureAccess::Target) return false;
    if (target != m_Target) Flush();
    m_Target = target;
    return true;
}

// What the renderer draws into a texture makes its kept texels stale.
void Renderer::DrawingIntoTarget() {
    if (m_Target) m_Target->ForgetCopy();
}

bool Renderer::Clear(const Rect& rect, Rgba c) { return Fill(rect, c, Blend::None); }

void BlendArgb1555(uint16_t* pixels, int count, Rgba c) {
    const unsigned a = c.a, inva = 255 - a;
    const unsigned r = c.r * a / 255, g = c.g * a / 255, b = c.b * a / 255;
    for (int i = 0; i < count; ++i) {
        const unsigned p = pixels[i];
        const unsigned sr = inva * (((p >> 10) & 31) * 255 / 31) / 255 + r;
        const unsigned sg = inva * (((p >> 5) & 31) * 255 / 31) / 255 + g;
        const unsigned sb = inva * ((p & 31) * 255 / 31) / 255 + b;
        const unsigned sa = inva * ((p >> 15) ? 255 : 0) / 255 + a;
        pixels[i] = static_cast<uint16_t>(((sa >> 7) << 15) | ((sr >> 3) << 10) | ((sg >> 3) << 5) | (sb >> 3));
    }
}

// SDL mixes no colour into an ARGB1555 surface (its fill answers success
// and draws nothing): the back buffer's rows are mixed here. Textures are
// kept by the renderer in a format it mixes into.
void Renderer::BlendFillBack1555(const Rect& rect, Rgba c) {
    const Rect area = Intersection(rect, Rect{0, 0, m_Back->Width(), m_Back->Height()});
    if (area.w <= 0 || area.h <= 0) return;
    Flush();
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint8_t* row = m_Back->Pixels() + static_cast<std::ptrdiff_t>(y) * m_Back->Pitch();
        BlendArgb1555(reinterpret_cast<uint16_t*>(row) + area.x, area.w, c);
    }
}

bool Renderer::Fill(const Rect& rect, Rgba c, Blend blend) {
    // An opaque colour mixed by its alpha is the colour itself: the plain
    // fill sets the same pixels without mixing each one.
    if (c.a == 255) blend = Blend::None;
    if (blend == Blend::None && m_Target)
        m_Target->FillCopy(rect, c);
    else
        DrawingIntoTarget();
    if (blend == Blend::Alpha && !m_Target && m_Back->Format() == PixelFormat::ARGB1555) {
        BlendFillBack1555(rect, c);
        return true;
    }
    // A plain fill of the back buffer sets what SDL's would (the colour in
    // the back buffer's format; XRGB8888's unused byte 0), by the surface's
    // own fill.
    const PixelFormat backFormat = m_Back->Format();
    const bool ownFill = backFormat == PixelFormat::XRGB8888 || backFormat == PixelFormat::RGB565 ||
                         backFormat == PixelFormat::ARGB1555;
    if (blend == Blend::None && !m_Target && ownFill && rect.w > 0 && rect.h > 0) {
        Flush();
        return m_Back->Fill(&rect, SDL_MapRGBA(Sdl(m_Back->Native())->format, c.r, c.g, c.b, c.a));
    }
    if (!Bind(m_Target)) return false;
    SDL_Renderer* r = SdlR(m_Native);
    SDL_SetRenderDrawBlendMode(r, blend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_Rect sr = ToSdl(rect);
    return SDL_RenderFillRect(r, &sr) == 0;
}

namespace {
void Prepare(SDL_Texture* t, Rgba mod, Blend blend) {
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_SetTextureBlendMode(t, blend == Blend::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}
}  // namespace

namespace {

// Key-alpha texels over a colour: alpha 255 writes the texel whole (as the
// mix does), alpha 0 the colour (as the fill left it).
void CopyRowOverColour(const uint32_t* __restrict from, uint32_t* __restrict to, int count, uint32_t colour) {
    int i = 0;
#ifdef __SSE2__
    const __m128i fill = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i hidden = _mm_cmpeq_epi32(_mm_srli_epi32(texels, 24), _mm_setzero_si128());
        const __m128i out = _mm_or_si128(_mm_and_si128(hidden, fill), _mm_andnot_si128(hidden, texels));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
    }
#endif
    for (; i < count; ++i) to[i] = (from[i] >> 24) != 0 ? from[i] : colour;
}

}  // namespace

// A texture of key alphas only (kept texels), drawn unscaled, unmodulated
// and mixed by alpha onto an XRGB8888, RGB565 or ARGB1555 back buffer: the
// rows are copied here, clipped as SDL clips. Answers false when the draw is
// SDL's to make. With a fill (XRGB8888 only), the pixels under the texels
// of alpha 0 are set to it: a clear of dstRect and the copy in one pass
// (both are cut by the clip rectangle).
bool Renderer::CopyKeyedTexels(const Texture& texture, const Rect& srcRect, const Rect& dstRect, Rgba mod, Blend blend,
                               bool flipX, const uint32_t* fill) {
    const PixelFormat backFormat = m_Back->Format();
    const bool keyedBack = backFormat == PixelFormat::XRGB8888 || backFormat == PixelFormat::RGB565 ||
                           backFormat == PixelFormat::ARGB1555;
    const bool plainDraw = blend == Blend::Alpha && !flipX && mod.r == 255 && mod.g == 255 && mod.b == 255 &&
                           mod.a == 255 && !m_Target && keyedBack;
    if (!plainDraw || texture.m_Copy.empty() || !texture.m_KeyAlphas) return false;
    // A source outside the texture is cut by SDL before it scales to the
    // destination: a stretch, left to SDL.
    const bool unscaled = srcRect.w == dstRect.w && srcRect.h == dstRect.h && srcRect.w > 0 && srcRect.h > 0;
    const bool inside = srcRect.x >= 0 && srcRect.y >= 0 && srcRect.x + srcRect.w <= texture.m_Width &&
                        srcRect.y + srcRect.h <= texture.m_Height;
    if (!unscaled || !inside) return false;
    Flush();
    SDL_Surface* back = Sdl(m_Back->Native());
    Rect from = srcRect;
    int x = dstRect.x, y = dstRect.y;
    if (!ClipCopy(texture.m_Width, texture.m_Height, back->clip_rect, from, x, y)) return true;
    // One loop over the rows for each kind of row copy.
    const uint32_t* texels = texture.m_Copy.data() + static_cast<std::size_t>(from.y) * texture.m_Width + from.x;
    uint8_t* row = static_cast<uint8_t*>(back->pixels) + static_cast<std::ptrdiff_t>(y) * back->pitch;
    const int count = from.w;
    auto rows = [&](auto copyRow) {
        for (int j = 0; j < from.h; ++j, texels += texture.m_Width, row += back->pitch) copyRow(texels, row);
    };
    if (backFormat == PixelFormat::XRGB8888 &&
        (fill ? WideKeyedRows<eWideRule::OverColour>(texels, texture.m_Width, row, back->pitch, x, count, from.h, *fill)
              : WideKeyedRows<eWideRule::AlphaKey>(texels, texture.m_Width, row, back->pitch, x, count, from.h, 0)))
        return true;
    if (fill) {
        const uint32_t colour = *fill;
        rows([x, count, colour](const uint32_t* t, uint8_t* r) {
            CopyRowOverColour(t, reinterpret_cast<uint32_t*>(r) + x, count, colour);
        });
    } else if (backFormat == PixelFormat::XRGB8888) {
        rows([x, count](const uint32_t* t, uint8_t* r) {
            CopyShown(t, reinterpret_cast<uint32_t*>(r) + x, count, sAlphaKeyRule{});
        });
    } else {
        // The texels narrowed once for the back buffer's format (a texture is
        // drawn many times between its changes).
        const sNarrowRule rule{backFormat == PixelFormat::RGB565};
        const std::size_t n = texture.m_Copy.size();
        if (texture.m_NarrowFor != backFormat || texture.m_Narrow.size() != n || texture.m_NarrowHidden.size() != n) {
            texture.m_Narrow.resize(n);
            texture.m_NarrowHidden.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const uint32_t t = texture.m_Copy[i];
                texture.m_Narrow[i] = rule.Value(t);
                texture.m_NarrowHidden[i] = (t >> 24) == 0 ? 0xFFFFu : 0u;
            }
            texture.m_NarrowFor = backFormat;
        }
        const std::size_t first = static_cast<std::size_t>(from.y) * texture.m_Width + from.x;
#ifdef T4_CHECK_SHORTCUTS
        // The sanitizer build holds the narrowed rows drawn to the texels.
        for (int j = 0; j < from.h; ++j)
            for (int i = 0; i < count; ++i) {
                const std::size_t k = first + static_cast<std::size_t>(j) * texture.m_Width + i;
                const uint32_t t = texture.m_Copy[k];
                if (texture.m_Narrow[k] != rule.Value(t) || (texture.m_NarrowHidden[k] != 0) != ((t >> 24) == 0)) {
                    std::fprintf(stderr, "the narrowed texels were not made again after the texture's texels changed\n");
                    std::abort();
                }
            }
#endif
        const uint16_t* narrow = texture.m_Narrow.data() + first;
        const uint16_t* hidden = texture.m_NarrowHidden.data() + first;
#ifdef T4_WIDE_KEYED_ROWS
        if (Wide16RowsOn()) {
            CopyWideNarrowedRows(narrow, hidden, texture.m_Width, row + static_cast<std::ptrdiff_t>(x) * 2, back->pitch,
                                 count, from.h);
            return true;
        }
#endif
        for (int j = 0; j < from.h; ++j, narrow += texture.m_Width, hidden += texture.m_Width, row += back->pitch)
            CopyNarrowed(narrow, hidden, reinterpret_cast<uint16_t*>(row) + x, count);
    }
    return true;
}

namespace {

// The back buffers a texture is mixed into by the library's rows: a row
// of pixels widened to ARGB8888 as SDL widens each pixel before it mixes
// (5 and 6 bit channels as c * 255 / max, rounded down; alpha 255 where the
// format has none), and narrowed back by dropping the low bits. An
// XRGB8888 pixel comes back with its unused byte 0, as SDL writes it.
struct sXrgb8888Back {
    using Pixel = uint32_t;
    static void Widen(const Pixel* from, uint32_t* to, int count) {
        for (int i = 0; i < count; ++i) to[i] = from[i] | 0xFF000000u;
    }
    static void Narrow(const uint32_t* from, Pixel* to, int count) {
        for (int i = 0; i < count; ++i) to[i] = from[i] & 0xFFFFFFu;
    }
    static void Hidden(Pixel* pixels, int count) {
        for (int i = 0; i < count; ++i) pixels[i] &= 0xFFFFFFu;
    }
};
struct sArgb1555Back {
    using Pixel = uint16_t;
    static void Widen(const Pixel* from, uint32_t* to, int count) { WidenFromArgb1555(from, to, count); }
    static void Narrow(const uint32_t* from, Pixel* to, int count) { NarrowToArgb1555(from, to, count); }
    static void Hidden(Pixel*, int) {}
};
struct sRgb565Back {
    using Pixel = uint16_t;
    static void Widen(const Pixel* from, uint32_t* to, int count) {
        for (int i = 0; i < count; ++i) {
            const uint32_t p = from[i];
            to[i] = 0xFF000000u | ((((p >> 11) & 31) * 255 / 31) << 16) | ((((p >> 5) & 63) * 255 / 63) << 8) |
                    ((p & 31) * 255 / 31);
        }
    }
    static void Narrow(const uint32_t* from, Pixel* to, int count) {
        for (int i = 0; i < count; ++i) {
            const uint32_t p = from[i];
            to[i] = static_cast<Pixel>(((p >> 8) & 0xF800) | ((p >> 5) & 0x7E0) | ((p >> 3) & 0x1F));
        }
    }
    static void Hidden(Pixel*, int) {}
};

// SDL's modulated mix of texels by their alpha over widened pixels: the
// texel's channels and alpha modulated (x * m / 255), its channels then
// multiplied by its alpha, and out = texel + (255 - alpha) * pixel / 255
// for the channels and the alpha alike (a texel of alpha 0 leaves the
// pixel, one of alpha 255 replaces it).
void MixWideRow(const uint32_t* texels, uint32_t* wide, int count, Rgba mod) {
    int i = 0;
#ifdef __SSE2__
    // x / 255 for x < 65536: (x * 0x8081) >> 23.
    const auto div255 = [](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(int16_t(0x8081))), 7); };
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i mods = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const auto mix2 = [&](__m128i t, __m128i d) {  // two pixels, a channel a lane
        t = div255(_mm_mullo_epi16(t, mods));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xFF), 0xFF);
        const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
        const __m128i texel = div255(_mm_mullo_epi16(t, by));
        return _mm_add_epi16(texel, div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wide + i));
        const __m128i lo = mix2(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = mix2(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + i), _mm_packus_epi16(lo, hi));
    }
#endif
    const uint32_t m[4] = {mod.b, mod.g, mod.r, mod.a};
    for (; i < count; ++i) {
        const uint32_t t = texels[i], d = wide[i];
        const uint32_t a = (t >> 24) * m[3] / 255;
        uint32_t out = 0;
        for (int k = 0; k < 3; ++k) {
            const uint32_t c = ((t >> (8 * k)) & 255) * m[k] / 255 * a / 255;
            out |= (c + (255 - a) * ((d >> (8 * k)) & 255) / 255) << (8 * k);
        }
        wide[i] = out | ((a + (255 - a) * (d >> 24) / 255) << 24);
    }
}

// The source index of each of `count` destination indexes as SDL's nearest
// stretch samples `length` source texels: at the centre of each
// destination pixel, in 16.16 fixed point.
void NearestSteps(int length, int count, std::vector<int>& steps) {
    steps.resize(static_cast<std::size_t>(count));
    const uint32_t step = (static_cast<uint32_t>(length) << 16) / static_cast<uint32_t>(count);
    uint32_t position = step / 2;
    for (int i = 0; i < count; ++i, position += step) steps[static_cast<std::size_t>(i)] = static_cast<int>(position >> 16);
}

template <class Back>
void MixRows(const Texture& texture, const std::vector<uint32_t>& copy, const Rect& from, const Rect& to,
             SDL_Surface* back, Rgba mod) {
    static thread_local std::vector<int> columns, rows;
    static thread_local std::vector<uint32_t> texels, wide;
    NearestSteps(from.w, to.w, columns);
    NearestSteps(from.h, to.h, rows);
    texels.resize(static_cast<std::size_t>(to.w));
    wide.resize(static_cast<std::size_t>(to.w));
    const bool stretched = from.w != to.w;
    for (int j = 0; j < to.h; ++j) {
        const uint32_t* row = copy.data() + static_cast<std::size_t>(from.y + rows[static_cast<std::size_t>(j)]) * texture.Width() + from.x;
        if (stretched)
            for (int i = 0; i < to.w; ++i) texels[static_cast<std::size_t>(i)] = row[columns[static_cast<std::size_t>(i)]];
        auto* pixels = reinterpret_cast<typename Back::Pixel*>(static_cast<uint8_t*>(back->pixels) +
                                                               static_cast<std::ptrdiff_t>(to.y + j) * back->pitch) + to.x;
        // Only the part between the first and last texel that shows is mixed
        // (glyphs are mostly empty).
        const uint32_t* shown = stretched ? texels.data() : row;
        int first = 0, last = to.w;
        while (first < last && (shown[first] >> 24) == 0) ++first;
        while (last > first && (shown[last - 1] >> 24) == 0) --last;
        Back::Hidden(pixels, first);
        Back::Hidden(pixels + last, to.w - last);
        Back::Widen(pixels + first, wide.data(), last - first);
        MixWideRow(shown + first, wide.data(), last - first, mod);
        Back::Narrow(wide.data(), pixels + first, last - first);
    }
}

}  // namespace

// A modulated or stretched draw of known texels mixed by alpha onto the
// back buffer, where SDL mixes texel by texel in its general loop: the same
// arithmetic in the library's rows. A stretch is taken only inside both
// the texture and the back buffer (SDL cuts a stretched draw in its own
// way); a mirrored one stays SDL's. Answers false when the draw is SDL's.
bool Renderer::CopyMixedTexels(const Texture& texture, const Rect& srcRect, const Rect& dstRect, Rgba mod, Blend blend,
                               bool flipX) {
    const PixelFormat format = m_Back->Format();
    const bool backFormat = format == PixelFormat::XRGB8888 || format == PixelFormat::ARGB1555 || format == PixelFormat::RGB565;
    if (blend != Blend::Alpha || flipX || m_Target || !backFormat || !texture.Known()) return false;
    const bool scaled = srcRect.w != dstRect.w || srcRect.h != dstRect.h;
    const bool modulated = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    if (!scaled && !modulated) return false;
    const bool inside = srcRect.x >= 0 && srcRect.y >= 0 && srcRect.w > 0 && srcRect.h > 0 &&
                        srcRect.x + srcRect.w <= texture.m_Width && srcRect.y + srcRect.h <= texture.m_Height;
    if (!inside) return false;
    SDL_Surface* back = Sdl(m_Back->Native());
    Rect from = srcRect, to = dstRect;
    if (scaled) {
        const SDL_Rect& clip = back->clip_rect;
        if (to.w <= 0 || to.h <= 0) return false;
        if (to.x < clip.x || to.y < clip.y || to.x + to.w > clip.x + clip.w || to.y + to.h > clip.y + clip.h) return false;
    } else if (!ClipCopy(texture.m_Width, texture.m_Height, back->clip_rect, from, to.x, to.y)) {
        return true;
    } else {
        to.w = from.w, to.h = from.h;
    }
    Flush();
    if (format == PixelFormat::XRGB8888)
        MixRows<sXrgb8888Back>(texture, texture.m_Copy, from, to, back, mod);
    else if (format == PixelFormat::ARGB1555)
        MixRows<sArgb1555Back>(texture, texture.m_Copy, from, to, back, mod);
    else
        MixRows<sRgb565Back>(texture, texture.m_Copy, from, to, back, mod);
    return true;
}

bool Renderer::CopyOverColour(const Texture& texture, const Rect& srcRect, const Rect& dstRect, Rgba colour) {
    if (m_Back->Format() != PixelFormat::XRGB8888) return false;
    const uint32_t pixel = ArgbFromRgba(colour) & 0xFFFFFFu;
    return CopyKeyedTexels(texture, srcRect, dstRect, Rgba{255, 255, 255, 255}, Blend::Alpha, false, &pixel);
}

bool Renderer::Copy(Texture& texture, const Rect& srcRect, const Rect& dstRect, Rgba mod, Blend blend, bool flipX) {
    if (CopyKeyedTexels(texture, srcRect, dstRect, mod, blend, flipX)) return true;
    if (CopyMixedTexels(texture, srcRect, dstRect, mod, blend, flipX)) return true;
    DrawingIntoTarget();
    if (!Bind(m_Target)) return false;
    SDL_Texture* t = SdlT(texture.Native());
    Prepare(t, mod, blend);
    SDL_Rect s = ToSdl(srcRect), d = ToSdl(dstRect);
    if (!flipX) return SDL_RenderCopy(SdlR(m_Native), t, &s, &d) == 0;
    return SDL_RenderCopyEx(SdlR(m_Native), t, &s, &d, 0.0, nullptr, SDL_FLIP_HORIZONTAL) == 0;
}

bool Renderer::CopyRotated(Texture& texture, const Rect& srcRect, const Rect& dstRect, double angle, int cx, int cy,
                           Rgba mod, Blend blend) {
    DrawingIntoTarget();
    if (!Bind(m_Target)) return false;
    SDL_Texture* t = SdlT(texture.Native());
    Prepare(t, mod, blend);
    SDL_Rect s = ToSdl(srcRect), d = ToSdl(dstRect);
    SDL_Point centre{cx, cy};
    return SDL_RenderCopyEx(SdlR(m_Native), t, &s, &d, angle, &centre, SDL_FLIP_NONE) == 0;
}

// Known texels in the format asked for, cut to the texture as SDL cuts a
// read (the part outside stays as it was).
bool Renderer::ReadKnownTexels(const Texture& texture, PixelFormat format, void* pixels, int pitch, const Rect* area) {
    const Rect whole{0, 0, texture.m_Width, texture.m_Height};
    Rect r = whole;
    uint8_t* out = static_cast<uint8_t*>(pixels);
    if (area) {
        r = Intersection(*area, whole);
        if (r.w <= 0 || r.h <= 0) return true;
        out += static_cast<std::ptrdiff_t>(r.y - area->y) * pitch + (r.x - area->x) * BytesPerPixel(format);
    }
    for (int y = 0; y < r.h; ++y) {
        const uint32_t* from = texture.m_Copy.data() + static_cast<std::size_t>(r.y + y) * texture.m_Width + r.x;
        uint8_t* to = out + static_cast<std::ptrdiff_t>(y) * pitch;
        if (format == PixelFormat::ARGB8888)
            std::memcpy(to, from, static_cast<std::size_t>(r.w) * 4);
        else if (format == PixelFormat::ARGB1555)
            NarrowToArgb1555(from, reinterpret_cast<uint16_t*>(to), r.w);
        else if (!ConvertPixels(r.w, 1, PixelFormat::ARGB8888, from, r.w * 4, format, to, pitch))
            return false;
    }
    return true;
}

bool Renderer::SdlRead(Texture* target, PixelFormat format, void* pixels, int pitch, const Rect* area) {
    if (!Bind(target)) return false;
    SDL_Rect r;
    if (area) r = ToSdl(*area);
    return SDL_RenderReadPixels(SdlR(m_Native), area ? &r : nullptr, SdlFormat(format), pixels, pitch) == 0;
}

bool Renderer::ReadPixels(Texture* target, PixelFormat format, void* pixels, int pitch, const Rect* area) {
    if (!target) return SdlRead(nullptr, format, pixels, pitch, area);
    if (target->Access() != TextureAccess::Target) return false;
    const Rect whole{0, 0, target->m_Width, target->m_Height};
    const bool all = !area || (area->x == 0 && area->y == 0 && area->w == whole.w && area->h == whole.h);
    if (!target->Known() && all) {
        // A whole read makes the texels known until the next draw into it.
        std::vector<uint32_t> texels(static_cast<std::size_t>(whole.w) * whole.h);
        if (!SdlRead(target, PixelFormat::ARGB8888, texels.data(), whole.w * 4, nullptr)) return false;
        target->ForgetNarrow();
        target->m_Copy.swap(texels);
        target->m_KeyAlphas = OnlyKeyAlphas(target->m_Copy.data(), target->m_Copy.size());
    }
    if (target->Known()) return ReadKnownTexels(*target, format, pixels, pitch, area);
    if (!(target->WideTarget() && format == PixelFormat::ARGB1555)) return SdlRead(target, format, pixels, pitch, area);
    // Part of a wide target: SDL reads its ARGB8888 texels, narrowed here;
    // what lies outside the texture stays as it was.
    const Rect in = Intersection(*area, whole);
    if (in.w <= 0 || in.h <= 0) return true;
    std::vector<uint32_t> texels(static_cast<std::size_t>(in.w) * in.h);
    if (!SdlRead(target, PixelFormat::ARGB8888, texels.data(), in.w * 4, &in)) return false;
    for (int y = 0; y < in.h; ++y)
        NarrowToArgb1555(texels.data() + static_cast<std::size_t>(y) * in.w,
                         reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(in.y - area->y + y) * pitch) +
                             (in.x - area->x),
                         in.w);
    return true;
}

bool Renderer::Update(Texture& texture, const void* pixels, int pitch) {
    texture.ForgetCopy();
    if (texture.WideTarget()) {
        std::vector<uint32_t> wide(static_cast<std::size_t>(texture.m_Width) * texture.m_Height);
        for (int y = 0; y < texture.m_Height; ++y)
            WidenFromArgb1555(reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch),
                              wide.data() + static_cast<std::size_t>(y) * texture.m_Width, texture.m_Width);
        if (SDL_UpdateTexture(SdlT(texture.Native()), nullptr, wide.data(), texture.m_Width * 4) != 0) return false;
        texture.ForgetNarrow();
        texture.m_Copy.swap(wide);
        texture.m_KeyAlphas = true;
        return true;
    }
    if (SDL_UpdateTexture(SdlT(texture.Native()), nullptr, pixels, pitch) != 0) return false;
    if (texture.Format() == PixelFormat::ARGB8888) texture.KeepCopy(pixels, pitch);
    return true;
}

bool Renderer::Lock(Texture& texture, void** pixels, int* pitch) {
    if (texture.Access() != TextureAccess::Streaming) return false;
    texture.ForgetCopy();
    return SDL_LockTexture(SdlT(texture.Native()), nullptr, pixels, pitch) == 0;
}

void Renderer::Unlock(Texture& texture) {
    if (texture.Access() == TextureAccess::Streaming) SDL_UnlockTexture(SdlT(texture.Native()));
}

void Renderer::Flush() { SDL_RenderFlush(SdlR(m_Native)); }

}  // namespace platform::video
