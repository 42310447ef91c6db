/*
 * Implements the drawing fixture. Palette numbers map to plain RGB colours through one table, and
 * StartDrawing starts the library on the chosen path with a palette built from that table. It then
 * paints the system bitmap slots and makes the fonts. RgbAt reads a pixel back as 0x00RRGGBB, so
 * tests compare it with Colour. TearDown ends the scene, then frees the fonts, surfaces and
 * library, and unsets the presenter last.
 */
#include "tests/game/play/draw_fixture.h"

#include <iterator>

#include "game/actors/effect_states.h"
#include "game/loading/game_context.h"
#include "game/shell/game_globals.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_font.h"
#include "game/video/dd_pixels.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "platform/video/pixels.h"

namespace t4test {

namespace {

// Pairs a palette number with its colour as 0xRRGGBB, the form RgbAt returns.
struct sColour {
    int pal;
    uint32_t rgb;
};
const sColour kColours[] = {{kRed, 0xFF0000},    {kGreen, 0x00FF00},   {kBlue, 0x0000FF},
                            {kWhite, 0xFFFFFF},  {kCyan, 0x00FFFF},    {kOrange, 0xFF8000},
                            {kYellow, 0xFFFF00}, {kMagenta, 0xFF00FF}, {kGrey, 0x808080}};
// The colour of graphic row n on the character sheets, indexed by n.
const int kRowColours[] = {kRed, kGreen, kBlue, kWhite};

}  // namespace

const char* DrawPathName(DrawPath p) {
    switch (p) {
        case DrawPath::Renderer: return "Renderer";
        case DrawPath::Surface8: return "Surface8";
        case DrawPath::Surface32: return "Surface32";
    }
    // Reached only by a value outside the enumerators; the name is then empty.
    return "";
}

uint32_t DrawTest::Colour(int pal) {
    for (const sColour& c : kColours)
        if (c.pal == pal) return c.rgb;
    // An unlisted number, such as 0 (the key), gives black.
    return 0;
}

void DrawTest::SetUp() {
    PlayTest::SetUp();
    g_SceneRoute.m_nPlayMode = kPlayModeNewGame;
    g_SceneRoute.m_nGameMode = 0;
    g_Database.m_vBmpCharaExc.clear();
    g_Database.m_vSwordType.clear();
    g_Database.m_vEffect.clear();
    DDSetPresenter(&presenter);
}

void DrawTest::TearDown() {
    // The scene is ended before the fonts, surfaces and library are released, and the presenter is
    // unset only after DDRelease.
    EndScene();
    for (int i = 0; i < 3; ++i) g_Fonts[i].Release();
    for (DDSURFACEDATA& sd : g_SystemSurfaces) DDReleaseSurface(&sd);
    DDRelease();
    DDSetPresenter(nullptr);
    g_ScrEffectStates.clear();
    g_ScrEffectStatesRev.clear();
    PlayTest::TearDown();
}

void DrawTest::Paint(int slot, int w, int h, int pal) {
    DDSURFACEDATA& sd = g_SystemSurfaces[slot];
    // Releasing first lets a slot that already holds a surface be painted again, as each
    // StartStage does.
    DDReleaseSurface(&sd);
    ASSERT_TRUE(DDCreateSurface(&sd, w, h, 1, 0));
    DDFillPal(&sd, static_cast<uint32_t>(pal));
}

void DrawTest::Fill(int slot, int x, int y, int w, int h, int pal) {
    DDFillRectPal(&g_SystemSurfaces[slot], x, y, w, h, static_cast<uint32_t>(pal));
}

void DrawTest::StartDrawing(DrawPath p) {
    path = p;
    // Only Surface8 runs at 8 bits per pixel; Renderer and Surface32 run at 32.
    const int bpp = p == DrawPath::Surface8 ? 8 : 32;
    ASSERT_TRUE(DDInit(p == DrawPath::Renderer, nullptr, 640, 480, bpp, 0, 1, 1, 60, 0, g_SystemSurfaces,
                       g_SystemBitmaps, kSystemBitmapCount));
    // Unlisted entries stay zero. For example, orange (6) becomes red 255, green 128, blue 0. Only
    // the 8-bit path hands this palette to the library.
    for (PALETTEENTRY& e : PalEntries) e = PALETTEENTRY{};
    for (const sColour& c : kColours)
        PalEntries[c.pal] = PALETTEENTRY{uint8_t(c.rgb >> 16), uint8_t(c.rgb >> 8), uint8_t(c.rgb), 0};
    std::copy(std::begin(PalEntries), std::end(PalEntries), std::begin(PalCurrent));
    if (bpp == 8) DDSetPaletteEntries(PalEntries, 0, 256);
    DDSetTransmit(0, 0, 0);
    PaintBitmaps();

    FONTDESC descs[3];
    DDDefaultFontDescs(descs);
    for (FONTDESC& d : descs) {
        d.nSymbol = -1;
        d.nCacheMode = 0;
    }
    DDCreateFonts(g_Fonts, descs, 3);
}

cPlayScene& DrawTest::StartStage(cStageBuilder& stage) {
    EndScene();
    PaintBitmaps();
    return Start(stage);
}

void DrawTest::PaintBitmaps() {
    for (int slot : {4, 5, 22, 23}) {
        Paint(slot, 128, 128, 0);
        // Row r covers y 32r to 32r+31, so row 2 (blue) starts at y 64.
        for (int row = 0; row < 4; ++row) Fill(slot, 0, 32 * row, 128, 32, kRowColours[row]);
    }
    for (int slot : {2, 3}) {
        Paint(slot, 64, 480, 0);
        Fill(slot, 0, 32, 32, 32, kYellow);
    }
    Paint(43, 32, 32, kCyan);
    Paint(44, 32, 32, kCyan);
    Paint(46, 640, 20, kMagenta);
    Paint(49, 128, 208, 0);
    Fill(49, 0, 32, 80, 16, kOrange);
    Fill(49, 0, 128, 50, 16, kWhite);
    Fill(49, 0, 144, 50, 16, kGreen);
    Fill(49, 0, 160, 50, 16, kRed);
    Paint(51, 320, 192, 0);
    Fill(51, 0, 160, 320, 32, kWhite);
    Fill(51, 160, 160, 32, 32, kBlue);
    Paint(67, 640, 480, 0);
    Paint(68, 640, 480, 0);
}

uint32_t DrawTest::RgbAt(DDSURFACEDATA* sd, int x, int y) {
    cSurfaceLock lock;
    EXPECT_TRUE(lock.Lock(sd));
    // A failed lock gives a value with a nonzero top byte, which no Colour result can equal.
    if (!lock.Locked()) return 0xDEADBEEF;
    const uint32_t p = ReadPixel(lock.Row(y), x, lock.BytesPerPixel());
    // At 8 bits the pixel is a palette index, turned into RGB through PalEntries; at 32 bits only
    // the top byte is masked off.
    if (dwBpp == 8) {
        const PALETTEENTRY& e = PalEntries[p & 255];
        return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    }
    return p & 0xFFFFFF;
}

}  // namespace t4test
