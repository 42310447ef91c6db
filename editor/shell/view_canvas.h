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
// controls, sizes it to the view and lets the pointer be followed without a
// button held.
void AttachViewCanvas(cDialog& dialog, cCtrlEntry<cCtrlPicture>& canvas);
// The canvas widget takes the view's size again (after a size change).
void FitViewCanvas(cDialog& dialog, cCtrlEntry<cCtrlPicture>& canvas);
