#pragma once
// How a control table is laid out (docs/architecture/ui-framework.md, "The
// layout rule"). Private to the window layer.
//
// Top to bottom in the table's order: each group is a frame, each run of
// ungrouped controls between groups a grid of its own. A row of a grid has
// the caption (of an edit, combo, list or slider) in its first column and a
// strip in the second: the row's control, then every control that joins the
// row (`kStyleSameRow`, up-down arrows), each at its natural width; an up-down
// control is joined to the control before it, with no gap. OK and Cancel
// (ids 1, 2, 1000, 1001, or `kStyleButtonRow`) stand in one row at the
// bottom right, outside the controls' view.
#include <QGroupBox>
#include <QHBoxLayout>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/ui/dialog_template.h"

class QGridLayout;
class QVBoxLayout;
class cGridPlacer;

// True for a control that goes to the button row at the bottom.
bool GoesToButtonRow(const cCtrlDef& def);

class cTableLayout {
public:
    // Rows are laid out in the content; the button row is kept for the caller
    // to place below the content's view.
    explicit cTableLayout(QWidget* content);
    ~cTableLayout();
    cTableLayout(const cTableLayout&) = delete;
    cTableLayout& operator=(const cTableLayout&) = delete;

    // The frame of a group, made where its first control or its title comes.
    QGroupBox* Group(int group, const std::string& title);
    // A control whose widget was made in its group's frame (Group) or in the content.
    void Add(const cCtrlDef& def, QWidget* widget);
    // Closes the content's layout; the button row stays with the caller.
    QHBoxLayout* Finish();

private:
    struct cGroup {
        QGroupBox* box = nullptr;
        std::unique_ptr<cGridPlacer> placer;
    };
    cGridPlacer* LooseGrid();

    QWidget* m_Content;
    QVBoxLayout* m_Top;
    QHBoxLayout* m_Buttons;
    std::map<int, cGroup> m_Groups;
    std::vector<std::unique_ptr<cGridPlacer>> m_LoosePlacers;
    cGridPlacer* m_Loose = nullptr;  // the grid of the current run of ungrouped controls
    bool m_HasLast = false;
    int m_LastGroup = 0;
    bool m_LastInButtons = false;
    cGridPlacer* m_LastPlacer = nullptr;
};
