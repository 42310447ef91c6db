#pragma once
// The list of the 99 story save slots that the title's continue menu and the
// world map's save menu show: whether each slot's file exists and when it
// was saved. It is never written to a file.
#include <cstdint>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "lib/win_types.h"

class cEdStory;
class Font;
struct DDSURFACEDATA;

constexpr int kStorySlotCount = 99;

class cEdSlotInfo : public cRecord {
public:
    cEdSlotInfo() { Clear(); }

    void Register(int32_t version) override;
    // Used, with the progress record's save time.
    void SetFrom(const cEdStory& story);
    // "YYYY/MM/DD hh:mm" in the font when the slot is used.
    void DrawTime(Font& font, DDSURFACEDATA* surface, int x, int y) const;

    int32_t m_bUsed = 0;
    win::SYSTEMTIME m_Time{};
};

// The Game's slot list: 99 entries, slot i shown as number i + 1.
extern cSafeVector<cEdSlotInfo> g_StorySlots;

// Looks at every slot file: entry i is used when its file exists, with the
// save time read from it. A slot without a file is unused and keeps its
// time; a damaged file is used with a zero time.
void ScanStorySlots(cSafeVector<cEdSlotInfo>& list);

// The slot list in a window 320 dots wide and 16 dots a row, count rows from
// entry first: the slot number and its save time, a separator under every
// row but the last. Rows past the end of the list stay empty. The font is
// the Game's main font.
void DrawStorySlotList(Font& font, DDSURFACEDATA* surface, int x, int y, const cSafeVector<cEdSlotInfo>& list,
                       int first, int count);

// The local time now, as save slots store it.
win::SYSTEMTIME LocalSaveTime();
