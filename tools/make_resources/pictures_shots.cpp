// "bmp\Shot.bmp": 120 shots of two 16 x 16 frames; shot g lies in row g % 30,
// frames in columns 2 (g / 30) and 2 (g / 30) + 1. Shots fly left as drawn
// (the Game mirrors them for the right).
//
//   0..29    energy balls in every colour, then fire, ice, star, arrow,
//            bullet, bubble, leaf, note, lightning, rock, bone, ring,
//            throwing star, laser, spark, bomb, drop, heart
//   30..59   pellets and lasers in every colour, then six thrown things
//   60..89   rings and stars in every colour, then six thrown things
//   90..119  arrows and diamonds in every colour, then six thrown things
#include <cmath>
#include <functional>
#include <vector>

#include "tools/make_resources/icons.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

// Angles in Spikes and the spinning shots are in radians, so a half-turn of the star's tips is kPi
// / points.
constexpr double kPi = 3.14159265358979323846;

// Draws frame 0 or 1 of a shot.
using cShot = std::function<void(cCanvas&, int frame)>;

// Builds 2 x points corners that alternate between the outer and inner radius, each a step of kPi
// / points around the centre from the angle turn. With points 5 and turn -kPi / 2 there are ten
// corners 36 degrees apart, and the first tip lies straight above the centre at y = cy - outer.
std::vector<cPoint> Spikes(double cx, double cy, int points, double outer, double inner, double turn) {
    std::vector<cPoint> p;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = turn + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// On frame 1 a wider halo is filled first and the shaded ball drawn over it, so the ball seems to
// pulse. The order matters, because filling the halo after the ball would cover it.
cShot Ball(int ramp) {
    return [ramp](cCanvas& c, int f) {
        if (f) c.FillCircle(8, 8, 6.5, Ramp(ramp, 13));
        ShadedEllipse(c, 8, 8, 5, 5, ramp, 9, 3, true);
    };
}

// Frame 1 moves the pellet a dot right and narrows its body by half a dot. The thin streak at x 11
// trails behind, since shots fly left.
cShot Pellet(int ramp) {
    return [ramp](cCanvas& c, int f) {
        c.FillEllipse(8 + f, 8, 3.5 - f * 0.5, 3, Ramp(ramp, 10));
        c.FillEllipse(11 + f, 8, 3, 1.2, Ramp(ramp, 7));
        c.Set(7 + f, 7, Ramp(ramp, 14));
    };
}

// The beam spans the whole 16-dot width so that frames side by side join up. With h 3 the beam
// covers rows 5..10 and its core rows 7..9 (h / 2 is 1); with h 4 they are rows 4..11 and 6..9.
cShot Laser(int ramp) {
    return [ramp](cCanvas& c, int f) {
        const int h = f ? 4 : 3;
        c.FillRect(0, 8 - h, 16, 2 * h, Ramp(ramp, 8));
        c.FillRect(0, 8 - h / 2, 16, h, Ramp(ramp, 13));
    };
}

// The ellipse's axes swap between frames so the ring wobbles. The hole is punched afterwards by
// filling with kClear, so the ring must be drawn first.
cShot RingShot(int ramp) {
    return [ramp](cCanvas& c, int f) {
        c.FillEllipse(8, 8, f ? 6 : 5, f ? 5 : 6, Ramp(ramp, 10));
        c.FillEllipse(8, 8, f ? 3.5 : 2.5, f ? 2.5 : 3.5, kClear);
    };
}

// Frame 1 turns the star by kPi / 5, half the gap between tips, so tips and notches trade places
// and it seems to spin. The shade is 11 - (x + y - 12) / 5: x + y = 2 gives 13 and x + y = 22
// gives 9, lighter towards the top left.
cShot StarShot(int ramp) {
    return [ramp](cCanvas& c, int f) {
        c.PaintPolygon(Spikes(8, 8, 5, 7, 3, -kPi / 2 + f * kPi / 5),
                       [&](int x, int y) { return Ramp(ramp, 11 - (x + y - 12) / 5); });
    };
}

// The head points left at x 0 and takes the ramp, while the shaft and fletching keep fixed
// colours. The fletching spreads a dot wider on frame 1.
cShot ArrowShot(int ramp) {
    return [ramp](cCanvas& c, int f) {
        c.HLine(3, 14, 8, Ramp(kOrangeRamp, 7));
        c.FillPolygon({{0, 8}, {5, 4.5}, {5, 11.5}}, Ramp(ramp, 10));
        c.FillPolygon({{11, 8}, {15, 5.0 - f}, {16, 8}}, Ramp(kGreyRamp, 14));
        c.FillPolygon({{11, 8.5}, {15, 12.0 + f}, {16, 8.5}}, Ramp(kGreyRamp, 12));
    };
}

// Width and height swap between frames. The upper-left half, where x + y < 16, is lighter.
cShot DiamondShot(int ramp) {
    return [ramp](cCanvas& c, int f) {
        const double w = f ? 5 : 7, h = f ? 7 : 5;
        c.PaintPolygon({{8 - w, 8}, {8, 8 - h}, {8 + w, 8}, {8, 8 + h}},
                       [&](int x, int y) { return Ramp(ramp, x + y < 16 ? 12 : 8); });
    };
}

// The flame's tail tip at x 16 rises a dot on frame 1 so it flickers.
cShot Fire() {
    return [](cCanvas& c, int f) {
        c.FillPolygon({{4, 3}, {16, 8.0 - f}, {4, 13}}, Ramp(kRedRamp, 8));
        c.FillCircle(6, 8, 4.5, Ramp(kOrangeRamp, 10));
        c.FillCircle(5, 8, 2.5, Ramp(kYellowRamp, 14));
    };
}

cShot IceShard() {
    return [](cCanvas& c, int f) {
        c.PaintPolygon({{0, 8}, {6, 4.0 + f}, {16, 8}, {6, 12.0 - f}},
                       [](int, int y) { return Ramp(kSkyRamp, y < 8 ? 14 : 10); });
    };
}

cShot Bullet() {
    return [](cCanvas& c, int f) {
        c.FillRect(6, 5, 8, 6, Ramp(kYellowRamp, 9));
        c.FillEllipse(6, 8, 4, 3, Ramp(kGreyRamp, 11));
        c.HLine(6, 13, 6, Ramp(kYellowRamp, 12));
        if (f) c.HLine(14, 15, 8, Ramp(kOrangeRamp, 11));
    };
}

cShot Bubble() {
    return [](cCanvas& c, int f) {
        c.FillCircle(8, 8, 6 - f * 0.5, Ramp(kSkyRamp, 12));
        c.FillCircle(8, 8, 4.5 - f * 0.5, Ramp(kSkyRamp, 14));
        c.FillRect(5, 5, 2, 2, kWhite);
    };
}

cShot Lightning() {
    return [](cCanvas& c, int f) {
        const double d = f ? 1 : 0;
        c.FillPolygon({{0, 7 + d}, {6, 3}, {7, 7}, {16, 5 - d}, {10, 12}, {9, 9}}, Ramp(kYellowRamp, 13));
    };
}

cShot Rock() {
    return [](cCanvas& c, int f) {
        ShadedEllipse(c, 8, 8, 5.5, 5, kGreyRamp, 8, 3, false);
        c.Line(6, 6 + f, 10, 10 - f, Ramp(kGreyRamp, 4));
    };
}

// Frame 0 lies flat and frame 1 stands upright, a quarter-turn per frame.
cShot BoneShot() {
    return [](cCanvas& c, int f) {
        const uint8_t bone = Ramp(kGreyRamp, 14);
        if (f) {
            c.FillRect(7, 3, 3, 10, bone);
            for (const cPoint& e : {cPoint{6.5, 3}, cPoint{10, 3}, cPoint{6.5, 13}, cPoint{10, 13}}) c.FillCircle(e.x, e.y, 1.8, bone);
        } else {
            c.FillRect(3, 7, 10, 3, bone);
            for (const cPoint& e : {cPoint{3, 6.5}, cPoint{3, 10}, cPoint{13, 6.5}, cPoint{13, 10}}) c.FillCircle(e.x, e.y, 1.8, bone);
        }
    };
}

// Four tips turned by kPi / 4 on frame 1, half of the 90 degrees between tips.
cShot Shuriken() {
    return [](cCanvas& c, int f) {
        c.PaintPolygon(Spikes(8, 8, 4, 7.5, 2.5, f * kPi / 4),
                       [](int x, int y) { return Ramp(kGreyRamp, x + y < 16 ? 13 : 9); });
        c.FillCircle(8, 8, 1.2, Ramp(kGreyRamp, 3));
    };
}

cShot Spark() {
    return [](cCanvas& c, int f) {
        Glint(c, 8, 8, f ? 7 : 5, Ramp(kYellowRamp, 14));
        Glint(c, 8, 8, f ? 3 : 2, kWhite);
    };
}

// A small icon, pulsing lighter on the second frame.
cShot Thrown(eIcon icon, int ramp = -1) {
    // A 14-dot icon at offset 1 leaves a one-dot margin for the outline that ShotPicture adds.
    return [icon, ramp](cCanvas& c, int f) {
        cCanvas i = DrawIcon(icon, 14, ramp);
        if (f) Brighten(i, 2);
        c.Blit(i, 1, 1);
    };
}

// A shot's index is its place in this list. Each group of 30 is one column of the sheet: 30 - 18
// leaves 12 for the balls, and 30 - 6 leaves two loops of 12, so kRampCount must be 12 for the
// ranges in the header to hold.
std::vector<cShot> Shots() {
    std::vector<cShot> s;
    for (int r = 0; r < kRampCount; ++r) s.push_back(Ball(r));
    for (cShot shot : {Fire(), IceShard(), StarShot(kYellowRamp), ArrowShot(kGreyRamp), Bullet(), Bubble(),
                       Thrown(eIcon::Leaf), Thrown(eIcon::Note), Lightning(), Rock(), BoneShot(), RingShot(kYellowRamp),
                       Shuriken(), Laser(kRedRamp), Spark(), Thrown(eIcon::Bomb), Thrown(eIcon::Drop),
                       Thrown(eIcon::Heart)})
        s.push_back(shot);
    for (int r = 0; r < kRampCount; ++r) s.push_back(Pellet(r));
    for (int r = 0; r < kRampCount; ++r) s.push_back(Laser(r));
    for (eIcon i : {eIcon::Skull, eIcon::Feather, eIcon::Coin, eIcon::Gem, eIcon::Flame, eIcon::Moon}) s.push_back(Thrown(i));
    for (int r = 0; r < kRampCount; ++r) s.push_back(RingShot(r));
    for (int r = 0; r < kRampCount; ++r) s.push_back(StarShot(r));
    for (eIcon i : {eIcon::Sword, eIcon::Hammer, eIcon::Carrot, eIcon::Apple, eIcon::Cherry, eIcon::Key}) s.push_back(Thrown(i));
    for (int r = 0; r < kRampCount; ++r) s.push_back(ArrowShot(r));
    for (int r = 0; r < kRampCount; ++r) s.push_back(DiamondShot(r));
    for (eIcon i : {eIcon::Orb, eIcon::Sun, eIcon::Shell, eIcon::Mushroom, eIcon::Letter, eIcon::Wand}) s.push_back(Thrown(i));
    return s;
}

}  // namespace

// Each frame is drawn and outlined on its own 16 x 16 canvas before it is blitted, so one frame's
// outline cannot spill into the other. The 128 x 480 sheet is four columns of 32 x 16 cells, 30
// rows high, so shot g lands in column g / 30.
cCanvas ShotPicture() {
    // Both frames side by side in each 32 x 16 cell, 30 a column.
    std::vector<cCanvas> cells;
    for (const cShot& shot : Shots()) {
        cCanvas cell(32, 16);
        for (int frame = 0; frame < 2; ++frame) {
            cCanvas picture(16, 16);
            shot(picture, frame);
            OutlineInOwnTone(picture);
            cell.Blit(picture, 16 * frame, 0);
        }
        cells.push_back(cell);
    }
    return ColumnSheet(128, 480, 32, 16, cells);
}

}  // namespace resources
