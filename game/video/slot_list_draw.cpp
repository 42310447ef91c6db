/*
 * Draws the story save-slot list: one text window for all rows, then on each row a separator, the
 * slot number counted from 1 and, for used slots, the save time.
 */
#include "game/video/slot_list_draw.h"

#include "game/loading/game_story_slots.h"
#include "game/video/dd_font.h"
#include "game/video/dd_surface.h"

namespace {
constexpr int kSlotListWidth = 320;
constexpr int kSlotRowHeight = 16;
constexpr uint32_t kSlotSeparatorColour = 240;  // palette colour number
}  // namespace

void DrawTime(const cEdSlotInfo& slot, Font& font, DDSURFACEDATA* surface, int x, int y) {
    if (!slot.m_bUsed) return;
    const win::SYSTEMTIME& t = slot.m_Time;
    font.Printf(surface, x, y, "%04d/%02d/%02d %02d:%02d\n", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
}

void DrawStorySlotList(Font& font, DDSURFACEDATA* surface, int x, int y, const cSafeVector<cEdSlotInfo>& list,
                       int first, int count) {
    font.DrawTextWindow(surface, x, y, kSlotListWidth, count * kSlotRowHeight);
    for (int row = 0; row < count; ++row) {
        const int top = y + kSlotRowHeight * row;
        // The separator is the row's last dot line and is drawn before the end-of-list check.
        if (row != count - 1) DDFillRectPal(surface, x, top + kSlotRowHeight - 1, kSlotListWidth, 1, kSlotSeparatorColour);
        const int index = first + row;
        // The first row past the list, or any row of an empty list, stops the loop after its
        // separator, so later rows get neither separator nor text.
        if (list.empty() || index >= list.Size()) break;
        font.Printf(surface, x + 16, top, "%d", index + 1);
        DrawTime(list.At(index), font, surface, x + 64, top);
    }
}
