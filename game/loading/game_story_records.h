#pragma once
// The small records a progress record (cEdStory) keeps in its lists: the
// stock of one player, the best score of one stage, and the result of one
// challenge world. Lists of them copy element by element with plain
// assignment, the character definition of a stock included.
#include <cstdint>
#include <string>

#include "lib/record.h"
#include "model/chara.h"

// The stock of one player: the values a stage clear stores for the start of
// a later stage, and the character definition they were taken from.
class cEdStoryChara : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdStoryChara() { Clear(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    // The registered part, then the character definition in its own form.
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;

    int32_t m_nHp = 0;        // stocked remaining HP
    int32_t m_nSp = 0;        // stocked remaining SP
    int32_t m_nTimeLeft = 0;  // stocked remaining time of the stage timer
    int32_t m_nLives = 0;     // stocked lives
    int32_t m_nBgm = 0;       // stocked music number
    cEdChara m_Chara;
};

// The best score of one stage (story mode), keyed by the stage name as the
// progress record cuts it.
class cEdBestScore : public cRecord {
public:
    cEdBestScore() { Clear(); }
    cEdBestScore(std::string name, int32_t score) : m_nScore(score), m_Name(std::move(name)) {}

    void Register(int32_t version) override;
    RECORD_STORAGE

    int32_t m_nScore = 0;
    std::string m_Name;
};

// One challenge world: cleared, and its best course score.
class cEdStoryStage : public cRecord {
public:
    cEdStoryStage() { Clear(); }

    void Register(int32_t version) override;
    RECORD_STORAGE

    int32_t m_bCleared = 0;
    int32_t m_nBestScore = 0;
};

bool operator==(const cEdStoryChara& a, const cEdStoryChara& b);
inline bool operator==(const cEdBestScore& a, const cEdBestScore& b) { return cRecord::IsEqual(a, b) == 1; }
inline bool operator==(const cEdStoryStage& a, const cEdStoryStage& b) { return cRecord::IsEqual(a, b) == 1; }
