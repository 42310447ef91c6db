#include "editor/app/tool_window_place.h"

#include <algorithm>

namespace {

constexpr int kGap = 8;  // between windows

cRect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

bool Inside(const cRect& r, const cRect& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

bool Overlap(const cRect& a, const cRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Free(const cToolWindowSpace& space, const cRect& r) {
    if (!Inside(r, space.workArea) || Overlap(r, space.main)) return false;
    return std::none_of(space.taken.begin(), space.taken.end(), [&r](const cRect& t) { return Overlap(r, t); });
}

}  // namespace

cRect ScreenRectOf(const cWindow& window) {
    int x = 0, y = 0;
    window.GetWindowPos(&x, &y);
    return At(x, y, window.m_WindowRect.Width(), window.m_WindowRect.Height());
}

namespace {

// The top-left corners tried, best first: the column right of the main
// window, the row below it, then beside and below each tool window.
std::vector<std::pair<int, int>> Corners(const cToolWindowSpace& space) {
    std::vector<int> columnTops = {space.main.top}, rowLefts = {space.main.left};
    for (const cRect& t : space.taken) {
        columnTops.push_back(t.bottom + kGap);
        rowLefts.push_back(t.right + kGap);
    }
    std::sort(columnTops.begin(), columnTops.end());
    std::sort(rowLefts.begin(), rowLefts.end());
    std::vector<std::pair<int, int>> corners;
    for (int top : columnTops) corners.emplace_back(space.main.right + kGap, top);
    for (int left : rowLefts) corners.emplace_back(left, space.main.bottom + kGap);
    for (const cRect& t : space.taken) {
        corners.emplace_back(t.right + kGap, t.top);
        corners.emplace_back(t.left, t.bottom + kGap);
    }
    return corners;
}

}  // namespace

cRect FirstToolWindowPlace(const cToolWindowSpace& space, int width, int height, int smallest) {
    const std::vector<std::pair<int, int>> corners = Corners(space);
    for (const auto& [x, y] : corners)
        if (Free(space, At(x, y, width, height))) return At(x, y, width, height);
    // A window that can shrink: the first corner where it fits at its
    // smallest, as tall there as it may be.
    if (smallest > 0)
        for (const auto& [x, y] : corners)
            for (int h = height; h >= smallest; --h)
                if (Free(space, At(x, y, width, h))) return At(x, y, width, h);
    // Nowhere free: right of the main window under its bars, on the work area.
    const cRect& area = space.workArea;
    const int h = smallest > 0 ? smallest : height;
    const int x = std::max(area.left, std::min(space.main.right + kGap, area.right - width));
    const int y = std::max(area.top, std::min(space.mainBarsBottom, area.bottom - h));
    return At(x, y, width, h);
}
