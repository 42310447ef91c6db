#pragma once
// The drawing mode the Game starts in, decided from System.ini, the project's
// colour mode and the desktop, before the drawing library starts.

struct sDisplayInputs {
    int direct3D = 0;    // System.ini Direct3D after the start-up choice: non-zero the renderer path
    int windowMode = 0;  // System.ini WindowMode: non-zero a window
    int bpp = 0;         // System.ini Bpp: 0 automatic
    int vsync = 0;       // System.ini VSync: 2 or more automatic
    int colourMode = 0;  // the project's bitmaps: 0 palette, 1 full colour
    int desktopBpp = 32;
    bool windowsSixOrLater = true;  // what the system version check answers
};

struct sDisplayMode {
    bool valid = false;
    const char* error = nullptr;  // the error box's text when not valid
    int windowed = 0;
    int bpp = 0;
    int vsync = 0;                // the normalised VSync setting
};

sDisplayMode DecideDisplayMode(const sDisplayInputs& in);

// Whether the surface path paces frames by time rather than by flipping with
// the vertical blank: always in a window, and in full screen when VSync is off
// or the display refreshes slower than the target rate. 0 on the renderer path.
int SoftFrameLimit(int direct3D, int windowed, int vsync, int refreshRate, int targetFps);
