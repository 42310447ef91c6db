#pragma once
// The player's own records besides the progress: the options
// ("user_data\Option.dat"), the recorded input of a play (kept in replay
// files) and the ranking boards of a stage (one file per stage and game
// mode). Where these files are read and written, and how recordings and
// rankings are used, is the game shell's.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/system_data.h"

class cEdOption : public cRecord {
public:
    using cRecord::Load;

    cEdOption() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    // The base read, then every value used as a table index brought into
    // its table: tint 0..23, music 0..1, volume step 0..10, mode 0..3.
    void Load(cRecordReader& in) override;
    void SetDefault();

    int32_t m_nTint = 0;         // palette tint of 256-colour screens, 0 to 23
    int32_t m_bBgm = 1;          // music on
    int32_t m_nSeVolume = 7;     // sound-effect volume step, 0 to 10
    int32_t m_nRankingMode = 0;  // kRankingModeNames
    std::string m_RankingName;   // the name of ranking entries when the mode fixes it
};

// The ranking registration modes as the options screen shows them, closed by "".
extern const char* const kRankingModeNames[];
constexpr int kRankingModeCount = 4;

// The input of a recorded play: two streams of 16-bit input words coded as
// runs (a value per run of equal frames, and the run's length in frames).
class cEdReplay : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdReplay() { Clear(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    // The seed, then the two value lists and the two run lists, each an int32
    // count and the values. The playback positions are not stored.
    // A value list and its run list of unequal length fail the read.
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;

    // Seed 0, the four lists emptied, the playback positions 0.
    void Reset();
    // The lists and the seed of another recording; the playback positions
    // stay as they were.
    void CopyFrom(const cEdReplay& other);
    // Appends one frame of pad 0: its direction bits and its button bits,
    // each stream coded on its own.
    void RecordFrame(uint16_t directions, uint16_t buttons);
    // The next recorded frame into the two words: 0. 1, the words untouched,
    // once the recording has ended (the call after its last frame).
    int PlayFrame(uint16_t& directions, uint16_t& buttons);

    int32_t m_nSeed = 0;  // seed of the random generator of the recorded play
    std::vector<uint16_t> m_KeysA;  // direction bits, one entry per run
    std::vector<uint16_t> m_KeysB;  // button bits, one entry per run
    std::vector<int32_t> m_RunsA;   // frames of each m_KeysA run
    std::vector<int32_t> m_RunsB;   // frames of each m_KeysB run
    // Playback: the current run of each stream and the frames played of it.
    int32_t m_nPosA = 0;
    int32_t m_nPosB = 0;
    int32_t m_nRunA = 0;
    int32_t m_nRunB = 0;
};

class cEdRankingEntry : public cRecord {
public:
    cEdRankingEntry() { Clear(); }

    void Register(int32_t version) override;
    RECORD_STORAGE

    int32_t m_bUsed = 0;
    std::string m_Name;
    int32_t m_nValue = 0;
};

constexpr int kRankingBoardEntries = 20;

// The board of one ranking category: 20 ranked entries.
class cEdRankingBoard : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdRankingBoard() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    // Fields cleared, exactly 20 entries (new ones empty).
    void SetDefault();
    // The rank (0-based) a value would take, -1 when none: an empty entry
    // takes it, a value better than an entry's ranks before it, an equal one
    // after it.
    int InsertPosition(int32_t value) const;
    // Enters a run at its rank; the board keeps its 20 entries, so an
    // unranked value changes nothing.
    void Insert(const std::string& name, int32_t value);

    int32_t m_nOrder = 0;  // 1 a higher value ranks first, 0 a lower one
    cSafeVector<cEdRankingEntry> m_Entries;
};

constexpr int kRankingBoardCount = kRankingValueCount;  // one per ranking category

// The ranking of one stage: a board per category (score, remaining time,
// clear time, remaining HP, remaining SP). Only clear time ranks lower first.
class cEdRanking : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdRanking();

    void Register(int32_t version) override;
    RECORD_STORAGE
    // The boards, then always exactly five boards of exactly 20 entries
    // (boards added with their category's order; files of version 180 or
    // older also give the HP and SP boards the order 1).
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    // Empty: five boards of 20 empty entries with the categories' orders.
    void Reset();

    cSafeVector<cEdRankingBoard> m_Boards;
};

bool operator==(const cEdOption& a, const cEdOption& b);
bool operator==(const cEdReplay& a, const cEdReplay& b);
bool operator==(const cEdRankingEntry& a, const cEdRankingEntry& b);
bool operator==(const cEdRankingBoard& a, const cEdRankingBoard& b);
bool operator==(const cEdRanking& a, const cEdRanking& b);

// The Game's player data: the options, the current and the previous
// recording, and the ranking of the current stage.
extern cEdOption g_Option;
extern cEdReplay g_Replay;
extern cEdReplay g_PrevReplay;
extern cEdRanking g_Ranking;
