// What the hero draws besides its graphic: the hit-box overlay and the view
// overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/actors/hero.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/game/actors/test_play_scene.h"

namespace t4test {
namespace {

std::vector<int> Kinds(const cHero& hero) {
    std::vector<int> kinds;
    for (const sHitBoxOverlay& r : hero.m_vOverlay) kinds.push_back(r.kind);
    return kinds;
}

class HeroDrawTest : public ActorDrawTest {
protected:
    void SetUp() override {
        ActorDrawTest::SetUp();
        std::copy(std::begin(PalEntries), std::end(PalEntries), std::begin(savedPalette));
        scene.hero = &hero;
    }
    void TearDown() override {
        std::copy(std::begin(savedPalette), std::end(savedPalette), std::begin(PalEntries));
        DDReleaseSurface(&mask);
        ActorDrawTest::TearDown();
    }
    void Build(cEdChara def = cEdChara()) {
        def.m_Control = 0;
        def.m_GraphicNo = 1;
        hero.InitHeroForStage(1, def, 0, 0);
        hero.m_rcScreen = sScreenRect{100, 120, 131, 151};
    }
    // Palette entries 216..219 in four colours (0x00RRGGBB = entry).
    void ColourEntries() {
        for (int n = 216; n < 220; ++n) PalEntries[n] = PALETTEENTRY{static_cast<uint8_t>(n), 0, 0, 0};
    }
    uint32_t At(int x, int y) { return RgbAt(&BackBuffer, x, y); }

    cTestPlayScene scene;
    cHero hero;
    DDSURFACEDATA mask;
    PALETTEENTRY savedPalette[256];
};

TEST_F(HeroDrawTest, TheOverlayListsTheLargerBoxesFirst) {
    Build();
    // Listed body, item, character, shot: body 16 x 24, item box 16 x 16,
    // character box 16 x 24 and shot box 12 x 8; the equal body and
    // character box keep their order.
    EXPECT_EQ(Kinds(hero), (std::vector<int>{0, 1, 2, 3}));
    g_LoadedStage.m_HeroVsShotW = 40;
    g_LoadedStage.m_HeroVsShotH = 40;
    g_LoadedStage.m_HeroVsItemW = 20;
    g_LoadedStage.m_HeroVsItemH = 20;
    g_LoadedStage.m_HeroCharaBoxColour = 3;
    g_LoadedStage.m_HeroCharaBoxShow = 2;
    Build();
    EXPECT_EQ(Kinds(hero), (std::vector<int>{3, 2, 0, 1}));
    EXPECT_EQ(hero.m_vOverlay[3].palette, 220);
    EXPECT_EQ(hero.m_vOverlay[3].mode, 2);
    EXPECT_EQ(hero.m_vOverlay[3].width, 16);
}

TEST_F(HeroDrawTest, AFilledBoxStepsThroughItsFourColoursEveryEightDraws) {
    g_LoadedStage.m_HeroItemBoxShow = 1;
    g_LoadedStage.m_HeroItemBoxColour = 2;
    g_LoadedStage.m_HeroVsItemW = 10;
    g_LoadedStage.m_HeroVsItemH = 6;
    Build();
    ColourEntries();
    // The item box: 16 - 5 - 8 and 16 - 3 - 8 from the graphic's corner.
    const int x = 100 + 8 + 3;
    const int y = 120 + 8 + 5;
    std::vector<uint32_t> seen;
    for (int draw = 0; draw < 33; ++draw) {
        ClearBackBuffer();
        hero.DrawHitBoxOverlay(&BackBuffer);
        seen.push_back(At(x, y));
        EXPECT_EQ(At(x + 9, y + 5), seen.back());
        EXPECT_EQ(At(x + 10, y), 0u);
        EXPECT_EQ(At(x, y - 1), 0u);
    }
    for (int draw = 0; draw < 33; ++draw)
        EXPECT_EQ(seen[draw], static_cast<uint32_t>(216 + (draw % 32) / 8) << 16) << draw;
    // Hidden boxes draw nothing.
    EXPECT_EQ(At(100 + 8, 120 + 8), 0u);
}

TEST_F(HeroDrawTest, AnOutlinedBoxDrawsItsFrame) {
    g_LoadedStage.m_HeroBlockBoxShow = 2;
    g_LoadedStage.m_HeroBlockBoxColour = 2;
    Build();
    ColourEntries();
    hero.m_dX = 400.5;
    hero.m_dY = 380;
    // Drawn where its position puts it: the body at (80, 60) on the screen.
    hero.DrawHero(&BackBuffer, 0);
    EXPECT_EQ(hero.m_rcScreen.left, 72);
    EXPECT_EQ(hero.m_rcScreen.top, 52);
    const uint32_t colour = 216u << 16;
    EXPECT_EQ(At(80, 60), colour);
    EXPECT_EQ(At(80 + 15, 60 + 23), colour);
    EXPECT_EQ(At(82, 62), 0u);  // inside the frame
}

TEST_F(HeroDrawTest, OnAnAnimatedPaletteTheBoxKeepsItsEntry) {
    g_LoadedStage.m_HeroBlockBoxShow = 1;
    g_LoadedStage.m_HeroBlockBoxColour = 2;
    Build();
    ColourEntries();
    dwBpp = 8;  // what the overlay reads; the drawing itself stays at 32 bits
    g_System.m_bColourAnimation8 = 1;
    for (int draw = 0; draw < 12; ++draw) hero.DrawHitBoxOverlay(&BackBuffer);
    g_System.m_bColourAnimation8 = 0;
    dwBpp = 32;
    EXPECT_EQ(hero.m_vOverlay[0].phase, 0);
}

class HeroViewTest : public HeroDrawTest {
protected:
    // A mask for a sight of 32 dots: (1280 + 64) x (960 + 64), dark, with
    // one marked dot.
    void MakeMask(int markX, int markY) {
        ASSERT_TRUE(DDCreateSurface(&mask, 1344, 1024, 1, 0));
        DDFillRect(&mask, 0, 0, 1344, 1024, 0x101010);
        DDFillRect(&mask, markX, markY, 1, 1, 0x00C000);
        scene.m_pViewMask = &mask;
    }
    void Sight(int shape, int facing) {
        cEdChara def;
        def.m_SightShape = static_cast<int8_t>(shape);
        def.m_SightRange = 3;  // 48 dots
        Build(def);
        hero.m_nFacing = facing;
    }
};

TEST_F(HeroViewTest, TheWindowOfTheMaskPutsItsCentreOnTheHero) {
    struct {
        int shape, facing, left;
        int maskX;
    } cases[] = {
        {1, 1, 100, 672 - 16 - 100},
        {3, 0, 100, 672 - 16 - 100},
        {2, 1, 100, 672 - 16 - 100 + 16 - 48},  // ahead of the hero by its sight
        {4, 0, 100, 672 - 16 - 100 - 16 + 48},
        {1, 1, -500, 1344 - 640},               // kept inside the mask
        {1, 1, 700, 0},
    };
    for (const auto& c : cases) {
        Sight(c.shape, c.facing);
        hero.m_rcScreen.left = c.left;
        const int maskY = 512 - 16 - 120;
        MakeMask(c.maskX, maskY);
        ClearBackBuffer();
        hero.DrawHeroOverlay(&BackBuffer);
        EXPECT_EQ(At(0, 0), 0x00C000u) << c.shape << " " << c.left;
        EXPECT_EQ(At(639, 479), 0x101010u);
        DDReleaseSurface(&mask);
    }
}

TEST_F(HeroViewTest, NothingWithoutASightOrAMask) {
    Sight(0, 1);
    MakeMask(0, 0);
    ClearBackBuffer();
    hero.DrawHeroOverlay(&BackBuffer);
    EXPECT_EQ(At(320, 240), 0u);
    Sight(1, 1);
    DDReleaseSurface(&mask);  // could not be made
    hero.DrawHeroOverlay(&BackBuffer);
    scene.m_pViewMask = nullptr;
    hero.DrawHeroOverlay(&BackBuffer);
    EXPECT_EQ(At(320, 240), 0u);
}

}  // namespace
}  // namespace t4test
