#pragma once
// The control table of a dialog: what the platform's dialog resource held,
// without positions. The window layer lays the controls out by itself.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/ui/ui_codes.h"

enum CtrlStyle : unsigned {
    kStyleMultiline = 1,   // text edit with several lines
    kStyleReadOnly = 2,
    kStyleVertical = 4,    // scroll bar or slider
    kStyleDefault = 8,     // the button Enter presses (OK is by default)
    kStyleTriState = 16,   // check box with the indeterminate state
    kStyleSameRow = 32,    // placed beside the previous control
    kStyleSorted = 64,     // list or combo keeps its rows sorted
    kStyleExtendedSel = 128,  // list with several selected rows
    kStyleRight = 256,     // edit text or static text aligned to the right
    kStyleCentre = 512,    // static text centred
    kStyleButtonRow = 1024,  // a button that joins OK and Cancel in the row at the bottom
    // A check box drawn as a small button that stays pressed while checked.
    // A click only notifies: the program sets the mark.
    kStylePushLike = 2048,
    // An edit of a file path: shown with slashes, as a path is typed on this
    // system; the record keeps its backslashes (lib/paths.h PathAsTyped).
    kStylePath = 4096,
};

struct cCtrlDef {
    int kind = kCtrlStatic;    // CtrlKind
    uint16_t id = 0;
    std::string label;         // CP932: the text, or the caption beside an edit, combo or list
    int group = 0;             // controls of one group share a frame (a kCtrlGroupBox def of that group titles it)
    int min = 0;               // range of scroll bars, sliders and up-down controls
    int max = 0;
    int width = 0;             // size of pictures; width of edits in characters (0: natural)
    int height = 0;            // rows of lists and multi-line edits
    unsigned style = 0;        // CtrlStyle
};

struct cDialogTemplate {
    std::string title;  // CP932
    bool noCloseBox = false;  // a caption without the close box: the dialog ends by its buttons
    bool noCaption = false;   // no caption at all, a frame only: the dialog ends by its buttons
    std::vector<cCtrlDef> ctrls;
};

// The tables by dialog resource id; each dialog family registers its own
// when its program starts (registering an id again replaces its table).
void RegisterDialogTemplate(uint16_t resourceId, const cDialogTemplate& table);
const cDialogTemplate* FindDialogTemplate(uint16_t resourceId);
// The ids of every registered table, in ascending order: the catalogue of
// the dialogs a program can open.
std::vector<uint16_t> RegisteredDialogTemplateIds();
