// "bmp\back\Sky.bmp", the stages' background: a day sky lighter towards the
// horizon with soft clouds and far hills along the bottom. It never uses
// the transparent index, so it covers the screen whole, and it repeats
// sideways without a seam (no cloud crosses an edge). The sample's stages
// keep it still vertically: its top does not continue its bottom.
#include <cmath>

#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kPi = 3.14159265358979323846;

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

// The ridge is a sum of waves whose periods divide the picture's width, so
// the right edge continues into the left one where the stage repeats it.
void DrawHills(cCanvas& c) {
    c.PaintRect(0, 360, kWidth, kHeight - 360, [](int x, int y) {
        const double a = 2 * kPi * x / kWidth;
        const double ridge = 400 - 28 * std::sin(2 * a) - 14 * std::sin(5 * a + 1.3) - 4 * std::sin(13 * a + 0.4);
        if (y < ridge) return SkyAt(x, y);
        return DitherPick(Ramp(kGreenRamp, 10), Ramp(kGreenRamp, 8), (y - ridge) / 60.0, x, y);
    });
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

}  // namespace resources
