#pragma once
// The list of the 99 story save slots that the title's continue menu and the
// world map's save menu show: whether each slot's file exists and when it
// was saved. It is never written to a file.
#include <cstdint>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "lib/win_types.h"

class cEdStory;

constexpr int kStorySlotCount = 99;

class cEdSlotInfo : public cRecord {
public:
    cEdSlotInfo() { Clear(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    // Used, with the progress record's save time.
    void SetFrom(const cEdStory& story);

    int32_t m_bUsed = 0;
    win::SYSTEMTIME m_Time{};
};

// The Game's slot list: 99 entries, slot i shown as number i + 1.
extern cSafeVector<cEdSlotInfo> g_StorySlots;

// Looks at every slot file: entry i is used when its file exists, with the
// save time read from it. A slot without a file is unused and keeps its
// time; a damaged file is used with the time read before it broke off (zero
// when it ends before its time), and is reported only when it is loaded.
void ScanStorySlots(cSafeVector<cEdSlotInfo>& list);

// The local time now, as save slots store it.
win::SYSTEMTIME LocalSaveTime();
