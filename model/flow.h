#pragma once
// An event script of a character: a trigger, conditions and key conditions
// that must hold, and the commands it then runs in order.
#include <cstdint>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/command.h"
#include "model/condition.h"
#include "model/key_condition.h"

class cEdFlow : public cRecord {
public:
    cEdFlow();

    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void Validate();
    void CheckRefs();
    // True when the flow holds no condition, key condition or command.
    bool IsEmpty() const { return m_Conditions.empty() && m_KeyConditions.empty() && m_Commands.empty(); }

    bool operator==(const cEdFlow& other) const;
    bool operator!=(const cEdFlow& other) const { return !(*this == other); }

    int8_t m_Id = 0;
    int8_t m_Group = 0;
    int8_t m_TestPlayOnly = 0;
    cSafeVector<cEdCondition> m_Conditions;
    int8_t m_CondMode = 0;
    int8_t m_CondLatch = 0;
    int8_t m_Trigger = 0;
    int8_t m_KeyTolerance = 3;
    int8_t m_KeyRepeat = 0;
    cSafeVector<cEdKeyCondition> m_KeyConditions;
    cSafeVector<cEdCommand> m_Commands;
};

// Erases every flow marked for test plays only; the others keep their order.
void RemoveTestPlayFlows(cSafeVector<cEdFlow>& flows);
// The same filter where the program's context asks for it (the Game outside a
// test play).
void FilterTestPlayFlows(cSafeVector<cEdFlow>& flows);

// Lists of records compared element by element with the element's own equality.
template <class List>
bool ListsEqual(const List& a, const List& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
