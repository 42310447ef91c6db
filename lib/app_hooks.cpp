#include "lib/app_hooks.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/text/cp932.h"

namespace {

std::mutex g_HookMutex;
std::function<void()> g_CloseHook;
thread_local std::string t_CloseReason;
thread_local bool t_CloseForBadData = false;
thread_local bool t_BadDataShown = false;
std::function<void(std::function<void()>)> g_MainThreadPoster;
std::deque<std::function<void()>> g_MainThreadTasks;

class cHeadlessMessageBox : public cMessageBoxSeam {
public:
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

void RequestClose(const std::string& reason, bool badData, bool shown) {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_HookMutex);
        hook = g_CloseHook;
    }
    if (!hook) return;
    // A hook may itself ask again.
    const std::string previousReason = std::exchange(t_CloseReason, reason);
    const bool previousBadData = std::exchange(t_CloseForBadData, badData);
    const bool previousShown = std::exchange(t_BadDataShown, shown);
    hook();
    t_CloseReason = previousReason;
    t_CloseForBadData = previousBadData;
    t_BadDataShown = previousShown;
}

}  // namespace

void RequestMainWindowClose(const std::string& reason) { RequestClose(reason, false, false); }

void RequestCloseForBadData(const std::string& reason, eBadDataBox box) {
    RequestClose(reason, true, box == eBadDataBox::Shown);
}

const std::string& CloseRequestReason() { return t_CloseReason; }

bool CloseRequestIsForBadData() { return t_CloseForBadData; }

bool CloseRequestBadDataShown() { return t_BadDataShown; }

std::function<void(std::function<void()>)> SetMainThreadPoster(std::function<void(std::function<void()>)> poster) {
    std::lock_guard<std::mutex> lock(g_HookMutex);
    std::swap(g_MainThreadPoster, poster);
    return poster;
}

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
