/*
 * Checks the effect and picture objects: where a hit effect is centred and how far it is jittered,
 * how many draws an animation or timed picture lasts, how a held play changes that count, what
 * happens with an effect number outside the table, and which pixels reach the back buffer.
 * EffectObjectTest installs a three-entry effect table for its scope and counts close-hook calls.
 * EffectDrawTest adds real surfaces and a picture and releases them in TearDown. The expected
 * jitter is recomputed by seeding a separate cRandom with the seed that g_Random got just before
 * the effect was built.
 */
#include "game/actors/effect_objects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "game/actors/graphic_cells.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_surface.h"
#include "model/random.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/game/actors/test_play_scene.h"

using t4test::cTestPlayScene;
using t4test::EffectTableScope;
using t4test::MakeEffect;

namespace {

// Effect 1: 32 x 32 cells, two frames of a tenth; effect 2 the same with
// giant drawing allowed; effect 3 has no frames.
class EffectObjectTest : public ::testing::Test {
protected:
    EffectObjectTest()
        : effects{MakeEffect(32, 32, {{0, 1}, {1, 1}}), MakeEffect(32, 32, {{0, 1}}, true), MakeEffect(32, 32, {})} {
        scene.m_vEffectSurfaces.resize(6);
    }
    // The two numbers the hit jitter takes after seeding, as offsets for a size step m.
    static std::pair<int, int> Jitter(uint32_t seed, int m) {
        // Replays the two draws expected from g_Random, x first and then y. Next() % (8m + 1)
        // gives 0..8m, and 4m is taken off, so with m = 1 each draw falls in -4..4 and with m = 3
        // in -12..12.
        cRandom r(seed);
        const int a = r.Next() % (8 * m + 1) - 4 * m;
        const int b = r.Next() % (8 * m + 1) - 4 * m;
        return {a, b};
    }

    cTestPlayScene scene;
    EffectTableScope effects;
    t4test::CloseHookCounter closes;
};

TEST_F(EffectObjectTest, AHitIsCentredOnTheOverlapAndJittered) {
    const sBox victim{100, 100, 131, 131};
    struct {
        sBox attacker;
        double centreX, centreY;
    } cases[] = {
        {{120, 110, 200, 150}, 120 + 6, 110 + 11},  // overlap 120..131 x 110..131
        {{500, 500, 520, 520}, 0, 0},               // no overlap: the stage origin
    };
    for (uint32_t seed : {0u, 1u, 12345u}) {
        for (const auto& c : cases) {
            g_Random.Seed(seed);
            cEffectObject e(1, victim, c.attacker, 1);
            const auto j = Jitter(seed, 1);
            // The effect is 32 wide, so m_dX + 16 is its centre. In the first case the overlap
            // 120..131 by 110..131 is expected to centre at 126, 121 before jitter.
            EXPECT_EQ(e.m_dX + 16, c.centreX + j.first);
            EXPECT_EQ(e.m_dY + 16, c.centreY + j.second);
            EXPECT_LE(std::abs(j.first), 4);
            EXPECT_EQ(e.m_nW, 32);
            EXPECT_EQ(e.m_bScaled, 0);
        }
    }
    EXPECT_EQ(closes.count, 0);
}

TEST_F(EffectObjectTest, AGiantAttackerDrawsLargerCellsAndJittersFurther) {
    const sBox a{0, 0, 10, 10};
    g_Random.Seed(7);
    // Size step 3 on entry 2, which allows giant drawing, scales the 32-pixel cells to 96 and
    // widens the jitter to ±12.
    cEffectObject giant(2, a, a, 3);
    const auto j = Jitter(7, 3);
    EXPECT_EQ(giant.m_nW, 96);
    EXPECT_EQ(giant.m_nH, 96);
    EXPECT_EQ(giant.m_bScaled, 1);
    // Box a spans 0..10, so its centre is 5. The 96-wide effect starts 48 to the left of that
    // centre, plus the jitter.
    EXPECT_EQ(giant.m_dX, 0 + 5 - 48 + j.first);
    EXPECT_LE(std::abs(j.first), 12);

    cEffectObject plain(1, a, a, 3);  // not allowed: drawn at its own size
    EXPECT_EQ(plain.m_nW, 32);
    EXPECT_EQ(plain.m_bScaled, 0);
}

TEST_F(EffectObjectTest, DrawAdvancesUntilTheSequenceEnds) {
    // Cell 0 for 5 draws, cell 1 for 6, then the end.
    cEffectObject e(1, 0, 0, 32, 32, 0);
    EXPECT_EQ(e.m_bScaled, 0);
    // Two frames of a tenth come to 11 draws that return 0, and the 12th returns 1.
    for (int n = 1; n <= 11; ++n) ASSERT_EQ(e.Draw(&BackBuffer, 0), 0) << n;
    EXPECT_EQ(e.Draw(&BackBuffer, 0), 1);

    cEffectObject held(1, 0, 0, 32, 32, 0);
    // A held, unscaled effect does not advance, so 50 draws never end it. A scaled effect (last
    // constructor argument 1) still ends at its 12th draw.
    for (int n = 1; n <= 50; ++n) ASSERT_EQ(held.Draw(&BackBuffer, 1), 0) << "the play is held";
    cEffectObject runsHeld(1, 0, 0, 64, 64, 1);
    EXPECT_EQ(runsHeld.m_bScaled, 1);
    for (int n = 1; n <= 11; ++n) ASSERT_EQ(runsHeld.Draw(&BackBuffer, 1), 0) << n;
    EXPECT_EQ(runsHeld.Draw(&BackBuffer, 1), 1);

    cEffectObject empty(3, 0, 0, 32, 32, 0);
    EXPECT_EQ(empty.Draw(&BackBuffer, 0), 1);
    EXPECT_EQ(closes.count, 0);
}

TEST_F(EffectObjectTest, AnEffectOutsideTheTableIsReportedAndEntryZeroStandsIn) {
    // 9 is outside the three-entry table, so the close hook is called and entry 0 stands in.
    cEffectObject e(9, 0, 0, 32, 32, 0);
    EXPECT_GE(closes.count, 1);
    EXPECT_EQ(e.m_Anime.Table().size(), 1u);
    EXPECT_EQ(e.Draw(&BackBuffer, 0), 1) << "entry 0 has no frames";
}

TEST_F(EffectObjectTest, APictureForSixtyFramesGoesAtItsSixtyFirstDraw) {
    cPictureObject p;
    // With kPictureForFrames and 60, the picture lasts 60 counted draws. Held draws (third
    // argument 1) are not counted.
    p.Init(1, 0, 0, 8, 8, 0, 0, 100, kPictureForFrames, 60, 0, 0, 0);
    for (int n = 1; n <= 10; ++n) ASSERT_EQ(p.Draw(&BackBuffer, nullptr, 1), 0) << "held: no count";
    for (int n = 1; n <= 60; ++n) ASSERT_EQ(p.Draw(&BackBuffer, nullptr, 0), 0) << n;
    EXPECT_EQ(p.Draw(&BackBuffer, nullptr, 0), 1);

    cPictureObject forever;
    forever.Init(1, 0, 0, 8, 8, 0, 0, 50, 0, 1, 0, 0, 0);
    EXPECT_EQ(forever.m_bScaled, 1);
    for (int n = 1; n <= 100; ++n) ASSERT_EQ(forever.Draw(&BackBuffer, nullptr, 0), 0);
}

// Drawing on the surface path: what lands on the back buffer.
class EffectDrawTest : public t4test::ActorDrawTest {
protected:
    void TearDown() override {
        // The surfaces are released and the global stretch flag is cleared before the base
        // TearDown, so later tests start unstretched.
        for (DDSURFACEDATA& sd : scene.m_vEffectSurfaces) DDReleaseSurface(&sd);
        DDReleaseSurface(&picture);
        g_VideoStretch = false;
        ActorDrawTest::TearDown();
    }

    cTestPlayScene scene;
    EffectTableScope effects{MakeEffect(8, 8, {{1, 1}})};
    DDSURFACEDATA picture;
};

TEST_F(EffectDrawTest, APictureFixedOnScreenKeepsItsPlaceWhileTheViewScrolls) {
    LoadHalves(&picture, "p.bmp", 4, 4, 0x336699, 0x336699);
    cPictureObject moving, fixed;
    moving.Init(1, 330, 340, 4, 4, 0, 0, 100, 0, 0, 0, 0, 0);
    // The two pictures differ only in the sixth argument; 1 fixes the picture on screen.
    fixed.Init(1, 330, 340, 4, 4, 1, 0, 100, 0, 0, 0, 0, 0);
    for (cPictureObject* p : {&moving, &fixed}) {
        ClearBackBuffer();
        p->Draw(&BackBuffer, &picture, 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 10, 20), 0x336699u);
    }
    // Scrolling the axes moves only the non-fixed picture, to cover 5, 18 and leave 9, 21 clear.
    // The fixed picture stays at 10, 20.
    scene.m_AxisX.m_dPos = 325.5;
    scene.m_AxisY.m_dPos = 322;
    ClearBackBuffer();
    moving.Draw(&BackBuffer, &picture, 0);
    EXPECT_EQ(RgbAt(&BackBuffer, 5, 18), 0x336699u);
    EXPECT_EQ(RgbAt(&BackBuffer, 9, 21), 0u);
    ClearBackBuffer();
    fixed.Draw(&BackBuffer, &picture, 0);
    EXPECT_EQ(RgbAt(&BackBuffer, 10, 20), 0x336699u);
    EXPECT_EQ(RgbAt(&BackBuffer, 5, 18), 0u);
}

TEST_F(EffectDrawTest, AnEffectDrawsItsCellFromTheSurfaceOfTheSetInUse) {
    // Entry 1: its video-memory surface holds cells 0 red and 1 green, its
    // system-memory surface cells 0 blue and 1 yellow.
    scene.m_vEffectSurfaces.resize(2);
    LoadHalves(&scene.m_vEffectSurfaces[0], "e0.bmp", 16, 8, 0xC00000, 0x00C000);
    LoadHalves(&scene.m_vEffectSurfaces[1], "e1.bmp", 16, 8, 0x0000C0, 0xC0C000);
    struct {
        int w;
        bool stretch;
        uint32_t expected;
    } cases[] = {{8, false, 0x00C000u}, {16, false, 0xC0C000u}, {16, true, 0x00C000u}};
    // Entry 1 draws cell 1. At its own size of 8 it is expected to use the first surface (green);
    // doubled to 16 it uses the second (yellow), unless g_VideoStretch brings it back to the
    // first.
    for (const auto& c : cases) {
        g_VideoStretch = c.stretch;
        cEffectObject e(1, 330, 330, c.w, c.w, 0);
        ClearBackBuffer();
        EXPECT_EQ(e.Draw(&BackBuffer, 0), 0);
        EXPECT_EQ(RgbAt(&BackBuffer, 10, 10), c.expected) << c.w << " " << c.stretch;
        EXPECT_EQ(RgbAt(&BackBuffer, 10 + c.w - 1, 10 + c.w - 1), c.expected);
        // The first pixel past the square stays clear, so the draw is exactly w wide.
        EXPECT_EQ(RgbAt(&BackBuffer, 10 + c.w, 10), 0u);
    }
}

}  // namespace
