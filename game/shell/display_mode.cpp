/*
 * Turns the System.ini settings and the desktop into a windowed flag, a colour depth and a VSync
 * value, and checks that the combination is valid. A separate rule says when frames are paced by
 * time.
 */
#include "game/shell/display_mode.h"

namespace {

bool FullColourDepth(int bpp) { return bpp == 16 || bpp == 32; }

}  // namespace

sDisplayMode DecideDisplayMode(const sDisplayInputs& in) {
    sDisplayMode mode;
    mode.windowed = in.windowMode != 0 ? 1 : 0;
    const bool renderer = in.direct3D != 0;
    const bool palette = in.colourMode == 0;

    mode.vsync = in.vsync;
    if (renderer) {
        if (in.vsync >= 2) mode.vsync = 1;
    } else if (mode.windowed) {
        mode.vsync = 0;
    } else if (in.vsync >= 2) {
        // Automatic VSync in full screen on the surface path is off on Windows 6 or later and on
        // before that.
        mode.vsync = in.windowsSixOrLater ? 0 : 1;
    }

    if (in.bpp != 0)
        mode.bpp = in.bpp;
    else if (mode.windowed)
        mode.bpp = in.desktopBpp;
    else
        mode.bpp = renderer || !palette ? 32 : 8;

    bool valid;
    if (renderer || !palette)
        valid = FullColourDepth(mode.bpp);
    else
        valid = FullColourDepth(mode.bpp) || (mode.bpp == 8 && !mode.windowed);
    // A window must match the desktop depth. For example, Bpp 16 in a window on a 32-bit desktop
    // is invalid and gets the window-specific message.
    if (mode.windowed && mode.bpp != in.desktopBpp) valid = false;
    mode.valid = valid;
    if (!valid) {
        mode.error = mode.windowed && FullColourDepth(mode.bpp) && mode.bpp != in.desktopBpp
                         ? "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"
                         : "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
    }
    return mode;
}

int SoftFrameLimit(int direct3D, int windowed, int vsync, int refreshRate, int targetFps) {
    if (direct3D) return 0;
    if (windowed) return 1;
    return vsync == 0 || refreshRate < targetFps ? 1 : 0;
}
