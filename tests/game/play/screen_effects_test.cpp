// The screen effects and the screen colour of play, and the database
// bitmaps and light mask the play scene makes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/actors/effect_states.h"
#include "game/loading/game_records.h"
#include "game/shell/game_globals.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "model/command.h"
#include "tests/game/play/draw_fixture.h"
#include "tests/game/video/video_fixture.h"

namespace t4test {
namespace {

// Every test of this suite runs once on the renderer path and once on the 32-bit surface path.
class ScreenEffects : public DrawTest, public ::testing::WithParamInterface<DrawPath> {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        StartDrawing(GetParam());
        stage.Hero(1, 5, true);
    }
    // Entry 1 of the screen-effect table of the kind and p1..p5, started.
    void StartEffect(cPlayScene& s, int kind, std::initializer_list<int> params) {
        cEdScrEffect e;
        e.m_nKind = kind;
        int i = 0;
        for (int p : params) e.m_anParam[i++] = p;
        // The table is given two entries so that entry 1 exists, and entry 0 is left at its
        // default.
        g_Database.m_vScrEffect.assign(2, cEdScrEffect());
        g_Database.m_vScrEffect.At(1) = e;
        g_Database.m_vScrEffectRev = g_Database.m_vScrEffect;
        BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
        s.m_ScreenEffect.Start(1, 0, 0);
    }
    // Calls until the effect ends; the call that ended it (0: not in 100).
    int CallsToEnd(cPlayScene& s) {
        // The loop is capped at 100 calls so that an effect that never ends yields 0 instead of
        // looping forever.
        for (int call = 1; call <= 100; ++call) {
            s.RunScreenEffect(0);
            if (s.m_ScreenEffect.m_sEffect == 0) return call;
        }
        return 0;
    }
    // A frame drawn as the scene draws it while an effect runs (into the
    // virtual back buffer): blue with a red column x..x+w-1.
    void Frame(int x, int w = 1) {
        DDUseVirBackBuffer(1);
        DDFillPal(&BackBuffer, kBlue);
        DDFillRectPal(&BackBuffer, x, 0, w, 480, kRed);
    }
    int RedColumn(int y = 240) {
        // This scans one row from the left and returns the first red pixel, or -1 if there is
        // none.
        for (int x = 0; x < 640; ++x)
            if (At(x, y) == Colour(kRed)) return x;
        return -1;
    }

    cStageBuilder stage{20, 15};
};

INSTANTIATE_TEST_SUITE_P(Paths, ScreenEffects, ::testing::Values(DrawPath::Renderer, DrawPath::Surface32),
                         [](const ::testing::TestParamInfo<DrawPath>& i) { return DrawPathName(i.param); });

TEST_P(ScreenEffects, CountingKindsEndAfterTheirTime) {
    cPlayScene& s = StartStage(stage);
    // For p2 of 4 and p3 of 2, kinds 1, 2, 3 and 8 end on the same call for each p1 from 1 to 5.
    const int ends[] = {12, 19, 25, 30, 36};
    for (int kind : {1, 2, 3, 8}) {
        for (int p1 = 1; p1 <= 5; ++p1) {
            StartEffect(s, kind, {p1, 4, 2, 0, 0});
            EXPECT_EQ(CallsToEnd(s), ends[p1 - 1]) << "kind " << kind << " p1 " << p1;
        }
    }
    // Kind 8 with p1 of 0 and p2 of 6 ends on the seventh call.
    StartEffect(s, 8, {0, 6});
    EXPECT_EQ(CallsToEnd(s), 7);
}

TEST_P(ScreenEffects, EntriesWithNothingToDivideByEndAtOnceUntransformed) {
    cPlayScene& s = StartStage(stage);
    struct sCase {
        int kind;
        std::initializer_list<int> params;
    };
    for (const sCase& c : {sCase{1, {0, 0, 0, 100, 0}}, sCase{4, {10, 0, 20, 0}}, sCase{5, {10, 0, 20, -3}},
                           sCase{13, {-1, 4, 8}}}) {
        StartEffect(s, c.kind, c.params);
        Frame(100);
        s.RunScreenEffect(0);
        EXPECT_EQ(s.m_ScreenEffect.m_sEffect, 0) << c.kind;
        // Whatever the kind, the frame is left as drawn, with the red column still at x 100.
        EXPECT_EQ(RedColumn(), 100) << c.kind;
    }
}

TEST_P(ScreenEffects, AShakeSwingsBetweenItsBounds) {
    cPlayScene& s = StartStage(stage);
    StartEffect(s, 2, {1, 8, 2});
    // The four calls of this shake move the frame by 0, 8, -2 and -8 pixels.
    for (int offset : {0, 8, -2, -8}) {
        Frame(100);
        s.RunScreenEffect(0);
        EXPECT_EQ(RedColumn(), 100 + offset);
    }
    // Held: drawn where it is, nothing moves.
    Frame(100);
    s.RunScreenEffect(1);
    Frame(100);
    s.RunScreenEffect(1);
    // Both held calls draw at offset +2, so holding neither advances the swing nor resets it.
    EXPECT_EQ(RedColumn(), 100 + 2);
}

TEST_P(ScreenEffects, SplitsCircleAndEnlargeDrawWhatTheyShould) {
    cPlayScene& s = StartStage(stage);
    // Seven bands of 69 rows: six are drawn, the last 66 rows stay colour 16.
    StartEffect(s, 4, {10, 0, 0, 7});
    // x 700 lies past the 640-pixel width, so the whole visible frame is blue.
    Frame(700);
    s.RunScreenEffect(0);
    // Six bands of 69 rows end at row 6 * 69 - 1 = 413, and rows 414 to 479 are the 66 left grey.
    EXPECT_EQ(At(320, 413), Colour(kBlue));
    EXPECT_EQ(At(320, 414), Colour(kGrey));
    EXPECT_EQ(At(320, 479), Colour(kGrey));

    StartEffect(s, 10, {10, 0, 0, 1});
    Frame(700);
    s.RunScreenEffect(0);
    // This point is 16 pixels inside the hero's screen rectangle from its top-left corner.
    EXPECT_EQ(At(Hero().m_rcScreen.left + 16, Hero().m_rcScreen.top + 16), Colour(kGrey));

    // Twice the size on a hero near the left edge: the source starts at x 0.
    Hero().m_rcScreen.left = 4;
    Hero().m_rcScreen.top = 224;
    StartEffect(s, 11, {10, 1280, 1280});
    Frame(0, 2);
    s.RunScreenEffect(0);
    // Doubled from x 0, the two red source columns become screen columns 0 to 3, and column 4 is
    // blue.
    EXPECT_EQ(At(3, 240), Colour(kRed));
    EXPECT_EQ(At(4, 240), Colour(kBlue));
}

TEST_P(ScreenEffects, ABlinkHidesTheStageSevenFramesThenShowsSixHidesSix) {
    stage.Block(3, 3);
    cPlayScene& s = StartStage(stage);
    const int bx = (3 + 10) * 32 - static_cast<int>(s.m_AxisX.m_dPos) + 16;
    const int by = (3 + 10) * 32 - static_cast<int>(s.m_AxisY.m_dPos) + 16;
    StartEffect(s, 8, {100, 6});
    std::string seen;
    for (int frame = 0; frame < 19; ++frame) {
        s.DrawScene(1, 0, 0, 0);
        seen += At(bx, by) == Colour(kYellow) ? 'S' : 'h';
    }
    // The block is hidden for 7 frames, shown for 6 and hidden for 6 again.
    EXPECT_EQ(seen, "hhhhhhhSSSSSShhhhhh");
}

class ScreenColour : public DrawTest {
protected:
    // A scene on a path; a restore first, which does nothing while no
    // colour was set (the 32-bit surface path has no such guard).
    cPlayScene& Scene(DrawPath p) {
        StartDrawing(p);
        stage.Hero(5, 5, true);
        cPlayScene& s = StartStage(stage);
        const int32_t restore[8] = {0, 0, 0, 0, 1, 1, 0, 0};
        s.m_ScreenColor.Set(restore);
        EXPECT_EQ(s.m_ScreenColor.m_bActive, p == DrawPath::Surface32 ? 1 : 0);
        return s;
    }
    cStageBuilder stage{20, 15};
};

TEST_F(ScreenColour, OnTheRendererTheTintFadesInAndHolds) {
    cPlayScene& s = Scene(DrawPath::Renderer);

    const int32_t red[8] = {255, 0, 0, 100, 0, 1, 0, 0};
    s.m_ScreenColor.Set(red);
    std::vector<int> levels;
    for (int frame = 0; frame < 9; ++frame) {
        s.DrawScreenColor(0);
        levels.push_back(s.m_ScreenColor.m_nLevel);
    }
    // The level drops by 255 / 6 each call, truncated (255, 212.5, 170, 127.5, ...), reaches 0 on
    // the seventh call and stays there while the colour remains active.
    EXPECT_EQ(levels, (std::vector<int>{255, 212, 170, 127, 85, 42, 0, 0, 0}));
    EXPECT_EQ(s.m_ScreenColor.m_bActive, 1);

    // Held: drawn, not advanced.
    s.m_ScreenColor.Set(red);
    s.DrawScreenColor(0);
    s.DrawScreenColor(0);
    DDFillPal(&BackBuffer, kWhite);
    s.DrawScreenColor(1);
    s.DrawScreenColor(1);
    // Only the two unheld calls advanced the counter, yet the held calls still tinted the white
    // buffer.
    EXPECT_EQ(s.m_ScreenColor.m_nCounter, 2);
    EXPECT_NE(At(10, 10), Colour(kWhite));

    const int32_t none[8] = {255, 0, 0, 0, 0, 1, 0, 0};
    s.m_ScreenColor.Set(none);
    // After eight calls with this set, the colour is no longer active.
    for (int frame = 0; frame < 8; ++frame) s.DrawScreenColor(0);
    EXPECT_EQ(s.m_ScreenColor.m_bActive, 0);
}

TEST_F(ScreenColour, On8BitsThePaletteIsTintedAndOtherDepthsSwitchItOff) {
    cPlayScene& s = Scene(DrawPath::Surface8);

    DDFillPal(&BackBuffer, kWhite);
    const int32_t black[8] = {0, 0, 0, 100, 0, 0, 0, 0};
    s.m_ScreenColor.Set(black);
    s.DrawScreenColor(1);  // held: the palette is left alone
    DDFlip();
    // Only the RGB bits are compared; the top byte is masked off.
    EXPECT_EQ(presenter.Pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    s.DrawScreenColor(0);
    DDFlip();
    // A single unheld call tints the palette fully at once and ends the colour.
    EXPECT_EQ(presenter.Pixel(10, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(s.m_ScreenColor.m_bActive, 0);  // set at once, then over
}

TEST_F(ScreenColour, OtherSurfaceDepthsSwitchItOffOnItsFirstFrame) {
    cPlayScene& s = Scene(DrawPath::Surface32);
    const int32_t black[8] = {0, 0, 0, 100, 0, 1, 0, 0};
    s.m_ScreenColor.Set(black);
    DDFillPal(&BackBuffer, kWhite);
    s.DrawScreenColor(0);
    // On this path the first call just switches the colour off and draws nothing, so white stays.
    EXPECT_EQ(s.m_ScreenColor.m_bActive, 0);
    EXPECT_EQ(At(10, 10), Colour(kWhite));
}

// ---- the database bitmaps and the light mask ----

class PlayBitmaps : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        StartDrawing(DrawPath::Surface32);
        // The test bitmap is 128 by 32 pixels of plain red, written as a 24-bit file.
        std::vector<uint32_t> pixels(128 * 32, 0xFF0000);
        folder.Write("bmp/a.bmp", Bmp24(128, 32, pixels));
        stage.Hero(5, 5, true);
    }
    cStageBuilder stage{20, 15};
};

TEST_F(PlayBitmaps, ExclusiveBitmapsFromEntryOneFourSurfacesEach) {
    cPlayScene& s = StartStage(stage);
    for (int entries : {0, 1}) {
        g_Database.m_vBmpCharaExc.assign(entries, cEdBmpCharaExc());
        s.LoadSpecialBitmaps();
        // With zero or one entry there is nothing to load, because loading starts at entry 1.
        EXPECT_EQ(s.m_vExcSurfaces.Size(), 0) << entries;
        EXPECT_EQ(s.m_vExcLoads.Size(), 0) << entries;
    }
    g_Database.m_vBmpCharaExc.assign(2, cEdBmpCharaExc());
    cEdBmpCharaExc& giant = g_Database.m_vBmpCharaExc.At(1);
    giant.m_strPath = "bmp\\a.bmp";
    giant.m_bGiant = 1;
    giant.m_nGiantScale = 2;
    s.LoadSpecialBitmaps();
    ASSERT_EQ(s.m_vExcSurfaces.Size(), 4);
    // Entry 1 fills four slots: the even slots have no mirror width and the odd ones a mirror
    // width of 64, while slots 2 and 3 use the second memory kind and alias slots 0 and 1.
    const int mirror[4] = {0, 64, 0, 64};
    const int memory[4] = {0, 0, 1, 1};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(s.m_vExcLoads.At(j).nMirrorW, mirror[j]) << j;
        EXPECT_EQ(s.m_vExcLoads.At(j).nMemory, memory[j]) << j;
        EXPECT_EQ(s.m_vExcSurfaces.At(j).nWidth, 128) << j;
    }
    EXPECT_EQ(s.m_vExcSurfaces.At(2).lpAlias, &s.m_vExcSurfaces.At(0));
    EXPECT_EQ(s.m_vExcSurfaces.At(3).lpAlias, &s.m_vExcSurfaces.At(1));
}

TEST_F(PlayBitmaps, ASwordWithoutItsRightBitmapLoadsTheLeftOnes) {
    cPlayScene& s = StartStage(stage);
    g_Database.m_vSwordType.assign(1, cEdSwordType());
    g_Database.m_vSwordType.At(0).m_strPathLeft = "bmp\\a.bmp";
    g_Database.m_vSwordType.At(0).m_strPathRight = "";
    g_Database.m_vEffect.assign(3, cEdEffect());
    g_Database.m_vEffect.At(2).m_strPath = "bmp\\a.bmp";
    s.LoadSwords();
    s.LoadEffects();
    ASSERT_EQ(s.m_vSwordSurfaces.Size(), 4);
    const int width[4] = {128, 0, 128, 0};
    // Without a right-hand path, slots 1 and 3 stay at width 0 and slot 3 aliases slot 1.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(s.m_vSwordSurfaces.At(j).nWidth, width[j]) << j;
    EXPECT_EQ(s.m_vSwordSurfaces.At(3).lpAlias, &s.m_vSwordSurfaces.At(1));
    // Effect entries 1 and 2 take two slots each. Entry 2's file is in slot 2, its alias in slot
    // 3, and slot 3's load may fail.
    ASSERT_EQ(s.m_vEffectSurfaces.Size(), 4);
    EXPECT_EQ(s.m_vEffectSurfaces.At(0).nWidth, 0);  // entry 1 names no file
    EXPECT_EQ(s.m_vEffectSurfaces.At(2).nWidth, 128);
    EXPECT_EQ(s.m_vEffectSurfaces.At(3).lpAlias, &s.m_vEffectSurfaces.At(2));
    EXPECT_EQ(s.m_vEffectLoads.At(3).bMayFail, 1);
}

TEST_F(PlayBitmaps, TheLightMaskIsDarkWithAHoleOfTheRadius) {
    struct sCase {
        int shape;
        int radius;
        int size;
        bool hole;
    };
    cPlayScene& s = StartStage(stage);
    for (const sCase& c : {sCase{3, 48, 96, true}, sCase{1, 48, 96, true}, sCase{3, 0, 0, false},
                           sCase{1, -5, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " radius " << c.radius);
        Hero().m_Def.m_SightShape = static_cast<int8_t>(c.shape);
        Hero().m_nSight = c.radius;
        s.BuildLightSurfaces();
        DDSURFACEDATA* mask = s.m_pViewMask;
        ASSERT_EQ(mask, &g_SystemSurfaces[65]);
        // A radius of r adds 2r to both sides of the 1280 by 960 mask, so 48 gives 1376 by 1056. A
        // radius of 0 or below adds nothing and leaves no hole.
        EXPECT_EQ(mask->nWidth, 1280 + c.size);
        EXPECT_EQ(mask->nHeight, 960 + c.size);
        const uint32_t dark = Colour(kGrey);
        const int cx = mask->nWidth / 2, cy = mask->nHeight / 2;
        EXPECT_EQ(RgbAt(mask, cx, cy) == dark, !c.hole);
        EXPECT_EQ(RgbAt(mask, 0, 0), dark);
        if (c.shape == 3 && c.hole) {
            // For shape 3 the hole covers x 640 to 735 and y 480 to 575, a square of 2 * 48 = 96
            // pixels, with dark on either side.
            EXPECT_NE(RgbAt(mask, 640, 480), dark);
            EXPECT_EQ(RgbAt(mask, 639, 480), dark);
            EXPECT_NE(RgbAt(mask, 735, 575), dark);
            EXPECT_EQ(RgbAt(mask, 736, 575), dark);
        }
    }
}

}  // namespace
}  // namespace t4test
