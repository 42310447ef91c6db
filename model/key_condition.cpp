/*
 * Reads, writes and compares a key condition: the registered fields first, then the list of key
 * states, with the list compared alongside the fields.
 */
#include "model/key_condition.h"

#include "model/condition_tables.h"

cEdKeyCondition::cEdKeyCondition() : m_Keys(kKeyCount, 0) {}

void cEdKeyCondition::Register(int32_t) {
    ClearFields();
    RegisterField(&m_ForwardBack);
    RegisterField(&m_PressMin);
    RegisterField(&m_PressMax);
    RegisterField(&m_PressUnlimited);
    RegisterField(&m_Mode);
}

void cEdKeyCondition::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    LoadFlags(in, m_Keys);
}

void cEdKeyCondition::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveFlags(out, m_Keys);
}

int cEdKeyCondition::KeyState(int key) const {
    // A negative key, or a key past the end of a shorter list read from a file, reports
    // kKeyNotTested. For example, key 15 of a 10-entry list is not tested.
    if (key < 0 || static_cast<std::size_t>(key) >= m_Keys.size()) return kKeyNotTested;
    // The stored byte is read back as a signed value.
    return static_cast<int8_t>(m_Keys[static_cast<std::size_t>(key)]);
}

bool cEdKeyCondition::operator==(const cEdKeyCondition& other) const {
    return IsEqual(*this, other) && m_Keys == other.m_Keys;
}
