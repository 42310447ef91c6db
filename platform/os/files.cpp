#include "platform/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

constexpr std::size_t kSaveChunk = 1 << 20;
SaveChunkHook g_SaveChunkHook = nullptr;
bool g_NamedTemporaryOnly = false;

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

std::string ErrorText(int error) {
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

// Records why a save failed; always false.
bool Fail(std::string* reason, int error) {
    if (reason) *reason = ErrorText(error);
    return false;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save must replace: a link is followed to the file it names (which
// may not exist yet), so the link itself stays.
bool FileBehindLinks(const std::string& path, std::string& target, int& error) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string next(buffer.data(), static_cast<std::size_t>(n));
        target = next[0] == '/' ? next : FolderOf(target) + "/" + next;
    }
    error = ELOOP;
    return false;
}

// A short name for the temporary file, the same for every save of one
// target, so that a save killed midway leaves at most one leftover, which the
// next save of that target removes. Short so that any target name fits.
std::string TemporaryNameFor(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    char text[32];
    std::snprintf(text, sizeof text, ".%016llx.t4save", static_cast<unsigned long long>(hash));
    return FolderOf(target) + "/" + text;
}

bool WriteAll(int fd, const char* p, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, p + done, std::min(kSaveChunk, size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
        if (g_SaveChunkHook) g_SaveChunkHook(done);
    }
    return true;
}

// A file without a name in the target's folder where the file system offers
// one (nothing is left behind by a killed save), else the named temporary.
int OpenTemporary(const std::string& folder, const std::string& temporary, bool& unnamed) {
    unnamed = false;
    if (!g_NamedTemporaryOnly) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
            unnamed = fd >= 0;
            return fd;
        }
    }
    ::unlink(temporary.c_str());
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool GiveName(int fd, const std::string& temporary) {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    ::unlink(temporary.c_str());
    return ::linkat(AT_FDCWD, self, AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

}  // namespace

void SetSaveTestHooks(SaveChunkHook afterChunk, bool namedTemporaryOnly) {
    g_SaveChunkHook = afterChunk;
    g_NamedTemporaryOnly = namedTemporaryOnly;
}

bool ReadWholeFile(const std::string& nativePath, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (HoldsNul(nativePath)) return false;
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return true;
}

bool WriteFileAtomic(const std::string& nativePath, const void* data, std::size_t size, std::string* reason) {
    if (nativePath.empty() || HoldsNul(nativePath)) return Fail(reason, EINVAL);
    std::string target;
    int error = 0;
    if (!FileBehindLinks(nativePath, target, error)) return Fail(reason, error);

    // A file the user may not write is not replaced, as a read-only file
    // refuses a save on the authors' system; a replaced file keeps its mode.
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode)) return Fail(reason, EISDIR);
        if (!S_ISREG(old.st_mode)) return Fail(reason, EINVAL);
        const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return Fail(reason, errno);
        ::close(probe);
    }

    const std::string folder = FolderOf(target);
    const std::string temporary = TemporaryNameFor(target);
    bool unnamed = false;
    const int fd = OpenTemporary(folder, temporary, unnamed);
    if (fd < 0) return Fail(reason, errno);
    if (replacing) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
    if (ok && unnamed && !GiveName(fd, temporary)) ok = false;
    error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(reason, error);
    }
    // The new name must survive a power cut as well as the new bytes.
    if (!SyncFolder(folder)) return Fail(reason, errno);
    return true;
}

bool FileExists(const std::string& nativePath) {
    struct stat st;
    return ::stat(nativePath.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& nativePath) {
    struct stat st;
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::string& nativePath) {
    if (::mkdir(nativePath.c_str(), 0755) == 0) return true;
    return errno == EEXIST && IsDirectory(nativePath);
}

bool MakeDirectories(const std::string& nativePath) {
    for (std::size_t i = 1; i <= nativePath.size(); ++i) {
        if (i == nativePath.size() || nativePath[i] == '/') {
            if (!MakeDirectory(nativePath.substr(0, i))) return false;
        }
    }
    return true;
}

bool RemoveFile(const std::string& nativePath) { return ::unlink(nativePath.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RenameFileNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a new link fails when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool CopyFileBytes(const std::string& from, const std::string& to) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(from, bytes)) return false;
    return WriteFileAtomic(to, bytes.data(), bytes.size());
}

std::vector<std::string> ListFolder(const std::string& nativePath) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(nativePath.empty() ? "." : nativePath.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return std::string();
    return buffer;
}

bool SetCurrentFolder(const std::string& nativePath) { return ::chdir(nativePath.c_str()) == 0; }

std::string MakeTempFolder(const std::string& base, const std::string& prefix) {
    std::string pattern = base + "/" + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

bool RemoveTree(const std::string& nativePath) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Tests make folders read-only to provoke failed saves: open them again first.
    fs::permissions(nativePath, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::recursive_directory_iterator it(nativePath, ignored), end; !ignored && it != end; it.increment(ignored))
        if (it->is_directory(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code error;
    fs::remove_all(nativePath, error);
    return !error;
}

bool CopyTree(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(from, error)) || fs::exists(fs::symlink_status(to, error))) return false;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    return !error;
}

}  // namespace platform
