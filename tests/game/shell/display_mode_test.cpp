// The drawing mode the start-up decides from System.ini, the project and the
// desktop.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/display_mode.h"
#include "tests/support/sjis_text.h"

namespace {

// The two refusal messages the table expects; a mode's error is compared to them as Shift-JIS text
// through SjisEq.
constexpr const char* kBadMode = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
constexpr const char* kBadWindowMode =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";

// Each row feeds DecideDisplayMode one set of inputs and states the validity, depth, VSync and
// error it must return; windowed is not listed because it must always follow windowMode alone.
TEST(DisplayMode, DecisionTable) {
    struct Case {
        const char* name;
        sDisplayInputs in;  // direct3D, windowMode, bpp, vsync, colourMode, desktopBpp
        bool valid;
        // Expected even on invalid rows: a refused 24-bit request still reports 24 rather than a
        // fallback.
        int bpp;
        int vsync;
        const char* error;
    };
    const Case cases[] = {
        {"renderer, window, automatic depth on 32", {1, 1, 0, 2, 0, 32}, true, 32, 1, nullptr},
        {"renderer, window, automatic depth on 24", {1, 1, 0, 1, 0, 24}, false, 24, 1, kBadMode},
        {"renderer, window, 16 on a 32 desktop", {1, 1, 16, 0, 0, 32}, false, 16, 0, kBadWindowMode},
        {"renderer, full screen, automatic depth", {1, 0, 0, 2, 0, 16}, true, 32, 1, nullptr},
        {"renderer at 8", {1, 0, 8, 0, 0, 32}, false, 8, 0, kBadMode},
        {"surfaces, full screen, palette project", {0, 0, 0, 1, 0, 32}, true, 8, 1, nullptr},
        {"surfaces, full screen, full-colour project", {0, 0, 0, 1, 1, 32}, true, 32, 1, nullptr},
        {"surfaces, full screen, VSync automatic", {0, 0, 16, 2, 0, 32}, true, 16, 0, nullptr},
        {"surfaces, window: no VSync", {0, 1, 0, 1, 0, 16}, true, 16, 0, nullptr},
        {"surfaces, window at 8", {0, 1, 8, 0, 0, 8}, false, 8, 0, kBadMode},
        {"surfaces, full colour at 8", {0, 0, 8, 0, 1, 32}, false, 8, 0, kBadMode},
        {"surfaces, 24 bits", {0, 0, 24, 0, 0, 32}, false, 24, 0, kBadMode},
    };
    for (const Case& c : cases) {
        const sDisplayMode mode = DecideDisplayMode(c.in);
        EXPECT_EQ(mode.valid, c.valid) << c.name;
        EXPECT_EQ(mode.bpp, c.bpp) << c.name;
        EXPECT_EQ(mode.vsync, c.vsync) << c.name;
        EXPECT_EQ(mode.windowed, c.in.windowMode != 0 ? 1 : 0) << c.name;
        // A null error on a row that expects one becomes "" so the match fails instead of reading
        // through null; rows expecting success require a null pointer, not an empty message.
        if (c.error)
            EXPECT_THAT(std::string(mode.error ? mode.error : ""), t4test::SjisEq(c.error)) << c.name;
        else
            EXPECT_EQ(mode.error, nullptr) << c.name;
    }
    // Before the sixth Windows version a full-screen automatic VSync was on.
    sDisplayInputs old{0, 0, 0, 2, 0, 32};
    // With the flag left at its default, the table row "surfaces, full screen, VSync automatic"
    // expects 0; only this flag turns the same automatic request into 1.
    old.windowsSixOrLater = false;
    EXPECT_EQ(DecideDisplayMode(old).vsync, 1);
}

TEST(DisplayMode, SurfacesPaceByTimeUnlessFlippingCanPace) {
    EXPECT_EQ(SoftFrameLimit(1, 0, 0, 0, 60), 0);   // the renderer never
    EXPECT_EQ(SoftFrameLimit(0, 1, 1, 60, 60), 1);  // a window always
    EXPECT_EQ(SoftFrameLimit(0, 0, 0, 60, 60), 1);  // VSync off
    EXPECT_EQ(SoftFrameLimit(0, 0, 1, 0, 60), 1);   // refresh rate unknown
    // A refresh rate of 59 against the last argument's 60 still paces by time; only the matching
    // 60 in the next line leaves pacing to flipping.
    EXPECT_EQ(SoftFrameLimit(0, 0, 1, 59, 60), 1);
    EXPECT_EQ(SoftFrameLimit(0, 0, 1, 60, 60), 0);
}

}  // namespace
