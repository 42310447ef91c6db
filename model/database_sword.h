#pragma once
// Character-specific bitmaps and sword types of the database.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/record.h"
#include "lib/safe_container.h"

// A bitmap that belongs to one character, possibly a giant one covering
// several cells.
class cEdBmpCharaExc : public cRecord {
public:
    using cRecord::Load;

    cEdBmpCharaExc() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void SetDefault();

    std::string m_strName;
    int32_t m_bNameIsFile = 0;  // "ファイル名と同じ" (from version 152)
    std::string m_strPath;
    int32_t m_bGiant = 0;       // "巨大キャラ" (from version 172)
    int32_t m_nGiantScale = 0;  // side in cells, 2 to 10 (from version 172)
};

// The giant sizes offered for a character bitmap: "×4" (side 2) to "×100" (side 10).
extern const char* const kGiantScaleNames[];
constexpr int kGiantScaleMin = 2;

// One position of a sword: which part of the bitmap to show, where, in which
// attack direction and for how long.
class cEdSwordPos : public cRecord {
public:
    cEdSwordPos() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void SetDefault();

    int32_t m_nShiftX = 0;       // "位置のズレX(dot)", -320 to 320
    int32_t m_nShiftY = 0;       // "位置のズレY(dot)", -240 to 240
    int32_t m_bFlipShiftX = 0;   // mirror x for a right-facing user (from version 138)
    int32_t m_bFlipShiftY = 0;   // mirror y for a right-facing user (from version 138)
    int32_t m_nDirection = 0;    // kSwordDirectionNames
    int32_t m_nSrcX = 0;         // "表示元座標" X, 0 to 639
    int32_t m_nSrcY = 0;         // 0 to 479
    int32_t m_nWidth = 0;        // "横幅", 0 to 640
    int32_t m_nHeight = 0;       // "縦幅", 0 to 480
    int32_t m_nTime = 0;         // tenths of a second, 0 to 999
};

// Attack directions: "前", "後", "上", "下", "".
extern const char* const kSwordDirectionNames[];

class cEdSwordType : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdSwordType() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();

    std::string m_strName;
    int32_t m_bNameIsFile = 0;  // the name follows the left bitmap (from version 151)
    std::string m_strPathLeft;   // "ビットマップ（左向き用）"
    std::string m_strPathRight;  // "ビットマップ（右向き用）"
    cSafeVector<cEdSwordPos> m_vPos;
};

// The time of a sword swing from its positions' display times (tenths of a
// second): added in order as a 16-bit number that is set to 9999 whenever
// it reaches 9999. No positions give 0.
int16_t SwordTypeTime(const std::vector<int32_t>& positionTimes);

inline bool operator==(const cEdBmpCharaExc& a, const cEdBmpCharaExc& b) { return cRecord::IsEqual(a, b) == 1; }
inline bool operator==(const cEdSwordPos& a, const cEdSwordPos& b) { return cRecord::IsEqual(a, b) == 1; }
bool operator==(const cEdSwordType& a, const cEdSwordType& b);
