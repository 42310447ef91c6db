#pragma once
// The factory palette ("bmp\plt\Palette.bmp") and names for its entries.
//
//   0        the transparent colour (magenta), used by no other entry
//   1..15    fixed colours
//   16..207  twelve ramps of 16 entries, dark to light: ramp 0 is grey from
//            black (16, the fill after fades) to white; ramps 1..11 are hues.
//            The player's colour option rotates the ramps (tints 1..11) or
//            repeats one of them everywhere (tints 12..23).
//   208..239 eight cycles of 4 entries that the palette animation rotates
//   240      dark frame and outline (window frames, text outlines)
//   241      white text
//   242..255 fixed colours of the menus and the status bar
#include <array>
#include <cstdint>

namespace resources {

struct cRgb {
    uint8_t r, g, b;
};

using cPalette = std::array<cRgb, 256>;

// The palette every picture of the generator is drawn with.
const cPalette& FactoryPalette();
// The colour table of "bmp\plt\Palette2.bmp", onto which the Editor's
// bitmap conversion tool maps pictures: entry 0 the transparent colour and
// the ramps (16..207) as in the factory palette; the tool turns a nearest
// entry 1..15 or 208..254 into 16 and 255 into 31, so those entries hold the
// colours of 16 and 31 (black and white) and never move a colour elsewhere.
const cPalette& ConversionPalette();

constexpr uint8_t kClear = 0;

// Fixed colours.
enum : uint8_t {
    kBlack = 1,
    kWhite,
    kDarkGrey,
    kLightGrey,
    kRed,
    kGreen,
    kBlue,
    kYellow,
    kOrange,
    kSky,
    kSkin,
    kBrown,
    kNavy,
    kGold,
    kCream,
};

// Hue ramps, in palette order.
enum eRamp {
    kGreyRamp,
    kRedRamp,
    kOrangeRamp,  // browns in the dark half, skin in the light half
    kYellowRamp,
    kLimeRamp,
    kGreenRamp,
    kTealRamp,
    kSkyRamp,
    kBlueRamp,
    kIndigoRamp,
    kPurpleRamp,
    kPinkRamp,
};
constexpr int kRampCount = 12;
constexpr int kRampLength = 16;
constexpr int kRampFirst = 16;

// Entry of a ramp at a level (0 darkest .. 15 lightest, clamped).
constexpr uint8_t Ramp(int ramp, int level) {
    return static_cast<uint8_t>(kRampFirst + kRampLength * ramp + (level < 0 ? 0 : level > 15 ? 15 : level));
}

enum eCycle { kWaterCycle, kFireCycle, kLavaCycle, kSparkleCycle, kRainbowCycle, kGlowCycle, kMagicCycle, kIceCycle };
constexpr int kCycleFirst = 208;
constexpr uint8_t Cycle(int cycle, int step) { return static_cast<uint8_t>(kCycleFirst + 4 * cycle + (step & 3)); }

constexpr uint8_t kFrameColour = 240;
constexpr uint8_t kTextColour = 241;

// Menu colours: eight greys from dark to light, then accents.
constexpr uint8_t MenuGrey(int level) { return static_cast<uint8_t>(242 + (level < 0 ? 0 : level > 7 ? 7 : level)); }
enum : uint8_t { kMenuGold = 250, kMenuDarkGold, kMenuBlue, kMenuDarkBlue, kMenuRed, kMenuGreen };

}  // namespace resources
