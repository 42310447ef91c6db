#pragma once
// Where a tool window (a palette window, the group window) stands the first
// time, when the settings keep no place of its own. Later places are the
// ones the settings keep.
#include <vector>

#include "lib/ui/window.h"

struct cToolWindowSpace {
    cRect workArea;            // the screen's work area
    cRect main;                // the main window, frame included
    int mainBarsBottom = 0;    // the bottom edge of its menu bar and toolbar
    std::vector<cRect> taken;  // the tool windows shown with this one, placed already
};

// A window's rectangle on the screen, frame included.
cRect ScreenRectOf(const cWindow& window);

// The window's rectangle (frame included) at its first place: beside the
// main window (right of it, from its top down, under the tool windows
// already standing there), else below it (from its left edge on), else
// beside or below those tool windows; wholly on the work area, covering
// neither the main window nor a tool window. A window that can shrink down
// to the height `smallest` (0: it cannot) takes, failing that, the first of
// those places where it fits at that height, as tall as it may be there.
// Where nothing fits (a small screen) it stands right of the main window
// below its bars, kept on the work area as far as it can be.
cRect FirstToolWindowPlace(const cToolWindowSpace& space, int width, int height, int smallest = 0);
