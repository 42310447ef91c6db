/*
 * Draws into the canvas's pixel vector. Every fill goes through a Paint function that clips to the
 * picture and asks a callback for each pixel's index, and the plain fills pass a constant. Outline
 * and Shadow test neighbours in a copy, so pixels they write don't affect later tests. Resampling
 * and cutting build a new canvas. ColumnSheet lays cells out column by column, and the dither
 * helpers compare a 4 x 4 Bayer threshold with a fraction quantised to 16 levels.
 */
#include "tools/make_resources/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace resources {

// Negative sizes become 0, giving an empty picture on which every write is clipped away.
cCanvas::cCanvas(int width, int height, uint8_t fill)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Pixels(static_cast<std::size_t>(m_Width) * m_Height, fill) {}

void cCanvas::Fill(uint8_t c) { std::fill(m_Pixels.begin(), m_Pixels.end(), c); }

void cCanvas::FillRect(int x, int y, int w, int h, uint8_t c) {
    PaintRect(x, y, w, h, [c](int, int) { return c; });
}

void cCanvas::FrameRect(int x, int y, int w, int h, uint8_t c, int t) {
    FillRect(x, y, w, t, c);
    FillRect(x, y + h - t, w, t, c);
    FillRect(x, y, t, h, c);
    FillRect(x + w - t, y, t, h, c);
}

void cCanvas::HLine(int x0, int x1, int y, uint8_t c) {
    if (x0 > x1) std::swap(x0, x1);
    // Both ends are included: HLine(3, 1, y) fills x 1 to 3.
    FillRect(x0, y, x1 - x0 + 1, 1, c);
}

void cCanvas::VLine(int x, int y0, int y1, uint8_t c) {
    if (y0 > y1) std::swap(y0, y1);
    FillRect(x, y0, 1, y1 - y0 + 1, c);
}

// Integer error stepping with both ends drawn. From (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2,
// 1) and (3, 1); points off the picture are clipped by Set.
void cCanvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void cCanvas::FillEllipse(double cx, double cy, double rx, double ry, uint8_t c) {
    PaintEllipse(cx, cy, rx, ry, [c](int, int) { return c; });
}

void cCanvas::FillPolygon(const std::vector<cPoint>& points, uint8_t c) {
    PaintPolygon(points, [c](int, int) { return c; });
}

void cCanvas::PaintEllipse(double cx, double cy, double rx, double ry, const std::function<uint8_t(int, int)>& paint) {
    if (rx <= 0 || ry <= 0) return;
    // The bounding box is widened with floor and ceil and clamped to the picture; the centre test
    // below decides each pixel.
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
    const int y1 = std::min(m_Height - 1, static_cast<int>(std::ceil(cy + ry)));
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
    const int x1 = std::min(m_Width - 1, static_cast<int>(std::ceil(cx + rx)));
    for (int y = y0; y <= y1; ++y) {
        // Distances are taken from pixel centres, so a circle at (2, 2) with r 1 covers exactly
        // pixels 1 to 2 in each direction. For x 1 the centre 1.5 gives nx -0.5, and for x 3 it
        // gives 1.5, which is outside.
        const double ny = (y + 0.5 - cy) / ry;
        for (int x = x0; x <= x1; ++x) {
            const double nx = (x + 0.5 - cx) / rx;
            if (nx * nx + ny * ny <= 1.0) m_Pixels[Offset(x, y)] = paint(x, y);
        }
    }
}

void cCanvas::PaintPolygon(const std::vector<cPoint>& points, const std::function<uint8_t(int, int)>& paint) {
    const std::size_t n = points.size();
    if (n < 3) return;
    // Each row is sampled at its centre py, and every edge crossing that height adds the x of its
    // crossing.
    for (int y = 0; y < m_Height; ++y) {
        const double py = y + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < n; ++i) {
            const cPoint& a = points[i];
            const cPoint& b = points[(i + 1) % n];
            // The half-open test, with the lower end in and the upper end out, counts a vertex
            // shared by two edges once. It also skips horizontal edges, so b.y - a.y is never zero
            // in the division.
            if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py))
                crossings.push_back(a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up as inside spans (even-odd rule); an odd leftover crossing is
        // ignored.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixel centres from the first crossing up to the second.
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
            // For crossings 2.0 and 5.0, x0 = ceil(1.5) = 2 and x1 = ceil(4.5) - 1 = 4, filling
            // the pixels whose centres are 2.5 to 4.5.
            const int x1 = std::min(m_Width - 1, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1);
            for (int x = x0; x <= x1; ++x) m_Pixels[Offset(x, y)] = paint(x, y);
        }
    }
}

void cCanvas::PaintRect(int x, int y, int w, int h, const std::function<uint8_t(int, int)>& paint) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Right and bottom edges are exclusive; a negative w or h leaves the loops empty.
    const int x1 = std::min(x + w, m_Width), y1 = std::min(y + h, m_Height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) m_Pixels[Offset(px, py)] = paint(px, py);
}

void cCanvas::Blit(const cCanvas& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Source pixels outside src are skipped rather than copied as 0, so even an unkeyed
            // copy leaves those destination pixels as they were; Set clips the destination.
            if (!src.Inside(sx + i, sy + j)) continue;
            const uint8_t c = src.At(sx + i, sy + j);
            if (keyed && c == 0) continue;
            Set(dx + i, dy + j, c);
        }
}

void cCanvas::Replace(int x, int y, int w, int h, uint8_t from, uint8_t to) {
    for (int py = std::max(y, 0); py < std::min(y + h, m_Height); ++py)
        for (int px = std::max(x, 0); px < std::min(x + w, m_Width); ++px)
            if (m_Pixels[Offset(px, py)] == from) m_Pixels[Offset(px, py)] = to;
}

void cCanvas::Recolour(const std::function<uint8_t(uint8_t)>& map) {
    // Transparent pixels never reach map, while map may return 0 to clear a pixel.
    for (uint8_t& p : m_Pixels)
        if (p != 0) p = map(p);
}

void cCanvas::Outline(uint8_t c) {
    // Tests read this snapshot, so pixels just set to c don't grow the outline further in the same
    // pass; At gives 0 past the edges.
    const cCanvas before = *this;
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            if (before.At(x, y) != 0) continue;
            if (before.At(x - 1, y) || before.At(x + 1, y) || before.At(x, y - 1) || before.At(x, y + 1))
                m_Pixels[Offset(x, y)] = c;
        }
}

void cCanvas::Shadow(uint8_t c, int dx, int dy) {
    const cCanvas before = *this;
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            if (before.At(x, y) == 0 && before.At(x - dx, y - dy) != 0) m_Pixels[Offset(x, y)] = c;
}

cCanvas cCanvas::MirroredX() const {
    cCanvas out(m_Width, m_Height);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) out.Set(m_Width - 1 - x, y, At(x, y));
    return out;
}

cCanvas cCanvas::Scaled(int factor) const {
    cCanvas out(m_Width * factor, m_Height * factor);
    for (int y = 0; y < out.m_Height; ++y)
        for (int x = 0; x < out.m_Width; ++x) out.Set(x, y, At(x / factor, y / factor));
    return out;
}

cCanvas cCanvas::Halved() const {
    // An odd last row or column is dropped.
    cCanvas out(m_Width / 2, m_Height / 2);
    for (int y = 0; y < out.m_Height; ++y)
        for (int x = 0; x < out.m_Width; ++x) {
            const uint8_t block[4] = {At(2 * x, 2 * y), At(2 * x + 1, 2 * y), At(2 * x, 2 * y + 1),
                                      At(2 * x + 1, 2 * y + 1)};
            const int opaque = 4 - static_cast<int>(std::count(block, block + 4, uint8_t(0)));
            if (opaque < 2) continue;
            uint8_t best = 0;
            int bestCount = 0;
            // Ties go to the index met first in the order top-left, top-right, bottom-left,
            // bottom-right: the block {5, 7, 7, 5} gives 5.
            for (uint8_t c : block) {
                const int count = static_cast<int>(std::count(block, block + 4, c));
                if (c != 0 && count > bestCount) best = c, bestCount = count;
            }
            out.Set(x, y, best);
        }
    return out;
}

cCanvas cCanvas::Cut(int x, int y, int w, int h) const {
    // Parts of the region outside the picture stay transparent in the result.
    cCanvas out(w, h);
    out.Blit(*this, x, y, w, h, 0, 0, false);
    return out;
}

bool cCanvas::Uses(uint8_t c) const { return std::find(m_Pixels.begin(), m_Pixels.end(), c) != m_Pixels.end(); }

cCanvas ColumnSheet(int width, int height, int cellWidth, int cellHeight, const std::vector<cCanvas>& cells) {
    cCanvas sheet(width, height);
    // cellWidth and cellHeight divide here, so they must not be 0. On a 640 x 64 sheet of 32 x 32
    // cells, perColumn is 2 and picture 3 lands at x 32, y 32.
    const std::size_t perColumn = static_cast<std::size_t>(height / cellHeight);
    const std::size_t total = perColumn * static_cast<std::size_t>(width / cellWidth);
    for (std::size_t n = 0; n < cells.size() && n < total; ++n)
        sheet.Blit(cells[n], static_cast<int>(n / perColumn) * cellWidth, static_cast<int>(n % perColumn) * cellHeight);
    return sheet;
}

int DitherThreshold(int x, int y) {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The matrix repeats every four pixels across and down.
    return kBayer[y & 3][x & 3];
}

uint8_t DitherPick(uint8_t a, uint8_t b, double t, int x, int y) {
    // With t clamped and quantised to 16 levels, b wins where the threshold is below the level. So
    // t 0.5 gives level 8 and b on half of each 4 x 4 tile, t 1 gives b everywhere and t 0 gives a
    // everywhere.
    const int level = static_cast<int>(std::floor(std::clamp(t, 0.0, 1.0) * 16.0));
    return DitherThreshold(x, y) < level ? b : a;
}

}  // namespace resources
