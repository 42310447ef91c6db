#pragma once
// The Game as a process: the start in its fixed order (program folder, logs,
// Editor link, single instance, window, start-up, game thread), the main
// thread's loop, the close in its fixed order and the end. The executable
// runs it once; the headless test sessions run it in-process, one at a time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cMessageBoxSeam;
class cHeadlessDriver;
class cInstanceOs;

struct sGameStart {
    std::string programFolder;           // native; made the current folder at once
    std::string startFolder;             // native; a relative stage argument is taken from here
    std::vector<std::string> arguments;  // the program's arguments (UTF-8); the first is the stage
    std::string editorSocket;            // TORVEX4_EDITOR_SOCKET: not empty when started by the Editor
    std::string runtimeFolder;           // XDG_RUNTIME_DIR: where the single-instance lock lives
    // A headless run: the driver's virtual clock, frames, keys, boxes and shots.
    cHeadlessDriver* driver = nullptr;
    // The game waits at the frame gate before its first frame until the
    // caller lets frames through (frame_gate::HoldAfter; the test sessions).
    bool stepped = false;
    // Boxes of this run when there is no driver (null: the seam installed).
    cMessageBoxSeam* boxes = nullptr;
    // The single-instance rule's operating system (null: the real one).
    cInstanceOs* instanceOs = nullptr;
    // The process ends with this run's Finish (the program's own main): the
    // shutdown leaves the stage being played to the process's end instead of
    // freeing it piece by piece (LeavePlayToProcessEnd).
    bool endsProcess = false;
};

// The exit status of a Game closed because of data it cannot go on with.
constexpr int kExitBadData = 1;

class cGameProcess {
public:
    cGameProcess();
    ~cGameProcess();
    cGameProcess(const cGameProcess&) = delete;
    cGameProcess& operator=(const cGameProcess&) = delete;

    // Main thread: the start up to the running game thread. False when the
    // process ends at once (Finish then gives the status).
    bool Start(const sGameStart& start);
    // Main thread: turns the main loop until `done` answers true or the
    // program has ended.
    void RunUntil(const std::function<bool()>& done);
    bool Ended() const;
    // Main thread: asks the window to close (as Escape does) and turns the
    // loop until the program has ended.
    void CloseAndWait();
    // Main thread, after the end or a failed start: the shutdown. The exit
    // status: kExitBadData when the Game closed because of bad data (the box
    // said why), else 0.
    int Finish();

    struct sImpl;  // the state of the run (game_process.cpp)

private:
    std::unique_ptr<sImpl> m;
};

// Main thread: shows the window made hidden at the start, in a window or over
// the whole desktop; the window counts as active from then on. The start-up
// calls it.
void ShowMainWindow(bool fullScreen);
// Main thread: the window's title (CP932).
void SetMainWindowTitle(const std::string& title);
// The close hook of the pause: set by the play scene (it sets its quit flag
// so that the pause thread's loop ends and play posts the close again).
void SetPauseQuitHook(std::function<void()> hook);
