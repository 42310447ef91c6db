/*
 * Draws Shift-JIS text on surfaces in cells: with a pitch each character advances by the pitch and
 * each line by the line height, while a pitch of 0 sends whole lines to the glyph font.
 * Font::Create resolves the colour and the background and symbol bitmaps, opens the glyph source,
 * makes a work surface if none is loaded and, when caching, builds two FastFont caches. It fills
 * their surfaces by running DrawText into them with caching and symbols switched off. DrawText
 * then either draws on the destination directly or composes in the work surface and blits that;
 * DrawString blits cached cells where it can and falls back to DrawGlyph, and DrawSymbols lays the
 * symbol bitmap's letter cells over the same grid. The free functions draw window boxes, digit
 * strips and numbers taken from those strips.
 */
#include "game/video/dd_font.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "game/video/dd_blit.h"
#include "game/video/dd_effect_pixels.h"
#include "game/video/dd_pixels.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "lib/app_hooks.h"
#include "lib/report_log.h"
#include "lib/str_util.h"
#include "platform/text/cp932.h"
#include "platform/video/glyph_font.h"
#include "platform/video/pixels.h"

// Create removes the font before appending it, and Release removes it, so a font appears at most
// once and a re-created font moves to the end.
std::list<Font*> g_FontList;

// FillFullCache reads this two bytes at a time, one full-width character per pair, and stops at
// the first character the cache refuses once it is full.
const char* const kFullCacheSeed =
    "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
    "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
    "まみむめもやゆよらりるれろわをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオ"
    "カキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデト"
    "バビブベボヴパピプペポァィゥェォッャュョ□■☆★％＆＜＞：";

namespace {

// A lead byte at the end of the string, or one not followed by a trail byte, is false here, so
// callers treat it as a single-byte code.
bool IsDoubleByte(const std::string& text, std::size_t i) {
    return i + 1 < text.size() && platform::IsSjisLeadByte(static_cast<unsigned char>(text[i])) &&
           platform::IsSjisTrailByte(static_cast<unsigned char>(text[i + 1]));
}

// The UTF-8 form of one character, kept: glyph lookup is the only place
// where the text leaves CP932.
const std::string& Utf8Of(const char* ch, int length) {
    // Lookups return references into this map; unordered_map keeps element references valid across
    // later inserts and rehashes.
    static std::unordered_map<uint32_t, std::string> known;
    // Two bytes key as lead << 8 | trail (0x82 0xA0 gives 0x82A0), and one byte keys as itself, so
    // the two kinds never collide.
    const uint32_t code = length == 2 ? (uint32_t(uint8_t(ch[0])) << 8) | uint8_t(ch[1]) : uint8_t(ch[0]);
    auto found = known.find(code);
    if (found != known.end()) return found->second;
    return known.emplace(code, platform::Cp932ToUtf8(std::string(ch, static_cast<std::size_t>(length)))).first->second;
}

// On the renderer path a surface counts as loaded when it has a texture or is an alias; on the
// surface path it needs its underlying surface.
bool SurfaceLoaded(const DDSURFACEDATA* sd) {
    if (!sd) return false;
    if (sd->lpDT) return sd->lpDT->lpTexture || sd->lpAlias;
    return sd->lpDDData && sd->lpDDData->lpDDSurface;
}

// Out-of-range palette numbers are clamped to 0..255. The renderer gets opaque ARGB; the 16-bit
// surface path scales each entry by 255 over the channel maximum (red 16 with a maximum of 31
// gives 131), and max(1u, …) keeps a zero maximum from dividing by zero.
uint32_t ResolveColour(int palNum) {
    const PALETTEENTRY& e = PalEntries[std::clamp(palNum, 0, 255)];
    if (lpDeviceData) return 0xFF000000u | (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    if (dwBpp == 16)
        return ((e.peRed * 255 / std::max(1u, TextureInfo.dwRMax)) << 16) |
               ((e.peGreen * 255 / std::max(1u, TextureInfo.dwGMax)) << 8) | (e.peBlue * 255 / std::max(1u, TextureInfo.dwBMax));
    return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

// A 0x00RRGGBB colour as a pixel of the surface path's screen format.
uint32_t ScreenValue(uint32_t rgb) {
    // Depths other than 16 bits use the colour unchanged. At 16 bits each byte is scaled down to
    // the channel's range, e.g. 0xFF8000 with maxima 31/63/31 gives red 31, green 31 and blue 0.
    if (dwBpp != 16) return rgb;
    const PIXELFORMATINFO& f = TextureInfo;
    return Join(cChannels{((rgb >> 16) & 255) * f.dwRMax / 255, ((rgb >> 8) & 255) * f.dwGMax / 255,
                          (rgb & 255) * f.dwBMax / 255},
                f);
}

// A glyph's coverage drawn into locked rows of one pixel size: Pixel is the
// stored pixel; `mix` gives the pixel for a coverage between 1 and 254 over
// a pixel that is not the key.
template <class Pixel, class MixFn>
void DrawCoverageRows(const cSurfaceLock& lock, int x, int y, const platform::video::cGlyphCoverage& cov,
                      const platform::video::Rect& area, bool hardEdged, uint32_t value, const MixFn& mix) {
    // i0..i1 and j0..j1 are the columns and rows of the coverage that land inside area; each upper
    // bound is clamped to no less than its lower one, so a glyph wholly outside gives empty loops.
    // With x = -3, area.x 0, area.w 100 and width 10, i0 is 3 and i1 is 10.
    const int i0 = std::clamp(area.x - x, 0, cov.width), i1 = std::clamp(area.x + area.w - x, i0, cov.width);
    const int j0 = std::clamp(area.y - y, 0, cov.height), j1 = std::clamp(area.y + area.h - y, j0, cov.height);
    const uint32_t key = dwColorKey;
    for (int j = j0; j < j1; ++j) {
        Pixel* row = reinterpret_cast<Pixel*>(lock.Row(y + j));
        const uint8_t* alpha = cov.alpha.data() + static_cast<std::size_t>(j) * cov.width;
        for (int i = i0; i < i1; ++i) {
            const int a = alpha[i];
            // Zero coverage leaves the pixel untouched.
            if (a == 0) continue;
            Pixel& p = row[x + i];
            // Full coverage, a hard-edged draw or a key-coloured pixel below is not mixed; the
            // glyph colour is written only where coverage is at least 128, so lighter fringe
            // pixels leave the key transparent.
            if (a == 255 || hardEdged || p == key) {
                if (a >= 128) p = static_cast<Pixel>(value);
                continue;
            }
            // Partial coverage over a real pixel: mix returns the blended pixel in this row's
            // format.
            p = static_cast<Pixel>(mix(p, a));
        }
    }
}

// The tables of the screen's 16-bit format, made again only when the
// format changes (a glyph is drawn hundreds of times a frame).
const cChannelScale& ScreenScale() {
    // madeFor starts zeroed and is compared bytewise with the current format, so the tables are
    // rebuilt on the first call and whenever any field changes.
    static PIXELFORMATINFO madeFor;
    static std::unique_ptr<cChannelScale> scale;
    const PIXELFORMATINFO& f = TextureInfo;
    if (!scale || std::memcmp(&madeFor, &f, sizeof f) != 0) {
        scale = std::make_unique<cChannelScale>(f);
        madeFor = f;
    }
    return *scale;
}

// Blends the blue, green and red bytes (shifts 0, 8 and 16) as over * a + under * (255 - a),
// divided by 255; the top byte of the result is always 0. Over 255, under 0 and a 128 give 128.
uint32_t MixChannels(uint32_t over, uint32_t under, int a) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int o = (over >> shift) & 255, u = (under >> shift) & 255;
        out |= uint32_t((o * a + u * (255 - a)) / 255) << shift;
    }
    return out;
}

}  // namespace

void DDDrawCoverage(DDSURFACEDATA* dest, int x, int y, const platform::video::cGlyphCoverage& cov, uint32_t rgb,
                    int palNum, const platform::video::Rect* clip) {
    cSurfaceLock lock;
    // Nothing is drawn when the surface cannot be locked.
    if (!dest || !lock.Lock(dest)) return;
    platform::video::Rect area{0, 0, dest->nWidth, dest->nHeight};
    // Without a clip the whole surface is the drawing area.
    if (clip) area = platform::video::Intersection(area, *clip);
    switch (lock.BytesPerPixel()) {
    case 1:
        // 8 bits: the palette number is written hard-edged, so the mix function is never reached.
        DrawCoverageRows<uint8_t>(lock, x, y, cov, area, true, uint32_t(palNum & 255), [](uint32_t p, int) { return p; });
        break;
    case 2: {
        // Channels widened and narrowed by table: the screen's 16-bit format.
        const cChannelScale& scale = ScreenScale();
        const PIXELFORMATINFO& f = TextureInfo;
        // Full pixels get the colour narrowed to the format; partial ones widen the pixel below to
        // 0..255 by table, mix, then narrow back by table before joining.
        DrawCoverageRows<uint16_t>(lock, x, y, cov, area, false, ScreenValue(rgb), [&](uint32_t p, int a) {
            const cChannels c = Split(p, f);
            const uint32_t below = (uint32_t(scale.widen[0][c.r]) << 16) | (uint32_t(scale.widen[1][c.g]) << 8) | scale.widen[2][c.b];
            const uint32_t m = MixChannels(rgb, below, a);
            return Join(cChannels{scale.narrow[0][(m >> 16) & 255], scale.narrow[1][(m >> 8) & 255], scale.narrow[2][m & 255]}, f);
        });
        break;
    }
    case 4:
        // The pixel's top byte is dropped before mixing, so mixed pixels get a zero top byte while
        // full ones get rgb as passed.
        DrawCoverageRows<uint32_t>(lock, x, y, cov, area, false, rgb, [&](uint32_t p, int a) {
            return MixChannels(rgb, p & 0xFFFFFF, a);
        });
        break;
    // Other depths clip each pixel against area instead of clamping ranges, and read and write
    // through ReadPixel and WritePixel; there is no hard-edged case here.
    default: {
        // 24 bits: pixel by pixel.
        const int bytes = lock.BytesPerPixel();
        for (int j = 0; j < cov.height; ++j) {
            const int py = y + j;
            if (py < area.y || py >= area.y + area.h) continue;
            uint8_t* row = lock.Row(py);
            for (int i = 0; i < cov.width; ++i) {
                const int px = x + i;
                const int a = cov.alpha[static_cast<std::size_t>(j) * cov.width + i];
                if (a == 0 || px < area.x || px >= area.x + area.w) continue;
                const uint32_t below = ReadPixel(row, px, bytes);
                if (a == 255 || below == dwColorKey) {
                    if (a >= 128) WritePixel(row, px, bytes, rgb);
                    continue;
                }
                WritePixel(row, px, bytes, MixChannels(rgb, below & 0xFFFFFF, a));
            }
        }
        break;
    }
    }
}

void DDDefaultFontDescs(FONTDESC descs[3]) {
    // Index 0 is small, 1 main and 2 large; the large font gets cache mode 0, so it never builds
    // glyph caches.
    const int heights[3] = {9, 16, 30}, pitches[3] = {10, 16, 32}, caches[3] = {2, 2, 0};
    for (int i = 0; i < 3; ++i) {
        descs[i] = FONTDESC();
        descs[i].szFaceName = "ＭＳ ゴシック";
        descs[i].nHeight = heights[i];
        descs[i].nPitch = descs[i].nLineHeight = pitches[i];
        descs[i].nColor = 241;
        descs[i].nBack = 45;
        descs[i].nFrame = 1;
        descs[i].nFrameColor = 240;
        descs[i].nSymbol = 50;
        descs[i].nCacheMode = caches[i];
    }
}

FastFont::FastFont(int kind, int cellWidth, int cellHeight, int columns, int rows)
    : m_nKind(kind), m_nCellWidth(cellWidth), m_nCellHeight(cellHeight), m_nColumns(columns), m_nRows(rows),
      m_nCapacity(columns * rows) {
    // With no columns or no rows no surface is created and Created() stays false.
    if (columns > 0 && rows > 0) m_bCreated = DDCreateSurface(&m_Surface, cellWidth * columns, cellHeight * rows, 1, 0);
}

FastFont::~FastFont() { DDReleaseSurface(&m_Surface); }

// A full cache refuses the character. The cell comes from the index: with 32 columns and 16 x 16
// cells, index 33 lands at (16, 16).
int FastFont::Add(const char* ch) {
    if (m_nCount >= m_nCapacity) return 0;
    const int index = m_nCount;
    m_List.push_back(Entry{uint8_t(ch[0]), uint8_t(ch[1]), index, (index % m_nColumns) * m_nCellWidth,
                           (index / m_nColumns) * m_nCellHeight});
    // emplace leaves an existing key alone, so a character added twice is found at its first entry
    // although the second entry still takes a cell.
    m_Positions.emplace(CodeOf(ch), index);
    ++m_nCount;
    return 1;
}

const FastFont::Entry* FastFont::Find(const char* ch) const {
    const auto found = m_Positions.find(CodeOf(ch));
    return found != m_Positions.end() ? &m_List[static_cast<std::size_t>(found->second)] : nullptr;
}

// The code itself is the cell index, masked to 0..255: with 16 columns, 0x41 is column 1, row 4,
// matching the layout FillHalfCache draws.
void FastFont::DrawHalf(DDSURFACEDATA* dest, int x, int y, int code, int flags) {
    code &= 255;
    DDBlt(dest, x, y, m_nCellWidth, m_nCellHeight, &m_Surface, (code % m_nColumns) * m_nCellWidth,
          (code / m_nColumns) * m_nCellHeight, flags);
}

// Returns 0 for an uncached character so DrawString can add it.
int FastFont::DrawFull(DDSURFACEDATA* dest, int x, int y, const char* ch, int flags) {
    const Entry* e = Find(ch);
    if (!e) return 0;
    DDBlt(dest, x, y, m_nCellWidth, m_nCellHeight, &m_Surface, e->x, e->y, flags);
    return 1;
}

Font::Font() = default;
Font::~Font() { Release(); }

void Font::DestroyCaches() {
    m_lpFastFont_Half.reset();
    m_lpFastFont_FullAdd.reset();
}

void Font::Release() {
    // The caches go before the work surface; the font also leaves g_FontList.
    DestroyCaches();
    DDReleaseSurface(&m_Work);
    m_Glyphs.reset();
    g_FontList.remove(this);
}

void Font::Create(const FONTDESC& desc) {
    m_strFaceName = desc.szFaceName;
    m_nWidth = desc.nWidth;
    m_nHeight = desc.nHeight;
    m_nPitch = desc.nPitch;
    m_nLineHeight = desc.nLineHeight;
    m_nColor = desc.nColor;
    m_dwColor = ResolveColour(desc.nColor);
    // The background and symbol bitmaps are system surfaces, taken only when the index is within
    // nSystemCount; otherwise they stay null and no background or symbols are drawn.
    m_lpBack = lpSystemSD && desc.nBack >= 0 && desc.nBack < nSystemCount ? &lpSystemSD[desc.nBack] : nullptr;
    m_nFrame = desc.nFrame;
    m_nFrameColor = desc.nFrameColor;
    m_lpSymbol = lpSystemSD && desc.nSymbol >= 0 && desc.nSymbol < nSystemCount ? &lpSystemSD[desc.nSymbol] : nullptr;
    m_bSymbol = m_lpSymbol != nullptr;
    // The face of the system data, or the closest installed one (its
    // fixed-pitch form, a glyph a cell, for text on a fixed pitch).
    m_Glyphs = platform::video::cGlyphFont::Open(platform::Cp932ToUtf8(desc.szFaceName), desc.nHeight, desc.nPitch,
                                                 desc.nPitch ? desc.nLineHeight : 0);
    // The work surface is the back buffer's size and is kept across re-creation; a failure closes
    // the window only on the surface path, while the renderer path goes on without it.
    if (!SurfaceLoaded(&m_Work) && !DDCreateSurface(&m_Work, BackBuffer.nWidth, BackBuffer.nHeight, 1, 0)) {
        if (!lpDeviceData) {
            ErrorLogF("DDCreateSurface Font::Work");
            RequestMainWindowClose("DDCreateSurface Font::Work");
            return;
        }
    }
    m_Work.szType = "Font::Work";
    g_FontList.remove(this);
    g_FontList.push_back(this);
    m_nCacheMode = desc.nCacheMode;
    // Mode 0 destroys any caches of an earlier Create.
    if (m_nCacheMode == 0) {
        DestroyCaches();
        return;
    }
    // Caches need a cell size; this returns before any caches are built.
    if (m_nPitch == 0 || m_nLineHeight == 0) {
        ErrorLogF("※フォントクラスで文字間が未設定！");
        return;
    }
    DestroyCaches();
    int columns, rows;
    // The renderer path caps columns and rows at 1024 dots and 32 cells each (pitch 16 and line
    // height 16 give 32 x 32); the surface path fits the back buffer, at most 32 columns by 30
    // rows.
    if (lpDeviceData) {
        columns = std::min(1024 / m_nPitch, 32);
        rows = std::min(1024 / m_nLineHeight, 32);
    } else {
        columns = std::min(BackBuffer.nWidth / m_nPitch, 32);
        rows = std::min(BackBuffer.nHeight / m_nLineHeight, 30);
    }
    // 16 x 16 cells hold the 256 single-byte codes.
    m_lpFastFont_Half = std::make_unique<FastFont>(0, m_nPitch, m_nLineHeight, 16, 16);
    m_lpFastFont_FullAdd = std::make_unique<FastFont>(1, m_nPitch, m_nLineHeight, columns, rows);
    // A failed cache surface logs which cache failed, drops both and asks the main window to
    // close.
    if (!m_lpFastFont_Half->Created() || !m_lpFastFont_FullAdd->Created()) {
        const char* const failed = m_lpFastFont_Half->Created() ? "m_lpFastFont_FullAdd Err" : "m_lpFastFont_Half Err";
        ErrorLogF("%s", failed);
        DestroyCaches();
        RequestMainWindowClose(failed);
        return;
    }
    FillHalfCache();
    FillFullCache(false);
}

void Font::DrawCacheText(FastFont& cache, const std::string& text) {
    // Caching and symbols are switched off for the fill so DrawText draws real glyphs, letters
    // a..z included, rather than blitting from the cache being built.
    const int mode = m_nCacheMode, symbols = m_bSymbol;
    m_nCacheMode = 0;
    m_bSymbol = 0;
    m_bFillingCache = true;
    // The cache surface is cleared to palette 0 first so stale glyphs do not show.
    DDFillPal(&cache.m_Surface, 0);
    DrawText(&cache.m_Surface, 0, 0, text);
    m_bFillingCache = false;
    m_nCacheMode = mode;
    m_bSymbol = symbols;
}

void Font::FillHalfCache() {
    if (!m_lpFastFont_Half) return;
    std::string text;
    // Row 0 holds only a newline, so codes 0..15, the newline among them, are never drawn; rows
    // 1..15 put code c at column c % 16, row c / 16, as DrawHalf expects.
    for (int r = 0; r < 16; ++r) {
        if (r > 0)
            for (int c = 0; c < 16; ++c) text += static_cast<char>(16 * r + c);
        text += '\n';
    }
    DrawCacheText(*m_lpFastFont_Half, text);
}

void Font::FillFullCache(bool refill) {
    FastFont* cache = m_lpFastFont_FullAdd.get();
    if (!cache) return;
    // Only the first fill seeds the cache; a refill after a lost surface redraws the entries it
    // already has, including those added while drawing.
    if (!refill) {
        const std::string seed = kFullCacheSeed;
        for (std::size_t i = 0; i + 1 < seed.size(); i += 2)
            if (!cache->Add(&seed[i])) break;
    }
    std::string text;
    int n = 0;
    // A newline after every m_nColumns entries puts each character at the cell its Entry records.
    for (const FastFont::Entry& e : cache->m_List) {
        text += static_cast<char>(e.lead);
        text += static_cast<char>(e.trail);
        if (++n % cache->m_nColumns == 0) text += '\n';
    }
    DrawCacheText(*cache, text);
}

void Font::Measure(const std::string& text, int* width, int* height) {
    int w = 0, h = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // A trailing newline counts as one more empty line.
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (m_nPitch != 0) {
            // Fixed pitch: the widest line's character count times the pitch, and one line height
            // per line.
            w = std::max(w, platform::CountTextChars(line.c_str()) * m_nPitch);
            h += m_nLineHeight;
        } else {
            const int extent = m_Glyphs ? m_Glyphs->TextWidth(platform::Cp932ToUtf8(line)) : 0;
            w = std::max(w, extent);
            // Proportional: a line with no measured width adds 20 dots of height instead of the
            // line height.
            h += extent > 0 ? m_nLineHeight : 20;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    *width = w;
    *height = h;
}

// One glyph or line as the font draws it, its top-left at (x, y); nothing
// of it outside the clip rectangle when there is one.
void Font::DrawGlyphText(DDSURFACEDATA* dest, int x, int y, const std::string& utf8, const platform::video::Rect* clip) {
    if (!m_Glyphs || utf8.empty() || !dest) return;
    if (lpDeviceData) {
        platform::video::Renderer* r = DDDevice();
        // The renderer draws into dest as a render target; a failed scene or target draws nothing.
        if (!DDBeginScene() || !DDSetRenderTarget(0, dest)) return;
        platform::video::Texture* tex = m_Glyphs->GlyphTexture(*r, utf8);
        platform::video::Rect d{x, y, tex ? tex->Width() : 0, tex ? tex->Height() : 0};
        // Clipping trims the destination rectangle, and the source rectangle is shifted by the
        // same amount: with x 5 and a clip starting at 8, the copy starts at column 3 of the glyph
        // texture.
        if (clip) d = platform::video::Intersection(d, *clip);
        if (tex && d.w > 0 && d.h > 0) {
            const platform::video::Rgba c = platform::video::RgbaFromArgb(m_dwColor);
            DDDrawn(r->Copy(*tex, platform::video::Rect{d.x - x, d.y - y, d.w, d.h}, d,
                            platform::video::Rgba{c.r, c.g, c.b, 255}, platform::video::Blend::Alpha),
                    "Copy");
        }
        // The device's own render target is set back afterwards.
        if (lpDeviceData->lpTarget) DDSetRenderTarget(0, lpDeviceData->lpTarget);
        return;
    }
    // Hard-edged glyphs on 8 bits; mixed with what is below on the other
    // depths, except over the transparent colour, where a glyph's fringe
    // has nothing to mix with.
    const platform::video::cGlyphCoverage* kept = m_Glyphs->KeptCoverage(utf8, dwBpp != 8);
    if (kept) DDDrawCoverage(dest, x, y, *kept, m_dwColor, m_nColor, clip);
}

void Font::DrawGlyph(DDSURFACEDATA* dest, int x, int y, const char* ch, int length, bool clipToCell) {
    const std::string& utf8 = Utf8Of(ch, length);
    // A code without a glyph of the font (the control codes) shows nothing,
    // not the font's box.
    if (!m_Glyphs || !m_Glyphs->HasGlyphs(utf8)) return;
    const platform::video::Rect cell{x, y, m_nPitch, m_nLineHeight};
    const platform::video::Rect* clip = clipToCell ? &cell : nullptr;
    // A uniform font centres each glyph's measured box in the cell.
    if (m_bUniform) {
        const int w = m_Glyphs->TextWidth(utf8), h = m_Glyphs->Height();
        DrawGlyphText(dest, x + m_nPitch / 2 - w / 2, y + m_nLineHeight / 2 - h / 2, utf8, clip);
    } else if (length == 1) {
        // Single-byte glyphs are moved in by an eighth of the pitch and down by a sixteenth of the
        // line height less one: a 16 x 16 cell gives +2 and +0.
        DrawGlyphText(dest, x + (m_nPitch >> 3), y + (m_nLineHeight >> 4) - 1, utf8, clip);
    } else {
        DrawGlyphText(dest, x, y, utf8, clip);
    }
}

void Font::DrawString(DDSURFACEDATA* blitDest, int bx, int by, DDSURFACEDATA* directDest, int dx, int dy,
                      const std::string& text) {
    DDBeginBatch(1);
    if (m_nPitch == 0) {
        int line = 0;
        std::size_t start = 0;
        // The loop runs once more after a trailing newline, and empty lines draw nothing but still
        // take their line height.
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!part.empty()) DrawGlyphText(directDest, dx, dy + line * m_nLineHeight, platform::Cp932ToUtf8(part));
            if (end == std::string::npos) break;
            start = end + 1;
            ++line;
        }
        DDEndBatch();
        return;
    }
    const bool caching = Caching();
    int cx = 0, cy = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsDoubleByte(text, i)) {
            const char* ch = &text[i];
            // The double-byte space 0x81 0x40 never goes through the cache; like everything when
            // caching is off, it is drawn as a glyph directly.
            if ((c == 0x81 && uint8_t(ch[1]) == 0x40) || !caching) {
                DrawGlyph(directDest, dx + cx, dy + cy, ch, 2, m_bFillingCache);
            } else if (!m_lpFastFont_FullAdd->DrawFull(blitDest, bx + cx, by + cy, ch, 1)) {
                FastFont& full = *m_lpFastFont_FullAdd;
                if (full.Add(ch)) {
                    const FastFont::Entry& e = full.m_List.back();
                    DrawGlyph(&full.m_Surface, e.x, e.y, ch, 2, true);
                    full.DrawFull(blitDest, bx + cx, by + cy, ch, 1);
                } else {
                    DrawGlyph(directDest, dx + cx, dy + cy, ch, 2, false);
                }
            }
            cx += m_nPitch;
            i += 2;
            continue;
        }
        if (c == '\n') {
            cx = 0;
            cy += m_nLineHeight;
        } else if (c == ' ' || (c >= 'a' && c <= 'z' && m_bSymbol && SurfaceLoaded(m_lpSymbol))) {
            cx += m_nPitch;
        } else {
            // The half cache is used only when there is a blit destination.
            if (caching && blitDest)
                m_lpFastFont_Half->DrawHalf(blitDest, bx + cx, by + cy, c, 1);
            else
                DrawGlyph(directDest, dx + cx, dy + cy, &text[i], 1, m_bFillingCache);
            cx += m_nPitch;
        }
        ++i;
    }
    DDEndBatch();
}

void Font::DrawSymbols(DDSURFACEDATA* dest, int x, int y, const std::string& text) {
    if (!m_bSymbol || !SurfaceLoaded(m_lpSymbol) || m_nPitch == 0) return;
    DDBeginBatch(0);
    int cx = 0, cy = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Double-byte characters and other codes advance the same way as in DrawString, so the
        // symbol cells line up with the text.
        if (IsDoubleByte(text, i)) {
            cx += m_nPitch;
            i += 2;
            continue;
        }
        if (c == '\n') {
            cx = 0;
            cy += m_nLineHeight;
        } else {
            if (c >= 'a' && c <= 'z')
                DDBlt(dest, x + cx, y + cy, m_nPitch, m_nLineHeight, m_lpSymbol, m_nPitch * (c - 'a'), 0, 1);
            cx += m_nPitch;
        }
        ++i;
    }
    DDEndBatch();
}

void Font::DrawText(DDSURFACEDATA* dest, int x, int y, const std::string& text) {
    if (!dest) return;
    if (lpDeviceData) {
        DDResolveSurface(&dest);
        DDRedirectBackBuffer(&dest);
        // For a destination in system memory the text is composed in the work surface at its
        // origin, cleared to palette 0 over the measured area first, and then blitted to (x, y);
        // cached cells are blitted to dest itself.
        if (InSystemMemory(dest)) {
            int w = 0, h = 0;
            Measure(text, &w, &h);
            DDFillRectPal(&m_Work, 0, 0, w, h, 0);
            DrawString(dest, x, y, &m_Work, 0, 0, text);
            DrawSymbols(&m_Work, 0, 0, text);
            DDBlt(dest, x, y, w, h, &m_Work, 0, 0, 1);
            return;
        }
        // Without caches every glyph goes to the renderer, which needs a scene; if none can begin
        // nothing is drawn.
        if (!Caching() && !DDBeginScene()) return;
        DrawString(dest, x, y, dest, x, y, text);
        DrawSymbols(dest, x, y, text);
        return;
    }
    // On the surface path the symbols are drawn after the work blit, straight onto the
    // destination.
    int w = 0, h = 0;
    Measure(text, &w, &h);
    DDFillRectPal(&m_Work, 0, 0, w, h, 0);
    DrawString(dest, x, y, &m_Work, 0, 0, text);
    DDBlt(dest, x, y, w, h, &m_Work, 0, 0, 1);
    DrawSymbols(dest, x, y, text);
}

void Font::Printf(DDSURFACEDATA* dest, int x, int y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = StrFormatV(format, args);
    va_end(args);
    DrawText(dest, x, y, text);
}

void Font::CentreWindow(int* x, int* y, int w, int h) const {
    // A missing or zero-sized background falls back to the screen size.
    const int bw = m_lpBack && m_lpBack->nWidth ? m_lpBack->nWidth : dwWidth;
    const int bh = m_lpBack && m_lpBack->nHeight ? m_lpBack->nHeight : dwHeight;
    // 10000 asks for centring: a 640-dot background and a 200-dot box give x 220.
    if (*x == 10000) *x = (bw >> 1) - (w >> 1);
    if (*y == 10000) *y = (bh >> 1) - (h >> 1);
}

void Font::DrawWindow(DDSURFACEDATA* dest, int x, int y, int w, int h) {
    CentreWindow(&x, &y, w, h);
    DDWindowBox(dest, x, y, w, h, m_lpBack, m_nFrame, m_nFrameColor);
}

void Font::DrawTextWindow(DDSURFACEDATA* dest, int x, int y, int w, int h) {
    CentreWindow(&x, &y, w, h);
    DDTextWindowBox(dest, x, y, w, h, m_lpBack, m_nFrame, m_nFrameColor);
}

int Font::TextWindowOutset() const { return DDTextWindowOutset(m_nFrame); }

void Font::DrawWindowText(DDSURFACEDATA* dest, int x, int y, int w, int h, const std::string& text, int margin) {
    // Only the zero sizes are measured; the width gains the margin, so text measured at 120 with
    // margin 8 gets a 128-dot cell area.
    if (w == 0 || h == 0) {
        int mw = 0, mh = 0;
        Measure(text, &mw, &mh);
        if (w == 0) w = mw + margin;
        if (h == 0) h = mh;
    }
    CentreWindow(&x, &y, w, h);
    DDTextWindowBox(dest, x, y, w, h, m_lpBack, m_nFrame, m_nFrameColor);
    DrawText(dest, x + margin, y, text);
}

void Font::PrintWindow(DDSURFACEDATA* dest, int x, int y, int w, int h, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = StrFormatV(format, args);
    va_end(args);
    if (w == 0 || h == 0) {
        int mw = 0, mh = 0;
        Measure(text, &mw, &mh);
        if (w == 0) w = mw;
        if (h == 0) h = mh;
    }
    CentreWindow(&x, &y, w, h);
    DDTextWindowBox(dest, x, y, w, h, m_lpBack, m_nFrame, m_nFrameColor);
    DrawText(dest, x, y, text);
}

void Font::Restore() {
    for (FastFont* cache : {m_lpFastFont_Half.get(), m_lpFastFont_FullAdd.get()}) {
        if (!cache) continue;
        DDSURFACEDATA& s = cache->m_Surface;
        // The renderer path checks only the surface's own lost flag; the surface path also checks
        // the underlying surface's flag.
        const bool lost = lpDeviceData ? s.bLost != 0 : (s.lpDDData && s.lpDDData->bLostSurface) || s.bLost;
        if (!lost) continue;
        if (s.lpDDData) s.lpDDData->bLostSurface = 0;
        // The half cache redraws all codes; the full cache redraws only its current entries
        // without reseeding.
        if (cache == m_lpFastFont_Half.get())
            FillHalfCache();
        else
            FillFullCache(true);
        s.bLost = 0;
    }
    // The work surface is only unmarked, not redrawn: every composed draw clears it first.
    if (m_Work.lpDDData) m_Work.lpDDData->bLostSurface = 0;
}

int DDCreateFonts(Font* fonts, const FONTDESC* descs, int count) {
    // Always reports success; the fonts' own failures are logged or close the window inside
    // Create.
    for (int i = 0; i < count; ++i) fonts[i].Create(descs[i]);
    return 1;
}

void DDDrawDigitStrip(DDSURFACEDATA* strip, Font* font) {
    DDFillPal(strip, 0);
    font->DrawText(strip, 0, 0, "0123456789");
}

int DDCreateDigitStrips(DDSURFACEDATA* strips, const DDLOADDATA* stripDescs, int count, Font* fonts,
                        const FONTDESC* fontDescs) {
    for (int i = 0; i < count; ++i) {
        // Ten cells a pitch wide, so digit d lies at d * pitch once DDDrawDigitStrip has drawn
        // 0..9.
        DDCreateSurface(&strips[i], 10 * fontDescs[i].nPitch, fontDescs[i].nLineHeight, stripDescs[i].bColorKey,
                        stripDescs[i].nMemory);
        DDDrawDigitStrip(&strips[i], &fonts[i]);
    }
    return 1;
}

void DDDrawNumber(DDSURFACEDATA* dest, int x, int y, int digitWidth, int digitHeight, DDSURFACEDATA* strip,
                  int stripX, int stripY, int flags, int value, int minDigits, int centre) {
    if (value < 0) return;  // only counts are drawn; a negative value has no digits here
    int digits[10];
    int count = 0;
    // Digits come out least significant first; the do-while gives 0 one digit, and ten slots hold
    // every non-negative int.
    do {
        digits[count++] = value % 10;
        value /= 10;
    } while (value > 0 && count < 10);
    // Short numbers are shifted right by the missing digits, or half that when centred: 42 with
    // five digits of width 8 moves 24, or 12 centred.
    if (count < minDigits) {
        int shift = (minDigits - count) * digitWidth;
        if (centre) shift /= 2;
        x += shift;
    }
    for (int i = count - 1; i >= 0; --i) {
        DDBlt(dest, x, y, digitWidth, digitHeight, strip, stripX + digits[i] * digitWidth, stripY, flags);
        x += digitWidth;
    }
}

void DDFrameRect(DDSURFACEDATA* dest, int x, int y, int w, int h, int t, int colour) {
    // Four bands inside the rectangle, each t thick; the corners are painted twice.
    DDFillRectPal(dest, x, y, w, t, colour);
    DDFillRectPal(dest, x, y + h - t, w, t, colour);
    DDFillRectPal(dest, x, y, t, h, colour);
    DDFillRectPal(dest, x + w - t, y, t, h, colour);
}

void DDWindowBox(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* background, int thickness,
                 int colour) {
    if (background) DDBlt(dest, x, y, w, h, background, 0, 0, 0);
    // The frame rectangle grows by the thickness on each side, so it lies wholly outside the w x h
    // box.
    DDFrameRect(dest, x - thickness, y - thickness, w + 2 * thickness, h + 2 * thickness, thickness, colour);
}

void DDTextWindowBox(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* background, int thickness,
                     int colour) {
    // Widening by the margin on each side puts the background kTextWindowMargin outside the cells
    // and the frame beyond that, as DDTextWindowOutset reports.
    DDWindowBox(dest, x - kTextWindowMargin, y - kTextWindowMargin, w + 2 * kTextWindowMargin,
                h + 2 * kTextWindowMargin, background, thickness, colour);
}
