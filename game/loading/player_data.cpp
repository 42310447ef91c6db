/*
 * Defines the player data globals and serialises options, replays and rankings on top of the
 * record base. Each Load does the base field read first, and where it adds lists it stops once the
 * reader has failed. Each Save writes in the same order. A replay codes each input stream as
 * parallel value and run lists, filled by RecordFrame and consumed by PlayFrame through the
 * position fields. A ranking keeps its boards fixed at five, each with twenty entries.
 */
#include "game/loading/player_data.h"

#include <algorithm>
#include <cstdint>

cEdOption g_Option;
cEdReplay g_Replay;
cEdReplay g_PrevReplay;
cEdRanking g_Ranking;

// The list is indexed by m_nRankingMode, and the closing empty string is a fifth entry past
// kRankingModeCount.
const char* const kRankingModeNames[] = {
    "手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）", "自動登録（登録名固定）", "",
};

// ---- options

void cEdOption::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nTint);
    RegisterField(&m_bBgm);
    RegisterField(&m_nSeVolume);
    RegisterField(&m_nRankingMode);
    RegisterString(&m_RankingName);
}

void cEdOption::Load(cRecordReader& in) {
    cRecord::Load(in);
    // Clamping runs after the base read whatever its outcome, so a stored tint of 30 becomes 23
    // and -1 becomes 0.
    m_nTint = std::clamp(m_nTint, 0, 23);
    m_bBgm = std::clamp(m_bBgm, 0, 1);
    m_nSeVolume = std::clamp(m_nSeVolume, 0, 10);
    m_nRankingMode = std::clamp(m_nRankingMode, 0, kRankingModeCount - 1);
}

void cEdOption::SetDefault() {
    // Clear resets the registered fields, then the nonzero defaults are set over them.
    Clear();
    m_bBgm = 1;
    m_nSeVolume = 7;
    m_RankingName = "aaa";
}

bool operator==(const cEdOption& a, const cEdOption& b) { return cRecord::IsEqual(a, b) == 1; }

// ---- replays

namespace {

bool LoadWords(cRecordReader& in, std::vector<uint16_t>& values) {
    int32_t count = 0;
    // ReadCount takes the element size of 2 bytes. A false result leaves the list as it was and
    // makes Load stop.
    if (!in.ReadCount(count, 2)) return false;
    values.resize(static_cast<std::size_t>(count));
    // An empty list reads nothing; otherwise the words are read straight into the vector, so 3
    // words read 6 bytes.
    return count == 0 || in.Read(values.data(), values.size() * 2);
}

void SaveWords(cRecordWriter& out, const std::vector<uint16_t>& values) {
    // An int32 count goes before the raw words, the layout LoadWords expects.
    out.WriteInt32(static_cast<int32_t>(values.size()));
    if (!values.empty()) out.Write(values.data(), values.size() * 2);
}

}  // namespace

void cEdReplay::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nSeed);
}

void cEdReplay::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    // The order is fixed: both value lists, then both run lists. A failure stops before the length
    // check.
    if (!LoadWords(in, m_KeysA) || !LoadWords(in, m_KeysB)) return;
    if (!LoadInts(in, m_RunsA) || !LoadInts(in, m_RunsB)) return;
    // Playback reads a value and its run together.
    if (m_KeysA.size() != m_RunsA.size() || m_KeysB.size() != m_RunsB.size())
        in.Fail("a replay whose value and run lists differ in length");
}

void cEdReplay::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveWords(out, m_KeysA);
    SaveWords(out, m_KeysB);
    SaveInts(out, m_RunsA);
    SaveInts(out, m_RunsB);
}

void cEdReplay::Reset() {
    Clear();
    m_KeysA.clear();
    m_KeysB.clear();
    m_RunsA.clear();
    m_RunsB.clear();
    // Playback restarts at the first run of each stream.
    m_nPosA = m_nPosB = m_nRunA = m_nRunB = 0;
}

void cEdReplay::CopyFrom(const cEdReplay& other) {
    // A self-copy returns at once. The playback positions are never copied.
    if (&other == this) return;
    m_nSeed = other.m_nSeed;
    m_KeysA = other.m_KeysA;
    m_KeysB = other.m_KeysB;
    m_RunsA = other.m_RunsA;
    m_RunsB = other.m_RunsB;
}

namespace {

void RecordValue(std::vector<uint16_t>& values, std::vector<int32_t>& runs, uint16_t value) {
    // A value equal to the last run's value extends that run, so 5, 5, 7 gives values {5, 7} and
    // runs {2, 1}. A run already at INT32_MAX starts a new run with the same value instead.
    if (!values.empty() && !runs.empty() && values.back() == value && runs.back() < INT32_MAX) {
        ++runs.back();
        return;
    }
    values.push_back(value);
    runs.push_back(1);
}

// The value of the run at `position`; the position moves on once the run's
// frames have been delivered.
uint16_t PlayValue(const std::vector<uint16_t>& values, const std::vector<int32_t>& runs, int32_t& position,
                   int32_t& played) {
    const std::size_t at = static_cast<std::size_t>(position);
    // No bounds check is done here; PlayFrame calls Ended for both streams first.
    const uint16_t value = values[at];
    // With a run of 2, the first call returns the value and leaves played at 1. The second returns
    // it again, resets played and moves to the next run.
    if (++played >= runs[at]) {
        played = 0;
        ++position;
    }
    return value;
}

bool Ended(const std::vector<uint16_t>& values, const std::vector<int32_t>& runs, int32_t position) {
    // A negative position, or one past either list, counts as ended, so lists of unequal length
    // end at the shorter one.
    return position < 0 || static_cast<std::size_t>(position) >= values.size() ||
           static_cast<std::size_t>(position) >= runs.size();
}

}  // namespace

void cEdReplay::RecordFrame(uint16_t directions, uint16_t buttons) {
    RecordValue(m_KeysA, m_RunsA, directions);
    RecordValue(m_KeysB, m_RunsB, buttons);
}

int cEdReplay::PlayFrame(uint16_t& directions, uint16_t& buttons) {
    // Both streams are checked before either advances, so the call that reports the end moves no
    // position.
    if (Ended(m_KeysA, m_RunsA, m_nPosA) || Ended(m_KeysB, m_RunsB, m_nPosB)) return 1;
    directions = PlayValue(m_KeysA, m_RunsA, m_nPosA, m_nRunA);
    buttons = PlayValue(m_KeysB, m_RunsB, m_nPosB, m_nRunB);
    return 0;
}

bool operator==(const cEdReplay& a, const cEdReplay& b) {
    return a.m_nSeed == b.m_nSeed && a.m_KeysA == b.m_KeysA && a.m_KeysB == b.m_KeysB && a.m_RunsA == b.m_RunsA &&
           a.m_RunsB == b.m_RunsB;
}

// ---- rankings

void cEdRankingEntry::Register(int32_t) {
    ClearFields();
    RegisterField(&m_bUsed);
    RegisterString(&m_Name);
    RegisterField(&m_nValue);
}

bool operator==(const cEdRankingEntry& a, const cEdRankingEntry& b) { return cRecord::IsEqual(a, b) == 1; }

void cEdRankingBoard::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nOrder);
}

void cEdRankingBoard::SetDefault() {
    Clear();
    m_Entries.resize(kRankingBoardEntries);
}

void cEdRankingBoard::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    LoadRecordList<cEdRankingEntry>(in, m_Entries);
}

void cEdRankingBoard::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveRecordList(out, m_Entries);
}

int cEdRankingBoard::InsertPosition(int32_t value) const {
    for (int i = 0; i < m_Entries.Size(); ++i) {
        const cEdRankingEntry& entry = m_Entries[static_cast<std::size_t>(i)];
        if (!entry.m_bUsed) return i;
        // Order 1 ranks higher values first and any other order ranks lower values first. The
        // strict comparison puts an equal value after existing ones. With order 1 and entries 90,
        // 80 followed by empty entries, 85 gets 1 and 80 gets 2.
        if (m_nOrder == 1 ? value > entry.m_nValue : value < entry.m_nValue) return i;
    }
    // This is reached only when every entry is used and none ranks below the value.
    return -1;
}

void cEdRankingBoard::Insert(const std::string& name, int32_t value) {
    const int position = InsertPosition(value);
    cEdRankingEntry entry;
    entry.m_bUsed = 1;
    entry.m_Name = name;
    entry.m_nValue = value;
    // With -1 the entry is appended and the pop_back below removes it again; otherwise the last
    // entry falls off. Either way the size stays the same.
    if (position >= 0)
        m_Entries.insert(m_Entries.begin() + position, entry);
    else
        m_Entries.push_back(entry);
    m_Entries.pop_back();
}

bool operator==(const cEdRankingBoard& a, const cEdRankingBoard& b) {
    // Both the order field and the whole entry lists must match.
    return cRecord::IsEqual(a, b) && a.m_Entries == b.m_Entries;
}

namespace {
// Only the clear-time board ranks a lower value first.
constexpr int32_t kBoardOrders[kRankingBoardCount] = {1, 1, 0, 1, 1};

// Exactly five boards of exactly 20 entries; boards added get their
// category's order.
void FitBoards(cSafeVector<cEdRankingBoard>& boards) {
    // Boards past the count that was read get their category's order, while boards already present
    // keep their own.
    const std::size_t had = boards.size();
    boards.resize(kRankingBoardCount);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (i >= had) boards[i].m_nOrder = kBoardOrders[i];
        boards[i].m_Entries.resize(kRankingBoardEntries);
    }
}
}  // namespace

cEdRanking::cEdRanking() { Reset(); }

void cEdRanking::Reset() {
    Clear();
    m_Boards.clear();
    // Emptying first makes FitBoards treat every board as added, so each gets its category's
    // order.
    FitBoards(m_Boards);
}

void cEdRanking::Register(int32_t) { ClearFields(); }

void cEdRanking::Load(cRecordReader& in) {
    // The version is taken before the base read, and this value decides the order fix-up below.
    const int32_t version = g_FileVersion;
    cRecord::Load(in);
    if (in.Failed() || !LoadRecordList<cEdRankingBoard>(in, m_Boards)) return;
    // The drawing and the insertion count on five boards of 20 entries,
    // whatever counts a file holds.
    FitBoards(m_Boards);
    // Boards 3 and 4 always exist here, because FitBoards has just made five.
    if (version <= 180) {
        m_Boards[3].m_nOrder = 1;
        m_Boards[4].m_nOrder = 1;
    }
}

void cEdRanking::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveRecordList(out, m_Boards);
}

// Only the boards are compared; the ranking registers no fields.
bool operator==(const cEdRanking& a, const cEdRanking& b) { return a.m_Boards == b.m_Boards; }
