#include "platform/os/native_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

#include "platform/text/ascii.h"
#include "platform/text/cp932.h"

namespace platform {
namespace {

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// Finds the entry of folder whose name matches name without regard to case.
bool MatchInFolder(const std::string& folder, const std::string& name, std::string& found) {
    std::string candidate = folder.empty() ? name : folder + "/" + name;
    if (Exists(candidate)) {
        found = name;
        return true;
    }
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    const std::string wanted = platform::AsciiLowered(name);
    bool ok = false;
    while (dirent* e = ::readdir(dir)) {
        if (platform::AsciiLowered(e->d_name) == wanted) {
            found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

bool IsWindowsAbsolute(const std::string& p) {
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

}  // namespace

bool ToNativePath(const std::string& cp932Path, std::string& nativePath, PathOrigin origin) {
    nativePath.clear();
    if (cp932Path.empty()) return false;
    // Backslashes are separators; in CP932 a 0x5C can also be a trail byte,
    // which the UTF-8 form no longer holds, so convert before splitting.
    std::string utf8 = Cp932ToUtf8(cp932Path);
    for (char& c : utf8)
        if (c == '\\') c = '/';

    const bool absolute = !utf8.empty() && utf8[0] == '/';
    if (origin == PathOrigin::Data && (absolute || IsWindowsAbsolute(cp932Path))) return false;
    if (utf8.size() >= 2 && utf8[1] == ':') return false;  // a drive letter has no Linux form

    std::string folder = absolute ? "/" : "";
    int depth = 0;
    for (const std::string& part : SplitComponents(absolute ? utf8.substr(1) : utf8)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (origin == PathOrigin::Data && --depth < 0) return false;
            folder = folder.empty() ? ".." : (folder == "/" ? "/.." : folder + "/..");
            continue;
        }
        ++depth;
        std::string found;
        if (!MatchInFolder(folder == "/" ? "/" : folder, part, found)) found = part;
        if (folder.empty())
            folder = found;
        else if (folder == "/")
            folder = "/" + found;
        else
            folder += "/" + found;
    }
    nativePath = folder.empty() ? "." : folder;
    return true;
}

std::string NativePathOrEmpty(const std::string& cp932Path, PathOrigin origin) {
    std::string native;
    if (!ToNativePath(cp932Path, native, origin)) return std::string();
    return native;
}

std::string FromNativePath(const std::string& nativePath) {
    std::string cp932 = Utf8ToCp932(nativePath);
    // Convert separators after the conversion; a 0x2F byte is never a trail byte.
    for (char& c : cp932)
        if (c == '/') c = '\\';
    return cp932;
}

}  // namespace platform
