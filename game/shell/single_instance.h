#pragma once
// One Game at a time. The first start holds the lock "ゲーム"; a second start
// asks whether to end the running one. The running Game is ended only when
// its program file carries the Game's mark (so the Editor, or a stranger
// that reused the process id, is never touched): first with a termination
// request, which the Game takes as a close, then, if it has not let go of the
// lock within 500 ms, for good.
#include <memory>
#include <string>

// The operating system as the rule sees it (a test gives its own).
class cInstanceOs {
public:
    enum class eLock { Taken, Held, Unavailable };
    virtual ~cInstanceOs() = default;
    virtual eLock TryLock() = 0;
    // The process id the lock names, 0 when it names none.
    virtual int HolderPid() = 0;
    virtual bool IsGameProcess(int pid) = 0;
    // False when the process refuses the signal or no longer exists.
    virtual bool Terminate(int pid) = 0;
    virtual bool Kill(int pid) = 0;
    // Takes the lock within the time; false when it stayed held.
    virtual bool WaitForLock(int ms) = 0;
    virtual void Unlock() = 0;
};

// The real one: the lock file "<runtime folder>/torvex4-game.lock" (the
// temporary folder, with the user id, when there is no runtime folder).
std::unique_ptr<cInstanceOs> MakeInstanceOs(const std::string& runtimeFolder);

// True when this start may go on (holding the lock, or without one when the
// lock file cannot be used at all, which the report log and a box say);
// false when it must end (status 0).
bool AcquireGameInstance(cInstanceOs& os);
