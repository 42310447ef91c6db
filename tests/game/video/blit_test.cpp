// Blits, clipping, colour keys, the software copy and the draw queue.
#include <gtest/gtest.h>

#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_pixels.h"
#include "tests/game/video/video_fixture.h"

namespace t4test {
namespace {

// Fixture with five surfaces that the tests create as needed; TearDown releases all of them before
// the base teardown, so each test starts from the video fixture's own state.
class BlitTest : public VideoTest {
protected:
    // Builds a 20x4 bitmap in which red grows by 0x0A per column, green by 0x0A per row, and blue
    // is always 7, so every pixel is distinct and a read-back colour identifies its source column
    // and row; e.g. (2, 0) is 0x1E0000 + 0x000A00 + 7 = 0x1E0A07. It is loaded at the started
    // path's depth, so it must be called after Start.
    void LoadColumns() {
        std::vector<uint32_t> px(20 * 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 20; ++x) px[y * 20 + x] = 0x0A0000u * (x + 1) + 0x000A00u * (y + 1) + 7;
        folder.Write("src.bmp", Bmp24(20, 4, px));
        ASSERT_EQ(DDCreateSurfaceFromFile(&src, "src.bmp", 0, dwBpp, 0), DDCS_OK);
    }
    void TearDown() override {
        for (DDSURFACEDATA* s : {&src, &other, &a, &b, &c}) DDReleaseSurface(s);
        VideoTest::TearDown();
    }
    DDSURFACEDATA src, other, a, b, c;
};

TEST_F(BlitTest, ClippingAndStretching) {
    for (Path p : {Path::D3D32, Path::DD32}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        LoadColumns();
        DDFillPal(&BackBuffer, 0);
        const uint32_t empty = RgbAt(&BackBuffer, 5, 0);
        // A zero width or a negative height draws nothing and returns 0, so column 5 keeps the
        // fill colour.
        EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 0, 4, &src, 0, 0, 0), 0);
        EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 20, -1, &src, 0, 0, 0), 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 5, 0), empty);

        // Ten columns fall left of the screen: screen column 0 shows source column 10, and (9, 5)
        // is source (19, 3), because 5 - 2 = 3.
        DDBlt(&BackBuffer, -10, 2, 20, 4, &src, 0, 0, 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 0, 2), RgbAt(&src, 10, 0));
        EXPECT_EQ(RgbAt(&BackBuffer, 9, 5), RgbAt(&src, 19, 3));
        EXPECT_EQ(RgbAt(&BackBuffer, 10, 2), empty);
        // Past the right and lower edges.
        DDBlt(&BackBuffer, 630, 478, 20, 4, &src, 0, 0, 0);
        // Only 10 of the 20 columns and 2 of the 4 rows fit, so the last screen pixel is source
        // (9, 1).
        EXPECT_EQ(RgbAt(&BackBuffer, 639, 479), RgbAt(&src, 9, 1));

        // The blit doubles the source in both directions: (105, 20) maps to source x (105 - 100) /
        // 2 = 2, and (139, 27) maps to (19, 3).
        DDBltTexture(&BackBuffer, 100, 20, 40, 8, &src, 0, 0, 20, 4, 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 105, 20), RgbAt(&src, 2, 0));
        EXPECT_EQ(RgbAt(&BackBuffer, 139, 27), RgbAt(&src, 19, 3));
        // Shrinking by two from left of the screen: the source skips twice as
        // far (the renderer samples texel centres, the surface path rounds down).
        DDBltTexture(&BackBuffer, -4, 40, 10, 4, &src, 0, 0, 20, 4, 0);
        // Screen column 0 is column 4 of the 10-wide draw, so it reads source 4 * 2 = 8 when
        // rounding down, or texel 9 when sampling the centre at (4 + 0.5) * 2; the draw ends at -4
        // + 10 = 6.
        EXPECT_EQ(RgbAt(&BackBuffer, 0, 40), RgbAt(&src, p == Path::D3D32 ? 9 : 8, 0));
        EXPECT_EQ(RgbAt(&BackBuffer, 5, 40), RgbAt(&src, p == Path::D3D32 ? 19 : 18, 0));
        EXPECT_EQ(RgbAt(&BackBuffer, 6, 40), empty);
        DDRelease();
    }
}

TEST_F(BlitTest, NegativeSourceWidthMirrorsOnTheRendererPath) {
    ASSERT_TRUE(Start(Path::D3D32));
    LoadColumns();
    // Starting at x 20 with width -20 reads the row right to left, so screen x takes source 19 -
    // x.
    DDBltTexture(&BackBuffer, 0, 10, 20, 4, &src, 20, 0, -20, 4, 0);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(RgbAt(&BackBuffer, x, 11), RgbAt(&src, 19 - x, 1)) << x;
}

TEST_F(BlitTest, ColourKeyedSourceWithAndWithoutTheKey) {
    ASSERT_TRUE(Start(Path::D3D32));
    DDSetTransmit(255, 0, 255);
    PalEntries[9] = PALETTEENTRY{0, 0, 200, 0};
    PalEntries[10] = PALETTEENTRY{0, 200, 0, 0};
    folder.Write("k.bmp", Bmp24(2, 1, {0xFF00FF, 0xC80000}));
    // The bitmap's first pixel is the key colour set just above, and its second pixel is red.
    ASSERT_EQ(DDCreateSurfaceFromFile(&src, "k.bmp", 1, 32, 0), DDCS_OK);
    DDFillPal(&BackBuffer, 9);
    DDBlt(&BackBuffer, 0, 0, 2, 1, &src, 0, 0, 1);
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0x0000C8u);  // transparent: the blue stays
    EXPECT_EQ(RgbAt(&BackBuffer, 1, 0), 0xC80000u);
    DDBlt(&BackBuffer, 0, 0, 2, 1, &src, 0, 0, 0);
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0xFF00FFu);  // flags 0 on the back buffer: the key colour
    // A second surface, used as a texture destination for the key test below.
    ASSERT_TRUE(DDCreateSurface(&other, 2, 1, 1, 0));
    DDFillPal(&other, 10);
    DDBlt(&other, 0, 0, 2, 1, &src, 0, 0, 0);
    EXPECT_EQ(PixelAt(&other, 0, 0), 0x00000000u);  // onto a texture: transparent black
    EXPECT_EQ(PixelAt(&other, 1, 0), 0xFFC80000u);
    DDRelease();

    // The surface path checks only the back buffer, both with the key and without it.
    ASSERT_TRUE(Start(Path::DD32));
    DDSetTransmit(255, 0, 255);
    PalEntries[9] = PALETTEENTRY{0, 0, 200, 0};
    ASSERT_EQ(DDCreateSurfaceFromFile(&src, "k.bmp", 1, 32, 0), DDCS_OK);
    DDFillPal(&BackBuffer, 9);
    DDBlt(&BackBuffer, 0, 0, 2, 1, &src, 0, 0, 1);
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0x0000C8u);
    DDBlt(&BackBuffer, 0, 0, 2, 1, &src, 0, 0, 0);
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0xFF00FFu);
}

TEST_F(BlitTest, SystemMemoryTexturesUseTheSoftwareCopy) {
    ASSERT_TRUE(Start(Path::D3D32));
    PalEntries[4] = PALETTEENTRY{40, 50, 60, 0};
    // The sixth argument places the surface in system memory, and the assertion below confirms it.
    ASSERT_TRUE(DDCreateSurface(&src, 4, 4, 1, 0, 1));
    EXPECT_TRUE(src.lpDT->bSystemMem);
    DDFillPal(&src, 0);
    DDFillRectPal(&src, 1, 1, 2, 2, 4);
    PalEntries[9] = PALETTEENTRY{0, 0, 200, 0};
    DDFillPal(&BackBuffer, 9);
    // Index 0 is the transparent texel under flags 1, so (10, 10) keeps the blue fill, while the
    // inner 2x2 square becomes entry 4, 0x28323C.
    DDBlt(&BackBuffer, 10, 10, 4, 4, &src, 0, 0, 1);
    EXPECT_EQ(RgbAt(&BackBuffer, 10, 10), 0x0000C8u);
    EXPECT_EQ(RgbAt(&BackBuffer, 11, 11), 0x28323Cu);
    DDBltTexture(&BackBuffer, 20, 10, 8, 8, &src, 0, 0, 4, 4, 0);
    EXPECT_EQ(RgbAt(&BackBuffer, 22, 12), 0x28323Cu);
    // At twice the size, (21, 12) samples source (0, 1). That same index-0 texel, drawn here with
    // flags 0, comes out black.
    EXPECT_EQ(RgbAt(&BackBuffer, 21, 12), 0u);
}

TEST_F(BlitTest, ColourPairsTintOnlyOnTheRendererPath) {
    ASSERT_TRUE(Start(Path::D3D32));
    PalEntries[3] = PALETTEENTRY{200, 0, 40, 0};
    ASSERT_TRUE(DDCreateSurface(&src, 2, 2, 1, 0));
    DDFillPal(&src, 3);
    DDBltColor(&BackBuffer, 0, 0, 2, 2, &src, 0, 0, 1, DDCOLORPAIR{0xFF808080, D3DTOP_MODULATE});
    const uint32_t half = RgbAt(&BackBuffer, 0, 0);
    // A 0x80 modulation halves each channel: 200 becomes about 100 and 40 becomes about 20.
    EXPECT_NEAR(int(half >> 16), 100, 1);
    EXPECT_NEAR(int(half & 255), 20, 1);
    DDBltColor(&BackBuffer, 0, 0, 2, 2, &src, 0, 0, 1, DDCOLORPAIR{0xFF646464, D3DTOP_ADD});
    // Adding 0x64 saturates: 200 + 100 clamps to 0xFF, 0 + 100 gives 0x64, and 40 + 100 gives
    // 0x8C.
    EXPECT_EQ(RgbAt(&BackBuffer, 1, 1), 0xFF648Cu);
    DDBltColor(&BackBuffer, 0, 0, 2, 2, &src, 0, 0, 1, DDCOLORPAIR{0xFF646464, D3DTOP_SUBTRACT});
    // Subtracting 0x64 clamps at zero: 200 - 100 gives 0x64, and the other two channels fall to 0.
    EXPECT_EQ(RgbAt(&BackBuffer, 1, 1), 0x640000u);
    // After the blit the device's diffuse colour and colour operation are back at white and
    // modulate.
    EXPECT_EQ(lpDeviceData->dwDiffuse, 0xFFFFFFFFu);
    EXPECT_EQ(lpDeviceData->dwColorOp, D3DTOP_MODULATE);
    DDRelease();
    ASSERT_TRUE(Start(Path::DD32));
    PalEntries[3] = PALETTEENTRY{200, 0, 40, 0};
    ASSERT_TRUE(DDCreateSurface(&src, 2, 2, 1, 0));
    DDFillPal(&src, 3);
    DDBltColor(&BackBuffer, 0, 0, 2, 2, &src, 0, 0, 0, DDCOLORPAIR{0xFF808080, D3DTOP_MODULATE});
    // The surface path ignores the colour pair and copies the source colour unchanged.
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0xC80028u);
}

TEST_F(BlitTest, MixedTexelsComeFromTheSourceRectangleOnly) {
    for (Path p : {Path::D3D32, Path::D3D16}) {
        SCOPED_TRACE(PathName(p));
        ASSERT_TRUE(Start(p));
        PalEntries[3] = PALETTEENTRY{200, 100, 0, 0};
        LoadColumns();
        // Columns 16..19 lie in the texture, 20..23 past its edge: those draw nothing.
        DDTintBlt(&BackBuffer, 0, 0, 8, 1, &src, 16, 0, 0, PalEntries, BlendTable, 3, 5);
        EXPECT_EQ(RgbAt(&BackBuffer, 3, 0) & 0xF8F8F8u, 0xC86400u & 0xF8F8F8u);
        EXPECT_EQ(RgbAt(&BackBuffer, 4, 0), 0u);
        DDBltColor(&BackBuffer, 0, 2, 3, 2, &src, 5, 1, 0, DDCOLORPAIR{0xFF101010, D3DTOP_ADD});
        // Destination (1, 3) reads source (5 + 1, 1 + 1) = (6, 2): 0x460000 + 0x001E00 + 7 =
        // 0x461E07.
        EXPECT_EQ(RgbAt(&BackBuffer, 1, 3) & 0xF8F8F8u, 0x562E17u & 0xF8F8F8u);  // source (6, 2) plus 0x10
        // Released on every pass because LoadColumns creates src again after each Start.
        DDReleaseSurface(&src);
        DDRelease();
    }
}

TEST_F(BlitTest, QueueOrder) {
    ASSERT_TRUE(Start(Path::D3D32));
    PalEntries[1] = PALETTEENTRY{255, 0, 0, 0};
    PalEntries[2] = PALETTEENTRY{0, 255, 0, 0};
    PalEntries[3] = PALETTEENTRY{0, 0, 255, 0};
    for (DDSURFACEDATA* s : {&a, &b, &c}) ASSERT_TRUE(DDCreateSurface(s, 1, 1, 1, 0));
    DDFillPal(&a, 1);
    DDFillPal(&b, 2);
    DDFillPal(&c, 3);
    // Sorted: c (not registered) first, then a, then b, whatever the order of the blits.
    ASSERT_EQ(DDBeginBatch(1), 1);
    // Registering a a second time still leaves a ahead of b in the sorted order.
    DDSetBatchPriority(&a);
    DDSetBatchPriority(&b);
    DDSetBatchPriority(&a);
    DDBlt(&BackBuffer, 0, 0, 1, 1, &b, 0, 0, 1);
    DDBlt(&BackBuffer, 0, 0, 1, 1, &a, 0, 0, 1);
    DDBlt(&BackBuffer, 0, 0, 1, 1, &c, 0, 0, 1);
    DDBlt(&BackBuffer, 1, 0, 1, 1, &a, 0, 0, 1);
    DDBlt(&BackBuffer, 1, 0, 1, 1, &c, 0, 0, 1);
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0u);  // nothing drawn before the flush
    DDEndBatch();
    // Pixel 0 received b, a, then c. Sorted as c, a, b, the last draw is b, which is green. Pixel
    // 1 received a and c, sorted as c then a, so it ends red.
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0x00FF00u);
    EXPECT_EQ(RgbAt(&BackBuffer, 1, 0), 0xFF0000u);
    EXPECT_FALSE(DDIsBatching());
    // Unsorted: the order of submission.
    DDBeginBatch(0);
    DDSetBatchPriority(&a);
    DDBlt(&BackBuffer, 0, 0, 1, 1, &b, 0, 0, 1);
    DDBlt(&BackBuffer, 0, 0, 1, 1, &a, 0, 0, 1);
    DDBlt(&BackBuffer, 0, 0, 1, 1, &c, 0, 0, 1);
    DDEndBatch();
    // Submitted as b, a, c, the last draw is c, which is blue.
    EXPECT_EQ(RgbAt(&BackBuffer, 0, 0), 0x0000FFu);
}

// Opaque draws of a keyed source in one run: every key fill comes before
// every quad, so where two overlap the later one's transparent texels keep
// the earlier one's colours; tiles that share no pixel each show their own
// key and texels.
TEST_F(BlitTest, OpaqueKeyedRunsFillBeforeTheirQuads) {
    ASSERT_TRUE(Start(Path::D3D32));
    DDSetTransmit(255, 0, 255);
    PalEntries[9] = PALETTEENTRY{0, 0, 200, 0};
    folder.Write("k.bmp", Bmp24(2, 1, {0xFF00FF, 0xC80000}));
    ASSERT_EQ(DDCreateSurfaceFromFile(&src, "k.bmp", 1, 32, 0), DDCS_OK);
    DDFillPal(&BackBuffer, 9);
    DDBeginBatch(0);
    // Row 0 has two overlapping tiles. Both key fills land first, so pixel 1 is red from the first
    // quad, and the second quad's transparent texel leaves it red. Pixels 3 to 5 keep the blue
    // fill.
    DDBlt(&BackBuffer, 0, 0, 2, 1, &src, 0, 0, 0);
    DDBlt(&BackBuffer, 1, 0, 2, 1, &src, 0, 0, 0);
    // Row 1 has three tiles that touch but share no pixel, so the pixels alternate between key and
    // red.
    for (int x = 0; x < 6; x += 2) DDBlt(&BackBuffer, x, 1, 2, 1, &src, 0, 0, 0);
    DDEndBatch();
    const uint32_t key = 0xFF00FFu, red = 0xC80000u;
    const uint32_t rows[2][6] = {{key, red, red, 0x0000C8u, 0x0000C8u, 0x0000C8u}, {key, red, key, red, key, red}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(RgbAt(&BackBuffer, x, y), rows[y][x]) << x << "," << y;
}

TEST_F(BlitTest, VirtualBackBufferTakesTheScreenWhileOn) {
    ASSERT_TRUE(Start(Path::D3D32));
    PalEntries[3] = PALETTEENTRY{0, 0, 255, 0};
    ASSERT_TRUE(DDCreateSurface(&src, 2, 2, 0, 0));
    DDFillPal(&src, 3);
    DDUseVirBackBuffer(1);
    // While the virtual back buffer is on, this blit lands in VirBackBuffer, and the real back
    // buffer stays black at (5, 5).
    DDBlt(&BackBuffer, 5, 5, 2, 2, &src, 0, 0, 0);
    EXPECT_EQ(PixelAt(&VirBackBuffer, 5, 5) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(RgbAt(&BackBuffer, 5, 5), 0u);
    DDUseVirBackBuffer(0);  // the frame drawn so far is kept
    EXPECT_EQ(RgbAt(&BackBuffer, 5, 5), 0x0000FFu);
}

}  // namespace
}  // namespace t4test
