// "bmp\Title.bmp": a dusk over mountains and a lake, ピコ on a cliff,
// a castle far away, and the logo. The menu lies from (160, 240) over the
// lake and the far hills, so nothing busy is drawn there. No pixel uses the
// transparent index: the title is copied without a colour key.
#include <cmath>
#include <vector>

#include "model/random.h"
#include "tools/make_resources/characters.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/pixel_font.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kHorizon = 318;  // where the lake begins
constexpr double kSunX = 586, kSunY = 240, kSunR = 30;

struct cStop {
    int y;
    uint8_t colour;
};

// Dithered bands between the stops.
uint8_t Gradient(const std::vector<cStop>& stops, int x, int y) {
    if (y <= stops.front().y) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (y < stops[i].y)
            return DitherPick(stops[i - 1].colour, stops[i].colour,
                              static_cast<double>(y - stops[i - 1].y) / (stops[i].y - stops[i - 1].y), x, y);
    return stops.back().colour;
}

const std::vector<cStop>& SkyStops() {
    static const std::vector<cStop> stops = {
        {0, Ramp(kIndigoRamp, 1)},    {70, Ramp(kIndigoRamp, 3)},   {140, Ramp(kPurpleRamp, 4)},
        {200, Ramp(kPurpleRamp, 6)},  {245, Ramp(kPinkRamp, 8)},    {285, Ramp(kOrangeRamp, 10)},
        {kHorizon, Ramp(kOrangeRamp, 12)}};
    return stops;
}

// A ridge line: a sum of waves, the same on every run.
double Ridge(double x, double base, double height, double seed) {
    return base - height * (0.55 * std::sin(x / 53.0 + seed) + 0.3 * std::sin(x / 23.0 + seed * 2.1) +
                            0.15 * std::sin(x / 9.0 + seed * 3.7));
}

void DrawSky(cCanvas& c) {
    c.PaintRect(0, 0, kWidth, kHorizon, [](int x, int y) { return Gradient(SkyStops(), x, y); });
    cRandom random(4242);
    for (int i = 0; i < 150; ++i) {
        const int x = random.Range(0, kWidth - 1), y = random.Range(0, 199);
        if (random.Range(0, 199) < y) continue;  // fewer stars near the glow
        const uint8_t star = random.Range(0, 3) == 0 ? Ramp(kYellowRamp, 14) : Ramp(kGreyRamp, 13 + random.Range(0, 2));
        c.Set(x, y, star);
        if (random.Range(0, 9) == 0) Glint(c, x, y, 1, Ramp(kGreyRamp, 12));
    }
    // The sun, low behind the mountains.
    c.FillCircle(kSunX, kSunY, kSunR + 10, Ramp(kOrangeRamp, 12));
    c.PaintEllipse(kSunX, kSunY, kSunR + 10, kSunR + 10, [&](int x, int y) {
        const double d = std::hypot(x + 0.5 - kSunX, y + 0.5 - kSunY);
        return DitherPick(Gradient(SkyStops(), x, y), Ramp(kOrangeRamp, 12), (kSunR + 10 - d) / 10.0, x, y);
    });
    c.FillCircle(kSunX, kSunY, kSunR, Ramp(kYellowRamp, 13));
    c.FillCircle(kSunX - 6, kSunY - 6, kSunR - 12, Ramp(kYellowRamp, 14));
    // Thin clouds lit from below.
    for (int i = 0; i < 5; ++i) {
        const double cx = 60 + i * 131, cy = 150 + (i % 3) * 22, w = 70 + (i % 2) * 30;
        c.FillEllipse(cx, cy, w, 5, Ramp(kPurpleRamp, 7));
        c.FillEllipse(cx + 10, cy + 3, w * 0.8, 3, Ramp(kPinkRamp, 10));
    }
}

void DrawMountains(cCanvas& c) {
    // Far range with snow, then nearer hills, each lit from the sun's side.
    for (int x = 0; x < kWidth; ++x) {
        const int top = static_cast<int>(Ridge(x, 238, 38, 1.3));
        for (int y = top; y < kHorizon; ++y) {
            const bool snow = y < top + 5 && top < 215;
            c.Set(x, y, snow ? Ramp(kPinkRamp, 12) : DitherPick(Ramp(kPurpleRamp, 5), Ramp(kIndigoRamp, 4),
                                                                 (y - top) / 60.0, x, y));
        }
        const int near = static_cast<int>(Ridge(x, 296, 16, 4.1));
        for (int y = near; y < kHorizon; ++y) c.Set(x, y, y < near + 2 ? Ramp(kPurpleRamp, 5) : Ramp(kIndigoRamp, 3));
    }
    // A castle on a far hill, right of the menu.
    const uint8_t wall = Ramp(kIndigoRamp, 2);
    c.FillRect(482, 226, 44, 70, wall);
    c.FillRect(472, 206, 16, 90, wall);
    c.FillRect(516, 200, 18, 96, wall);
    c.FillPolygon({{469, 207}, {480, 186}, {491, 207}}, Ramp(kRedRamp, 3));
    c.FillPolygon({{513, 201}, {525, 176}, {537, 201}}, Ramp(kRedRamp, 3));
    for (int x = 482; x < 526; x += 8) c.FillRect(x, 220, 5, 6, wall);
    for (const cPoint& w : {cPoint{477, 222}, cPoint{522, 214}, cPoint{500, 246}, cPoint{522, 240}, cPoint{490, 262}})
        c.FillRect(static_cast<int>(w.x), static_cast<int>(w.y), 3, 4, Ramp(kYellowRamp, 13));
    c.FillRect(497, 276, 8, 20, Ramp(kIndigoRamp, 1));
}

void DrawLake(cCanvas& c) {
    static const std::vector<cStop> water = {{kHorizon, Ramp(kPurpleRamp, 5)},
                                             {360, Ramp(kIndigoRamp, 4)},
                                             {420, Ramp(kIndigoRamp, 3)},
                                             {kHeight, Ramp(kIndigoRamp, 2)}};
    c.PaintRect(0, kHorizon, kWidth, kHeight - kHorizon, [](int x, int y) { return Gradient(water, x, y); });
    c.HLine(0, kWidth - 1, kHorizon, Ramp(kPinkRamp, 9));
    // The sun's path on the water, broken into ripples; only right of the menu.
    cRandom random(77);
    for (int y = kHorizon + 2; y < kHeight; y += 3) {
        const double spread = 10 + (y - kHorizon) * 0.35;
        const int len = 6 + random.Range(0, static_cast<int>(spread) - 1);
        const int x = static_cast<int>(kSunX - spread / 2 + random.Range(0, static_cast<int>(spread) - 1));
        c.HLine(std::max(x, 470), x + len, y, y < 380 ? Ramp(kYellowRamp, 13) : Ramp(kOrangeRamp, 11));
    }
    // A few ripples at the edges.
    for (int i = 0; i < 40; ++i) {
        const int y = kHorizon + 6 + random.Range(0, kHeight - kHorizon - 11);
        const int x = random.Range(0, 1) ? random.Range(0, 139) : 470 + random.Range(0, 169);
        c.HLine(x, x + 4 + random.Range(0, 9), y, Ramp(kIndigoRamp, 6));
    }
}

void DrawCliff(cCanvas& c) {
    // The rock the hero stands on, at the left.
    std::vector<cPoint> rock = {{0, 336}, {40, 332}, {96, 334}, {128, 344}, {136, 372}, {128, 420}, {142, 480}, {0, 480}};
    c.PaintPolygon(rock, [](int x, int y) {
        const int level = 6 - (y - 340) / 40 - (x > 110 ? 1 : 0);
        return DitherPick(Ramp(kOrangeRamp, level), Ramp(kOrangeRamp, level - 1), ((x * 7 + y * 3) % 11) / 11.0, x, y);
    });
    for (int i = 0; i < 6; ++i) c.Line(20 + i * 18, 360 + i * 9, 40 + i * 16, 400 + i * 11, Ramp(kOrangeRamp, 2));
    // Grass on top.
    for (int x = 0; x < 130; ++x) {
        const int top = 334 - (x * 13 % 5) + (x > 100 ? (x - 100) / 3 : 0);
        c.VLine(x, top, top + 5, Ramp(kGreenRamp, 6 + (x * 7 % 3)));
        if (x % 7 == 3) c.VLine(x, top - 3, top, Ramp(kGreenRamp, 8));
    }
    // A tree at the very left.
    c.FillRect(8, 250, 9, 86, Ramp(kOrangeRamp, 3));
    for (const cPoint& leaf : {cPoint{12, 238}, cPoint{0, 262}, cPoint{28, 258}, cPoint{14, 214}})
        ShadedEllipse(c, leaf.x, leaf.y, 26, 22, kGreenRamp, 5, 3, false);
    // ピコ, three times the sprite size, cheering over the lake.
    c.Blit(PicoPose(ePose::Cheer).MirroredX().Scaled(kTitleHeroScale), kTitleHeroX, kTitleHeroY);
}

void DrawLogo(cCanvas& c) {
    cTextStyle style;
    style.scale = 9;
    style.spacing = 7;
    style.fill = GradientFill({kWhite, kCream, kCream, kYellow, kYellow, kGold, kGold, kOrange, kMenuDarkGold});
    style.outline = kFrameColour;
    style.outlineWidth = 3;
    style.shadow = Ramp(kIndigoRamp, 1);
    style.shadowOffset = 5;
    const cCanvas logo = RenderPixelText("TORVEX", style);
    const int x = (kWidth - logo.Width() - 80) / 2, y = 42;
    c.Blit(logo, x, y);
    // The "4" on a red badge.
    const double bx = x + logo.Width() + 44, by = y + 38;
    c.FillCircle(bx + 4, by + 5, 38, Ramp(kIndigoRamp, 1));
    c.FillCircle(bx, by, 38, kFrameColour);
    ShadedEllipse(c, bx, by, 35, 35, kRedRamp, 8, 3, false);
    cTextStyle four = style;
    four.scale = 7;
    four.fill = GradientFill({kWhite, kWhite, kCream, kYellow});
    four.shadowOffset = 2;
    const cCanvas digit = RenderPixelText("4", four);
    c.Blit(digit, static_cast<int>(bx) - digit.Width() / 2 + 1, static_cast<int>(by) - digit.Height() / 2 + 1);
    // The line under it.
    cTextStyle sub;
    sub.scale = 2;
    sub.fill = GradientFill({kWhite, kCream});
    sub.outline = kFrameColour;
    const cCanvas subtitle = RenderPixelText("SIDE-VIEW ACTION ADVENTURE", sub);
    c.Blit(subtitle, (kWidth - subtitle.Width()) / 2, y + logo.Height() + 16);
}

}  // namespace

cCanvas TitlePicture() {
    cCanvas c(kWidth, kHeight, Ramp(kIndigoRamp, 1));
    DrawSky(c);
    DrawMountains(c);
    DrawLake(c);
    DrawCliff(c);
    DrawLogo(c);
    return c;
}

}  // namespace resources
