#include "game/shell/game_program.h"

#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/game_process.h"
#include "game/shell/main_requests.h"
#include "game/video/dd_state.h"

namespace {

sGameProgram& Program() {
    static sGameProgram program = PlaceholderGameProgram();
    return program;
}

}  // namespace

void SetGameProgram(sGameProgram program) { Program() = std::move(program); }

const sGameProgram& GameProgram() { return Program(); }

// Stand-in for the start-up, the scene manager and the shutdown, which
// replace it: the renderer path in a window, and every frame blank.
sGameProgram PlaceholderGameProgram() {
    sGameProgram p;
    p.initGame = [](const sCommandLine&) {
        if (!DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SystemSurfaces, g_SystemBitmaps, kSystemBitmapCount))
            return false;
        ShowMainWindow(false);
        return true;
    };
    p.tick = [] {
        if (!WaitForNextFrame(60)) return 1;
        if (!DDPresent()) SendMainRequest(kRequestRestoreDevice);
        return 1;
    };
    p.unInitGame = [] { DDRelease(); };
    return p;
}
