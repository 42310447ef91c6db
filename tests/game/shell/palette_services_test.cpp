// The palette services of the scenes: the player's tint on the 8-bit surface
// path, the turning colour groups and the flash colours of the renderer path;
// and the text menus drawn from system texts.
#include <gtest/gtest.h>

#include "game/loading/game_system.h"
#include "game/shell/game_startup.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_font.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/menu_list.h"
#include "game/video/palette_effects.h"
#include "model/project_files.h"
#include "tests/support/game_session.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

uint32_t Rgb(const PALETTEENTRY& e) { return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue; }

// A Game started on the 8-bit surface path (palette project, full screen).
class SurfacePathTest : public ::testing::Test {
protected:
    SurfacePathTest() : m_Program(GameStartProgram()) {
        WriteGameFolder(folder, "data", [](cProjectFiles& p) { p.m_System.m_bColourAnimation8 = 1; });
        folder.Write("System.ini", "Direct3D=0\nWindowMode=0\nBpp=0\nShowFps=0\nExit\n");
        for (int tint : {0, 3, 12}) folder.Write(StrTable(tint), std::vector<uint8_t>(65536, uint8_t(tint)));
    }
    static std::string StrTable(int tint) {
        return std::string("bmp/hbt/hbt") + (tint < 10 ? "0" : "") + std::to_string(tint) + ".dat";
    }
    TempFolder folder;

private:
    GameProgramScope m_Program;
};

TEST_F(SurfacePathTest, ApplyTintRotatesOrCopiesTheTwelveRamps) {
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    ASSERT_EQ(dwBpp, 8);
    EXPECT_EQ(BlendTable[0], 0);  // the option's tint 0 at the start

    ASSERT_TRUE(ApplyTint(12));
    EXPECT_EQ(BlendTable[12345], 12);
    for (int i = 16; i < 208; ++i) EXPECT_EQ(Rgb(PalCurrent[i]), GameFolderColour(16 + (i - 16) % 16)) << i;
    EXPECT_EQ(Rgb(PalCurrent[208]), GameFolderColour(208));  // outside the ramps

    ASSERT_TRUE(ApplyTint(3));
    for (int i = 16; i < 208; ++i) EXPECT_EQ(Rgb(PalCurrent[i]), GameFolderColour(16 + (i - 16 + 48) % 192)) << i;
    EXPECT_EQ(Rgb(PalCurrent[5]), GameFolderColour(5));

    // A tint without its blend table keeps the palette and the table.
    EXPECT_FALSE(ApplyTint(5));
    ASSERT_EQ(game.Boxes().size(), 1u);
    EXPECT_THAT(game.Boxes()[0].text, SjisEq("bmp\\hbt\\hbt05.dat の読み込みに失敗！"));
    EXPECT_EQ(Rgb(PalCurrent[16]), GameFolderColour(64));
    EXPECT_EQ(BlendTable[12345], 3);
    game.Step(1);
}

TEST_F(SurfacePathTest, TheColourGroupsTurnEverySixthFrame) {
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    PALETTEENTRY before[256];
    std::copy(PalCurrent, PalCurrent + 256, before);
    for (int call = 1; call <= 5; ++call) AnimatePalette();
    EXPECT_EQ(Rgb(PalCurrent[208]), Rgb(before[208]));
    AnimatePalette();
    for (int group = 0; group < 8; ++group) {
        const int first = 208 + 4 * group;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Rgb(PalCurrent[first + k]), Rgb(before[first + (k + 1) % 4])) << first + k;
    }
    EXPECT_EQ(Rgb(PalCurrent[207]), Rgb(before[207]));
    EXPECT_EQ(Rgb(PalCurrent[240]), Rgb(before[240]));
    game.Step(1);
}

TEST(Bounce, RisesAndFallsBetweenItsBounds) {
    int value = 0, direction = 0;
    std::vector<int> values, results;
    for (int i = 0; i < 6; ++i) {
        results.push_back(Bounce(value, direction, 100, 0, 255));
        values.push_back(value);
    }
    // Turns before reaching 255 and before reaching 0; the turn at the bottom completes a bounce.
    EXPECT_EQ(values, (std::vector<int>{100, 200, 200, 100, 100, 200}));
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 1, 0}));
}

TEST(FlashColours, FollowTheirValuesOnTheRendererPath) {
    TempFolder folder;
    GameProgramScope program(GameStartProgram());
    WriteGameFolder(folder, "data", [](cProjectFiles& p) { p.m_System.m_nInvincibleEffectSpeed = 100; });
    folder.Write("System.ini", "Direct3D=1\nWindowMode=1\nShowFps=0\nExit\n");
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    ASSERT_NE(lpDeviceData, nullptr);
    AnimatePalette();  // each colour from its value before the step: 0
    AnimatePalette();  // 100
    const struct {
        int entry;
        uint32_t colour;
        int op;
    } expected[] = {{1, 0xFF646464, 7}, {2, 0xFF646464, 10}, {3, 0xFF640000, 7}, {4, 0xFF006400, 7},
                    {5, 0xFF000064, 7}, {6, 0xFF646400, 7},  {7, 0xFF640019, 7}, {8, 0xFF190064, 7},
                    {9, 0xFF640000, 7}};
    for (const auto& e : expected) {
        EXPECT_EQ(g_FlashColours[e.entry].dwDiffuse, e.colour) << e.entry;
        EXPECT_EQ(g_FlashColours[e.entry].nColorOp, e.op) << e.entry;
    }
    // 200, 200, 100, then a completed bounce turns flash 9 from red to green.
    for (int i = 0; i < 4; ++i) AnimatePalette();
    AnimatePalette();
    EXPECT_EQ(g_FlashColours[9].dwDiffuse, 0xFF00C800u);
    game.Step(1);
}

TEST(MenuList, CentresTheWidestTextAndDrawsOneWindow) {
    TempFolder folder;
    GameProgramScope program(GameStartProgram());
    WriteGameFolder(folder, "data", [](cProjectFiles& p) {
        p.m_System.m_Terms[4] = "ABC";
        p.m_System.m_Terms[5] = "はじめから";  // five characters
        p.m_System.m_Terms[6] = "";
    });
    folder.Write("System.ini", "Direct3D=1\nWindowMode=1\nShowFps=0\nExit\n");
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(MenuLeftX(320, 4, 3, 0), 320 - 5 * 16 / 2);
    EXPECT_EQ(MenuLeftX(320, 4, 3, 1), 320 - 6 * 16 / 2);
    EXPECT_EQ(MenuLeftX(100, 4, 0, 1), 100 - 8);

    DDFillRect(&BackBuffer, 0, 0, 640, 480, 0);
    DrawMenuList(100, 50, 4, 0, 1);  // nothing
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(DDReadBackBuffer(pixels, w, h));
    EXPECT_EQ(pixels, std::vector<uint32_t>(640 * 480, 0));
    DrawMenuList(100, 50, 4, 3, 1);
    ASSERT_TRUE(DDReadBackBuffer(pixels, w, h));
    // The window around cells of 6 x 16 by 3 x 16 dots: its frame the
    // margin and the frame's own dot outside them.
    const int out = DDTextWindowOutset(1);
    int minX = 640, minY = 480, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[y * w + x] != 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 100 - out);
    EXPECT_EQ(maxX, 100 + 96 - 1 + out);
    EXPECT_EQ(minY, 50 - out);
    EXPECT_EQ(maxY, 50 + 48 - 1 + out);
    game.Step(1);
}

}  // namespace
}  // namespace t4test
