// Transitions, raster effects and effect blits on both drawing paths.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_pixels.h"
#include "platform/video/pixels.h"
#include "tests/game/video/video_fixture.h"

namespace t4test {
namespace {

// Fixture on top of VideoTest. src, srcB and dst are scratch surfaces for a single test. pal is
// the working palette that the fade, blend and rotate calls write into, while PalEntries supplies
// their source colours.
class EffectTest : public VideoTest {
protected:
    void TearDown() override {
        // These releases run before the base teardown, so a test cut short by a failed ASSERT
        // still hands back every surface it made.
        for (DDSURFACEDATA* s : {&src, &srcB, &dst}) DDReleaseSurface(s);
        VideoTest::TearDown();
    }
    // A source whose column i has colour 0x0A * (i + 1) in red and row j
    // 0x0A * (j + 1) in green.
    void LoadGrid(int w, int h) {
        // Each pixel packs red 0x0A*(x+1), green 0x0A*(y+1) and blue 5. For example, (2,1) gives
        // 0x1E1405. Channels stay within a byte only while w and h are at most 25.
        std::vector<uint32_t> px(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * w + x] = 0x0A0000u * (x + 1) + 0x000A00u * (y + 1) + 5;
        // The grid is written as a 24-bit bitmap and read back at the running path's depth dwBpp,
        // so each path converts it in its own way.
        folder.Write("grid.bmp", Bmp24(w, h, px));
        ASSERT_EQ(DDCreateSurfaceFromFile(&src, "grid.bmp", 0, dwBpp, 0), DDCS_OK);
    }
    // Repeats the LoadGrid formula, so an expectation can name a source pixel by its coordinates.
    uint32_t Grid(int x, int y) { return 0x0A0000u * (x + 1) + 0x000A00u * (y + 1) + 5; }
    // Palette colour 254 is opaque black (colour 0 is the transparent one,
    // which a fill of the renderer's back buffer leaves as it is).
    void Clear(int pal = 254) {
        PalEntries[254] = PALETTEENTRY{0, 0, 0, 0};
        DDFillPal(&BackBuffer, pal);
    }
    DDSURFACEDATA src, srcB, dst;
    PALETTEENTRY pal[256];
};

// alphas are the expected overlay opacities on the renderer path. levels are the expected 1/256
// brightness scales on the surface path, for the ten calls of step 10.0.
TEST_F(EffectTest, FadeOutPhasesOnBothPaths) {
    const int alphas[] = {0, 4, 16, 35, 60, 92, 128, 168, 211, 255};
    const int levels[] = {256, 252, 240, 221, 196, 164, 127, 87, 44, 0};
    for (Path p : {Path::D3D32, Path::DD32}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        PalEntries[5] = PALETTEENTRY{255, 255, 255, 0};
        Clear(5);
        for (int k = 0; k < 10; ++k) {
            // The renderer fade draws a black overlay of alphas[k], so the white buffer is
            // restored before each call. A buffer read of 255 - alphas[k] then checks one phase
            // alone.
            if (p == Path::D3D32) Clear(5);
            // The call reports 1 only when the fade finishes. With step 10.0 that is the tenth
            // call.
            EXPECT_EQ(DDFadeOut(pal, 0, 255, 0, 0, 0, 10.0, PalEntries), k == 9 ? 1 : 0) << k;
            const int v = int(RgbAt(&BackBuffer, 3, 3) & 255);
            if (p == Path::D3D32)
                EXPECT_NEAR(v, 255 - alphas[k], 1) << k;
            else
                EXPECT_EQ(v, (levels[k] * 255) >> 8) << k;
        }
        // Step 7: the fourteenth call draws phase 0 and ends the fade.
        for (int k = 1; k <= 14; ++k) {
            if (p == Path::D3D32) Clear(5);
            EXPECT_EQ(DDFadeOut(pal, 0, 255, 0, 0, 0, 7.0, PalEntries), k == 14 ? 1 : 0) << k;
        }
        // Once the step-7 fade has ended, the pixel is fully black on both paths.
        EXPECT_EQ(RgbAt(&BackBuffer, 3, 3), 0u);
        // A step that cannot move the fade ends it at once.
        EXPECT_EQ(DDFadeIn(pal, 0, 255, 0, 0, 0, 0.0, PalEntries), 1);
        EXPECT_EQ(DDFadeOut(pal, 0, 255, 0, 0, 0, -1.0, PalEntries), 1);
        DDRelease();
    }
}

TEST_F(EffectTest, PaletteFadeBlendAndRotation) {
    ASSERT_TRUE(Start(Path::DD8));
    for (int i = 0; i < 256; ++i) PalEntries[i] = PALETTEENTRY{uint8_t(i), 100, 200, 0};
    // Level 256 copies the PalEntries colours for entries 10..12 and marks them PC_RESERVED. The
    // next call, at level 0, gives pure target (7,8,9).
    DDBlendPalette(pal, 10, 12, 256, 0, 0, 0, PalEntries);
    EXPECT_EQ(pal[11].peRed, 11);
    EXPECT_EQ(pal[11].peFlags, PC_RESERVED);
    DDBlendPalette(pal, 10, 12, 0, 7, 8, 9, PalEntries);
    EXPECT_EQ(pal[12].peGreen, 8);
    // Level 128 is a half mix toward black: green 100*128/256 = 50.
    DDBlendPalette(pal, 0, 0, 128, 0, 0, 0, PalEntries);
    EXPECT_EQ(pal[0].peGreen, 50);
    // The 8-bit fade works on the shared palette.
    DDFadeOut(pal, 0, 255, 0, 0, 0, 45.0, PalEntries);
    DDFadeOut(pal, 0, 255, 0, 0, 0, 45.0, PalEntries);
    // After two steps of 45, blue of shared entry 40 is 200*181>>8 = 141.
    EXPECT_EQ(lpDDPalette->Get(40).b, (200 * 181) >> 8);

    // Direction 0 moves each entry of 4..7 up one, and 7 wraps to 4. Entry 8 lies outside the
    // range and keeps red 8.
    DDRotatePalette(pal, 4, 7, 1, 0, PalEntries);
    EXPECT_EQ(pal[5].peRed, 4);
    EXPECT_EQ(pal[4].peRed, 7);
    EXPECT_EQ(pal[8].peRed, 8);
    // The result depends only on PalEntries: pal[4] becomes 5, not the 4 that rotating the already
    // rotated pal would give.
    DDRotatePalette(pal, 4, 7, 1, 1, PalEntries);
    EXPECT_EQ(pal[4].peRed, 5);
    EXPECT_EQ(pal[7].peRed, 4);
}

TEST_F(EffectTest, WaveStripeFlipBurstBands) {
    for (Path p : {Path::D3D32, Path::DD32}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        LoadGrid(10, 10);
        // Band 3 over 10 columns: bands 3, 3, 3 and 1, each moved by its own wave.
        Clear();
        // Band width 3 groups columns 0-2, 3-5, 6-8 and 9. Each group is shifted vertically by its
        // own wave value. Column 4, for instance, lands at y 200+95.
        DDWaveBlt(&BackBuffer, 100, 200, 10, 10, 0.5, 100.0, 0.0, 3, &src, 0, 0, 0, 1);
        const int shifts[] = {80, 95, 30, -58};
        for (int x = 0; x < 10; ++x) EXPECT_EQ(RgbAt(&BackBuffer, 100 + x, 200 + shifts[x / 3]), Grid(x, 0)) << x;
        Clear();
        // Band 0 draws nothing at all.
        DDWaveBlt(&BackBuffer, 0, 0, 10, 10, 1.0, 5.0, 0.0, 0, &src, 0, 0, 0, 1);
        EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0u);

        // Band 4 over 10 lines: lines 0-3 right, 4-7 left, 8 and 9 not drawn.
        Clear();
        DDStripeBlt(&BackBuffer, 50, 50, 10, 10, 4, 5, &src, 0, 0, 0, 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 55, 52), Grid(0, 2));
        EXPECT_EQ(RgbAt(&BackBuffer, 45, 56), Grid(0, 6));
        EXPECT_EQ(RgbAt(&BackBuffer, 50, 58), 0u);
        EXPECT_EQ(RgbAt(&BackBuffer, 55, 59), 0u);

        // Flip with w = 8: v = 0..3 on face A, then 3..0 on face B.
        PalEntries[1] = PALETTEENTRY{255, 0, 0, 0};
        PalEntries[2] = PALETTEENTRY{0, 255, 0, 0};
        // dst is face A (red, index 1) and srcB is face B (green, index 2), each 8x4.
        ASSERT_TRUE(DDCreateSurface(&dst, 8, 4, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&srcB, 8, 4, 0, 0));
        DDFillPal(&dst, 1);
        DDFillPal(&srcB, 2);
        // v is the inset from each side at each step. Step 5 gives v=2 and green spanning x
        // 302..305, with 301 left black.
        const int vs[] = {0, 1, 2, 3, 3, 2, 1, 0};
        for (int step = 0; step < 8; ++step) {
            Clear();
            DDFlipBlt(&BackBuffer, 300, 300, 8, 4, &dst, 0, 0, &srcB, 0, 0, 8, 4, 0, step, 0);
            const uint32_t face = step < 4 ? 0xFF0000u : 0x00FF00u;
            EXPECT_EQ(RgbAt(&BackBuffer, 300 + vs[step], 301), face) << step;
            if (vs[step] > 0) {
                EXPECT_EQ(RgbAt(&BackBuffer, 300 + vs[step] - 1, 301), 0u) << step;
            }
            EXPECT_EQ(RgbAt(&BackBuffer, 300 + 7 - vs[step], 301), face) << step;
        }
        Clear();
        // Width 1 halves to 0, so nothing is drawn.
        DDFlipBlt(&BackBuffer, 300, 300, 1, 4, &dst, 0, 0, &srcB, 0, 0, 8, 4, 0, 3, 0);  // half width 0
        EXPECT_EQ(RgbAt(&BackBuffer, 300, 301), 0u);

        Clear();
        // Spread 3 pushes each quarter outward from the centre. Source (0,0) moves 3 up-left to
        // (397,397). Source (5,0) goes to 400+5+3 = 408 across and 397 down.
        DDBurstBlt(&BackBuffer, 400, 400, 10, 10, &src, 0, 0, 3, 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 397, 397), Grid(0, 0));
        EXPECT_EQ(RgbAt(&BackBuffer, 408, 397), Grid(5, 0));
        EXPECT_EQ(RgbAt(&BackBuffer, 408, 408), Grid(5, 5));
        DDReleaseSurface(&src);
        DDReleaseSurface(&srcB);
        DDReleaseSurface(&dst);
        DDRelease();
    }
}

TEST_F(EffectTest, MosaicAndBlur) {
    for (Path p : {Path::D3D32, Path::DD32, Path::DD16}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        LoadGrid(8, 8);
        Clear();
        // Cell size 0 still returns 1 but draws nothing.
        EXPECT_EQ(DDMosaic(&BackBuffer, 0, 0, 8, 8, 0, &src, 0, 0, 0), 1);
        EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0u);
        EXPECT_EQ(DDMosaic(&BackBuffer, 0, 0, 8, 8, 4, &src, 0, 0, 0), 1);
        // One colour per cell: the average of the cell (columns 0-3, rows 0-3).
        EXPECT_EQ(RgbAt(&BackBuffer, 1, 2), RgbAt(&BackBuffer, 3, 0));
        EXPECT_NE(RgbAt(&BackBuffer, 3, 0), RgbAt(&BackBuffer, 4, 0));
        if (p == Path::D3D32 || p == Path::DD32) {
            // Only the 32-bit paths keep full precision. Red averages columns 0-3: 0x0A*10/4 = 25.
            EXPECT_EQ(RgbAt(&BackBuffer, 0, 0) >> 16, (0x0Au * (1 + 2 + 3 + 4)) / 4);
        }
        Clear();
        EXPECT_EQ(DDBlur(&BackBuffer, 10, 10, 8, 8, 1, 1, &src, 0, 0, 0), 1);
        // The box of pixel (1, 1) is (0..1) x (0..1).
        if (p != Path::DD16) {
            // Red of columns 0 and 1 over two rows: (10+20+10+20)/4 = 15. The 16-bit path is left
            // out because its red loses low bits.
            EXPECT_EQ(RgbAt(&BackBuffer, 11, 11) >> 16, (0x0Au * (1 + 2 + 1 + 2)) / 4);
        }
        EXPECT_NE(RgbAt(&BackBuffer, 17, 17), 0u);
        EXPECT_EQ(DDBlur(&BackBuffer, 30, 30, 8, 8, 0, 3, &src, 0, 0, 0), 1);  // an empty box draws nothing
        EXPECT_EQ(RgbAt(&BackBuffer, 31, 31), 0u);
        DDReleaseSurface(&src);
        DDRelease();
    }
    ASSERT_TRUE(Start(Path::DD8));
    // On the 8-bit path a blur may use the back buffer as its own source and still reports 1.
    EXPECT_EQ(DDBlur(&BackBuffer, 0, 0, 8, 8, 1, 1, &BackBuffer, 0, 0, 0), 1);
}

TEST_F(EffectTest, CircleLensRotate) {
    for (Path p : {Path::D3D32, Path::DD32}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        LoadGrid(20, 20);
        Clear();
        // Radius 1 draws nothing anywhere in the 4x4 around the centre.
        DDCircleBlt(&BackBuffer, 100, 100, 10, 10, 1, 1, &src, 10, 10, 0);
        for (int y = 98; y < 102; ++y)
            for (int x = 98; x < 102; ++x) EXPECT_EQ(RgbAt(&BackBuffer, x, y), 0u);
        DDCircleBlt(&BackBuffer, 100, 100, 10, 10, 0, 1, &src, 10, 10, 0);
        DDCircleBlt(&BackBuffer, 100, 100, 10, 10, 5, 0, &src, 10, 10, 0);
        DDCircleBlt(&BackBuffer, 100, 100, 10, 10, 5, 1, &src, 10, 10, 0);
        // With radius 5 the centre takes source (10,10) and a point 4 left takes source (6,10).
        // The corner (96,96) is 16+16 = 32 > 25 away, so it stays clear.
        EXPECT_EQ(RgbAt(&BackBuffer, 100, 100), Grid(10, 10));
        EXPECT_EQ(RgbAt(&BackBuffer, 96, 100), Grid(6, 10));
        EXPECT_EQ(RgbAt(&BackBuffer, 96, 96), 0u);
        // Half height 2 cuts the circle flat.
        Clear();
        // Half height 2 keeps rows 98..101 only. Row 101 is drawn, while rows 102 and 97 stay
        // empty.
        DDCircleBlt(&BackBuffer, 100, 100, 10, 2, 5, 1, &src, 10, 10, 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 100, 101), Grid(10, 11));
        EXPECT_EQ(RgbAt(&BackBuffer, 100, 102), 0u);
        EXPECT_EQ(RgbAt(&BackBuffer, 100, 97), 0u);
        Clear();
        DDCircleBlt(&BackBuffer, 100, 100, 10, 10, 6, 3, &src, 10, 10, 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 100, 100), Grid(10, 10));

        // Lens with distance 0: the centre pixel everywhere but on the rim.
        ASSERT_TRUE(DDCreateSurface(&dst, 640, 480, 0, 0));
        // The lens reads from dst, a 640x480 surface with the grid copied to its top-left.
        DDBlt(&dst, 0, 0, 20, 20, &src, 0, 0, 0);
        Clear();
        // Radius 5, distance 0, centred on source (10,10). Points strictly inside take the centre
        // pixel, and points with dx²+dy² = 25 keep their own.
        DDLensBlt(&BackBuffer, 50, 50, 5, 0, &dst, 10, 10, 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 52, 53), Grid(10, 10));
        EXPECT_EQ(RgbAt(&BackBuffer, 55, 50), Grid(15, 10));  // on the rim: its own pixel
        EXPECT_EQ(RgbAt(&BackBuffer, 53, 54), Grid(13, 14));  // 9 + 16 = 25: the rim again
        EXPECT_EQ(RgbAt(&BackBuffer, 56, 50), 0u);
        Clear();
        // With R*R below 2*d+1 (1 < 3), the lens draws nothing.
        DDLensBlt(&BackBuffer, 50, 50, 1, 1, &dst, 10, 10, 0);  // R * R < 2 * d + 1
        EXPECT_EQ(RgbAt(&BackBuffer, 50, 50), 0u);

        // Rotation by 0 degrees copies to (x - px, y - py).
        Clear();
        // The pivot (10,10) sits on (200,200), so source (x,y) lands at (190+x, 190+y).
        DDRotateBlt(&BackBuffer, 200, 200, 20, 20, 10, 10, 0, &src, 0, 0, 0);
        for (int y = 0; y < 20; y += 3)
            for (int x = 0; x < 20; x += 3) EXPECT_EQ(RgbAt(&BackBuffer, 190 + x, 190 + y), Grid(x, y)) << x << "," << y;
        // 90 degrees: the pivot stays, the rest turns clockwise (the
        // renderer samples texel edges there, so within a texel).
        Clear();
        DDRotateBlt(&BackBuffer, 200, 200, 20, 20, 10, 10, 90, &src, 0, 0, 0);
        const int slack = p == Path::D3D32 ? 1 : 0;
        // Accepts the expected texel or, on the renderer path, any of its eight neighbours.
        auto near = [&](uint32_t rgb, int gx, int gy) {
            for (int dy = -slack; dy <= slack; ++dy)
                for (int dx = -slack; dx <= slack; ++dx)
                    if (rgb == Grid(gx + dx, gy + dy)) return true;
            return false;
        };
        EXPECT_TRUE(near(RgbAt(&BackBuffer, 200, 200), 10, 10));
        // Clockwise with y pointing down: the offset (+5,+5) maps to (-5,+5).
        EXPECT_TRUE(near(RgbAt(&BackBuffer, 195, 205), 15, 15));
        EXPECT_TRUE(near(RgbAt(&BackBuffer, 205, 195), 5, 5));
        DDReleaseSurface(&src);
        DDReleaseSurface(&dst);
        DDRelease();
    }
}

TEST_F(EffectTest, TintTranslucencyAndTheSoftwareFade) {
    ASSERT_TRUE(Start(Path::DD8));
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) BlendTable[a * 256 + b] = uint8_t(a + 1);
    ASSERT_TRUE(DDCreateSurface(&src, 4, 1, 0, 0));
    DDFillRectPal(&src, 0, 0, 1, 1, 0);
    DDFillRectPal(&src, 1, 0, 3, 1, 10);
    DDFillPal(&BackBuffer, 50);
    // Source index 0 is at x 0 and index 10 is at x 1..3, over a buffer of 50. Colour index 3 at
    // level 0 changes nothing.
    DDTintBlt(&BackBuffer, 0, 0, 4, 1, &src, 0, 0, 1, PalEntries, BlendTable, 3, 0);
    EXPECT_EQ(PixelAt(&BackBuffer, 1, 0), 50u);  // level 0: nothing
    DDTintBlt(&BackBuffer, 0, 0, 4, 1, &src, 0, 0, 1, PalEntries, BlendTable, 3, 2);
    // Level 2 looks 10 up twice, giving 11 and then 12.
    EXPECT_EQ(PixelAt(&BackBuffer, 1, 0), 12u);  // the table twice
    EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), 50u);  // index 0 is the key here
    // Translucency: index 0 is transparent on both sides.
    DDFillRectPal(&BackBuffer, 0, 0, 2, 1, 0);
    DDTranslucentBlt(&BackBuffer, 0, 0, 4, 1, &src, 0, 0, 1, BlendTable);
    EXPECT_EQ(PixelAt(&BackBuffer, 0, 0), 0u);   // source 0 skipped
    EXPECT_EQ(PixelAt(&BackBuffer, 1, 0), 10u);  // destination 0 takes the source
    // 13 = 12 + 1, so the destination 12 picks the row.
    EXPECT_EQ(PixelAt(&BackBuffer, 2, 0), 13u);  // the table mix of 12 and 10
    DDReleaseSurface(&src);
    DDRelease();

    // 32 bits on the surface path.
    ASSERT_TRUE(Start(Path::DD32));
    PalEntries[3] = PALETTEENTRY{200, 100, 0, 0};
    LoadGrid(8, 8);
    DDBlt(&SysWorkSD, 0, 0, 8, 8, &src, 0, 0, 0);
    // At level 256 the copy from SysWorkSD is exact.
    EXPECT_EQ(DDFade_UnPal(&BackBuffer, 256, 0, 0, 0, &SysWorkSD), 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(RgbAt(&BackBuffer, x, y), Grid(x, y));
    DDFade_UnPal(&BackBuffer, 0, 1, 2, 3, &SysWorkSD);
    // Level 0 replaces every pixel by the given colour (1,2,3).
    EXPECT_EQ(RgbAt(&BackBuffer, 4, 4), 0x010203u);
    Clear();
    DDTintBlt(&BackBuffer, 0, 0, 8, 8, &src, 0, 0, 0, PalEntries, BlendTable, 3, 1);
    // Level 1 averages the pixel 0x0A0A05 with colour (200,100,0), giving (105,55,2).
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), ((0x0Au + 200) >> 1) << 16 | ((0x0Au + 100) >> 1) << 8 | (5 >> 1));
    Clear();
    DDTranslucentBlt(&BackBuffer, 0, 0, 8, 8, &src, 0, 0, 0, BlendTable);
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), Grid(0, 0));  // onto the transparent colour: copied
    DDTranslucentBlt(&BackBuffer, 0, 0, 8, 8, &src, 0, 0, 0, BlendTable);
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), Grid(0, 0));  // half and half of equal colours
    EXPECT_EQ(DDChangeColor(&BackBuffer, 0, 0, 640, 480, 0, 1, 2, 3), 0);  // not on this path
    DDReleaseSurface(&src);
    DDRelease();

    // The renderer path.
    ASSERT_TRUE(Start(Path::D3D32));
    PalEntries[3] = PALETTEENTRY{200, 100, 0, 0};
    LoadGrid(8, 8);
    Clear();
    // Tint level 0 returns false and leaves the buffer black.
    EXPECT_FALSE(DDTintBlt(&BackBuffer, 0, 0, 8, 8, &src, 0, 0, 0, PalEntries, BlendTable, 3, 0));
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0u);
    DDTintBlt(&BackBuffer, 0, 0, 8, 8, &src, 0, 0, 0, PalEntries, BlendTable, 3, 5);
    EXPECT_EQ(RgbAt(&BackBuffer, 2, 2), 0xC86400u);  // level 5: the plain colour
    Clear();
    DDTranslucentBlt(&BackBuffer, 0, 0, 8, 8, &src, 0, 0, 0, BlendTable);
    // Column 7 has red 0x50. A half-alpha draw over black gives about 0x50*128/255.
    EXPECT_NEAR(int(RgbAt(&BackBuffer, 7, 0) >> 16), 0x50 * 128 / 255, 1);
    PalEntries[9] = PALETTEENTRY{255, 255, 255, 0};
    DDFillPal(&BackBuffer, 9);
    DDChangeColor(&BackBuffer, 0, 0, 640, 480, 255, 0, 0, 0);
    EXPECT_EQ(RgbAt(&BackBuffer, 5, 5), 0xFFFFFFu);  // 255 leaves the picture
    // Using the back buffer as its own source still reports 1, but nothing is drawn.
    EXPECT_EQ(DDFade_UnPal(&BackBuffer, 0, 0, 0, 0, &BackBuffer), 1);  // refused, logged only
}

TEST_F(EffectTest, BlendTableFiles) {
    // hbt00 holds a full 65536-byte table of 7s, and hbt01 holds only 100 bytes.
    folder.Write("bmp/hbt/hbt00.dat", std::vector<uint8_t>(65536, 7));
    folder.Write("bmp/hbt/hbt01.dat", std::vector<uint8_t>(100, 9));
    ASSERT_TRUE(Start(Path::D3D32));
    BlendTable[5] = 1;
    // The renderer path reports success but leaves the table untouched.
    EXPECT_TRUE(DDLoadBlendTable(BlendTable, "bmp\\hbt\\hbt00.dat"));
    EXPECT_EQ(BlendTable[5], 1);  // the renderer path has no table
    DDRelease();
    ASSERT_TRUE(Start(Path::DD8));
    EXPECT_TRUE(DDLoadBlendTable(BlendTable, "bmp\\hbt\\hbt00.dat"));
    EXPECT_EQ(BlendTable[65535], 7);
    EXPECT_FALSE(DDLoadBlendTable(BlendTable, "bmp\\hbt\\hbt01.dat"));  // short: refused
    // The refused short file leaves the 7s from hbt00 in place. hbt02 was never written, so its
    // load fails.
    EXPECT_EQ(BlendTable[5], 7);
    EXPECT_FALSE(DDLoadBlendTable(BlendTable, "bmp\\hbt\\hbt02.dat"));
}

}  // namespace
}  // namespace t4test
