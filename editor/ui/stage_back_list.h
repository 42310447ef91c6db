#pragma once
// The background layers of a stage (list 1222 of the stage settings' basic
// page): 0 to 8 layers, numbered, several selected at a time, with the
// append row. Keys and popup menu are those of the flow list (table 108,
// menu 115: cut, copy, paste, insert, delete); their insert adds a default
// layer without a dialog. The page's insert button inserts and opens the
// background dialog on the new layer, its edit button and a double click
// open the dialog on the current layer.
#include <string>

#include "editor/ui/ctrl_list.h"
#include "model/stage.h"

// The background dialog (editor/settings). The three row-dialog operations
// below are built beside it, since that library builds on this one.
class cStageBackDlg;

class cStageBackList : public cCtrlList<cEdStageBack> {
public:
    static constexpr uint16_t kListId = 1222;
    static constexpr int kMaxBacks = 8;

    // Fills the attach parameters: the stage settings' backgrounds bound,
    // the page's copy worked on.
    static void Configure(Param& param, Table* bound, Table* working);
    // Table 108 and menu 115 of style 1; once the list is attached.
    void SetKeys();

    // Runs the background dialog, made with (dialogId, the list's dialog, 1,
    // manager, this list or null, 1 or 0), on the current layer. mode 1
    // hides, 2 disables the manager's windows meanwhile. Answers its result;
    // 0 at once without a current layer (none, or the append row).
    int OpenBackDlg(cStageBackDlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode, int withParent);
    int EditBack(cStageBackDlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode, int withParent);
    // A default layer inserted before the current row and opened in the
    // dialog: Cancel takes it out again (0), OK keeps it and makes the row
    // after it current (1). With 8 layers it beeps and opens nothing (1).
    int InsertBack(cStageBackDlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode, int withParent);
};

// The row text of a layer: "○" shown from the start, else "‐"; then
// " 色番号N" for a plain colour, else " " and the picture's path.
void DescribeStageBackRow(std::string& out, int index, const cEdStageBack* back);

extern template class cCtrlList<cEdStageBack>;
