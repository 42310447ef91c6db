#pragma once
// The window layer's questions to the user that tests must be able to
// answer: file choosers and popup menus. The program uses the Qt seam (the
// default); tests install a scripted one. Message boxes and the beep have
// their own seam in lib/app_hooks.h.
#include <string>
#include <vector>

#include "lib/ui/window.h"

struct cFileDialogRequest {
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    win::HWND owner = nullptr;
    std::string title;          // CP932
    std::string initialFolder;  // native (UTF-8) path, may be empty
    std::string proposedName;   // native file name or path offered by a save dialog
    std::string filter;         // Qt form: "Bitmap (*.bmp);;All files (*)", UTF-8
    std::string defaultExtension;
    bool multiSelect = false;
    bool confirmOverwrite = true;
};

class cUiSeam {
public:
    virtual ~cUiSeam() = default;
    // The chosen native paths (one folder for a folder request); empty when cancelled.
    virtual std::vector<std::string> ChooseFiles(const cFileDialogRequest& request) = 0;
    // The id of the chosen item, 0 when the menu was dismissed. x, y on screen.
    virtual int ChooseFromMenu(win::HWND owner, const std::vector<cMenuItem>& menu, int x, int y) = 0;
};

// Installs a seam (not owned); null restores the Qt one. Returns the seam it
// replaces (null for the Qt one).
cUiSeam* SetUiSeam(cUiSeam* seam);
cUiSeam& UiSeam();
