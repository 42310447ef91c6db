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
// file of ours: in a shared temporary folder another user could have placed it.
int OpenOwnFile(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

LockResult cInstanceLock::TryTake() {
    if (m_Fd >= 0) return LockResult::Taken;
    const int fd = OpenOwnFile(m_Path, O_RDWR | O_CREAT);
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
