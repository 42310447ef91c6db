#pragma once
// Fonts and text: Shift-JIS text laid out on a fixed grid (every character
// advances by the pitch, every line by the line height), glyphs from a
// TrueType font, glyph caches that turn text into blits, the window box
// behind texts, digit strips and numbers drawn from them.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/video/dd_types.h"

namespace platform::video {
class cGlyphFont;
struct cGlyphCoverage;
struct Rect;
}

struct FONTDESC {
    std::string szFaceName;
    int nWidth = 0;       // nominal character width (0: the font's own aspect)
    int nHeight = 0;      // character height in dots
    int nPitch = 0;       // advance of every character (0: proportional)
    int nLineHeight = 0;  // advance of every line
    int nColor = 0;       // text colour (palette number)
    int nBack = 0;        // system bitmap of the window background
    int nFrame = 0;       // window frame thickness
    int nFrameColor = 0;  // window frame colour (palette number)
    int nSymbol = 0;      // system bitmap whose cells replace the letters a..z
    int nCacheMode = 0;   // 0 no glyph caches; 2: the System.ini setting decides
};
// The three fonts of the Game: 0 small, 1 main, 2 large.
void DDDefaultFontDescs(FONTDESC descs[3]);

// A glyph cache: a surface of cells and the characters in it.
class FastFont {
public:
    struct Entry {
        uint8_t lead;
        uint8_t trail;
        int index;
        int x;
        int y;
    };
    // kind 0: the 256 single-byte codes by code; 1: double-byte characters
    // in insertion order.
    FastFont(int kind, int cellWidth, int cellHeight, int columns, int rows);
    ~FastFont();
    FastFont(const FastFont&) = delete;
    FastFont& operator=(const FastFont&) = delete;
    bool Created() const { return m_bCreated; }
    // 1 when added, 0 when the cache is full.
    int Add(const char* character);
    const Entry* Find(const char* character) const;
    void DrawHalf(DDSURFACEDATA* dest, int x, int y, int code, int flags);
    int DrawFull(DDSURFACEDATA* dest, int x, int y, const char* character, int flags);

    int m_nKind, m_nCellWidth, m_nCellHeight, m_nColumns, m_nRows, m_nCapacity;
    int m_nCount = 0;
    DDSURFACEDATA m_Surface;
    std::vector<Entry> m_List;

private:
    static uint16_t CodeOf(const char* ch) { return static_cast<uint16_t>((uint8_t(ch[0]) << 8) | uint8_t(ch[1])); }
    bool m_bCreated = false;
    // Each character's place in m_List (its first entry): text looks its
    // characters up every frame.
    std::unordered_map<uint16_t, int> m_Positions;
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    void Create(const FONTDESC& desc);
    // Releases the glyph source, the caches and the work surface.
    void Release();
    void DrawText(DDSURFACEDATA* dest, int x, int y, const std::string& text);
    void Printf(DDSURFACEDATA* dest, int x, int y, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // A window box of w x h at (x, y), its frame outside it; an x or y of
    // 10000 centres it on the font's window background.
    void DrawWindow(DDSURFACEDATA* dest, int x, int y, int w, int h);
    // The window around text cells of w x h at (x, y) (DDTextWindowBox) in
    // the font's background and frame; 10000 centres as DrawWindow does.
    void DrawTextWindow(DDSURFACEDATA* dest, int x, int y, int w, int h);
    // How far the font's text windows reach beyond their cells on each side.
    int TextWindowOutset() const;
    // The text at (x + margin, y) in the window around the cells (x, y) w x h;
    // a w or h of 0 is measured from the text (the width plus the margin).
    void DrawWindowText(DDSURFACEDATA* dest, int x, int y, int w, int h, const std::string& text, int margin);
    // The formatted text at (x, y) in the window around the cells (x, y) w x
    // h; a w or h of 0 is measured from the text.
    void PrintWindow(DDSURFACEDATA* dest, int x, int y, int w, int h, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    void Restore();
    void Measure(const std::string& text, int* width, int* height);
    void FillHalfCache();
    void FillFullCache(bool refill);

    std::unique_ptr<platform::video::cGlyphFont> m_Glyphs;
    std::string m_strFaceName;
    int m_nWidth = 0, m_nHeight = 0, m_nPitch = 0, m_nLineHeight = 0, m_nColor = 0;
    uint32_t m_dwColor = 0;  // the text colour resolved for the drawing path
    uint32_t m_bUniform = 0;
    DDSURFACEDATA m_Work;
    DDSURFACEDATA* m_lpBack = nullptr;
    int m_nFrame = 0, m_nFrameColor = 0;
    DDSURFACEDATA* m_lpSymbol = nullptr;
    int m_bSymbol = 0;
    int m_nCacheMode = 0;
    // Set while a cache is filled: each glyph stays inside its own cell.
    bool m_bFillingCache = false;
    std::unique_ptr<FastFont> m_lpFastFont_Half;
    std::unique_ptr<FastFont> m_lpFastFont_FullAdd;

private:
    bool Caching() const { return m_nCacheMode != 0 && m_lpFastFont_Half && m_lpFastFont_FullAdd; }
    void DrawString(DDSURFACEDATA* blitDest, int bx, int by, DDSURFACEDATA* directDest, int dx, int dy,
                    const std::string& text);
    void DrawSymbols(DDSURFACEDATA* dest, int x, int y, const std::string& text);
    // One character in the cell whose top-left is (x, y); with clipToCell
    // nothing of it falls outside the cell (pitch x line height).
    void DrawGlyph(DDSURFACEDATA* dest, int x, int y, const char* character, int length, bool clipToCell);
    void DrawGlyphText(DDSURFACEDATA* dest, int x, int y, const std::string& utf8,
                       const platform::video::Rect* clip = nullptr);
    void DrawCacheText(FastFont& cache, const std::string& text);
    void CentreWindow(int* x, int* y, int w, int h) const;
    void DestroyCaches();
};

// Every created font, in creation order.
extern std::list<Font*> g_FontList;

int DDCreateFonts(Font* fonts, const FONTDESC* descs, int count);
int DDCreateDigitStrips(DDSURFACEDATA* strips, const DDLOADDATA* stripDescs, int count, Font* fonts,
                        const FONTDESC* fontDescs);
void DDDrawDigitStrip(DDSURFACEDATA* strip, Font* font);
void DDDrawNumber(DDSURFACEDATA* dest, int x, int y, int digitWidth, int digitHeight, DDSURFACEDATA* strip,
                  int stripX, int stripY, int flags, int value, int minDigits, int centre);
// The window background of w x h at (x, y) with a frame of the thickness
// outside it.
void DDWindowBox(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* background, int thickness,
                 int colour);
// Dots of a window's background between the cells of the text it holds and
// its frame. A glyph may ink its cell up to the edge (a fixed-pitch face's
// wide glyphs, a cursor or mark of 16 x 16), and a frame nearer a text than
// 2 dots reads as touching it.
constexpr int kTextWindowMargin = 2;
// The window around text cells of w x h at (x, y): its background stands
// kTextWindowMargin outside the cells on every side, its frame outside that.
// Every window that holds text is drawn so; the cells are where the layout
// puts its texts, cursors and marks.
void DDTextWindowBox(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* background, int thickness,
                     int colour);
// How far such a window reaches beyond its cells on each side.
constexpr int DDTextWindowOutset(int thickness) { return kTextWindowMargin + thickness; }
void DDFrameRect(DDSURFACEDATA* dest, int x, int y, int w, int h, int thickness, int colour);
// The surface path's glyph: coverage drawn at (x, y) in the 0x00RRGGBB
// colour (palette number palNum at 8 bits), nothing outside clip when
// given. Hard-edged at 8 bits (coverage 128 and over); elsewhere mixed
// with what is below, except over the key colour, where it is hard-edged.
void DDDrawCoverage(DDSURFACEDATA* dest, int x, int y, const platform::video::cGlyphCoverage& coverage, uint32_t rgb,
                    int palNum, const platform::video::Rect* clip);
// The 256 double-byte characters the full-width cache starts with.
extern const char* const kFullCacheSeed;
