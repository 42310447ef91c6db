// Save slots and the challenge file of the progress record, and the slot list.
#include "game/loading/game_story_slots.h"

#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/path_tables.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/save_failure.h"
#include "lib/str_util.h"
#include "platform/os/sysinfo.h"

cSafeVector<cEdSlotInfo> g_StorySlots(kStorySlotCount);

namespace {

bool SlotFileExists(const std::string& path) { return FileExists(path) && !IsFolder(path); }

// Reads a progress file into the record; the record changes only when the
// whole file was read. A file that exists but cannot be read is reported.
int LoadProgressFile(cEdStory& story, const std::string& path) {
    if (!SlotFileExists(path)) return 0;
    if (LoadRecordFile(story, path)) return 1;
    ErrorBoxF("%s のロードに失敗！", path.c_str());
    return 0;
}

int SaveProgressFile(cEdStory& story, const std::string& path) {
    if (static_cast<cRecord&>(story).Save(path)) return 1;
    SaveFailedBox(path);
    return 0;
}

}  // namespace

std::string StorySlotPath(int slot) { return StrPrintf("%s%02d.dat", GamePath(kPathSaveSlotStem), slot + 1); }

std::string ChallengeProgressPath() { return GamePath(kPathChallengeProgress); }

win::SYSTEMTIME LocalSaveTime() {
    const platform::LocalTime local = platform::GetLocalTime();
    win::SYSTEMTIME t{};
    t.wYear = static_cast<uint16_t>(local.year);
    t.wMonth = static_cast<uint16_t>(local.month);
    t.wDayOfWeek = static_cast<uint16_t>(local.dayOfWeek);
    t.wDay = static_cast<uint16_t>(local.day);
    t.wHour = static_cast<uint16_t>(local.hour);
    t.wMinute = static_cast<uint16_t>(local.minute);
    t.wSecond = static_cast<uint16_t>(local.second);
    t.wMilliseconds = static_cast<uint16_t>(local.millisecond);
    return t;
}

// ---- the progress record's files

void cEdStory::ApplyLivesRule(int gameMode) {
    if (g_System.m_InfiniteLives.At(gameMode)) {
        m_nStartLives = m_nLives = kInfiniteLives;
    } else if (m_nLives == kInfiniteLives) {
        m_nLives = g_System.m_InitialLives.At(gameMode);
    }
}

int cEdStory::SaveSlot(int slot) {
    if (!g_StorySlots.InRange(slot)) {
        g_StorySlots.At(slot);  // reports the bad slot
        return 0;
    }
    const win::SYSTEMTIME previous = m_SaveTime;
    m_SaveTime = LocalSaveTime();
    if (!SaveProgressFile(*this, StorySlotPath(slot))) {
        m_SaveTime = previous;
        return 0;
    }
    g_StorySlots.At(slot).SetFrom(*this);
    return 1;
}

int cEdStory::LoadSlot(int slot) {
    if (!LoadProgressFile(*this, StorySlotPath(slot))) return 0;
    ApplyLivesRule(kGameModeStory);
    return 1;
}

int cEdStory::LoadChallenge() {
    if (!LoadProgressFile(*this, ChallengeProgressPath())) return 0;
    ApplyLivesRule(kGameModeChallenge);
    return 1;
}

int cEdStory::SaveChallenge() { return SaveProgressFile(*this, ChallengeProgressPath()); }

// ---- the slot list

void cEdSlotInfo::Register(int32_t) {
    ClearFields();
    RegisterField(&m_bUsed);
}

void cEdSlotInfo::SetFrom(const cEdStory& story) {
    m_bUsed = 1;
    m_Time = story.m_SaveTime;
}

void ScanStorySlots(cSafeVector<cEdSlotInfo>& list) {
    cEdStory scratch;
    for (int slot = 0; slot < list.Size(); ++slot) {
        cEdSlotInfo& entry = list[static_cast<std::size_t>(slot)];
        const std::string path = StorySlotPath(slot);
        if (!SlotFileExists(path)) {
            entry.m_bUsed = 0;
            continue;
        }
        // Only the save time is used: a file that does not read whole still
        // shows the time it holds (zero when it ends before it). The look
        // reports nothing: a damaged slot is the load's to report, once,
        // when it is chosen.
        scratch.m_SaveTime = win::SYSTEMTIME{};
        std::unique_ptr<cRecordReader> in = OpenRecordFileRead(path, scratch.FileSizeLimit());
        if (in) static_cast<cRecord&>(scratch).Load(*in);
        entry.SetFrom(scratch);
    }
}
