// Character drawing: the effect draw handlers probed by pixel on the back
// buffer (solid-colour cells), the frame a character shows, the dying
// character and the gauges.
#include "game/actors/chara_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/actors/chara.h"
#include "game/loading/game_system.h"
#include "game/loading/sequences.h"
#include "game/video/dd_pixels.h"
#include "game/video/dd_state.h"
#include "tests/game/actors/screen_fixture.h"

namespace t4test {
namespace {

const uint32_t kRed = TestColour(kPalRed);
const uint32_t kGreen = TestColour(kPalGreen);
const uint32_t kWhite = TestColour(kPalWhite);

// The screen's pixels of a rectangle, as stored.
std::vector<uint32_t> Pixels(int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    cSurfaceLock lock(&BackBuffer);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) out.push_back(ReadPixel(lock.Row(j), i, lock.BytesPerPixel()));
    return out;
}

// Whether some pixel of the rectangle differs from the back buffer's (0, 0).
bool AnyDrawnFast(int x, int y, int w, int h) {
    cSurfaceLock lock(&BackBuffer);
    const uint32_t background = ReadPixel(lock.Row(0), 0, lock.BytesPerPixel());
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (ReadPixel(lock.Row(j), i, lock.BytesPerPixel()) != background) return true;
    return false;
}

// ---- handlers on the renderer path and on 32-bit surfaces ----

class CharaDrawPathTest : public ScreenTest, public ::testing::WithParamInterface<Path> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartScreen(GetParam());
    }
};

TEST_P(CharaDrawPathTest, SplitBandsAreTheExtentInP4PartsRoundedUp) {
    CharaEffectTableScope fx({MakeCharaEffect(3, {5, 4, 4, 3}), MakeCharaEffect(3, {5, 4, 4, 0}),
                              MakeCharaEffect(2, {5, 4, 4, 3})});
    cTestChara& c = MakeChara(100, 100);
    c.m_CharaEffect.Start(1, 0, 0);
    c.DrawWithEffect(&BackBuffer, 0);
    // Bands of 11 columns: 0-10 down by 4, 11-21 up by 4; 22-31 make no
    // whole band.
    EXPECT_EQ(At(105, 103), 0u);
    EXPECT_EQ(At(105, 104), kRed);
    EXPECT_EQ(At(105, 135), kRed);
    EXPECT_EQ(At(115, 96), kRed);
    EXPECT_EQ(At(121, 127), kRed);
    EXPECT_EQ(At(121, 128), 0u);
    EXPECT_EQ(At(122, 110), 0u);

    // p4 = 0 counts as one part: one band of the whole width, moved down.
    Clear();
    c.m_CharaEffect.Start(2, 0, 0);
    c.DrawWithEffect(&BackBuffer, 0);
    EXPECT_EQ(At(131, 104), kRed);
    EXPECT_EQ(At(131, 103), 0u);

    // Split across: bands of 11 rows.
    Clear();
    c.m_CharaEffect.Start(3, 0, 0);
    c.DrawWithEffect(&BackBuffer, 0);
    EXPECT_EQ(At(104, 105), kRed);
    EXPECT_EQ(At(103, 105), 0u);
    EXPECT_EQ(At(96, 115), kRed);
    EXPECT_EQ(At(110, 122), 0u);
}

TEST_P(CharaDrawPathTest, EnlargeAt64CoversTwiceTheSizeOnTheSameCentre) {
    CharaEffectTableScope fx({MakeCharaEffect(11, {10, 64, 64})});
    cTestChara& c = MakeChara(100, 100);
    c.m_CharaEffect.Start(1, 0, 0);
    c.DrawWithEffect(&BackBuffer, 0);
    for (auto [x, y] : {std::pair{84, 84}, {147, 84}, {84, 147}, {147, 147}}) EXPECT_EQ(At(x, y), kRed) << x << "," << y;
    for (auto [x, y] : {std::pair{83, 100}, {148, 100}, {100, 83}, {100, 148}}) EXPECT_EQ(At(x, y), 0u) << x << "," << y;
}

TEST_P(CharaDrawPathTest, AnUnknownKindDrawsPlainAndTheKindsWithoutATimeEnd) {
    CharaEffectTableScope fx({MakeCharaEffect(99, {10}), MakeCharaEffect(-1, {10})});
    for (int id : {1, 2}) {
        Clear();
        cTestChara& c = MakeChara(100, 100);
        c.m_CharaEffect.Start(id, 0, 0);
        c.DrawWithEffect(&BackBuffer, 0);
        EXPECT_EQ(At(100, 100), kRed) << id;
        EXPECT_EQ(At(131, 131), kRed) << id;
        EXPECT_EQ(At(132, 131), 0u) << id;
    }
}

TEST_P(CharaDrawPathTest, WithHoldTheSamePictureIsDrawnAndNothingAdvances) {
    CharaEffectTableScope fx({MakeCharaEffect(4, {5, 0, 32, 2, 2})});
    cTestChara& c = MakeChara(100, 100);
    c.m_CharaEffect.Start(1, 0, 0);
    for (int i = 0; i < 5; ++i) c.DrawWithEffect(&BackBuffer, 0);
    const double value = c.m_CharaEffect.m_dValue;
    const int phase = c.m_CharaEffect.m_nCounter;
    EXPECT_EQ(phase, 5);
    Clear();
    c.DrawWithEffect(&BackBuffer, 1);
    const std::vector<uint32_t> first = Pixels(60, 60, 112, 112);
    Clear();
    c.DrawWithEffect(&BackBuffer, 1);
    EXPECT_EQ(Pixels(60, 60, 112, 112), first);
    EXPECT_EQ(c.m_CharaEffect.m_dValue, value);
    EXPECT_EQ(c.m_CharaEffect.m_nCounter, phase);
    c.DrawWithEffect(&BackBuffer, 0);
    EXPECT_GT(c.m_CharaEffect.m_dValue, value);
    EXPECT_EQ(c.m_CharaEffect.m_nCounter, phase + 1);
}

TEST_P(CharaDrawPathTest, ATransparentCharacterDrawsNothingButItsEffectRunsOut) {
    CharaEffectTableScope fx({MakeCharaEffect(1, {1, 0, 32})});
    cTestChara& c = MakeChara(100, 100);
    c.m_Def.m_Transparent = 1;
    c.m_CharaEffect.Start(1, 0, 0);
    int draws = 0;
    while (c.m_CharaEffect.m_sEffect != 0 && draws < 20) {
        c.DrawWithEffect(&BackBuffer, 0);
        ++draws;
    }
    EXPECT_EQ(c.m_CharaEffect.m_sEffect, 0);
    EXPECT_EQ(draws, 7);  // 6 frames of a tenth of a second, passed at the seventh advance
    EXPECT_FALSE(AnyDrawnFast(50, 50, 150, 150));
}

TEST_P(CharaDrawPathTest, StateOffsetsPickTheFrameAndTheInvincibleTintNeedsTheRenderer) {
    g_System.m_bInvincibleEffect = 1;
    cTestChara& c = MakeChara(100, 100);
    c.m_Def.m_AnimeSet = 1;
    c.m_Def.m_Flight = 1;
    c.DrawWithEffect(&BackBuffer, 0);
    EXPECT_EQ(At(110, 110), kGreen);  // frame 0 + 1 flying

    c.m_Def.m_Flight = 0;
    c.m_Def.m_Invincible = 1;
    c.m_Def.m_InvincibleColour = 3;  // the scene's tint 3 modulates by red
    c.DrawWithEffect(&BackBuffer, 0);
    EXPECT_EQ(At(110, 110), GetParam() == Path::D3D32 ? kRed : kWhite);  // frame 0 + 3 invincible

    // A number outside the table draws untinted.
    c.m_Def.m_InvincibleColour = 50;
    c.DrawWithEffect(&BackBuffer, 0);
    EXPECT_EQ(At(110, 110), kWhite);
}

TEST_P(CharaDrawPathTest, TheMarkCoversTheCharacterAndAPinnedCharacterStaysPut) {
    cTestChara& c = MakeChara(100, 100);
    c.m_Def.m_MarkDisplay = 1;
    c.m_bPinScreenX = 1;
    c.m_nPinX = 300;
    c.DrawWithEffect(&BackBuffer, 0);
    EXPECT_EQ(At(300, 100), TestColour(kPalCyan));
    EXPECT_EQ(At(331, 131), TestColour(kPalCyan));
    EXPECT_EQ(At(332, 131), 0u);
    EXPECT_EQ(c.m_rcScreen.right, 331);
}

INSTANTIATE_TEST_SUITE_P(Paths, CharaDrawPathTest, ::testing::Values(Path::D3D32, Path::DD32),
                         [](const ::testing::TestParamInfo<Path>& info) { return PathName(info.param); });

// ---- the lens work square by path and depth ----

class CharaLensTest : public ScreenTest, public ::testing::WithParamInterface<std::pair<Path, int>> {};

TEST_P(CharaLensTest, TheLensClearsASquareOf4gOr2g) {
    StartScreen(GetParam().first);
    const int side = GetParam().second;
    CharaEffectTableScope fx({MakeCharaEffect(12, {10, 5, 5, 0, 0})});
    DDSURFACEDATA* work = &screen.system[68];
    DDResolveSurface(&work);  // the renderer path links it to 67
    DDFillPal(work, kPalCyan);
    const uint32_t filled = PixelAt(work, 300, 300);
    cTestChara& c = MakeChara(100, 100);
    c.m_CharaEffect.Start(1, 0, 0);
    c.DrawWithEffect(&BackBuffer, 0);
    // g = trunc(sqrt(2) x 16) = 22.
    EXPECT_NE(PixelAt(work, side - 1, 40), filled);
    EXPECT_EQ(PixelAt(work, side, 40), filled);
    EXPECT_EQ(PixelAt(work, 40, side), filled);
}

INSTANTIATE_TEST_SUITE_P(Depths, CharaLensTest,
                         ::testing::Values(std::pair{Path::DD16, 88}, std::pair{Path::DD8, 44},
                                           std::pair{Path::DD32, 44}, std::pair{Path::D3D32, 88}),
                         [](const ::testing::TestParamInfo<std::pair<Path, int>>& info) {
                             return std::string(PathName(info.param.first));
                         });

// ---- every kind on every path ----

// Parameters at the kinds' defaults, so that each shows something within
// its first four frames (blinking starts invisible).
cEdCharaEffect DefaultEffect(int kind) {
    static const std::vector<std::vector<int>> params = {
        {},  {5, 0, 32}, {5, 0, 32, 4}, {5, 0, 32, 4}, {5, 0, 32, 2, 2}, {5, 0, 32, 2, 2}, {10, 2},
        {10, 0, 1440}, {10, 0, 1440}, {10, 0, 256}, {5, 32, 0, 2}, {10, 32, 64}, {10, 100, 5, 4, -4},
        {10, 1, 1, 16}, {10, 9999}, {10, 1, 8}, {10, 1, 4}};
    cEdCharaEffect e = MakeCharaEffect(kind, {});
    for (std::size_t i = 0; i < params[kind].size(); ++i) e.m_anParam[i] = params[kind][i];
    return e;
}

class CharaDrawSweepTest : public ScreenTest, public ::testing::WithParamInterface<Path> {};

TEST_P(CharaDrawSweepTest, EveryKindDrawsItsCellPlainAndScaled) {
    StartScreen(GetParam());
    CharaEffectTableScope fx({DefaultEffect(1), DefaultEffect(2), DefaultEffect(3), DefaultEffect(4),
                              DefaultEffect(5), DefaultEffect(6), DefaultEffect(7), DefaultEffect(8),
                              DefaultEffect(9), DefaultEffect(10), DefaultEffect(11), DefaultEffect(12),
                              DefaultEffect(13), DefaultEffect(14), DefaultEffect(15), DefaultEffect(16)});
    for (int size : {1, 2}) {
        for (int kind = 1; kind <= 16; ++kind) {
            cTestChara& c = MakeChara(200, 200, size);
            c.m_CharaEffect.Start(kind, 0, 0);
            bool drawn = false;
            for (int frame = 0; frame < 4 && !drawn; ++frame) {
                Clear();
                c.DrawWithEffect(&BackBuffer, 0);
                drawn = AnyDrawnFast(120, 120, 224, 224);
            }
            EXPECT_TRUE(drawn) << "kind " << kind << " size " << size;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CharaDrawSweepTest,
                         ::testing::Values(Path::D3D32, Path::D3D16, Path::DD8, Path::DD16, Path::DD32),
                         [](const ::testing::TestParamInfo<Path>& info) { return PathName(info.param); });

// ---- frames, death and gauges (32-bit surfaces) ----

class CharaDrawTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartScreen(Path::DD32);
    }
    // A run animation that shows `frame` and ends at its `frames`th advance.
    static sRunAnime RunAnime(int frame, int frames, int leadIn, int countdown) {
        sRunAnime e;
        e.anime.SetTable(cAnimTable{cAnimSeq{sAnimEntry{frame, frames, 0}, sAnimEntry{kAnimEnd, 0, 0}}});
        e.leadIn = leadIn;
        e.countdown = countdown;
        return e;
    }
};

TEST_F(CharaDrawTest, UntilALeadInReachesItsActionTheSmallestCountdownShows) {
    cTestChara& c = MakeChara(100, 100);
    c.m_lstRunAnimes.push_back(RunAnime(7, 100, 0, 0));  // the run-animation command's, at the front
    c.m_lstRunAnimes.push_back(RunAnime(8, 100, 1, 5));
    c.m_lstRunAnimes.push_back(RunAnime(9, 100, 1, 3));
    EXPECT_EQ(c.CurrentFrame(0), 9);
    EXPECT_EQ(c.m_lstRunAnimes.back().countdown, 2);
    // Held: nothing counts down.
    EXPECT_EQ(c.CurrentFrame(1), 9);
    EXPECT_EQ(c.m_lstRunAnimes.back().countdown, 2);
    // A paused entry is passed over.
    c.m_lstRunAnimes.back().paused = 1;
    EXPECT_EQ(c.CurrentFrame(1), 8);
}

TEST_F(CharaDrawTest, AnEntryWhoseAnimationEndsIsErased) {
    cTestChara& c = MakeChara(100, 100);
    c.m_lstRunAnimes.push_back(RunAnime(7, 3, 0, 0));
    EXPECT_EQ(c.CurrentFrame(0), 7);
    EXPECT_EQ(c.CurrentFrame(0), 7);
    EXPECT_EQ(c.m_lstRunAnimes.size(), 1u);
    c.CurrentFrame(0);  // the third advance reaches the end
    EXPECT_TRUE(c.m_lstRunAnimes.empty());
    EXPECT_EQ(c.CurrentFrame(0), c.m_Anime.GetFrame());
    // The frame shown picks the cell: frame 1 of the sheet is green.
    c.m_lstRunAnimes.push_back(RunAnime(1, 10, 0, 0));
    c.DrawWithEffect(&BackBuffer, 0);
    EXPECT_EQ(At(110, 110), kGreen);
}

TEST_F(CharaDrawTest, ABlinkStartsInvisible) {
    CharaEffectTableScope fx({MakeCharaEffect(6, {10, 2})});
    cTestChara& c = MakeChara(100, 100);
    c.m_CharaEffect.Start(1, 0, 0);
    std::vector<bool> shown;
    for (int i = 0; i < 7; ++i) {
        Clear();
        c.DrawWithEffect(&BackBuffer, 0);
        shown.push_back(At(110, 110) == kRed);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true, false, false}));
}

TEST_F(CharaDrawTest, DyingCharacters) {
    CharaEffectTableScope fx({MakeCharaEffect(1, {1, 0, 32})});
    // A computer character without a death effect is dropped at once; with
    // one, when the effect has run out.
    cTestChara& npc = MakeChara(100, 100);
    npc.UpdateScreenRect();
    EXPECT_EQ(npc.DrawDying(&BackBuffer, 0), 1);
    npc.m_CharaEffect.Start(1, 0, 0);
    int draws = 1;
    while (npc.DrawDying(&BackBuffer, 0) == 0 && draws < 20) ++draws;
    EXPECT_EQ(draws, 7);
    EXPECT_EQ(npc.m_CharaEffect.m_sEffect, 0);

    // The hero without one ends on its 61st unheld draw at 60 frames a
    // second; held draws do not count.
    cTestChara& hero = MakeChara(100, 100);
    hero.m_nControl = 0;
    for (int i = 1; i <= 60; ++i) {
        EXPECT_EQ(hero.DrawDying(&BackBuffer, 0), 0) << i;
        EXPECT_EQ(hero.DrawDying(&BackBuffer, 1), 0) << i;
    }
    EXPECT_EQ(hero.DrawDying(&BackBuffer, 0), 1);
    // With a death effect the second starts when the effect has run out:
    // 7 draws of the effect, then 60 of waiting.
    hero.m_nDeathWait = 0;
    hero.m_CharaEffect.Start(1, 0, 0);
    draws = 1;
    while (hero.DrawDying(&BackBuffer, 0) == 0 && draws < 200) ++draws;
    EXPECT_EQ(draws, 7 + 61);
}

class GaugeTest : public CharaDrawTest {
protected:
    uint32_t Row(int row) { return TestColour(kPalGauge + row); }
};

TEST_F(GaugeTest, ShownValue16UsesTheLowRowAnd17TheNormalRow) {
    cTestChara& c = MakeChara(100, 100);
    c.UpdateScreenRect();
    // The bar starts 25 dots left of the graphic's centre, 3 dots above it.
    const int x = 100 + 16 - 25, y = 97;
    for (auto [shown, row] : {std::pair{16, 2}, std::pair{17, 1}}) {
        Clear();
        c.m_HpGauge = sGauge{10, 0, 0, shown};
        c.DrawHpGauge(&BackBuffer);
        EXPECT_EQ(At(x, y), Row(row)) << shown;
        EXPECT_EQ(At(x + shown - 1, y + 1), Row(row)) << shown;
        EXPECT_EQ(At(x + shown, y), Row(0)) << shown;
        EXPECT_EQ(At(x + 49, y), Row(0)) << shown;
        EXPECT_EQ(At(x + 50, y), 0u) << shown;
        EXPECT_EQ(At(x, y + 2), 0u) << shown;
    }
}

TEST_F(GaugeTest, AGaugeShowsFor120FramesAndItsChangeMeltsOverTheFirst60) {
    cTestChara& c = MakeChara(100, 100);
    c.UpdateScreenRect();
    c.m_Def.m_HP = 50;
    c.m_nHp = 50;
    c.ChangeHp(-12, 0, 1);
    const int x = 91, y = 97;
    c.DrawHpGauge(&BackBuffer);
    EXPECT_EQ(At(x + 37, y), Row(1));
    EXPECT_EQ(At(x + 38, y), Row(3));  // the loss, after the bar
    EXPECT_EQ(At(x + 49, y), Row(3));
    for (int i = 2; i <= 30; ++i) c.DrawHpGauge(&BackBuffer);
    Clear();
    c.DrawHpGauge(&BackBuffer);  // the 31st: 6 dots of loss left
    EXPECT_EQ(At(x + 43, y), Row(3));
    EXPECT_EQ(At(x + 44, y), Row(0));
    for (int i = 32; i <= 61; ++i) c.DrawHpGauge(&BackBuffer);
    EXPECT_EQ(c.m_HpGauge.perFrame, 0.0);
    for (int i = 62; i <= 120; ++i) {
        Clear();
        c.DrawHpGauge(&BackBuffer);
        ASSERT_EQ(At(x, y), Row(1)) << i;
    }
    Clear();
    c.DrawHpGauge(&BackBuffer);
    EXPECT_EQ(At(x, y), 0u);
    // A gain shows before the bar's end; a dead character shows no bar.
    c.ChangeHp(6, 0, 1);
    Clear();
    c.DrawHpGauge(&BackBuffer);
    EXPECT_EQ(At(x + 43, y), Row(4));
    EXPECT_EQ(At(x + 38, y), Row(4));
    EXPECT_EQ(At(x + 37, y), Row(1));
    c.m_bDead = 1;
    Clear();
    c.DrawHpGauge(&BackBuffer);
    EXPECT_EQ(At(x, y), 0u);
}

TEST_F(GaugeTest, TheSpGaugeSits4DotsAboveTheHpGauge) {
    cTestChara& c = MakeChara(100, 100);
    c.UpdateScreenRect();
    c.m_HpGauge = sGauge{10, 0, 0, 30};
    c.m_SpGauge = sGauge{10, 0, 0, 20};
    c.DrawHpGauge(&BackBuffer);
    c.DrawSpGauge(&BackBuffer);
    EXPECT_EQ(At(91 + 25, 97), Row(1));
    EXPECT_EQ(At(91 + 25, 93), Row(0));
    EXPECT_EQ(At(91 + 19, 93), Row(1));
    EXPECT_EQ(At(91, 95), 0u);
}

}  // namespace
}  // namespace t4test
