/*
 * Keeps a stack of cursor states for nested menus and moves the top one. Reset leaves one default
 * level. Push and Pop add and drop levels, and a mode decides what state the new or returned-to
 * level takes. MoveGrid and MoveList edit only the top state, turning key bits into a row or
 * column and a pixel position. StepTowards is separate from the stack: it steps a point toward a
 * target.
 */
#include "lib/menu_cursor.h"

#include <algorithm>
#include <cstdlib>

void cMenuCursor::Reset() { m_States.assign(1, sCursorState()); }

void cMenuCursor::Push(int mode) {
    m_States.emplace_back();
    // With mode 1 a new level starts where the level below stood. Any other mode leaves it at
    // default.
    if (mode == 1 && m_States.size() >= 2) m_States.back() = m_States[m_States.size() - 2];
}

void cMenuCursor::Pop(int mode) {
    // The bottom level is never popped, so after Reset Current never returns null.
    if (m_States.size() < 2) return;
    const sCursorState dropped = m_States.back();
    m_States.pop_back();
    // Mode 0 resets the level returned to, mode 2 gives it the dropped state, and any other mode
    // keeps it as it was.
    if (mode == 0)
        m_States.back() = sCursorState();
    else if (mode == 2)
        m_States.back() = dropped;
}

sCursorState* cMenuCursor::Current() { return m_States.empty() ? nullptr : &m_States.back(); }

const sCursorState* cMenuCursor::Current() const {
    return m_States.empty() ? nullptr : &m_States.back();
}

sCursorState* cMenuCursor::Previous() {
    return m_States.size() < 2 ? nullptr : &m_States[m_States.size() - 2];
}

namespace {
// Handles only one step past either edge: with 5 columns, -1 becomes 4 and 5 becomes 0.
int Wrap(int value, int count) {
    if (value < 0) return count - 1;
    if (value >= count) return 0;
    return value;
}
}  // namespace

void cMenuCursor::MoveGrid(int bits, int x0, int y0, int cellWidth, int cellHeight, int columns, int rows) {
    sCursorState* s = Current();
    // An empty grid has no cell to stand on; wrapping would leave the cursor at -1.
    if (!s || columns < 1 || rows < 1) return;
    if (bits & kCursorLeft)
        --s->col;
    else if (bits & kCursorRight)
        ++s->col;
    if (bits & kCursorUp)
        --s->row;
    else if (bits & kCursorDown)
        ++s->row;
    s->row = Wrap(s->row, rows);
    s->col = Wrap(s->col, columns);
    s->x = x0 + cellWidth * s->col;
    s->y = y0 + cellHeight * s->row;
}

void cMenuCursor::MoveList(int bits, bool vertical, int& top, int base, int step, int other, int visible, int total,
                           bool pageKeys) {
    sCursorState* s = Current();
    if (!s) return;
    int& index = vertical ? s->row : s->col;
    if (bits & kCursorUp) {
        // Moving up from the first visible line scrolls with it: with top 3 and index 3, both
        // become 2.
        if (index - top < 1) --top;
        --index;
    } else if (bits & kCursorDown) {
        if (index - top >= visible - 1) ++top;
        ++index;
    }
    if (pageKeys) {
        const int page = visible - 1;
        if (bits & kCursorRight) {
            // On the last page, Right jumps to the last item; otherwise it pages forward by
            // visible-1 lines. With total 20 and visible 5, top 0 and index 2 become top 4 and
            // index 6.
            if (top == total - visible) {
                index = total - 1;
            } else {
                top += page;
                index += page;
            }
        } else if (bits & kCursorLeft) {
            if (top != 0) {
                top -= page;
                index -= page;
            } else {
                index = 0;
            }
        }
    }
    // An empty list keeps index 0 rather than -1.
    index = std::max(0, std::min(index, total - 1));
    top = std::max(0, std::min(top, std::max(total - visible, 0)));
    // The position follows the visible slot: with base 100, step 20, index 6 and top 4, the result
    // is 140.
    const int along = base + step * (index - top);
    s->x = vertical ? other : along;
    s->y = vertical ? along : other;
}

// Takes ten substeps of a tenth of step each and stops with true as soon as the truncated position
// equals the target. From (0,0) toward (10,5), x leads with error starting at 5, and y advances on
// every second pass.
bool StepTowards(double& x, double& y, int targetX, int targetY, double step) {
    const int dx = targetX - static_cast<int>(x);
    const int dy = targetY - static_cast<int>(y);
    // Directions come from the truncated differences, and a zero difference counts as positive.
    const double incX = dx >= 0 ? step * 0.1 : step * -0.1;
    const double incY = dy >= 0 ? step * 0.1 : step * -0.1;
    // Bresenham in tenths: the axis with the longer way leads, the other one
    // follows when the error term crosses; y leads on a tie.
    const bool xLeads = std::abs(dx) > std::abs(dy);
    const int lead = xLeads ? std::abs(dx) : std::abs(dy);
    const int side = xLeads ? std::abs(dy) : std::abs(dx);
    double& leadPos = xLeads ? x : y;
    double& sidePos = xLeads ? y : x;
    const double leadInc = xLeads ? incX : incY;
    const double sideInc = xLeads ? incY : incX;
    int error = lead >> 1;
    for (int pass = 0; pass < 10; ++pass) {
        error += side;
        if (error >= lead) {
            sidePos += sideInc;
            error -= lead;
        }
        leadPos += leadInc;
        if (static_cast<int>(x) == targetX && static_cast<int>(y) == targetY) return true;
    }
    return false;
}
