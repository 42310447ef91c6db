// "bmp\Mark.bmp": 120 marks of 32 x 32 shown over a character (mark n at
// column n / 15, row n % 15). Each sits in the top part of its cell so that
// the character stays visible below it.
//
//   0..14    speech bubbles: ! ? heart star note ... anger sweat Z arrows O X
//   15..29   bubbles with 0..9 + - !! ?! $
//   30..59   bubbles with A..Z, OK, NG, HP, SP
//   60..107  floating pictures (the 48 small pictures of the items)
//   108..119 pointers in every colour
#include <functional>
#include <string>
#include <vector>

#include "tools/make_resources/icons.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/pixel_font.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

using cMark = std::function<cCanvas()>;

cCanvas Bubble() {
    cCanvas c(32, 32);
    c.FillPolygon({{11, 12}, {17, 12}, {10, 19}}, Ramp(kGreyRamp, 15));
    c.FillEllipse(16, 8, 10, 7.5, Ramp(kGreyRamp, 15));
    c.FillEllipse(16, 9.5, 9, 5.5, Ramp(kGreyRamp, 14));
    c.FillEllipse(16, 8, 9, 5.5, Ramp(kGreyRamp, 15));
    c.Outline(Ramp(kGreyRamp, 2));
    return c;
}

cCanvas TextBubble(const std::string& text, uint8_t colour) {
    cCanvas c = Bubble();
    const int w = PixelTextWidth(text, 1, 1);
    DrawPixelText(c, 16 - w / 2, 5, text, 1, 1, colour, 1);
    return c;
}

cCanvas IconBubble(eIcon icon, int ramp = -1) {
    cCanvas c = Bubble();
    c.Blit(DrawIcon(icon, 12, ramp), 10, 2);
    return c;
}

cCanvas Floating(eIcon icon) {
    cCanvas c(32, 32);
    c.Blit(DrawIcon(icon, 16), 8, 0);
    return c;
}

cCanvas Pointer(int ramp) {
    cCanvas c(32, 32);
    c.PaintPolygon({{9, 2}, {23, 2}, {16, 11}}, [&](int, int y) { return Ramp(ramp, 12 - y / 2); });
    OutlineInOwnTone(c);
    return c;
}

// The vein of anger: four bent strokes around a centre.
cCanvas Anger() {
    cCanvas c(32, 32);
    const uint8_t red = Ramp(kRedRamp, 8);
    const int cx = 23, cy = 7;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            const int x = cx + sx * 2, y = cy + sy * 2;
            c.FillRect(sx < 0 ? x - 5 : x + 1, y, 5, 2, red);
            c.FillRect(x, sy < 0 ? y - 5 : y + 1, 2, 5, red);
        }
    OutlineInOwnTone(c);
    return c;
}

cCanvas Sweat() {
    cCanvas c(32, 32);
    c.Blit(DrawIcon(eIcon::Drop, 12, kSkyRamp), 20, 0);
    return c;
}

std::vector<cMark> Marks() {
    const uint8_t ink = Ramp(kGreyRamp, 1), red = Ramp(kRedRamp, 7);
    std::vector<cMark> m = {
        [=] { return TextBubble("!", red); },
        [=] { return TextBubble("?", ink); },
        [] { return IconBubble(eIcon::Heart); },
        [] { return IconBubble(eIcon::Star); },
        [] { return IconBubble(eIcon::Note); },
        [=] { return TextBubble("...", ink); },
        [] { return Anger(); },
        [] { return Sweat(); },
        [=] { return TextBubble("Z", Ramp(kBlueRamp, 7)); },
        [] { return IconBubble(eIcon::ArrowUp); },
        [] { return IconBubble(eIcon::ArrowDown); },
        [] { return IconBubble(eIcon::ArrowLeft); },
        [] { return IconBubble(eIcon::ArrowRight); },
        [] { return IconBubble(eIcon::Circle); },
        [] { return IconBubble(eIcon::Cross); },
    };
    for (const char* text : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "!!", "?!", "$"})
        m.push_back([=] { return TextBubble(text, ink); });
    for (char letter = 'A'; letter <= 'Z'; ++letter) m.push_back([=] { return TextBubble(std::string(1, letter), ink); });
    for (const char* text : {"OK", "NG", "HP", "SP"}) m.push_back([=] { return TextBubble(text, ink); });
    for (int i = 0; i <= static_cast<int>(eIcon::Square); ++i) m.push_back([i] { return Floating(static_cast<eIcon>(i)); });
    for (int r = 0; r < kRampCount; ++r) m.push_back([r] { return Pointer(r); });
    return m;
}

}  // namespace

cCanvas MarkPicture() {
    std::vector<cCanvas> cells;
    for (const cMark& mark : Marks()) cells.push_back(mark());
    return ColumnSheet(256, 480, 32, 32, cells);
}

}  // namespace resources
