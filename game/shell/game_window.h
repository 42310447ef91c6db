#pragma once
// The Game's main window object. The window itself is an SDL window (the
// process owns it); this object stands for it where the program needs a
// window: it keeps the window's id and position, owns the Game's dialogs
// (top-level Qt dialogs placed from that position, as children of a window
// without a widget) and handles the window's events on the main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "lib/ui/window.h"
#include "platform/ui/game_event_loop.h"

class cGameWnd : public cWindow {
public:
    // The SDL window's id, 0 while there is none.
    uint32_t m_nWindowId = 0;
    // Where the start-up put the window (m_nPosX/Y follow its moves); the
    // Game's dialogs are placed from here.
    int m_nStartX = 0, m_nStartY = 0;
    // The stage file last chosen for free play (or named at start-up): free
    // play of one file reads it again whenever the play scene is left.
    std::string m_StageFilePath;

    // Main thread: one event of the window (or a scripted one, handled alike).
    // Escape and the window's close box ask to close; focus sets the active
    // flag; a move is remembered.
    void OnWindowEvent(const platform::ui::sGameWindowEvent& event);

    // What else sees every key of the window (the input's key state), main
    // thread. Set once at start-up.
    void SetKeyListener(std::function<void(int virtualKey, bool down)> listener) {
        m_KeyListener = std::move(listener);
    }

private:
    std::function<void(int, bool)> m_KeyListener;
};
