/*
 * Reads, writes, checks and compares a flow record, and removes test-play flows from a list of
 * flows. The registered fields are handled by the base record, and the condition, key condition
 * and command lists follow in that order. Load stops at the first list that fails. After the
 * lists, Load adjusts the trigger and group of files older than the current version and then
 * validates; Save validates before writing.
 */
#include "model/flow.h"

#include <algorithm>

#include "model/model_context.h"

cEdFlow::cEdFlow() = default;

void cEdFlow::Register(int32_t) {
    ClearFields();
    RegisterField(&m_Id);
    RegisterField(&m_Group);
    RegisterField(&m_TestPlayOnly);
    RegisterField(&m_CondMode);
    RegisterField(&m_CondLatch);
    RegisterField(&m_Trigger);
    RegisterField(&m_KeyTolerance);
    RegisterField(&m_KeyRepeat);
}

void cEdFlow::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    // Same list order as Save. A failed list leaves the later lists unread and skips the upgrade
    // and Validate.
    if (!LoadRecordList<cEdCondition>(in, m_Conditions)) return;
    if (!LoadRecordList<cEdKeyCondition>(in, m_KeyConditions)) return;
    if (!LoadRecordList<cEdCommand>(in, m_Commands)) return;
    const int32_t v = g_FileVersion;
    // The steps run in sequence, so an old file gets every shift that applies. For a version 131
    // file with trigger 11: the first step makes it 12, the second resets the group to 0 because
    // the trigger is nonzero, and the third makes the trigger 14.
    if (v < kCurrentDataVersion) {
        if (v <= 131 && m_Trigger >= 11) ++m_Trigger;
        if (v < 163 && m_Trigger != 0) m_Group = 0;
        if (v < 164 && m_Trigger >= 5) m_Trigger = static_cast<int8_t>(m_Trigger + 2);
    }
    Validate();
}

void cEdFlow::Save(cRecordWriter& out) {
    // Validating first means the file always holds the corrected values.
    Validate();
    cRecord::Save(out);
    SaveRecordList(out, m_Conditions);
    SaveRecordList(out, m_KeyConditions);
    SaveRecordList(out, m_Commands);
}

void cEdFlow::Validate() {
    for (cEdCondition& c : m_Conditions) c.Validate();
    for (cEdKeyCondition& k : m_KeyConditions) k.Validate();
    for (cEdCommand& c : m_Commands) c.Validate();
}

void cEdFlow::CheckRefs() {
    for (cEdCommand& c : m_Commands) c.CheckRefs();
}

// Equal only when the registered fields match and each list has the same length and equal elements
// in the same order.
bool cEdFlow::operator==(const cEdFlow& other) const {
    return IsEqual(*this, other) && ListsEqual(m_Conditions, other.m_Conditions) &&
           ListsEqual(m_KeyConditions, other.m_KeyConditions) && ListsEqual(m_Commands, other.m_Commands);
}

void RemoveTestPlayFlows(cSafeVector<cEdFlow>& flows) {
    // Erase-remove keeps the surviving flows in their original order.
    flows.erase(std::remove_if(flows.begin(), flows.end(), [](const cEdFlow& f) { return f.m_TestPlayOnly != 0; }),
                flows.end());
}

void FilterTestPlayFlows(cSafeVector<cEdFlow>& flows) {
    if (!ModelContext().KeepTestPlayFlows()) RemoveTestPlayFlows(flows);
}
