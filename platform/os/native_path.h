#pragma once
// Record paths keep their Windows form ("bmp\\chara\\x.bmp", CP932, any letter
// case). This is the one place where such a path becomes a Linux file name.
#include <string>

namespace platform {

enum class PathOrigin {
    Data,  // from a file or a record: must stay inside the program folder tree
    User,  // chosen by the user (file dialog, command line): may be absolute
};

// Turns a CP932 Windows-form path into a UTF-8 Linux path. Relative paths stay
// relative to the current folder (the program folder). Each existing component
// is matched case-insensitively, because projects are authored on a
// case-insensitive file system; components that do not exist yet keep their
// spelling. Returns false when a Data path is absolute or climbs out of the
// program folder, or when the path is empty.
bool ToNativePath(const std::string& cp932Path, std::string& nativePath,
                  PathOrigin origin = PathOrigin::Data);

// A native (UTF-8) path back to the CP932 Windows form, backslashes as separators.
std::string FromNativePath(const std::string& nativePath);

// Converts and matches like ToNativePath; an empty string when refused.
std::string NativePathOrEmpty(const std::string& cp932Path, PathOrigin origin = PathOrigin::Data);

}  // namespace platform
