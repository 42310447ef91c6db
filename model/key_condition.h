#pragma once
// A test of the player's keys that a flow may require before it starts.
#include <cstdint>
#include <vector>

#include "lib/record.h"

class cEdKeyCondition : public cRecord {
public:
    cEdKeyCondition();

    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void Validate() {}

    // The state of a key position; "not tested" past the end of a short list.
    int KeyState(int key) const;

    bool operator==(const cEdKeyCondition& other) const;
    bool operator!=(const cEdKeyCondition& other) const { return !(*this == other); }

    // One state per key position (19 in every file the Editor writes; a list
    // of another length read from a file is kept and written back as read).
    std::vector<uint8_t> m_Keys;
    int8_t m_ForwardBack = 0;
    int16_t m_PressMin = 0;
    int16_t m_PressMax = 0;
    int8_t m_PressUnlimited = 0;
    int8_t m_Mode = 0;
};
