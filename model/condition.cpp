/*
 * Loads, saves and upgrades one condition record. Register picks the fields according to the file
 * version. Load then raises older data through Upgrade before validating, and Save validates
 * before writing.
 */
#include "model/condition.h"

#include "model/condition_tables.h"

namespace {
// Old files stored two 16-bit fields where the subject and index now stand.
thread_local int16_t t_OldPair[2];
}  // namespace

cEdCondition::cEdCondition() = default;

void cEdCondition::Register(int32_t version) {
    ClearFields();
    RegisterField(&m_Kind);
    RegisterField(&m_Value);
    if (version >= 110) {
        RegisterField(&m_RandomMin);
        RegisterField(&m_RandomMax);
        RegisterField(&m_Subject);
        RegisterField(&m_Index);
        RegisterField(&m_LeftKind);
        RegisterField(&m_LeftVarKind);
        RegisterField(&m_VarNumber);
        RegisterField(&m_RightKind);
        RegisterField(&m_RightSubject);
        RegisterField(&m_RightIndex);
        RegisterField(&m_RightVarKind);
        RegisterField(&m_RightVarNumber);
    } else {
        // The two values are read into thread-local scratch that nothing here copies back, so the
        // subject and index fields are left as they were.
        RegisterThreadField(&t_OldPair[0]);
        RegisterThreadField(&t_OldPair[1]);
    }
    RegisterField(&m_Compare);
    if (version >= 43) RegisterField(&m_Percent);
    RegisterField(&m_DistanceKind);
}

void cEdCondition::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    if (g_FileVersion < kCurrentDataVersion) Upgrade(g_FileVersion);
    Validate();
}

void cEdCondition::Save(cRecordWriter& out) {
    Validate();
    cRecord::Save(out);
}

// A status index moved up by one where a status was inserted before it.
static void ShiftStatusIndexes(cEdCondition& c, int threshold) {
    // The left side counts only with kind 0 and the right side only with kind 2, and system
    // subjects are skipped. Example: with threshold 10, index 12 becomes 13 and index 9 stays.
    if (c.m_LeftKind == 0 && c.m_Subject != kSubjectSystem && c.m_Index >= threshold) ++c.m_Index;
    if (c.m_RightKind == 2 && c.m_RightSubject != kSubjectSystem && c.m_RightIndex >= threshold) ++c.m_RightIndex;
}

void cEdCondition::Upgrade(int32_t v) {
    // Steps run in version order, and each one sees the result of the one before. A file below 168
    // gets both status shifts. Example: index 10 becomes 11 at threshold 10, then 12 at threshold
    // 5.
    if (v < 160 && m_Kind >= 5) m_Kind = static_cast<int8_t>(m_Kind + 2);
    if (v <= 160 && m_Kind == cond::State && m_Index == 2) m_Compare ^= 1;
    if (v < 168 && m_Kind == cond::Status) ShiftStatusIndexes(*this, 10);
    if (v < 203 && m_Kind == cond::Status) ShiftStatusIndexes(*this, 5);
    if (v < 210 && m_Kind == cond::StatusFlag && m_Subject != kSubjectSystem && m_Index >= 6) ++m_Index;
}
