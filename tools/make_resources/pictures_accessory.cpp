// "bmp\Accessory.bmp": the menu cursors, the chosen-row and cleared-world
// marks, the status icons, the life mark, the new-record mark, ピコ on the
// world map and the rows of the HP and SP gauges.
#include "tools/make_resources/characters.h"
#include "tools/make_resources/icons.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

// A pointer to the right, in the fixed menu golds so that it keeps its
// colour whatever the player's colour option.
cCanvas Pointer(int size, bool pressed) {
    cCanvas c(size, size);
    const double s = size / 32.0, inset = pressed ? 2 : 0;
    c.PaintPolygon({{(7 + inset) * s, 5 * s}, {27 * s, 16 * s}, {(7 + inset) * s, 27 * s}, {(11 + inset) * s, 16 * s}},
                   [&](int, int y) -> uint8_t {
                       const double t = (y + 0.5) / size;
                       if (t < 0.3) return kCream;
                       if (t < 0.5) return kMenuGold;
                       return t < 0.7 ? uint8_t(kGold) : uint8_t(kMenuDarkGold);
                   });
    c.Outline(kFrameColour);
    c.Shadow(MenuGrey(0));
    return c;
}

// The mark of the chosen row: a small red gem.
cCanvas ChosenMark() {
    cCanvas c(16, 16);
    c.FillPolygon({{8, 2}, {14, 8}, {8, 14}, {2, 8}}, kMenuRed);
    c.FillPolygon({{8, 3.5}, {11, 6.5}, {8, 8}, {5, 6.5}}, kWhite);
    c.Outline(kFrameColour);
    return c;
}

// The mark of a new record on the ranking board: "NEW" in white on a red
// tag, 16 x 16. The Game draws it at the left edge of a board's line, next
// to the window's frame: the tag keeps two columns clear on its left.
cCanvas NewRecordMark() {
    static const char* const kLetters[5] = {
        "X.X.XXX.X...X",
        "XXX.X...X...X",
        "XXX.XX..X.X.X",
        "XXX.X...X.X.X",
        "X.X.XXX..X.X.",
    };
    constexpr int kLeft = 3;
    cCanvas c(16, 16);
    c.FillRect(kLeft, 4, 16 - kLeft, 9, kMenuRed);
    c.HLine(kLeft, 15, 4, Ramp(kRedRamp, 12));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; kLetters[y][x]; ++x)
            if (kLetters[y][x] == 'X') c.Set(kLeft + x, 6 + y, kWhite);
    c.Outline(kFrameColour);
    return c;
}

// The mark of a cleared world in the stage select: a gold star, 32 x 32.
cCanvas ClearedMark() { return DrawIcon(eIcon::Star, 32); }

// A small head of ピコ for the lives.
cCanvas LifeMark() {
    cCanvas face = MapHero(0, 0).Cut(0, 0, 32, 18);
    cCanvas c(16, 16);
    c.Blit(face.Halved(), 0, 2);
    return c;
}

// One gauge picture, 50 x 16: the top two rows serve the small gauges over
// characters, all sixteen the gauges of the status bar.
void GaugeFrame(cCanvas& sheet, int x, int y) {
    sheet.FillRect(x, y, 50, 16, MenuGrey(1));
    sheet.FillRect(x, y, 50, 2, MenuGrey(0));
    sheet.FrameRect(x, y, 50, 16, kFrameColour);
    for (int t = 1; t < 5; ++t) sheet.VLine(x + t * 10, y + 11, y + 14, MenuGrey(2));
}

void GaugeFill(cCanvas& sheet, int x, int y, int ramp, int level) {
    sheet.PaintRect(x, y, 50, 16, [&](int, int row) {
        const int r = row - y;
        if (r < 2) return Ramp(ramp, level + 3);
        if (r == 15) return Ramp(ramp, level - 5);
        return Ramp(ramp, level + 1 - (r - 2) / 3);
    });
}

}  // namespace

cCanvas AccessoryPicture() {
    cCanvas sheet(128, 208, kClear);
    sheet.Blit(Pointer(32, false), 0, 0);
    sheet.Blit(Pointer(32, true), 32, 0);
    sheet.Blit(Pointer(16, false), 64, 0);
    sheet.Blit(ChosenMark(), 80, 0);
    sheet.Blit(ClearedMark(), 96, 0);

    // Status icons: total score, score, HP, SP, lives.
    sheet.Blit(DrawIcon(eIcon::Crown, 16), 0, 32);
    sheet.Blit(DrawIcon(eIcon::Coin, 16), 16, 32);
    sheet.Blit(DrawIcon(eIcon::Heart, 16), 32, 32);
    sheet.Blit(DrawIcon(eIcon::Star, 16, kSkyRamp), 48, 32);
    sheet.Blit(LifeMark(), 64, 32);
    sheet.Blit(LifeMark(), 0, 48);
    sheet.Blit(NewRecordMark(), 16, 48);

    // The world-map hero: down, up, left and right, two steps each.
    const struct {
        int facing, x, y;
    } kMapHero[4] = {{0, 0, 64}, {1, 64, 64}, {2, 64, 96}, {3, 0, 96}};
    for (const auto& h : kMapHero)
        for (int step = 0; step < 2; ++step) sheet.Blit(MapHero(h.facing, step), h.x + 32 * step, h.y);

    // Gauges: frame, fill, low fill, loss and gain rows, HP at x 0 and SP at x 64.
    const struct {
        int x, fill, low, loss;
    } kGauges[2] = {{0, kGreenRamp, kRedRamp, kRedRamp}, {64, kSkyRamp, kPurpleRamp, kIndigoRamp}};
    for (const auto& g : kGauges) {
        GaugeFrame(sheet, g.x, 128);
        GaugeFill(sheet, g.x, 144, g.fill, 9);
        GaugeFill(sheet, g.x, 160, g.low, 8);
        GaugeFill(sheet, g.x, 176, g.loss, 12);
        GaugeFill(sheet, g.x, 192, kYellowRamp, 12);
    }
    return sheet;
}

}  // namespace resources
