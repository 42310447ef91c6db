#pragma once
// The canvas of a window that draws a view (the stage map, the world map,
// their palettes): picture control 1006, an off-screen image as large as the
// largest view, laid at the view's origin and sized to the view.
#include <cstdint>
#include <string>

#include "lib/ui/dialog.h"

// A control table holding only the canvas picture of that size.
cDialogTemplate CanvasTemplate(const std::string& title, uint16_t canvasId, int width, int height);
// Attaches the canvas, lays it at the view's origin above the layout of
// controls and sizes it to the view; with followPointer the pointer is
// followed without a button held (the views that track the cursor cell).
void AttachViewCanvas(cDialog& dialog, cCtrlEntry<cCtrlPicture>& canvas, bool followPointer = true);
// The canvas widget takes the view's size again (after a size change).
void FitViewCanvas(cDialog& dialog, cCtrlEntry<cCtrlPicture>& canvas);
