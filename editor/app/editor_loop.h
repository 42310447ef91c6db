#pragma once
// The Editor's main loop: Qt's event loop, with the frame window's idle step
// run once after each batch of events from outside (input, activation,
// window changes, posted tasks), never for the repaints and timers it
// caused itself. While the database window shows an animated page a timer
// runs it at 60 passes a second of the program clock instead; while the
// Editor is not the active application it never runs. Nothing spins.
//
// The loop feeds the frame the application's activation and the main
// window's return from its minimised state, and carries the tasks posted to
// the main thread (PostToMainThread).
#include <memory>

class cFrameWnd;

class cEditorLoop {
public:
    // Main thread, with the Qt application made. Installs the main-thread
    // poster; the one it replaced comes back when the loop goes.
    explicit cEditorLoop(cFrameWnd& frame);
    ~cEditorLoop();
    cEditorLoop(const cEditorLoop&) = delete;
    cEditorLoop& operator=(const cEditorLoop&) = delete;

    // Turns until Exit; answers Exit's code (at once when Exit came first).
    int Run();
    void Exit(int code);

    // What the pacing timer runs: a pass when the next frame time has come,
    // then the timer set for the one after (tests with an injected clock
    // call it in place of the timer).
    void PaceTick();

private:
    struct sImpl;
    std::unique_ptr<sImpl> m;
};
