#pragma once
// Record paths keep their Windows form ("bmp\\chara\\x.bmp", CP932, any letter
// case). This is the one place where such a path becomes a Linux file name.
#include <cstddef>
#include <string>

namespace platform {

// The longest path the system opens, its terminating NUL included.
constexpr std::size_t kNativePathLimit = 4096;

enum class PathOrigin {
    Data,  // from a file or a record: must stay inside the program folder tree
    User,  // chosen by the user (file dialog, command line): may be absolute
};

// Turns a CP932 Windows-form path into a UTF-8 Linux path. Relative paths stay
// relative to the current folder (the program folder). Each existing component
// is matched without regard to case as the authors' file system folds it
// (ASCII, fullwidth Latin, Greek, Cyrillic): the exact name first, then every
// case-equal name in sorted order, backing out of a folder whose contents do
// not match the rest. Components that do not exist yet keep their spelling.
// Returns false for an empty path, one holding a NUL or as long as
// kNativePathLimit, and a drive letter. A Data path is also refused when it is
// absolute, climbs out of the program folder ("a\..\x" is read as "x", as
// Windows reads it), or reaches through a link to a place outside the program
// folder's real path.
bool ToNativePath(const std::string& cp932Path, std::string& nativePath,
                  PathOrigin origin = PathOrigin::Data);

// A UTF-8 file name in lower case as ToNativePath folds names to compare them.
std::string FoldedFileName(std::string utf8Name);

// A native (UTF-8) path back to the CP932 Windows form, backslashes as separators.
std::string FromNativePath(const std::string& nativePath);

// A native path the user chose, in the CP932 form only when that form names
// the same file: every character converts and comes back unchanged, and no
// name holds a backslash (a separator in that form). Otherwise false, the
// first character that does not fit in `offending` ("U+2603", "U+005C") and the
// path as chosen in `shown` (CP932, with its slashes), each such character
// written that way in brackets ("/tmp/w2-1[U+2603].stg4_586").
bool FromNativePathExactly(const std::string& nativePath, std::string& cp932, std::string& offending,
                           std::string& shown);

// Converts and matches like ToNativePath; an empty string when refused.
std::string NativePathOrEmpty(const std::string& cp932Path, PathOrigin origin = PathOrigin::Data);

}  // namespace platform
