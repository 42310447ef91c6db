// The Editor's own pictures: its window icon and the images of its toolbar.
#include <vector>

#include "tools/make_resources/characters.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

// A pencil drawing a block onto a small grid of stage cells: the 2 x 2 grid
// of 12-dot cells, one of them filled with a brick, and the pencil laid
// across it from the top right, its tip on the filled cell.
cCanvas EditorIconPicture() {
    cCanvas c(32, 32);
    // The sheet of the stage: light cells, grey grid lines.
    c.FillRect(2, 6, 25, 25, Ramp(kGreyRamp, 15));
    for (int i = 0; i < 3; ++i) {
        c.HLine(2, 26, 6 + 12 * i, Ramp(kGreyRamp, 8));
        c.VLine(2 + 12 * i, 6, 30, Ramp(kGreyRamp, 8));
    }
    // The block being placed, and a grass block beside it.
    BevelBox(c, 3, 19, 11, 11, kRedRamp, 9);
    c.HLine(3, 13, 24, Ramp(kRedRamp, 5));
    c.VLine(8, 19, 23, Ramp(kRedRamp, 5));
    BevelBox(c, 15, 19, 11, 11, kOrangeRamp, 5);
    c.FillRect(15, 19, 11, 3, Ramp(kGreenRamp, 9));
    // The pencil: a yellow body, a wooden cone and a dark point.
    const std::vector<cPoint> body = {{28.5, 5.5}, {24.5, 1.5}, {13, 13}, {17, 17}};
    c.PaintPolygon(body, [](int x, int y) { return Ramp(kYellowRamp, (x + y) % 4 == 0 ? 9 : 12); });
    const std::vector<cPoint> cone = {{13, 13}, {17, 17}, {10, 20}};
    c.FillPolygon(cone, Ramp(kOrangeRamp, 11));
    c.FillPolygon({{10.5, 17.5}, {12.5, 19.5}, {10, 20}}, Ramp(kGreyRamp, 1));
    const std::vector<cPoint> eraser = {{28.5, 5.5}, {24.5, 1.5}, {26.5, -0.5}, {30.5, 3.5}};
    c.FillPolygon(eraser, Ramp(kPinkRamp, 10));
    OutlineInOwnTone(c);
    return c;
}

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

// A strip of toolbar images side by side on the colour of a button's face.
cCanvas ButtonStrip(int count) { return cCanvas(kButtonWidth * count, kButtonHeight, Ramp(kGreyRamp, 12)); }

// A right-pointing play triangle whose left edge stands at x.
void PlayTriangle(cCanvas& c, double x, int ramp) {
    c.FillPolygon({{x, 2.5}, {x + 7, 7.5}, {x, 12.5}}, Ramp(ramp, 8));
    c.Line(static_cast<int>(x), 2, static_cast<int>(x), 12, Ramp(ramp, 4));
}

}  // namespace

// The layer buttons: a brick block, ピコ at half size, a gem.
cCanvas PaletteButtonsPicture() {
    cCanvas c = ButtonStrip(3);
    BevelBox(c, 2, 2, 12, 11, kOrangeRamp, 6);
    c.HLine(2, 13, 7, Ramp(kOrangeRamp, 3));
    c.VLine(8, 2, 7, Ramp(kOrangeRamp, 3));
    c.VLine(5, 7, 12, Ramp(kOrangeRamp, 3));
    // Her empty top row is left out: the button is 15 dots high.
    c.Blit(PicoPose(ePose::Stand).Halved(), 0, 1, kButtonWidth, kButtonHeight, kButtonWidth, 0);
    Gem(c, 2 * kButtonWidth + 8, 7.5, 5, kSkyRamp, 9);
    return c;
}

// The test-play buttons: one stage (one triangle) and the whole game (two).
cCanvas TestPlayButtonsPicture() {
    cCanvas c = ButtonStrip(2);
    PlayTriangle(c, 5, kGreenRamp);
    PlayTriangle(c, kButtonWidth + 2, kBlueRamp);
    PlayTriangle(c, kButtonWidth + 8, kBlueRamp);
    return c;
}

// The world map window's modes: four map chips (grass, water, sand, forest)
// in a 2 x 2 square, and a flag on its pole for the events.
cCanvas WorldPaletteButtonsPicture() {
    cCanvas c = ButtonStrip(2);
    const int ramps[4] = {kGreenRamp, kSkyRamp, kYellowRamp, kTealRamp};
    for (int i = 0; i < 4; ++i) BevelBox(c, 2 + 6 * (i % 2), 2 + 6 * (i / 2), 6, 6, ramps[i], 8);
    c.VLine(kButtonWidth + 4, 2, 13, Ramp(kOrangeRamp, 3));
    c.FillPolygon({{kButtonWidth + 5.0, 2.0}, {kButtonWidth + 13.0, 4.5}, {kButtonWidth + 5.0, 7.0}}, Ramp(kRedRamp, 8));
    c.HLine(kButtonWidth + 2, kButtonWidth + 7, 13, Ramp(kGreyRamp, 4));
    return c;
}

// The drawing tools: a pencil stroke, a straight line, a rectangle, a
// bucket pouring, and a sheet with a pen for editing an object's data.
cCanvas PenButtonsPicture() {
    cCanvas c = ButtonStrip(5);
    const uint8_t ink = Ramp(kGreyRamp, 1);
    // Pen: a pencil from the top right to its point at the bottom left.
    c.FillPolygon({{13.5, 1.5}, {15.5, 3.5}, {6, 13}, {4, 11}}, Ramp(kYellowRamp, 10));
    c.FillPolygon({{4, 11}, {6, 13}, {2, 14}}, Ramp(kOrangeRamp, 11));
    c.Set(2, 13, ink);
    // Line.
    const int line = kButtonWidth;
    c.Line(line + 2, 12, line + 13, 2, ink);
    c.Line(line + 3, 12, line + 13, 3, ink);
    // Rectangle.
    const int rect = 2 * kButtonWidth;
    c.FrameRect(rect + 2, 3, 12, 9, ink, 2);
    // Fill: a tipped bucket and its paint.
    const int fill = 3 * kButtonWidth;
    c.FillPolygon({{fill + 3.0, 4.0}, {fill + 10.0, 2.0}, {fill + 12.0, 9.0}, {fill + 5.0, 11.0}}, Ramp(kGreyRamp, 7));
    c.FillRect(fill + 9, 10, 5, 3, Ramp(kBlueRamp, 8));
    c.FillRect(fill + 12, 7, 2, 3, Ramp(kBlueRamp, 8));
    // Edit: a sheet with lines of text.
    const int edit = 4 * kButtonWidth;
    c.FillRect(edit + 3, 1, 10, 13, Ramp(kGreyRamp, 15));
    c.FrameRect(edit + 3, 1, 10, 13, ink);
    for (int y = 4; y <= 10; y += 3) c.HLine(edit + 5, edit + 10, y, Ramp(kBlueRamp, 6));
    return c;
}

// The right-click modes: a sheet (the entry's data) and a small menu.
cCanvas PaletteEditButtonsPicture() {
    cCanvas c = ButtonStrip(2);
    const uint8_t ink = Ramp(kGreyRamp, 1);
    c.FillRect(3, 1, 10, 13, Ramp(kGreyRamp, 15));
    c.FrameRect(3, 1, 10, 13, ink);
    c.FillRect(5, 3, 6, 4, Ramp(kGreenRamp, 8));
    c.HLine(5, 10, 9, Ramp(kBlueRamp, 6));
    c.HLine(5, 10, 11, Ramp(kBlueRamp, 6));
    const int menu = kButtonWidth;
    c.FillRect(menu + 2, 2, 12, 11, Ramp(kGreyRamp, 15));
    c.FrameRect(menu + 2, 2, 12, 11, ink);
    c.FillRect(menu + 3, 3, 10, 3, Ramp(kSkyRamp, 9));
    for (int y = 8; y <= 10; y += 2) c.HLine(menu + 4, menu + 11, y, ink);
    return c;
}

}  // namespace resources
