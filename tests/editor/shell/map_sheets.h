#pragma once
// Pictures for the tests and the benchmark of the stage map: every sheet the
// map draws from, at its real size, each cell one colour of its own, so a
// probe of the canvas tells which sheet and cell a pixel came from.
#include <cstdint>

#include "lib/safe_container.h"

class cImage;
struct cImageSheets;

namespace t4test {

// The colour of a cell of a picture, as a 32-bit raw value (never black).
// Tags: a sheet slot, or 100 + image number for the chara bitmap images.
uint32_t CellColour(int tag, int column, int row);
// The cell size of a sheet slot's grid (items are 32 x 32, their mini icons
// and the shots 16 x 16).
int SheetCellWidth(int slot);
int SheetCellHeight(int slot);

// Fills the slots of blocks, the eight character sheets (as drawn and
// mirrored), items, mini items, shots and marks. 32 bits: cells in
// CellColour, no masks. 8 bits: cells of the palette indexes 1 to 254, with
// masks that leave each cell's outer two dots transparent.
void MakeMapSheets(cImageSheets& sheets, int bits);
// Copies the 32-bit sheets of MakeMapSheets, made once for the test program.
void UseTestSheets(cImageSheets& sheets);
// A 512 x 512 chara bitmap image in cells of size dots, in CellColour with
// the tag 100 + image.
void MakeCharaBitmap(cSafeVector<cImage>& images, int image, int size);

}  // namespace t4test
