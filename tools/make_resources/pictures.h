#pragma once
// Every bitmap of the factory resources, one builder each, grouped by family
// in the pictures_*.cpp files. All are drawn with the factory palette.
#include <string>
#include <vector>

#include "tools/make_resources/canvas.h"

namespace resources {

// What the menu pictures take from the system data (CP932 texts).
struct cMenuTexts {
    std::string fontFace;                 // the face the Game draws text with
    std::vector<std::string> titleItems;  // the title menu, by item value
};

// True when the title items can be drawn in the Game's Japanese font; the
// title menu picture otherwise spells them in Latin letters.
bool JapaneseLetteringAvailable(const cMenuTexts& texts);

// Screen furniture (pictures_screen.cpp).
cCanvas PalettePicture();      // 16 x 24: (0, 0) index 0, (k % 16, 8 + k / 16) index k
cCanvas DebugPicture();        // 64 x 16 test card
cCanvas WindowPicture();       // 640 x 480 window background
cCanvas StatusWindowPicture(); // 640 x 20 status bar
cCanvas SymbolPicture();       // 416 x 16: a..z
cCanvas WordPicture();         // 320 x 192 banners and digits
cCanvas GameModePicture(const cMenuTexts& texts);  // 256 x 224, a row per title item

cCanvas TitlePicture();        // 640 x 480 (pictures_title.cpp)
// 640 x 480 stage backgrounds, one a world of the sample (pictures_back.cpp)
cCanvas SkyPicture();
cCanvas ForestPicture();
cCanvas FortressPicture();
cCanvas AccessoryPicture();    // 128 x 208 cursors, icons, map hero, gauges (pictures_accessory.cpp)
cCanvas BlockPicture();        // 256 x 480 (pictures_blocks.cpp)
cCanvas MarkPicture();         // 256 x 480 (pictures_marks.cpp)
cCanvas CharacterPicture();    // 640 x 480, 15 characters of 20 frames (pictures_characters.cpp)
// "bmp\CharacterN.bmp" for sheet 0..7: sheet 0 is CharacterPicture(), the
// others the same cast in other colours (skin, browns, greys and fixed
// colours stay).
cCanvas CharacterSheetPicture(int sheet);
cCanvas ShotPicture();         // 128 x 480 (pictures_shots.cpp)
cCanvas ItemPicture();         // 512 x 480 (pictures_items.cpp)
cCanvas ItemMiniPicture();     // 256 x 240
cCanvas WorldMapChipPicture(); // 160 x 64 (pictures_world.cpp)
cCanvas WorldEventPicture();   // 64 x 320

cCanvas EditorIconPicture();   // 32 x 32, the Editor's window icon (pictures_editor.cpp)
cCanvas PaletteButtonsPicture();   // 48 x 15, the main window's layer buttons
cCanvas TestPlayButtonsPicture();  // 32 x 15, the main window's test-play buttons
cCanvas WorldPaletteButtonsPicture();  // 32 x 15, the world map window's mode buttons
cCanvas PenButtonsPicture();       // 80 x 15, the palette windows' tools: pen, line, rectangle, fill, edit
cCanvas PaletteEditButtonsPicture();  // 32 x 15, the palette windows' right-click modes: edit, menu

}  // namespace resources
