/*
 * Binds the bitmap tool's file list to its table of paths and tells whether a path is already
 * listed.
 */
#include "editor/ui/bmp_file_list.h"

#include <algorithm>

template class cCtrlList<std::string>;

namespace {

// The row index is ignored, so a row's text is its path unchanged.
void PathRow(std::string& out, int, const std::string* path) { out = *path; }

}  // namespace

void cBmpFileList::Configure(Param& param, Table* paths) {
    param.Set(kListId, nullptr, paths, nullptr, 0, &PathRow, 0, 0, kMaxFiles, 0, 1, 0);
}

bool StringEqual(const std::string& a, const std::string& b) { return a == b; }

bool ContainsString(const cSafeVector<std::string>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& element) { return StringEqual(element, text); });
}
