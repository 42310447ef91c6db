/*
 * Keeps the library's program-wide hooks behind one mutex: the close hook, the main-thread poster
 * and a fallback task queue. It also keeps a per-thread record of the close request being handled
 * and a message box seam with a headless default. Each hook is copied under the lock and called
 * outside it, so a hook may install hooks, post tasks or ask another close without deadlocking.
 */
#include "lib/app_hooks.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/text/cp932.h"

namespace {

std::mutex g_HookMutex;
std::function<void()> g_CloseHook;
// The close request the hook on this thread is handling.
struct sCloseRequest {
    std::string reason;
    bool badData = false;
    bool shown = false;  // the caller told the bad data in a box of its own
};
// Kept per thread, so a hook sees only the request that called it; the value is left unchanged
// when no hook is installed.
thread_local sCloseRequest t_CloseRequest;
std::function<void(std::function<void()>)> g_MainThreadPoster;
std::deque<std::function<void()>> g_MainThreadTasks;

class cHeadlessMessageBox : public cMessageBoxSeam {
public:
    // Answers without waiting: a yes/no box gets No, yes/no/cancel and OK/cancel boxes get Cancel,
    // and any other type gets OK.
    int Show(win::HWND, const std::string& text, const std::string& caption, unsigned type) override {
        std::fprintf(stderr, "[%s] %s\n", platform::Cp932ToUtf8(caption).c_str(),
                     platform::Cp932ToUtf8(text).c_str());
        switch (type & win::MB_TYPEMASK) {
            case win::MB_YESNO:
                return win::IDNO;
            case win::MB_YESNOCANCEL:
            case win::MB_OKCANCEL:
                return win::IDCANCEL;
            default:
                return win::IDOK;
        }
    }
};

cHeadlessMessageBox g_HeadlessBox;
cMessageBoxSeam* g_Seam = nullptr;

}  // namespace

std::function<void()> SetMainWindowCloseHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(g_HookMutex);
    std::swap(g_CloseHook, hook);
    return hook;
}

namespace {

void RequestClose(sCloseRequest request) {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_HookMutex);
        hook = g_CloseHook;
    }
    if (!hook) return;
    // A hook may itself ask again.
    const sCloseRequest previous = std::exchange(t_CloseRequest, std::move(request));
    hook();
    t_CloseRequest = previous;
}

}  // namespace

void RequestMainWindowClose(const std::string& reason) { RequestClose({reason, false, false}); }

void RequestCloseForBadData(const std::string& reason, eBadDataBox box) {
    RequestClose({reason, true, box == eBadDataBox::Shown});
}

const std::string& CloseRequestReason() { return t_CloseRequest.reason; }

bool CloseRequestIsForBadData() { return t_CloseRequest.badData; }

bool CloseRequestBadDataShown() { return t_CloseRequest.shown; }

std::function<void(std::function<void()>)> SetMainThreadPoster(std::function<void(std::function<void()>)> poster) {
    std::lock_guard<std::mutex> lock(g_HookMutex);
    std::swap(g_MainThreadPoster, poster);
    return poster;
}

// The poster runs outside the lock. Without a poster, the task waits in g_MainThreadTasks until
// RunMainThreadTasks takes it.
void PostToMainThread(std::function<void()> task) {
    std::function<void(std::function<void()>)> poster;
    {
        std::lock_guard<std::mutex> lock(g_HookMutex);
        if (!g_MainThreadPoster) {
            g_MainThreadTasks.push_back(std::move(task));
            return;
        }
        poster = g_MainThreadPoster;
    }
    poster(std::move(task));
}

// The lock is dropped while each task runs, so a task may post more; the same call runs those too
// and counts them.
int RunMainThreadTasks() {
    int ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(g_HookMutex);
            if (g_MainThreadTasks.empty()) return ran;
            task = std::move(g_MainThreadTasks.front());
            g_MainThreadTasks.pop_front();
        }
        task();
        ++ran;
    }
}

cMessageBoxSeam* SetMessageBoxSeam(cMessageBoxSeam* seam) { return std::exchange(g_Seam, seam); }

cMessageBoxSeam& MessageBoxSeam() { return g_Seam ? *g_Seam : g_HeadlessBox; }
