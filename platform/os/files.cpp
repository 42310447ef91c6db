#include "platform/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform {

namespace {

constexpr std::size_t kSaveChunk = 1 << 20;
std::atomic<uint64_t> g_BytesRead{0};
SaveChunkHook g_SaveChunkHook = nullptr;
bool g_NamedTemporaryOnly = false;

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// Records why a save failed; always false.
bool Fail(int* why, int error) {
    if (why) *why = error;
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

// Temporary names: ".<hash of the file name>-<64 random bits>.t4save", in
// the target's folder. Unique per save, so that saves of one file at once
// never meet; short, so that a target name of 255 bytes saves. A save holds
// an exclusive flock on its temporary file from before it has a name until
// the rename, so a temporary file that no save holds is what a killed save
// left: the next save of that target removes it, and so does the next start
// of either program in the folders it saves to.
constexpr char kTemporaryEnd[] = ".t4save";
constexpr std::size_t kHashPartBytes = 1 + 16;  // ".<16 hex digits>"

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Hex16(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// ".<hash>": what every temporary name of the target begins with.
std::string TemporaryHashFor(const std::string& target) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : NameOf(target)) hash = (hash ^ c) * 1099511628211ull;
    return "." + Hex16(hash);
}

uint64_t UniqueBits() {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
    // No entropy yet: the process, a count and the clock differ for every save.
    static std::atomic<uint64_t> count{0};
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<uint64_t>(::getpid()) << 40) ^ (count.fetch_add(1) << 20) ^
           static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30);
}

std::string UniqueTemporaryName(const std::string& folder, const std::string& hash) {
    return folder + "/" + hash + "-" + Hex16(UniqueBits()) + kTemporaryEnd;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsHexRun(const std::string& text, std::size_t at, std::size_t n) {
    if (at + n > text.size()) return false;
    for (std::size_t i = at; i < at + n; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// The hash part of a save's temporary name (".<hash>-<random>.t4save", or
// the earlier fixed ".<hash>.t4save"); empty for any other name.
std::string TemporaryHashOf(const std::string& name) {
    if (name.empty() || name[0] != '.' || !IsHexRun(name, 1, 16) || !EndsWith(name, kTemporaryEnd)) return "";
    const std::size_t middle = name.size() - kHashPartBytes - (sizeof kTemporaryEnd - 1);
    const bool fixed = middle == 0;
    const bool unique = middle == 17 && name[kHashPartBytes] == '-' && IsHexRun(name, kHashPartBytes + 1, 16);
    return fixed || unique ? name.substr(0, kHashPartBytes) : std::string();
}

// Removes the temporary files in the folder that this user's saves made and
// that no save holds; with a hash, only those of the target it belongs to.
void RemoveUnheldTemporaries(const std::string& folder, const std::string& hash) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        const std::string of = TemporaryHashOf(name);
        if (of.empty() || (!hash.empty() && of != hash)) continue;
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        // Another user's file, a second name of some file (a save's
        // temporary has one name only), or a lock that cannot be had (or is
        // not offered), leaves the file alone.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Takes the save's lock on its temporary file. False when another holds it
// (a cleaner took a named file before this save could) or the file lost its
// name meanwhile: the save takes another name.
bool HoldTemporary(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;  // no locks here: nobody cleans either
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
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
        if (const int error = g_SaveChunkHook ? g_SaveChunkHook(done) : 0) {
            errno = error;
            return false;
        }
    }
    return true;
}

constexpr int kNameTries = 16;

// A file without a name in the target's folder where the file system offers
// one (a killed save leaves nothing behind), else a named temporary file;
// either held by the save's lock. `temporary` receives the name.
int OpenTemporary(const std::string& folder, const std::string& hash, std::string& temporary, bool& unnamed) {
    unnamed = false;
    temporary.clear();
    if (!g_NamedTemporaryOnly) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
            unnamed = fd >= 0;
            if (unnamed) ::flock(fd, LOCK_EX | LOCK_NB);  // nobody else can reach it yet
            return fd;
        }
    }
    for (int tries = 0; tries < kNameTries; ++tries) {
        temporary = UniqueTemporaryName(folder, hash);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0 || HoldTemporary(fd)) return fd;
        ::close(fd);
    }
    temporary.clear();
    errno = EEXIST;
    return -1;
}

// Links the unnamed file under a fresh temporary name.
bool GiveName(int fd, const std::string& folder, const std::string& hash, std::string& temporary) {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (int tries = 0; tries < kNameTries; ++tries) {
        temporary = UniqueTemporaryName(folder, hash);
        if (::linkat(AT_FDCWD, self, AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) break;
    }
    temporary.clear();
    return false;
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

std::string SystemErrorText(int error) {
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

eFileFault FileFaultOf(int error) {
    switch (error) {
    case ENOSPC: return eFileFault::DiskFull;
    case EDQUOT: return eFileFault::QuotaReached;
    case EACCES:
    case EPERM: return eFileFault::Refused;
    case EROFS: return eFileFault::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR: return eFileFault::NoFolder;
    case EISDIR: return eFileFault::FolderInTheWay;
    case EINVAL: return eFileFault::NotAFile;
    case ENAMETOOLONG: return eFileFault::NameTooLong;
    case ELOOP: return eFileFault::LinkLoop;
    case EFBIG: return eFileFault::FileTooLarge;
    case EIO: return eFileFault::DiskError;
    case EMFILE:
    case ENFILE: return eFileFault::TooManyOpen;
    case ENOMEM: return eFileFault::OutOfMemory;
    case EBUSY:
    case ETXTBSY: return eFileFault::InUse;
    case EEXIST: return eFileFault::NameTaken;
    default: return eFileFault::Other;
    }
}

uint64_t BytesReadFromFiles() { return g_BytesRead.load(std::memory_order_relaxed); }

void RemoveStaleSaveTemporaries(const std::string& folder) { RemoveUnheldTemporaries(folder, std::string()); }

int OpenRegularFile(const std::string& nativePath) {
    if (nativePath.empty() || HoldsNul(nativePath)) {
        errno = nativePath.empty() ? ENOENT : EINVAL;
        return -1;
    }
    // Without blocking: opening a FIFO or a device must not wait for a peer.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;  // there, but no regular file
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularFileStream(const std::string& nativePath) {
    const int fd = OpenRegularFile(nativePath);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) ::close(fd);
    return stream;
}

cRegularFileReader::~cRegularFileReader() {
    if (m_Fd >= 0) ::close(m_Fd);
}

eFileRead cRegularFileReader::Open(const std::string& nativePath, std::size_t maxBytes) {
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = -1;
    m_Size = 0;
    m_OpenError = 0;
    const int fd = OpenRegularFile(nativePath);
    if (fd < 0) {
        m_OpenError = errno;
        return errno == ENOENT || errno == ENOTDIR ? eFileRead::Missing : eFileRead::Unreadable;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        m_OpenError = errno;
        ::close(fd);
        return eFileRead::Unreadable;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return eFileRead::TooLarge;
    }
    m_Fd = fd;
    m_Size = static_cast<std::size_t>(st.st_size);
    return eFileRead::Read;
}

std::size_t cRegularFileReader::ReadAt(std::size_t offset, void* dst, std::size_t n) {
    if (m_Fd < 0 || offset >= m_Size) return 0;
    n = std::min(n, m_Size - offset);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(m_Fd, static_cast<char*>(dst) + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    g_BytesRead.fetch_add(done, std::memory_order_relaxed);
    return done;
}

eFileRead ReadRegularFile(const std::string& nativePath, std::vector<uint8_t>& bytes, std::size_t maxBytes) {
    bytes.clear();
    cRegularFileReader file;
    const eFileRead opened = file.Open(nativePath, maxBytes);
    if (opened != eFileRead::Read) return opened;
    // What the size promised, and never more than was there to read.
    bytes.resize(file.Size());
    bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
    return eFileRead::Read;
}

bool ReadWholeFile(const std::string& nativePath, std::vector<uint8_t>& bytes, std::size_t maxBytes) {
    return ReadRegularFile(nativePath, bytes, maxBytes) == eFileRead::Read;
}

bool WriteFileAtomic(const std::string& nativePath, const void* data, std::size_t size, int* why) {
    if (nativePath.empty() || HoldsNul(nativePath)) return Fail(why, EINVAL);
    std::string target;
    int error = 0;
    if (!FileBehindLinks(nativePath, target, error)) return Fail(why, error);

    // A file the user may not write is not replaced, as a read-only file
    // refuses a save on the authors' system; a replaced file keeps its mode.
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode)) return Fail(why, EISDIR);
        if (!S_ISREG(old.st_mode)) return Fail(why, EINVAL);
        const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) return Fail(why, errno);
        ::close(probe);
    }

    const std::string folder = FolderOf(target);
    const std::string hash = TemporaryHashFor(target);
    RemoveUnheldTemporaries(folder, hash);
    std::string temporary;
    bool unnamed = false;
    const int fd = OpenTemporary(folder, hash, temporary, unnamed);
    if (fd < 0) return Fail(why, errno);
    if (replacing) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
    if (ok && unnamed && !GiveName(fd, folder, hash, temporary)) ok = false;
    // Renamed while the lock is held, so that no other save takes the file
    // for a leftover; what fsync accepted, close does not lose.
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = false;
    error = errno;
    if (!ok && !temporary.empty()) ::unlink(temporary.c_str());
    ::close(fd);
    if (!ok) return Fail(why, error);
    // The new name must survive a power cut as well as the new bytes.
    if (!SyncFolder(folder)) return Fail(why, errno);
    return true;
}

namespace {

constexpr int kLogFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The descriptor when it is a regular file; closed and -1 otherwise.
int KeepRegular(int fd) {
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool CreateFreshFile(const std::string& nativePath) {
    if (nativePath.empty() || HoldsNul(nativePath)) return false;
    struct stat st;
    if (::lstat(nativePath.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        ::unlink(nativePath.c_str());
    const int fd = KeepRegular(::open(nativePath.c_str(), kLogFlags | O_CREAT | O_TRUNC, 0666));
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool AppendToRegularFile(const std::string& nativePath, const void* data, std::size_t size) {
    if (nativePath.empty() || HoldsNul(nativePath)) return false;
    const int fd = KeepRegular(::open(nativePath.c_str(), kLogFlags | O_APPEND));
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const char* p = static_cast<const char*>(data);
    bool written = true;
    for (std::size_t done = 0; written && done < size;) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && written;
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
