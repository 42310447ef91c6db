#pragma once
// The project's world map ("data\WorldMap.dat"): a grid of map chips on which
// the author places events (worlds, roads, walls) whose pages say when the
// event appears, which stage it starts and what its clearing does. The same
// classes serve the Editor and the Game.
#include <cstdint>
#include <string>

#include "lib/file_limits.h"
#include "lib/record.h"
#include "lib/safe_container.h"

// One chip kind of the map.
class cEdWorldChip : public cRecord {
public:
    cEdWorldChip() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void SetDefault() { Clear(); }

    int32_t m_nValue = 0;       // stored, otherwise unused
    int32_t m_bImpassable = 0;  // the player cannot walk onto it
    int32_t m_nCell = 0;        // cell of "bmp\WorldMapChip.bmp" (5 per row)
    std::string m_strText;      // stored, otherwise unused
    std::string m_strName;      // shown in the chip palette
};

// One page of an event.
class cEdWorldEventEntry : public cRecord {
public:
    using cRecord::Load;

    cEdWorldEventEntry() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void SetDefault() { Clear(); }

    int32_t m_nKind = 0;             // kWorldEventKindNames
    int32_t m_nGraphic = 0;
    int32_t m_nWorld = 0;            // world number, 0 none, up to 999
    int32_t m_bPassBeforeClear = 0;  // the player may walk past before clearing it
    int32_t m_bReplayAfterClear = 0; // the world can be played again after clearing
    int32_t m_nOnClear = 0;          // kWorldClearActionNames
    int32_t m_nAfterWorld = 0;       // appears once that world is cleared; 0 always
    int32_t m_nVar = 0;              // the variable of the page's condition
    int32_t m_nVarValue = 0;
    int32_t m_nCompare = 0;          // comparison kind of the condition records
    int32_t m_nTotalScore = 0;       // appears once the total score reaches it (from version 209)
    std::string m_strWorldName;
    std::string m_strStageFile;
};

// Event kinds and actions when a world is cleared, each list closed by "".
extern const char* const kWorldEventKindNames[];    // "ワールド", "道", "壁"
extern const char* const kWorldClearActionNames[];  // "しない", "2周目へ突入", "タイトルへ戻る"
constexpr int32_t kWorldEventWorld = 0;
constexpr int32_t kMaxWorldNumber = 999;

// An event placed on the map, or a template of the event palette.
class cEdWorldEvent : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdWorldEvent() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();

    int32_t m_nX = 0;
    int32_t m_nY = 0;
    std::string m_strName;
    cSafeVector<cEdWorldEventEntry> m_vEntry;  // the pages
};

class cEdWorldMap : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdWorldMap() { SetDefault(); }

    std::size_t FileSizeLimit() const override { return file_limit::kWorldMap; }
    void Register(int32_t version) override;
    RECORD_STORAGE
    // Fails the read when the map's size cannot be right; a grid of another
    // length than pitch x height is padded with chip 0 or cut.
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();

    // Resizes the map keeping the cells inside both sizes. 0 for a width or
    // height below 1 (nothing changes), else 1.
    int SetSize(int32_t width, int32_t height);
    void ClearGrid();
    // The start inside the map; placed events outside it removed; cells of a
    // chip kind the chip list does not hold become chip 0.
    void Validate();

    int32_t& Cell(int32_t x, int32_t y) { return m_vGrid.At((y << m_nPitchShift) + x); }

    bool HasEventAt(int32_t x, int32_t y) const;
    // The first placed event at the cell; null when there is none.
    cEdWorldEvent* FindEvent(int32_t x, int32_t y);
    // Removes the events at the cell and places a copy of the event there
    // (the event itself takes the cell too).
    void PlaceEvent(cEdWorldEvent& event, int32_t x, int32_t y);
    // true when an event was removed.
    bool RemoveEventsAt(int32_t x, int32_t y);
    // Removes that very placed event; 1 removed, 0 not placed.
    int RemoveEvent(const cEdWorldEvent* event);
    // The smallest world number from 1 to 999 that no world page of any placed
    // event other than the excluded one uses; 0 when all are taken.
    int32_t NextFreeWorldNumber(const cEdWorldEvent* excluded) const;
    // Gives every world page of the event a free number.
    void AssignWorldNumbers(cEdWorldEvent& event, const cEdWorldEvent* excluded) const;

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nPitch = 0;       // row stride: the smallest power of two not below the width
    int32_t m_nPitchShift = 0;  // log2 of the pitch
    cSafeVector<cEdWorldChip> m_vChip;
    cSafeVector<int32_t> m_vGrid;  // chip kind per cell, pitch x height
    cSafeVector<cEdWorldEvent> m_vEvent;
    cSafeVector<cEdWorldEvent> m_vEventTemplate;
    int32_t m_nStartX = 0;
    int32_t m_nStartY = 0;
    int32_t m_nBackColor = 0;  // palette colour number
    int32_t m_bBackImage = 0;
    std::string m_strName;
    std::string m_strBackImage;
};

inline bool operator==(const cEdWorldChip& a, const cEdWorldChip& b) { return cRecord::IsEqual(a, b) == 1; }
inline bool operator==(const cEdWorldEventEntry& a, const cEdWorldEventEntry& b) {
    return cRecord::IsEqual(a, b) == 1;
}
bool operator==(const cEdWorldEvent& a, const cEdWorldEvent& b);
bool operator==(const cEdWorldMap& a, const cEdWorldMap& b);

extern const char* const kWorldMapFileName;  // "WorldMap.dat"
constexpr int kWorldChipCount = 10;
