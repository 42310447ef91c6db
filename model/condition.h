#pragma once
// One test of the game state: a block's, character's or item's appearance
// condition, or a condition of a flow. The kinds and the lists their fields
// index are in condition_tables.h.
#include <cstdint>

#include "lib/record.h"

class cEdCondition : public cRecord {
public:
    cEdCondition();

    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    // Conditions hold nothing to repair.
    void Validate() {}

    bool operator==(const cEdCondition& other) const { return IsEqual(*this, other) != 0; }
    bool operator!=(const cEdCondition& other) const { return !(*this == other); }

    int8_t m_Kind = 0;
    int8_t m_LeftKind = 0;
    int8_t m_LeftVarKind = 0;
    int8_t m_Subject = 0;
    int8_t m_Index = 0;
    int16_t m_VarNumber = 0;
    int8_t m_RightKind = 0;
    int32_t m_Value = 0;
    int32_t m_RandomMin = 0;
    int32_t m_RandomMax = 0;
    int8_t m_RightSubject = 0;
    int8_t m_RightIndex = 0;
    int8_t m_RightVarKind = 0;
    int16_t m_RightVarNumber = 0;
    int8_t m_Compare = 0;
    int8_t m_Percent = 0;
    int8_t m_DistanceKind = 0;

private:
    void Upgrade(int32_t version);
};
