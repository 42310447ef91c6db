// The save-slot list drawn with the main font on the 32-bit surface path.
#include <gtest/gtest.h>

#include "game/loading/game_story_slots.h"
#include "game/video/dd_font.h"
#include "game/video/dd_pixels.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/slot_list_draw.h"
#include "platform/video/presenter.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// Palette index painted over the whole back buffer in SetUp, so pixels the list never touches read
// back as (0,0,90) and differ from both the frame and the separators.
constexpr uint32_t kBackground = 7;  // the screen around the box
// Becomes the frame colour of fonts[1] through descs[1].nFrameColor; every frame check compares
// against Palette(kFrame), which is (90,0,0).
constexpr uint32_t kFrame = 9;

class SlotListDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        DDSetPresenter(&presenter);
        // Each of the 51 entries gets one shared small description; only entry 45 is then replaced
        // and actually loaded.
        for (int i = 0; i < 51; ++i) table[i] = DDLOADDATA("E", 0, 0, 0, 0, 0, 1, 0, 0, 8, 8);
        table[45] = DDLOADDATA("E", 0, 0, 0, 0, 0, 0, 0, 0, 640, 480);  // the window background, black
        ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, system, table, 51));
        // Zeroing every entry first leaves each index not set below black, so the few colours the
        // tests compare against stay distinct.
        for (PALETTEENTRY& e : PalEntries) e = PALETTEENTRY{0, 0, 0, 0};
        PalEntries[241] = PALETTEENTRY{255, 255, 255, 0};  // text
        PalEntries[240] = PALETTEENTRY{10, 20, 30, 0};     // separators
        PalEntries[kBackground] = PALETTEENTRY{0, 0, 90, 0};
        PalEntries[kFrame] = PALETTEENTRY{90, 0, 0, 0};
        DDSetTransmit(0, 0, 0);
        const int load[] = {45};
        ASSERT_TRUE(DDLoadSystemSurfaces(system, load, 1));
        DDDefaultFontDescs(descs);
        descs[1].nFrameColor = kFrame;
        DDCreateFonts(fonts, descs, 3);
        // Filling with kBackground before each test separates what the list draws (frame,
        // separators, text, black box interior) from untouched screen.
        DDFillPal(&BackBuffer, kBackground);
        list.assign(kStorySlotCount, cEdSlotInfo());
    }
    void TearDown() override {
        // Fonts made after DDInit are released before DDRelease, the reverse of the order SetUp
        // builds them in.
        for (Font& f : fonts) f.Release();
        DDRelease();
        DDSetPresenter(nullptr);
    }
    // The top byte is masked off so results compare directly with Palette(), which packs only red,
    // green and blue.
    uint32_t Rgb(int x, int y) {
        cSurfaceLock lock(&BackBuffer);
        return ReadPixel(lock.Row(y), x, lock.BytesPerPixel()) & 0xFFFFFF;
    }
    // Packs an entry as 0x00RRGGBB; index 240 gives (10 << 16) | (20 << 8) | 30 = 0x0A141E.
    uint32_t Palette(uint32_t n) {
        const PALETTEENTRY& e = PalEntries[n];
        return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    }
    // Whether text (bright pixels) lies in the rectangle.
    bool HasText(int x, int y, int w, int h) {
        // Tests only the green byte above 128: white text (green 255) passes, while the background
        // (green 0), frame (green 0) and separators (green 20) never do, so any hit means text.
        cSurfaceLock lock(&BackBuffer);
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (((ReadPixel(lock.Row(j), i, lock.BytesPerPixel()) >> 8) & 255) > 128) return true;
        return false;
    }

    TempFolder folder;
    ScriptedMessageBox boxes;
    platform::video::cMemoryPresenter presenter;
    DDLOADDATA table[51];
    DDSURFACEDATA system[51];
    FONTDESC descs[3];
    Font fonts[3];
    cSafeVector<cEdSlotInfo> list;
};

TEST_F(SlotListDrawTest, OneRowHasNoSeparator) {
    list[0].m_bUsed = 1;
    list[0].m_Time = win::SYSTEMTIME{2010, 3, 0, 9, 8, 7, 0, 0};
    // One row starting at slot 0; the number drawn is the index plus one, so slot 0 shows "1".
    DrawStorySlotList(fonts[1], &BackBuffer, 100, 100, list, 0, 1);
    // The window around the row: its frame the margin and a dot out.
    EXPECT_EQ(Rgb(97, 108), Palette(kFrame));
    EXPECT_EQ(Rgb(422, 108), Palette(kFrame));
    EXPECT_EQ(Rgb(200, 118), Palette(kFrame));  // the frame under the only row
    // y = 115 is where the three-row test finds the first separator; sampling every 7 pixels
    // across the row shows a single row draws none.
    for (int x = 100; x < 420; x += 7) EXPECT_NE(Rgb(x, 115), Palette(240)) << x;
    EXPECT_TRUE(HasText(116, 100, 16, 16));   // "1"
    EXPECT_TRUE(HasText(164, 100, 240, 16));  // the time
}

TEST_F(SlotListDrawTest, RowsPastTheEndStayEmpty) {
    list[97].m_bUsed = 1;
    list[97].m_Time = win::SYSTEMTIME{2010, 3, 0, 9, 8, 7, 0, 0};
    DrawStorySlotList(fonts[1], &BackBuffer, 100, 100, list, 97, 3);
    // Rows are 16 pixels high from y = 100, so separators sit at y = 115 and y = 131, below the
    // first and second rows.
    EXPECT_EQ(Rgb(101, 115), Palette(240));
    EXPECT_EQ(Rgb(419, 131), Palette(240));
    // No separator follows the last of the three rows at y = 147.
    EXPECT_NE(Rgb(200, 147), Palette(240));
    EXPECT_TRUE(HasText(116, 100, 32, 15));   // "98"
    EXPECT_TRUE(HasText(164, 100, 240, 15));  // its time
    EXPECT_TRUE(HasText(116, 116, 32, 15));   // "99"
    // An unused slot still shows its number but leaves the time column blank.
    EXPECT_FALSE(HasText(164, 116, 240, 15));  // unused: no time
    EXPECT_FALSE(HasText(100, 132, 320, 16));  // past the end of the list
    // The third row reads 0, not the kBackground blue, so the box interior is still drawn for rows
    // past the list's end.
    EXPECT_EQ(Rgb(200, 149), 0u);              // but inside the box
    // The frame closes at y = 150: three 16-pixel rows from y = 100 end at 147, then the margin.
    EXPECT_EQ(Rgb(200, 150), Palette(kFrame));
}

}  // namespace
}  // namespace t4test
