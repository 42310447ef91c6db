#pragma once
// Cursor movement helpers: the stack of cursor states of menus and popup
// menus, and the line stepper that walks a point towards a target cell.
#include <cstdint>
#include <vector>

// A column and a row (or a cell x and y) with the cursor's pixel position.
struct sCursorState {
    int32_t col = 0;
    int32_t row = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// The direction bits of a frame's input word.
constexpr int kCursorLeft = 1;
constexpr int kCursorRight = 2;
constexpr int kCursorUp = 4;
constexpr int kCursorDown = 8;

// A stack of cursor states; the top is the current state. A popup menu works
// on a pushed copy and pops it back into the state below when it is done.
class cMenuCursor {
public:
    // One zeroed state and nothing else (the Editor's map cursor starts so).
    void Reset();
    // Pushes a zeroed state; mode 1 copies the state below into it.
    void Push(int mode);
    // With at least two states drops the top one. The state below then
    // becomes current and is zeroed (mode 0), left as it was (mode 1) or
    // takes the dropped state's contents (mode 2).
    void Pop(int mode);

    // Moves the current state in a grid of columns x rows cells by the input
    // bits, wrapping round at every edge (left before right, up before down),
    // and places it at x0 + cellWidth x column, y0 + cellHeight x row. A grid
    // without columns or rows leaves the cursor alone.
    void MoveGrid(int bits, int x0, int y0, int cellWidth, int cellHeight, int columns, int rows);
    // Moves the current state through a list of `total` entries of which
    // `visible` are shown from index `top` on: up and down step one entry and
    // scroll at the window's edge; with page keys, right and left page by
    // visible - 1. The index is the row when vertical, else the column; the
    // pixel position is base + step x (index - top) on that axis and `other`
    // on the other one.
    void MoveList(int bits, bool vertical, int& top, int base, int step, int other, int visible, int total,
                  bool pageKeys);

    // The top state; null while the stack is empty.
    sCursorState* Current();
    const sCursorState* Current() const;
    // The state below the top; null with fewer than two.
    sCursorState* Previous();
    int Depth() const { return static_cast<int>(m_States.size()); }

private:
    std::vector<sCursorState> m_States;
};

// Moves the point (x, y) towards the target cell (targetX, targetY) in at most
// ten tenth-steps along a line; true as soon as the truncated point is the
// target cell. The fractional position is kept between calls, so repeated
// calls walk the whole line.
bool StepTowards(double& x, double& y, int targetX, int targetY, double step);
