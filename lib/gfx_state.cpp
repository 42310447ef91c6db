/*
 * Holds the program-wide graphics state and wraps message boxes. DDMesBox switches to dialog
 * drawing through DDSetGDIMode, shows the box, and switches back. When turned on, DDSetGDIMode
 * first ends any open renderer scene.
 */
#include "lib/gfx_state.h"

#include "lib/app_hooks.h"
#include "lib/report_log.h"

cGraphicsState g_Graphics;

bool DDSetGDIMode(bool on) {
    // In a window there is nothing to switch, so boxes are always allowed.
    if (g_Graphics.bWindowed) return true;
    if (on) DDEndScene();
    if (g_Graphics.setGdiMode) return g_Graphics.setGdiMode(on);
    return true;
}

void DDEndScene() {
    if (!g_Graphics.bDirect3D || !g_Graphics.bSceneOpen) return;
    if (g_Graphics.endScene) g_Graphics.endScene();
    g_Graphics.bSceneOpen = false;
}

bool DDMesBox(const std::string& text, const std::string& caption, unsigned type, int* pressed) {
    if (!DDSetGDIMode(true)) {
        ErrorLogF("DDMesBox 失敗! %s, %s", text.c_str(), caption.c_str());
        if (pressed) *pressed = 0;
        return false;
    }
    const int answer = MessageBoxSeam().Show(g_Graphics.hWnd, text, caption, type);
    if (pressed) *pressed = answer;
    DDSetGDIMode(false);
    return true;
}

void DDReleaseState() { g_Graphics = cGraphicsState(); }
