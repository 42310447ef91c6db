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

// A stack of cursor states; the top is the current state. A popup menu works
// on a pushed copy and pops it back into the state below when it is done.
class cMenuCursor {
public:
    // Pushes a zeroed state; mode 1 copies the state below into it.
    void Push(int mode);
    // With at least two states drops the top one. The state below then
    // becomes current and is zeroed (mode 0), left as it was (mode 1) or
    // takes the dropped state's contents (mode 2).
    void Pop(int mode);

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
