#pragma once
// The 32 image sheets the stage map, the palette windows, the pickers and
// the pages draw from, each with the description it is loaded by. The
// project load fills them (project_load.h).
#include "lib/ui/image.h"

enum eImageSheet {
    kSheetStageBack = 0,   // the stage's first background
    kSheetBlocks = 1,
    kSheetCharas = 2,      // 2, 4, .. 16: Character1 .. Character8 as drawn
    kSheetCharasFlipped = 3,  // 3, 5, .. 17: the same with every 32-dot column mirrored
    kSheetItems = 18,
    kSheetItemsMini = 19,
    kSheetShots = 20,
    kSheetMarks = 21,
    kSheetWorldBack = 22,  // the world map's background
    kSheetWorldChips = 23,
    kSheetWorldEvents = 24,
    kSheetSymbols = 25,
    kSheetAccessories = 26,
    kSheetPickerBlocks = 27,  // the five work sheets of the graphic cell picker
    kSheetPickerCharas = 28,
    kSheetPickerItems = 29,
    kSheetPickerShots = 30,
    kSheetPickerMarks = 31,
    kImageSheetCount = 32
};
constexpr int kCharaSheetFiles = 8;   // "bmp\Character1.bmp" .. "bmp\Character8.bmp"
constexpr int kPickerSheetCount = 5;  // blocks, charas, items, shots, marks
// The work sheets: 8-bit, 256 x 480 dots (8 x 15 cells of 32 dots).
constexpr int kPickerSheetWidth = 256;
constexpr int kPickerSheetHeight = 480;

// Slot of character sheet n (0..7), as drawn or mirrored.
constexpr int CharaSheet(int n, bool flipped) { return kSheetCharas + 2 * n + (flipped ? 1 : 0); }
// Slot of picker sheet n (0 blocks .. 4 marks).
constexpr int PickerSheet(int n) { return kSheetPickerBlocks + n; }

struct cImageSheets {
    // Every slot with its table description, every image empty.
    cImageSheets();

    cImage images[kImageSheetCount];
    cImageLoadDesc descs[kImageSheetCount];
};

// The table description of a slot: its file (the background slots name
// their table files, which the load replaces), mask and mirror cell width;
// the work sheets are "E" sheets of the picker size.
cImageLoadDesc ImageSheetDesc(int slot);
