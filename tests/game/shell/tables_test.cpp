// The shell's fixed tables: system bitmaps and font descriptions.
#include <gtest/gtest.h>

#include <set>

#include "game/shell/game_globals.h"
#include "tests/support/sjis_text.h"

namespace {

// Checks the shell's fixed tables against what the drawing library loads: the 69 system bitmap
// entries (file names, mirror widths, the six blank work surfaces, shared flags, which entries may
// fail) and the font descriptions. Linked entries are checked through SystemBitmapLinkSource,
// which must name an entry with the same file and mirror that loads its own texture.
TEST(SystemBitmaps, EntriesAsTheDrawingLibraryLoadsThem) {
    ASSERT_EQ(sizeof(g_SystemBitmaps) / sizeof(g_SystemBitmaps[0]), 69u);
    EXPECT_EQ(g_SystemBitmaps[0].szFileName, "bmp\\plt\\Palette.bmp");
    EXPECT_EQ(g_SystemBitmaps[0].nMemory, 1);
    EXPECT_EQ(g_SystemBitmaps[0].bColorKey, 0);
    EXPECT_EQ(g_SystemBitmaps[1].szFileName, "bmp\\Debug.bmp");
    EXPECT_THAT(g_SystemBitmaps[55].szFileName, t4test::SjisEq("背景その1.bmp"));

    // Mirrored cells: the odd character and shot entries of both sets.
    for (int i = 4; i <= 39; ++i) {
        // Even entries have no mirror; odd ones mirror 32 pixels, except the shot entries 21 and
        // 39 at 16. For example, i = 5 gives 32 and i = 21 gives 16.
        const int want = (i % 2 == 0) ? 0 : (i == 21 || i == 39) ? 16 : 32;
        EXPECT_EQ(g_SystemBitmaps[i].nMirrorW, want) << i;
    }
    EXPECT_EQ(g_SystemBitmaps[5].szFileName, g_SystemBitmaps[23].szFileName);
    EXPECT_EQ(g_SystemBitmaps[21].szFileName, "bmp\\Shot.bmp");

    // Blank work surfaces.
    const int blank[][3] = {{63, 256, 960}, {64, 256, 960}, {65, 640, 480},
                            {66, 640, 480}, {67, 640, 480}, {68, 640, 480}};
    for (const auto& b : blank) {
        EXPECT_EQ(g_SystemBitmaps[b[0]].szFileName, "E") << b[0];
        EXPECT_EQ(g_SystemBitmaps[b[0]].nWidth, b[1]) << b[0];
        EXPECT_EQ(g_SystemBitmaps[b[0]].nHeight, b[2]) << b[0];
    }

    // Linked entries have no texture of their own; each links to the entry
    // with its file and mirror, or for 68 the work surface before it.
    std::set<int> linked = {3, 41, 44, 68};
    // Entries 22 to 39 are the second set, which takes its textures from the first.
    for (int i = 22; i <= 39; ++i) linked.insert(i);
    std::set<int> mayFail;
    for (int i = 0; i < kSystemBitmapCount; ++i) {
        const DDLOADDATA& e = g_SystemBitmaps[i];
        EXPECT_EQ(e.bNoTexture, linked.count(i) ? 1 : 0) << i;
        // A source of -1 or below means the entry loads its own texture, and only the entries in
        // the linked set have a source.
        EXPECT_EQ(SystemBitmapLinkSource(i) >= 0, linked.count(i) == 1) << i;
        EXPECT_EQ(e.bSysTexture, 0) << i;
        EXPECT_EQ(e.bIndexMap, 0) << i;
        EXPECT_EQ(e.nMirrorH, 0) << i;
        if (e.bMayFail) mayFail.insert(i);
        const int source = SystemBitmapLinkSource(i);
        if (source >= 0) {
            EXPECT_EQ(g_SystemBitmaps[source].szFileName, e.szFileName) << i;
            EXPECT_EQ(g_SystemBitmaps[source].nMirrorW, e.nMirrorW) << i;
            // A source is never itself a linked entry, so a link is one step and never a chain.
            EXPECT_EQ(g_SystemBitmaps[source].bNoTexture, 0) << i;
        }
    }
    EXPECT_EQ(SystemBitmapLinkSource(23), 5);
    EXPECT_EQ(SystemBitmapLinkSource(39), 21);
    std::set<int> wantMayFail = {48, 54};
    for (int i = 6; i <= 19; ++i) wantMayFail.insert(i);
    for (int i = 24; i <= 37; ++i) wantMayFail.insert(i);
    for (int i = 55; i <= 62; ++i) wantMayFail.insert(i);
    EXPECT_EQ(mayFail, wantMayFail);
}

// Each font surface description starts with no file, a colour key and a width of 0.
TEST(SystemBitmaps, FontTablesAreTheDefaults) {
    EXPECT_EQ(g_FontDescs[0].nHeight, 9);
    EXPECT_EQ(g_FontDescs[1].nPitch, 16);
    EXPECT_EQ(g_FontDescs[2].nCacheMode, 0);
    EXPECT_EQ(g_FontDescs[0].nBack, 45);  // "bmp\Window.bmp"
    EXPECT_EQ(g_SystemBitmaps[g_FontDescs[0].nSymbol].szFileName, "bmp\\Symbol.bmp");
    for (const DDLOADDATA& d : g_FontSurfaceDescs) {
        EXPECT_EQ(d.szFileName, "");
        EXPECT_EQ(d.bColorKey, 1);
        EXPECT_EQ(d.nWidth, 0);
    }
}

}  // namespace
