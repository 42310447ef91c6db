/*
 * Builds the pieces of a command's one-line description by appending to the caller's string, never
 * clearing it. Each head helper writes its parts in the same order: time or text, then kind name,
 * then mark. The kind's describer then appends its own tail, reading parameters through
 * CommandParam so a short list yields 0.
 */
#include "editor/flow/command_text.h"

#include "model/command.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"

void DescribeCmdTime(std::string& text, const cEdCommand& command, int value) {
    if (command.m_Parallel == 1) text += "P-";
    // The cast keeps the low 16 bits as a signed number: 65535 is written as -1, and 40000 as
    // -25536.
    text += std::to_string(static_cast<int16_t>(value));
}

void DescribeCmdMark(std::string& text) { text += " ◆"; }

void DescribeCmdKindName(std::string& text, const cEdCommand& command) {
    // Any nonzero m_Set picks the item numbering, so the kind byte's name is looked up in the
    // table of the command's own numbering.
    const int set = command.m_Set != 0 ? kCommandSetItem : kCommandSetChara;
    const cCommandKindInfo* info = CommandKindInfo(set, command.m_Kind);
    text += " ◆ ";
    if (info) text += info->label;
}

void DescribeCmdText(std::string& text, const cEdCommand& command, const std::string& body) {
    if (command.m_Parallel == 1) text += "P-";
    text += body;
}

void DescribeCmdHead(std::string& text, const cEdCommand& command) {
    DescribeCmdTime(text, command, command.m_Time);
    DescribeCmdKindName(text, command);
    DescribeCmdMark(text);
}

void DescribeCmdHeadWithText(std::string& text, const cEdCommand& command, const std::string& body) {
    DescribeCmdText(text, command, body);
    DescribeCmdKindName(text, command);
    DescribeCmdMark(text);
}

void DescribeCmdHeadWithTime(std::string& text, const cEdCommand& command, int value) {
    DescribeCmdTime(text, command, value);
    DescribeCmdKindName(text, command);
    DescribeCmdMark(text);
}

void AppendOptionName(std::string& text, const char* const* names, int index) {
    const std::string name = NameAt(names, index);
    if (!name.empty()) text += " " + name;
}

int CommandParam(const cEdCommand& command, int index) {
    return command.m_Params.InRange(index) ? command.m_Params[static_cast<std::size_t>(index)] : 0;
}
