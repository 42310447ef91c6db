#pragma once
// What the start-up, the scenes and the shutdown plug into the shell. The
// process runs `initGame` on the main thread once the window exists, then
// `tick` on the game thread once per pass while the window is active, and
// `unInitGame` on the main thread after the main loop has ended (or after a
// failed `initGame`). The Game's own program is the start-up, the scene
// manager and the shutdown (game_startup.h); tests install their own.
#include <functional>
#include <string>

// The command line as the start-up receives it: the first argument only,
// made absolute, in CP932 (backslashes as separators); empty when none.
struct sCommandLine {
    std::string text;
    // False when the argument holds characters CP932 cannot hold (they are
    // left out of `text`).
    bool lossless = true;
};

struct sGameProgram {
    std::function<bool(const sCommandLine& commandLine)> initGame;  // false ends the start
    std::function<void()> unInitGame;  // releases whatever exists; safe after a failed init
    std::function<int()> tick;         // one pass of the game thread; 0 asks to close
};

// The program the next start runs (tests install theirs).
void SetGameProgram(sGameProgram program);
const sGameProgram& GameProgram();
