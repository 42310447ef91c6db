#include <gtest/gtest.h>

#include "lib/menu_cursor.h"

namespace {

bool operator==(const sCursorState& a, const sCursorState& b) {
    return a.col == b.col && a.row == b.row && a.x == b.x && a.y == b.y;
}

}  // namespace

TEST(MenuCursor, PushAndPopModes) {
    const sCursorState menu{1, 2, 30, 40};
    const sCursorState edited{5, 6, 70, 80};
    struct Case {
        int pushMode, popMode;
        sCursorState top, afterPop;
    } cases[] = {
        {0, 0, {}, {}},
        {0, 1, {}, menu},
        {1, 1, menu, menu},
        {1, 2, menu, edited},  // the popup's command works on a copy that is then kept
    };
    for (const Case& c : cases) {
        cMenuCursor cursor;
        cursor.Push(0);
        *cursor.Current() = menu;
        cursor.Push(c.pushMode);
        ASSERT_EQ(cursor.Depth(), 2);
        EXPECT_TRUE(*cursor.Current() == c.top) << c.pushMode;
        EXPECT_TRUE(*cursor.Previous() == menu);
        *cursor.Current() = edited;
        cursor.Pop(c.popMode);
        ASSERT_EQ(cursor.Depth(), 1);
        EXPECT_TRUE(*cursor.Current() == c.afterPop) << c.pushMode << " " << c.popMode;
        EXPECT_EQ(cursor.Previous(), nullptr);
    }
}

TEST(MenuCursor, ShallowStacks) {
    cMenuCursor cursor;
    EXPECT_EQ(cursor.Current(), nullptr);
    cursor.Pop(0);
    cursor.Push(1);  // nothing below to copy
    ASSERT_EQ(cursor.Depth(), 1);
    EXPECT_TRUE(*cursor.Current() == sCursorState());
    EXPECT_EQ(cursor.Previous(), nullptr);
    cursor.Current()->row = 3;
    cursor.Pop(0);  // a single state is never dropped or cleared
    ASSERT_EQ(cursor.Depth(), 1);
    EXPECT_EQ(cursor.Current()->row, 3);
}

TEST(StepTowards, WalksALineInTenthSteps) {
    double x = 0.0, y = 0.0;
    EXPECT_FALSE(StepTowards(x, y, 3, 1, 1.0));
    EXPECT_NEAR(x, 1.0, 1e-9);  // ten tenth-steps along the leading axis
    EXPECT_NEAR(y, 0.3, 1e-9);  // the error term crossed three times
    int calls = 1;
    while (!StepTowards(x, y, 3, 1, 1.0) && calls < 200) ++calls;
    EXPECT_LT(calls, 200);
    EXPECT_EQ(static_cast<int>(x), 3);
    EXPECT_EQ(static_cast<int>(y), 1);

    double u = 2.5, v = 4.2;  // towards smaller values; y leads on the longer way
    while (!StepTowards(u, v, 1, 0, 1.0)) ASSERT_GT(v, -1.0);
    EXPECT_EQ(static_cast<int>(u), 1);
    EXPECT_EQ(static_cast<int>(v), 0);

    double p = 5.5, q = 5.5;  // already in the cell: one step and done
    EXPECT_TRUE(StepTowards(p, q, 5, 5, 1.0));
}
