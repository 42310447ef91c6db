#include "platform/ui/game_event_loop.h"

#include <SDL.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/input/virtual_keys.h"
#include "platform/video/presenter.h"

namespace platform::ui {

namespace {

// The longest the main thread goes without pumping while no frame comes:
// longer than a frame at 60 frames a second, so that while frames come
// (each hand-over wakes a pump, which starts this wait again) the timer
// wakes the main thread no more.
constexpr int kPumpIntervalMs = 20;

}  // namespace

void EnsureGuiApplication(int& argc, char** argv) {
    if (QCoreApplication::instance()) return;
    new QApplication(argc, argv);  // lives to the end of the process
}

struct cGameEventLoop::sImpl {
    platform::video::cSdlWindowPresenter* window = nullptr;
    std::function<void(const sGameWindowEvent&)> handler;
    std::function<void()> work;
    QObject receiver;
    QTimer timer;
    std::mutex wakeMutex;
    bool alive = true;
    std::atomic<bool> wakePending{false};
    struct sRun {
        QEventLoop* loop;
        const std::function<bool()>* done;
    };
    std::vector<sRun> runs;
    bool stopped = false;

    void CheckRuns() {
        for (const sRun& run : runs)
            if (stopped || (*run.done)()) run.loop->quit();
    }
    void Dispatch(const sGameWindowEvent& event) {
        if (handler) handler(event);
    }
    void HandleSdlEvent(const SDL_Event& e);
    void PumpSdl();
};

void cGameEventLoop::sImpl::HandleSdlEvent(const SDL_Event& e) {
    window->HandleEvent(&e);
    sGameWindowEvent event;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // While a dialog of the Game is up the window takes no key presses,
            // as an owner window is disabled under its modal dialog; a release
            // still passes, so no key stays held behind the dialog.
            if (e.type == SDL_KEYDOWN && QApplication::activeModalWidget()) return;
            event.kind = e.type == SDL_KEYDOWN ? sGameWindowEvent::KeyDown : sGameWindowEvent::KeyUp;
            event.virtualKey = platform::input::VirtualKeyFromScancode(e.key.keysym.scancode);
            event.repeat = e.key.repeat != 0;
            if (event.virtualKey != 0) Dispatch(event);
            return;
        case SDL_QUIT:
            event.kind = sGameWindowEvent::CloseRequested;
            Dispatch(event);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != window->WindowId()) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: event.kind = sGameWindowEvent::FocusGained; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: event.kind = sGameWindowEvent::FocusLost; break;
                case SDL_WINDOWEVENT_CLOSE: event.kind = sGameWindowEvent::CloseRequested; break;
                case SDL_WINDOWEVENT_MOVED:
                    event.kind = sGameWindowEvent::Moved;
                    event.x = e.window.data1;
                    event.y = e.window.data2;
                    break;
                default: return;
            }
            Dispatch(event);
            return;
        default:
            return;
    }
}

void cGameEventLoop::sImpl::PumpSdl() {
    if (!window || !window->IsOpen() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleSdlEvent(e);
        if (!window->IsOpen()) return;  // a handler closed the window
    }
    window->ShowPending();
}

cGameEventLoop::cGameEventLoop(platform::video::cSdlWindowPresenter* window) : m(new sImpl) {
    m->window = window;
    m->timer.setInterval(kPumpIntervalMs);
    // The timer only asks for a pump: a pump may open a modal loop (a dialog
    // the work shows), and Qt fires no timer again while its own timeout is
    // still being handled. The queued pumps go on inside that loop, so the
    // work (a close request among it) is still served.
    QObject::connect(&m->timer, &QTimer::timeout, &m->receiver, [this] { Wake(); });
    m->timer.start();
}

cGameEventLoop::~cGameEventLoop() {
    std::lock_guard<std::mutex> lock(m->wakeMutex);
    m->alive = false;
}

void cGameEventLoop::SetEventHandler(std::function<void(const sGameWindowEvent&)> handler) {
    m->handler = std::move(handler);
}

void cGameEventLoop::SetPumpWork(std::function<void()> work) { m->work = std::move(work); }

void cGameEventLoop::Wake() {
    std::lock_guard<std::mutex> lock(m->wakeMutex);
    if (!m->alive || m->wakePending.exchange(true)) return;
    QMetaObject::invokeMethod(
        &m->receiver,
        [this] {
            m->wakePending = false;
            Pump();
        },
        Qt::QueuedConnection);
}

void cGameEventLoop::Pump() {
    if (!m->stopped) m->timer.start();
    if (m->work) m->work();
    m->PumpSdl();
    m->CheckRuns();
}

void cGameEventLoop::RunUntil(const std::function<bool()>& done) {
    if (m->stopped || done()) return;
    QEventLoop loop;
    m->runs.push_back({&loop, &done});
    loop.exec();
    m->runs.pop_back();
}

void cGameEventLoop::Stop() {
    m->stopped = true;
    m->timer.stop();
    m->CheckRuns();
}

void CloseOpenDialogs() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QDialog* dialog = qobject_cast<QDialog*>(widget);
        if (!dialog || !dialog->isVisible()) continue;
        // The desktop's close request first: the Game's own dialogs, which
        // take no Escape, end with it as cancelled. A dialog that keeps
        // itself open against it (a box without a cancel button) is
        // rejected.
        dialog->close();
        if (dialog->isVisible()) dialog->reject();
    }
}

}  // namespace platform::ui
