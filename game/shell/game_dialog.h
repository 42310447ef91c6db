#pragma once
// What the Game's own dialogs (the name entry, the start-up choice) share:
// they end only by their buttons, or with 0 when the desktop asks them to
// close; Escape and every other command leave them open. They are placed
// from where the start-up put the main window, which later moves of the
// window do not change.
#include "lib/ui/dialog.h"

class cGameDialog : public cDialog {
public:
    using cDialog::cDialog;

protected:
    bool OnCloseRequest() override;
    // Places the dialog at the main window's start position + (dx, dy) and
    // answers that point (before it is kept inside the work area).
    void PlaceFromMainWindowStart(int dx, int dy, int* x, int* y);
};
