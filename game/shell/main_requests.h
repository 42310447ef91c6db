#pragma once
// What other threads ask of the Game's main thread, which alone shows
// dialogs, boxes and choosers, plays sounds and music and restores the
// screen. One queue, served by the main thread's loop: a send queues the work
// and waits for its answer; a post queues it and goes on. When the program
// closes, the queue closes before any thread is joined: a waiting send and
// every later one answer 0 at once, so no thread waits on a main thread that
// has stopped serving.
#include <cstdint>
#include <functional>

// The private requests of the game, pause and ranking threads.
constexpr uint32_t kRequestNameEntry = 1025;     // name-entry dialog
constexpr uint32_t kRequestStageFile = 1026;     // stage-file chooser and load
constexpr uint32_t kRequestReplayFile = 1027;    // replay-file chooser and load
constexpr uint32_t kRequestSaveReplay = 1028;    // wParam 0 the current, 1 the previous recording
constexpr uint32_t kRequestSoundEffect = 1029;   // wParam: index in the sound-effect list
constexpr uint32_t kRequestMusic = 1030;         // wParam: music code, lParam: code 4's music
constexpr uint32_t kRequestRestoreDevice = 1124; // the renderer after a lost device

// A request's work on the main thread; its answer goes back to the sender.
using RequestHandler = std::function<intptr_t(uintptr_t wParam, intptr_t lParam)>;
// Installs the work of a request (start-up, the scenes); an empty handler
// makes the request answer 0. Set before the game thread starts.
void SetRequestHandler(uint32_t message, RequestHandler handler);
// The handlers the shell starts with: 1029 plays the sound effect, 1124
// restores the renderer; the others answer 0 until their work is installed.
void ResetRequestHandlers();

// Sends a request to the main thread and waits for its answer (0 when the
// program is closing). On the main thread itself the work runs at once.
intptr_t SendMainRequest(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

// Plays entry n of the sound-effect list (the system effects 0 to 16).
void PlaySystemSe(int n);
// Plays database sound n (list entry n + 16); 0 plays nothing.
void PlayUserSe(uint16_t n);

// Runs `work` on the main thread and waits for its answer; 0 when the
// program is closing. The work must own what it uses: when the program
// closes the sender stops waiting and may be gone before the work ends.
intptr_t RunOnMainThread(std::function<intptr_t()> work);
// Queues `task` for the main thread and returns; dropped once closing began.
void PostToMainThreadQueue(std::function<void()> task);
// True on the main thread of the running program.
bool IsMainThread();

// The queue's life, driven by the process.
namespace main_queue {
// Opens the queue for a run; the calling thread is the main thread. `wake`
// makes the main thread serve soon (any thread may call it).
void Open(std::function<void()> wake);
// Main thread: runs every waiting item in order.
void Serve();
// Fails the waiting sends and every later one; drops later posts.
void Close();
bool IsClosed();
}  // namespace main_queue
