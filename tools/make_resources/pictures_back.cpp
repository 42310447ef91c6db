// The stages' backgrounds in "bmp\back\", one for each world of the sample:
//
//   Sky.bmp       the hills: a day sky lighter towards the horizon, soft
//                 clouds and far green hills along the bottom
//   Forest.bmp    the forest: far hazy trunks, near brown trunks under a
//                 dark canopy, light falling between them, ferns below
//   Fortress.bmp  the fortress: a wall of great grey stones with arched
//                 windows onto the night and torches between them
//
// None uses the transparent index, so each covers the screen whole, and
// each repeats sideways without a seam: every shape that crosses an edge is
// drawn again a picture's width away, and every wave, band and dither
// period divides the width. The stages keep them still vertically.
#include <cmath>
#include <vector>

#include "model/random.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kPi = 3.14159265358979323846;

// Draws a shape at x and again one picture's width to each side, so that
// what leaves the picture on one edge comes back on the other.
template <class Draw>
void Wrapped(double x, const Draw& draw) {
    for (double shift : {-kWidth, 0, kWidth}) draw(x + shift);
}

// A wave along x whose period divides the width: `periods` waves a picture.
double Wave(int x, int periods, double phase) { return std::sin(2 * kPi * periods * x / kWidth + phase); }

// ---- the hills

uint8_t SkyAt(int x, int y) {
    // Five bands of the sky ramp, dithered into one another.
    const double t = static_cast<double>(y) / kHeight * 4.0;
    const int band = static_cast<int>(t);
    return DitherPick(Ramp(kSkyRamp, 8 + band), Ramp(kSkyRamp, 9 + band), t - band, x, y);
}

void DrawCloud(cCanvas& c, double cx, double cy, double w) {
    c.FillEllipse(cx, cy + 4, w, w * 0.28, Ramp(kGreyRamp, 13));
    c.FillEllipse(cx - w * 0.35, cy, w * 0.45, w * 0.3, Ramp(kGreyRamp, 15));
    c.FillEllipse(cx + w * 0.25, cy - 3, w * 0.5, w * 0.36, Ramp(kGreyRamp, 15));
    c.FillEllipse(cx, cy - 8, w * 0.35, w * 0.3, Ramp(kGreyRamp, 15));
}

void DrawHills(cCanvas& c) {
    c.PaintRect(0, 360, kWidth, kHeight - 360, [](int x, int y) {
        const double ridge = 400 - 28 * Wave(x, 2, 0) - 14 * Wave(x, 5, 1.3) - 4 * Wave(x, 13, 0.4);
        if (y < ridge) return SkyAt(x, y);
        return DitherPick(Ramp(kGreenRamp, 10), Ramp(kGreenRamp, 8), (y - ridge) / 60.0, x, y);
    });
}

// ---- the forest

// The air between the trees: a dim green under the canopy, a pale haze in
// the middle distance, darker again towards the undergrowth, crossed by
// slanting shafts of light.
uint8_t ForestAirAt(int x, int y) {
    const double t = static_cast<double>(y) / kHeight;
    const double haze = 1.0 - std::abs(t - 0.55) * 2.2;
    uint8_t colour = DitherPick(Ramp(kGreenRamp, 7), Ramp(kGreenRamp, 10), haze, x, y);
    // Shafts slant down to the right; their period divides the width.
    const int along = (x - y / 2 + 4 * kWidth) % 160;
    if (along < 22 && y > 90) colour = DitherPick(colour, Ramp(kLimeRamp, 12), 0.35, x, y);
    return colour;
}

void DrawTrunk(cCanvas& c, double x, double width, int ramp, int level, int top, int bottom) {
    c.PaintRect(static_cast<int>(std::floor(x)), top, static_cast<int>(width), bottom - top, [&](int px, int py) {
        const double across = (px + 0.5 - x) / width;
        int l = level + (across < 0.3 ? 1 : across > 0.75 ? -2 : 0);
        // Bark: short darker furrows.
        if ((px * 7 + (py / 9) * 5) % 11 == 0) l -= 2;
        return Ramp(ramp, l);
    });
    // Roots flare out at the foot.
    c.PaintPolygon({{x - width * 0.6, static_cast<double>(bottom)}, {x, bottom - width * 0.9},
                    {x + width, bottom - width * 0.9}, {x + width * 1.6, static_cast<double>(bottom)}},
                   [&](int, int) { return Ramp(ramp, level - 1); });
}

void DrawCanopy(cCanvas& c, uint32_t seed, double depth, int level) {
    cRandom random(seed);
    for (int i = 0; i < 26; ++i) {
        const double cx = i * kWidth / 26.0 + random.Range(0, 12);
        const double cy = depth * (0.45 + random.Range(0, 40) / 100.0);
        const double r = 26 + random.Range(0, 16);
        Wrapped(cx, [&](double at) { ShadedEllipse(c, at, cy, r * 1.3, r, kGreenRamp, level, 2, false); });
    }
}

void DrawFerns(cCanvas& c) {
    c.PaintRect(0, 380, kWidth, kHeight - 380, [&](int x, int y) {
        const double ridge = 420 - 14 * Wave(x, 6, 0.7) - 8 * Wave(x, 15, 2.1) - 4 * Wave(x, 32, 0.3);
        if (y < ridge) return c.At(x, y);
        return DitherPick(Ramp(kGreenRamp, 5), Ramp(kGreenRamp, 3), (y - ridge) / 50.0, x, y);
    });
    // Fronds: short slanting strokes along the ridge.
    for (int x = 0; x < kWidth; x += 5) {
        const int ridge = static_cast<int>(420 - 14 * Wave(x, 6, 0.7) - 8 * Wave(x, 15, 2.1));
        const int lean = (x / 5) % 2 ? 1 : -1;
        for (int k = 0; k < 7; ++k) c.Set((x + lean * k / 2 + kWidth) % kWidth, ridge - k, Ramp(kGreenRamp, 6));
    }
}

// ---- the fortress

void DrawWallStones(cCanvas& c) {
    constexpr int kStoneWidth = 64, kStoneHeight = 32;
    for (int row = 0; row * kStoneHeight < kHeight; ++row) {
        const int offset = (row % 2) * kStoneWidth / 2;
        for (int x = -offset; x < kWidth; x += kStoneWidth) {
            // The shade of a stone depends on its place in the repeated
            // pattern only, so the stone cut by an edge matches its other half.
            const int column = ((x + offset) / kStoneWidth + kWidth / kStoneWidth) % (kWidth / kStoneWidth);
            const int shade = (column * 5 + row * 3) % 4 == 0 ? -1 : (column + row * 2) % 5 == 0 ? 1 : 0;
            Wrapped(x, [&](double at) {
                BevelBox(c, static_cast<int>(at), row * kStoneHeight, kStoneWidth - 2, kStoneHeight - 2, kGreyRamp,
                         5 + shade, 1);
            });
        }
    }
    // Moss and cracks, placed on the repeated pattern.
    cRandom random(61);
    for (int i = 0; i < 90; ++i) {
        const int x = random.Range(0, kWidth - 1), y = random.Range(0, kHeight - 1);
        c.Set(x, y, Ramp(kGreyRamp, 3));
        c.Set((x + 1) % kWidth, y, Ramp(random.Range(0, 1) ? kGreyRamp : kTealRamp, 4));
    }
}

void DrawArchedWindow(cCanvas& c, double cx) {
    constexpr double kTop = 130, kBottom = 250, kHalf = 26;
    auto inside = [&](int x, int y) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - (kTop + kHalf);
        return y + 0.5 >= kTop + kHalf ? std::abs(dx) < kHalf : dx * dx + dy * dy < kHalf * kHalf;
    };
    // A frame of lighter stone, the night sky inside, iron bars across it.
    for (int y = static_cast<int>(kTop) - 6; y < kBottom + 6; ++y)
        for (int x = static_cast<int>(cx - kHalf) - 6; x < cx + kHalf + 6; ++x) {
            bool frame = false;
            for (int d = 1; d <= 5 && !frame; ++d)
                frame = inside(x - d, y) || inside(x + d, y) || inside(x, y - d) || (y < kBottom + 5 && inside(x, y + d));
            if (inside(x, y) && y < kBottom)
                c.Set(x, y, DitherPick(Ramp(kIndigoRamp, 2), Ramp(kIndigoRamp, 5), (y - kTop) / (kBottom - kTop), x, y));
            else if (frame && y < kBottom + 5)
                c.Set(x, y, Ramp(kGreyRamp, y < kTop + 4 || x < cx ? 9 : 7));
        }
    c.Set(static_cast<int>(cx) - 11, static_cast<int>(kTop) + 28, Ramp(kGreyRamp, 15));  // a star
    c.Set(static_cast<int>(cx) + 13, static_cast<int>(kTop) + 52, Ramp(kYellowRamp, 13));
    for (int bar : {-9, 9}) c.FillRect(static_cast<int>(cx) + bar - 1, static_cast<int>(kTop) + 4, 3,
                                       static_cast<int>(kBottom - kTop) - 4, Ramp(kGreyRamp, 2));
    c.FillRect(static_cast<int>(cx - kHalf), static_cast<int>(kTop) + 70, static_cast<int>(2 * kHalf), 3,
               Ramp(kGreyRamp, 2));
    // The sill.
    c.FillRect(static_cast<int>(cx - kHalf) - 8, static_cast<int>(kBottom) + 4, static_cast<int>(2 * kHalf) + 16, 5,
               Ramp(kGreyRamp, 10));
}

// A torch in an iron holder; its flame takes the fire cycle, so the palette
// animation makes it flicker.
void DrawTorch(cCanvas& c, double cx) {
    const int x = static_cast<int>(cx);
    c.PaintEllipse(cx, 190, 30, 36, [&](int px, int py) {
        return DitherPick(c.At(px, py), Ramp(kOrangeRamp, 6), 0.3, px, py);
    });
    c.FillRect(x - 3, 200, 6, 22, Ramp(kOrangeRamp, 3));
    c.FillRect(x - 7, 196, 14, 5, Ramp(kGreyRamp, 3));
    c.FillPolygon({{cx, 166}, {cx + 8, 182}, {cx + 6, 196}, {cx - 6, 196}, {cx - 8, 182}}, Cycle(kFireCycle, 0));
    c.FillPolygon({{cx, 174}, {cx + 4, 184}, {cx + 3, 195}, {cx - 3, 195}, {cx - 4, 184}}, Cycle(kFireCycle, 2));
}

}  // namespace

cCanvas SkyPicture() {
    cCanvas c(kWidth, kHeight);
    c.PaintRect(0, 0, kWidth, kHeight, SkyAt);
    const struct {
        double x, y, w;
    } kClouds[] = {{90, 80, 60}, {300, 130, 80}, {520, 70, 56}, {430, 220, 44}, {150, 250, 50}};
    for (const auto& cloud : kClouds) DrawCloud(c, cloud.x, cloud.y, cloud.w);
    DrawHills(c);
    return c;
}

cCanvas ForestPicture() {
    cCanvas c(kWidth, kHeight);
    c.PaintRect(0, 0, kWidth, kHeight, ForestAirAt);
    // Far trunks in the haze, then the near ones, darker and wider.
    for (int i = 0; i < 10; ++i) {
        const double x = i * 64 + (i * 37) % 23;
        Wrapped(x, [&](double at) { DrawTrunk(c, at, 12 + (i * 5) % 7, kTealRamp, 6, 60, 420); });
    }
    DrawCanopy(c, 17, 120, 7);
    const struct {
        double x, width;
    } kNear[] = {{40, 40}, {205, 30}, {330, 46}, {500, 34}};
    for (const auto& t : kNear) Wrapped(t.x, [&](double at) { DrawTrunk(c, at, t.width, kOrangeRamp, 4, 0, 440); });
    DrawCanopy(c, 29, 70, 4);
    DrawFerns(c);
    return c;
}

cCanvas FortressPicture() {
    cCanvas c(kWidth, kHeight, Ramp(kGreyRamp, 2));
    DrawWallStones(c);
    for (int k = 0; k < 4; ++k) {
        Wrapped(80 + 160 * k, [&](double at) { DrawArchedWindow(c, at); });
        Wrapped(160 * k, [&](double at) { DrawTorch(c, at); });
    }
    // The foot of the wall lies in shadow.
    c.PaintRect(0, 400, kWidth, kHeight - 400, [&](int x, int y) {
        return DitherPick(c.At(x, y), Ramp(kGreyRamp, 2), (y - 400) / 80.0, x, y);
    });
    return c;
}

}  // namespace resources
