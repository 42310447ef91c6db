/*
 * Builds the row texts that the flow page's lists show for flows, key conditions and commands.
 * Each function appends to the caller's string and writes nothing when its row pointer is null. A
 * flow row joins its command count with its group and ID names through NameAt. A key-condition row
 * lists the pressed keys in key-state order.
 */
#include "editor/flow/flow_rows.h"

#include "editor/flow/command_catalog.h"
#include "model/condition_tables.h"
#include "model/flow.h"

namespace {

// The short key names of the rows, in the order of the key states.
const char* const kKeyShortNames[kKeyCount] = {"方n", "←", "→",  "↑", "↓", "←↑", "←↓", "→↑", "→↓", "方向",
                                              "アn", "Z",  "X",  "C",  "V", "A",   "S",   "D",   "F"};
// How the pressed keys are joined, by judge type.
const char* const kKeyJoiners[] = {"+", "･", "/", ""};

}  // namespace

void FlowRowText(std::string& text, int, const cEdFlow* flow) {
    if (!flow) return;
    text += "×" + std::to_string(flow->m_Commands.Size()) + " " + NameAt(kFlowGroupNames, flow->m_Group) + " " +
            NameAt(kFlowIdNames, flow->m_Id);
}

void KeyCondRowText(std::string& text, int, const cEdKeyCondition* keyCondition) {
    if (!keyCondition) return;
    const cEdKeyCondition& k = *keyCondition;
    // An unlimited press count shows as "1～∞" whatever m_PressMin and m_PressMax hold.
    if (k.m_PressUnlimited)
        text += "1～∞ ： ";
    else
        text += std::to_string(k.m_PressMin) + "～" + std::to_string(k.m_PressMax) + " ： ";
    // The joiner is padded with spaces on both sides: with judge type 1 and keys ← and Z pressed,
    // the row ends "← ･ Z". Type 3's empty joiner leaves two spaces between names.
    const std::string joiner = std::string(" ") + NameAt(kKeyJoiners, k.m_Mode) + " ";
    bool first = true;
    // The first flag puts the joiner only between names, so one pressed key shows as its name
    // alone.
    for (int key = 0; key < kKeyCount; ++key) {
        if (k.KeyState(key) != kKeyPressed) continue;
        if (!first) text += joiner;
        text += kKeyShortNames[key];
        first = false;
    }
}

void CommandRowText(std::string& text, int, const cEdCommand* command) {
    if (command) text += DescribeCommand(*command);
}
