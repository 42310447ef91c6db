/*
 * Builds the 256-entry factory palette once, from key colours and fixed tables, and derives the
 * conversion palette from it; both are function-local statics built on first call. Hue ramps are
 * interpolated from three keys each, and the grey ramp and menu greys are computed. Everything
 * else is copied into the entries that palette.h names.
 */
#include "tools/make_resources/palette.h"

namespace resources {

namespace {

// A hue ramp from three key colours: level 0, level 8 and level 15, with
// straight lines between them.
struct cRampKeys {
    cRgb dark, mid, light;
};

const cRampKeys kHueRamps[kRampCount - 1] = {
    {{28, 6, 10}, {220, 40, 44}, {255, 225, 220}},     // red
    {{26, 12, 6}, {210, 120, 60}, {255, 236, 214}},    // orange: browns, then skin
    {{30, 22, 4}, {240, 200, 40}, {255, 252, 220}},    // yellow
    {{12, 26, 4}, {150, 210, 40}, {240, 255, 215}},    // lime
    {{4, 24, 10}, {40, 170, 70}, {220, 255, 225}},     // green
    {{4, 24, 24}, {30, 160, 140}, {215, 255, 245}},    // teal
    {{6, 18, 32}, {60, 160, 230}, {225, 245, 255}},    // sky
    {{6, 8, 36}, {50, 90, 220}, {220, 230, 255}},      // blue
    {{12, 6, 36}, {100, 70, 200}, {230, 225, 255}},    // indigo
    {{22, 4, 30}, {160, 60, 200}, {245, 225, 255}},    // purple
    {{32, 4, 18}, {225, 70, 150}, {255, 225, 240}},    // pink
};

const cRgb kFixed[15] = {
    {0, 0, 0},        {255, 255, 255}, {64, 64, 72},    {192, 192, 200}, {220, 40, 40},
    {40, 180, 60},    {40, 80, 220},   {250, 220, 50},  {240, 140, 30},  {100, 180, 250},
    {250, 200, 160},  {160, 100, 60},  {20, 24, 56},    {255, 196, 0},   {255, 248, 210},
};

const cRgb kCycles[8][4] = {
    {{36, 96, 200}, {52, 124, 224}, {88, 160, 240}, {140, 200, 250}},    // water
    {{200, 40, 20}, {240, 110, 20}, {255, 190, 40}, {255, 240, 150}},    // fire
    {{110, 16, 8}, {160, 32, 10}, {210, 70, 16}, {250, 130, 30}},        // lava
    {{255, 255, 255}, {255, 250, 180}, {250, 220, 80}, {255, 236, 140}}, // sparkle
    {{240, 60, 60}, {250, 220, 60}, {70, 200, 90}, {70, 120, 240}},      // rainbow
    {{30, 120, 50}, {60, 180, 80}, {130, 230, 130}, {200, 255, 200}},    // glow
    {{110, 40, 170}, {160, 80, 220}, {210, 140, 250}, {250, 210, 255}},  // magic
    {{150, 210, 240}, {190, 230, 250}, {235, 250, 255}, {170, 220, 245}},// ice
};

// Blends num/den of the way from a to b and rounds half up: Mix(0, 255, 1, 2) = (255 + 1) / 2 =
// 128.
uint8_t Mix(uint8_t a, uint8_t b, int num, int den) { return static_cast<uint8_t>((a * (den - num) + b * num + den / 2) / den); }

cRgb Mix(cRgb a, cRgb b, int num, int den) { return {Mix(a.r, b.r, num, den), Mix(a.g, b.g, num, den), Mix(a.b, b.b, num, den)}; }

cPalette Build() {
    cPalette p{};
    // Magenta in entry 0 is the transparent colour; no other entry is given it.
    p[0] = {255, 0, 255};
    for (int i = 0; i < 15; ++i) p[1 + i] = kFixed[i];
    for (int l = 0; l < kRampLength; ++l) {
        // Steps of 17 take level 0 to 0 and level 15 to 255.
        const uint8_t v = static_cast<uint8_t>(l * 17);
        p[Ramp(kGreyRamp, l)] = {v, v, v};
    }
    // Ramp r reads kHueRamps[r - 1] because ramp 0 is the grey ramp filled above.
    for (int r = 1; r < kRampCount; ++r) {
        const cRampKeys& k = kHueRamps[r - 1];
        for (int l = 0; l < kRampLength; ++l)
            p[Ramp(r, l)] = l <= 8 ? Mix(k.dark, k.mid, l, 8) : Mix(k.mid, k.light, l - 8, 7);
    }
    for (int c = 0; c < 8; ++c)
        for (int s = 0; s < 4; ++s) p[Cycle(c, s)] = kCycles[c][s];
    p[kFrameColour] = {20, 18, 36};
    p[kTextColour] = {255, 255, 255};
    for (int g = 0; g < 8; ++g) {
        // Greys from 24 up to 234 in steps of 30, with blue raised by 12 for a cool tint; the
        // largest blue, 246, still fits a byte.
        const uint8_t v = static_cast<uint8_t>(24 + 30 * g);
        p[MenuGrey(g)] = {v, v, static_cast<uint8_t>(v + 12)};
    }
    p[kMenuGold] = {255, 210, 64};
    p[kMenuDarkGold] = {176, 120, 24};
    p[kMenuBlue] = {56, 96, 200};
    p[kMenuDarkBlue] = {20, 32, 88};
    p[kMenuRed] = {224, 56, 56};
    p[kMenuGreen] = {64, 200, 96};
    return p;
}

}  // namespace

const cPalette& FactoryPalette() {
    static const cPalette palette = Build();
    return palette;
}

const cPalette& ConversionPalette() {
    // Built on first call from the factory palette; entry 0 and the ramps stay as they are, and
    // only the entries the tool never keeps are overwritten.
    static const cPalette palette = [] {
        const cPalette& factory = FactoryPalette();
        cPalette p = factory;
        for (int i = 1; i < kRampFirst; ++i) p[i] = factory[kRampFirst];
        for (int i = kCycleFirst; i < 255; ++i) p[i] = factory[kRampFirst];
        p[255] = factory[kRampFirst + kRampLength - 1];
        return p;
    }();
    return palette;
}

}  // namespace resources
