#pragma once
// The Editor's main window: the modeless dialog 104 that the frame window
// creates and rebuilds. Its close box asks the frame to close the Editor.
// The stage map, menus, toolbar, status bar, tool windows and commands join
// it in place; until then its view is empty and its tool-window operations
// do nothing.
#include "lib/ui/dialog.h"

class cFrameWnd;

class cMainWnd : public cDialog {
public:
    cMainWnd(cFrameWnd* frame, cWindowManager* manager);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // The window is gone: it is no longer the context's main window.
    void OnWidgetDestroyed() override;

    // "Torvex4", and the stage file's path after two spaces once it has one.
    void UpdateTitle();

    // The seven tool windows (palette windows and group window) made anew.
    void CreateToolWindows();
    // This window, and the tool windows of the current layer as their flags say.
    void ShowToolWindows();
    // The tool windows hidden while the Editor is minimised. This window
    // stays, minimised: it carries the taskbar entry that brings the Editor back.
    void HideAllWindows();
    // Idle work: the open data sheets of the palette windows redraw their
    // current page; the palette windows repaint.
    void RedrawOpenDataSheets();
    void RepaintPaletteWindows();
    // The questions about unsaved work before the Editor closes; 1 when it may close.
    int ConfirmSave();

    int m_bMinimised = 0;  // the author minimised the Editor

private:
    cFrameWnd* m_pFrame;
};
