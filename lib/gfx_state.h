#pragma once
// The part of the Game's graphics-library state that the shared code reads:
// whether the library is up, whether it owns a full screen, and which drawing
// path is in use. The Editor never initialises it. The Game's video layer
// fills it in and supplies the full-screen switch.
#include <functional>
#include <string>

#include "lib/win_types.h"

struct cGraphicsState {
    bool bInitDone = false;   // set at the end of a successful initialisation
    win::HWND hWnd = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nBpp = 0;
    bool bWindowed = true;
    bool bDirectDraw = false;  // the surface ("DirectDraw") path is in use
    bool bDirect3D = false;    // the renderer ("Direct3D") path is in use
    bool bSceneOpen = false;

    // Set by the video layer: leaves full screen (or shows the cursor) while
    // a box is up, and restores afterwards. False when the switch fails.
    std::function<bool(bool on)> setGdiMode;
    // Set by the video layer: ends an open scene of the renderer path.
    std::function<void()> endScene;
};

extern cGraphicsState g_Graphics;

// Shows a message box over a full-screen Game. Returns true when the box was
// shown; the button pressed goes to *pressed.
bool DDMesBox(const std::string& text, const std::string& caption, unsigned type, int* pressed = nullptr);
// Switches the screen to the platform's dialog drawing (on) and back.
bool DDSetGDIMode(bool on);
// Ends an open scene of the renderer path.
void DDEndScene();
// Resets the state at exit.
void DDReleaseState();
