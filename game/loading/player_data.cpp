#include "game/loading/player_data.h"

cEdOption g_Option;
cEdReplay g_Replay;
cEdReplay g_PrevReplay;
cEdRanking g_Ranking;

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

void cEdOption::SetDefault() {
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
    if (!in.ReadCount(count, 2)) return false;
    values.resize(static_cast<std::size_t>(count));
    return count == 0 || in.Read(values.data(), values.size() * 2);
}

void SaveWords(cRecordWriter& out, const std::vector<uint16_t>& values) {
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
    if (!LoadWords(in, m_KeysA) || !LoadWords(in, m_KeysB)) return;
    if (!LoadInts(in, m_RunsA)) return;
    LoadInts(in, m_RunsB);
}

void cEdReplay::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveWords(out, m_KeysA);
    SaveWords(out, m_KeysB);
    SaveInts(out, m_RunsA);
    SaveInts(out, m_RunsB);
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

bool operator==(const cEdRankingBoard& a, const cEdRankingBoard& b) {
    return cRecord::IsEqual(a, b) && a.m_Entries == b.m_Entries;
}

namespace {
// Only the clear-time board ranks a lower value first.
constexpr int32_t kBoardOrders[kRankingBoardCount] = {1, 1, 0, 1, 1};
}  // namespace

cEdRanking::cEdRanking() : m_Boards(kRankingBoardCount) {
    for (int i = 0; i < kRankingBoardCount; ++i) m_Boards[static_cast<std::size_t>(i)].m_nOrder = kBoardOrders[i];
}

void cEdRanking::Register(int32_t) { ClearFields(); }

void cEdRanking::Load(cRecordReader& in) {
    const int32_t version = g_FileVersion;
    cRecord::Load(in);
    if (in.Failed() || !LoadRecordList<cEdRankingBoard>(in, m_Boards)) return;
    if (version <= 180) {
        // Files of these versions may hold another number of boards; the
        // remaining-HP and remaining-SP boards rank a higher value first.
        m_Boards.resize(kRankingBoardCount);
        m_Boards[3].m_nOrder = 1;
        m_Boards[4].m_nOrder = 1;
    }
}

void cEdRanking::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveRecordList(out, m_Boards);
}

bool operator==(const cEdRanking& a, const cEdRanking& b) { return a.m_Boards == b.m_Boards; }
