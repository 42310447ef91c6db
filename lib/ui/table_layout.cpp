#include "lib/ui/table_layout.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QWidgetItem>
#include <algorithm>
#include <functional>
#include <memory>

#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/qt_text.h"

namespace {

// A control's place in a row. A static text without text holds no room (an
// image place that never shows an image, a label the program fills later):
// it leaves no empty strip, and takes its room once it has a text. Till then
// it stands in its place with no size: left where it was made, it would lie
// on the first controls of its window and take their clicks.
class cControlItem : public QWidgetItem {
public:
    using QWidgetItem::QWidgetItem;
    bool isEmpty() const override { return QWidgetItem::isEmpty() || HoldsNoRoom(); }
    void setGeometry(const QRect& rect) override {
        if (!QWidgetItem::isEmpty() && HoldsNoRoom())
            widget()->setGeometry(QRect(rect.topLeft(), QSize(0, 0)));
        else
            QWidgetItem::setGeometry(rect);
    }

private:
    bool HoldsNoRoom() const {
        const auto* label = qobject_cast<const QLabel*>(widget());
        return label && label->text().isEmpty() && label->pixmap().isNull();
    }
};

// The controls a text of the table stands as the caption of (the control
// after it in its row, and that control's up-down): they show only while
// the text has one (FollowCaptionText).
class cCaptionFields : public QObject {
public:
    explicit cCaptionFields(QLabel* caption) : QObject(caption) { setObjectName(QStringLiteral("t4CaptionFields")); }
    static cCaptionFields* Of(const QLabel* caption) {
        return caption->findChild<cCaptionFields*>(QStringLiteral("t4CaptionFields"), Qt::FindDirectChildrenOnly);
    }
    std::vector<QPointer<QWidget>> fields;
    std::vector<QPointer<QWidget>> hidden;  // what the emptied text hid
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

void FollowCaptionText(QLabel* text) {
    cCaptionFields* fields = cCaptionFields::Of(text);
    if (!fields) return;
    if (text->text().isEmpty()) {
        if (!fields->hidden.empty()) return;
        for (const QPointer<QWidget>& field : fields->fields)
            if (field && !field->isHidden()) {
                fields->hidden.push_back(field);
                field->hide();
            }
        return;
    }
    const std::vector<QPointer<QWidget>> hidden = std::move(fields->hidden);
    fields->hidden.clear();
    for (const QPointer<QWidget>& field : hidden)
        if (field) field->show();
}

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

namespace {

// The width an item asks for as its cell's content: what shows of it, at
// its natural width (a layout's shown items side by side).
int NaturalWidth(QLayoutItem* item) {
    if (item->spacerItem()) return item->sizeHint().width();
    if (QLayout* layout = item->layout()) {
        int width = 0, shown = 0;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* child = layout->itemAt(i);
            if (!child->spacerItem() && child->isEmpty()) continue;
            width += NaturalWidth(child);
            ++shown;
        }
        const QMargins margins = layout->contentsMargins();
        return width + std::max(0, shown - 1) * std::max(0, layout->spacing()) + margins.left() + margins.right();
    }
    return item->isEmpty() ? 0 : item->sizeHint().width();
}

}  // namespace

class cColumnShare;

// A grid of a table's rows; the grids of a window share their captions'
// column (cColumnShare).
class cSharedGrid : public QGridLayout {
public:
    cSharedGrid(QWidget* parent, std::shared_ptr<cColumnShare> share);

    // A caption of the grid: its width counts for the captions' column of every grid.
    void MeasureCaption(QWidget* widget) { m_Captions.push_back({widget, nullptr}); }
    void MeasureCaption(QLayout* layout) { m_Captions.push_back({nullptr, layout}); }

    // False when every caption of the grid is a switch without a text (a
    // check box before a field with a caption of its own, "☐ 画面左端+ [0]").
    bool HasNamingCaptions() const {
        if (m_Captions.empty()) return true;
        return std::any_of(m_Captions.begin(), m_Captions.end(), [](const cCaption& caption) {
            if (caption.widget) return ShowsText(caption.widget);
            for (int i = 0; caption.layout && i < caption.layout->count(); ++i)
                if (QWidget* w = caption.layout->itemAt(i)->widget(); w && ShowsText(w)) return true;
            return false;
        });
    }

    int CaptionsWidth() const {
        int widest = 0;
        for (const cCaption& caption : m_Captions) {
            if (caption.layout) {
                widest = std::max(widest, NaturalWidth(caption.layout));
            } else if (caption.widget) {
                QWidgetItem item(caption.widget);
                widest = std::max(widest, NaturalWidth(&item));
            }
        }
        return widest;
    }

    QSize sizeHint() const override {
        Share();
        return QGridLayout::sizeHint();
    }
    QSize minimumSize() const override {
        Share();
        return QGridLayout::minimumSize();
    }
    int heightForWidth(int width) const override {
        Share();
        return QGridLayout::heightForWidth(width);
    }
    void setGeometry(const QRect& rect) override {
        Share();
        QGridLayout::setGeometry(rect);
    }

private:
    static bool ShowsText(const QWidget* w) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return !button->text().isEmpty();
        return false;
    }

    struct cCaption {
        QPointer<QWidget> widget;
        QLayout* layout;  // the grid's own: it lives as long as the grid
    };
    void Share() const;

    std::shared_ptr<cColumnShare> m_Share;
    std::vector<cCaption> m_Captions;
};

// The grids of a window, its groups' and those of the runs of ungrouped
// controls between them, share their captions' column: it is as wide as the
// widest caption in any of them, so the rows' fields start at one place from
// one block to the next. (The columns after it stay each grid's own: a row
// without a caption would otherwise stand apart by what another grid holds.)
// A grid whose captions are all switches without a text takes no part: its
// fields stand right after captions of their own in the middle of their
// rows, and a wide captions' column would part the boxes from them.
// Measured afresh whenever a grid is laid out, so a caption the program
// changes later moves every grid alike.
class cColumnShare {
public:
    void Add(cSharedGrid* grid) { m_Grids.emplace_back(grid); }
    void Apply();

private:
    std::vector<QPointer<cSharedGrid>> m_Grids;
    bool m_Applying = false;
};

cSharedGrid::cSharedGrid(QWidget* parent, std::shared_ptr<cColumnShare> share)
    : QGridLayout(parent), m_Share(std::move(share)) {
    if (m_Share) m_Share->Add(this);
}

void cSharedGrid::Share() const {
    if (m_Share) m_Share->Apply();
}

void cColumnShare::Apply() {
    if (m_Applying) return;
    m_Applying = true;
    int widest = 0;
    for (const QPointer<cSharedGrid>& grid : m_Grids)
        if (grid && grid->HasNamingCaptions()) widest = std::max(widest, grid->CaptionsWidth());
    for (const QPointer<cSharedGrid>& grid : m_Grids) {
        const int width = grid && grid->HasNamingCaptions() ? widest : 0;
        if (grid && grid->columnMinimumWidth(0) != width) grid->setColumnMinimumWidth(0, width);
    }
    m_Applying = false;
}

// Places controls in rows of one grid. A row's caption stands in the first
// column; its control and each control that joins the row take the next
// columns in turn (a row without a caption starts in the first, over two
// columns), so the rows' controls align in columns. A row of one control,
// and a last control that takes the row's spare width, reach to the end.
// A text or a check box that starts a row of controls stands as the row's
// caption; a text in the middle of a row stands right before the control it
// captions, in that control's cell. The cells are laid into the grid when
// every row is known.
class cGridPlacer {
public:
    explicit cGridPlacer(cSharedGrid* grid) : m_Grid(grid) {}

    void AddRow(const cCtrlDef& def, QWidget* widget) {
        m_Rows.emplace_back();
        cRowCells& row = m_Rows.back();
        if (TakesSideLabel(def.kind) && !def.label.empty()) {
            row.caption = MakeCaption(def, widget, cNoteLabel::kCaptionChars);
            row.captionAlign = Qt::AlignLeft | (IsTall(def) ? Qt::AlignTop : Qt::AlignVCenter);
        }
        m_LastPushLike = false;
        m_PendingCaption = nullptr;
        AddToRow(def, widget);
    }

    // A control that joins the current row; an up-down control joins the
    // control before it. A joining control's own caption stands before it.
    void AddBeside(const cCtrlDef& def, QWidget* widget) {
        if (TakesSideLabel(def.kind) && !def.label.empty()) {
            auto* unit = new QHBoxLayout;
            unit->setSpacing(0);
            unit->addWidget(MakeCaption(def, widget, cNoteLabel::kNoteChars));
            m_Rows.back().units.push_back({unit, false, true, false, false});
            m_LastPushLike = false;
            m_PendingCaption = nullptr;
        }
        AddToRow(def, widget);
    }

    void Finish() {
        for (cRowCells& row : m_Rows) {
            JoinTrailingText(row);
            LeadAsCaption(row);
            JoinCaptionsToFields(row);
        }
        FlowLoneButtonRows();
        LineUpToggles();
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
            if (row.caption) {
                m_Grid->addWidget(row.caption, gridRow, 0, row.captionAlign);
                m_Grid->MeasureCaption(row.caption);
            }
            if (row.captionLayout) {
                m_Grid->addLayout(row.captionLayout, gridRow, 0, Qt::AlignLeft | Qt::AlignVCenter);
                m_Grid->MeasureCaption(row.captionLayout);
            }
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
        bool check;   // a check box (not a push-like one)
        std::vector<QWidget*> toggles = {};  // push-like boxes standing together
    };

    // Where a unit stands in the grid.
    struct cCell {
        int start;
        int span;
        bool button;  // a push button that does not reach to the end
    };

    struct cRowCells {
        QWidget* caption = nullptr;
        QLayout* captionLayout = nullptr;  // a text or check box of the table standing as the caption
        Qt::Alignment captionAlign;
        std::vector<cUnit> units;
    };

    // The caption of a control from its table's label: it shows and hides
    // with the control.
    static QLabel* MakeCaption(const cCtrlDef& def, QWidget* widget, int lineChars) {
        auto* caption = new cNoteLabel(ToQString(def.label), widget->parentWidget(), lineChars);
        caption->setObjectName(QStringLiteral("caption"));
        caption->setProperty(kCaptionOfProperty, def.id);
        new cCaptionLink(widget, caption);
        return caption;
    }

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

    // A row that starts with a text, or with a check box that switches the
    // field after it ("☑加速度 [  ]"), and goes on with controls has that
    // text or check box for its caption: it stands in the captions' column,
    // and the row's field in the fields' column.
    static void LeadAsCaption(cRowCells& row) {
        std::vector<cUnit>& units = row.units;
        if (row.caption || units.size() < 2) return;
        const bool checkBeforeField = units.front().check && !units[1].check && units[1].toggles.empty();
        if (!units.front().text && !checkBeforeField) return;
        // A caption's lines are a caption's, not a note's.
        if (QLayoutItem* item = units.front().layout->itemAt(0))
            if (auto* note = dynamic_cast<cNoteLabel*>(item->widget())) note->SetLineChars(cNoteLabel::kCaptionChars);
        row.captionLayout = units.front().layout;
        units.erase(units.begin());
    }

    // A text in the middle of a row reads with the control after it
    // ("座標Y(bl) [  ]"): it stands right before it, in its cell.
    void JoinCaptionsToFields(cRowCells& row) {
        std::vector<cUnit>& units = row.units;
        for (std::size_t u = 0; u + 1 < units.size(); ++u) {
            if (!units[u].text || units[u + 1].text) continue;
            QHBoxLayout* caption = units[u].layout;
            caption->addSpacing(Spacing());
            caption->addLayout(units[u + 1].layout, 1);
            // A field of its own width keeps it: the cell's spare width goes after it.
            if (!units[u + 1].fills) caption->addStretch(1);
            units[u] = {caption, units[u + 1].fills, false, units[u + 1].button, units[u + 1].check, units[u + 1].toggles};
            units.erase(units.begin() + static_cast<std::ptrdiff_t>(u) + 1);
        }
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

    static bool IsCheckRow(const cRowCells& row) {
        return !row.caption && !row.captionLayout && row.units.size() > 1 &&
               std::all_of(row.units.begin(), row.units.end(), [](const cUnit& unit) { return unit.check; });
    }

    static bool IsToggleRow(const cRowCells& row) {
        return !row.caption && !row.captionLayout && row.units.size() == 1 && row.units.front().toggles.size() > 1;
    }

    // Buttons side by side on a row of their own, with no such row above or
    // below ("新規 クリア データ数" under a list), stand together at their
    // natural widths instead of in the columns of the captions and edits;
    // rows of buttons stacked keep the columns. So do check boxes side by
    // side ("☑スコア ☑残り時間 ☑クリア時間").
    void FlowLoneButtonRows() {
        FlowLoneRows(IsButtonRow);
        FlowLoneRows(IsCheckRow);
    }

    void FlowLoneRows(bool (*kind)(const cRowCells&)) {
        std::vector<bool> alike;
        for (const cRowCells& row : m_Rows) alike.push_back(kind(row));
        for (std::size_t r = 0; r < m_Rows.size(); ++r) {
            const bool stacked = (r > 0 && alike[r - 1]) || (r + 1 < m_Rows.size() && alike[r + 1]);
            if (!alike[r] || stacked) continue;
            std::vector<cUnit>& units = m_Rows[r].units;
            for (std::size_t u = 1; u < units.size(); ++u) {
                units.front().layout->addSpacing(Spacing());
                units.front().layout->addLayout(units[u].layout);
            }
            units.resize(1);
            units.front().button = false;  // the row is one unit now
            units.front().fills = false;
        }
    }

    // Rows of push-like boxes one above another ("0 1 2 ... 29" over
    // "30 31 ... 59") stand as a grid: every box of them as wide as the widest.
    void LineUpToggles() {
        for (std::size_t r = 0; r < m_Rows.size();) {
            std::size_t end = r;
            while (end < m_Rows.size() && IsToggleRow(m_Rows[end])) ++end;
            if (end - r >= 2) {
                int widest = 0;
                for (std::size_t i = r; i < end; ++i)
                    for (QWidget* toggle : m_Rows[i].units.front().toggles) widest = std::max(widest, toggle->width());
                for (std::size_t i = r; i < end; ++i)
                    for (QWidget* toggle : m_Rows[i].units.front().toggles) toggle->setFixedWidth(widest);
            }
            r = std::max(end, r + 1);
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
            if (pushLike) units.back().toggles.push_back(widget);
            if (def.kind == kCtrlSpin && m_LastCaptionFields) m_LastCaptionFields->fields.emplace_back(widget);
            return;
        }
        m_LastPushLike = pushLike;
        m_LastCaptionFields = nullptr;
        // A text takes the row's spare width only while it is alone there:
        // with a control beside it, it is that control's caption.
        if (m_PendingCaption) units.back().fills = false;
        auto* unit = new QHBoxLayout;
        unit->setSpacing(0);
        unit->addItem(new cControlItem(widget));
        units.push_back({unit, FillsRow(def, widget), def.kind == kCtrlStatic, def.kind == kCtrlButton,
                         def.kind == kCtrlCheck && !pushLike});
        if (pushLike) units.back().toggles.push_back(widget);
        // A static text before a control in a row is that control's caption.
        if (m_PendingCaption && def.kind != kCtrlStatic) {
            new cCaptionLink(widget, m_PendingCaption);
            if (auto* label = qobject_cast<QLabel*>(m_PendingCaption)) {
                cCaptionFields* fields = cCaptionFields::Of(label);
                if (!fields) fields = new cCaptionFields(label);
                fields->fields.emplace_back(widget);
                m_LastCaptionFields = fields;
            }
        }
        m_PendingCaption = def.kind == kCtrlStatic ? widget : nullptr;
    }

    cSharedGrid* m_Grid;
    std::vector<cRowCells> m_Rows;
    bool m_LastPushLike = false;
    QWidget* m_PendingCaption = nullptr;
    cCaptionFields* m_LastCaptionFields = nullptr;  // of the control the next up-down joins
};

cTableLayout::cTableLayout(QWidget* content)
    : m_Content(content), m_Top(new cBlockColumns(content)), m_Columns(std::make_shared<cColumnShare>()) {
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
    added.placer = std::make_unique<cGridPlacer>(new cSharedGrid(box, m_Columns));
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
    return m_Buttons;
}

cGridPlacer* cTableLayout::LooseGrid() {
    if (!m_Loose) {
        auto* grid = new cSharedGrid(nullptr, m_Columns);
        m_Top->AddBlock(grid);
        m_LoosePlacers.push_back(std::make_unique<cGridPlacer>(grid));
        m_Loose = m_LoosePlacers.back().get();
    }
    return m_Loose;
}

// ---- the blocks of a table in columns

cBlockColumns::cBlockColumns(QWidget* parent) : QLayout(parent) {}

cBlockColumns::~cBlockColumns() {
    while (QLayoutItem* item = cBlockColumns::takeAt(0)) delete item;
}

void cBlockColumns::addItem(QLayoutItem* item) {
    m_Items.push_back(item);
    invalidate();
}

void cBlockColumns::AddBlock(QLayout* grid) {
    addChildLayout(grid);
    addItem(grid);
}

QLayoutItem* cBlockColumns::itemAt(int index) const {
    return index >= 0 && index < count() ? m_Items[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* cBlockColumns::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = m_Items[static_cast<std::size_t>(index)];
    m_Items.erase(m_Items.begin() + index);
    m_Starts = {0};
    invalidate();
    return item;
}

int cBlockColumns::count() const { return static_cast<int>(m_Items.size()); }

// A block's height in a column's width (its least height is that of its
// narrowest width, where its texts wrap most).
int cBlockColumns::HeightAt(QLayoutItem* item, int width) {
    return item->hasHeightForWidth() ? item->heightForWidth(width)
                                     : std::max(item->sizeHint().height(), item->minimumSize().height());
}

int cBlockColumns::Gutter() const { return contentsMargins().left() + contentsMargins().right(); }

// The items of a column: from its start to the next column's.
std::pair<std::size_t, std::size_t> cBlockColumns::Span(const std::vector<std::size_t>& starts, std::size_t column) const {
    const std::size_t end = column + 1 < starts.size() ? starts[column + 1] : m_Items.size();
    return {starts[column], end};
}

// The width of a column: its widest shown block's (least or natural).
int cBlockColumns::ColumnWidth(std::size_t from, std::size_t to, bool least) const {
    int width = 0;
    for (std::size_t i = from; i < to; ++i)
        if (!m_Items[i]->isEmpty())
            width = std::max(width, least ? m_Items[i]->minimumSize().width() : m_Items[i]->sizeHint().width());
    return width;
}

QSize cBlockColumns::Measure(const std::vector<std::size_t>& starts, bool least, const std::vector<int>* widths) const {
    const int gap = spacing();
    int width = 0, height = 0;
    for (std::size_t c = 0; c < starts.size(); ++c) {
        const auto [from, to] = Span(starts, c);
        int columnWidth = ColumnWidth(from, to, least);
        if (widths) columnWidth = std::max(columnWidth, (*widths)[c]);
        int columnHeight = 0, shown = 0;
        for (std::size_t i = from; i < to; ++i) {
            if (m_Items[i]->isEmpty()) continue;
            columnHeight += least ? m_Items[i]->minimumSize().height() : HeightAt(m_Items[i], columnWidth);
            ++shown;
        }
        columnHeight += std::max(0, shown - 1) * gap;
        width += columnWidth + (c > 0 ? Gutter() : 0);
        height = std::max(height, columnHeight);
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

// The widths of the columns in a width: each its widest block's, and the
// spare width shared out evenly.
std::vector<int> cBlockColumns::WidthsIn(int width) const {
    std::vector<int> widths;
    int natural = 0;
    for (std::size_t c = 0; c < m_Starts.size(); ++c) {
        const auto [from, to] = Span(m_Starts, c);
        const int columnWidth = ColumnWidth(from, to, false);
        widths.push_back(columnWidth);
        natural += columnWidth;
    }
    const QMargins margins = contentsMargins();
    const int inside = width - margins.left() - margins.right() - Gutter() * static_cast<int>(m_Starts.size() - 1);
    const int spare = inside - natural;
    const int columns = static_cast<int>(widths.size());
    for (int c = 0; c < columns; ++c) widths[static_cast<std::size_t>(c)] += spare / columns + (c < spare % columns ? 1 : 0);
    return widths;
}

QSize cBlockColumns::sizeHint() const { return Measure(m_Starts, false, nullptr); }

QSize cBlockColumns::minimumSize() const { return Measure(m_Starts, true, nullptr); }

bool cBlockColumns::hasHeightForWidth() const {
    return std::any_of(m_Items.begin(), m_Items.end(), [](QLayoutItem* item) { return item->hasHeightForWidth(); });
}

int cBlockColumns::heightForWidth(int width) const {
    const std::vector<int> widths = WidthsIn(width);
    return Measure(m_Starts, false, &widths).height();
}

void cBlockColumns::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const std::vector<int> widths = WidthsIn(rect.width());
    const QMargins margins = contentsMargins();
    int x = rect.x() + margins.left();
    for (std::size_t c = 0; c < m_Starts.size(); ++c) {
        const auto [from, to] = Span(m_Starts, c);
        int y = rect.y() + margins.top();
        for (std::size_t i = from; i < to; ++i) {
            if (m_Items[i]->isEmpty()) continue;
            const int height = HeightAt(m_Items[i], widths[c]);
            m_Items[i]->setGeometry(QRect(x, y, widths[c], height));
            y += height + spacing();
        }
        x += widths[c] + Gutter();
    }
}

// The best split of the blocks into the number of columns within the width:
// in the table's order, the tallest column as short as it can be (none
// when no split fits the width).
std::vector<std::size_t> cBlockColumns::BestSplit(std::size_t columns, int width) const {
    std::vector<std::size_t> best;
    if (columns < 2 || m_Items.size() < columns) return best;
    int bestHeight = -1;
    std::vector<std::size_t> starts(columns, 0);
    // Every choice of the starts 0 < s1 < s2 < ... < items.
    std::function<void(std::size_t, std::size_t)> choose = [&](std::size_t column, std::size_t first) {
        if (column == columns) {
            const QSize size = Measure(starts, false, nullptr);
            if (size.width() <= width && (bestHeight < 0 || size.height() < bestHeight)) {
                bestHeight = size.height();
                best = starts;
            }
            return;
        }
        for (std::size_t s = first; s + (columns - column) <= m_Items.size(); ++s) {
            starts[column] = s;
            choose(column + 1, s + 1);
        }
    };
    choose(1, 1);
    return best;
}

bool cBlockColumns::SetRoom(const QSize& room) {
    // Columns only where they make the blocks fit: otherwise one column
    // scrolls, as simple to read as ever.
    std::vector<std::size_t> chosen = {0};
    if (Measure(chosen, false, nullptr).height() > room.height()) {
        for (std::size_t columns = 2; columns <= kMostColumns; ++columns) {
            const std::vector<std::size_t> split = BestSplit(columns, room.width());
            if (!split.empty() && Measure(split, false, nullptr).height() <= room.height()) {
                chosen = split;
                break;
            }
        }
    }
    if (chosen == m_Starts) return false;
    m_Starts = chosen;
    invalidate();
    return true;
}

void SetColumnsRoom(QWidget* widget, const QSize& room) {
    QList<QWidget*> found = widget->findChildren<QWidget*>(QStringLiteral("controls"));
    if (widget->objectName() == QStringLiteral("controls")) found.prepend(widget);
    for (QWidget* controls : found)
        if (auto* columns = dynamic_cast<cBlockColumns*>(controls->layout())) columns->SetRoom(room);
}
