#pragma once
// Animations and animation sets of the database. An animation is a named
// sequence of cells of a bitmap, each shown for a time; an animation set holds
// a character's four basic animations and the cell offsets used while the
// character is invincible, in block state or flying.
#include <cstdint>
#include <string>

#include "lib/record.h"
#include "lib/safe_container.h"

// One step of an animation.
class cEdAnimePattern : public cRecord {
public:
    cEdAnimePattern() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void SetDefault();

    int32_t m_nFrame = 0;       // cell of the bitmap ("コマ"), 0 to 299
    int32_t m_nTime = 0;        // tenths of a second, 1 to 9999
    int32_t m_bRunCommand = 0;  // "コマンドを実行する"
};

// Graphic kinds of an animation's preview bitmap.
extern const char* const kAnimeSampleKindNames[];  // "ブロック" ... "専用bmp", ""

class cEdAnime : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdAnime() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();

    std::string m_strName;
    int16_t m_nSampleNo = 0;     // preview bitmap number, 1 to 119 (from version 55)
    int8_t m_nSampleKind = 0;    // preview graphic kind (from version 55)
    int16_t m_nSampleStart = 0;  // first preview cell, 0 to 19 (from version 55)
    cSafeVector<cEdAnimePattern> m_vPattern;
};

bool operator==(const cEdAnime& a, const cEdAnime& b);

// The four animations of a set, in list order.
enum eBasicAnime { kAnimeStand, kAnimeMove, kAnimeFly, kAnimeFlyMove, kBasicAnimeCount };

class cEdAnimeSet : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdAnimeSet() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();

    std::string m_strName;
    int32_t m_nInvincibleShift = 0;  // "無敵時のコマのズレ"
    int32_t m_nBlockShift = 0;       // "ブロック時のコマのズレ"
    int32_t m_nFlyShift = 0;         // "飛行時のコマのズレ" (from version 119)
    cSafeVector<cEdAnime> m_vAnime;  // exactly kBasicAnimeCount

private:
    void Upgrade();
};

bool operator==(const cEdAnimeSet& a, const cEdAnimeSet& b);

inline bool operator==(const cEdAnimePattern& a, const cEdAnimePattern& b) { return cRecord::IsEqual(a, b) == 1; }
