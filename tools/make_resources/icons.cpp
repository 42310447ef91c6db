/*
 * Draws each icon as shapes in a 32-unit design square, scaled to the requested cell size.
 * DrawIcon makes a blank square canvas, wraps it in a cPen whose unit is size/32, lets Draw
 * dispatch to the icon's routine and then outlines the result. Each routine paints back to front,
 * so later shapes cover earlier ones, and paints kClear wherever a hole or cut-out is wanted. A
 * non-negative ramp replaces the icon's main hue through Pick, while secondary colours such as
 * stems, handles and glints keep their own ramps.
 */
#include "tools/make_resources/icons.h"

#include <cmath>
#include <vector>

#include "tools/make_resources/palette.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Drawing in a 32-unit square scaled to the cell.
class cPen {
public:
    // m_U is dots per design unit: a 16-dot cell gives 0.5 and a 32-dot cell gives 1.0, so every
    // coordinate, radius and width given to the pen is in design units.
    cPen(cCanvas& c, int size) : m_C(c), m_U(size / 32.0) {}

    void Ellipse(double cx, double cy, double rx, double ry, uint8_t colour) {
        m_C.FillEllipse(U(cx), U(cy), U(rx), U(ry), colour);
    }
    // Only positions and radii are scaled; ramp, base level, spread and shine go to ShadedEllipse
    // unchanged.
    void Ball(double cx, double cy, double rx, double ry, int ramp, int base, int spread = 4, bool shine = true) {
        ShadedEllipse(m_C, U(cx), U(cy), U(rx), U(ry), ramp, base, spread, shine);
    }
    // Built as a four-corner polygon, so the rectangle scales and fills exactly like any other
    // polygon rather than being snapped to whole dots first.
    void Rect(double x, double y, double w, double h, uint8_t colour) {
        Poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, colour);
    }
    // Takes points by value because Scaled rewrites a copy of them.
    void Poly(std::vector<cPoint> points, uint8_t colour) { m_C.FillPolygon(Scaled(points), colour); }
    // A polygon shaded from light (top left) to dark about (cx, cy), radius r.
    void ShadedPoly(const std::vector<cPoint>& points, int ramp, int base, double cx, double cy, double r) {
        const double scx = U(cx), scy = U(cy), sr = U(r);
        // The lambda is called with integer pixel coordinates and returns the palette entry for
        // that pixel.
        m_C.PaintPolygon(Scaled(points), [&](int x, int y) {
            // Light is the pixel centre's offset toward the top left along the diagonal, in units
            // of the scaled radius, times 0.6, and each unit is three ramp levels. Example: radius
            // scaled to 12 and a pixel centre 6 dots left of and 6 dots above the centre give
            // light = 12 / 12 * 0.6 = 0.6, and lround(1.8) = 2, so the level is base + 2; the
            // mirrored point gets base - 2. Ramp clamps the level to 0..15.
            const double light = -((x + 0.5 - scx) + (y + 0.5 - scy)) / sr * 0.6;
            return Ramp(ramp, base + static_cast<int>(std::lround(light * 3)));
        });
    }
    void Line(double x0, double y0, double x1, double y1, double width, uint8_t colour) {
        const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
        // A zero-length segment has no direction for the normal, so it is drawn as a dot whose
        // diameter is width.
        if (len <= 0) return Ellipse(x0, y0, width / 2, width / 2, colour);
        // (nx, ny) is the unit normal scaled to half the width, so the quad is the segment widened
        // by width/2 on each side, with square-cut ends.
        const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        Poly({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour);
    }
    void Glint(double x, double y, uint8_t colour) {
        // The glint is 2 dots when the unit is at least 1 (cells of 32 dots or more) and 1 dot
        // otherwise; its position is truncated to whole dots, not rounded.
        resources::Glint(m_C, static_cast<int>(U(x)), static_cast<int>(U(y)), m_U >= 1 ? 2 : 1, colour);
    }
    void Star(double cx, double cy, double outer, double inner, int ramp, int base) {
        resources::Star(m_C, U(cx), U(cy), U(outer), U(inner), ramp, base);
    }
    void Heart(double cx, double cy, double r, int ramp, int base) { resources::Heart(m_C, U(cx), U(cy), U(r), ramp, base); }
    void Gem(double cx, double cy, double r, int ramp, int base) { resources::Gem(m_C, U(cx), U(cy), U(r), ramp, base); }

private:
    double U(double v) const { return v * m_U; }
    // Works on its own copy and returns it, so the caller's design-unit points stay unscaled.
    std::vector<cPoint> Scaled(std::vector<cPoint> points) const {
        for (cPoint& q : points) q = {U(q.x), U(q.y)};
        return points;
    }

    // A reference, so the canvas must outlive the pen; DrawIcon keeps both in one scope.
    cCanvas& m_C;
    double m_U;
};

// Any negative ramp, not only -1, falls back to the icon's own hue.
int Pick(int ramp, int fallback) { return ramp < 0 ? fallback : ramp; }

// Rotates each point about the origin by angle (radians) and then moves it to the cell centre (16,
// 16). Because y grows downward, a positive angle turns clockwise on screen: at pi/2 the tip (13,
// 0) lands at (16, 29), pointing down.
void DrawArrow(cPen& p, double angle, int ramp) {
    // An arrow pointing right, turned by angle.
    const std::vector<cPoint> shape = {{-12, -4.5}, {1, -4.5}, {1, -12}, {13, 0}, {1, 12}, {1, 4.5}, {-12, 4.5}};
    std::vector<cPoint> turned;
    for (const cPoint& q : shape)
        turned.push_back(
            {16 + q.x * std::cos(angle) - q.y * std::sin(angle), 16 + q.x * std::sin(angle) + q.y * std::cos(angle)});
    p.ShadedPoly(turned, ramp, 10, 16, 16, 12);
}

// Rim first, then a smaller, darker face over it, then the light bar over both; the order gives
// the coin its raised edge.
void DrawCoin(cPen& p, int ramp) {
    const int r = Pick(ramp, kYellowRamp);
    p.Ball(16, 16, 11, 12.5, r, 9, 3, false);
    p.Ball(16, 16, 7.5, 9, r, 7, 2, false);
    p.Rect(14.5, 10, 3, 12, Ramp(r, 13));
    p.Glint(10, 9, kWhite);
}

void DrawKey(cPen& p, int ramp) {
    const int r = Pick(ramp, kYellowRamp);
    p.Ball(10, 13, 7, 7, r, 10, 3, false);
    // Punches the hole through the bow after the bow is drawn; drawn earlier, the Ball would paint
    // over it.
    p.Ellipse(10, 13, 3, 3, kClear);
    // The shaft at level 9, then a lighter 1.5-unit strip along its top edge, then two darker
    // teeth below it.
    p.Rect(15, 11.5, 13, 4, Ramp(r, 9));
    p.Rect(15, 11.5, 13, 1.5, Ramp(r, 12));
    p.Rect(21, 15, 3, 5, Ramp(r, 8));
    p.Rect(26, 15, 2.5, 7, Ramp(r, 8));
}

void DrawPotion(cPen& p, int ramp) {
    const int r = Pick(ramp, kRedRamp);
    // Pale glass body and neck come first, then the liquid ball sits lower inside the glass, and
    // the cork is drawn on top.
    p.Ball(16, 21, 10, 9, kSkyRamp, 13, 1, false);
    p.Rect(12.5, 7, 7, 8, Ramp(kSkyRamp, 13));
    p.Ball(16, 23, 8, 6.5, r, 8, 3, false);
    p.Rect(11.5, 4, 9, 4, Ramp(kOrangeRamp, 5));
    p.Rect(11.5, 4, 9, 1.5, Ramp(kOrangeRamp, 8));
    p.Glint(11, 18, kWhite);
}

void DrawCrown(cPen& p, int ramp) {
    const int r = Pick(ramp, kYellowRamp);
    // Shaded points of the crown, then a darker band across its base carrying three coloured
    // jewels and a light knob on the middle point.
    p.ShadedPoly({{5, 25}, {5, 11}, {11, 18}, {16, 7}, {21, 18}, {27, 11}, {27, 25}}, r, 10, 16, 16, 13);
    p.Rect(5, 21, 22, 4, Ramp(r, 7));
    p.Ellipse(10, 23, 1.8, 1.8, Ramp(kRedRamp, 9));
    p.Ellipse(16, 23, 1.8, 1.8, Ramp(kSkyRamp, 10));
    p.Ellipse(22, 23, 1.8, 1.8, Ramp(kGreenRamp, 9));
    p.Ellipse(16, 7, 2, 2, Ramp(r, 14));
}

void DrawClock(cPen& p, int ramp) {
    const int r = Pick(ramp, kSkyRamp);
    p.Ball(16, 16, 13, 13, r, 8, 3, false);
    p.Ellipse(16, 16, 10, 10, Ramp(kGreyRamp, 15));
    // i takes 0, 3, 6 and 9, giving four marks; sin for x and minus cos for y put angle 0 at the
    // top and turn clockwise, so the marks sit at 12, 3, 6 and 9 o'clock.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * kPi / 6;
        p.Ellipse(16 + 8 * std::sin(a), 16 - 8 * std::cos(a), 1, 1, Ramp(kGreyRamp, 5));
    }
    // Both hands start at the centre: a short grey one straight up to (16, 9) and a red one toward
    // the right.
    p.Line(16, 16, 16, 9, 2, Ramp(kGreyRamp, 3));
    p.Line(16, 16, 21, 17, 2, Ramp(kRedRamp, 7));
}

void DrawShield(cPen& p, int ramp) {
    const int r = Pick(ramp, kBlueRamp);
    // Grey frame first, then the coloured panel inset 3 units inside it, then the yellow cross on
    // top.
    p.ShadedPoly({{5, 4}, {27, 4}, {27, 16}, {16, 29}, {5, 16}}, kGreyRamp, 12, 16, 15, 14);
    p.ShadedPoly({{8, 7}, {24, 7}, {24, 16}, {16, 25.5}, {8, 16}}, r, 8, 16, 15, 11);
    p.Rect(14.5, 9, 3, 14, Ramp(kYellowRamp, 11));
    p.Rect(9.5, 13, 13, 3, Ramp(kYellowRamp, 11));
}

void DrawSword(cPen& p, int ramp) {
    const int r = Pick(ramp, kGreyRamp);
    // The lighter second polygon shares the blade's top-left edge and covers half its width,
    // giving the blade a bright edge.
    p.Poly({{25, 3}, {29, 7}, {13, 23}, {9, 19}}, Ramp(r, 11));
    p.Poly({{25, 3}, {27, 5}, {11, 21}, {9, 19}}, Ramp(r, 14));
    p.Line(6, 17, 15, 26, 3.5, Ramp(kYellowRamp, 9));
    p.Line(10, 22, 5, 27, 4, Ramp(kOrangeRamp, 5));
    p.Ellipse(4.5, 27.5, 2.5, 2.5, Ramp(kYellowRamp, 10));
}

void DrawBomb(cPen& p, int ramp) {
    const int r = Pick(ramp, kGreyRamp);
    // Uses the default spread of 4 with shine on, unlike most balls here, then a cap, fuse and a
    // yellow spark at the fuse tip.
    p.Ball(15, 19, 11, 11, r, 4, 3);
    p.Rect(11, 6, 7, 4, Ramp(r, 6));
    p.Line(16, 7, 22, 3, 2, Ramp(kOrangeRamp, 7));
    p.Glint(25, 3, Ramp(kYellowRamp, 13));
}

void DrawBoots(cPen& p, int ramp) {
    const int r = Pick(ramp, kOrangeRamp);
    p.ShadedPoly({{9, 4}, {19, 4}, {19, 18}, {28, 20}, {28, 27}, {7, 27}, {9, 18}}, r, 6, 16, 15, 13);
    // A darker 3-unit sole over the bottom of the boot, and a lighter band near the top as the
    // cuff.
    p.Rect(7, 24.5, 21, 3, Ramp(r, 2));
    p.Rect(8.5, 6, 11, 3, Ramp(r, 9));
}

void DrawBell(cPen& p, int ramp) {
    const int r = Pick(ramp, kYellowRamp);
    // Shaded bell body, then a darker clapper below the rim and a knob at the top.
    p.ShadedPoly({{16, 4}, {23, 8}, {24, 20}, {28, 24}, {4, 24}, {8, 20}, {9, 8}}, r, 10, 16, 14, 12);
    p.Ellipse(16, 26, 3, 3, Ramp(r, 6));
    p.Ellipse(16, 4, 2.5, 2.5, Ramp(r, 8));
}

void DrawRing(cPen& p, int ramp) {
    // Band first, then its centre cleared; the gem comes after the clearing so the hole does not
    // cut into it.
    p.Ball(16, 20, 10, 9, kYellowRamp, 10, 3, false);
    p.Ellipse(16, 20.5, 6.5, 5.5, kClear);
    p.Gem(16, 9, 6.5, Pick(ramp, kSkyRamp), 9);
}

void DrawScroll(cPen& p, int ramp) {
    const int r = Pick(ramp, kOrangeRamp);
    p.Rect(8, 7, 16, 18, Ramp(r, 14));
    p.Ball(16, 7, 10, 3, r, 8, 2, false);
    p.Ball(16, 25, 10, 3, r, 8, 2, false);
    // Three text lines at y 11.5, 15.5 and 19.5, all inside the paper between the two rolls.
    for (int i = 0; i < 3; ++i) p.Rect(11, 11.5 + i * 4, 10, 1.5, Ramp(r, 6));
}

void DrawBook(cPen& p, int ramp) {
    const int r = Pick(ramp, kRedRamp);
    // The page block is offset right of the cover so its edge shows past the cover; the darker
    // spine goes over the cover's left side.
    p.Rect(8, 5, 19, 23, Ramp(kGreyRamp, 14));
    p.ShadedPoly({{5, 4}, {24, 4}, {24, 26}, {5, 26}}, r, 7, 14, 14, 12);
    p.Rect(5, 4, 3, 22, Ramp(r, 4));
    p.Rect(11, 10, 10, 3, Ramp(kYellowRamp, 11));
    p.Ellipse(16, 18, 2.5, 2.5, Ramp(kYellowRamp, 11));
}

void DrawFeather(cPen& p, int ramp) {
    const int r = Pick(ramp, kSkyRamp);
    p.ShadedPoly({{27, 3}, {22, 14}, {12, 23}, {8, 24}, {9, 19}, {16, 9}}, r, 10, 18, 13, 12);
    // The quill runs corner to corner across the vane, drawn last so it stays visible.
    p.Line(26, 5, 5, 28, 1.5, Ramp(r, 4));
}

void DrawCherry(cPen& p, int ramp) {
    const int r = Pick(ramp, kRedRamp);
    // Stems come first so the two cherries cover their lower ends; both stems meet at (18, 6)
    // under the leaf.
    p.Line(11, 21, 18, 6, 1.5, Ramp(kGreenRamp, 5));
    p.Line(21, 21, 18, 6, 1.5, Ramp(kGreenRamp, 5));
    p.Ellipse(22, 7, 5, 2.5, Ramp(kGreenRamp, 9));
    p.Ball(10.5, 22, 6, 6, r, 8, 3);
    p.Ball(21.5, 22, 6, 6, r, 8, 3);
}

void DrawMeat(cPen& p, int ramp) {
    const int r = Pick(ramp, kOrangeRamp);
    // The bone is drawn before the meat so the meat ball hides its inner end; the two grey
    // ellipses make its knuckle.
    p.Line(20, 20, 27, 27, 3.5, Ramp(kGreyRamp, 14));
    p.Ellipse(27, 25, 2.5, 2.5, Ramp(kGreyRamp, 14));
    p.Ellipse(25, 28, 2.5, 2.5, Ramp(kGreyRamp, 14));
    p.Ball(14, 14, 11, 9.5, r, 6, 3);
    p.Ellipse(10, 10, 3, 2, Ramp(r, 11));
}

void DrawLamp(cPen& p, int ramp) {
    const int r = Pick(ramp, kYellowRamp);
    p.Rect(10, 3, 12, 3, Ramp(kGreyRamp, 5));
    // The glow is drawn before the frame, so the side bars and base cross in front of it.
    p.Ball(16, 16, 8, 10, r, 12, 2);
    p.Rect(8, 6, 2.5, 20, Ramp(kGreyRamp, 5));
    p.Rect(21.5, 6, 2.5, 20, Ramp(kGreyRamp, 5));
    p.Rect(8, 25, 16, 4, Ramp(kGreyRamp, 6));
}

void DrawFlag(cPen& p, int ramp) {
    const int r = Pick(ramp, kRedRamp);
    p.Rect(7, 3, 3, 26, Ramp(kGreyRamp, 10));
    p.Ellipse(8.5, 3.5, 2.5, 2.5, Ramp(kYellowRamp, 11));
    // Pole, gold finial at its top, then a shaded triangular pennant starting at the pole's right
    // edge.
    p.ShadedPoly({{10, 5}, {28, 10}, {10, 17}}, r, 8, 16, 10, 10);
}

void DrawLetter(cPen& p, int ramp) {
    const int r = Pick(ramp, kGreyRamp);
    // Envelope body, then two flap lines meeting at the red seal.
    p.Rect(3, 8, 26, 17, Ramp(r, 14));
    p.Line(4, 9, 16, 18, 1.5, Ramp(r, 9));
    p.Line(28, 9, 16, 18, 1.5, Ramp(r, 9));
    p.Ellipse(16, 18, 2.5, 2.5, Ramp(kRedRamp, 8));
}

void DrawNote(cPen& p, int ramp) {
    const int r = Pick(ramp, kPurpleRamp);
    // Note head, stem from its right side, then a flag polygon at the top of the stem.
    p.Ball(11, 23, 6, 4.5, r, 8, 2);
    p.Rect(15, 5, 2.5, 18, Ramp(r, 6));
    p.Poly({{15, 5}, {25, 10}, {25, 14}, {17.5, 10}}, Ramp(r, 8));
}

void DrawSkull(cPen& p, int ramp) {
    const int r = Pick(ramp, kGreyRamp);
    // Jaw first, partly covered by the skull ball; then dark eye sockets, nose and teeth on top.
    p.Rect(10, 19, 12, 8, Ramp(r, 12));
    p.Ball(16, 14, 11.5, 10, r, 13, 2, false);
    p.Ellipse(11.5, 15, 3, 3.5, Ramp(kGreyRamp, 1));
    p.Ellipse(20.5, 15, 3, 3.5, Ramp(kGreyRamp, 1));
    p.Poly({{16, 18}, {18, 22}, {14, 22}}, Ramp(kGreyRamp, 3));
    // Three teeth at x 12.5, 15.5 and 18.5 on the jaw.
    for (int i = 0; i < 3; ++i) p.Rect(12.5 + i * 3, 24, 1, 3, Ramp(kGreyRamp, 5));
}

void DrawFlame(cPen& p, int ramp) {
    const int r = Pick(ramp, kRedRamp);
    // Three nested layers, red, orange and yellow, each smaller and lower, so the hottest colour
    // ends up in the core.
    p.Poly({{16, 2}, {25, 16}, {25, 23}, {16, 30}, {7, 23}, {7, 16}, {11, 12}, {12, 17}}, Ramp(r, 8));
    p.Poly({{16, 10}, {22, 19}, {21, 25}, {16, 29}, {11, 25}, {10, 19}}, Ramp(kOrangeRamp, 10));
    p.Poly({{16, 17}, {19, 23}, {16, 28}, {13, 23}}, Ramp(kYellowRamp, 13));
}

void DrawLeaf(cPen& p, int ramp) {
    const int r = Pick(ramp, kGreenRamp);
    // Shaded blade, then a dark midrib from the stem corner toward the tip.
    p.ShadedPoly({{4, 28}, {8, 14}, {16, 6}, {28, 3}, {25, 15}, {18, 23}}, r, 8, 16, 16, 13);
    p.Line(5, 27, 24, 7, 1.5, Ramp(r, 4));
}

void DrawMoon(cPen& p, int ramp) {
    // A crescent: a full disc, then an offset disc cleared out of its upper right.
    p.Ball(15, 16, 12, 12, Pick(ramp, kYellowRamp), 11, 3, false);
    p.Ellipse(21, 12, 10, 10, kClear);
}

void DrawSun(cPen& p, int ramp) {
    const int r = Pick(ramp, kOrangeRamp);
    // Eight rays at 45-degree steps, from radius 9 to 14; the ball drawn afterwards covers their
    // inner ends.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        p.Line(16 + 9 * std::cos(a), 16 + 9 * std::sin(a), 16 + 14 * std::cos(a), 16 + 14 * std::sin(a), 2.5,
               Ramp(kYellowRamp, 11));
    }
    p.Ball(16, 16, 8, 8, r, 11, 3);
}

void DrawHouse(cPen& p, int ramp) {
    const int r = Pick(ramp, kRedRamp);
    // Wall first, so the roof, which is wider and lower-edged, overlaps its top; door and window
    // come last.
    p.Rect(7, 14, 18, 14, Ramp(kOrangeRamp, 13));
    p.ShadedPoly({{3, 16}, {16, 4}, {29, 16}}, r, 8, 16, 10, 12);
    p.Rect(13.5, 19, 5, 9, Ramp(kOrangeRamp, 4));
    p.Rect(20, 18, 4, 4, Ramp(kSkyRamp, 11));
}

void DrawChest(cPen& p, int ramp) {
    const int r = Pick(ramp, kOrangeRamp);
    // Body and lid are shaded about different centres so each part has its own light side; band,
    // lock plate and keyhole go over the seam.
    p.ShadedPoly({{4, 13}, {28, 13}, {28, 27}, {4, 27}}, r, 6, 16, 20, 12);
    p.ShadedPoly({{4, 13}, {6, 7}, {26, 7}, {28, 13}}, r, 8, 16, 10, 12);
    p.Rect(4, 12, 24, 2.5, Ramp(kYellowRamp, 9));
    p.Rect(13.5, 11, 5, 7, Ramp(kYellowRamp, 11));
    p.Rect(15.5, 14, 1, 2, Ramp(kGreyRamp, 1));
}

void DrawHammer(cPen& p, int ramp) {
    const int r = Pick(ramp, kGreyRamp);
    // Handle before the head so the head covers its top end.
    p.Line(9, 28, 19, 12, 3.5, Ramp(kOrangeRamp, 6));
    p.ShadedPoly({{11, 4}, {28, 14}, {24, 21}, {7, 11}}, r, 9, 18, 12, 12);
}

void DrawWand(cPen& p, int ramp) {
    p.Line(6, 28, 18, 14, 3, Ramp(kOrangeRamp, 5));
    // Stick first, then a star whose centre (21, 10) sits just past the stick's end at (18, 14).
    p.Star(21, 10, 9, 4, Pick(ramp, kYellowRamp), 11);
}

void DrawCarrot(cPen& p, int ramp) {
    const int r = Pick(ramp, kOrangeRamp);
    p.Line(15, 8, 10, 2, 3, Ramp(kGreenRamp, 8));
    p.Line(17, 8, 22, 2, 3, Ramp(kGreenRamp, 8));
    p.Line(16, 8, 16, 1, 3, Ramp(kGreenRamp, 10));
    // Three leaves at the top, then the root polygon over their lower ends, then two darker ridge
    // marks.
    p.ShadedPoly({{8, 10}, {24, 10}, {17, 30}, {15, 30}}, r, 9, 14, 14, 12);
    p.Rect(11, 15, 4, 1.2, Ramp(r, 6));
    p.Rect(17, 20, 3, 1.2, Ramp(r, 6));
}

void DrawMushroom(cPen& p, int ramp) {
    const int r = Pick(ramp, kRedRamp);
    p.Rect(11, 16, 10, 12, Ramp(kOrangeRamp, 13));
    p.Ball(16, 15, 14, 10, r, 8, 3, false);
    // The clear band cuts the cap flat at y 15 across the whole width and erases the top of the
    // stem with it; the stem is then drawn again from y 15 so it fills the gap under the cap.
    p.Rect(1, 15, 30, 6, kClear);
    p.Rect(11, 15, 10, 13, Ramp(kOrangeRamp, 13));
    // Three pale spots of falling size on the remaining cap.
    p.Ellipse(10, 10, 3, 2.5, Ramp(kGreyRamp, 15));
    p.Ellipse(20, 8, 2.5, 2, Ramp(kGreyRamp, 15));
    p.Ellipse(25, 13, 2, 1.5, Ramp(kGreyRamp, 15));
}

void DrawShell(cPen& p, int ramp) {
    const int r = Pick(ramp, kPinkRamp);
    p.ShadedPoly({{16, 26}, {3, 12}, {8, 5}, {16, 3}, {24, 5}, {29, 12}}, r, 11, 16, 12, 13);
    // Five ribs for i = -2..2, fanning from the hinge at (16, 25) to x = 5, 10.5, 16, 21.5 and 27
    // at y = 5.
    for (int i = -2; i <= 2; ++i) p.Line(16, 25, 16 + i * 5.5, 5, 1.2, Ramp(r, 7));
    p.Rect(12, 24, 8, 4, Ramp(r, 8));
}

void DrawBone(cPen& p, int ramp) {
    const int r = Pick(ramp, kGreyRamp);
    // Shaft first, then two knobs at each end, offset to either side of the shaft's line.
    p.Line(9, 23, 23, 9, 4.5, Ramp(r, 14));
    for (const cPoint& end : {cPoint{7, 22}, cPoint{10, 25}, cPoint{22, 7}, cPoint{25, 10}})
        p.Ball(end.x, end.y, 3.2, 3.2, r, 14, 1, false);
}

void DrawDiamond(cPen& p, int ramp) {
    const int r = Pick(ramp, kSkyRamp);
    p.ShadedPoly({{16, 3}, {29, 16}, {16, 29}, {3, 16}}, r, 10, 16, 16, 13);
    // A lighter inner square at half size over the shaded diamond, giving it a flat top face.
    p.Poly({{16, 8}, {24, 16}, {16, 24}, {8, 16}}, Ramp(r, 12));
    p.Glint(11, 11, kWhite);
}

// Gets an already picked ramp; the square is a 24-unit frame with a 14-unit hole, and the circle a
// 12.5 radius disc with a radius 7 hole.
void DrawRingShape(cPen& p, int ramp, bool square) {
    if (square) {
        p.ShadedPoly({{4, 4}, {28, 4}, {28, 28}, {4, 28}}, ramp, 9, 16, 16, 13);
        p.Rect(9, 9, 14, 14, kClear);
    } else {
        p.Ball(16, 16, 12.5, 12.5, ramp, 9, 3, false);
        p.Ellipse(16, 16, 7, 7, kClear);
    }
}

// Each eIcon value has one case; a value outside the enum matches none and leaves the cell clear.
void Draw(cPen& p, eIcon icon, int ramp) {
    switch (icon) {
    case eIcon::Coin: DrawCoin(p, ramp); break;
    case eIcon::Gem:
        p.Gem(16, 17, 13, Pick(ramp, kRedRamp), 8);
        p.Glint(10, 11, kWhite);
        break;
    case eIcon::Heart: p.Heart(16, 17, 12.5, Pick(ramp, kRedRamp), 8); break;
    case eIcon::Star: p.Star(16, 17, 14.5, 6.5, Pick(ramp, kYellowRamp), 10); break;
    case eIcon::Key: DrawKey(p, ramp); break;
    case eIcon::Potion: DrawPotion(p, ramp); break;
    case eIcon::Apple:
        p.Ball(16, 18.5, 11, 10, Pick(ramp, kRedRamp), 8);
        p.Line(16, 10, 17.5, 4, 2, Ramp(kOrangeRamp, 4));
        p.Ellipse(21.5, 6.5, 4.5, 2.2, Ramp(kGreenRamp, 9));
        break;
    case eIcon::Crown: DrawCrown(p, ramp); break;
    case eIcon::Clock: DrawClock(p, ramp); break;
    case eIcon::Shield: DrawShield(p, ramp); break;
    case eIcon::Sword: DrawSword(p, ramp); break;
    case eIcon::Bomb: DrawBomb(p, ramp); break;
    case eIcon::Boots: DrawBoots(p, ramp); break;
    case eIcon::Bell: DrawBell(p, ramp); break;
    case eIcon::Ring: DrawRing(p, ramp); break;
    case eIcon::Scroll: DrawScroll(p, ramp); break;
    case eIcon::Book: DrawBook(p, ramp); break;
    case eIcon::Feather: DrawFeather(p, ramp); break;
    case eIcon::Cherry: DrawCherry(p, ramp); break;
    case eIcon::Meat: DrawMeat(p, ramp); break;
    case eIcon::Lamp: DrawLamp(p, ramp); break;
    case eIcon::Flag: DrawFlag(p, ramp); break;
    case eIcon::Orb:
        p.Ball(16, 16, 12.5, 12.5, Pick(ramp, kPurpleRamp), 8, 5);
        p.Glint(11, 10, kWhite);
        break;
    case eIcon::Letter: DrawLetter(p, ramp); break;
    case eIcon::Note: DrawNote(p, ramp); break;
    case eIcon::Skull: DrawSkull(p, ramp); break;
    case eIcon::Drop:
        p.ShadedPoly({{16, 3}, {23, 15}, {9, 15}}, Pick(ramp, kSkyRamp), 10, 16, 18, 11);
        p.Ball(16, 19.5, 8.5, 9, Pick(ramp, kSkyRamp), 9, 3);
        break;
    case eIcon::Flame: DrawFlame(p, ramp); break;
    case eIcon::Leaf: DrawLeaf(p, ramp); break;
    case eIcon::Moon: DrawMoon(p, ramp); break;
    case eIcon::Sun: DrawSun(p, ramp); break;
    case eIcon::House: DrawHouse(p, ramp); break;
    case eIcon::Chest: DrawChest(p, ramp); break;
    case eIcon::Hammer: DrawHammer(p, ramp); break;
    case eIcon::Wand: DrawWand(p, ramp); break;
    case eIcon::Carrot: DrawCarrot(p, ramp); break;
    case eIcon::Mushroom: DrawMushroom(p, ramp); break;
    case eIcon::Shell: DrawShell(p, ramp); break;
    case eIcon::Bone: DrawBone(p, ramp); break;
    case eIcon::Diamond: DrawDiamond(p, ramp); break;
    // With y pointing down, -pi/2 turns the rightward arrow upward and pi/2 turns it downward.
    case eIcon::ArrowUp: DrawArrow(p, -kPi / 2, Pick(ramp, kYellowRamp)); break;
    case eIcon::ArrowDown: DrawArrow(p, kPi / 2, Pick(ramp, kYellowRamp)); break;
    case eIcon::ArrowLeft: DrawArrow(p, kPi, Pick(ramp, kYellowRamp)); break;
    case eIcon::ArrowRight: DrawArrow(p, 0, Pick(ramp, kYellowRamp)); break;
    case eIcon::Circle: DrawRingShape(p, Pick(ramp, kRedRamp), false); break;
    case eIcon::Cross:
        // Two 6-unit-wide diagonals in the same colour; the second is drawn over the first where
        // they cross.
        p.Line(7, 7, 25, 25, 6, Ramp(Pick(ramp, kBlueRamp), 9));
        p.Line(25, 7, 7, 25, 6, Ramp(Pick(ramp, kBlueRamp), 9));
        break;
    case eIcon::Triangle:
        p.ShadedPoly({{16, 3}, {29, 27}, {3, 27}}, Pick(ramp, kGreenRamp), 9, 16, 18, 13);
        // The inner triangle is cleared, leaving a hollow triangle.
        p.Poly({{16, 12}, {22, 23}, {10, 23}}, kClear);
        break;
    case eIcon::Square: DrawRingShape(p, Pick(ramp, kPinkRamp), true); break;
    }
}

}  // namespace

// size sets both the canvas and the pen's unit, so the 32-unit design always fills the cell
// exactly; outlining runs last, after all cut-outs, so it works on the finished picture.
cCanvas DrawIcon(eIcon icon, int size, int ramp) {
    cCanvas cell(size, size);
    cPen pen(cell, size);
    Draw(pen, icon, ramp);
    OutlineInOwnTone(cell);
    return cell;
}

}  // namespace resources
