/*
 * Holds the world map records: how each class lists its stored fields, how they are read and
 * written, and how placed events are edited. A map stores its grid with a row pitch that is a
 * power of two, and a cell is found at (y << shift) + x. SetSize and Load both keep width, pitch,
 * shift and grid length consistent with each other. Validate brings the start, the chip kinds and
 * the events inside the map; Load runs it after reading, and Save runs it before writing. Events
 * are found by their cell, and world numbers are handed out from the lowest free one.
 */
#include "model/world_map.h"

#include <algorithm>

#include "lib/message_box.h"

const char* const kWorldMapFileName = "WorldMap.dat";
const char* const kWorldEventKindNames[] = {"ワールド", "道", "壁", ""};
const char* const kWorldClearActionNames[] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

namespace {
// Far above any map the Editor makes (200 x 150 cells); a stored size beyond
// it can only come from a damaged file.
constexpr int64_t kMaxGridCells = int64_t(1) << 24;
// Keeps 1 << shift inside a positive int32_t: 1 << 30 fits, while 1 << 31 would overflow.
constexpr int32_t kMaxPitchShift = 30;

// Builds the cell-matching test that HasEventAt, FindEvent and RemoveEventsAt share.
auto StandsAt(int32_t x, int32_t y) {
    return [x, y](const cEdWorldEvent& e) { return e.m_nX == x && e.m_nY == y; };
}
}  // namespace

// ---- cEdWorldChip

void cEdWorldChip::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nValue);
    RegisterField(&m_bImpassable);
    RegisterField(&m_nCell);
    RegisterString(&m_strText);
    RegisterString(&m_strName);
}

// ---- cEdWorldEventEntry

void cEdWorldEventEntry::Register(int32_t version) {
    ClearFields();
    RegisterField(&m_nKind);
    RegisterField(&m_nGraphic);
    RegisterField(&m_nWorld);
    RegisterField(&m_bPassBeforeClear);
    RegisterField(&m_bReplayAfterClear);
    RegisterField(&m_nOnClear);
    RegisterField(&m_nAfterWorld);
    RegisterField(&m_nVar);
    RegisterField(&m_nVarValue);
    RegisterField(&m_nCompare);
    // Files of version 208 or older do not hold the total score, so the field is only listed for
    // later versions.
    if (version > 208) RegisterField(&m_nTotalScore);
    RegisterString(&m_strWorldName);
    RegisterString(&m_strStageFile);
}

void cEdWorldEventEntry::Load(cRecordReader& in) {
    cRecord::Load(in);
    // On such an old file the field was not read, so it is reset rather than left with whatever
    // the object held.
    if (g_FileVersion <= 208) m_nTotalScore = 0;
}

// ---- cEdWorldEvent

void cEdWorldEvent::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nX);
    RegisterField(&m_nY);
    RegisterString(&m_strName);
}

void cEdWorldEvent::SetDefault() {
    Clear();
    // A new event starts with exactly one page.
    m_vEntry.assign(1, cEdWorldEventEntry());
}

void cEdWorldEvent::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    // The pages follow the event's own fields and are read only when those fields were read
    // without failure.
    LoadRecordList<cEdWorldEventEntry>(in, m_vEntry);
}

void cEdWorldEvent::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveRecordList(out, m_vEntry);
}

bool operator==(const cEdWorldEvent& a, const cEdWorldEvent& b) {
    // IsEqual covers only the registered fields, so the pages are compared separately.
    return cRecord::IsEqual(a, b) && a.m_vEntry == b.m_vEntry;
}

// ---- cEdWorldMap

void cEdWorldMap::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nWidth);
    RegisterField(&m_nHeight);
    RegisterField(&m_nPitch);
    RegisterField(&m_nPitchShift);
    RegisterField(&m_nStartX);
    RegisterField(&m_nStartY);
    RegisterField(&m_nBackColor);
    RegisterField(&m_bBackImage);
    RegisterString(&m_strName);
    RegisterString(&m_strBackImage);
}

void cEdWorldMap::SetDefault() {
    Clear();
    m_strName = "ワールド";
    m_nStartX = 9;
    m_nStartY = 7;
    m_nBackColor = 16;
    m_bBackImage = 0;
    m_vChip.assign(kWorldChipCount, cEdWorldChip());
    for (int i = 0; i < kWorldChipCount; ++i) {
        cEdWorldChip& chip = m_vChip[i];
        chip.m_nCell = i;
        // With 10 chips, kinds 0 to 4 start impassable and kinds 5 to 9 passable.
        chip.m_bImpassable = i < 5 ? 1 : 0;
        chip.m_strName = i < 5 ? "通行不可" : "通行可";
    }
    // An empty grid makes SetSize start fresh instead of copying the old cells.
    m_vGrid.clear();
    // A width of 20 gives shift 5 and pitch 32, so the grid holds 32 x 15 = 480 cells.
    SetSize(20, 15);
    m_vEvent.clear();
    m_vEventTemplate.assign(1, cEdWorldEvent());
    m_vEventTemplate[0].m_strName = "デフォルト";
}

int cEdWorldMap::SetSize(int32_t width, int32_t height) {
    if (width < 1 || height < 1) {
        DebugErrorBoxF("SetSize()で 0 を指定しました！");
        return 0;
    }
    const bool keep = !m_vGrid.empty();
    const cSafeVector<int32_t> old = keep ? m_vGrid : cSafeVector<int32_t>();
    const int32_t oldWidth = m_nWidth;
    const int32_t oldHeight = m_nHeight;
    const int32_t oldShift = m_nPitchShift;
    if (keep)
        DebugErrorBoxF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch,
                       m_nPitchShift);

    m_nWidth = width;
    m_nHeight = height;
    m_nPitchShift = 0;
    // Counts halvings of width - 1. Width 20 gives 19, 9, 4, 2, 1, so shift is 5. Width 16 gives
    // shift 4, and width 1 gives shift 0.
    for (int32_t rest = width - 1; rest > 0; rest /= 2) ++m_nPitchShift;
    m_nPitch = 1 << m_nPitchShift;
    m_vGrid.assign(static_cast<std::size_t>(m_nPitch) * height, 0);

    // Reads with the old shift and writes with the new one, because the pitch may change. When
    // width 20 grows to 40, cell (1,2) moves from 65 to 129.
    if (keep) {
        const int32_t rows = std::min(oldHeight, height);
        const int32_t columns = std::min(oldWidth, width);
        for (int32_t y = 0; y < rows; ++y)
            for (int32_t x = 0; x < columns; ++x) m_vGrid.At((y << m_nPitchShift) + x) = old.At((y << oldShift) + x);
    }
    return 1;
}

// Padding cells past the width are cleared too.
void cEdWorldMap::ClearGrid() { m_vGrid.Fill(0); }

void cEdWorldMap::Validate() {
    if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
    if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
    // A chip kind outside the chip list would index past it wherever the map is drawn or walked.
    for (int32_t& cell : m_vGrid)
        if (cell < 0 || cell >= m_vChip.Size()) cell = 0;
    // Drops every placed event whose x or y lies at or beyond the map's width or height.
    m_vEvent.erase(std::remove_if(m_vEvent.begin(), m_vEvent.end(),
                                  [this](const cEdWorldEvent& e) { return e.m_nX >= m_nWidth || e.m_nY >= m_nHeight; }),
                   m_vEvent.end());
}

void cEdWorldMap::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    // The four lists are read in the order Save writes them. Reading stops at the first list that
    // fails.
    if (!LoadRecordList<cEdWorldChip>(in, m_vChip) || !LoadInts(in, m_vGrid) ||
        !LoadRecordList<cEdWorldEvent>(in, m_vEvent) || !LoadRecordList<cEdWorldEvent>(in, m_vEventTemplate))
        return;
    // Cells are found by (y << shift) + x: the pitch must be that power of
    // two and hold a whole row.
    if (m_nWidth < 1 || m_nHeight < 1 || m_nPitchShift < 0 || m_nPitchShift > kMaxPitchShift ||
        m_nPitch != (int32_t(1) << m_nPitchShift) || m_nWidth > m_nPitch ||
        int64_t(m_nPitch) * m_nHeight > kMaxGridCells) {
        in.Fail("a world map of " + std::to_string(m_nWidth) + " x " + std::to_string(m_nHeight) + " cells, pitch " +
                std::to_string(m_nPitch));
        return;
    }
    // Cell access goes by pitch x height: a grid of another length is brought to it.
    m_vGrid.resize(static_cast<std::size_t>(m_nPitch) * m_nHeight, 0);
    Validate();
}

void cEdWorldMap::Save(cRecordWriter& out) {
    // Validate changes the map itself, so the map in memory matches what gets written.
    Validate();
    cRecord::Save(out);
    SaveRecordList(out, m_vChip);
    SaveInts(out, m_vGrid);
    SaveRecordList(out, m_vEvent);
    SaveRecordList(out, m_vEventTemplate);
}

bool cEdWorldMap::HasEventAt(int32_t x, int32_t y) const {
    return std::any_of(m_vEvent.begin(), m_vEvent.end(), StandsAt(x, y));
}

cEdWorldEvent* cEdWorldMap::FindEvent(int32_t x, int32_t y) {
    auto it = std::find_if(m_vEvent.begin(), m_vEvent.end(), StandsAt(x, y));
    return it == m_vEvent.end() ? nullptr : &*it;
}

// The caller's event is given the new cell too, not only the stored copy.
void cEdWorldMap::PlaceEvent(cEdWorldEvent& event, int32_t x, int32_t y) {
    event.m_nX = x;
    event.m_nY = y;
    // Copied before the removal: the event may itself stand on the cell.
    cEdWorldEvent placed = event;
    RemoveEventsAt(x, y);
    // Once the other events are removed, the copy is the only event on its cell, so FindEvent
    // returns it.
    m_vEvent.push_back(std::move(placed));
}

bool cEdWorldMap::RemoveEventsAt(int32_t x, int32_t y) {
    const std::size_t before = m_vEvent.size();
    m_vEvent.erase(std::remove_if(m_vEvent.begin(), m_vEvent.end(), StandsAt(x, y)), m_vEvent.end());
    return m_vEvent.size() != before;
}

// Matches by address, so only a pointer into m_vEvent can match; an equal copy held elsewhere does
// not.
int cEdWorldMap::RemoveEvent(const cEdWorldEvent* event) {
    for (std::size_t i = 0; i < m_vEvent.size(); ++i)
        if (&m_vEvent[i] == event) {
            m_vEvent.erase(m_vEvent.begin() + static_cast<std::ptrdiff_t>(i));
            return 1;
        }
    return 0;
}

int32_t cEdWorldMap::NextFreeWorldNumber(const cEdWorldEvent* excluded) const {
    // Indexed by world number, so index 0 is never used.
    std::vector<bool> used(kMaxWorldNumber + 1, false);
    for (const cEdWorldEvent& e : m_vEvent) {
        // Skipping the excluded event lets it keep the numbers it already holds.
        if (&e == excluded) continue;
        for (const cEdWorldEventEntry& entry : e.m_vEntry)
            if (entry.m_nKind == kWorldEventWorld && entry.m_nWorld >= 1 && entry.m_nWorld <= kMaxWorldNumber)
                used[entry.m_nWorld] = true;
    }
    for (int32_t n = 1; n <= kMaxWorldNumber; ++n)
        if (!used[n]) return n;
    return 0;
}

void cEdWorldMap::AssignWorldNumbers(cEdWorldEvent& event, const cEdWorldEvent* excluded) const {
    for (cEdWorldEventEntry& entry : event.m_vEntry)
        if (entry.m_nKind == kWorldEventWorld) entry.m_nWorld = NextFreeWorldNumber(excluded);
}

bool operator==(const cEdWorldMap& a, const cEdWorldMap& b) {
    // Compares the chips, grid, events and templates as well, since IsEqual does not see them.
    return cRecord::IsEqual(a, b) && a.m_vChip == b.m_vChip && a.m_vGrid == b.m_vGrid && a.m_vEvent == b.m_vEvent &&
           a.m_vEventTemplate == b.m_vEventTemplate;
}
