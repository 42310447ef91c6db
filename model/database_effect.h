#pragma once
// Effects, character effects and screen effects of the database. An effect is
// an animation cut from a bitmap of equal cells; a character or screen effect
// is a distortion of one kind with five parameters whose meaning the kind's
// descriptors give (model/database_effect_kinds.h).
#include <cstdint>
#include <string>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/database_effect_kinds.h"

class cEdEffectFrame : public cRecord {
public:
    cEdEffectFrame() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void SetDefault();

    int32_t m_nFrame = 0;  // cell of the bitmap ("コマ"), 0 to 640
    int32_t m_nTime = 0;   // tenths of a second, 0 to 999
};

class cEdEffect : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdEffect() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    // Leaves the frame list as it is; a new effect has none.
    void SetDefault();

    std::string m_strName;
    int32_t m_bNameIsFile = 0;  // "ファイル名と同じ" (from version 151)
    std::string m_strPath;
    int32_t m_nCellWidth = 0;   // "横幅", 1 to 640
    int32_t m_nCellHeight = 0;  // "縦幅", 1 to 480
    int32_t m_bAllowGiant = 0;  // "巨大化を許可"
    cSafeVector<cEdEffectFrame> m_vFrame;
};

// What character and screen effects share: a name, a kind (0 no effect) and
// five parameters.
class cEdKindEffect : public cRecord {
public:
    using cRecord::Load;

    void Register(int32_t version) override;
    RECORD_STORAGE
    void SetDefault();

    std::string m_strName;
    int32_t m_nKind = 0;
    int32_t m_anParam[kEffectParamCount] = {0, 0, 0, 0, 0};

protected:
    cEdKindEffect() = default;
    // Files up to version 510 had no value for one parameter of some kinds;
    // they get the kind's default.
    void UpgradeFrom510(const cEffectKindTable& table, const int (*added)[2], int addedCount);
};

class cEdCharaEffect : public cEdKindEffect {
public:
    using cRecord::Load;

    cEdCharaEffect() { SetDefault(); }
    void Load(cRecordReader& in) override;
};

class cEdScrEffect : public cEdKindEffect {
public:
    using cRecord::Load;

    cEdScrEffect() { SetDefault(); }
    void Load(cRecordReader& in) override;
};

inline bool operator==(const cEdEffectFrame& a, const cEdEffectFrame& b) { return cRecord::IsEqual(a, b) == 1; }
bool operator==(const cEdEffect& a, const cEdEffect& b);
inline bool operator==(const cEdCharaEffect& a, const cEdCharaEffect& b) { return cRecord::IsEqual(a, b) == 1; }
inline bool operator==(const cEdScrEffect& a, const cEdScrEffect& b) { return cRecord::IsEqual(a, b) == 1; }
