// "bmp\Block.bmp": 120 blocks of 32 x 32, fifteen a column (block n at
// column n / 15, row n % 15).
//
//   0..14    terrain: grass, dirt, edges, platform, bricks, castle stone,
//            crate, boxes, metal, ice, cloud, crystal
//   15..29   spikes, lava, water, ladder, vine, spring, conveyors, door, goal
//   30..44   scenery: bush, flowers, fence, sign, tree, pipe, torch, window,
//            chain, pillar, rock
//   45..59   plain blocks in every colour
//   60..74   bricks in every colour
//   75..89   ground of other lands (the forest's floor, soil and planks
//            and the fortress's floor and stones among them)
//   90..104  numbered, switch and arrow blocks
//   105..119 emblem blocks, coloured boxes and traps
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/random.h"
#include "tools/make_resources/icons.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/pixel_font.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

using cTile = std::function<cCanvas()>;

// Scattered dots of a few colours over the cell (seeded: the same every run).
// A dot pair at the right edge goes on at the left one, as in the next cell
// of a row of the same block.
void Speckle(cCanvas& c, int y0, int y1, std::initializer_list<uint8_t> colours, int count, uint32_t seed) {
    // Seeding with the caller's value gives the same dots on every run, and different seeds give
    // different patterns.
    cRandom random(seed);
    // The colours are copied into a vector so that a random index can pick one. Its first entry
    // also colours the second dot of each pair.
    const std::vector<uint8_t> list(colours);
    for (int i = 0; i < count; ++i) {
        // x spans all 32 columns (Range(0, 31)), while y stays inside the band from y0 to y1 - 1.
        // So FortressFloor's call with 1 and 5 speckles rows 1 to 4 only.
        const int x = random.Range(0, 31), y = y0 + random.Range(0, y1 - y0 - 1);
        c.Set(x, y, list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size()) - 1))]);
        // Only some dots get a partner. The % 32 sends a pair begun at column 31 to column 0, as
        // the next cell of a row would show it.
        if (random.Range(0, 2) == 0) c.Set((x + 1) % 32, y, list.front());
    }
}

// Fills the cell with one tone and scatters 70 dots two levels darker, two lighter or one darker.
// The darker-by-two tone is listed first, so it is also the colour of the second dot of every
// pair.
cCanvas Dirt(int ramp, int level, uint32_t seed) {
    cCanvas c(32, 32, Ramp(ramp, level));
    Speckle(c, 0, 32, {Ramp(ramp, level - 2), Ramp(ramp, level + 2), Ramp(ramp, level - 1)}, 70, seed);
    return c;
}

// A grassy (or snowy, sandy...) top layer over a ground.
void Topping(cCanvas& c, int ramp, int level, int depth, uint32_t seed) {
    // This is a fresh generator on the same seed, so the flecks below repeat on every run whatever
    // Speckle drew beneath.
    cRandom random(seed);
    for (int x = 0; x < 32; ++x) {
        // Each column's bottom wavers around depth: (x * 5 + seed) % 3 adds 0 to 2, and every
        // other run of four columns takes one off. With depth 8 and seed 11, column 0 ends at row
        // 10 and column 4 at row 8.
        const int bottom = depth + (x * 5 + static_cast<int>(seed)) % 3 - ((x / 4) % 2);
        // The top two rows are three levels lighter and rows from depth - 2 down are two darker,
        // so the layer reads as lit from above.
        for (int y = 0; y < bottom; ++y) c.Set(x, y, Ramp(ramp, y < 2 ? level + 3 : level - (y > depth - 3 ? 2 : 0)));
        // The row just under the layer is three levels darker and draws the edge between topping
        // and ground.
        c.Set(x, bottom, Ramp(ramp, level - 3));
    }
    // Six lighter flecks, at columns 0 to 29 and rows from 2 to depth - 2.
    for (int i = 0; i < 6; ++i) {
        const int x = random.Range(0, 29);
        c.Set(x, 2 + random.Range(0, depth - 4), Ramp(ramp, level + 2));
    }
}

// Speckled ground under an eight-row topping, both from the same seed. The grass-on-dirt block and
// its snowy, sandy, stony and other variants are all built this way.
cCanvas GroundTop(int dirtRamp, int dirtLevel, int topRamp, int topLevel, uint32_t seed) {
    cCanvas c = Dirt(dirtRamp, dirtLevel, seed);
    Topping(c, topRamp, topLevel, 8, seed);
    return c;
}

// Bricks of w x h with a mortar colour, rows offset by half a brick. A
// brick cut by the right edge goes on at the left one in the next cell of
// a row, in the same shade.
cCanvas Bricks(int ramp, int level, int w, int h, uint8_t mortar) {
    // Mortar fills the cell first. Each BevelBox is one pixel narrower and shorter than w x h, so
    // a one-pixel mortar line shows right of and under every brick.
    cCanvas c(32, 32, mortar);
    // Rows continue while their top is inside the cell. With h of 13, as in FortressFloor, the
    // third row starts at 26 and is cut by the bottom edge.
    for (int row = 0; row * h < 32; ++row)
        for (int x = -(row % 2) * w / 2; x < 32; x += w) {
            // The shade keys on x modulo 32, so the brick at -8 and the one at 24 in row 1 share
            // the value 24 and so share a shade. 7 + 24 * 3 = 79 is not a multiple of 5, so both
            // stay at level. In row 0 the brick at 0 gives 0 and drops a level.
            const int shade = ((row * 7 + (x + 32) % 32 * 3) % 5 == 0) ? -1 : 0;
            BevelBox(c, x, row * h, w - 1, h - 1, ramp, level + shade, 1);
        }
    return c;
}

// A square bevelled two pixels deep and framed five levels darker. It is the base of the emblem,
// metal, ice and electric blocks.
cCanvas Plain(int ramp, int level) {
    cCanvas c(32, 32);
    BevelBox(c, 0, 0, 32, 32, ramp, level, 2);
    c.FrameRect(0, 0, 32, 32, Ramp(ramp, level - 5));
    return c;
}

// A box with an emblem in the middle.
cCanvas Emblem(int ramp, int level, const cCanvas& emblem) {
    // Four one-pixel rivets, four levels darker, sit at (4, 4), (27, 4), (4, 27) and (27, 27).
    cCanvas c = Plain(ramp, level);
    for (const cPoint& r : {cPoint{4, 4}, cPoint{27, 4}, cPoint{4, 27}, cPoint{27, 27}})
        c.FillRect(static_cast<int>(r.x), static_cast<int>(r.y), 1, 1, Ramp(ramp, level - 4));
    // The emblem is centred by integer halving: a 20-wide icon lands at 6, and an odd leftover
    // pixel goes to the right or bottom.
    c.Blit(emblem, (32 - emblem.Width()) / 2, (32 - emblem.Height()) / 2);
    return c;
}

// The text is drawn at three times the pixel font's size, shaded from white to cream, with an
// outline five levels below the box, then centred as an emblem.
cCanvas Lettered(int ramp, int level, const std::string& text) {
    cTextStyle style;
    style.scale = 3;
    style.fill = GradientFill({kWhite, kCream});
    style.outline = Ramp(ramp, level - 5);
    return Emblem(ramp, level, RenderPixelText(text, style));
}

cCanvas Crate() {
    cCanvas c(32, 32);
    // Boards every six rows from row 4. The brace is a doubled diagonal one way and a single
    // diagonal the other.
    BevelBox(c, 0, 0, 32, 32, kOrangeRamp, 8, 2);
    for (int y = 4; y < 28; y += 6) c.HLine(3, 28, y, Ramp(kOrangeRamp, 5));
    c.Line(3, 3, 28, 28, Ramp(kOrangeRamp, 4));
    c.Line(3, 4, 27, 28, Ramp(kOrangeRamp, 4));
    c.Line(28, 3, 3, 28, Ramp(kOrangeRamp, 4));
    c.FrameRect(0, 0, 32, 32, Ramp(kOrangeRamp, 2));
    return c;
}

cCanvas Metal(int ramp) {
    cCanvas c = Plain(ramp, 9);
    // Each rivet is a light disc with a dark pixel down and right of its centre. A darker slot
    // crosses the middle.
    for (const cPoint& r : {cPoint{5, 5}, cPoint{26, 5}, cPoint{5, 26}, cPoint{26, 26}}) {
        c.FillCircle(r.x + 0.5, r.y + 0.5, 1.8, Ramp(ramp, 13));
        c.Set(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1, Ramp(ramp, 5));
    }
    c.FillRect(9, 14, 14, 4, Ramp(ramp, 7));
    return c;
}

cCanvas Ice() {
    cCanvas c = Plain(kSkyRamp, 12);
    for (int i = 0; i < 3; ++i) c.Line(6 + i * 7, 24, 14 + i * 7, 8, Ramp(kSkyRamp, 15));
    return c;
}

cCanvas Cloud() {
    cCanvas c(32, 32);
    for (const cPoint& p : {cPoint{8, 18}, cPoint{16, 14}, cPoint{24, 18}, cPoint{16, 21}})
        ShadedEllipse(c, p.x, p.y, 9, 8, kGreyRamp, 14, 1, false);
    // The band at rows 19 to 24 fills the gaps under the puffs. Clearing rows 25 to 31 then gives
    // the cloud a flat base.
    c.FillRect(0, 19, 32, 6, Ramp(kGreyRamp, 13));
    c.FillRect(0, 25, 32, 7, kClear);
    OutlineInOwnTone(c);
    return c;
}

cCanvas Crystal() {
    cCanvas c(32, 32, Ramp(kTealRamp, 6));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // d and e follow the two diagonals with period 16, which divides 32, so the lattice
            // runs on into neighbouring cells. Adding 32 keeps e non-negative. At (3, 2), d is 5
            // and e is 1, both under 8, so the pixel takes level 8.
            const int d = (x + y) % 16, e = (x - y + 32) % 16;
            if (d == 0 || e == 0) c.Set(x, y, Ramp(kTealRamp, 10));
            else if (d < 8 && e < 8) c.Set(x, y, Ramp(kTealRamp, 8));
        }
    c.FrameRect(0, 0, 32, 32, Ramp(kTealRamp, 3));
    return c;
}

cCanvas Spikes(bool up, int ramp) {
    cCanvas c(32, 32);
    // Four triangles 8 wide cover the 32 columns. The left half of each is lit at level 13, the
    // right half at 8.
    for (int i = 0; i < 4; ++i) {
        const double x = i * 8;
        if (up) {
            c.PaintPolygon({{x, 32}, {x + 4, 10}, {x + 8, 32}}, [&](int px, int) {
                return Ramp(ramp, px < x + 4 ? 13 : 8);
            });
        } else {
            c.PaintPolygon({{x, 0}, {x + 4, 22}, {x + 8, 0}}, [&](int px, int) {
                return Ramp(ramp, px < x + 4 ? 13 : 8);
            });
        }
    }
    // A four-row base strip on the side the spikes stand on.
    if (up) c.FillRect(0, 28, 32, 4, Ramp(ramp, 5));
    else c.FillRect(0, 0, 32, 4, Ramp(ramp, 5));
    OutlineInOwnTone(c);
    return c;
}

// Lava or water from the palette's cycling colours: the palette animation
// makes them flow.
cCanvas Liquid(int cycle, bool surface) {
    cCanvas c(32, 32);
    // The index sums three band patterns and keeps two bits. At (8, 6) it is 2 + 2 + 2 = 6, and 6
    // & 3 picks entry 2. Only cycle entries are stored, so the palette animation moves the liquid
    // without redrawing.
    c.PaintRect(0, 0, 32, 32, [&](int x, int y) { return Cycle(cycle, (x / 4 + y / 3 + (x + y) / 7) & 3); });
    if (surface) {
        for (int x = 0; x < 32; ++x) {
            // The wave's period is 16, half the cell, so columns 0 and 32 give the same height and
            // surfaces join across cells. At x 4 the sine is 1 and the surface sits at row 8.
            const int top = 6 + static_cast<int>(std::lround(2 * std::sin(x * 3.14159265358979 / 8)));
            for (int y = 0; y < top; ++y) c.Set(x, y, kClear);
            // Above the surface is cleared. The crest takes cycle entry 3, with entry 2 just under
            // it.
            c.Set(x, top, Cycle(cycle, 3));
            c.Set(x, top + 1, Cycle(cycle, 2));
        }
    }
    return c;
}

cCanvas Ladder() {
    cCanvas c(32, 32);
    for (int x : {5, 24}) {
        c.FillRect(x, 0, 3, 32, Ramp(kOrangeRamp, 7));
        c.VLine(x, 0, 31, Ramp(kOrangeRamp, 9));
    }
    // Rungs at 3, 11, 19 and 27 are eight apart. The next would fall at 35, row 3 of the cell
    // below, so stacked ladders keep even spacing.
    for (int y = 3; y < 32; y += 8) {
        c.FillRect(8, y, 16, 3, Ramp(kOrangeRamp, 8));
        c.HLine(8, 23, y, Ramp(kOrangeRamp, 10));
    }
    OutlineInOwnTone(c);
    return c;
}

cCanvas Vine() {
    cCanvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        // The stem wanders up to three pixels either side of column 15.
        const int x = 15 + static_cast<int>(std::lround(3 * std::sin(y / 5.0)));
        c.FillRect(x, y, 3, 1, Ramp(kGreenRamp, 6));
    }
    for (int y = 3; y < 32; y += 9) {
        // Leaves at rows 3, 12, 21 and 30 alternate sides: odd rows at x 10, even rows at x 22.
        c.FillEllipse(y % 2 ? 10 : 22, y + 2, 4, 2.5, Ramp(kGreenRamp, 9));
    }
    OutlineInOwnTone(c);
    return c;
}

cCanvas Spring() {
    cCanvas c(32, 32);
    BevelBox(c, 4, 26, 24, 6, kGreyRamp, 8, 1);
    // Four coils from row 23 up to 11 alternate two red shades, between the grey base and the red
    // plate.
    for (int i = 0; i < 4; ++i) c.FillEllipse(16, 23 - i * 4, 9, 2, Ramp(kRedRamp, 8 + (i % 2) * 2));
    BevelBox(c, 3, 6, 26, 5, kRedRamp, 9, 1);
    OutlineInOwnTone(c);
    return c;
}

cCanvas Conveyor(bool left) {
    cCanvas c(32, 32);
    c.FillRect(0, 6, 32, 20, Ramp(kGreyRamp, 5));
    c.FillRect(0, 6, 32, 3, Ramp(kGreyRamp, 8));
    c.FillRect(0, 23, 32, 3, Ramp(kGreyRamp, 3));
    // Two arrowheads at x 6 and 20 point the way the belt carries.
    for (int i = 0; i < 2; ++i) {
        const double x = 6 + i * 14;
        if (left) c.FillPolygon({{x, 16}, {x + 7, 11}, {x + 7, 21}}, Ramp(kYellowRamp, 11));
        else c.FillPolygon({{x + 7, 16}, {x, 11}, {x, 21}}, Ramp(kYellowRamp, 11));
    }
    OutlineInOwnTone(c);
    return c;
}

cCanvas Door(bool top) {
    cCanvas c(32, 32);
    const uint8_t wood = Ramp(kOrangeRamp, 6);
    // The upper cell is an arch: an ellipse over a rectangle from row 16 down. The lower cell is a
    // slab with a knob.
    if (top) {
        c.FillEllipse(16, 16, 13, 16, wood);
        c.FillRect(3, 16, 26, 16, wood);
    } else {
        c.FillRect(3, 0, 26, 32, wood);
        c.FillCircle(23, 12, 2, Ramp(kYellowRamp, 12));
    }
    // Plank lines at x 9, 16 and 23. In the upper cell they begin at row 6, under the arch.
    for (int x = 9; x < 29; x += 7) c.VLine(x, top ? 6 : 0, 31, Ramp(kOrangeRamp, 4));
    OutlineInOwnTone(c);
    return c;
}

cCanvas Pole(bool top) {
    cCanvas c(32, 32);
    // In the upper cell the pole starts at row 8 under a ball and a green flag. In the lower cell
    // it runs the full height, so the two stack.
    c.FillRect(14, top ? 8 : 0, 4, top ? 24 : 32, Ramp(kGreyRamp, 12));
    c.VLine(14, top ? 8 : 0, 31, Ramp(kGreyRamp, 15));
    if (top) {
        ShadedEllipse(c, 16, 5, 4, 4, kYellowRamp, 11, 2);
        c.FillPolygon({{18, 9}, {31, 14}, {18, 20}}, Ramp(kGreenRamp, 9));
    }
    OutlineInOwnTone(c);
    return c;
}

cCanvas Bush() {
    cCanvas c(32, 32);
    for (const cPoint& p : {cPoint{9, 22}, cPoint{22, 22}, cPoint{16, 16}})
        ShadedEllipse(c, p.x, p.y, 9, 9, kGreenRamp, 7, 3, false);
    // The bottom three rows are cleared so the bush stands on a flat base.
    c.FillRect(0, 29, 32, 3, kClear);
    OutlineInOwnTone(c);
    return c;
}

cCanvas Flowers() {
    cCanvas c(32, 32);
    cRandom random(5);
    for (int i = 0; i < 5; ++i) {
        // Seed 5 fixes the layout. Stems sit 0 to 2 pixels right of 3 + 6i, with tops between rows
        // 16 and 23. Heads go pink, yellow, sky, pink, yellow by i % 3.
        const int x = 3 + i * 6 + random.Range(0, 2), top = 16 + random.Range(0, 7);
        c.VLine(x, top, 31, Ramp(kGreenRamp, 6));
        const int ramp = (i % 3 == 0) ? kPinkRamp : (i % 3 == 1) ? kYellowRamp : kSkyRamp;
        c.FillCircle(x + 0.5, top, 2.5, Ramp(ramp, 11));
        c.Set(x, top, Ramp(kYellowRamp, 14));
    }
    OutlineInOwnTone(c);
    return c;
}

cCanvas Fence() {
    cCanvas c(32, 32);
    for (int x : {4, 20}) {
        c.FillRect(x, 8, 7, 24, Ramp(kOrangeRamp, 10));
        c.FillPolygon({{x - 0.0, 8}, {x + 3.5, 3}, {x + 7.0, 8}}, Ramp(kOrangeRamp, 10));
    }
    c.FillRect(0, 13, 32, 4, Ramp(kOrangeRamp, 8));
    c.FillRect(0, 23, 32, 4, Ramp(kOrangeRamp, 8));
    OutlineInOwnTone(c);
    return c;
}

cCanvas Sign() {
    cCanvas c(32, 32);
    c.FillRect(14, 16, 4, 16, Ramp(kOrangeRamp, 5));
    c.FillPolygon({{3, 5}, {24, 5}, {30, 11.5}, {24, 18}, {3, 18}}, Ramp(kOrangeRamp, 10));
    c.HLine(6, 20, 9, Ramp(kOrangeRamp, 5));
    c.HLine(6, 17, 13, Ramp(kOrangeRamp, 5));
    OutlineInOwnTone(c);
    return c;
}

cCanvas Trunk() {
    cCanvas c(32, 32);
    // Columns left of 12 are lit at level 6, the rest at 4. A furrow one level darker falls where
    // (x + y / 6) % 5 is 0.
    c.PaintRect(8, 0, 16, 32, [](int x, int y) { return Ramp(kOrangeRamp, (x < 12 ? 6 : 4) + ((x + y / 6) % 5 == 0 ? -1 : 0)); });
    OutlineInOwnTone(c);
    return c;
}

cCanvas Leaves() {
    cCanvas c(32, 32);
    for (const cPoint& p : {cPoint{10, 12}, cPoint{22, 12}, cPoint{16, 20}, cPoint{16, 8}})
        ShadedEllipse(c, p.x, p.y, 10, 9, kGreenRamp, 6, 3, false);
    OutlineInOwnTone(c);
    return c;
}

cCanvas Pipe(bool mouth) {
    cCanvas c(32, 32);
    // The mouth is 30 wide from column 1 against the body's 24 from column 4, and starts two rows
    // down.
    const int x0 = mouth ? 1 : 4, w = mouth ? 30 : 24;
    c.PaintRect(x0, mouth ? 2 : 0, w, mouth ? 30 : 32, [&](int x, int) {
        // t stays in 0 to 7 because x runs below x0 + w, so it indexes eight bands that are
        // lightest in the third. For the body, column x0 + 3 gives 3 * 8 / 24 = 1, level 11.
        const int t = (x - x0) * 8 / w;
        static const int kLevels[8] = {8, 11, 13, 10, 8, 7, 6, 4};
        return Ramp(kTealRamp, kLevels[t]);
    });
    if (mouth) c.HLine(x0, x0 + w - 1, 31, Ramp(kTealRamp, 3));
    OutlineInOwnTone(c);
    return c;
}

cCanvas Torch() {
    cCanvas c(32, 32);
    c.FillPolygon({{12, 16}, {20, 16}, {17, 31}, {15, 31}}, Ramp(kOrangeRamp, 5));
    c.FillRect(11, 14, 10, 3, Ramp(kGreyRamp, 7));
    // The flame takes fire cycle entries 0 and 2, as the fortress torches do, so the palette
    // animation makes it flicker.
    c.FillPolygon({{16, 1}, {22, 9}, {21, 14}, {11, 14}, {10, 9}}, Cycle(kFireCycle, 0));
    c.FillPolygon({{16, 5}, {19, 10}, {18, 14}, {14, 14}, {13, 10}}, Cycle(kFireCycle, 2));
    OutlineInOwnTone(c);
    return c;
}

cCanvas Window() {
    // Set in grey bricks: a dark arch, a yellow lit pane and two dark mullions crossing it.
    cCanvas c = Bricks(kGreyRamp, 8, 16, 8, Ramp(kGreyRamp, 4));
    c.FillEllipse(16, 12, 8, 8, Ramp(kIndigoRamp, 2));
    c.FillRect(8, 12, 16, 14, Ramp(kIndigoRamp, 2));
    c.FillRect(9, 13, 14, 12, Ramp(kYellowRamp, 12));
    c.FillRect(15, 8, 2, 18, Ramp(kGreyRamp, 3));
    c.FillRect(8, 18, 16, 2, Ramp(kGreyRamp, 3));
    return c;
}

cCanvas Chain() {
    cCanvas c(32, 32);
    for (int y = 0; y < 32; y += 8) {
        // Links every 8 rows are 10 tall, so each overlaps the next by two. A thin link crosses
        // between them.
        c.FrameRect(12, y, 8, 10, Ramp(kGreyRamp, 11));
        c.FrameRect(15, y + 5, 2, 8, Ramp(kGreyRamp, 8));
    }
    OutlineInOwnTone(c);
    return c;
}

cCanvas Pillar(int part) {
    cCanvas c(32, 32);
    // Brightest at column 12 (level 13); at column 25 it is 13 - 13 / 3 = 9.
    c.PaintRect(6, 0, 20, 32, [](int x, int) { return Ramp(kGreyRamp, 13 - std::abs(x - 12) / 3); });
    for (int x = 9; x < 26; x += 5) c.VLine(x, 0, 31, Ramp(kGreyRamp, 9));
    // Part 0 adds a capital on top, part 2 a base at the bottom, part 1 is shaft only.
    if (part == 0) BevelBox(c, 2, 0, 28, 7, kGreyRamp, 12, 1);
    if (part == 2) BevelBox(c, 2, 25, 28, 7, kGreyRamp, 11, 1);
    OutlineInOwnTone(c);
    return c;
}

cCanvas Boulder() {
    cCanvas c(32, 32);
    // The bottom two rows are cleared so the rock sits flat.
    ShadedEllipse(c, 16, 18, 14, 12, kGreyRamp, 8, 3, true);
    c.Line(10, 14, 16, 22, Ramp(kGreyRamp, 5));
    c.FillRect(0, 30, 32, 2, kClear);
    OutlineInOwnTone(c);
    return c;
}

cCanvas PlatformTop() {
    cCanvas c = GroundTop(kOrangeRamp, 6, kGreenRamp, 8, 41);
    // Clears a tapering underside. At row 16 the limit is 15.4, so only columns 0 and 31 go. At
    // row 31 it is 6.4, so only columns 10 to 21 remain.
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::abs(x - 15.5) > 16 - (y - 15) * 0.6) c.Set(x, y, kClear);
    OutlineInOwnTone(c);
    return c;
}

cCanvas EdgeTop(bool left) {
    // Different seeds give the two edge blocks different speckle.
    cCanvas c = GroundTop(kOrangeRamp, 6, kGreenRamp, 8, left ? 43 : 47);
    for (int y = 0; y < 32; ++y) {
        const int x = left ? 0 : 31;
        // The outer column gets dark grass above row 8 and dark dirt below; the column inside it
        // is one step lighter.
        c.Set(x, y, y < 8 ? Ramp(kGreenRamp, 4) : Ramp(kOrangeRamp, 3));
        c.Set(left ? 1 : 30, y, y < 8 ? Ramp(kGreenRamp, 6) : Ramp(kOrangeRamp, 4));
    }
    // Clearing the outer top corner rounds the edge.
    c.Set(left ? 0 : 31, 0, kClear);
    return c;
}

// ---- the sample's forest and fortress

// The forest floor: moss and fallen leaves over dark loam.
cCanvas ForestFloor() {
    // Ground and moss share seed 35; a second generator on 36 places the leaves.
    cCanvas c = Dirt(kOrangeRamp, 3, 35);
    Topping(c, kGreenRamp, 5, 9, 35);
    cRandom random(36);
    for (int i = 0; i < 9; ++i) {
        // Leaves fall in rows 1 to 6, two pixels wide and wrapping at 32. One in three (i = 0, 3,
        // 6) is yellow, the rest orange.
        const int x = random.Range(0, 31), y = random.Range(1, 6);
        const uint8_t leaf = Ramp(i % 3 ? kOrangeRamp : kYellowRamp, i % 3 ? 9 : 10);
        c.Set(x, y, leaf);
        c.Set((x + 1) % 32, y, leaf);
    }
    return c;
}

// Dark loam crossed by roots; a root that leaves one side goes on at the
// other, as in the next cell of the row, and at the same height.
cCanvas ForestSoil() {
    cCanvas c = Dirt(kOrangeRamp, 3, 37);
    for (int root = 0; root < 2; ++root) {
        const double base = 9 + root * 14;
        for (int x = 0; x < 32; ++x) {
            // The sine's period is 32, the cell width, so a root crossing an edge continues at the
            // same height. The second root is shifted 11 columns and lies 14 rows lower.
            const int y = static_cast<int>(std::lround(base + 3 * std::sin((x + root * 11) * 3.14159265358979 / 16)));
            c.Set(x, y, Ramp(kOrangeRamp, 6));
            c.Set(x, y + 1, Ramp(kOrangeRamp, 2));
        }
    }
    for (const cPoint& p : {cPoint{6, 4}, cPoint{21, 18}, cPoint{12, 28}}) {
        c.FillEllipse(p.x, p.y, 2.5, 1.8, Ramp(kGreyRamp, 7));
        c.Set(static_cast<int>(p.x) - 1, static_cast<int>(p.y) - 1, Ramp(kGreyRamp, 10));
    }
    return c;
}

// Three boards of old wood with moss on the top one; their joints fall in
// different places, so a row of planks reads as one long bridge.
cCanvas ForestPlanks() {
    cCanvas c(32, 32);
    const struct {
        int top, height, joint, level;
    } kBoards[] = {{0, 11, 4, 8}, {11, 11, 20, 7}, {22, 10, 12, 8}};
    for (const auto& b : kBoards) {
        c.FillRect(0, b.top, 32, b.height, Ramp(kOrangeRamp, b.level));
        c.HLine(0, 31, b.top, Ramp(kOrangeRamp, b.level + 3));
        c.HLine(0, 31, b.top + b.height - 1, Ramp(kOrangeRamp, b.level - 4));
        for (int x = 0; x < 32; ++x)
            if ((x * 7 + b.top) % 13 < 6) c.Set(x, b.top + 3 + (x / 8 + b.top) % (b.height - 5), Ramp(kOrangeRamp, b.level - 2));
        c.VLine(b.joint, b.top, b.top + b.height - 1, Ramp(kOrangeRamp, b.level - 5));
        // Nails sit two columns either side of each joint, halfway down the board.
        c.Set(b.joint + 2, b.top + b.height / 2, Ramp(kGreyRamp, 11));  // nails beside the joint
        c.Set(b.joint - 2, b.top + b.height / 2, Ramp(kGreyRamp, 11));
    }
    for (int x = 0; x < 32; ++x)
        if ((x * 5) % 7 < 3) c.Set(x, 1, Ramp(kGreenRamp, 8));
    return c;
}

// The fortress floor: worn flagstones over coursed stone.
cCanvas FortressFloor() {
    // The top six rows of the coursed stone are painted over as a flagstone band. It has a lit top
    // line, a dark bottom line, joints at 7 and 23, and speckle in rows 1 to 4.
    cCanvas c = Bricks(kGreyRamp, 7, 16, 13, Ramp(kGreyRamp, 3));
    c.FillRect(0, 0, 32, 6, Ramp(kGreyRamp, 11));
    c.HLine(0, 31, 0, Ramp(kGreyRamp, 13));
    c.HLine(0, 31, 5, Ramp(kGreyRamp, 4));
    for (int x : {7, 23}) c.VLine(x, 1, 4, Ramp(kGreyRamp, 6));
    Speckle(c, 1, 5, {Ramp(kGreyRamp, 9), Ramp(kGreyRamp, 12)}, 10, 38);
    return c;
}

// Great dark stones the fortress stands on.
cCanvas FortressStone() {
    // With 32-wide bricks, even rows hold one stone. Odd rows hold stones from -16 and 16 that
    // meet mid-cell; both give (16 * 3 + 7) % 5 = 0, so both are darker.
    return Bricks(kGreyRamp, 5, 32, 16, Ramp(kGreyRamp, 2));
}

// A 20-pixel arrow icon centred on a level-7 box.
cCanvas Arrowed(eIcon arrow, int ramp) { return Emblem(ramp, 7, DrawIcon(arrow, 20)); }

cCanvas Switch(bool on) {
    // On is a green box with a circle, off a red box with a cross; both icons come from the grey
    // ramp.
    return Emblem(on ? kGreenRamp : kRedRamp, 7, DrawIcon(on ? eIcon::Circle : eIcon::Cross, 20, kGreyRamp));
}

cCanvas Cracked(int ramp) {
    cCanvas c = Bricks(ramp, 8, 16, 8, Ramp(ramp, 3));
    // A crack from the top left branches at (14, 12) into two arms.
    c.Line(6, 2, 14, 12, Ramp(ramp, 2));
    c.Line(14, 12, 11, 22, Ramp(ramp, 2));
    c.Line(14, 12, 25, 18, Ramp(ramp, 2));
    c.Line(25, 18, 28, 29, Ramp(ramp, 2));
    return c;
}

cCanvas Checkered() {
    cCanvas c(32, 32);
    // Squares of 8 pixels alternate the darkest and lightest greys.
    c.PaintRect(0, 0, 32, 32, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? Ramp(kGreyRamp, 2) : Ramp(kGreyRamp, 15); });
    c.FrameRect(0, 0, 32, 32, Ramp(kGreyRamp, 6));
    return c;
}

cCanvas Electric() {
    cCanvas c = Plain(kIndigoRamp, 4);
    // The bolt takes the sparkle cycle, so it is animated by the palette.
    c.FillPolygon({{18, 3}, {9, 17}, {15, 17}, {12, 29}, {23, 13}, {17, 13}, {21, 3}}, Cycle(kSparkleCycle, 0));
    return c;
}

std::vector<cTile> Tiles() {
    // Position in this vector is the block number. The literal lists three groups of fifteen, and
    // the pushes below add the rest, so adding or removing an entry renumbers every later block.
    std::vector<cTile> t = {
        // Terrain.
        [] { return GroundTop(kOrangeRamp, 6, kGreenRamp, 8, 11); },
        [] { return Dirt(kOrangeRamp, 6, 13); },
        [] { return EdgeTop(true); },
        [] { return EdgeTop(false); },
        [] { return PlatformTop(); },
        [] { return Bricks(kGreyRamp, 9, 16, 8, Ramp(kGreyRamp, 4)); },
        [] { return Bricks(kRedRamp, 7, 16, 8, Ramp(kOrangeRamp, 11)); },
        [] { return Bricks(kIndigoRamp, 8, 16, 16, Ramp(kIndigoRamp, 3)); },
        [] { return Crate(); },
        [] { return Lettered(kYellowRamp, 10, "?"); },
        [] { return Plain(kOrangeRamp, 6); },
        [] { return Metal(kGreyRamp); },
        [] { return Ice(); },
        [] { return Cloud(); },
        [] { return Crystal(); },
        // Hazards and devices.
        [] { return Spikes(true, kGreyRamp); },
        [] { return Spikes(false, kGreyRamp); },
        [] { return Liquid(kLavaCycle, false); },
        [] { return Liquid(kLavaCycle, true); },
        [] { return Liquid(kWaterCycle, false); },
        [] { return Liquid(kWaterCycle, true); },
        [] { return Ladder(); },
        [] { return Vine(); },
        [] { return Spring(); },
        [] { return Conveyor(true); },
        [] { return Conveyor(false); },
        [] { return Door(true); },
        [] { return Door(false); },
        [] { return Pole(true); },
        [] { return Pole(false); },
        // Scenery.
        [] { return Bush(); },
        [] { return Flowers(); },
        [] { return Fence(); },
        [] { return Sign(); },
        [] { return Trunk(); },
        [] { return Leaves(); },
        [] { return Pipe(true); },
        [] { return Pipe(false); },
        [] { return Torch(); },
        [] { return Window(); },
        [] { return Chain(); },
        [] { return Pillar(0); },
        [] { return Pillar(1); },
        [] { return Pillar(2); },
        [] { return Boulder(); },
    };
    // Plain blocks: every ramp, then three with stars.
    for (int r = 0; r < kRampCount; ++r) t.push_back([r] { return Plain(r, 8); });
    // This group holds kRampCount + 3 entries, so it stays fifteen only when kRampCount is 12.
    // Lambdas capture r by value because they run after the loop, in BlockPicture.
    for (int r : {kRedRamp, kBlueRamp, kGreenRamp}) t.push_back([r] { return Emblem(r, 7, DrawIcon(eIcon::Star, 16)); });
    // Bricks: every ramp, then snowy, mossy and cracked.
    for (int r = 0; r < kRampCount; ++r) t.push_back([r] { return Bricks(r, 8, 16, 8, Ramp(r, 3)); });
    // Snowy bricks: a light grey topping six rows deep.
    t.push_back([] {
        cCanvas c = Bricks(kGreyRamp, 9, 16, 8, Ramp(kGreyRamp, 4));
        Topping(c, kGreyRamp, 12, 6, 3);
        return c;
    });
    t.push_back([] {
        cCanvas c = Bricks(kGreyRamp, 8, 16, 8, Ramp(kGreyRamp, 4));
        // Mossy bricks: 40 green dots over grey bricks.
        Speckle(c, 0, 32, {Ramp(kGreenRamp, 7), Ramp(kGreenRamp, 9)}, 40, 9);
        return c;
    });
    t.push_back([] { return Cracked(kGreyRamp); });
    // Ground of other lands.
    t.push_back([] { return GroundTop(kOrangeRamp, 6, kGreyRamp, 13, 21); });   // snow
    t.push_back([] { return GroundTop(kYellowRamp, 9, kYellowRamp, 12, 22); }); // sand
    t.push_back([] { return ForestPlanks(); });
    t.push_back([] { return Dirt(kOrangeRamp, 3, 23); });
    t.push_back([] { return GroundTop(kGreyRamp, 6, kGreenRamp, 6, 24); });     // mossy stone
    t.push_back([] { return ForestFloor(); });
    t.push_back([] { return ForestSoil(); });
    t.push_back([] { return GroundTop(kOrangeRamp, 5, kOrangeRamp, 9, 27); });  // autumn
    t.push_back([] { return GroundTop(kGreyRamp, 4, kGreyRamp, 7, 28); });      // cave top
    t.push_back([] { return Dirt(kGreyRamp, 4, 29); });                        // cave rock
    t.push_back([] { return GroundTop(kSkyRamp, 9, kSkyRamp, 13, 30); });       // ice land
    t.push_back([] { return FortressFloor(); });
    t.push_back([] { return FortressStone(); });
    t.push_back([] { return GroundTop(kGreyRamp, 3, kRedRamp, 7, 33); });       // lava rock
    t.push_back([] { return GroundTop(kOrangeRamp, 6, kLimeRamp, 9, 34); });    // meadow, over dirt (1)
    // Numbered, switch and arrow blocks.
    for (int n = 1; n <= 9; ++n) t.push_back([n] { return Lettered(kBlueRamp, 8, std::to_string(n)); });
    t.push_back([] { return Switch(true); });
    t.push_back([] { return Switch(false); });
    for (eIcon a : {eIcon::ArrowUp, eIcon::ArrowDown, eIcon::ArrowLeft, eIcon::ArrowRight})
        t.push_back([a] { return Arrowed(a, kGreyRamp); });
    // Emblems, coloured boxes and traps.
    const struct {
        eIcon icon;
        int ramp;
    } kEmblems[] = {{eIcon::Star, kYellowRamp}, {eIcon::Heart, kPinkRamp},  {eIcon::Skull, kGreyRamp},
                    {eIcon::Coin, kOrangeRamp}, {eIcon::Key, kBlueRamp},    {eIcon::Bomb, kRedRamp},
                    {eIcon::Note, kPurpleRamp}};
    // Each entry is copied into its lambda.
    for (const auto& e : kEmblems) t.push_back([e] { return Emblem(e.ramp, 7, DrawIcon(e.icon, 20)); });
    for (int r : {kBlueRamp, kGreenRamp, kRedRamp}) t.push_back([r] { return Lettered(r, 9, "?"); });
    t.push_back([] { return Spikes(true, kSkyRamp); });
    t.push_back([] { return Cracked(kOrangeRamp); });
    t.push_back([] { return Electric(); });
    t.push_back([] { return Lettered(kGreyRamp, 3, "?"); });
    t.push_back([] { return Checkered(); });
    return t;
}

}  // namespace

cCanvas BlockPicture() {
    std::vector<cCanvas> cells;
    // Each tile is drawn in order, so cells[n] is block n.
    for (const cTile& tile : Tiles()) cells.push_back(tile());
    // Cells of 32 x 32 on a 256 x 480 sheet give eight columns of fifteen, with block n at column
    // n / 15 and row n % 15. Block 47, for example, lands at column 3, row 2: x 96, y 64.
    return ColumnSheet(256, 480, 32, 32, cells);
}

}  // namespace resources
