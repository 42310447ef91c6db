#pragma once
// The game thread and the frame gate. The game thread runs the program's
// tick while the window is active and sleeps on a condition while it is not.
// Every frame wait (of the game, pause and ranking threads) passes the frame
// gate first: it holds the frame while the game threads are suspended (a
// dialog of the main thread owns the screen) or while a headless driver holds
// the game between steps, and lets every wait through once the program is
// closing.
#include <cstdint>
#include <functional>

class cThreadLink;

// Procedure of thGame: ticks until asked to stop; a tick answering 0 asks
// the main window to close. Returns 1.
uint32_t GameLoop(cThreadLink& link);

// Main thread: the window became active or inactive (1 once it is shown).
void SetAppActive(bool active);
// A frame thread (game, pause, ranking): waits while the window is
// inactive; false when the thread must stop (asked to, or the program closes).
bool WaitUntilActive(cThreadLink& link);

// Waits for the next frame time at `fps` frames a second after passing the
// frame gate. False when the program is closing (then it does not wait).
bool WaitForNextFrame(unsigned fps);
// The gate alone: false when the program is closing.
bool PassFrameGate();

// Hold, respectively let go, the frames of the game, pause, ranking and
// stage-load threads (a dialog of the main thread owns the screen).
void SuspendGameThreads();
void ResumeGameThreads();

// True once the program's close has begun. The stage loader's pump of the
// game thread answers "quit" from then on.
bool ShellClosing();
bool GameThreadPump();
// The pump of a stage load on the main thread (the stage named at the start,
// the stage-file chooser), whose loop does not turn while it waits: "quit"
// once a stop request (SIGTERM) waits, which abandons the load; the loop
// takes the request afterwards and closes.
bool MainThreadLoadPump();

// Sees every frame go through the gate (the headless driver).
class cFrameObserver {
public:
    virtual ~cFrameObserver() = default;
    // On the frame's thread: frame `frame` (1, 2, ...) has been drawn and shown.
    virtual void FrameEnded(int frame) = 0;
    // On the frame's thread, after the gate let it through: frame `frame` begins.
    virtual void FrameStarting(int frame) = 0;
};

// The gate's life and the driver's hold, driven by the process.
namespace frame_gate {
// A new run: no frames yet, nothing suspended, not closing. `wake` makes the
// main thread pump (any thread calls it); `observer` may be null.
void Open(std::function<void()> wake, cFrameObserver* observer);
// The close has begun: every wait lets go, now and later.
void Close();
// Frames through the gate so far.
int Frames();
// Frames start only while Frames() is below `frame`; -1 never holds.
void HoldAfter(int frame);
// A frame thread waits at the gate because of the hold.
bool IsHeld();
}  // namespace frame_gate
