#include "lib/menu_cursor.h"

#include <cstdlib>

void cMenuCursor::Push(int mode) {
    m_States.emplace_back();
    if (mode == 1 && m_States.size() >= 2) m_States.back() = m_States[m_States.size() - 2];
}

void cMenuCursor::Pop(int mode) {
    if (m_States.size() < 2) return;
    const sCursorState dropped = m_States.back();
    m_States.pop_back();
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

bool StepTowards(double& x, double& y, int targetX, int targetY, double step) {
    const int dx = targetX - static_cast<int>(x);
    const int dy = targetY - static_cast<int>(y);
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
