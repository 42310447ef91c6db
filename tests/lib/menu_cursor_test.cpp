/*
 * Tests a stack of cursor states that menus push and pop, the line stepper StepTowards, and the
 * grid and list moves that turn direction bits into a cell and a pixel position. Each test builds
 * a fresh cMenuCursor, pushes a base state or leaves it empty, then checks Depth, Current and
 * Previous after each call. The tables pin the modes by their effect: push 0 starts zeroed and
 * push 1 copies the state below, while pop 0 zeroes the state left, pop 1 keeps it and pop 2
 * copies the popped one down.
 */
#include <gtest/gtest.h>

#include "lib/menu_cursor.h"

namespace {

// sCursorState has no equality of its own here, so EXPECT_TRUE compares all four fields: grid cell
// and pixel position.
bool operator==(const sCursorState& a, const sCursorState& b) {
    return a.col == b.col && a.row == b.row && a.x == b.x && a.y == b.y;
}

}  // namespace

TEST(MenuCursor, PushAndPopModes) {
    const sCursorState menu{1, 2, 30, 40};
    const sCursorState edited{5, 6, 70, 80};
    // Each row sets a push and a pop mode and gives the top state expected after the push and the
    // remaining state expected after the pop.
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
        // The base holds `menu`, so a copying push shows it on top and a zeroing push shows the
        // default state.
        cursor.Push(c.pushMode);
        ASSERT_EQ(cursor.Depth(), 2);
        EXPECT_TRUE(*cursor.Current() == c.top) << c.pushMode;
        EXPECT_TRUE(*cursor.Previous() == menu);
        *cursor.Current() = edited;
        cursor.Pop(c.popMode);
        ASSERT_EQ(cursor.Depth(), 1);
        EXPECT_TRUE(*cursor.Current() == c.afterPop) << c.pushMode << " " << c.popMode;
        // With one state left there is nothing below it.
        EXPECT_EQ(cursor.Previous(), nullptr);
    }
}

TEST(MenuCursor, ShallowStacks) {
    cMenuCursor cursor;
    EXPECT_EQ(cursor.Current(), nullptr);
    // Popping an empty stack does nothing; the next push still gives depth 1.
    cursor.Pop(0);
    cursor.Push(1);  // nothing below to copy
    ASSERT_EQ(cursor.Depth(), 1);
    EXPECT_TRUE(*cursor.Current() == sCursorState());
    EXPECT_EQ(cursor.Previous(), nullptr);
    cursor.Current()->row = 3;
    cursor.Pop(0);  // a single state is never dropped or cleared
    ASSERT_EQ(cursor.Depth(), 1);
    EXPECT_EQ(cursor.Current()->row, 3);

    cursor.Push(1);
    cursor.Reset();  // back to one zeroed state, however deep the stack was
    ASSERT_EQ(cursor.Depth(), 1);
    EXPECT_TRUE(*cursor.Current() == sCursorState());
}

TEST(StepTowards, WalksALineInTenthSteps) {
    double x = 0.0, y = 0.0;
    EXPECT_FALSE(StepTowards(x, y, 3, 1, 1.0));
    EXPECT_NEAR(x, 1.0, 1e-9);  // ten tenth-steps along the leading axis
    EXPECT_NEAR(y, 0.3, 1e-9);  // the error term crossed three times
    // The call above counts as the first; the cap of 200 ends the loop if the target is never
    // reached.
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

TEST(MenuCursor, MoveGridWrapsAtEveryEdge) {
    struct Case {
        int bits, col, row;
        int wantCol, wantRow;
    } cases[] = {
        {kCursorLeft, 0, 1, 2, 1},
        {kCursorLeft | kCursorRight, 1, 1, 0, 1},  // left wins
        {kCursorRight, 2, 0, 0, 0},
        {kCursorUp, 1, 0, 1, 1},
        {kCursorUp | kCursorDown, 1, 1, 1, 0},  // up wins
        {kCursorDown | kCursorRight, 0, 1, 1, 0},
        {0, 5, 7, 0, 0},  // outside the grid: back to the first cell
    };
    for (const Case& c : cases) {
        cMenuCursor cursor;
        cursor.Push(0);
        cursor.Current()->col = c.col;
        cursor.Current()->row = c.row;
        // Origin (100, 50), cells 40 by 20, a grid of 3 columns and 2 rows; the position is the
        // origin plus the cell times its size, e.g. column 2 gives x 180.
        cursor.MoveGrid(c.bits, 100, 50, 40, 20, 3, 2);
        const sCursorState& s = *cursor.Current();
        EXPECT_EQ(s.col, c.wantCol) << c.bits;
        EXPECT_EQ(s.row, c.wantRow) << c.bits;
        EXPECT_EQ(s.x, 100 + 40 * c.wantCol) << c.bits;
        EXPECT_EQ(s.y, 50 + 20 * c.wantRow) << c.bits;
    }
    for (int count : {-1, 0}) {  // no grid: the cursor stays where it was
        cMenuCursor cursor;
        cursor.Push(0);
        cursor.MoveGrid(kCursorLeft | kCursorUp, 0, 0, 10, 10, count, 2);
        cursor.MoveGrid(kCursorLeft | kCursorUp, 0, 0, 10, 10, 2, count);
        EXPECT_TRUE(*cursor.Current() == sCursorState()) << count;
    }
    // MoveGrid on a cursor with no state pushes nothing.
    cMenuCursor empty;
    empty.MoveGrid(kCursorLeft, 0, 0, 10, 10, 3, 3);  // no state: nothing to move
    EXPECT_EQ(empty.Depth(), 0);
}

TEST(MenuCursor, MoveListScrollsAndPages) {
    struct Case {
        const char* name;
        int bits;
        bool pageKeys;
        int top, index;
        int wantTop, wantIndex;
    } cases[] = {
        // 5 visible of 12.
        {"page right at the last page", kCursorRight, true, 7, 11, 7, 11},
        {"down at the last entry", kCursorDown, false, 7, 11, 7, 11},
        {"down inside the window", kCursorDown, false, 2, 3, 2, 4},
        {"down at the window's foot", kCursorDown, false, 2, 6, 3, 7},
        {"up at the window's head", kCursorUp, false, 2, 2, 1, 1},
        {"up at the first entry", kCursorUp, false, 0, 0, 0, 0},
        {"page right", kCursorRight, true, 0, 1, 4, 5},
        {"page right past the end", kCursorRight, true, 5, 8, 7, 11},
        {"page left", kCursorLeft, true, 6, 8, 2, 4},
        {"page left on the first page", kCursorLeft, true, 0, 3, 0, 0},
        {"page keys off", kCursorRight | kCursorLeft, false, 3, 4, 3, 4},
        {"down and page right", kCursorDown | kCursorRight, true, 0, 4, 5, 9},
    };
    for (const Case& c : cases) {
        // Each case runs on rows (vertical) and on columns with the same numbers.
        for (bool vertical : {true, false}) {
            cMenuCursor cursor;
            cursor.Push(0);
            (vertical ? cursor.Current()->row : cursor.Current()->col) = c.index;
            int top = c.top;
            // List window starts at 40 and steps 16 along the axis, sits at 300 across it, shows 5
            // of 12 entries; a page moves top and index by 4, clamped so top stays at most 7 and
            // the index at most 11.
            cursor.MoveList(c.bits, vertical, top, 40, 16, 300, 5, 12, c.pageKeys);
            const sCursorState& s = *cursor.Current();
            EXPECT_EQ(top, c.wantTop) << c.name;
            EXPECT_EQ(vertical ? s.row : s.col, c.wantIndex) << c.name;
            // The position along the axis depends on the index within the window, e.g. index 9
            // with top 5 gives 40 + 16 * 4 = 104.
            const int along = 40 + 16 * (c.wantIndex - c.wantTop);
            EXPECT_EQ(vertical ? s.y : s.x, along) << c.name;
            EXPECT_EQ(vertical ? s.x : s.y, 300) << c.name;
        }
    }
    // A list shorter than its window, and an empty one.
    cMenuCursor cursor;
    cursor.Push(0);
    int top = 0;
    // With 3 entries and a window of 5, a page right lands on the last entry, row 2, and top stays
    // 0.
    cursor.MoveList(kCursorRight, true, top, 0, 10, 0, 5, 3, true);
    EXPECT_EQ(cursor.Current()->row, 2);
    EXPECT_EQ(top, 0);
    // An empty list puts the index back at 0.
    cursor.MoveList(kCursorDown, true, top, 0, 10, 0, 5, 0, false);
    EXPECT_EQ(cursor.Current()->row, 0);
    EXPECT_EQ(top, 0);
}
