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
#include <QLayout>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/ui/dialog_template.h"

class QLabel;
class cColumnShare;
class cGridPlacer;

// True for a control that goes to the button row at the bottom.
bool GoesToButtonRow(const cCtrlDef& def);

// A text of the table that stands as the caption of the control after it in
// its row (and of that control's up-down) decides whether they show: its
// text emptied, they hide (a field that means nothing now is not shown
// greyed and nameless); given a text again, they show. Called whenever a
// text of a dialog changes.
void FollowCaptionText(QLabel* text);

// The blocks of a table (its groups, and the grids of the ungrouped
// controls between them), top to bottom. When they are taller than the
// room their window has on its screen and two or three columns make them
// fit it, they flow into those columns in the table's order, the tallest
// column as short as it can be; the spare width is shared out between the
// columns. Where no columns fit, one column scrolls.
class cBlockColumns : public QLayout {
public:
    explicit cBlockColumns(QWidget* parent);
    ~cBlockColumns() override;
    void addItem(QLayoutItem* item) override;
    void AddBlock(QLayout* grid);
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    // Chooses the columns for the room (the controls' view's); true when
    // they changed.
    bool SetRoom(const QSize& room);

private:
    static constexpr std::size_t kMostColumns = 3;
    static int HeightAt(QLayoutItem* item, int width);
    int Gutter() const;
    std::pair<std::size_t, std::size_t> Span(const std::vector<std::size_t>& starts, std::size_t column) const;
    int ColumnWidth(std::size_t from, std::size_t to, bool least) const;
    // The size of the blocks split at the starts (their least size, or at
    // their natural widths, or at least the widths given).
    QSize Measure(const std::vector<std::size_t>& starts, bool least, const std::vector<int>* widths) const;
    std::vector<int> WidthsIn(int width) const;
    std::vector<std::size_t> BestSplit(std::size_t columns, int width) const;

    std::vector<QLayoutItem*> m_Items;
    std::vector<std::size_t> m_Starts = {0};  // the first block of each column
};

// Gives the tables' blocks under the widget (a window or a page) the room
// their view has, so they choose their columns.
void SetColumnsRoom(QWidget* widget, const QSize& room);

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
    cBlockColumns* m_Top;
    QHBoxLayout* m_Buttons;
    std::map<int, cGroup> m_Groups;
    std::vector<std::unique_ptr<cGridPlacer>> m_LoosePlacers;
    std::shared_ptr<cColumnShare> m_Columns;  // the grids share their captions' column
    cGridPlacer* m_Loose = nullptr;  // the grid of the current run of ungrouped controls
    bool m_HasLast = false;
    int m_LastGroup = 0;
    bool m_LastInButtons = false;
    cGridPlacer* m_LastPlacer = nullptr;
};
