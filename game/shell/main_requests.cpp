/*
 * Carries work from other threads to the main thread through one mutex-guarded queue. Each item is
 * either a post (a task run and forgotten) or a send (work whose answer a waiting thread reads).
 * Serve pops items in order, and for a send stores the answer and done flag under the same mutex
 * before notifying the shared condition variable. Open must run on the main thread before anything
 * is queued. Close drops queued items and wakes every waiter. Numbered requests go through a
 * separate handler map under its own mutex.
 */
#include "game/shell/main_requests.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "game/shell/game_globals.h"
#include "game/video/dd_restore.h"

namespace {

// One send: the waiting thread reads `answer` once `done` is set.
struct sSend {
    std::function<intptr_t()> work;
    bool done = false;
    intptr_t answer = 0;
};

struct sItem {
    std::shared_ptr<sSend> send;  // null for a post
    std::function<void()> task;
};

struct sQueue {
    std::mutex mutex;
    std::condition_variable answered;
    std::deque<sItem> items;
    std::function<void()> wake;
    std::thread::id mainThread;
    bool open = false;
    bool closed = false;
};

sQueue& Queue() {
    static sQueue* queue = new sQueue;  // threads left running at exit may still ask
    return *queue;
}

std::mutex g_HandlerMutex;
std::map<uint32_t, RequestHandler>& Handlers() {
    static std::map<uint32_t, RequestHandler> handlers;
    return handlers;
}

// Queues an item and wakes the main thread; false once the queue is closed.
bool Enqueue(sItem item) {
    sQueue& q = Queue();
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (!q.open || q.closed) return false;
        q.items.push_back(std::move(item));
        // The wake function is copied and called after unlocking, so it may itself take locks or
        // queue work.
        wake = q.wake;
    }
    if (wake) wake();
    return true;
}

intptr_t RunHandler(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    RequestHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_HandlerMutex);
        auto it = Handlers().find(message);
        // The handler is copied out so it runs without g_HandlerMutex held; an unknown message
        // answers 0.
        if (it != Handlers().end()) handler = it->second;
    }
    return handler ? handler(wParam, lParam) : 0;
}

}  // namespace

bool IsMainThread() {
    sQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.open && q.mainThread == std::this_thread::get_id();
}

intptr_t RunOnMainThread(std::function<intptr_t()> work) {
    sQueue& q = Queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (!q.open || q.closed) return 0;
    }
    // The main thread runs the work inline: queuing and waiting there would block the only thread
    // that serves the queue.
    if (IsMainThread()) return work();
    // Shared ownership keeps the record alive for Serve even after a closing program has let this
    // sender return.
    auto send = std::make_shared<sSend>();
    send->work = std::move(work);
    if (!Enqueue({send, nullptr})) return 0;
    std::unique_lock<std::mutex> lock(q.mutex);
    // Senders share one condition variable, so each checks its own done flag; closing wakes all of
    // them, and one still not done answers 0.
    q.answered.wait(lock, [&] { return send->done || q.closed; });
    return send->done ? send->answer : 0;
}

void PostToMainThreadQueue(std::function<void()> task) { Enqueue({nullptr, std::move(task)}); }

intptr_t SendMainRequest(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return RunOnMainThread([message, wParam, lParam] { return RunHandler(message, wParam, lParam); });
}

void SetRequestHandler(uint32_t message, RequestHandler handler) {
    std::lock_guard<std::mutex> lock(g_HandlerMutex);
    if (handler)
        Handlers()[message] = std::move(handler);
    else
        Handlers().erase(message);
}

void ResetRequestHandlers() {
    {
        std::lock_guard<std::mutex> lock(g_HandlerMutex);
        Handlers().clear();
    }
    // A bad index reports through the checked access, asks to close and
    // plays entry 0.
    SetRequestHandler(kRequestSoundEffect, [](uintptr_t wParam, intptr_t) -> intptr_t {
        DS_Play(&g_SoundList.At(static_cast<int>(wParam)), 0);
        return 0;
    });
    SetRequestHandler(kRequestRestoreDevice, [](uintptr_t, intptr_t) -> intptr_t {
        DDRestoreSurface();
        return 0;
    });
}

void PlaySystemSe(int n) { SendMainRequest(kRequestSoundEffect, static_cast<uintptr_t>(n), 0); }

void PlayUserSe(uint16_t n) {
    if (n == 0) return;
    // Database sounds follow the list's system entries: n 3 plays entry 19.
    SendMainRequest(kRequestSoundEffect, static_cast<uintptr_t>(n) + 16, 0);
}

namespace main_queue {

void Open(std::function<void()> wake) {
    sQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    // Clearing the items and the closed flag lets a later run reopen the queue after Close.
    q.items.clear();
    q.wake = std::move(wake);
    q.mainThread = std::this_thread::get_id();
    q.open = true;
    q.closed = false;
}

void Serve() {
    sQueue& q = Queue();
    for (;;) {
        sItem item;
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            if (q.items.empty() || q.closed) return;
            item = std::move(q.items.front());
            q.items.pop_front();
        }
        if (!item.send) {
            item.task();
            continue;
        }
        // The work runs without the mutex so it may post or send; its sends run at once on this
        // thread, and its posts are picked up by this same loop.
        const intptr_t answer = item.send->work();
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            item.send->answer = answer;
            item.send->done = true;
        }
        q.answered.notify_all();
    }
}

void Close() {
    sQueue& q = Queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.closed = true;
        // Queued sends are dropped without running; their senders wake on closed and answer 0.
        q.items.clear();
        q.wake = nullptr;
    }
    q.answered.notify_all();
}

bool IsClosed() {
    sQueue& q = Queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return !q.open || q.closed;
}

}  // namespace main_queue
