#pragma once
// The pieces every one-line command description is made of. A description
// starts with the common head, "time ◆ kind name ◆" («10 ◆ ウエイト ◆»,
// «P-10 ◆ ウエイト ◆» when the command runs in parallel), and each kind
// appends its own tail. Numbers with decimals are written with a point
// whatever the user's locale.
#include <cstdint>
#include <string>

#include "lib/safe_container.h"

class cEdCommand;

// "P-%d" when the command runs in parallel, else "%d", with the value as a
// 16-bit signed number.
void DescribeCmdTime(std::string& text, const cEdCommand& command, int value);
// " ◆".
void DescribeCmdMark(std::string& text);
// " ◆" and " %s" with the kind's name in the command's numbering (empty
// for a kind outside it).
void DescribeCmdKindName(std::string& text, const cEdCommand& command);
// "P-%s" when the command runs in parallel, else "%s", with the body: what
// some kinds write in place of the time.
void DescribeCmdText(std::string& text, const cEdCommand& command, const std::string& body);
// The common head with the command's time: time, kind name, mark.
void DescribeCmdHead(std::string& text, const cEdCommand& command);
// The head with a text of the kind's own in place of the time.
void DescribeCmdHeadWithText(std::string& text, const cEdCommand& command, const std::string& body);
// The head with a value of the kind's own in place of the command's time
// ("P-%d" or "%d", 16-bit as DescribeCmdTime); the kinds that show no time write 0.
void DescribeCmdHeadWithTime(std::string& text, const cEdCommand& command, int value);

// " %s" with the option's name; nothing for an index outside its list (a
// damaged file), so no stray space.
void AppendOptionName(std::string& text, const char* const* names, int index);
// The name of a database entry; empty for an index outside its table, so a
// stored index never reads past it.
template <class Entry>
std::string DbEntryName(const cSafeVector<Entry>& table, int index) {
    return table.InRange(index) ? table[static_cast<std::size_t>(index)].m_strName : std::string();
}

// Parameter `index` of the command, 0 when its list is shorter (a damaged
// or foreign file): descriptions never read past the list.
int CommandParam(const cEdCommand& command, int index);
