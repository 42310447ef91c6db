#pragma once
// The Game's main thread: Qt's event loop (every dialog and box of the Game
// is a Qt window) with the SDL window's events pumped inside it. A pump runs
// whenever another thread wakes the loop (a frame handed over, a request
// queued) and 20 ms after the last pump when nothing woke it, inside a
// modal loop that a pump opened too; each pump handles the SDL events, runs
// the program's own work and shows the newest frame.
#include <functional>
#include <memory>

namespace platform::video {
class cSdlWindowPresenter;
}

namespace platform::ui {

// An event of the Game's window, as the shell handles it.
struct sGameWindowEvent {
    enum Kind { KeyDown, KeyUp, FocusGained, FocusLost, Moved, CloseRequested };
    Kind kind = KeyDown;
    int virtualKey = 0;   // KeyDown, KeyUp
    bool repeat = false;  // KeyDown held down
    int x = 0, y = 0;     // Moved: the client area's new position
};

// Makes the program's one Qt application if none exists yet (it lives to the
// end of the process). The arguments must outlive it.
void EnsureGuiApplication(int& argc, char** argv);

// Ends every open dialog and box of the Game (each answers as if cancelled):
// they belong to the main window, which is going away.
void CloseOpenDialogs();

class cGameEventLoop {
public:
    // Main thread, with the Qt application made. The window (not owned) may
    // be null or closed: then only the program's work is pumped.
    explicit cGameEventLoop(platform::video::cSdlWindowPresenter* window);
    ~cGameEventLoop();
    cGameEventLoop(const cGameEventLoop&) = delete;
    cGameEventLoop& operator=(const cGameEventLoop&) = delete;

    void SetEventHandler(std::function<void(const sGameWindowEvent&)> handler);
    // Runs first in every pump.
    void SetPumpWork(std::function<void()> work);

    // Any thread: the main thread pumps as soon as it can.
    void Wake();
    // Main thread: turns Qt's event loop, pumping, until `done` answers true
    // (asked after every pump) or Stop is called.
    void RunUntil(const std::function<bool()>& done);
    // Main thread: ends every RunUntil that is turning.
    void Stop();
    // Main thread: one pump now.
    void Pump();

private:
    struct sImpl;
    std::unique_ptr<sImpl> m;
};

}  // namespace platform::ui
