// The first place of a tool window: beside or below the main window, on the
// work area, clear of the main window and of the tool windows standing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/app/tool_window_place.h"

namespace {

cRect Rect(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// A 1280 x 1024 work area and a main window of 662 x 609 dots at (50, 50),
// its bars ending 70 dots below its top.
cToolWindowSpace Space(std::vector<cRect> taken, cRect area = Rect(0, 0, 1280, 1024)) {
    cToolWindowSpace space;
    space.workArea = area;
    space.main = Rect(50, 50, 662, 609);
    space.mainBarsBottom = 120;
    space.taken = std::move(taken);
    return space;
}

struct Case {
    const char* name;
    cToolWindowSpace space;
    int width, height, smallest;
    cRect expected;
};

TEST(ToolWindowPlace, BesideTheMainWindowThenBelowItThenWhereItStillFits) {
    const cRect common = Rect(720, 50, 262, 300);
    const Case cases[] = {
        {"the first beside the main window, at its top", Space({}), 262, 300, 0, Rect(720, 50, 262, 300)},
        {"the next under it", Space({common}), 262, 200, 0, Rect(720, 358, 262, 200)},
        {"too wide to stand beside: below the main window", Space({common}), 890, 170, 0, Rect(50, 667, 890, 170)},
        {"the column beside full: below", Space({Rect(720, 50, 262, 950)}), 262, 300, 0, Rect(50, 667, 262, 300)},
        {"too tall for any place: shrunk beside the main window", Space({}), 262, 1100, 100, Rect(720, 50, 262, 974)},
        {"shrunk under the window beside", Space({common}), 262, 1100, 100, Rect(720, 358, 262, 666)},
        {"the column beside and the row below taken: further along the row, clear of both",
         Space({Rect(720, 50, 262, 950), Rect(50, 667, 600, 340)}), 262, 300, 0, Rect(990, 667, 262, 300)},
        {"a screen too small: right of the main window, below its bars", Space({}, Rect(0, 0, 800, 600)), 262, 300, 0,
         Rect(538, 120, 262, 300)},
    };
    for (const Case& c : cases) {
        const cRect r = FirstToolWindowPlace(c.space, c.width, c.height, c.smallest);
        EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
                  std::vector<int>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << c.name;
    }
}

}  // namespace
