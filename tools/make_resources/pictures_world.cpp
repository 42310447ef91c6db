// The world map: "bmp\WorldMapChip.bmp" (ten 32 x 32 chips, five a row; the
// factory chips 0..4 cannot be crossed, 5..9 can) and "bmp\WorldEvent.bmp"
// (a row per event picture: not cleared at x 0, cleared at x 32).
#include <cmath>
#include <functional>
#include <vector>

#include "model/random.h"
#include "tools/make_resources/icons.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

// The chip starts as green level 8 and gets 26 light/dark speck pairs. x stays in 0..30 and y in
// 0..29, so each dark partner at (x+1, y+1) falls inside the 32 x 32 chip. Each seed gives a fixed
// pattern, so chips built on different seeds differ.
cCanvas Grass(uint32_t seed) {
    cCanvas c(32, 32, Ramp(kGreenRamp, 8));
    cRandom random(seed);
    for (int i = 0; i < 26; ++i) {
        const int x = random.Range(0, 30), y = random.Range(0, 29);
        c.Set(x, y, Ramp(kGreenRamp, 10));
        c.Set(x + 1, y + 1, Ramp(kGreenRamp, 6));
    }
    return c;
}

cCanvas Sea() {
    cCanvas c(32, 32);
    // Diagonal bands whose period divides the chip both ways: the sea has no seams.
    c.PaintRect(0, 0, 32, 32, [](int x, int y) { return ((x + 2 * y) / 8) % 4 == 0 ? Cycle(kWaterCycle, 1) : Cycle(kWaterCycle, 0); });
    // These are two short wavy highlights, on row 7 for x 4..11 and on row 23 for x 18..25.
    // round(sin(x·0.8)) is only -1, 0 or 1, so each stays within one row of its line.
    for (int y : {7, 23})
        for (int x = (y == 7 ? 4 : 18); x < (y == 7 ? 12 : 26); ++x)
            c.Set(x, y + static_cast<int>(std::lround(std::sin(x * 0.8))), Cycle(kWaterCycle, 3));
    return c;
}

cCanvas Mountain() {
    cCanvas c = Grass(3);
    // Pixels left of the peak's x (14) take the lit level 8, and those right of it the shaded
    // level 5.
    c.PaintPolygon({{1, 30}, {14, 4}, {31, 30}}, [](int x, int) { return Ramp(kOrangeRamp, x < 14 ? 8 : 5); });
    // This is a snow cap under the peak; the fourth point (14, 9) notches its lower edge.
    c.FillPolygon({{10.5, 11}, {14, 4}, {17.5, 11}, {14, 9}}, Ramp(kGreyRamp, 15));
    return c;
}

cCanvas Forest() {
    cCanvas c = Grass(5);
    // Each tree has a 3 x 5 trunk below a triangle crown running from y-8 to y+6. For (9, 12), the
    // trunk covers x 8..10, y 17..21, and the crown's tip is at (9, 4).
    for (const cPoint& t : {cPoint{9, 12}, cPoint{23, 10}, cPoint{16, 22}}) {
        c.FillRect(static_cast<int>(t.x) - 1, static_cast<int>(t.y) + 5, 3, 5, Ramp(kOrangeRamp, 4));
        c.PaintPolygon({{t.x - 7, t.y + 6}, {t.x, t.y - 8}, {t.x + 7, t.y + 6}},
                       [&](int x, int) { return Ramp(kGreenRamp, x < t.x ? 6 : 4); });
    }
    return c;
}

cCanvas Cliff() {
    cCanvas c(32, 32, Ramp(kGreyRamp, 7));
    // Courses fall at y + (y/8)%3, that is on rows 0, 9, 18 and 24, so the layers look uneven.
    for (int y = 0; y < 32; y += 8) c.HLine(0, 31, y + (y / 8) % 3, Ramp(kGreyRamp, 5));
    for (int x = 3; x < 32; x += 9) c.VLine(x, 0, 31, Ramp(kGreyRamp, 9));
    return c;
}

cCanvas Wall() {
    cCanvas c(32, 32, Ramp(kGreyRamp, 4));
    // Odd rows start 8 pixels left, so bricks interlock. A 15 x 7 brick on a 16 x 8 step leaves a
    // one-pixel line of the level 4 ground as mortar.
    for (int row = 0; row < 4; ++row)
        for (int x = -(row % 2) * 8; x < 32; x += 16) BevelBox(c, x, row * 8, 15, 7, kGreyRamp, 9, 1);
    return c;
}

cCanvas Path() {
    cCanvas c = Grass(7);
    // The road covers rows 9..22. Pixels where (3x + 5y) % 7 == 0 become level 9 pebbles, and the
    // rest level 11. Its two edges are redrawn darker below.
    c.PaintRect(0, 9, 32, 14, [](int x, int y) { return Ramp(kOrangeRamp, ((x * 3 + y * 5) % 7 == 0) ? 9 : 11); });
    c.HLine(0, 31, 9, Ramp(kOrangeRamp, 8));
    c.HLine(0, 31, 22, Ramp(kOrangeRamp, 8));
    return c;
}

cCanvas Bridge() {
    cCanvas c = Sea();
    // Planks 4 wide on a 5-pixel step leave one-pixel gaps through which the sea shows.
    for (int x = 0; x < 32; x += 5) BevelBox(c, x, 7, 4, 18, kOrangeRamp, 8, 1);
    c.HLine(0, 31, 7, Ramp(kOrangeRamp, 4));
    c.HLine(0, 31, 24, Ramp(kOrangeRamp, 4));
    return c;
}

cCanvas Sand() {
    cCanvas c(32, 32, Ramp(kYellowRamp, 12));
    cRandom random(9);
    for (int i = 0; i < 30; ++i) c.Set(random.Range(0, 31), random.Range(0, 31), Ramp(kYellowRamp, 10));
    return c;
}

cCanvas Meadow() {
    cCanvas c = Grass(11);
    cRandom random(13);
    // The seven flowers cycle pink, yellow, grey. Centres lie in 3..28, so a 1.6-radius disc stays
    // on the chip. Each gets a yellow level 10 centre pixel.
    for (int i = 0; i < 7; ++i) {
        const int x = 3 + random.Range(0, 25), y = 3 + random.Range(0, 25);
        const int ramp = i % 3 == 0 ? kPinkRamp : i % 3 == 1 ? kYellowRamp : kGreyRamp;
        c.FillCircle(x + 0.5, y + 0.5, 1.6, Ramp(ramp, 13));
        c.Set(x, y, Ramp(kYellowRamp, 10));
    }
    return c;
}

// An event picture: a place on the map, and the same once its world is cleared.
cCanvas Place(int graphic, bool cleared) {
    cCanvas c(32, 32);
    switch (graphic) {
    case 0:
        ShadedEllipse(c, 16, 17, 9, 8, cleared ? kBlueRamp : kRedRamp, 8, 3, true);
        c.FillCircle(16, 17, 3.5, Ramp(cleared ? kBlueRamp : kRedRamp, 13));
        break;
    case 1:  // castle
        BevelBox(c, 6, 13, 20, 16, kGreyRamp, 10, 1);
        BevelBox(c, 3, 7, 8, 22, kGreyRamp, 11, 1);
        BevelBox(c, 21, 7, 8, 22, kGreyRamp, 11, 1);
        c.FillRect(13, 20, 6, 9, Ramp(kOrangeRamp, 3));
        // Only the cleared castle gets the green pennant and its pole; the comma keeps both under
        // the one if.
        if (cleared) c.FillPolygon({{16, 1}, {26, 4}, {16, 7}}, Ramp(kGreenRamp, 9)), c.VLine(16, 1, 13, Ramp(kGreyRamp, 5));
        break;
    case 2:  // cave
        ShadedEllipse(c, 16, 20, 13, 11, kOrangeRamp, 6, 3, false);
        // This clears the bottom three rows of the mound (the ellipse reaches row 31), so the cave
        // sits on a flat base.
        c.FillRect(2, 29, 28, 3, kClear);
        c.FillEllipse(16, 24, 6, 7, cleared ? Ramp(kYellowRamp, 12) : Ramp(kGreyRamp, 1));
        c.FillRect(9, 24, 14, 5, cleared ? Ramp(kYellowRamp, 12) : Ramp(kGreyRamp, 1));
        break;
    case 3:  // tower
        BevelBox(c, 10, 8, 12, 22, kIndigoRamp, 8, 1);
        c.FillPolygon({{8, 9}, {16, 0}, {24, 9}}, Ramp(cleared ? kBlueRamp : kPurpleRamp, 8));
        c.FillRect(14, 14, 4, 5, cleared ? Ramp(kYellowRamp, 13) : Ramp(kIndigoRamp, 2));
        break;
    case 4: c.Blit(DrawIcon(eIcon::House, 28, cleared ? kBlueRamp : kRedRamp), 2, 2); break;
    case 5: c.Blit(DrawIcon(eIcon::Star, 28, cleared ? kYellowRamp : kGreyRamp), 2, 2); break;
    case 6: c.Blit(DrawIcon(eIcon::Flag, 28, cleared ? kGreenRamp : kRedRamp), 2, 2); break;
    case 7:  // door
        BevelBox(c, 6, 3, 20, 27, kGreyRamp, 9, 1);
        c.FillRect(10, 7, 12, 23, cleared ? Ramp(kYellowRamp, 13) : Ramp(kOrangeRamp, 5));
        if (!cleared) c.FillCircle(19, 18, 1.5, Ramp(kYellowRamp, 11));
        break;
    case 8:  // great tree
        c.FillRect(13, 17, 6, 13, Ramp(kOrangeRamp, 5));
        ShadedEllipse(c, 16, 12, 12, 10, cleared ? kLimeRamp : kGreenRamp, 7, 3, false);
        // The apple sits at (18, 8), over the right side of the crown.
        if (cleared) c.Blit(DrawIcon(eIcon::Apple, 10), 18, 8);
        break;
    default:  // the lair
        c.Blit(DrawIcon(eIcon::Skull, 28), 2, 2);
        if (cleared) {
            c.Line(4, 4, 27, 27, Ramp(kRedRamp, 8));
            c.Line(27, 4, 4, 27, Ramp(kRedRamp, 8));
        }
        break;
    }
    // The outline is added after everything else is drawn, so every shape of the picture, blitted
    // icons included, gets it.
    OutlineInOwnTone(c);
    return c;
}

}  // namespace

cCanvas WorldMapChipPicture() {
    // The list order is the chip number: 0..4 (Sea to Wall) are the impassable chips, and 5..9
    // (Grass to Meadow) the passable ones.
    const std::vector<cCanvas> chips = {Sea(),  Mountain(), Forest(), Cliff(),  Wall(),
                                        Grass(1), Path(),   Bridge(), Sand(),  Meadow()};
    cCanvas sheet(160, 64, kClear);
    for (std::size_t g = 0; g < chips.size(); ++g)
        sheet.Blit(chips[g], static_cast<int>(g % 5) * 32, static_cast<int>(g / 5) * 32, false);
    return sheet;
}

cCanvas WorldEventPicture() {
    cCanvas sheet(64, 320, kClear);
    for (int g = 0; g < 10; ++g)
        for (int cleared = 0; cleared < 2; ++cleared) sheet.Blit(Place(g, cleared != 0), cleared * 32, g * 32);
    return sheet;
}

}  // namespace resources
