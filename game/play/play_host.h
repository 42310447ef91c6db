#pragma once
// What the play scene asks of the process that runs it: the frames of its
// held loops (pause, waits, ranking board), the close, the main thread's
// sounds, music and name entry, the replay keys and the reload of a free
// stage file. The shell installs its own when the process starts (and the
// tests' fresh state before every test); until then a host without a
// process stands in: never closing, always active, frames without waits,
// nothing to restore or show, silent, no replay keys, no stage to reload.
#include <cstdint>
#include <functional>

class cThreadLink;

struct sPlayHost {
    // The program's close has begun.
    std::function<bool()> closing = [] { return false; };
    // A held loop's thread waits while the window is inactive; false when it
    // must stop.
    std::function<bool(cThreadLink&)> waitUntilActive = [](cThreadLink&) { return true; };
    // Waits for the next frame time; false when the program is closing.
    std::function<bool()> waitNextFrame = [] { return true; };
    // Surface path: brings lost surfaces back; false when it cannot.
    std::function<bool()> restoreSurfaces = [] { return true; };
    // Shows the back buffer.
    std::function<void()> present = [] {};
    // While the scene waits for a held loop's thread: on the main thread (a
    // test that runs the scene there) serves the requests that thread sends.
    std::function<void()> serveRequests = [] {};
    // Entry n of the sound-effect list (the system effects 0 to 16), and
    // database sound n (0 plays nothing).
    std::function<void(int n)> playSystemSe = [](int) {};
    std::function<void(uint16_t n)> playUserSe = [](uint16_t) {};
    // The stage music of a music code (with its bgm of code 4).
    std::function<void(int code, int bgm)> playMusic = [](int, int) {};
    // The name-entry dialog over the scene's registration name; returns once
    // it has closed.
    std::function<void()> enterName = [] {};
    // F1 or F2 saves a recording: 1 when the frame ends there.
    std::function<int()> replayHotKeys = [] { return 0; };
    // Free play of one stage file: reads the file again for the next start;
    // false when it cannot be read.
    std::function<bool()> reloadStageFile = [] { return true; };
    // What a close does to the scene while the pause thread holds it.
    std::function<void(std::function<void()> quit)> setPauseQuitHook = [](std::function<void()>) {};
};

// The host of the play scenes from now on.
void SetPlayHost(sPlayHost host);
// The host installed (the stand-in until the shell installs its own).
sPlayHost& PlayHost();
