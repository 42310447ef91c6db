/*
 * Runs one procedure per cThread on a std::thread and talks to it through a shared queue guarded
 * by one mutex and condition variable. Start makes the shared state and thread; the thread waits
 * until its handle is published before calling the procedure, which reads messages through
 * cThreadLink. Exit sets the stop flag, posts WM_QUIT, waits in bounded passes, then joins an
 * ended thread or hands it to a never-freed lingering list joined later.
 */
#include "lib/thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "lib/report_log.h"
#include "lib/win_types.h"

// State shared by the controlling side and the running procedure. The
// procedure holds its own reference, so a thread that outlives its cThread
// never touches freed memory.
struct sThreadShared {
    std::mutex mutex;
    std::condition_variable changed;  // a message arrived or the procedure ended
    std::deque<sThreadMessage> queue;
    bool stopRequested = false;
    bool published = false;  // the thread object holds the thread: it counts as running
    bool ended = false;
    uint32_t exitCode = 0;

    void Post(const sThreadMessage& message) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(message);
        }
        changed.notify_all();
    }
    // A procedure may have taken the quit in an inner loop (a load that pumps
    // the queue) and gone back to its outer loop: ask again, once.
    void RepeatQuit() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (const sThreadMessage& m : queue)
                if (m.message == win::WM_QUIT) return;
            queue.push_back({win::WM_QUIT, 0, 0});
        }
        changed.notify_all();
    }
    // True when the procedure has ended within the wait.
    bool WaitEnded(int waitMs) {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked before any wait, so 0 ms just reads ended; spurious wakeups are
        // absorbed by it.
        return changed.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return ended; });
    }
};

struct cThread::sHandle {
    std::thread thread;
    std::shared_ptr<sThreadShared> shared;
    uint32_t id = 0;
};

namespace {

// Read by ThreadStopBound at the start of each Exit, so a new bound applies to later stops only.
std::atomic<int> g_StopPasses{200};
std::atomic<int> g_StopPassWaitMs{1};
std::atomic<uint32_t> g_LastThreadId{0};

struct sLingering {
    std::thread thread;
    uint32_t id;
};

// Never destroyed: threads may linger from destructors of other statics.
std::mutex& LingeringMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
std::vector<sLingering>& Lingering() {
    static std::vector<sLingering>* list = new std::vector<sLingering>;
    return *list;
}

void AtExitJoin() { JoinLingeringThreads(); }

void AddLingering(std::thread thread, uint32_t id) {
    static std::once_flag registered;
    // call_once registers the atexit handler once, on the first thread that lingers.
    std::call_once(registered, [] { std::atexit(AtExitJoin); });
    std::lock_guard<std::mutex> lock(LingeringMutex());
    Lingering().push_back({std::move(thread), id});
}

}  // namespace

bool cThreadLink::PeekMessage(sThreadMessage& out) {
    std::lock_guard<std::mutex> lock(m_Shared.mutex);
    if (m_Shared.queue.empty()) return false;
    out = m_Shared.queue.front();
    m_Shared.queue.pop_front();
    return true;
}

bool cThreadLink::GetMessage(sThreadMessage& out) {
    std::unique_lock<std::mutex> lock(m_Shared.mutex);
    // Blocks with the mutex released until Post adds a message; a WM_QUIT is removed like any
    // other, so a second call waits for a new message.
    m_Shared.changed.wait(lock, [this] { return !m_Shared.queue.empty(); });
    out = m_Shared.queue.front();
    m_Shared.queue.pop_front();
    return out.message != win::WM_QUIT;
}

bool cThreadLink::StopRequested() const {
    std::lock_guard<std::mutex> lock(m_Shared.mutex);
    return m_Shared.stopRequested;
}

cThread::~cThread() { Exit(); }

std::shared_ptr<cThread::sHandle> cThread::Handle() const { return std::atomic_load(&m_Handle); }

bool cThread::Start(Procedure procedure) {
    // Exit clears m_Handle, so an old thread is joined or lingering before new shared state is
    // made.
    if (Handle()) Exit();
    if (!procedure) return false;
    auto handle = std::make_shared<sHandle>();
    handle->shared = std::make_shared<sThreadShared>();
    try {
        handle->thread = std::thread([shared = handle->shared, procedure = std::move(procedure)] {
            {
                // Whatever the procedure sets off (a request the main thread
                // answers at once) finds the thread running.
                std::unique_lock<std::mutex> lock(shared->mutex);
                shared->changed.wait(lock, [&] { return shared->published; });
            }
            cThreadLink link(*shared);
            const uint32_t code = procedure(link);
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                shared->exitCode = code;
                shared->ended = true;
            }
            shared->changed.notify_all();
        });
    } catch (const std::system_error&) {
        // The handle with its empty std::thread is dropped and m_Handle is left as it was.
        return false;
    }
    handle->id = ++g_LastThreadId;
    // Stored before published is set: the procedure cannot start, and so cannot trigger
    // PostMessage or IsRunning, before m_Handle holds this handle.
    std::atomic_store(&m_Handle, handle);
    {
        std::lock_guard<std::mutex> lock(handle->shared->mutex);
        handle->shared->published = true;
    }
    handle->shared->changed.notify_all();
    return true;
}

bool cThread::Resume() { return true; }

void cThread::RequestStop() {
    auto handle = Handle();
    if (!handle) return;
    {
        std::lock_guard<std::mutex> lock(handle->shared->mutex);
        handle->shared->stopRequested = true;
    }
    handle->shared->Post({win::WM_QUIT, 0, 0});
}

void cThread::Exit() {
    // Taken out at once: a second Exit running meanwhile finds no thread.
    auto handle = std::atomic_exchange(&m_Handle, std::shared_ptr<sHandle>());
    if (!handle) return;
    sThreadShared& shared = *handle->shared;
    Resume();
    ErrorLog("Exit A");
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.stopRequested = true;
    }
    shared.Post({win::WM_QUIT, 0, 0});
    ErrorLog("Exit B");
    ErrorLog("Exit C");
    const sThreadStopBound bound = ThreadStopBound();
    // A zero-length first check joins a thread that already returned without any wait.
    bool ended = shared.WaitEnded(0);
    for (int pass = 0; !ended && pass < bound.passes; ++pass) {
        ended = shared.WaitEnded(bound.passWaitMs);
        // After each missed pass WM_QUIT is queued again unless one still waits; the default 200
        // passes of 1 ms give about 200 ms before the thread lingers.
        if (!ended) shared.RepeatQuit();
    }
    ErrorLog("Exit D");
    if (ended) {
        handle->thread.join();
        // Kept in the object because the handle is dropped when Exit returns; ExitCode reads it
        // afterwards.
        m_nExitCode = shared.exitCode;
    } else {
        ReportLog("thread %u did not stop within %d ms; left running until program end",
                  handle->id, bound.passes * bound.passWaitMs);
        // The thread keeps its own reference to the shared state, so its queue and flags stay
        // valid while it lingers.
        AddLingering(std::move(handle->thread), handle->id);
    }
    ErrorLog("Exit E");
}

bool cThread::IsRunning() const { return Handle() != nullptr; }

bool cThread::HasEnded() const {
    auto handle = Handle();
    if (!handle) return true;
    std::lock_guard<std::mutex> lock(handle->shared->mutex);
    return handle->shared->ended;
}

uint32_t cThread::ExitCode() const {
    auto handle = Handle();
    if (handle) {
        std::lock_guard<std::mutex> lock(handle->shared->mutex);
        // The shared code counts only once ended is set; before that the last stored code is
        // returned.
        if (handle->shared->ended) return handle->shared->exitCode;
    }
    return m_nExitCode;
}

uint32_t cThread::Id() const {
    auto handle = Handle();
    return handle ? handle->id : 0;
}

bool cThread::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    auto handle = Handle();
    if (!handle) return false;
    handle->shared->Post({message, wParam, lParam});
    return true;
}

bool cThread::WaitPumping(const std::function<bool()>& pump, int pollWaitMs) {
    auto handle = Handle();
    if (!handle) return true;
    // Each turn waits up to pollWaitMs, then runs pump; a thread that ends by itself stays held,
    // so ExitCode can read its code.
    while (!handle->shared->WaitEnded(pollWaitMs)) {
        if (!pump()) {
            Exit();
            return false;
        }
    }
    return true;
}

void SetThreadStopBound(const sThreadStopBound& bound) {
    g_StopPasses = bound.passes;
    g_StopPassWaitMs = bound.passWaitMs;
}

sThreadStopBound ThreadStopBound() {
    sThreadStopBound bound;
    bound.passes = g_StopPasses;
    bound.passWaitMs = g_StopPassWaitMs;
    return bound;
}

int JoinLingeringThreads() {
    std::vector<sLingering> list;
    {
        std::lock_guard<std::mutex> lock(LingeringMutex());
        // Swapping the list out lets the joins run without the lock; threads lingering meanwhile
        // wait for the next call.
        list.swap(Lingering());
    }
    for (sLingering& entry : list) {
        ReportLog("waiting for thread %u to end", entry.id);
        entry.thread.join();
    }
    return static_cast<int>(list.size());
}
