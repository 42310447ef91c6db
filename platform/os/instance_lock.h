#pragma once
// A program's single-instance lock: a lock file (flock) that holds the process
// id of its holder. The kernel frees the lock when the holder ends, however it
// ends, so a crashed program never blocks the next start.
#include <string>

namespace platform {

enum class LockResult {
    Taken,        // this process holds the lock now
    Held,         // another process holds it
    Unavailable,  // no lock file can be had: no folder of the user's own holds one
};

class cInstanceLock {
public:
    explicit cInstanceLock(std::string nativePath) : m_Path(std::move(nativePath)) {}
    ~cInstanceLock() { Release(); }
    cInstanceLock(const cInstanceLock&) = delete;
    cInstanceLock& operator=(const cInstanceLock&) = delete;

    // Takes the lock and writes our process id into the file. An entry at
    // the lock's name that is not the user's own lock file (another user's
    // file, a FIFO, a link, a second name of some file) is removed first,
    // in a folder nobody else may write into; a link's target is never
    // opened for writing.
    LockResult TryTake();
    // The process id the file names, 0 when it names none.
    int HolderPid() const;
    void Release();
    bool IsHeld() const { return m_Fd >= 0; }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    int m_Fd = -1;
};

// Where a lock named `name` lives: in the user's private folder
// (PrivateRuntimeFolder), so that no other user can put a file in its place;
// empty when there is none (the lock is then unavailable).
std::string InstanceLockPath(const std::string& runtimeFolder, const std::string& name);

enum class ProcessSignal { Terminate, Kill };
// False when the process does not exist or refuses the signal.
bool SignalProcess(int pid, ProcessSignal signal);

}  // namespace platform
