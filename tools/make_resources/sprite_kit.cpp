/*
 * Helpers for shading and recolouring palette canvases. A colour index inside the ramp block is a
 * ramp plus a level: kRampLength consecutive indices per ramp, starting at kRampFirst. RampOf and
 * LevelOf turn an index back into that pair, and the recolour helpers use them to shift levels or
 * ramps. The shape painters pick each pixel's level with LitLevel, lighting from the top left.
 * OutlineInOwnTone treats index 0 as empty and must run after a picture's shapes are drawn.
 */
#include "tools/make_resources/sprite_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace resources {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Light from the top left on a shape, for normalised coordinates (-1..1).
int LitLevel(int base, int spread, double nx, double ny) {
    // The light falls off along the top-left to bottom-right diagonal. At (-1, -1) it is +1.2, at
    // the centre 0, and at (1, 1) it is -1.2; with spread 3 that gives levels base+4, base and
    // base-4 (lround of ±3.6).
    const double light = -(nx + ny) * 0.6;
    return base + static_cast<int>(std::lround(light * spread));
}

}  // namespace

// Any index below kRampFirst or past the last ramp gives -1. For example, kRampFirst + kRampLength
// + 2 gives ramp 1.
int RampOf(uint8_t c) { return c >= kRampFirst && c < kRampFirst + kRampCount * kRampLength ? (c - kRampFirst) / kRampLength : -1; }

// A non-ramp colour reports level 0, so callers must check RampOf first when that matters.
int LevelOf(uint8_t c) { return RampOf(c) < 0 ? 0 : (c - kRampFirst) % kRampLength; }

void ShadedEllipse(cCanvas& c, double cx, double cy, double rx, double ry, int ramp, int base, int spread,
                   bool highlight) {
    c.PaintEllipse(cx, cy, rx, ry, [&](int x, int y) {
        // Pixel centres (+0.5) are divided by the radii, so the lighting spans -1..1 across the
        // ellipse whatever its size.
        return Ramp(ramp, LitLevel(base, spread, (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry));
    });
    // The highlight is a small oval up and to the left, two levels above the brightest lit level.
    // Its radii are kept at least 1 pixel, and it is skipped on ellipses narrower than 3 pixels.
    if (highlight && rx >= 3 && ry >= 3)
        c.FillEllipse(cx - rx * 0.4, cy - ry * 0.45, std::max(1.0, rx * 0.22), std::max(1.0, ry * 0.18),
                      Ramp(ramp, base + spread + 2));
}

void BevelBox(cCanvas& c, int x, int y, int w, int h, int ramp, int base, int edge) {
    c.FillRect(x, y, w, h, Ramp(ramp, base));
    // Each of the edge rings is drawn dark on the bottom and right first, then light on the top
    // and left. The light strips stop one pixel short, so the top-right and bottom-left corners
    // stay dark.
    for (int i = 0; i < edge; ++i) {
        c.FillRect(x + i, y + h - 1 - i, w - 2 * i, 1, Ramp(ramp, base - 3));
        c.FillRect(x + w - 1 - i, y + i, 1, h - 2 * i, Ramp(ramp, base - 3));
        c.FillRect(x + i, y + i, w - 2 * i - 1, 1, Ramp(ramp, base + 3));
        c.FillRect(x + i, y + i, 1, h - 2 * i - 1, Ramp(ramp, base + 3));
    }
}

void Star(cCanvas& c, double cx, double cy, double outer, double inner, int ramp, int base) {
    std::vector<cPoint> points;
    for (int i = 0; i < 10; ++i) {
        // There are ten vertices every 36°, starting straight up, alternating outer and inner
        // radius: five points. Lighting is normalised by the outer radius.
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.PaintPolygon(points, [&](int x, int y) {
        return Ramp(ramp, LitLevel(base, 3, (x + 0.5 - cx) / outer, (y + 0.5 - cy) / outer));
    });
}

void Heart(cCanvas& c, double cx, double cy, double r, int ramp, int base) {
    // Both lobes and the point share one painter centred on (cx, cy), so the shading runs on
    // across the joins.
    auto paint = [&](int x, int y) { return Ramp(ramp, LitLevel(base, 3, (x + 0.5 - cx) / r, (y + 0.5 - cy) / r)); };
    c.PaintEllipse(cx - r * 0.48, cy - r * 0.3, r * 0.55, r * 0.55, paint);
    c.PaintEllipse(cx + r * 0.48, cy - r * 0.3, r * 0.55, r * 0.55, paint);
    c.PaintPolygon({{cx - r * 1.02, cy - r * 0.18}, {cx + r * 1.02, cy - r * 0.18}, {cx, cy + r * 0.95}}, paint);
    c.FillEllipse(cx - r * 0.55, cy - r * 0.45, std::max(1.0, r * 0.16), std::max(1.0, r * 0.16),
                  Ramp(ramp, base + 6));
}

void Gem(cCanvas& c, double cx, double cy, double r, int ramp, int base) {
    const double top = cy - r * 0.7, girdle = cy - r * 0.15;
    c.PaintPolygon({{cx - r * 0.5, top}, {cx + r * 0.5, top}, {cx + r, girdle}, {cx, cy + r}, {cx - r, girdle}},
                   [&](int x, int y) {
                       // Above the girdle line is the bright table. Below it, the left half is at
                       // base+1 and the right half at base-2. The line drawn later, one row under
                       // the top, is at base+6.
                       if (y + 0.5 < girdle) return Ramp(ramp, base + 3);
                       return Ramp(ramp, x + 0.5 < cx ? base + 1 : base - 2);
                   });
    c.HLine(static_cast<int>(cx - r * 0.4), static_cast<int>(cx + r * 0.4), static_cast<int>(top) + 1,
            Ramp(ramp, base + 6));
}

void Glint(cCanvas& c, int x, int y, int size, uint8_t colour) {
    c.Set(x, y, colour);
    // This draws a plus sign with arms size pixels long; size 1 sets 5 pixels.
    for (int i = 1; i <= size; ++i) {
        c.Set(x - i, y, colour);
        c.Set(x + i, y, colour);
        c.Set(x, y - i, colour);
        c.Set(x, y + i, colour);
    }
}

void OutlineInOwnTone(cCanvas& c) {
    // Neighbours are read from the copy, so outline pixels set in this pass never spread the
    // outline further: it stays one pixel thick.
    const cCanvas before = c;
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            if (before.At(x, y) != 0) continue;
            // The first non-empty neighbour, checked left, right, up, down, picks the colour:
            // level 1 of its ramp, or kFrameColour if it is not a ramp colour.
            for (int k = 0; k < 4; ++k) {
                const uint8_t n = before.At(x + dx[k], y + dy[k]);
                if (n == 0) continue;
                const int ramp = RampOf(n);
                c.Set(x, y, ramp < 0 ? kFrameColour : Ramp(ramp, 1));
                break;
            }
        }
}

void ShiftRamp(cCanvas& c, int fromRamp, int toRamp) {
    // The level is kept, so shading survives the change of ramp.
    c.Recolour([&](uint8_t p) { return RampOf(p) == fromRamp ? Ramp(toRamp, LevelOf(p)) : p; });
}

void Petrify(cCanvas& c) {
    c.Recolour([](uint8_t p) {
        // Levels are squeezed into grey 2..12: level 0 becomes grey 2, 7 becomes grey 6 and 15
        // becomes grey 12. The frame colour is kept, and any other non-ramp colour becomes grey 6.
        if (RampOf(p) >= 0) return Ramp(kGreyRamp, 2 + LevelOf(p) * 10 / 15);
        return p == kFrameColour ? p : Ramp(kGreyRamp, 6);
    });
}

void Brighten(cCanvas& c, int levels) {
    // Ramp pixels move by levels within their own ramp; other colours are left as they are.
    c.Recolour([&](uint8_t p) { return RampOf(p) >= 0 ? Ramp(RampOf(p), LevelOf(p) + levels) : p; });
}

}  // namespace resources
