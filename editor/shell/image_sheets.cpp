/*
 * Builds the load description of each of the 32 image sheet slots: the file, the mask flag and the
 * mirror cell width, plus bit depth and size for the picker work sheets. The constructor stores
 * one description per slot; loading the images happens elsewhere.
 */
#include "editor/shell/image_sheets.h"

#include <string>

namespace {

// The mirror width travels in cellWidth; the as-drawn sheets leave it 0.
cImageLoadDesc FileSheet(const char* file, int mask, int mirrorWidth = 0) {
    cImageLoadDesc desc;
    desc.file = file;
    desc.mask = mask;
    desc.cellWidth = mirrorWidth;
    return desc;
}

}  // namespace

cImageLoadDesc ImageSheetDesc(int slot) {
    // Character slots come in pairs. Slot 5 gives n = (5 - 2) / 2 = 1, so "Character2.bmp", and (5
    // - 2) % 2 = 1, so mirror width 32. Slot 4 gives the same file with width 0.
    if (slot >= kSheetCharas && slot < kSheetItems) {
        const int n = (slot - kSheetCharas) / 2;
        const std::string file = "bmp\\Character" + std::to_string(n + 1) + ".bmp";
        return FileSheet(file.c_str(), 1, (slot - kSheetCharas) % 2 ? 32 : 0);
    }
    // Slots 27..31 share one description with a fixed size.
    if (slot >= kSheetPickerBlocks && slot < kImageSheetCount) {
        cImageLoadDesc desc = FileSheet("E", 1);
        desc.bits = 8;
        desc.width = kPickerSheetWidth;
        desc.height = kPickerSheetHeight;
        return desc;
    }
    switch (slot) {
        case kSheetStageBack: return FileSheet("bmp\\Back.bmp", 0);
        case kSheetBlocks: return FileSheet("bmp\\Block.bmp", 1);
        case kSheetItems: return FileSheet("bmp\\Item.bmp", 1);
        case kSheetItemsMini: return FileSheet("bmp\\Item_Mini.bmp", 1);
        case kSheetShots: return FileSheet("bmp\\Shot.bmp", 1);
        case kSheetMarks: return FileSheet("bmp\\Mark.bmp", 1);
        case kSheetWorldBack: return FileSheet("bmp\\WorldBack.bmp", 0);
        case kSheetWorldChips: return FileSheet("bmp\\WorldMapChip.bmp", 1);
        case kSheetWorldEvents: return FileSheet("bmp\\WorldEvent.bmp", 1);
        case kSheetSymbols: return FileSheet("bmp\\Symbol.bmp", 1);
        case kSheetAccessories: return FileSheet("bmp\\Accessory.bmp", 1);
        // A slot outside 0..31 gets a default-constructed description.
        default: return cImageLoadDesc();
    }
}

cImageSheets::cImageSheets() {
    for (int slot = 0; slot < kImageSheetCount; ++slot) descs[slot] = ImageSheetDesc(slot);
}
