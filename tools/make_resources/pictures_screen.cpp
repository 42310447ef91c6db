// Screen furniture: the palette bitmap, the test card, window and status-bar
// backgrounds, the symbol letters, the banners and big digits, and the
// title menu's lettering.
#include "tools/make_resources/glyph_text.h"
#include "tools/make_resources/icons.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/pixel_font.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

// Lettering centred in a box of the picture.
void PlaceCentred(cCanvas& picture, const cCanvas& lettering, int x, int y, int w, int h) {
    picture.Blit(lettering, x + (w - lettering.Width()) / 2, y + (h - lettering.Height()) / 2);
}

cTextStyle BannerStyle(std::initializer_list<uint8_t> gradient, int scale = 3) {
    cTextStyle style;
    style.scale = scale;
    style.fill = GradientFill(gradient);
    style.outline = kFrameColour;
    style.outlineWidth = 2;
    style.shadow = MenuGrey(0);
    style.shadowOffset = 1;
    return style;
}

// Thicker strokes: every ink pixel also inks its right neighbour.
cCanvas Emboldened(const cCanvas& mask) {
    cCanvas out(mask.Width() + 1, mask.Height());
    out.Blit(mask, 0, 0);
    out.Blit(mask, 1, 0);
    return out;
}

// The title items in romaji, for a machine without a Japanese font.
const char* const kRomajiItems[] = {"NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY", "REPLAY", "OPTIONS", "QUIT"};

}  // namespace

cCanvas PalettePicture() {
    cCanvas picture(16, 24, kClear);
    for (int k = 0; k < 256; ++k) picture.Set(k % 16, 8 + k / 16, static_cast<uint8_t>(k));
    return picture;
}

cCanvas DebugPicture() {
    cCanvas picture(64, 16, kFrameColour);
    for (int i = 0; i < 12; ++i) picture.FillRect(2 + i * 5, 2, 5, 6, Ramp(i, 9));
    for (int l = 0; l < 15; ++l) picture.FillRect(2 + l * 4, 9, 4, 5, Ramp(kGreyRamp, l + 1));
    return picture;
}

// The Game copies the picture's top-left corner into every window, as big
// as the window, and frames it on the outside; texts start at the window's
// edge. So the picture draws no border of its own, which would run under
// the first column and row of every text: plain, with a faint grid of
// darker dots.
cCanvas WindowPicture() {
    cCanvas picture(640, 480, kMenuDarkBlue);
    picture.PaintRect(0, 0, 640, 480, [](int x, int y) -> uint8_t {
        return (x + y) % 6 == 0 && (x - y + 480) % 6 == 0 ? uint8_t(kNavy) : uint8_t(kMenuDarkBlue);
    });
    return picture;
}

cCanvas StatusWindowPicture() {
    cCanvas picture(640, 20, kNavy);
    picture.PaintRect(0, 0, 640, 20, [](int x, int y) -> uint8_t {
        switch (y) {
        case 0: return kFrameColour;
        case 1: return MenuGrey(4);
        case 18: return MenuGrey(1);
        case 19: return kFrameColour;
        default: return DitherPick(kMenuDarkBlue, kNavy, (y - 2) / 16.0, x, y);
        }
    });
    return picture;
}

cCanvas SymbolPicture() {
    static const eIcon kLetters[26] = {
        eIcon::ArrowUp, eIcon::ArrowDown, eIcon::ArrowLeft, eIcon::ArrowRight, eIcon::Circle, eIcon::Cross,
        eIcon::Triangle, eIcon::Square,  eIcon::Heart,      eIcon::Star,       eIcon::Note,   eIcon::Coin,
        eIcon::Key,     eIcon::Gem,       eIcon::Clock,     eIcon::Skull,      eIcon::Sword,  eIcon::Shield,
        eIcon::Bomb,    eIcon::Flag,      eIcon::House,     eIcon::Drop,       eIcon::Flame,  eIcon::Leaf,
        eIcon::Moon,    eIcon::Sun};
    cCanvas picture(416, 16, kClear);
    for (int k = 0; k < 26; ++k) picture.Blit(DrawIcon(kLetters[k], 16), 16 * k, 0);
    return picture;
}

cCanvas WordPicture() {
    cCanvas picture(320, 192, kClear);
    const auto gold = BannerStyle({kWhite, kCream, kYellow, kGold, kOrange});
    PlaceCentred(picture, RenderPixelText("STAGE", gold), 0, 0, 128, 32);
    cTextStyle ready = gold;  // narrower letters: the banner is 80 dots wide
    ready.scaleX = 2;
    ready.spacing = 2;
    const cCanvas readyText = RenderPixelText("READY", ready);
    PlaceCentred(picture, readyText, 160, 0, 80, 32);
    PlaceCentred(picture, RenderPixelText("REPLAY", BannerStyle({kWhite, Ramp(kSkyRamp, 14), Ramp(kSkyRamp, 11),
                                                                  Ramp(kSkyRamp, 9), Ramp(kBlueRamp, 8)})),
                 0, 32, 128, 32);
    PlaceCentred(picture, RenderPixelText("CLEAR!", BannerStyle({kWhite, Ramp(kLimeRamp, 13), Ramp(kGreenRamp, 11),
                                                                  Ramp(kGreenRamp, 9), Ramp(kTealRamp, 7)})),
                 0, 64, 128, 32);
    cTextStyle over = BannerStyle({kWhite, Ramp(kRedRamp, 13), Ramp(kRedRamp, 10), Ramp(kRedRamp, 8),
                                   Ramp(kRedRamp, 6)});
    over.spacing = 2;
    const cCanvas overText = RenderPixelText("GAMEOVER", over);
    PlaceCentred(picture, overText, 0, 96, 144, 32);
    const auto stageDigits = BannerStyle({kWhite, kCream, kYellow, kGold, kOrange}, 4);
    const auto timeDigits = BannerStyle({kWhite, kWhite, Ramp(kSkyRamp, 13), Ramp(kSkyRamp, 11), Ramp(kSkyRamp, 9)}, 4);
    for (int d = 0; d < 10; ++d) {
        cTextStyle a = stageDigits, b = timeDigits;
        a.shadow = b.shadow = 0;
        PlaceCentred(picture, RenderPixelText(std::string(1, char('0' + d)), a), 32 * d, 128, 32, 32);
        PlaceCentred(picture, RenderPixelText(std::string(1, char('0' + d)), b), 32 * d, 160, 32, 32);
    }
    return picture;
}

bool JapaneseLetteringAvailable(const cMenuTexts& texts) {
    cCanvas mask;
    return RenderGlyphMask(texts.fontFace, 24, "はじめから", mask);
}

cCanvas GameModePicture(const cMenuTexts& texts) {
    cCanvas picture(256, 224, kClear);
    cTextStyle style;
    style.fill = GradientFill({kWhite, kWhite, kCream, kCream, kYellow, kGold});
    style.outline = kFrameColour;
    style.outlineWidth = 2;
    style.shadow = MenuGrey(0);
    for (int value = 0; value < 7; ++value) {
        const std::string text =
            value < static_cast<int>(texts.titleItems.size()) ? texts.titleItems[static_cast<std::size_t>(value)] : "";
        cCanvas lettering;
        cCanvas mask;
        if (!text.empty() && RenderGlyphMask(texts.fontFace, 24, text, mask)) {
            lettering = StyleMask(Emboldened(mask), style);
        } else {
            cTextStyle latin = style;
            latin.scale = 3;
            lettering = RenderPixelText(kRomajiItems[value], latin);
        }
        picture.Blit(lettering, 4, value * 32 + (32 - lettering.Height()) / 2);
    }
    return picture;
}

}  // namespace resources
