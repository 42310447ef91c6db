#pragma once
// One worker thread with a message queue of its own. Stopping is cooperative:
// Exit asks the thread to stop (a WM_QUIT in its queue and a stop flag) and
// joins it. A thread is never killed; one that does not stop within the bound
// is logged, handed to a list of lingering threads and joined at program end.
//
// The object is driven by one controlling thread (the one that starts it);
// PostMessage may come from any thread, and so may Exit: when two threads
// stop the same thread at once (a closing program and the thread that
// started it), one of them joins it and the other returns at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// One message of a thread's queue; message numbers are the Windows ones
// (win::WM_QUIT, win::WM_APP, ...).
struct sThreadMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

struct sThreadShared;

// What a running thread procedure sees of its own thread.
class cThreadLink {
public:
    explicit cThreadLink(sThreadShared& shared) : m_Shared(shared) {}
    // Removes the first waiting message; false when the queue is empty.
    bool PeekMessage(sThreadMessage& out);
    // Waits for a message and removes it; false when it is WM_QUIT.
    bool GetMessage(sThreadMessage& out);
    // Set by Exit; long jobs check it at their natural boundaries.
    bool StopRequested() const;

private:
    sThreadShared& m_Shared;
};

class cThread {
public:
    // Runs on the new thread; its result is the thread's exit code.
    using Procedure = std::function<uint32_t(cThreadLink&)>;

    cThread() = default;
    ~cThread();  // stops a running thread with Exit
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // Starts the procedure on a new thread with an empty queue. A thread still
    // held from an earlier start is stopped first. False when no thread can
    // be created (or there is no procedure); nothing is kept then.
    bool Start(Procedure procedure);
    // Lets a suspended thread go on. No thread is ever suspended here (a
    // pause would be cooperative, like the stop), so it only answers true.
    bool Resume();
    // Asks the thread to stop (stop flag and WM_QUIT) without waiting.
    void RequestStop();
    // The bounded stop protocol; nothing without a thread. Afterwards no
    // thread is held and the object can start again.
    void Exit();

    // A thread is held: started and not yet stopped with Exit.
    bool IsRunning() const;
    // Its procedure has returned (true when no thread is held).
    bool HasEnded() const;
    // The exit code of the last thread that ended (0 before any).
    uint32_t ExitCode() const;
    // Number of the held thread (1, 2, ... in starting order), 0 without one.
    uint32_t Id() const;

    // Appends a message to the thread's queue; false when no thread is held.
    bool PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

    // Waits until the thread has ended while the caller's own loop keeps
    // turning: between short waits `pump` runs the caller's events and answers
    // false when its loop was asked to quit; the thread is then stopped with
    // Exit and the result is false. True when the thread ended by itself (it
    // is still held, so ExitCode can be read; Exit then only joins it).
    bool WaitPumping(const std::function<bool()>& pump, int pollWaitMs = 10);

private:
    struct sHandle;
    std::shared_ptr<sHandle> Handle() const;

    // Null while no thread is held. Read and replaced with the atomic
    // shared_ptr functions, so PostMessage from another thread is safe.
    std::shared_ptr<sHandle> m_Handle;
    std::atomic<uint32_t> m_nExitCode{0};
};

// How long Exit waits for a thread it asked to stop: up to `passes` waits of
// `passWaitMs` each, asking again after each (200 x 1 ms by default).
struct sThreadStopBound {
    int passes = 200;
    int passWaitMs = 1;
};
void SetThreadStopBound(const sThreadStopBound& bound);
sThreadStopBound ThreadStopBound();

// Joins every thread that outlived its stop bound, logging each; returns how
// many there were. The programs call it at the end of their shutdown; it also
// runs at process exit.
int JoinLingeringThreads();
