/*
 * Holds the global tables of the Game's system bitmaps and fonts: g_SystemBitmaps describes each
 * of the 69 bitmaps, and g_SystemSurfaces holds the surface loaded for the entry at the same
 * index, while g_Fonts, g_FontDescs, g_FontSurfaceDescs and g_FontSurfaces line up the same way,
 * one slot per font. SystemBitmapLinkSource tells which entries borrow another entry's texture.
 * LoadSystemBitmapsOrClose loads a list of entries into g_SystemSurfaces and turns a failure into
 * a bad-data close request.
 */
#include "game/video/system_surfaces.h"

#include "game/video/dd_surface.h"
#include "lib/app_hooks.h"

// Indexed like g_SystemBitmaps: slot i holds the surface made from entry i of that table.
DDSURFACEDATA g_SystemSurfaces[kSystemBitmapCount];
// The three fonts are allocated during static initialisation, and the const pointer cannot be
// pointed elsewhere, so every unit sees the same array.
Font* const g_Fonts = new Font[3];
// One surface per font, in the order of g_Fonts.
DDSURFACEDATA g_FontSurfaces[3];

// Each entry: file, colour key, system memory, system-memory texture, linked
// (no texture of its own on the renderer path), load flag, may be missing,
// mirror cell width, second mirror value, blank width and height ("E": no
// file, a blank surface of that size).
DDLOADDATA g_SystemBitmaps[kSystemBitmapCount] = {
    /*  0 */ {"bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    /*  1 */ {"bmp\\Debug.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /*  2 */ {"bmp\\Block.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /*  3 */ {"bmp\\Block.bmp", 1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    /*  4 */ {"bmp\\Character1.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /*  5 */ {"bmp\\Character1.bmp", 1, 0, 0, 0, 0, 0, 32, 0, 0, 0},
    /*  6 */ {"bmp\\Character2.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /*  7 */ {"bmp\\Character2.bmp", 1, 0, 0, 0, 0, 1, 32, 0, 0, 0},
    /*  8 */ {"bmp\\Character3.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /*  9 */ {"bmp\\Character3.bmp", 1, 0, 0, 0, 0, 1, 32, 0, 0, 0},
    /* 10 */ {"bmp\\Character4.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 11 */ {"bmp\\Character4.bmp", 1, 0, 0, 0, 0, 1, 32, 0, 0, 0},
    /* 12 */ {"bmp\\Character5.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 13 */ {"bmp\\Character5.bmp", 1, 0, 0, 0, 0, 1, 32, 0, 0, 0},
    /* 14 */ {"bmp\\Character6.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 15 */ {"bmp\\Character6.bmp", 1, 0, 0, 0, 0, 1, 32, 0, 0, 0},
    /* 16 */ {"bmp\\Character7.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 17 */ {"bmp\\Character7.bmp", 1, 0, 0, 0, 0, 1, 32, 0, 0, 0},
    /* 18 */ {"bmp\\Character8.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 19 */ {"bmp\\Character8.bmp", 1, 0, 0, 0, 0, 1, 32, 0, 0, 0},
    /* 20 */ {"bmp\\Shot.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 21 */ {"bmp\\Shot.bmp", 1, 0, 0, 0, 0, 0, 16, 0, 0, 0},
    /* 22 */ {"bmp\\Character1.bmp", 1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    /* 23 */ {"bmp\\Character1.bmp", 1, 1, 0, 1, 0, 0, 32, 0, 0, 0},
    /* 24 */ {"bmp\\Character2.bmp", 1, 1, 0, 1, 0, 1, 0, 0, 0, 0},
    /* 25 */ {"bmp\\Character2.bmp", 1, 1, 0, 1, 0, 1, 32, 0, 0, 0},
    /* 26 */ {"bmp\\Character3.bmp", 1, 1, 0, 1, 0, 1, 0, 0, 0, 0},
    /* 27 */ {"bmp\\Character3.bmp", 1, 1, 0, 1, 0, 1, 32, 0, 0, 0},
    /* 28 */ {"bmp\\Character4.bmp", 1, 1, 0, 1, 0, 1, 0, 0, 0, 0},
    /* 29 */ {"bmp\\Character4.bmp", 1, 1, 0, 1, 0, 1, 32, 0, 0, 0},
    /* 30 */ {"bmp\\Character5.bmp", 1, 1, 0, 1, 0, 1, 0, 0, 0, 0},
    /* 31 */ {"bmp\\Character5.bmp", 1, 1, 0, 1, 0, 1, 32, 0, 0, 0},
    /* 32 */ {"bmp\\Character6.bmp", 1, 1, 0, 1, 0, 1, 0, 0, 0, 0},
    /* 33 */ {"bmp\\Character6.bmp", 1, 1, 0, 1, 0, 1, 32, 0, 0, 0},
    /* 34 */ {"bmp\\Character7.bmp", 1, 1, 0, 1, 0, 1, 0, 0, 0, 0},
    /* 35 */ {"bmp\\Character7.bmp", 1, 1, 0, 1, 0, 1, 32, 0, 0, 0},
    /* 36 */ {"bmp\\Character8.bmp", 1, 1, 0, 1, 0, 1, 0, 0, 0, 0},
    /* 37 */ {"bmp\\Character8.bmp", 1, 1, 0, 1, 0, 1, 32, 0, 0, 0},
    /* 38 */ {"bmp\\Shot.bmp", 1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    /* 39 */ {"bmp\\Shot.bmp", 1, 1, 0, 1, 0, 0, 16, 0, 0, 0},
    /* 40 */ {"bmp\\Item.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 41 */ {"bmp\\Item.bmp", 1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    /* 42 */ {"bmp\\Item_Mini.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 43 */ {"bmp\\Mark.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 44 */ {"bmp\\Mark.bmp", 1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    /* 45 */ {"bmp\\Window.bmp", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 46 */ {"bmp\\StatusWindow.bmp", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 47 */ {"bmp\\Title.bmp", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 48 */ {"bmp\\GameMode.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 49 */ {"bmp\\Accessory.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 50 */ {"bmp\\Symbol.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 51 */ {"bmp\\Word.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 52 */ {"bmp\\WorldMapChip.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 53 */ {"bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    /* 54 */ {"bmp\\WorldBack.bmp", 0, 1, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 55 */ {"背景その1.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 56 */ {"背景その2.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 57 */ {"背景その3.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 58 */ {"背景その4.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 59 */ {"背景その5.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 60 */ {"背景その6.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 61 */ {"背景その7.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 62 */ {"背景その8.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    /* 63 */ {"E", 1, 1, 0, 0, 0, 0, 0, 0, 256, 960},
    /* 64 */ {"E", 1, 1, 0, 0, 0, 0, 0, 0, 256, 960},
    /* 65 */ {"E", 1, 1, 0, 0, 0, 0, 0, 0, 640, 480},
    /* 66 */ {"E", 0, 1, 0, 0, 0, 0, 0, 0, 640, 480},
    /* 67 */ {"E", 1, 0, 0, 0, 0, 0, 0, 0, 640, 480},
    /* 68 */ {"E", 1, 1, 0, 1, 0, 0, 0, 0, 640, 480},
};

FONTDESC g_FontDescs[3];
namespace {
// Fills g_FontDescs with the default descriptions during static initialisation, through a comma
// expression whose bool is never read. g_FontDescs is defined earlier in this unit, so it already
// exists when the call runs.
[[maybe_unused]] const bool kFontDescsFilled = (DDDefaultFontDescs(g_FontDescs), true);
}  // namespace
// One load entry per font, in g_Fonts order: the colour key is set and every other field is 0.
DDLOADDATA g_FontSurfaceDescs[3] = {{"", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                    {"", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                    {"", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
// The entries mapped here are exactly those whose linked field is 1 in g_SystemBitmaps. Each
// source has the same file and mirror value and differs only in the system-memory and linked
// fields, so a change to one side must be made in both. For example, entry 25 (Character2.bmp,
// mirror width 32) gives 25 - 18 = 7, which is the same file and width without the system-memory
// flag.
int SystemBitmapLinkSource(int entry) {
    if (entry == 3) return 2;
    if (entry >= 22 && entry <= 39) return entry - 18;
    if (entry == 41) return 40;
    if (entry == 44) return 43;
    if (entry == 68) return 67;
    return -1;
}

// DDLoadSystemSurfaces loads the listed entries into g_SystemSurfaces. On failure the close is
// asked with eBadDataBox::Shown, so the close hook does not repeat the box the load already
// showed. The request only runs the installed close hook and then returns, and it does nothing
// when no hook is installed, so the caller must stop on false itself.
bool LoadSystemBitmapsOrClose(const int* entries, int count, const char* what) {
    if (DDLoadSystemSurfaces(g_SystemSurfaces, entries, count)) return true;
    RequestCloseForBadData(what, eBadDataBox::Shown);
    return false;
}
