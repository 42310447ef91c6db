/*
 * Paints test pictures into image sheet slots so that each cell carries its own colour, or its own
 * palette index at 8 bits. MakeMapSheets passes Paint each slot of the size table and the plain
 * and mirrored slot of each character sheet, with the slot as the tag. UseTestSheets copies a
 * 32-bit set that is built once. MakeCharaBitmap grows the vector before painting one image.
 */
#include "tests/editor/shell/map_sheets.h"

#include <vector>

#include "editor/shell/image_sheets.h"
#include "lib/ui/image.h"

namespace t4test {

namespace {

struct SheetSize {
    int slot;
    int width;
    int height;
};

// The sizes of the factory pictures.
const SheetSize kSheetSizes[] = {
    {kSheetBlocks, 256, 480}, {kSheetItems, 512, 480}, {kSheetItemsMini, 256, 240},
    {kSheetShots, 128, 480},  {kSheetMarks, 256, 480},
};
constexpr int kCharaSheetWidth = 640;
constexpr int kCharaSheetHeight = 480;
constexpr int kBorder = 2;

// At 8 bits a cell's index is 1 + (tag x 31 + column x 15 + row) mod 254, which always falls from
// 1 to 254; tag 2, column 1, row 3 gives 81. The mask is edited only in that case.
void Paint(cImage& image, int tag, int width, int height, int cellWidth, int cellHeight, int bits) {
    image.Create(width, height, bits, bits == 8 ? 1 : 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int column = x / cellWidth, row = y / cellHeight;
            if (bits != 8) {
                image.SetRaw(x, y, CellColour(tag, column, row));
                continue;
            }
            image.SetRaw(x, y, static_cast<uint32_t>(1 + (tag * 31 + column * 15 + row) % 254));
        }
    if (bits != 8) return;
    // The mask is white (transparent) from its creation: the inner part of each cell is opaque.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int cx = x % cellWidth, cy = y % cellHeight;
            const bool inner = cx >= kBorder && cy >= kBorder && cx < cellWidth - kBorder && cy < cellHeight - kBorder;
            if (inner) image.SetMaskRaw(x, y, 0);
        }
}

}  // namespace

// Each part plus one fills its own byte, so the colour is never 0: tag 3, column 0, row 2 gives
// 0x040103.
uint32_t CellColour(int tag, int column, int row) {
    return (static_cast<uint32_t>(tag + 1) << 16) | (static_cast<uint32_t>(column + 1) << 8) |
           static_cast<uint32_t>(row + 1);
}

int SheetCellWidth(int slot) { return slot == kSheetItemsMini || slot == kSheetShots ? 16 : 32; }
int SheetCellHeight(int slot) { return SheetCellWidth(slot); }

void MakeMapSheets(cImageSheets& sheets, int bits) {
    for (const SheetSize& s : kSheetSizes)
        Paint(sheets.images[s.slot], s.slot, s.width, s.height, SheetCellWidth(s.slot), SheetCellHeight(s.slot), bits);
    for (int n = 0; n < kCharaSheetFiles; ++n)
        for (bool mirrored : {false, true}) {
            const int slot = CharaSheet(n, mirrored);
            Paint(sheets.images[slot], slot, kCharaSheetWidth, kCharaSheetHeight, 32, 32, bits);
        }
}

void UseTestSheets(cImageSheets& sheets) {
    // Built on the first call and kept for the rest of the program, so later tests only copy it.
    static const cImageSheets* made = [] {
        auto* made = new cImageSheets;
        MakeMapSheets(*made, 32);
        return made;
    }();
    for (int slot = 0; slot < kImageSheetCount; ++slot) sheets.images[slot] = made->images[slot];
}

void MakeCharaBitmap(cSafeVector<cImage>& images, int image, int size) {
    if (images.Size() <= image) images.resize(static_cast<std::size_t>(image + 1));
    Paint(images[static_cast<std::size_t>(image)], 100 + image, 512, 512, size, size, 32);
}

}  // namespace t4test
