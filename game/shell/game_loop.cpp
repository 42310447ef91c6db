/*
 * Keeps one gate state, guarded by a single mutex and condition variable, that every frame thread
 * checks. GameLoop drains its thread messages, waits in WaitUntilActive for an active window, then
 * ticks the program. PassFrameGate reports the finished frame to the observer, blocks while
 * suspended or held, then counts and announces the next frame. SetAppActive,
 * Suspend/ResumeGameThreads, HoldAfter and Close change the state and notify the condition so that
 * waiters check again. Close stays in force until the next Open resets everything.
 */
#include "game/shell/game_loop.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "game/shell/game_globals.h"
#include "game/shell/game_program.h"
#include "lib/app_hooks.h"
#include "lib/frame_timer.h"
#include "lib/thread.h"
#include "lib/win_types.h"
#include "platform/os/process.h"

namespace {

struct sGate {
    std::mutex mutex;
    std::condition_variable changed;  // activity, suspension, hold or close changed
    std::function<void()> wake;
    cFrameObserver* observer = nullptr;
    int frames = 0;
    int suspended = 0;
    // -1 means no hold; otherwise frames stop once the count reaches this value.
    int holdAfter = -1;
    bool held = false;
    bool closing = false;

    // With holdAfter 3, frames 2 still lets the third frame start, while frames 3 holds the
    // fourth.
    bool Holding() const { return holdAfter >= 0 && frames >= holdAfter; }
};

sGate& Gate() {
    static sGate* gate = new sGate;  // threads left running at exit may still pass it
    return *gate;
}

}  // namespace

bool WaitUntilActive(cThreadLink& link) {
    sGate& g = Gate();
    std::unique_lock<std::mutex> lock(g.mutex);
    for (;;) {
        if (g.closing || link.StopRequested()) return false;
        if (g_AppActive.load() != 0) return true;
        // The close wakes this wait; the bound only covers a stop that came
        // from elsewhere.
        g.changed.wait_for(lock, std::chrono::milliseconds(100));
    }
}

uint32_t GameLoop(cThreadLink& link) {
    for (;;) {
        sThreadMessage message;
        while (link.PeekMessage(message))
            if (message.message == win::WM_QUIT) return 1;
        if (!WaitUntilActive(link)) return 1;
        // A tick answering 0 ends the game, so the thread asks the window to close and stops
        // itself.
        if (GameProgram().tick() == 0) {
            RequestMainWindowClose();
            return 1;
        }
    }
}

void SetAppActive(bool active) {
    sGate& g = Gate();
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        g_AppActive = active ? 1 : 0;
    }
    g.changed.notify_all();
}

bool PassFrameGate() {
    sGate& g = Gate();
    std::unique_lock<std::mutex> lock(g.mutex);
    if (g.closing) return false;
    cFrameObserver* observer = g.observer;
    if (observer && g.frames > 0) {
        const int ended = g.frames;
        // The lock is dropped around the observer so that it can call Frames or HoldAfter on this
        // non-recursive mutex without deadlocking.
        lock.unlock();
        observer->FrameEnded(ended);
        lock.lock();
    }
    while (!g.closing && (g.suspended > 0 || g.Holding())) {
        const bool heldNow = g.Holding();
        // Wake runs only when the held state flips, so the main thread pumps once per change and
        // can see IsHeld.
        if (heldNow != g.held) {
            g.held = heldNow;
            if (g.wake) g.wake();
        }
        g.changed.wait(lock);
    }
    g.held = false;
    if (g.closing) return false;
    // Frames are numbered from 1, and the count rises only after the wait has ended.
    const int starting = ++g.frames;
    lock.unlock();
    if (observer) observer->FrameStarting(starting);
    return true;
}

bool WaitForNextFrame(unsigned fps) {
    if (!PassFrameGate()) return false;
    while (!WaitFrame(fps)) TimerSleep(FrameTimeLeft(fps));
    return true;
}

void SuspendGameThreads() {
    sGate& g = Gate();
    std::lock_guard<std::mutex> lock(g.mutex);
    ++g.suspended;
}

void ResumeGameThreads() {
    sGate& g = Gate();
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        // An unmatched Resume leaves the count at 0 instead of going negative.
        if (g.suspended > 0) --g.suspended;
    }
    g.changed.notify_all();
}

bool ShellClosing() {
    sGate& g = Gate();
    std::lock_guard<std::mutex> lock(g.mutex);
    return g.closing;
}

bool GameThreadPump() { return !ShellClosing(); }

bool MainThreadLoadPump() { return !platform::TerminateRequestWaiting(); }

namespace frame_gate {

void Open(std::function<void()> wake, cFrameObserver* observer) {
    sGate& g = Gate();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.wake = std::move(wake);
    g.observer = observer;
    g.frames = 0;
    g.suspended = 0;
    g.holdAfter = -1;
    g.held = false;
    g.closing = false;
}

void Close() {
    sGate& g = Gate();
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        g.closing = true;
        // Cleared so that no waiter wakes the main loop after the close.
        g.wake = nullptr;
    }
    g.changed.notify_all();
}

int Frames() {
    sGate& g = Gate();
    std::lock_guard<std::mutex> lock(g.mutex);
    return g.frames;
}

void HoldAfter(int frame) {
    sGate& g = Gate();
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        g.holdAfter = frame;
        // Moving the hold past the current count clears held at once, so IsHeld answers false
        // before the waiter runs.
        if (!g.Holding()) g.held = false;
    }
    g.changed.notify_all();
}

bool IsHeld() {
    sGate& g = Gate();
    std::lock_guard<std::mutex> lock(g.mutex);
    return g.held;
}

}  // namespace frame_gate
