/*
 * Finds a folder only this user can use, trying three places in order: the given runtime folder,
 * then a per-user folder in the temporary folder, then one in the cache folder. Every check uses
 * lstat, so a link in place of a folder is refused. Ownership by getuid() must hold before any
 * mode is changed.
 */
#include "platform/os/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/files.h"

namespace platform {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty string, so callers test only for
    // empty.
    return value && *value ? value : "";
}

// The folder made (0700) if missing, then checked.
std::string OwnFolder(const std::string& path) {
    ::mkdir(path.c_str(), 0700);
    return IsPrivateFolder(path) ? path : std::string();
}

// The runtime folder when it is the user's: one that others may write into
// is closed to their writes first (the system makes it 0700).
bool TakeRuntimeFolder(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // The mask 07755 clears only the group and other write bits, so 0777 becomes 0755.
    return (st.st_mode & 022) == 0 || ::chmod(path.c_str(), st.st_mode & 07755) == 0;
}

}  // namespace

bool IsClosedFolder(const std::string& nativePath) {
    struct stat st;
    return ::lstat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 022) == 0;
}

bool IsPrivateFolder(const std::string& nativePath) {
    struct stat st;
    if (::lstat(nativePath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 077) == 0) return true;
    return ::chmod(nativePath.c_str(), 0700) == 0;
}

std::string PrivateRuntimeFolder(const std::string& runtimeFolder) {
    if (!runtimeFolder.empty() && TakeRuntimeFolder(runtimeFolder)) return runtimeFolder;
    const std::string temporary = Environment("TMPDIR").empty() ? "/tmp" : Environment("TMPDIR");
    std::string folder = OwnFolder(temporary + "/torvex4-" + std::to_string(::getuid()));
    if (!folder.empty()) return folder;
    std::string cache = Environment("XDG_CACHE_HOME");
    if (cache.empty() && !Environment("HOME").empty()) cache = Environment("HOME") + "/.cache";
    if (cache.empty() || !MakeDirectories(cache)) return std::string();
    return OwnFolder(cache + "/torvex4");
}

}  // namespace platform
