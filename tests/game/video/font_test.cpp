// Fonts: measuring, the layout walk, glyph caches, symbol letters, windows,
// digits, and the recovery after a lost device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/video/dd_blit.h"
#include "game/video/dd_font.h"
#include "game/video/dd_pixels.h"
#include "game/video/dd_restore.h"
#include "lib/paths.h"
#include "platform/video/glyph_font.h"
#include "platform/video/pixels.h"
#include "tests/game/video/video_fixture.h"

namespace t4test {
namespace {

constexpr uint32_t kSymbolColour0 = 0x102030;

class FontTest : public VideoTest {
protected:
    void TearDown() override {
        for (Font& f : fonts) f.Release();
        for (DDSURFACEDATA& s : strips) DDReleaseSurface(&s);
        DDReleaseSurface(&extra);
        DDRelease();
        VideoTest::TearDown();
    }
    // Starts a path with the window background (45) and, when asked, the
    // symbol bitmap (50), and creates the three fonts (font 1 cached).
    void StartFonts(Path p, bool symbols, int cacheMode = 1) {
        if (symbols) {
            std::vector<uint32_t> px(16 * 26 * 16);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16 * 26; ++x) px[y * 416 + x] = kSymbolColour0 + 0x010101u * (x / 16);
            folder.Write("bmp/Symbol.bmp", Bmp24(416, 16, px));
        }
        for (int i = 0; i < 51; ++i) table[i] = DDLOADDATA("E", 0, 0, 0, 0, 0, 1, 0, 0, 8, 8);
        table[45] = DDLOADDATA("E", 0, 0, 0, 0, 0, 0, 0, 0, 640, 480);
        table[50] = DDLOADDATA("bmp\\Symbol.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0);
        const bool d3d = p == Path::D3D32;
        const int bpp = p == Path::DD8 ? 8 : p == Path::DD16 ? 16 : 32;
        ASSERT_TRUE(DDInit(d3d, nullptr, 640, 480, bpp, 0, 1, 1, 60, 0, system, table, 51));
        for (int i = 0; i < 256; ++i) PalEntries[i] = PALETTEENTRY{0, 0, 0, 0};
        PalEntries[241] = PALETTEENTRY{255, 255, 255, 0};
        PalEntries[240] = PALETTEENTRY{10, 20, 30, 0};
        PalEntries[7] = PALETTEENTRY{0, 0, 90, 0};
        if (bpp == 8) DDSetPaletteEntries(PalEntries, 0, 256);
        DDSetTransmit(0, 0, 0);  // palette colour 0 is the transparent colour
        const int load[] = {45, 50};
        ASSERT_TRUE(DDLoadSystemSurfaces(system, load, 2));
        DDDefaultFontDescs(descs);
        descs[1].nCacheMode = cacheMode;
        DDCreateFonts(fonts, descs, 3);
    }
    uint32_t Palette(int n) {
        const PALETTEENTRY& e = PalEntries[n];
        return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    }
    // True when some pixel of the rectangle has about the colour (glyph
    // strokes are mixed with what is below).
    bool Shows(DDSURFACEDATA* sd, int x, int y, int w, int h, uint32_t rgb) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const uint32_t p = RgbAt(sd, i, j);
                bool near = true;
                for (int shift : {0, 8, 16}) near = near && std::abs(int((p >> shift) & 255) - int((rgb >> shift) & 255)) <= 24;
                if (near) return true;
            }
        return false;
    }

    DDLOADDATA table[51];
    DDSURFACEDATA system[51];
    FONTDESC descs[3];
    Font fonts[3];
    DDSURFACEDATA strips[3];
    DDSURFACEDATA extra;
};

TEST_F(FontTest, MeasuringOnTheFixedGrid) {
    StartFonts(Path::D3D32, false);
    int w = -1, h = -1;
    fonts[1].Measure("\n", &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 32);
    fonts[1].Measure("スペースキーで終了", &w, &h);
    EXPECT_EQ(w, 144);
    EXPECT_EQ(h, 16);
    fonts[0].Measure("ab\nabcd", &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
}

TEST_F(FontTest, CacheSizesByPath) {
    StartFonts(Path::D3D32, false);
    ASSERT_NE(fonts[1].m_lpFastFont_FullAdd, nullptr);
    EXPECT_EQ(fonts[1].m_lpFastFont_FullAdd->m_nCapacity, 1024);
    EXPECT_EQ(fonts[1].m_lpFastFont_FullAdd->m_nCount, 256);
    EXPECT_EQ(fonts[2].m_lpFastFont_FullAdd, nullptr);  // cache mode 0
    EXPECT_EQ(g_FontList.size(), 3u);
    for (Font& f : fonts) f.Release();
    DDRelease();
    StartFonts(Path::DD32, false);
    EXPECT_EQ(fonts[1].m_lpFastFont_FullAdd->m_nCapacity, 960);
}

TEST_F(FontTest, GlyphsComeFromTheCaches) {
    for (Path p : {Path::D3D32, Path::DD32, Path::DD8}) {
        SCOPED_TRACE(PathName(p));
        StartFonts(p, false);
        Font& f = fonts[1];
        DDFillPal(&BackBuffer, 7);
        // Half-width katakana 0xB1 is blitted from cell (1, 11) of the half cache.
        f.DrawText(&BackBuffer, 300, 300, "\xB1");
        DDSURFACEDATA* half = &f.m_lpFastFont_Half->m_Surface;
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t cell = PixelAt(half, 16 + x, 176 + y);
                const bool transparent = lpDeviceData ? (cell >> 24) == 0 : cell == dwColorKey;
                if (transparent) {
                    ASSERT_EQ(RgbAt(&BackBuffer, 300 + x, 300 + y), Palette(7));
                    continue;
                }
                ++inked;
                if (lpDeviceData && (cell >> 24) != 255) continue;  // a fringe, mixed with what is below
                ASSERT_EQ(RgbAt(&BackBuffer, 300 + x, 300 + y), RgbAt(half, 16 + x, 176 + y));
            }
        EXPECT_GT(inked, 0);
        // A character outside the seed list joins the cache once.
        FastFont& full = *f.m_lpFastFont_FullAdd;
        f.DrawText(&BackBuffer, 0, 0, "漢");
        EXPECT_EQ(full.m_nCount, 257);
        ASSERT_NE(full.Find("漢"), nullptr);
        EXPECT_TRUE(Shows(&BackBuffer, 0, 0, 16, 16, 0xFFFFFF));
        f.DrawText(&BackBuffer, 0, 0, "漢漢");
        EXPECT_EQ(full.m_nCount, 257);
        for (Font& font : fonts) font.Release();
        DDRelease();
    }
}

// Text blitted from the glyph caches lights no pixel that the same text
// drawn glyph by glyph leaves as background: no glyph reaches into the cell
// of another code, and codes without a glyph leave their cells empty.
TEST_F(FontTest, CachedTextShowsNoStrayMarks) {
    const std::string text = "Score 3/3 xyz";
    for (Path p : {Path::D3D32, Path::DD8, Path::DD32}) {
        for (int font = 0; font < 3; ++font) {
            SCOPED_TRACE(std::string(PathName(p)) + " font " + std::to_string(font));
            std::vector<bool> lit[2];
            for (int cached = 0; cached < 2; ++cached) {
                StartFonts(p, false);
                descs[font].nCacheMode = cached;
                fonts[font].Create(descs[font]);
                DDFillPal(&BackBuffer, 7);
                fonts[font].DrawText(&BackBuffer, 40, 40, text);
                cSurfaceLock lock(&BackBuffer);
                const uint32_t background = ReadPixel(lock.Row(0), 0, lock.BytesPerPixel());
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 520; ++x)
                        lit[cached].push_back(ReadPixel(lock.Row(y), x, lock.BytesPerPixel()) != background);
                lock.Unlock();
                for (Font& f : fonts) f.Release();
                DDRelease();
            }
            int stray = 0, inked = 0;
            for (std::size_t i = 0; i < lit[0].size(); ++i) {
                inked += lit[0][i];
                if (lit[1][i] && !lit[0][i] && ++stray <= 5)
                    ADD_FAILURE() << "stray pixel at " << i % 520 << "," << i / 520;
            }
            EXPECT_EQ(stray, 0);
            EXPECT_GT(inked, 0);
        }
    }
}

// A font of height h keeps its lines within h dots; codes the font has no
// glyph for (control codes, bytes outside the code page) draw nothing.
TEST_F(FontTest, GlyphsFitTheirLineAndMissingGlyphsDrawNothing) {
    StartFonts(Path::DD32, false, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(fonts[i].m_Glyphs, nullptr);
        EXPECT_LE(fonts[i].m_Glyphs->Height(), descs[i].nHeight) << i;
        EXPECT_GE(fonts[i].m_Glyphs->Height(), descs[i].nHeight - 2) << i;
    }
    EXPECT_TRUE(fonts[1].m_Glyphs->HasGlyphs(u8"Aあ"));
    EXPECT_FALSE(fonts[1].m_Glyphs->HasGlyphs("\x10"));
    EXPECT_FALSE(fonts[1].m_Glyphs->HasGlyphs(u8"\uFFFD"));
    DDFillPal(&BackBuffer, 7);
    fonts[1].DrawText(&BackBuffer, 0, 0, "\x10\x1F\x7F\xFD");
    EXPECT_FALSE(Shows(&BackBuffer, 0, 0, 64, 16, 0xFFFFFF));
}

// Text on a fixed pitch takes one glyph a cell, each inside its own cell:
// a proportional face's "（" in the right half of its cell, "）" in the
// left half, and a full-width glyph leaves its cell's last column and row
// free, so that a window fitted to the text keeps it off its frame.
TEST_F(FontTest, FullWidthGlyphsKeepToTheirCellsOnAFixedPitch) {
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック"}) {
        StartFonts(Path::DD32, false, 0);
        fonts[1].Release();
        descs[1].szFaceName = face;
        fonts[1].Create(descs[1]);
        DDFillPal(&BackBuffer, 7);
        fonts[1].DrawText(&BackBuffer, 0, 0, "（）国あけ");
        const uint32_t white = Palette(241);
        EXPECT_FALSE(Shows(&BackBuffer, 0, 0, 8, 16, white)) << face << ": （ in the left half";
        EXPECT_TRUE(Shows(&BackBuffer, 8, 0, 8, 16, white)) << face;
        EXPECT_TRUE(Shows(&BackBuffer, 16, 0, 8, 16, white)) << face;
        EXPECT_FALSE(Shows(&BackBuffer, 24, 0, 8, 16, white)) << face << ": ） in the right half";
        for (int cell = 2; cell < 5; ++cell) {
            EXPECT_TRUE(Shows(&BackBuffer, cell * 16, 0, 15, 15, white)) << face << " " << cell;
            EXPECT_FALSE(Shows(&BackBuffer, cell * 16 + 15, 0, 1, 17, white)) << face << " " << cell << ": last column";
            EXPECT_FALSE(Shows(&BackBuffer, cell * 16, 15, 16, 2, white)) << face << " " << cell << ": last row";
        }
        for (Font& f : fonts) f.Release();
        DDRelease();
    }
}

TEST_F(FontTest, AFullCacheDrawsNewCharactersDirectly) {
    StartFonts(Path::D3D32, false);
    FastFont& full = *fonts[1].m_lpFastFont_FullAdd;
    char ch[3] = {char(0xE0), char(0x40), 0};  // far from the characters drawn below
    while (full.m_nCount < full.m_nCapacity) {
        ASSERT_EQ(full.Add(ch), 1);
        ch[1] = char(uint8_t(ch[1]) + 1);
        if (uint8_t(ch[1]) > 0xFC) ch[0] = char(uint8_t(ch[0]) + 1), ch[1] = char(0x40);
    }
    EXPECT_EQ(full.Add("漢"), 0);
    DDFillPal(&BackBuffer, 7);
    fonts[1].DrawText(&BackBuffer, 0, 0, "漢");
    EXPECT_EQ(full.m_nCount, 1024);
    EXPECT_TRUE(Shows(&BackBuffer, 0, 0, 16, 16, 0xFFFFFF));
}

TEST_F(FontTest, SymbolLettersReplaceLowerCaseLetters) {
    StartFonts(Path::D3D32, true);
    DDFillPal(&BackBuffer, 7);
    fonts[1].DrawText(&BackBuffer, 100, 100, "abc");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(RgbAt(&BackBuffer, 100 + 16 * k + 8, 108), kSymbolColour0 + 0x010101u * k);
    EXPECT_FALSE(Shows(&BackBuffer, 100, 100, 48, 16, 0xFFFFFF));
    for (Font& f : fonts) f.Release();
    DDRelease();

    ASSERT_TRUE(DeleteFileAt("bmp\\Symbol.bmp"));
    StartFonts(Path::D3D32, false);  // no Symbol.bmp: the letters themselves, white over blue
    DDFillPal(&BackBuffer, 7);
    fonts[1].DrawText(&BackBuffer, 100, 100, "abc");
    int lit = 0;
    for (int y = 100; y < 116; ++y)
        for (int x = 116; x < 132; ++x) lit += (RgbAt(&BackBuffer, x, y) >> 16) > 128;
    EXPECT_GT(lit, 0);
}

TEST_F(FontTest, WindowsCentreOnTheirBackground) {
    StartFonts(Path::DD32, false);
    DDFillPal(&BackBuffer, 7);
    fonts[1].DrawWindow(&BackBuffer, 10000, 10, 100, 50);
    EXPECT_EQ(RgbAt(&BackBuffer, 269, 30), Palette(240));  // the frame lies outside the box
    EXPECT_EQ(RgbAt(&BackBuffer, 268, 30), Palette(7));
    EXPECT_EQ(RgbAt(&BackBuffer, 370, 30), Palette(240));
    EXPECT_EQ(RgbAt(&BackBuffer, 300, 9), Palette(240));
    EXPECT_EQ(RgbAt(&BackBuffer, 300, 30), 0u);
    // A text far longer than the old line buffers is drawn whole.
    const std::string longText(3000, 'A');
    fonts[1].PrintWindow(&BackBuffer, 0, 100, 0, 0, "%s%s", longText.c_str(), "Z");
    fonts[1].Printf(&BackBuffer, 0, 200, "%s", longText.c_str());
    int w = 0, h = 0;
    fonts[1].Measure(longText, &w, &h);
    EXPECT_EQ(w, 48000);
}

TEST_F(FontTest, NumbersFromADigitStrip) {
    StartFonts(Path::DD32, false);
    ASSERT_TRUE(DDCreateSurface(&extra, 160, 16, 1, 0));
    for (int d = 0; d < 10; ++d) {
        PalEntries[20 + d] = PALETTEENTRY{uint8_t(20 + d), 0, 0, 0};
        DDFillRectPal(&extra, d * 16, 0, 16, 16, 20 + d);
    }
    DDFillPal(&BackBuffer, 7);
    DDDrawNumber(&BackBuffer, 200, 0, 16, 16, &extra, 0, 0, 0, 7, 3, 0);
    EXPECT_EQ(RgbAt(&BackBuffer, 231, 5), Palette(7));
    EXPECT_EQ(RgbAt(&BackBuffer, 232, 5), Palette(27));
    EXPECT_EQ(RgbAt(&BackBuffer, 248, 5), Palette(7));
    DDDrawNumber(&BackBuffer, 200, 20, 16, 16, &extra, 0, 0, 0, 7, 3, 1);
    EXPECT_EQ(RgbAt(&BackBuffer, 216, 25), Palette(27));
    DDDrawNumber(&BackBuffer, 200, 40, 16, 16, &extra, 0, 0, 0, 1024, 3, 0);
    EXPECT_EQ(RgbAt(&BackBuffer, 200 + 8, 45), Palette(21));
    EXPECT_EQ(RgbAt(&BackBuffer, 248 + 8, 45), Palette(24));
    // The strips of the fonts hold "0123456789" at the pitch.
    DDLOADDATA stripDescs[3];
    for (DDLOADDATA& s : stripDescs) s.bColorKey = 1;
    DDCreateDigitStrips(strips, stripDescs, 3, fonts, descs);
    EXPECT_EQ(strips[1].nWidth, 160);
    EXPECT_EQ(strips[0].nHeight, 10);
    EXPECT_TRUE(Shows(&strips[1], 16, 0, 16, 16, 0xFFFFFF));
}

TEST_F(FontTest, DeviceResetRestoresTexturesAndCaches) {
    StartFonts(Path::D3D32, false);
    folder.Write("pic.bmp", Bmp24(2, 1, {0x123456, 0x654321}));
    DDSURFACEDATA pic;
    ASSERT_EQ(DDCreateSurfaceFromFile(&pic, "pic.bmp", 0, 32, 0), DDCS_OK);
    ASSERT_TRUE(DDCreateSurface(&extra, 4, 4, 1, 0));
    DDSURFACEDATA* half = &fonts[1].m_lpFastFont_Half->m_Surface;
    const uint32_t inkBefore = PixelAt(half, 16 + 8, 176 + 8) | PixelAt(half, 16 + 4, 176 + 8);

    DDLoseDeviceForTest();
    EXPECT_EQ(DDPresent(), 0);
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_EQ(DDPresent(), 1);
    EXPECT_EQ(extra.bLost, 1);
    EXPECT_EQ(pic.bLost, 0);
    EXPECT_EQ(PixelAt(&pic, 1, 0) & 0xFFFFFF, 0x654321u);
    EXPECT_EQ(half->bLost, 0);  // the font drew its caches again
    EXPECT_EQ(PixelAt(half, 16 + 8, 176 + 8) | PixelAt(half, 16 + 4, 176 + 8), inkBefore);
    EXPECT_NE(inkBefore, 0u);
    EXPECT_EQ(fonts[1].m_lpFastFont_FullAdd->m_nCount, 256);
    DDReleaseSurface(&pic);
    // The surface path has nothing to restore here.
    EXPECT_EQ(DDRestore(), 1);
}

TEST_F(FontTest, SurfaceLossOnTheSurfacePath) {
    StartFonts(Path::DD32, false);
    EXPECT_EQ(DDRestore(), 1);  // nothing lost
    DDSURFACEDATA* half = &fonts[1].m_lpFastFont_Half->m_Surface;
    const uint32_t before = PixelAt(half, 16 + 8, 176 + 8);
    DDLoseSurfacesForTest();
    EXPECT_EQ(DDRestore(), 1);
    EXPECT_EQ(system[45].bLost, 1);
    EXPECT_EQ(PixelAt(half, 16 + 8, 176 + 8), before);
    EXPECT_EQ(DDRestoreSurface(), 1);
}

}  // namespace
}  // namespace t4test
