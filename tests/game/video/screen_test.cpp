// Start-up of both drawing paths, surfaces, bitmaps, palettes and colour keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_pixels.h"
#include "game/video/dd_report.h"
#include "lib/frame_timer.h"
#include "lib/gfx_state.h"
#include "lib/report_log.h"
#include "lib/safe_container.h"
#include "platform/os/files.h"
#include "platform/video/pixels.h"
#include "platform/video/presenter.h"
#include "tests/game/video/video_fixture.h"
#include "tests/lib/bmp_builder.h"
#include "tests/lib/bmp_forms.h"
#include "tests/support/media_bytes.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

// Adds nothing of its own, so each test runs with VideoTest's set-up and tear-down as they stand.
class ScreenTest : public VideoTest {};

TEST_F(ScreenTest, EveryPathStartsAndReleaseLeavesNothing) {
    // The five paths are started and released in turn inside one test, so each later Start also
    // shows that the DDRelease before it left nothing behind.
    for (Path p : {Path::D3D32, Path::D3D16, Path::DD8, Path::DD16, Path::DD32}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        // Only the two renderer paths fill lpDeviceData; the surface paths fill lpModeData, and no
        // path fills both.
        const bool d3d = p == Path::D3D32 || p == Path::D3D16;
        EXPECT_EQ(d3d, lpDeviceData != nullptr);
        EXPECT_EQ(!d3d, lpModeData != nullptr);
        EXPECT_TRUE(g_Graphics.bInitDone);
        EXPECT_EQ(d3d, g_Graphics.bDirect3D);
        EXPECT_EQ(BackBuffer.nWidth, 640);
        if (d3d) {
            EXPECT_EQ(VirBackBuffer.szType, "VirBackBuffer");
            EXPECT_EQ(WorkSD.szType, "WorkSD");
            // Right after start, the list holds only the renderer's own two records, VirBackBuffer
            // and WorkSD.
            EXPECT_EQ(DDSurfaceList.size(), 2u);
            EXPECT_EQ(lpDeviceData->dwAlphaOp, D3DTOP_SELECTARG1);
            EXPECT_EQ(lpDeviceData->nNextTexture, 3);
        }
        DDSURFACEDATA extra;
        // This surface is still live when DDRelease runs, so the empty list below shows that the
        // release dropped it as well.
        ASSERT_TRUE(DDCreateSurface(&extra, 32, 16, 1, 0));
        DDRelease();
        EXPECT_EQ(lpDeviceData, nullptr);
        EXPECT_EQ(lpModeData, nullptr);
        EXPECT_EQ(lpDDPalette, nullptr);
        EXPECT_TRUE(DDSurfaceList.empty());
        EXPECT_FALSE(g_Graphics.bInitDone);
        EXPECT_EQ(BackBuffer.lpDT, nullptr);
        EXPECT_EQ(BackBuffer.lpDDData, nullptr);
        DDReleaseSurface(&extra);  // a record released after the library is still safe
    }
}

// After DDRelease the library is as it was before DDInit: the palettes, the
// blend table, the screen facts, an open batch and a fade under way too.
TEST_F(ScreenTest, ReleaseReturnsTheLibraryToItsFirstState) {
    // One renderer path and the 8-bit surface path, each run through release and a second start.
    for (Path p : {Path::D3D32, Path::DD8}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        // Library state is changed by hand so that the checks below can tell whether DDRelease
        // reset it or left it alone.
        PalEntries[3] = PALETTEENTRY{1, 2, 3, 4};
        PalCurrent[4] = PALETTEENTRY{1, 2, 3, 4};
        BlendTable[5] = 6;
        PALETTEENTRY pal[256];
        // A return of 0 means the fade is not finished, so the fade is still under way when the
        // library is released.
        EXPECT_EQ(DDFadeOut(pal, 0, 255, 0, 0, 0, 30.0, PalEntries), 0);
        DDBeginBatch(1);
        DDRelease();
        EXPECT_EQ(PalEntries[3].peBlue, 0);
        EXPECT_EQ(PalCurrent[4].peFlags, 0);
        EXPECT_EQ(BlendTable[5], 0);
        EXPECT_EQ(dwBpp, 0);
        EXPECT_EQ(bInitialised, 0);
        EXPECT_EQ(nSystemCount, 0);
        EXPECT_EQ(BackBuffer.nWidth, 0);
        EXPECT_EQ(BackBuffer.szType, "");
        EXPECT_EQ(TextureInfo.dwRMax, 0u);
        EXPECT_FALSE(DDIsBatching());
        ASSERT_TRUE(Start(p));
        // Trace: calls starts at 1, and each fade call that returns 0 adds one. Three zero returns
        // and a non-zero fourth give 4. The cap of 10 ends the loop if the fade never finishes.
        int calls = 1;
        while (DDFadeOut(pal, 0, 255, 0, 0, 0, 30.0, PalEntries) == 0 && calls < 10) ++calls;
        EXPECT_EQ(calls, 4);  // the fade starts from its first frame again
        DDRelease();
    }
}

TEST_F(ScreenTest, RendererFailureFallsBackToTheSurfacePath) {
    // Only the next renderer start is made to fail. The DDRelease after it clears the failed start
    // before the surface path starts.
    DDFailNextRendererStartForTest();
    EXPECT_FALSE(Start(Path::D3D32));
    DDRelease();
    ASSERT_TRUE(Start(Path::DD32));
    EXPECT_EQ(lpDeviceData, nullptr);
    EXPECT_EQ(DDDevice(), nullptr);
    // With no renderer there is no batch to open, so DDBeginBatch returns 0.
    EXPECT_EQ(DDBeginBatch(1), 0);
    DDSURFACEDATA s;
    // Surfaces on this path get surface data (lpDDData) and no texture record (lpDT).
    ASSERT_TRUE(DDCreateSurface(&s, 8, 8, 0, 0));
    EXPECT_NE(s.lpDDData, nullptr);
    EXPECT_EQ(s.lpDT, nullptr);
    DDReleaseSurface(&s);
    // A depth the renderer does not offer fails without a message as well.
    DDRelease();
    // The first argument asks for the renderer, at 24 bits per pixel. The call must fail without
    // putting anything into boxes.shown.
    EXPECT_FALSE(DDInit(1, nullptr, 640, 480, 24, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ScreenTest, PaletteNumberFillsOnTheRendererPath) {
    ASSERT_TRUE(Start(Path::D3D32));
    PalEntries[5] = PALETTEENTRY{10, 20, 30, 0};
    DDSURFACEDATA s;
    ASSERT_TRUE(DDCreateSurface(&s, 8, 8, 1, 0));
    DDFillPal(&s, 5);
    // Entry 5 (10, 20, 30) is stored as opaque ARGB: alpha 0xFF, then 0x0A, 0x14, 0x1E.
    EXPECT_EQ(PixelAt(&s, 3, 3), 0xFF0A141Eu);
    // Entry 0 fills with a pixel of 0, alpha included, unlike the opaque 0xFF alpha of entry 5.
    DDFillRectPal(&s, 0, 0, 4, 8, 0);
    EXPECT_EQ(PixelAt(&s, 1, 1), 0x00000000u);
    EXPECT_EQ(PixelAt(&s, 6, 1), 0xFF0A141Eu);
    // The rectangle starts at x = -2 and is clipped to the surface. Entry 300 is past the 256
    // entries.
    DDFillRectPal(&s, -2, 0, 4, 2, 300);  // out of range: colour 0
    EXPECT_EQ(PixelAt(&s, 0, 0), 0u);
    DDReleaseSurface(&s);
}

// A palette colour filled and a half fade over it, read back from the
// presenter on every path. The 16-bit renderer window (ARGB1555 back buffer
// and textures) is the format the platform's blended fill refuses.
TEST_F(ScreenTest, FillsAndFadesDrawOnEveryPath) {
    // One line of the table: which path and window mode to start, the channel widths the
    // presenter's pixels are cut to, and the colours expected after the fill and after the fade.
    struct sCase {
        Path path;
        bool fullScreen;
        int rBits, gBits, bBits;
        uint32_t fill, fade;  // the channels at the path's precision, 0x00RRGGBB
    };
    // Fill 200, 100, 50. Fade: black at alpha 128, each channel widened to
    // 8 bits (v * 255 / max), times 127 / 255, narrowed again.
    const sCase cases[] = {
        {Path::D3D32, false, 8, 8, 8, 0xC86432, 0x633118},
        {Path::D3D32, true, 8, 8, 8, 0xC86432, 0x633118},
        {Path::D3D16, false, 5, 5, 5, 0x190C06, 0x0C0603},
        {Path::D3D16, true, 5, 6, 5, 0x191906, 0x0C0C03},
        {Path::DD8, false, 8, 8, 8, 0xC86432, 0},
        {Path::DD16, false, 5, 6, 5, 0x191906, 0},
        {Path::DD32, false, 8, 8, 8, 0xC86432, 0},
    };
    // Keeps the top bits of each 8-bit channel. For example, 200 at 5 bits is 200 >> 3 = 25 =
    // 0x19, and at 6 bits 100 >> 2 = 25 = 0x19, which gives the 0x191906 of the 5-6-5 cases.
    auto atPrecision = [](uint32_t rgb, const sCase& c) {
        return (((rgb >> 16) & 255) >> (8 - c.rBits)) << 16 | (((rgb >> 8) & 255) >> (8 - c.gBits)) << 8 |
               ((rgb & 255) >> (8 - c.bBits));
    };
    for (const sCase& c : cases) {
        for (const bool virtualBack : {false, true}) {
            const bool renderer = c.path == Path::D3D32 || c.path == Path::D3D16;
            // Only the renderer paths have a virtual back buffer, so the surface paths run once.
            if (virtualBack && !renderer) continue;
            SCOPED_TRACE(std::string(PathName(c.path)) + (c.fullScreen ? " full screen" : " window") +
                         (virtualBack ? " virtual back buffer" : ""));
            ASSERT_TRUE(Start(c.path, c.fullScreen));
            // The 16-bit surface path packs palette entries as they stand:
            // its entries hold the screen's channel values.
            PalEntries[9] = c.path == Path::DD16 ? PALETTEENTRY{25, 25, 6, 0} : PALETTEENTRY{200, 100, 50, 0};
            // Pushes entry 9 alone to the library, so the fill below takes its new colour.
            DDSetPaletteEntries(PalEntries, 9, 1);
            DDUseVirBackBuffer(virtualBack ? 1 : 0);
            DDFillRectPal(&BackBuffer, 10, 10, 5, 5, 9);
            // Switched off again before each flip, as after the fade below, so every DDFlip runs
            // with it off.
            if (renderer) DDUseVirBackBuffer(0);
            ASSERT_EQ(DDFlip(), 1);
            // (12, 12) lies inside the 5 x 5 fill at (10, 10). (20, 20) lies outside it and must
            // stay black.
            EXPECT_EQ(atPrecision(presenter.Pixel(12, 12), c), c.fill);
            EXPECT_EQ(presenter.Pixel(20, 20) & 0xFFFFFFu, 0u);
            // As stored: an opaque fill sets the pixel value itself (the
            // unused byte of XRGB8888 stays 0, the alpha bit of ARGB1555 set).
            if (!virtualBack && c.path == Path::D3D32) {
                EXPECT_EQ(PixelAt(&BackBuffer, 12, 12), 0x00C86432u);
            }
            if (!virtualBack && c.path == Path::D3D16 && !c.fullScreen) {
                // ARGB1555 value: alpha bit 0x8000, 25 << 10 = 0x6400, 12 << 5 = 0x180 and 6 give
                // 0xE586.
                EXPECT_EQ(PixelAt(&BackBuffer, 12, 12), 0xE586u);
            }
            if (renderer) {
                DDUseVirBackBuffer(virtualBack ? 1 : 0);
                PALETTEENTRY out[256];
                EXPECT_EQ(DDFadeOut(out, 0, 255, 0, 0, 0, 60.0, PalEntries), 0);  // phase 90: nothing yet
                EXPECT_EQ(DDFadeOut(out, 0, 255, 0, 0, 0, 60.0, PalEntries), 0);  // phase 30: alpha 128
                DDUseVirBackBuffer(0);
                ASSERT_EQ(DDFlip(), 1);
                // Trace for 5 bits: red 25 widens to 25 * 255 / 31 = 205, 205 * 127 / 255 = 102,
                // and 102 >> 3 = 12 = 0x0C. At 8 bits, 200 * 127 / 255 = 99 = 0x63.
                EXPECT_EQ(atPrecision(presenter.Pixel(12, 12), c), c.fade);
            }
            DDRelease();
        }
    }
}

TEST_F(ScreenTest, TransparentColourOnTheSurfacePaths) {
    ASSERT_TRUE(Start(Path::DD32));
    // The key is packed as 0x00RRGGBB on the 32-bit path.
    EXPECT_TRUE(DDSetTransmit(255, 0, 255));
    EXPECT_EQ(dwColorKey, 0x00FF00FFu);
    DDSetTransmit(0, 128, 255);
    EXPECT_EQ(dwColorKey, 0x000080FFu);
    // Byte 0 of cbKey32 holds the blue that was passed last (255), not the red (0).
    EXPECT_EQ(lpModeData->cbKey32[0], 255);
    DDRelease();

    // 16 bits: the key colour becomes the key; a colour that only converts
    // to it stays visible with its blue moved by one.
    ASSERT_TRUE(Start(Path::DD16));
    DDSetTransmit(255, 0, 255);
    // 255, 0, 255 in 5-6-5 is 31 << 11 | 0 << 5 | 31 = 0xF81F.
    EXPECT_EQ(dwColorKey, 0xF81Fu);
    // The key bytes are set by hand so that the loader compares source colours against magenta
    // exactly.
    lpModeData->cbKey16[0] = 255, lpModeData->cbKey16[1] = 0, lpModeData->cbKey16[2] = 255;
    folder.Write("k.bmp", Bmp24(3, 1, {0xFF00FF, 0xFF01FF, 0x102030}));
    DDSURFACEDATA s;
    ASSERT_EQ(DDCreateSurfaceFromFile(&s, "k.bmp", 1, 16, 0), DDCS_OK);
    EXPECT_EQ(PixelAt(&s, 0, 0), 0xF81Fu);
    // 0xFF01FF would also convert to 0xF81F (1 * 63 / 255 is 0), so its blue is lowered by one to
    // 0xF81E and the pixel is not keyed out.
    EXPECT_EQ(PixelAt(&s, 1, 0), 0xF81Eu);
    // Each channel is scaled as v * max / 255, rounding down.
    EXPECT_EQ(PixelAt(&s, 2, 0), (0x10u * 31 / 255) << 11 | (0x20u * 63 / 255) << 5 | (0x30u * 31 / 255));
    DDReleaseSurface(&s);
}

TEST_F(ScreenTest, TransparentColourFromThePaletteBitmap) {
    folder.Write("bmp/plt/Palette.bmp", Bmp24(16, 24, std::vector<uint32_t>(16 * 24, 0x00FF00FF)));
    ASSERT_TRUE(Start(Path::D3D32));
    ASSERT_TRUE(DDSetTransmit("bmp\\plt\\Palette.bmp"));
    // On the renderer path the key from the all-magenta bitmap goes into the back-buffer key as
    // opaque ARGB, and the texture key is 0.
    EXPECT_EQ(lpDeviceData->dwKeyBack32, 0xFFFF00FFu);
    EXPECT_EQ(lpDeviceData->dwKeyTex32, 0u);
    DDRelease();
    ASSERT_TRUE(Start(Path::DD32));
    ASSERT_TRUE(DDSetTransmit("bmp\\plt\\Palette.bmp"));
    EXPECT_EQ(dwColorKey, 0x00FF00FFu);
    // A bitmap that cannot be read returns false.
    EXPECT_FALSE(DDSetTransmit("bmp\\missing.bmp"));
}

// Red is x + 1, green is y + 1 and blue is 0x40. For the sizes used here, no two pixels share a
// colour, so a pixel read back shows where it came from.
std::vector<uint32_t> Columns(int w, int h) {
    std::vector<uint32_t> px(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = 0x010000u * (x + 1) + 0x000100u * (y + 1) + 0x40;
    return px;
}

TEST_F(ScreenTest, MirrorCellsAreReversedCellByCell) {
    const std::vector<uint32_t> px = Columns(64, 32);
    folder.Write("bmp/Chara.bmp", Bmp24(64, 32, px));
    for (Path p : {Path::D3D32, Path::DD32, Path::DD16}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        DDSURFACEDATA plain, mirrored;
        ASSERT_EQ(DDCreateSurfaceFromFile(&plain, "bmp\\Chara.bmp", 1, dwBpp, 0), DDCS_OK);
        // The trailing 32 asks for mirroring in cells 32 pixels wide, which nMirrorW reports.
        ASSERT_EQ(DDCreateSurfaceFromFile(&mirrored, "bmp\\Chara.bmp", 1, dwBpp, 0, 0, 0, 0, 32, 0), DDCS_OK);
        EXPECT_EQ(mirrored.nMirrorW, 32);
        for (int y : {0, 17, 31})
            for (int x = 0; x < 64; ++x) {
                // Each cell is flipped in place. x = 0 reads 31, x = 32 reads 95 - 32 = 63, and x
                // = 63 reads 32.
                const int from = x < 32 ? 31 - x : 95 - x;
                ASSERT_EQ(RgbAt(&mirrored, x, y), RgbAt(&plain, from, y)) << x << "," << y;
            }
        if (p == Path::DD32) {
            // Only the 32-bit surface path is checked against the exact source colour.
            EXPECT_EQ(RgbAt(&plain, 5, 2), px[2 * 64 + 5]);
        }
        DDReleaseSurface(&plain);
        DDReleaseSurface(&mirrored);
        DDRelease();
    }
}

TEST_F(ScreenTest, EightBitBitmapKeepsItsIndexesOnTheEightBitPath) {
    std::vector<uint32_t> table(256);
    // The colour table runs from white down to black: entry i is grey 255 - i.
    for (int i = 0; i < 256; ++i) table[i] = 0x010101u * (255 - i);
    std::vector<uint8_t> idx(10 * 3);
    // The indexes are 0, 7, 14 and so on up to 203, so many table entries appear in the image.
    for (int i = 0; i < 30; ++i) idx[i] = static_cast<uint8_t>(i * 7);
    folder.Write("i.bmp", Bmp8(10, 3, table, idx));
    ASSERT_TRUE(Start(Path::DD8));
    DDSURFACEDATA s;
    ASSERT_EQ(DDCreateSurfaceFromFile(&s, "i.bmp", 0, 8, 0), DDCS_OK);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelAt(&s, x, y), idx[y * 10 + x]);
    // The palette of the 8-bit path comes from the bitmap's colour table.
    ASSERT_TRUE(DDLoadPaletteFromFile(PalEntries, "i.bmp", 1));
    // Entry 3 of the table is grey 255 - 3 = 252.
    EXPECT_EQ(PalEntries[3].peRed, 252);
    EXPECT_EQ(PalEntries[3].peFlags, PC_EXPLICIT);
    EXPECT_EQ(PalEntries[100].peFlags, PC_RESERVED);
    // The library's palette object takes the same colours as PalEntries.
    EXPECT_EQ(lpDDPalette->Get(3).r, 252);
    DDReleaseSurface(&s);
}

// The colour option: 1..11 rotate the twelve ramps 16..207, 12..23 repeat one
// of them; everything outside the ramps stays.
TEST(PaletteTint, RotatesOrRepeatsTheRamps) {
    PALETTEENTRY base[256];
    // Red i and green 255 - i differ for every entry, so each entry can tell which base entry it
    // shows.
    for (int i = 0; i < 256; ++i) base[i] = PALETTEENTRY{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    const struct {
        int tint;
        std::function<int(int)> source;  // the base entry that entry i (16..207) shows
    } kCases[] = {
        {0, [](int i) { return i; }},
        {3, [](int i) { return 16 + (i - 16 + 48) % 192; }},
        {11, [](int i) { return 16 + (i - 16 + 176) % 192; }},
        {12, [](int i) { return 16 + (i - 16) % 16; }},
        {23, [](int i) { return 192 + (i - 16) % 16; }},
        {24, [](int i) { return i; }},
    };
    for (const auto& c : kCases) {
        PALETTEENTRY p[256];
        std::copy(base, base + 256, p);
        DDTintPalette(p, c.tint);
        for (int i = 0; i < 256; ++i) {
            // Entries below 16 and from 208 up must keep their own colours in every case.
            const int from = i >= 16 && i < 208 ? c.source(i) : i;
            ASSERT_EQ(p[i].peRed, base[from].peRed) << "tint " << c.tint << " entry " << i;
            ASSERT_EQ(p[i].peGreen, base[from].peGreen) << "tint " << c.tint << " entry " << i;
        }
    }
}

// Every bitmap form loads as a surface: the 8-bit path keeps the indexes of
// indexed files and finds the palette entry of each direct colour; the
// 32-bit path shows every pixel's colour.
TEST_F(ScreenTest, EveryBitmapFormLoadsOnTheSurfacePath) {
    const std::vector<BmpForm> forms = BmpForms();
    for (Path p : {Path::DD8, Path::DD32}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        if (p == Path::DD8) {
            // Numbering starts at 1, so entry 0 keeps its colour. Each pixel of every
            // direct-colour form gets an entry of its own.
            int next = 1;
            for (const BmpForm& f : forms)
                for (const std::vector<uint32_t>& row : f.colours)
                    for (uint32_t c : row)
                        if (!f.indexed) PalEntries[next++] = PALETTEENTRY{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0};
            // Every added colour must fit in the 256 entries.
            ASSERT_LT(next, 256);
            // The whole table is pushed once, before any form is loaded.
            DDSetPaletteEntries(PalEntries, 0, 256);
        }
        for (const BmpForm& f : forms) {
            SCOPED_TRACE(f.name);
            folder.Write("form.bmp", f.bytes);
            DDSURFACEDATA s;
            ASSERT_EQ(DDCreateSurfaceFromFile(&s, "form.bmp", 0, dwBpp, 0), DDCS_OK);
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) {
                    // Indexed files on the 8-bit path are compared by index; every other case is
                    // compared by colour.
                    if (p == Path::DD8 && f.indexed)
                        EXPECT_EQ(PixelAt(&s, x, y), uint32_t(f.indexes[y][x])) << x << "," << y;
                    else
                        EXPECT_EQ(RgbAt(&s, x, y), f.colours[y][x]) << x << "," << y;
                }
            DDReleaseSurface(&s);
        }
        DDRelease();
    }
}

TEST_F(ScreenTest, IndexMapNamesThePaletteEntryOfEachPixel) {
    ASSERT_TRUE(Start(Path::DD32));
    // Every entry is white first, so only the entries set below can match the bitmap's colours.
    for (PALETTEENTRY& e : PalEntries) e = PALETTEENTRY{255, 255, 255, 0};
    PalEntries[7] = PALETTEENTRY{1, 2, 3, 0};
    PalEntries[9] = PALETTEENTRY{4, 5, 6, 0};
    PalEntries[12] = PALETTEENTRY{1, 2, 3, 0};  // a later entry of the same colour
    folder.Write("m.bmp", Bmp24(3, 1, {0x010203, 0x040506, 0x0A0B0C}));
    DDSURFACEDATA s;
    // The last argument asks for the index map that lpIndexMap holds, one entry a pixel.
    ASSERT_EQ(DDCreateSurfaceFromFile(&s, "m.bmp", 0, 32, 0, 0, 0, 1), DDCS_OK);
    ASSERT_NE(s.lpDDData->lpIndexMap, nullptr);
    EXPECT_EQ(s.lpDDData->lpIndexMap[0], 7);  // the first entry of the colour
    EXPECT_EQ(s.lpDDData->lpIndexMap[1], 9);
    EXPECT_EQ(s.lpDDData->lpIndexMap[2], 0);  // no entry has it
    DDReleaseSurface(&s);
}

TEST_F(ScreenTest, PaletteReadFromPixelsOnFullColourScreens) {
    std::vector<uint32_t> px(16 * 24, 0);
    // Entry k sits in row 8 + k / 16, column k % 16. Its red is k, its green 255 - k and its blue
    // 7, so entry 200 reads 200, 55, 7.
    for (int k = 0; k < 256; ++k) px[(8 + k / 16) * 16 + k % 16] = 0x010000u * k + 0x0100u * (255 - k) + 7;
    folder.Write("bmp/plt/Palette.bmp", Bmp24(16, 24, px));
    ASSERT_TRUE(Start(Path::DD32));
    ASSERT_TRUE(DDLoadPaletteFromFile(PalEntries, "bmp\\plt\\Palette.bmp", 1));
    EXPECT_EQ(PalEntries[200].peRed, 200);
    EXPECT_EQ(PalEntries[200].peGreen, 55);
    EXPECT_EQ(PalEntries[200].peBlue, 7);
    DDRelease();
    // 16 bits on the surface path: the channels as the screen holds them.
    ASSERT_TRUE(Start(Path::DD16));
    ASSERT_TRUE(DDLoadPaletteFromFile(PalEntries, "bmp\\plt\\Palette.bmp", 1));
    // At 16 bits the entry holds the screen's channel values: 200 * 31 / 255 = 24 for red and 55 *
    // 63 / 255 = 13 for green.
    EXPECT_EQ(PalEntries[200].peRed, 200 * 31 / 255);
    EXPECT_EQ(PalEntries[200].peGreen, 55 * 63 / 255);
}

TEST_F(ScreenTest, SystemBitmapTable) {
    folder.Write("bmp/Block.bmp", Bmp24(4, 4, std::vector<uint32_t>(16, 0x123456)));
    DDLOADDATA table[4] = {
        DDLOADDATA("bmp\\Block.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0),
        DDLOADDATA("bmp\\Block.bmp", 1, 1, 0, 1, 0, 0, 0, 0, 0, 0),
        DDLOADDATA("bmp\\Character5.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0),
        DDLOADDATA("E", 1, 1, 0, 0, 0, 0, 0, 0, 64, 32),
    };
    DDSURFACEDATA surfaces[4];
    ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, surfaces, table, 4));
    // The alias is set after DDInit and before loading, so entry 1 takes no texture of its own and
    // draws from entry 0.
    surfaces[1].lpAlias = &surfaces[0];
    const int all[] = {0, 1, 2, 3};
    EXPECT_TRUE(DDLoadSystemSurfaces(surfaces, all, 4));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(surfaces[0].lpDT->lpTexture, nullptr);
    EXPECT_EQ(surfaces[1].lpDT->lpTexture, nullptr);  // draws from the entry it stands for
    // An "E" entry is made empty at the size given in the table (64 x 32), and not read from a
    // file.
    EXPECT_EQ(surfaces[3].nWidth, 64);
    EXPECT_EQ(surfaces[3].szFileName, "E");
    DDSURFACEDATA* resolved = &surfaces[1];
    // DDResolveSurface follows lpAlias through to the entry the alias stands for.
    DDResolveSurface(&resolved);
    EXPECT_EQ(resolved, &surfaces[0]);
    DDReleaseSurface(&surfaces[1]);
    EXPECT_NE(surfaces[0].lpDT->lpTexture, nullptr);  // the alias released only itself

    // Character5.bmp is never written. With bMayFail cleared, its failed load makes
    // DDLoadSystemSurfaces return false and show one message box.
    table[2].bMayFail = 0;
    const int one[] = {2};
    EXPECT_FALSE(DDLoadSystemSurfaces(surfaces, one, 1));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("bmp\\Character5.bmp の読み込みに失敗！"));
    DDRelease();  // before the table and its surfaces go
}

TEST_F(ScreenTest, DamagedAndUnsupportedPicturesAreRefused) {
    ASSERT_TRUE(Start(Path::D3D32));
    // A file that starts with "BM" but has only five bytes, a .dds file of zeros, and a name that
    // climbs out of the folder all fail with DDCS_LOADIMAGE_ERR.
    folder.Write("bad.bmp", std::vector<uint8_t>{'B', 'M', 1, 2, 3});
    folder.Write("x.dds", std::vector<uint8_t>(200, 0));
    DDSURFACEDATA s;
    EXPECT_EQ(DDCreateSurfaceFromFile(&s, "bad.bmp", 1, 32, 0), DDCS_LOADIMAGE_ERR);
    EXPECT_EQ(DDCreateSurfaceFromFile(&s, "x.dds", 1, 32, 0), DDCS_LOADIMAGE_ERR);
    EXPECT_EQ(DDCreateSurfaceFromFile(&s, "..\\outside.bmp", 1, 32, 0), DDCS_LOADIMAGE_ERR);
    // DDCheckSurfaceResult passes only DDCS_OK.
    EXPECT_FALSE(DDCheckSurfaceResult(DDCS_LOADIMAGE_ERR));
    EXPECT_TRUE(DDCheckSurfaceResult(DDCS_OK));
    DDReleaseSurface(&s);
}

// A picture file padded far behind its picture (1 GiB of holes behind the
// 640 x 480 title) costs what the picture costs: its headers and pixels are
// read, the padding never, in every form the Game reads.
TEST_F(ScreenTest, APaddedPictureCostsOnlyThePicture) {
    ASSERT_TRUE(Start(Path::DD32));
    BmpSpec title;
    title.width = 640;
    title.height = 480;
    title.bitCount = 8;
    title.pixel = [](int x, int y) { return uint32_t(x + y) & 0xFF; };
    BmpSpec runs;  // 8 x 2, every row one run of entry 7
    runs.width = 8;
    runs.bitCount = 8;
    runs.compression = 1;
    // BI_RLE8 codes: 8, 7 is a run of eight pixels of index 7, 0, 0 ends a row, and 0, 1 ends the
    // bitmap.
    runs.data = {8, 7, 0, 0, 8, 7, 0, 0, 0, 1};
    MediaBytes rows;  // 64 x 64, opaque grey, no filter
    // Each PNG row is filter byte 0 followed by 64 RGBA pixels of 0x80.
    for (int y = 0; y < 64; ++y) rows.u8(0).repeat(0x80, 64 * 4);
    MediaBytes tga = TgaHeader(0, 2, 0, 0, 64, 64, 24, 0x20);
    tga.repeat(0x80, 64 * 64 * 3);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int width;
        uint32_t topLeft;
    } pictures[] = {
        {"title.bmp", MakeBmp(title), 640, 0x000000},
        {"runs.bmp", MakeBmp(runs), 8, 0x070707},
        {"grey.png", Png(64, 64, 6, rows.vec()), 64, 0x808080},
        {"grey.tga", tga.vec(), 64, 0x808080},
        {"grey.jpg", Jpeg(), 8, 0x808080},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        folder.Write(p.name, p.bytes);
        // The file is extended to 1 GiB, so all but its first bytes are a hole after the picture.
        ASSERT_EQ(::truncate(folder.Full(p.name).c_str(), off_t{1} << 30), 0);
        const uint64_t before = platform::BytesReadFromFiles();
        DDSURFACEDATA s;
        ASSERT_EQ(DDCreateSurfaceFromFile(&s, p.name, 0, 32, 0), DDCS_OK);
        const uint64_t read = platform::BytesReadFromFiles() - before;
        // The file's real bytes plus 64 KiB of slack bound what the loader may read.
        EXPECT_LE(read, p.bytes.size() + (64u << 10)) << "bytes read";
        EXPECT_EQ(s.nWidth, p.width);
        EXPECT_NEAR(int(RgbAt(&s, 0, 0) & 0xFF), int(p.topLeft & 0xFF), 2);  // JPEG's grey is near
        DDReleaseSurface(&s);
    }
    DDRelease();
}

TEST_F(ScreenTest, SurfaceListFollowsRecordsOfAGrowingVector) {
    ASSERT_TRUE(Start(Path::D3D32));
    cSafeVector<DDSURFACEDATA> surfaces;
    cSafeVector<DDLOADDATA> loads;
    // The vector grows 20 times and moves its records. The surface list must point at the records
    // where they now live.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(DDAddListSurface(surfaces, loads, 8, 8, 1, 0));
    for (const cSurfaceListEntry& e : DDSurfaceList) {
        // VirBackBuffer and WorkSD belong to the renderer, not to the vector.
        if (e.sd == &VirBackBuffer || e.sd == &WorkSD) continue;
        EXPECT_GE(e.sd, &surfaces.front());
        EXPECT_LE(e.sd, &surfaces.back());
        EXPECT_EQ(e.sd->lpDT->nTexNo, e.nTexNo);
    }
    EXPECT_TRUE(DDRemoveListSurface(surfaces, loads, &surfaces[3]));
    EXPECT_EQ(surfaces.size(), 19u);
    EXPECT_EQ(loads.size(), 19u);
    // 19 records left plus the renderer's two give 21.
    EXPECT_EQ(DDSurfaceList.size(), 21u);
    DDReleaseSurfaceVector(surfaces);
    EXPECT_EQ(DDSurfaceList.size(), 2u);
}

TEST_F(ScreenTest, MessageBoxOverAFullScreenLeavesAndRestoresIt) {
    ASSERT_TRUE(Start(Path::D3D32, true));
    // A scene is open when the box comes up. The box must close it, as bSceneOpen shows below.
    DDBeginScene();
    int pressed = 0;
    EXPECT_TRUE(DDMesBox("text", "caption", win::MB_OK, &pressed));
    EXPECT_EQ(pressed, win::IDOK);
    // Full screen: dialog mode is entered for the box and left after it.
    EXPECT_EQ(presenter.dialogModes, (std::vector<bool>{true, false}));
    EXPECT_EQ(lpDeviceData->bSceneOpen, 0);
    presenter.failDialogMode = true;
    // When dialog mode cannot be entered, no box is shown and DDMesBox returns false, so the count
    // stays at 1.
    EXPECT_FALSE(DDMesBox("second", "caption", win::MB_OK));
    EXPECT_EQ(boxes.shown.size(), 1u);
    DDRelease();
    presenter.dialogModes.clear();
    ASSERT_TRUE(Start(Path::DD32));  // windowed: a plain box
    EXPECT_TRUE(DDMesBox("text", "caption", win::MB_OK));
    EXPECT_TRUE(presenter.dialogModes.empty());
}

TEST_F(ScreenTest, PresentHandsTheFrameOverOnBothPaths) {
    ASSERT_TRUE(Start(Path::D3D32));
    PalEntries[9] = PALETTEENTRY{200, 100, 50, 0};
    DDFillRectPal(&BackBuffer, 10, 10, 5, 5, 9);
    EXPECT_EQ(DDPresent(), 1);
    // 200, 100, 50 is 0xC86432. Pixels outside the fill stay black.
    EXPECT_EQ(presenter.Pixel(12, 12), 0xC86432u);
    EXPECT_EQ(presenter.Pixel(0, 0), 0u);
    DDLoseDeviceForTest();
    // After the device is lost, DDPresent returns 0.
    EXPECT_EQ(DDPresent(), 0);
    DDRelease();

    // 8 bits: a palette change shows at the next flip.
    ASSERT_TRUE(Start(Path::DD8));
    DDFillRectPal(&BackBuffer, 0, 0, 4, 4, 9);
    PALETTEENTRY pal[256] = {};
    pal[9] = PALETTEENTRY{1, 2, 3, 0};
    // Entry 9 changes after the fill. The flip shows the new 1, 2, 3, so the 8-bit frame is
    // coloured at flip time.
    DDSetPaletteEntries(pal, 9, 1);
    EXPECT_EQ(DDPresent(), 1);  // nothing to present on this path
    EXPECT_EQ(DDFlip(), 1);
    EXPECT_EQ(presenter.Pixel(1, 1), 0x010203u);
}

TEST_F(ScreenTest, PicturesReachingOutThroughLinksAreRefused) {
    ASSERT_EQ(InitReportLog(folder.Full("Report_Game.txt")), 1);
    OutsideFolder outside;
    // Link writes the picture outside the folder and returns names that lead out through links,
    // plus one that stays inside.
    const auto names = outside.Link("p.bmp", Bmp24(2, 1, {0x102030, 0x405060}));
    ASSERT_TRUE(Start(Path::D3D32));
    DDSURFACEDATA s;
    for (const std::string& name : names.escaping) {
        EXPECT_EQ(DDCreateSurfaceFromFile(&s, name, 0, 32, 0), DDCS_LOADIMAGE_ERR) << name;
        // Each refused name is logged with a "LoadImage Err" line.
        const std::string line = "LoadImage Err " + LoggedPath(name);
        EXPECT_NE(folder.ReadText("Report_Game.txt").find(line), std::string::npos) << name;
    }
    ASSERT_EQ(DDCreateSurfaceFromFile(&s, names.inside, 0, 32, 0), DDCS_OK);
    EXPECT_EQ(RgbAt(&s, 1, 0), 0x405060u);
    DDReleaseSurface(&s);
}

TEST_F(ScreenTest, VideoReport) {
    ASSERT_EQ(InitReportLog(folder.Full("Report_Game.txt")), 1);
    ASSERT_TRUE(Start(Path::DD16));
    EXPECT_EQ(ReportVideoInfo(), 1);
    const std::string log = folder.ReadText("Report_Game.txt");
    // The windowed 16-bit surface path reports its mode, depth and video memory, in that order,
    // with CR LF line ends.
    EXPECT_NE(log.find("Mode : Window\r\nBpp : 16\r\nVRAM Total : "), std::string::npos) << log;
    EXPECT_NE(log.find("RR : "), std::string::npos);
    EXPECT_EQ(GetDDIVersion(), 99999);
    DDRelease();
    ASSERT_TRUE(Start(Path::D3D32, true));
    EXPECT_EQ(ReportVideoInfo(), 1);
    const std::string log2 = folder.ReadText("Report_Game.txt");
    EXPECT_NE(log2.find("Mode : Fullscreen\r\nBpp : 32\r\nSDL "), std::string::npos) << log2;
    // On the full-screen renderer path the report names the renderer and its largest texture size.
    EXPECT_NE(log2.find("TextureMaxSize : (16384,16384)"), std::string::npos);
}

TEST(VideoUtilities, ElapsedSinceTheFrameMarkWraps) {
    // Mark taken 0x100 ticks before the 32-bit clock wraps. The clock then reads 0x50, and
    // unsigned subtraction still gives 0x150.
    uint32_t now = 0xFFFFFF00u;
    SetTimerClock([&now] { return now; });
    TimerMark();
    now += 0x150;  // across the clock's wrap
    EXPECT_EQ(ElapsedSinceMark(), 0x150);
    // Puts the timer back on its normal clock after the fake one.
    SetTimerClock(nullptr);
}

TEST(VideoUtilities, StepCounterAndFileNumbers) {
    // Mode 0 starts the count again. Mode 1 then returns 1 on every third step.
    StepCounter(0, 3);
    std::vector<int> answers;
    for (int i = 0; i < 6; ++i) answers.push_back(StepCounter(1, 3));
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 1, 0, 0, 1}));
    // Mode 2 returns 1 after six steps and 0 after a seventh.
    EXPECT_EQ(StepCounter(2, 3), 1);
    StepCounter(1, 3);
    EXPECT_EQ(StepCounter(2, 3), 0);
    std::string out;
    // The number goes before the last dot only: "a.b.c" becomes "a.b_12.c".
    EXPECT_TRUE(InsertFileNumber(out, "a.b.c", 1, 2));
    EXPECT_EQ(out, "a.b_12.c");
    EXPECT_TRUE(InsertFileNumber(out, "stage.dat", 1, 2));
    EXPECT_EQ(out, "stage_12.dat");
    // A name with no dot returns false and leaves the name in out unchanged.
    EXPECT_FALSE(InsertFileNumber(out, "noext", 1, 2));
    EXPECT_EQ(out, "noext");
}

}  // namespace
}  // namespace t4test

namespace t4test {
namespace {

// The hand-over converts 16-bit frames through a table: every value comes
// out as the platform's conversion of the whole frame gives it.
TEST(FrameConversion, SixteenBitFramesConvertAsThePlatformDoes) {
    using platform::video::PixelFormat;
    for (const PixelFormat format : {PixelFormat::RGB565, PixelFormat::ARGB1555}) {
        auto surface = platform::video::Surface::Create(256, 256, format);
        ASSERT_TRUE(surface);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                reinterpret_cast<uint16_t*>(surface->Pixels() + y * surface->Pitch())[x] = static_cast<uint16_t>(y * 256 + x);
        std::vector<uint32_t> frame, whole(256 * 256);
        // The hand-over conversion with no rectangle, compared below with the platform's
        // conversion of the whole frame at a pitch of 256 * 4 = 1024 bytes.
        ASSERT_TRUE(platform::video::SurfaceToXrgb(*surface, nullptr, frame));
        ASSERT_TRUE(platform::video::ConvertPixels(256, 256, format, surface->Pixels(), surface->Pitch(),
                                                   PixelFormat::XRGB8888, whole.data(), 1024));
        EXPECT_EQ(frame, whole);
    }
}

TEST(WindowPresenter, ShowsFramesInADummyWindow) {
    platform::video::cSdlWindowPresenter window;
    // A 640 x 480 window, not full screen.
    ASSERT_TRUE(window.Open("Torvex4", 640, 480, false));
    EXPECT_NE(window.WindowId(), 0u);
    std::vector<uint32_t> frame(640 * 480, 0x123456);
    window.Present(frame.data(), 640, 480);
    window.ShowPending();
    // A second ShowPending with no new frame in between must do no work.
    window.ShowPending();  // nothing new: nothing to do
    int calls = 0;
    // The invoker counts its calls and runs each one, so the check below shows whether
    // SetDialogMode needed the main thread.
    window.SetMainThreadInvoker([&calls](const std::function<void()>& call) {
        ++calls;
        call();
    });
    EXPECT_TRUE(window.SetDialogMode(true));  // windowed: nothing to leave
    EXPECT_EQ(calls, 0);
    // No device reset is pending on a plain window.
    EXPECT_FALSE(window.TakeDeviceReset());
    window.Close();
    EXPECT_FALSE(window.IsOpen());
}

}  // namespace
}  // namespace t4test
