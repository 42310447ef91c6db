/*
 * Turns each window event into its effect on the Game. Keys go to the listener set at start-up,
 * focus changes switch the active flag, moves update the stored position, and Escape or the close
 * box requests the close.
 */
#include "game/shell/game_window.h"

#include "game/shell/game_loop.h"
#include "lib/app_hooks.h"
#include "lib/win_types.h"

void cGameWnd::OnWindowEvent(const platform::ui::sGameWindowEvent& event) {
    using platform::ui::sGameWindowEvent;
    switch (event.kind) {
        case sGameWindowEvent::KeyDown:
            if (m_KeyListener) m_KeyListener(event.virtualKey, true);
            // Escape reaches the key listener first, so the input still sees the press while the
            // close is requested.
            if (event.virtualKey == win::VK_ESCAPE) RequestMainWindowClose();
            break;
        case sGameWindowEvent::KeyUp:
            if (m_KeyListener) m_KeyListener(event.virtualKey, false);
            break;
        case sGameWindowEvent::FocusGained:
            SetAppActive(true);
            break;
        case sGameWindowEvent::FocusLost:
            SetAppActive(false);
            break;
        case sGameWindowEvent::Moved:
            m_nPosX = event.x;
            m_nPosY = event.y;
            break;
        case sGameWindowEvent::CloseRequested:
            RequestMainWindowClose();
            break;
    }
}
