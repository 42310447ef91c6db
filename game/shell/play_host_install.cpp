/*
 * Fills one sPlayHost with shell functions and lambdas that reach shell globals, then hands it to
 * SetPlayHost. The play scene calls through it for frame timing, drawing, sounds, music and the
 * name entry.
 */
#include "game/shell/play_host_install.h"

#include "game/play/play_host.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/game_process.h"
#include "game/shell/main_requests.h"
#include "game/shell/replays.h"
#include "game/shell/scene_manager.h"
#include "game/shell/story_resets.h"

void InstallPlayHost() {
    sPlayHost host;
    host.closing = ShellClosing;
    host.waitUntilActive = WaitUntilActive;
    host.waitNextFrame = WaitNextFrame;
    host.restoreSurfaces = [] { return g_SceneManager.RestoreSurfaces(); };
    host.present = [] { g_SceneManager.Present(); };
    host.serveRequests = [] {
        // Only the main thread serves the queue; on any other thread this does nothing.
        if (IsMainThread()) main_queue::Serve();
    };
    host.playSystemSe = PlaySystemSe;
    host.playUserSe = PlayUserSe;
    host.playMusic = [](int code, int bgm) { SendMainRequest(kRequestMusic, static_cast<uintptr_t>(code), bgm); };
    host.enterName = [] { SendMainRequest(kRequestNameEntry); };
    host.replayHotKeys = ReplayHotKeys;
    host.reloadStageFile = [] { return ResetProgressAndLoadStage(g_MainWnd.m_StageFilePath, 0) != 0; };
    host.setPauseQuitHook = SetPauseQuitHook;
    SetPlayHost(std::move(host));
}
