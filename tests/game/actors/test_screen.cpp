/*
 * Makes the palette, the drawing library's system surfaces and three fonts that character and
 * window tests draw from. Create fills the palette from the colour table, builds the 8-bit blend
 * table, creates and paints each surface slot and only then the fonts, and points the library's
 * system-surface pointer at this object's array. Release frees fonts and surfaces and clears that
 * pointer only if it still points here.
 */
#include "tests/game/actors/test_screen.h"

#include "game/video/dd_effect.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"

namespace t4test {

namespace {

struct sColour {
    int pal;
    uint32_t rgb;
};
// TestColour reads this table too, so tests compare drawn pixels with the same RGB values the
// palette was built from.
const sColour kColours[] = {{kPalRed, 0xFF0000},   {kPalGreen, 0x00FF00},      {kPalBlue, 0x0000FF},
                            {kPalWhite, 0xFFFFFF}, {kPalCyan, 0x00FFFF},       {kPalOrange, 0xFF8000},
                            {kPalGauge, 0x404040}, {kPalGauge + 1, 0x00C000}, {kPalGauge + 2, 0xC0C000},
                            {kPalGauge + 3, 0xC00000}, {kPalGauge + 4, 0x0000C0}, {kPalFrame, 0x0A141E},
                            {kPalText, 0xFFFFFF}};

// The 16-bit surface path keeps the screen's channel widths in its palette.
PALETTEENTRY Entry(uint32_t rgb) {
    uint8_t r = uint8_t(rgb >> 16), g = uint8_t(rgb >> 8), b = uint8_t(rgb);
    // Channels are cut to 5, 6 and 5 bits, so 0xFF becomes 31, 63 and 31.
    if (!lpDeviceData && dwBpp == 16) r >>= 3, g >>= 2, b >>= 3;
    return PALETTEENTRY{r, g, b, 0};
}

// A blank colour-keyed surface, transparent, or an alias of `linked` on the
// renderer path.
bool Blank(DDSURFACEDATA& sd, int w, int h, int memory, DDSURFACEDATA* linked = nullptr) {
    // On the renderer path a linked slot is made with an alias and not filled; the callers skip
    // painting it.
    if (lpDeviceData && linked) {
        if (!DDCreateSurface(&sd, w, h, 1, memory, 0, 1)) return false;
        sd.lpAlias = linked;
        return true;
    }
    if (!DDCreateSurface(&sd, w, h, 1, memory)) return false;
    // Palette 0 is the transparent colour, so the fresh surface starts fully transparent.
    DDFillPal(&sd, 0);
    return true;
}

void PaintSheet(DDSURFACEDATA& sd) {
    const int cells[4] = {kPalRed, kPalGreen, kPalBlue, kPalWhite};
    for (int f = 0; f < 4; ++f) DDFillRectPal(&sd, f * 32, 0, 32, 32, cells[f]);
}

// 16 x 16 cells, colour (column + row + shift) of red, green, blue, white.
void PaintShotSheet(DDSURFACEDATA& sd, int shift) {
    const int cells[4] = {kPalRed, kPalGreen, kPalBlue, kPalWhite};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) DDFillRectPal(&sd, col * 16, row * 16, 16, 16, cells[(col + row + shift) % 4]);
}

void PaintAccessories(DDSURFACEDATA& sd) {
    // Five 16-line gauge rows from y = 128 end at 208, the surface's height.
    for (int row = 0; row < 5; ++row) DDFillRectPal(&sd, 0, 128 + row * 16, 128, 16, kPalGauge + row);
    DDFillRectPal(&sd, 0, 48, 16, 16, kPalOrange);
}

}  // namespace

uint32_t TestColour(int pal) {
    for (const sColour& c : kColours)
        if (c.pal == pal) return c.rgb;
    return 0;
}

bool cTestScreen::Create() {
    for (PALETTEENTRY& e : PalEntries) e = PALETTEENTRY{};
    for (const sColour& c : kColours) PalEntries[c.pal] = Entry(c.rgb);
    std::copy(std::begin(PalEntries), std::end(PalEntries), std::begin(PalCurrent));
    if (dwBpp == 8) {
        DDSetPaletteEntries(PalEntries, 0, 256);
        // A mix with black is the other colour, so the colour effects show
        // the cell over a black screen.
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) BlendTable[a * 256 + b] = uint8_t(a == 0 || a == kPalBlack ? b : a);
    }
    DDSetTransmit(0, 0, 0);
    lpSystemSD = system;
    nSystemCount = kSystemSlots;
    bool ok = true;
    // Set 0 fills slots 4 and 5; set 18 fills 22 and 23, made with memory 1 and linked to 4 and 5.
    for (int set : {0, 18}) {
        DDSURFACEDATA* first = set ? &system[4] : nullptr;
        ok = ok && Blank(system[4 + set], 128, 32, set ? 1 : 0, first);
        ok = ok && Blank(system[5 + set], 128, 32, set ? 1 : 0, set ? &system[5] : nullptr);
        if (!system[4 + set].lpAlias) PaintSheet(system[4 + set]);
        if (!system[5 + set].lpAlias) PaintSheet(system[5 + set]);
    }
    ok = ok && Blank(system[20], 64, 32, 0) && Blank(system[21], 64, 32, 0);
    if (ok) {
        PaintShotSheet(system[20], 0);
        PaintShotSheet(system[21], 2);
    }
    // Slot 44 is linked to 43 and filled only when it got no alias.
    ok = ok && Blank(system[43], 32, 32, 0) && Blank(system[44], 32, 32, 1, &system[43]);
    DDFillPal(&system[43], kPalCyan);
    if (!system[44].lpAlias) DDFillPal(&system[44], kPalCyan);
    // The window background is made directly, without the transparent fill.
    ok = ok && DDCreateSurface(&system[45], 640, 480, 0, 0);
    ok = ok && Blank(system[49], 128, 208, 0);
    PaintAccessories(system[49]);
    ok = ok && Blank(system[67], 640, 480, 0) && Blank(system[68], 640, 480, 1, &system[67]);
    if (!ok) return false;

    FONTDESC descs[3];
    DDDefaultFontDescs(descs);
    for (FONTDESC& d : descs) {
        d.nSymbol = -1;  // letters stay letters
        d.nCacheMode = 0;
    }
    // Fonts are made only after every surface succeeded.
    DDCreateFonts(fonts, descs, 3);
    return true;
}

void cTestScreen::Release() {
    for (Font& f : fonts) f.Release();
    for (DDSURFACEDATA& sd : system) DDReleaseSurface(&sd);
    // The library pointer is cleared only while it still names this screen's array.
    if (lpSystemSD == system) {
        lpSystemSD = nullptr;
        nSystemCount = 0;
    }
}

}  // namespace t4test
