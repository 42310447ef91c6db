/*
 * Applies the single-instance rule over a file lock. cRealInstanceOs wraps the platform lock and
 * process signals, and AcquireGameInstance drives them through the cInstanceOs interface, so a
 * test can supply its own. When the lock is held, a yes/no box decides; on yes the holder is
 * terminated, then killed if the lock is still not free after the wait.
 */
#include "game/shell/single_instance.h"

#include <chrono>
#include <thread>

#include "lib/instance_check.h"
#include "lib/message_box.h"
#include "platform/os/instance_lock.h"
#include "platform/os/program_note.h"

namespace {

constexpr int kLockWaitMs = 500;
const char* const kCaption = "二重起動";

class cRealInstanceOs : public cInstanceOs {
public:
    explicit cRealInstanceOs(const std::string& runtimeFolder)
        : m_Lock(platform::InstanceLockPath(runtimeFolder, "torvex4-game")) {}

    eLock TryLock() override {
        switch (m_Lock.TryTake()) {
            case platform::LockResult::Taken: return eLock::Taken;
            case platform::LockResult::Held: return eLock::Held;
            // Any lock result other than taken or held maps to Unavailable.
            default: return eLock::Unavailable;
        }
    }
    int HolderPid() override { return m_Lock.HolderPid(); }
    // Only a process whose program note reads as the game is signalled.
    bool IsGameProcess(int pid) override { return platform::ReadProcessProgramNote(pid) == "GAME"; }
    bool Terminate(int pid) override { return platform::SignalProcess(pid, platform::ProcessSignal::Terminate); }
    bool Kill(int pid) override { return platform::SignalProcess(pid, platform::ProcessSignal::Kill); }
    bool WaitForLock(int ms) override {
        // Another process lets go: this waits on it, not on the game's clock.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // Polls every 5 ms until the lock is taken or the deadline passes; with ms 0 it still
        // makes one attempt.
        for (;;) {
            if (m_Lock.TryTake() == platform::LockResult::Taken) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void Unlock() override { m_Lock.Release(); }

private:
    platform::cInstanceLock m_Lock;
};

bool EndFailed() {
    ShowMessageBox(nullptr, "プログラムの終了に失敗しました。", kCaption, win::MB_OK);
    return false;
}

}  // namespace

std::unique_ptr<cInstanceOs> MakeInstanceOs(const std::string& runtimeFolder) {
    return std::make_unique<cRealInstanceOs>(runtimeFolder);
}

bool AcquireGameInstance(cInstanceOs& os) {
    switch (os.TryLock()) {
        case cInstanceOs::eLock::Taken:
            return true;
        // The start goes on without a lock after the report.
        case cInstanceOs::eLock::Unavailable:
            ReportInstanceCheckUnavailable();
            return true;
        case cInstanceOs::eLock::Held:
            break;
    }
    const int answer = ShowMessageBox(nullptr, "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？",
                                      kCaption, win::MB_YESNO);
    if (answer != win::IDYES) return false;
    const int pid = os.HolderPid();
    // A missing holder id, a process not marked as the game, or a refused terminate each end at
    // the failure box without a retry.
    if (pid <= 0 || !os.IsGameProcess(pid) || !os.Terminate(pid)) return EndFailed();
    if (os.WaitForLock(kLockWaitMs)) return true;
    // Kill's result is ignored; only whether the lock frees decides.
    os.Kill(pid);
    if (os.WaitForLock(kLockWaitMs)) return true;
    return EndFailed();
}
