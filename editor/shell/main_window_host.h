#pragma once
// The main window as the rest of the Editor sees it, reached through the
// context (cEditorContext::MainWindowHost()). The program (editor/app) owns
// the main window; the windows of the libraries above the shell (the
// database window, the settings sheets and dialogs, the world map editor)
// are owned by it and open beside it: it keeps each of them while it is
// open, redraws its undo state after they changed the stage's history, and
// runs its after-close step when they close. The stage document and the
// context ask it for undo snapshots and to show the layer and tool in use.
// Nobody below the program needs more of it, so nobody there includes
// main_wnd.h.
#include <memory>

#include "editor/shell/editor_context.h"

class cDialog;
class cPropertySheet;

class cMainWindowHost {
public:
    virtual ~cMainWindowHost() = default;

    // The main window as the owner of the windows it opens, and where they
    // place themselves the first time.
    virtual cDialog& Owner() = 0;
    // Where the main window keeps the open sheet of a window (the database
    // window, the stage, system and project settings sheets): the window
    // manager clears the slot when the sheet has closed, and a sheet still
    // open goes with the main window. Null for any other window.
    virtual cPropertySheet** SheetSlot(eEditorWindow window) = 0;
    // The world map window, kept until its next opening.
    virtual std::unique_ptr<cDialog>& WorldMapSlot() = 0;
    // The undo menu item and toolbar buttons, after the stage's history changed.
    virtual void RedrawUndoState() = 0;
    // The after-close step of a window it opened.
    virtual void WindowClosed(eEditorWindow window) = 0;
    // An undo snapshot of the stage layers of the mask (1 blocks, 2 charas, 4 items).
    virtual void PushUndo(int mask) = 0;
    // The stage document changed its layer: the layer's menu checks,
    // buttons and tool windows.
    virtual void ShowLayer(int layer) = 0;
    // The tool's button on the layer's palette windows.
    virtual void ShowToolButton(int layer, int tool) = 0;
};

// The installed context's main window as owner; null while there is none.
cDialog* MainWindowOwner();
