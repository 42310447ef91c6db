#pragma once
// The files of the bitmap conversion tool (list 1328): one path per row,
// unnumbered, one row selected at a time, with the append row. It answers
// no editing command: the tool fills and empties its table itself, adding a
// path only when the list does not hold that exact path yet.
#include <string>

#include "editor/ui/ctrl_list.h"

class cBmpFileList : public cCtrlList<std::string> {
public:
    static constexpr uint16_t kListId = 1328;
    // The most the list's own insert, append and paste make; the tool's
    // adding is not bound by it.
    static constexpr int kMaxFiles = 1000;

    // Fills the attach parameters over the tool's table of paths.
    static void Configure(Param& param, Table* paths);
};

// Byte for byte: letter case counts.
bool StringEqual(const std::string& a, const std::string& b);
// True when an element is StringEqual to the text.
bool ContainsString(const cSafeVector<std::string>& list, const std::string& text);

extern template class cCtrlList<std::string>;
