#include "platform/os/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/os/runtime_folder.h"

namespace platform {

namespace {

// Opens the lock file without following a link, and only when it is a plain
// file of ours with no other name: another user could have put an entry at
// its name, or a link to a file of ours elsewhere, while the folder was open.
// Without blocking: a FIFO at the name must not keep the open waiting.
int OpenOwnFile(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid() || st.st_nlink != 1) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Removes what lies at the lock's name when it is not the user's own lock
// file: an entry another user planted (a file, a FIFO, a link: only the
// entry goes, never what a link names). Only in a folder of the user's that
// nobody else may write into, so nothing can take its place again. True
// when the name is free now, or holds a lock file of ours again (another
// start of ours made it meanwhile).
bool ClearPlantedEntry(const std::string& path) {
    if (!IsClosedFolder(FolderOf(path))) return false;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISREG(st.st_mode) && st.st_uid == getuid() && st.st_nlink == 1) return true;  // ours: not planted
    return unlink(path.c_str()) == 0 || (errno == EISDIR && rmdir(path.c_str()) == 0);
}

}  // namespace

LockResult cInstanceLock::TryTake() {
    if (m_Fd >= 0) return LockResult::Taken;
    if (m_Path.empty()) return LockResult::Unavailable;  // no folder of the user's own
    int fd = OpenOwnFile(m_Path, O_RDWR | O_CREAT);
    if (fd < 0 && ClearPlantedEntry(m_Path)) fd = OpenOwnFile(m_Path, O_RDWR | O_CREAT);
    if (fd < 0) return LockResult::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? LockResult::Held : LockResult::Unavailable;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        close(fd);
        return LockResult::Unavailable;
    }
    m_Fd = fd;
    return LockResult::Taken;
}

int cInstanceLock::HolderPid() const {
    const int fd = OpenOwnFile(m_Path, O_RDONLY);
    if (fd < 0) return 0;
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    close(fd);
    if (got <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 && pid <= 0x7FFFFFFF ? static_cast<int>(pid) : 0;
}

void cInstanceLock::Release() {
    if (m_Fd < 0) return;
    close(m_Fd);  // closing frees the lock; the file stays for the next holder
    m_Fd = -1;
}

std::string InstanceLockPath(const std::string& runtimeFolder, const std::string& name) {
    const std::string folder = PrivateRuntimeFolder(runtimeFolder);
    return folder.empty() ? std::string() : folder + "/" + name + ".lock";
}

bool SignalProcess(int pid, ProcessSignal signal) {
    if (pid <= 0) return false;
    return kill(pid, signal == ProcessSignal::Kill ? SIGKILL : SIGTERM) == 0;
}

}  // namespace platform
