#pragma once
// The drawing of the story save-slot list (the title's continue menu, the
// world map's save menu) with the Game's main font.
#include "lib/safe_container.h"

class Font;
class cEdSlotInfo;
struct DDSURFACEDATA;

// The slot list in the window around its rows, 320 dots wide and 16 dots a
// row, count rows from entry first: the slot number and its save time, a
// separator across the row under every row but the last. Rows past the end
// of the list stay empty.
void DrawStorySlotList(Font& font, DDSURFACEDATA* surface, int x, int y, const cSafeVector<cEdSlotInfo>& list,
                       int first, int count);
// "YYYY/MM/DD hh:mm" of a slot in the font when the slot is used.
void DrawTime(const cEdSlotInfo& slot, Font& font, DDSURFACEDATA* surface, int x, int y);
