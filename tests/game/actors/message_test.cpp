// The message window: variable escapes, positions, clamping, the zoom-in,
// the timed end, targets that leave play and the refresh.
#include "game/actors/message.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/actors/chara.h"
#include "game/loading/game_story.h"
#include "game/video/dd_font.h"
#include "tests/game/actors/screen_fixture.h"

namespace t4test {
namespace {

// Common variables and stage variables for a test.
class VariablesTest : public ::testing::Test {
protected:
    // Every test starts with all kStoryCommonVars common variables at 0.
    VariablesTest() { g_Story.m_CommonVars.assign(kStoryCommonVars, 0); }
    // Works on a copy, since ExpandMessageVariables rewrites its argument in place.
    std::string Expanded(std::string text) {
        ExpandMessageVariables(text);
        return text;
    }
    cTestPlayScene scene;
};

TEST_F(VariablesTest, Escapes) {
    g_Story.m_CommonVars[1] = 7;
    scene.m_vStageVars[2] = 42;
    // "_n" pads to n places, "z" pads with zeros, "p" adds a plus sign, and lower case works too.
    // The closing dot may be left out before another character or at the end. Unknown letters,
    // index 0, indices out of range and a bare "#" stay as written, and "##" gives one "#".
    const std::pair<const char*, const char*> cases[] = {
        {"#C1_3.", "  7"},       {"#C1_3z.", "007"},    {"#C1_3zp.", "+007"}, {"#c1_5p.", "+    7"},
        {"#C1", "7"},            {"#C1x", "7x"},        {"#1C.", "7"},        {"#C1.#S2.", "742"},
        {"a#S2_1.b", "a42b"},    {"値#C1.", "値7"},     {"#C1_3_", "  7_"},   {"#C1__", "7_"},
        {"#X1.", "#X1."},        {"#C0.", "#C0."},      {"#C300.", "#C300."}, {"#_3.", "#_3."},
        {"#S256.", "#S256."},    {"#", "#"},            {"##C1.", "#7"},      {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Expanded(text), shown) << text;
}

// The minus sign comes before any padding, "p" adds nothing to a negative number, and INT_MIN is
// printed in full.
TEST_F(VariablesTest, NegativeValuesAndTheLargestMagnitude) {
    g_Story.m_CommonVars[1] = -7;
    EXPECT_EQ(Expanded("#C1_3z."), "-007");
    EXPECT_EQ(Expanded("#C1_3."), "-  7");
    EXPECT_EQ(Expanded("#C1_3zp."), "-007");
    g_Story.m_CommonVars[1] = INT_MIN;
    EXPECT_EQ(Expanded("#C1."), "-2147483648");
    g_Story.m_CommonVars[1] = 0;
    EXPECT_EQ(Expanded("#C1_3."), "  0");
}

// 2000 escapes expand to 10000 characters with no cut.
TEST_F(VariablesTest, ALongTextExpandsWhole) {
    g_Story.m_CommonVars[255] = 12345;
    std::string text, shown;
    for (int i = 0; i < 2000; ++i) text += "#C255.", shown += "12345";
    EXPECT_EQ(Expanded(text), shown);
}

// ---- the window on the screen ----

const char* const kTenFullWidth = "あいうえおかきくけこ";
// A text window reaches this far beyond its text: the margin and the frame.
constexpr int kWindowOutset = DDTextWindowOutset(1);

class MessageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartScreen(Path::DD32);
    }
    // A text window in mode 0 with a box, shown until the advance key.
    static sMessageArgs TextWindow(const std::string& text) {
        sMessageArgs a;
        a.kind = kMessageText;
        a.text = text;
        a.window = 1;
        a.noZoom = 1;
        return a;
    }
    // The window is built in the scene's list; a text window gets its surface at once.
    cMessage& Add(const sMessageArgs& args) { return scene->m_lstMessages.emplace_back(args); }
    const uint32_t frame = TestColour(kPalFrame);
};

// Ten 16-dot characters make 160 by 16, or 166 by 22 with the outset. Centred on (320, 240), that
// gives left 320 - 83 = 237, top 229, right 402 and bottom 250. Each window keeps its own surface
// and load entry.
TEST_F(MessageTest, TenFullWidthCharactersInMode0) {
    for (unsigned mode : {0u, 9u}) {
        Clear();
        sMessageArgs a = TextWindow(kTenFullWidth);
        a.positionMode = mode;  // a mode above 8 is mode 0
        cMessage& m = Add(a);
        EXPECT_EQ(m.m_nWidth, 160 + 2 * kWindowOutset);
        EXPECT_EQ(m.m_nHeight, 16 + 2 * kWindowOutset);
        EXPECT_EQ(m.Draw(&BackBuffer, 0), 0);
        // 166 x 22 centred on (320, 240), its frame on the edge.
        EXPECT_EQ(At(237, 229), frame) << mode;
        EXPECT_EQ(At(402, 250), frame) << mode;
        EXPECT_EQ(At(236, 229), 0u) << mode;
        EXPECT_EQ(At(237, 228), 0u) << mode;
    }
    EXPECT_EQ(scene->m_lstMessageSurfaces.size(), 2u);
    EXPECT_EQ(scene->m_lstMessageLoads.size(), 2u);
}

// Moving the stage axis 10 dots moves a stage-bound window from 237 to 227, while a fixed one
// stays at 237.
TEST_F(MessageTest, Mode0StaysOnTheStageUnlessFixedOnTheScreen) {
    for (int fixed : {0, 1}) {
        sMessageArgs a = TextWindow(kTenFullWidth);
        a.fixedOnScreen = fixed;
        cMessage& m = Add(a);
        const double start = scene->m_AxisX.m_dPos;
        m.Draw(&BackBuffer, 0);
        scene->m_AxisX.m_dPos += 10;
        Clear();
        m.Draw(&BackBuffer, 0);
        EXPECT_EQ(At(fixed ? 237 : 227, 229), frame) << fixed;
        scene->m_AxisX.m_dPos = start;
    }
}

// Each of the first nine draws shows a zoom box smaller than the window; the tenth draw shows the
// full frame at 237.
TEST_F(MessageTest, NineBoxDrawsComeBeforeTheText) {
    sMessageArgs a = TextWindow(kTenFullWidth);
    a.noZoom = 0;
    cMessage& m = Add(a);
    for (int draw = 1; draw <= 9; ++draw) {
        Clear();
        m.Draw(&BackBuffer, 0);
        EXPECT_NE(At(237, 229), frame) << draw;
    }
    // The ninth box: 149 x 19 at (245, 230) in its frame.
    EXPECT_EQ(At(244, 229), frame);
    EXPECT_EQ(At(243, 229), 0u);
    Clear();
    m.Draw(&BackBuffer, 0);
    EXPECT_EQ(At(237, 229), frame);
    // A message shown for a time opens without a zoom.
    sMessageArgs timed = TextWindow(kTenFullWidth);
    timed.noZoom = 0;
    timed.showUntil = kShowForTime;
    timed.frames = 100;
    EXPECT_EQ(Add(timed).m_bZoom, 0);
}

// Mode 7 fixed on the screen places the window at the offset, and clamp pulls it back inside the
// screen.
TEST_F(MessageTest, AClampedWindowStaysInsideTheScreen) {
    // A 100-dot wide window at x = 560 or 539 moves to 540; at 538 it stays.
    for (auto [offsetX, shownX] : {std::pair{560, 540}, {539, 540}, {538, 538}, {-5, 0}}) {
        Clear();
        sMessageArgs a;
        a.kind = kMessageMark;
        a.positionMode = 7;
        a.fixedOnScreen = 1;
        a.offsetX = offsetX;
        a.offsetY = 5;  // below the status bar: moves to 20
        a.frames = 30;
        a.clamp = 1;
        cMessage& m = Add(a);
        // The width is set after construction, so the clamp works on 100 dots.
        m.m_nWidth = 100;
        m.Draw(&BackBuffer, 0);
        EXPECT_EQ(At(shownX, 20), TestColour(kPalOrange)) << offsetX;
        EXPECT_EQ(At(shownX - 1, 20), 0u) << offsetX;
    }
}

// countsWhilePaused makes the held draws count: 8 draws here and one below leave 21 of 30 frames.
TEST_F(MessageTest, IconsAndMarksRiseEveryFourFrames) {
    sMessageArgs a;
    a.kind = kMessageMark;
    a.positionMode = 7;
    a.fixedOnScreen = 1;
    a.offsetX = 100;
    a.offsetY = 100;
    a.showUntil = kShowForTime;
    a.frames = 30;
    a.countsWhilePaused = 1;
    cMessage& m = Add(a);
    for (int i = 0; i < 8; ++i) m.Draw(&BackBuffer, 1);
    Clear();
    m.Draw(&BackBuffer, 1);  // 21 frames left: risen (30 - 21) / 4 = 2 dots
    EXPECT_EQ(At(100, 98), TestColour(kPalOrange));
    EXPECT_EQ(At(100, 97), 0u);
}

// Ten draws while held leave the count at 2. Three draws in play follow, and the third returns 1
// and frees the surface and load entry.
TEST_F(MessageTest, ATimedMessageCountsOnlyInPlayUnlessAskedTo) {
    sMessageArgs a = TextWindow("x");
    a.showUntil = kShowForTime;
    a.frames = 2;
    cMessage& m = Add(a);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m.Draw(&BackBuffer, 1), 0);
    EXPECT_EQ(m.Draw(&BackBuffer, 0), 0);
    EXPECT_EQ(m.Draw(&BackBuffer, 0), 0);
    EXPECT_EQ(m.Draw(&BackBuffer, 0), 1);
    EXPECT_TRUE(scene->m_lstMessageSurfaces.empty());
    EXPECT_TRUE(scene->m_lstMessageLoads.empty());

    // The wait timer counts also while the game is held.
    sMessageArgs wait;
    wait.showUntil = kShowForTime;
    wait.frames = 1;
    wait.countsWhilePaused = 1;
    // A wait entry gets no surface; counting while held, it ends on its second draw.
    cMessage& timer = Add(wait);
    EXPECT_EQ(timer.m_pSurface, nullptr);
    EXPECT_EQ(timer.Draw(&BackBuffer, 1), 0);
    EXPECT_EQ(timer.Draw(&BackBuffer, 1), 1);
}

// The window centres over the character at (300, 300) and ends right above its graphic, from (305,
// 278) to (326, 299).
TEST_F(MessageTest, AWindowWhoseCharacterIsGoneEnds) {
    cTestChara& c = MakeChara(300, 300);
    scene->npcs.push_back(&c);
    sMessageArgs a = TextWindow("x");
    a.positionMode = 1;  // above the character
    a.target = &c;
    cMessage& window = Add(a);
    sMessageArgs icon;
    icon.kind = kMessageIcon;
    icon.iconType = 1;  // cell 0 of character sheet 1, red
    icon.positionMode = 1;
    icon.target = &c;
    icon.frames = 30;
    cMessage& follows = Add(icon);
    icon.fixedOnScreen = 1;
    cMessage& kept = Add(icon);

    EXPECT_EQ(window.Draw(&BackBuffer, 0), 0);
    // Centred over the graphic, its bottom line right above it.
    EXPECT_EQ(At(305, 278), frame);
    EXPECT_EQ(At(326, 299), frame);
    EXPECT_EQ(At(304, 278), 0u);
    EXPECT_EQ(At(306, 300), 0u);
    EXPECT_EQ(follows.Draw(&BackBuffer, 0), 0);
    EXPECT_EQ(kept.Draw(&BackBuffer, 0), 0);

    // When the target leaves the NPC list, the window and the following icon end and free their
    // surfaces. The fixed icon goes on drawing where it last was.
    scene->npcs.clear();  // the character leaves play
    EXPECT_EQ(window.Draw(&BackBuffer, 0), 1);
    EXPECT_TRUE(scene->m_lstMessageSurfaces.empty());
    // An icon ends with nothing kept; a fixed one stays where it was.
    EXPECT_EQ(follows.Draw(&BackBuffer, 0), 1);
    Clear();
    EXPECT_EQ(kept.Draw(&BackBuffer, 0), 0);
    EXPECT_EQ(At(308, 284), TestColour(kPalRed));
}

// Refresh expands the text again only on frames that are multiples of the interval of 2, and
// renders only when the text has changed. Frame 4 keeps the scribble, frame 5 is skipped and frame
// 6 renders "8" onto the same surface.
TEST_F(MessageTest, ARefreshRendersOnlyOnAChange) {
    g_Story.m_CommonVars.assign(kStoryCommonVars, 0);
    g_Story.m_CommonVars[1] = 7;
    sMessageArgs a = TextWindow("#C1.");
    a.expand = 1;
    a.refresh = 1;
    a.refreshInterval = 2;
    cMessage& m = Add(a);
    EXPECT_EQ(m.m_strText, "7");
    DDSURFACEDATA* surface = m.m_pSurface;
    const uint32_t rendered = PixelAt(surface, 0, 0);
    DDFillPal(surface, kPalCyan);
    const uint32_t scribbled = PixelAt(surface, 0, 0);
    ASSERT_NE(rendered, scribbled);

    scene->m_nFrameCount = 4;
    m.Draw(&BackBuffer, 0);  // the same text: not rendered again
    EXPECT_EQ(PixelAt(surface, 0, 0), scribbled);
    g_Story.m_CommonVars[1] = 8;
    scene->m_nFrameCount = 5;
    m.Draw(&BackBuffer, 0);  // not a refresh frame
    EXPECT_EQ(m.m_strText, "7");
    scene->m_nFrameCount = 6;
    m.Draw(&BackBuffer, 0);
    EXPECT_EQ(m.m_strText, "8");
    EXPECT_EQ(m.m_pSurface, surface);  // the same size keeps the surface
    EXPECT_EQ(PixelAt(surface, 0, 0), rendered);

    // "10" is wider, so the window gets a new surface sized to it, and the scene still holds a
    // single surface.
    g_Story.m_CommonVars[1] = 10;
    scene->m_nFrameCount = 8;
    m.Draw(&BackBuffer, 0);
    EXPECT_EQ(m.m_nWidth, 2 * 16 + 2 * kWindowOutset);
    EXPECT_EQ(scene->m_lstMessageSurfaces.size(), 1u);
    EXPECT_EQ(m.m_pSurface, &scene->m_lstMessageSurfaces.back());
    EXPECT_EQ(m.m_pSurface->nWidth, 2 * 16 + 2 * kWindowOutset);
}

// Reset with a text of the same size keeps the surface, stores the new source and renders over the
// scribble.
TEST_F(MessageTest, AResetKeepsTheSurfaceAndRendersTheNewText) {
    cMessage& m = Add(TextWindow("AB"));
    DDSURFACEDATA* surface = m.m_pSurface;
    DDFillPal(surface, kPalCyan);
    const uint32_t scribbled = PixelAt(surface, 0, 0);
    m.Reset(TextWindow("CD"));
    EXPECT_EQ(m.m_pSurface, surface);
    EXPECT_EQ(m.m_strSource, "CD");
    EXPECT_NE(PixelAt(surface, 0, 0), scribbled);
    EXPECT_EQ(scene->m_lstMessageSurfaces.size(), 1u);
}

}  // namespace
}  // namespace t4test
