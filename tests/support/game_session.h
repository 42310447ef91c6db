#pragma once
// The Game run in-process by a test: the real start, window (dummy video
// driver), main loop, game thread and close, driven by the headless driver.
// The game thread waits at the frame gate between steps, so a test reads the
// Game's state safely between two Step calls.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/shell/game_process.h"
#include "game/video/dd_types.h"
#include "game/shell/game_program.h"
#include "game/shell/headless_driver.h"

class cInstanceOs;
class cProjectFiles;

namespace t4test {

class TempFolder;

// The process's Qt application, made once (a session makes it too).
void EnsureApplication();

class GameSession {
public:
    struct Options {
        std::vector<std::string> arguments;  // the program's arguments
        std::string editorSocket;            // as TORVEX4_EDITOR_SOCKET
        // Where the single-instance lock lives; empty: a folder of the session's own.
        std::string runtimeFolder;
        cInstanceOs* instanceOs = nullptr;  // null: the real lock
        std::vector<int> answers;           // of the boxes the start asks, in order
        bool endsProcess = false;           // the shutdown is the process's end (as the program's main)
    };

    // Starts the Game on the folder as its program folder. Box answers the
    // start needs are given in the options.
    explicit GameSession(const TempFolder& folder);
    GameSession(const TempFolder& folder, const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // True when the start reached the running game thread.
    bool Started() const { return m_Started; }
    // Runs the main loop until `frames` more frames have passed the gate (or
    // the program has ended); the game thread then waits at the gate.
    void Step(int frames = 1);
    // Frames passed so far.
    int Frame() const;
    // A key event of the window at the start of the next frame.
    void Key(bool down, int virtualKey);
    // The answer of a box asked later, in order.
    void Answer(int answer);
    std::vector<cHeadlessDriver::sBox> Boxes() const { return m_Driver.Boxes(); }

    // 640 x 480 rows of 0x00RRGGBB: the back buffer now, the frame shown last.
    std::vector<uint32_t> BackBuffer() const;
    std::vector<uint32_t> LastFrame() const;
    // One pixel of the frame shown last, without copying the frame.
    uint32_t LastFramePixel(int x, int y) const { return m_Driver.LastFramePixel(x, y); }

    // Asks the window to close, as Escape does, and runs until the end.
    void Close();
    bool Ended() const { return !m_Started || m_Process.Ended(); }
    // Finishes the program (once) and answers its exit status.
    int ExitStatus();

    cHeadlessDriver& Driver() { return m_Driver; }
    cGameProcess& Process() { return m_Process; }

private:
    void Start(const TempFolder& folder, const Options& options);

    cHeadlessDriver m_Driver;
    cGameProcess m_Process;
    bool m_Started = false;
    bool m_Finished = false;
    int m_Status = 0;
    // The system bitmap table as the session found it: the play scene names
    // the stage's backgrounds in it, and later tests see it as it was.
    std::vector<DDLOADDATA> m_SavedSystemBitmaps;
    // How the start-up says it was started (one stage, from the Editor),
    // given back at the end so that later tests run as they expect.
    int32_t m_SavedSingleStage = 0;
    bool m_SavedFromEditor = false;
};

// A program of the tests' own for the process's mechanics: the renderer
// path in a window, and every frame blank.
sGameProgram BlankGameProgram();

// A program folder the Game's start-up accepts: the factory project written
// into `projectFolder` ("default" or "data"), a 16 x 24 palette bitmap
// (colour 0 magenta, the transparent colour; entry k of the table in row
// 8 + k / 16, column k % 16) and a small debug bitmap.
// `change` edits the project before it is written.
void WriteGameFolder(const TempFolder& folder, const std::string& projectFolder,
                     const std::function<void(cProjectFiles&)>& change = {});
// The factory bitmaps the play scene loads, where the folder has none of the
// name yet (WriteGameFolder's palette, debug and title bitmaps stay); made
// once per test program.
void WritePlayBitmaps(const TempFolder& folder);
// The colour of entry i of that palette bitmap (0x00RRGGBB).
uint32_t GameFolderColour(int i);
// A stage file with a hero, as the Editor writes it, at a path of the folder.
void WriteTestStage(const TempFolder& folder, const std::string& relative, const std::string& name);

// The title's bitmaps of such a folder, in that palette: Title.bmp (640 x
// 480, index TitlePictureIndex at each pixel), GameMode.bmp (256 x 224, the
// row of item value v in GameModeRowIndex(v)), Accessory.bmp (the 32-dot
// cursor at (0, 0) in kCursorIndex where CursorPixel, transparent elsewhere;
// the 16-dot cursor at (64, 0) whole) and Window.bmp (640 x 480, index 200).
// WriteGameFolder writes them.
void WriteTitleBitmaps(const TempFolder& folder, const std::vector<uint32_t>& table);
int TitlePictureIndex(int x, int y);
int GameModeRowIndex(int value);
bool CursorPixel(int x, int y);
constexpr int kCursorIndex = 50;

// On the main thread: a key pressed in the Game's window, handled as the
// window's own key events are.
void PressOnWindow(int virtualKey);

// The program the sessions of a span run; the one before comes back after.
class GameProgramScope {
public:
    explicit GameProgramScope(sGameProgram program) : m_Previous(GameProgram()) {
        SetGameProgram(std::move(program));
    }
    ~GameProgramScope() { SetGameProgram(m_Previous); }
    GameProgramScope(const GameProgramScope&) = delete;
    GameProgramScope& operator=(const GameProgramScope&) = delete;

private:
    sGameProgram m_Previous;
};

}  // namespace t4test
