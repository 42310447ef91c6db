#include "lib/ui/table_layout.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidgetItem>
#include <algorithm>

#include "lib/ui/qt_text.h"

namespace {

// A control's place in a row. A static text without text holds no room (an
// image place that never shows an image, a label the program fills later):
// it leaves no empty strip, and takes its room once it has a text.
class cControlItem : public QWidgetItem {
public:
    using QWidgetItem::QWidgetItem;
    bool isEmpty() const override {
        if (QWidgetItem::isEmpty()) return true;
        const auto* label = qobject_cast<const QLabel*>(widget());
        return label && label->text().isEmpty() && label->pixmap().isNull();
    }
};

// A caption shows and hides with its control.
class cCaptionLink : public QObject {
public:
    cCaptionLink(QWidget* control, QWidget* caption) : QObject(control), m_Caption(caption) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (m_Caption && event->type() == QEvent::ShowToParent) m_Caption->show();
        if (m_Caption && event->type() == QEvent::HideToParent) m_Caption->hide();
        return false;
    }

private:
    QPointer<QWidget> m_Caption;
};

bool TakesSideLabel(int kind) {
    return kind == kCtrlEditVal || kind == kCtrlEditStr || kind == kCtrlCombo || kind == kCtrlList ||
           kind == kCtrlSlider;
}

// A width given in characters holds: such a control keeps its own width.
bool HasOwnWidth(const QWidget* widget) {
    return widget->minimumWidth() == widget->maximumWidth() ||
           widget->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
}

// Controls without a width of their own take the row's spare width: edits,
// combos, lists, sliders and horizontal bars, and notes and check boxes,
// whose texts wrap in it.
bool FillsRow(const cCtrlDef& def, const QWidget* widget) {
    if (HasOwnWidth(widget)) return false;
    switch (def.kind) {
        case kCtrlEditVal:
        case kCtrlEditStr:
        case kCtrlCombo:
        case kCtrlList:
        case kCtrlSlider:
            return true;
        case kCtrlScroll:
            return !(def.style & kStyleVertical);
        case kCtrlStatic: {
            const auto* label = qobject_cast<const QLabel*>(widget);
            return label && label->wordWrap();
        }
        case kCtrlCheck:  // its text wraps in the width it is given
            return !(def.style & kStylePushLike);
        default:
            return false;
    }
}

bool IsTall(const cCtrlDef& def) {
    return def.kind == kCtrlList || ((def.kind == kCtrlEditStr || def.kind == kCtrlEditVal) && (def.style & kStyleMultiline));
}

}  // namespace

bool GoesToButtonRow(const cCtrlDef& def) {
    if (def.group != 0 || def.kind != kCtrlButton) return false;
    switch (def.id) {
        case win::IDOK:
        case win::IDCANCEL:
        case 1000:  // the Editor's and the Game's OK
        case 1001:  // and Cancel
            return true;
        default:
            return (def.style & kStyleButtonRow) != 0;
    }
}

// Places controls in rows of one grid. A row's caption stands in the first
// column; its control and each control that joins the row take the next
// columns in turn (a row without a caption starts in the first, over two
// columns), so the rows' controls align in columns. A row of one control,
// and a last control that takes the row's spare width, reach to the end.
// The cells are laid into the grid when every row is known.
class cGridPlacer {
public:
    explicit cGridPlacer(QGridLayout* grid) : m_Grid(grid) {}

    void AddRow(const cCtrlDef& def, QWidget* widget) {
        m_Rows.emplace_back();
        cRowCells& row = m_Rows.back();
        if (TakesSideLabel(def.kind) && !def.label.empty()) {
            auto* caption = new QLabel(ToQString(def.label), widget->parentWidget());
            caption->setObjectName(QStringLiteral("caption"));
            caption->setProperty("t4CaptionOf", def.id);
            new cCaptionLink(widget, caption);
            row.caption = caption;
            row.captionAlign = Qt::AlignLeft | (IsTall(def) ? Qt::AlignTop : Qt::AlignVCenter);
        }
        m_LastPushLike = false;
        m_PendingCaption = nullptr;
        AddToRow(def, widget);
    }

    // A control that joins the current row; an up-down control joins the control before it.
    void AddBeside(const cCtrlDef& def, QWidget* widget) { AddToRow(def, widget); }

    void Finish() {
        for (cRowCells& row : m_Rows) {
            JoinTrailingText(row);
            TextAsCaption(row);
        }
        FlowLoneButtonRows();
        // Column 0 holds the captions; a row's controls start in column 1
        // (a row without a caption spans column 0 too).
        int columns = 2;
        for (const cRowCells& row : m_Rows) columns = std::max(columns, 1 + static_cast<int>(row.units.size()));
        std::vector<std::vector<cCell>> cells;
        for (const cRowCells& row : m_Rows) cells.push_back(CellsOf(row, columns));
        // Buttons stacked one to a row keep to the first two columns, so
        // the stack takes the width of its widest button.
        for (std::size_t r = 0; r < m_Rows.size(); ++r) {
            const bool stacked = (r > 0 && IsOneButtonRow(m_Rows[r - 1])) ||
                                 (r + 1 < m_Rows.size() && IsOneButtonRow(m_Rows[r + 1]));
            if (IsOneButtonRow(m_Rows[r]) && stacked) cells[r].front() = {0, 2, true};
        }
        for (std::size_t r = 0; r < m_Rows.size(); ++r) {
            const cRowCells& row = m_Rows[r];
            const int gridRow = static_cast<int>(r);
            if (row.caption) m_Grid->addWidget(row.caption, gridRow, 0, row.captionAlign);
            if (row.captionLayout) m_Grid->addLayout(row.captionLayout, gridRow, 0, Qt::AlignLeft | Qt::AlignVCenter);
            for (std::size_t u = 0; u < row.units.size(); ++u) {
                const cUnit& unit = row.units[u];
                const cCell& cell = cells[r][u];
                // Buttons stacked in a column share its width, as buttons stacked by hand do.
                const bool stacked = cell.button && ((r > 0 && HasCell(cells[r - 1], cell)) ||
                                                     (r + 1 < cells.size() && HasCell(cells[r + 1], cell)));
                m_Grid->addLayout(unit.layout, gridRow, cell.start, 1, cell.span,
                                  unit.fills || stacked ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        // The spare width goes to a column after the others: the columns
        // keep the width of their widest control. What a control over two
        // columns needs beyond them goes to the controls' column, not to the
        // captions'.
        m_Grid->setColumnStretch(1, 1);
        m_Grid->setColumnStretch(columns, 1000);
    }

private:
    struct cUnit {
        QHBoxLayout* layout;
        bool fills;
        bool text;    // a static text
        bool button;  // a push button
    };

    // Where a unit stands in the grid.
    struct cCell {
        int start;
        int span;
        bool button;  // a push button that does not reach to the end
    };

    struct cRowCells {
        QWidget* caption = nullptr;
        QLayout* captionLayout = nullptr;  // a text of the table standing as the caption
        Qt::Alignment captionAlign;
        std::vector<cUnit> units;
    };

    // A row's units take the columns after its caption in turn; a row of one
    // control, and a last control that takes the row's spare width, reach
    // to the end.
    static std::vector<cCell> CellsOf(const cRowCells& row, int columns) {
        std::vector<cCell> cells;
        const bool captioned = row.caption || row.captionLayout;
        int column = 1;
        for (std::size_t u = 0; u < row.units.size(); ++u, ++column) {
            const cUnit& unit = row.units[u];
            const int start = u == 0 && !captioned ? 0 : column;
            const bool toEnd = u + 1 == row.units.size() && (row.units.size() == 1 || unit.fills);
            cells.push_back({start, toEnd ? columns + 1 - start : column + 1 - start, unit.button && !toEnd});
        }
        return cells;
    }

    // A button of the row in the same cell.
    static bool HasCell(const std::vector<cCell>& row, const cCell& cell) {
        return std::any_of(row.begin(), row.end(), [&](const cCell& other) {
            return other.button && other.start == cell.start && other.span == cell.span;
        });
    }

    // A row that starts with a text and goes on with controls has that text
    // for its caption: it stands in the captions' column.
    static void TextAsCaption(cRowCells& row) {
        std::vector<cUnit>& units = row.units;
        if (row.caption || units.size() < 2 || !units.front().text) return;
        row.captionLayout = units.front().layout;
        units.erase(units.begin());
    }

    // A text that ends a row of several controls reads with the control
    // before it ("[5000] につき1UP"): it follows it in its cell instead of
    // taking a column of its own.
    void JoinTrailingText(cRowCells& row) {
        std::vector<cUnit>& units = row.units;
        if (units.size() < 2 || !units.back().text) return;
        QHBoxLayout* before = units[units.size() - 2].layout;
        before->addSpacing(Spacing());
        before->addLayout(units.back().layout);
        units.pop_back();
    }

    static bool IsOneButtonRow(const cRowCells& row) {
        return !row.caption && !row.captionLayout && row.units.size() == 1 && row.units.front().button;
    }

    static bool IsButtonRow(const cRowCells& row) {
        return !row.caption && !row.captionLayout && row.units.size() > 1 &&
               std::all_of(row.units.begin(), row.units.end(), [](const cUnit& unit) { return unit.button; });
    }

    // Buttons side by side on a row of their own, with no such row above or
    // below ("新規 クリア データ数" under a list), stand together at their
    // natural widths instead of in the columns of the captions and edits;
    // rows of buttons stacked keep the columns.
    void FlowLoneButtonRows() {
        std::vector<bool> buttons;
        for (const cRowCells& row : m_Rows) buttons.push_back(IsButtonRow(row));
        for (std::size_t r = 0; r < m_Rows.size(); ++r) {
            const bool stacked = (r > 0 && buttons[r - 1]) || (r + 1 < m_Rows.size() && buttons[r + 1]);
            if (!buttons[r] || stacked) continue;
            std::vector<cUnit>& units = m_Rows[r].units;
            for (std::size_t u = 1; u < units.size(); ++u) {
                units.front().layout->addSpacing(Spacing());
                units.front().layout->addLayout(units[u].layout);
            }
            units.resize(1);
            units.front().button = false;  // the row is one unit now
        }
    }

    int Spacing() const { return m_Grid->horizontalSpacing() >= 0 ? m_Grid->horizontalSpacing() : 6; }

    void AddToRow(const cCtrlDef& def, QWidget* widget) {
        std::vector<cUnit>& units = m_Rows.back().units;
        // Up-down arrows join their control; push-like boxes side by side
        // stand together as one row of toggles.
        const bool pushLike = def.kind == kCtrlCheck && (def.style & kStylePushLike);
        if (!units.empty() && (def.kind == kCtrlSpin || (pushLike && m_LastPushLike))) {
            units.back().layout->addItem(new cControlItem(widget));
            return;
        }
        m_LastPushLike = pushLike;
        // A text takes the row's spare width only while it is alone there:
        // with a control beside it, it is that control's caption.
        if (m_PendingCaption) units.back().fills = false;
        auto* unit = new QHBoxLayout;
        unit->setSpacing(0);
        unit->addItem(new cControlItem(widget));
        units.push_back({unit, FillsRow(def, widget), def.kind == kCtrlStatic, def.kind == kCtrlButton});
        // A static text before a control in a row is that control's caption.
        if (m_PendingCaption && def.kind != kCtrlStatic) new cCaptionLink(widget, m_PendingCaption);
        m_PendingCaption = def.kind == kCtrlStatic ? widget : nullptr;
    }

    QGridLayout* m_Grid;
    std::vector<cRowCells> m_Rows;
    bool m_LastPushLike = false;
    QWidget* m_PendingCaption = nullptr;
};

cTableLayout::cTableLayout(QWidget* content) : m_Content(content), m_Top(new QVBoxLayout(content)) {
    m_Buttons = new QHBoxLayout;
    m_Buttons->addStretch(1);
}

cTableLayout::~cTableLayout() = default;

QGroupBox* cTableLayout::Group(int group, const std::string& title) {
    auto it = m_Groups.find(group);
    if (it != m_Groups.end()) {
        if (!title.empty()) it->second.box->setTitle(ToQString(title));
        return it->second.box;
    }
    auto* box = new QGroupBox(ToQString(title), m_Content);
    m_Top->addWidget(box);
    m_Loose = nullptr;  // ungrouped controls after the group start a grid below it
    cGroup& added = m_Groups[group];
    added.box = box;
    added.placer = std::make_unique<cGridPlacer>(new QGridLayout(box));
    return box;
}

void cTableLayout::Add(const cCtrlDef& def, QWidget* widget) {
    const bool beside = (def.style & kStyleSameRow) || def.kind == kCtrlSpin;
    if (beside && m_HasLast && m_LastGroup == def.group) {
        if (m_LastInButtons)
            m_Buttons->addWidget(widget);
        else
            m_LastPlacer->AddBeside(def, widget);
        return;
    }
    m_HasLast = true;
    m_LastGroup = def.group;
    m_LastInButtons = GoesToButtonRow(def);
    if (m_LastInButtons) {
        m_Buttons->addWidget(widget);
        return;
    }
    m_LastPlacer = def.group ? m_Groups[def.group].placer.get() : LooseGrid();
    m_LastPlacer->AddRow(def, widget);
}

QHBoxLayout* cTableLayout::Finish() {
    for (auto& [group, entry] : m_Groups) entry.placer->Finish();
    for (const auto& placer : m_LoosePlacers) placer->Finish();
    m_Top->addStretch(1);
    return m_Buttons;
}

cGridPlacer* cTableLayout::LooseGrid() {
    if (!m_Loose) {
        auto* grid = new QGridLayout;
        m_Top->addLayout(grid);
        m_LoosePlacers.push_back(std::make_unique<cGridPlacer>(grid));
        m_Loose = m_LoosePlacers.back().get();
    }
    return m_Loose;
}
