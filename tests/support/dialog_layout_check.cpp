#include "tests/support/dialog_layout_check.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/ui_codes.h"

namespace uitest {
namespace {

const QEvent::Type kCheckEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Some slack for rounding in the styles' own arithmetic.
constexpr int kSlack = 1;
// How far the button row may stand from the window's right edge: the
// dialog's margin.
constexpr int kRightMargin = 16;
// How far a caption in the middle of a row may stand from its field: the
// controls' spacing, and some.
constexpr int kCaptionGap = 12;

// The control id a widget stands for: its own, or the one it is the caption of.
std::string ControlName(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kCtrlIdProperty).isValid()) return "control " + std::to_string(w->property(kCtrlIdProperty).toInt());
        if (w->property(kCaptionOfProperty).isValid())
            return "caption of control " + std::to_string(w->property(kCaptionOfProperty).toInt());
        bool number = false;
        const int id = w->objectName().toInt(&number);
        if (number) return "control " + std::to_string(id);
        if (w->inherits("QDialog")) break;
    }
    return "a " + std::string(widget->metaObject()->className());
}

// Where a widget lies in its window (in a view: where it lies when scrolled to).
QRect PlaceIn(const QWidget* widget) { return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()}; }

// The part of a widget the user can see, in the window's coordinates.
QRect VisibleRect(const QWidget* widget) {
    const QWidget* window = widget->window();
    QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        rect &= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    return rect;
}

QString PlainText(QString text) {
    text.remove(QLatin1Char('&'));
    return text;
}

// The width a combo needs to show its longest row: Qt's own measure, and
// the field its style draws the row in holding the text with a dot either side.
int LongestRowWidth(const QComboBox* combo) {
    QComboBox scratch;
    scratch.setFont(combo->font());
    scratch.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    int longest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        scratch.addItem(combo->itemText(i));
        longest = std::max(longest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return std::max(scratch.sizeHint().width(), longest + 2 + combo->width() - field.width());
}

// A text that does not fit its widget, as "what: needs N px, has M".
std::string TextFault(const QWidget* widget) {
    auto fault = [](const char* what, int needs, int has) {
        return std::string(what) + ": needs " + std::to_string(needs) + " px, has " + std::to_string(has);
    };
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) return {};
        if (label->wordWrap()) {
            const int needs = label->heightForWidth(label->width());
            return label->height() + kSlack < needs ? fault("lines of the text cut", needs, label->height()) : std::string();
        }
        const int needs = label->sizeHint().width();
        return label->width() + kSlack < needs ? fault("text cut", needs, label->width()) : std::string();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        const int needs = LongestRowWidth(combo);
        return combo->width() + kSlack < needs ? fault("longest row cut", needs, combo->width()) : std::string();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        // The text, the style's margin around it and the frame on either side.
        const QStyle* style = button->style();
        const int needs = button->fontMetrics().horizontalAdvance(PlainText(button->text())) +
                          style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                          2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return button->width() + kSlack < needs ? fault("text cut", needs, button->width()) : std::string();
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
        // A check box's text may wrap beside its box; all its lines show.
        const QStyle* style = check->style();
        const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
        const QRect lines = check->fontMetrics().boundingRect(QRect(0, 0, std::max(check->width() - box, 1), 100000),
                                                                Qt::TextWordWrap | Qt::TextShowMnemonic, check->text());
        if (check->height() + kSlack < lines.height()) return fault("lines of the text cut", lines.height(), check->height());
        if (check->text().isEmpty()) return {};
        const int longestWord = check->fontMetrics().horizontalAdvance(QStringLiteral("W")) + box;
        return check->width() + kSlack < longestWord ? fault("text cut", longestWord, check->width()) : std::string();
    }
    if (qobject_cast<const QRadioButton*>(widget)) {
        const int needs = widget->sizeHint().width();
        return widget->width() + kSlack < needs ? fault("text cut", needs, widget->width()) : std::string();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        const int needs = group->fontMetrics().horizontalAdvance(group->title()) + 2 * group->fontMetrics().height();
        return group->width() + kSlack < needs ? fault("title cut", needs, group->width()) : std::string();
    }
    return {};
}

// The widgets of a dialog (a page: of the page only, its sheet's buttons aside).
std::vector<QWidget*> ShownWidgets(QWidget* dialogWidget) {
    std::vector<QWidget*> shown;
    // Windows the dialog owns are children of its widget too: they are not its own.
    for (QWidget* w : dialogWidget->findChildren<QWidget*>())
        if (w->isVisibleTo(dialogWidget->window()) && w->window() == dialogWidget->window() &&
            !qobject_cast<QToolButton*>(w))
            shown.push_back(w);
    return shown;
}

void CheckTexts(const std::vector<QWidget*>& widgets, std::vector<std::string>& faults) {
    for (QWidget* w : widgets) {
        const std::string fault = TextFault(w);
        if (!fault.empty()) faults.push_back(ControlName(w) + ": " + fault);
    }
}

void CheckUpDowns(const std::vector<QWidget*>& widgets, std::vector<std::string>& faults) {
    for (QWidget* w : widgets) {
        if (!dynamic_cast<cSpinWidget*>(w)) continue;
        const QRect arrows = PlaceIn(w);
        int nearest = -1;
        for (QWidget* other : widgets) {
            if (!qobject_cast<QLineEdit*>(other)) continue;
            const QRect edit = PlaceIn(other);
            if (edit.bottom() < arrows.center().y() || edit.top() > arrows.center().y()) continue;
            const int gap = arrows.left() - (edit.right() + 1);
            if (gap >= 0 && (nearest < 0 || gap < nearest)) nearest = gap;
        }
        if (nearest < 0)
            faults.push_back(ControlName(w) + ": up-down without an edit on its left");
        else if (nearest > kSlack)
            faults.push_back(ControlName(w) + ": up-down stands " + std::to_string(nearest) + " px right of its edit");
    }
}

// ---- rows: captions, fields and their columns

// A control or caption of the table (group frames aside: they hold others).
bool IsTableControl(const QWidget* w) {
    return !qobject_cast<const QGroupBox*>(w) &&
           (w->property(kCtrlIdProperty).isValid() || w->property(kCaptionOfProperty).isValid());
}

// A text that shows nothing holds no room in its row.
bool HoldsNoRoom(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && label->text().isEmpty() && label->pixmap().isNull();
}

// A text of its own id, which the program can fill at any time (a caption
// of the table, or a text of id 0 or -1, keeps the text it was made with).
bool ProgramFills(const QWidget* w) {
    if (!qobject_cast<const QLabel*>(w) || !w->property(kCtrlIdProperty).isValid()) return false;
    const int id = w->property(kCtrlIdProperty).toInt();
    return id != 0 && id != 0xFFFF;
}

// A field the user fills in: an edit of one line or a combo.
bool IsField(const QWidget* w) {
    return (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) && w->property(kCtrlIdProperty).isValid();
}

// A widget that tells what the field after it is: a text, a check box.
bool IsCaptionLike(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
    if (const auto* check = qobject_cast<const QCheckBox*>(w)) return !check->text().isEmpty();
    return false;
}

// Two widgets of one row: in one frame, the middle of either within the other's height.
bool OnOneRow(const QWidget* a, const QWidget* b) {
    if (a->parentWidget() != b->parentWidget()) return false;
    const QRect ra = PlaceIn(a), rb = PlaceIn(b);
    return (ra.center().y() >= rb.top() && ra.center().y() <= rb.bottom()) ||
           (rb.center().y() >= ra.top() && rb.center().y() <= ra.bottom());
}

// The widgets of a row before the given one, nearest first.
std::vector<QWidget*> LeftOf(QWidget* w, const std::vector<QWidget*>& widgets) {
    std::vector<QWidget*> left;
    for (QWidget* other : widgets)
        if (other != w && IsTableControl(other) && !HoldsNoRoom(other) && OnOneRow(other, w) &&
            PlaceIn(other).right() < PlaceIn(w).left())
            left.push_back(other);
    std::sort(left.begin(), left.end(), [](QWidget* a, QWidget* b) { return PlaceIn(a).right() > PlaceIn(b).right(); });
    return left;
}

bool Contains(const QLayout* layout, const QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && Contains(item->layout(), w))) return true;
    }
    return false;
}

// The grid a control stands in.
const QGridLayout* GridOf(const QWidget* w) {
    for (const QGridLayout* grid : w->parentWidget()->findChildren<QGridLayout*>())
        if (Contains(grid, w)) return grid;
    return nullptr;
}

// The view a widget scrolls in (null outside one).
const QScrollArea* ViewOf(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto* view = qobject_cast<const QScrollArea*>(p)) return view;
    return nullptr;
}

// No two controls or captions cover each other (within one view: a view
// clips what scrolls out of it). A text that is empty now counts where it
// stands when the program can fill it: there its text will show.
void CheckOverlaps(const std::vector<QWidget*>& widgets, std::vector<std::string>& faults) {
    std::vector<QWidget*> placed;
    for (QWidget* w : widgets)
        if (IsTableControl(w) && (!HoldsNoRoom(w) || ProgramFills(w))) placed.push_back(w);
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[i]->isAncestorOf(placed[j]) || placed[j]->isAncestorOf(placed[i])) continue;
            if (ViewOf(placed[i]) != ViewOf(placed[j])) continue;
            const QRect both = PlaceIn(placed[i]) & PlaceIn(placed[j]);
            if (both.width() > kSlack && both.height() > kSlack)
                faults.push_back(ControlName(placed[i]) + ": overlaps " + ControlName(placed[j]) + " by " +
                                 std::to_string(both.width()) + " x " + std::to_string(both.height()) + " px");
        }
}

// The control right above a widget, over some of its width (null for none).
const QWidget* Above(const QWidget* w, const std::vector<QWidget*>& widgets) {
    const QRect place = PlaceIn(w);
    const QWidget* nearest = nullptr;
    for (const QWidget* other : widgets) {
        if (other == w || !IsTableControl(other) || HoldsNoRoom(other) || other->parentWidget() != w->parentWidget())
            continue;
        const QRect rect = PlaceIn(other);
        if (rect.bottom() >= place.top() || rect.right() < place.left() || rect.left() > place.right()) continue;
        if (!nearest || rect.bottom() > PlaceIn(nearest).bottom()) nearest = other;
    }
    return nearest;
}

// A greyed edit still tells what it is: a text or a check box stands on
// its row, before or after it, or right above it.
void CheckGreyedEditsHaveCaptions(const std::vector<QWidget*>& widgets, std::vector<std::string>& faults) {
    for (QWidget* w : widgets) {
        if (!IsField(w) || !qobject_cast<QLineEdit*>(w) || w->isEnabled()) continue;
        const bool onItsRow = std::any_of(widgets.begin(), widgets.end(), [w](const QWidget* other) {
            return other != w && IsTableControl(other) && IsCaptionLike(other) && OnOneRow(other, w);
        });
        const QWidget* above = Above(w, widgets);
        if (!onItsRow && !(above && IsCaptionLike(above))) faults.push_back(ControlName(w) + ": greyed without a caption");
    }
}

// A caption in the middle of a row stands right before its field (one
// that starts its row stands in the captions' column).
void CheckCaptionsStandByTheirFields(const std::vector<QWidget*>& widgets, std::vector<std::string>& faults) {
    for (QWidget* w : widgets) {
        if (!IsField(w)) continue;
        const std::vector<QWidget*> left = LeftOf(w, widgets);
        if (left.size() < 2 || !qobject_cast<QLabel*>(left.front()) || !IsCaptionLike(left.front())) continue;
        const int gap = PlaceIn(w).left() - PlaceIn(left.front()).right() - 1;
        if (gap > kCaptionGap)
            faults.push_back(ControlName(w) + ": stands " + std::to_string(gap) + " px right of its caption " +
                             ControlName(left.front()));
    }
}

// Rows that start with a caption (a text or a check box) and go on with a
// field have their fields in one column: within a grid, and across the
// groups of a window.
void CheckSharedColumns(const std::vector<QWidget*>& widgets, std::vector<std::string>& faults) {
    struct cColumn {
        int x;
        QWidget* field;
    };
    std::map<const QGridLayout*, cColumn> columns;
    for (QWidget* w : widgets) {
        if (!IsField(w)) continue;
        const std::vector<QWidget*> left = LeftOf(w, widgets);
        if (left.size() != 1 || !IsCaptionLike(left.front())) continue;
        const QGridLayout* grid = GridOf(w);
        if (!grid) continue;
        const int x = PlaceIn(w).left();
        auto known = columns.find(grid);
        if (known == columns.end())
            columns[grid] = {x, w};
        else if (std::abs(known->second.x - x) > kSlack)
            faults.push_back(ControlName(w) + ": its field stands at x " + std::to_string(x) + ", that of " +
                             ControlName(known->second.field) + "'s row at x " + std::to_string(known->second.x));
    }
    // Across the grids of the window, its groups' and the runs of ungrouped
    // controls between them (wherever they stand, in one column of blocks
    // or side by side): one fault naming each grid's column, as the
    // distance of its fields from the grid's left edge.
    // Each column is named by its first field in the window, top to bottom.
    std::vector<std::pair<int, QWidget*>> inGrids;
    for (const auto& [grid, column] : columns) {
        const QWidget* holder = grid->parentWidget();
        if (!holder) continue;
        const int left = holder->mapTo(holder->window(), grid->contentsRect().topLeft()).x();
        inGrids.push_back({column.x - left, column.field});
    }
    std::sort(inGrids.begin(), inGrids.end(), [](const auto& a, const auto& b) {
        const QRect ra = PlaceIn(a.second), rb = PlaceIn(b.second);
        return std::make_pair(ra.top(), ra.left()) < std::make_pair(rb.top(), rb.left());
    });
    std::map<int, QWidget*> gridColumns;
    for (const auto& [x, field] : inGrids)
        if (std::none_of(gridColumns.begin(), gridColumns.end(),
                         [x = x](const auto& known) { return std::abs(known.first - x) <= kSlack; }))
            gridColumns.emplace(x, field);
    if (gridColumns.size() < 2) return;
    std::string where;
    for (const auto& [x, field] : gridColumns) where += (where.empty() ? "" : ", ") + ControlName(field) + " at x " + std::to_string(x);
    faults.push_back("the grids' fields stand in columns of their own: " + where + " in their grids");
}

bool IsNamed(const QWidget* w, std::initializer_list<int> ids) {
    bool number = false;
    const int id = w->objectName().toInt(&number);
    return number && std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The default and the cancel button: one row at the bottom right, each at
// its natural width.
void CheckButtonRow(QWidget* window, std::vector<std::string>& faults) {
    std::vector<QPushButton*> buttons;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && b->window() == window) buttons.push_back(b);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    for (QPushButton* b : buttons) {
        if (!ok && (b->isDefault() || IsNamed(b, {win::IDOK, 1000}))) ok = b;
        if (!cancel && IsNamed(b, {win::IDCANCEL, 1001})) cancel = b;
    }
    std::vector<QPushButton*> row;
    for (QPushButton* b : {ok, cancel})
        if (b && b != (row.empty() ? nullptr : row.front())) row.push_back(b);
    if (row.empty()) return;
    for (QPushButton* b : row)
        if (b->width() != b->sizeHint().width())
            faults.push_back(ControlName(b) + ": button " + std::to_string(b->width()) + " px wide, its natural width is " +
                             std::to_string(b->sizeHint().width()));
    const QRect first = VisibleRect(row.front());
    if (row.size() == 2 && std::abs(VisibleRect(row[1]).center().y() - first.center().y()) > kSlack)
        faults.push_back(ControlName(row[1]) + ": not in one row with " + ControlName(row[0]));
    int right = 0;
    for (QPushButton* b : buttons)
        if (std::abs(VisibleRect(b).center().y() - first.center().y()) <= kSlack) right = std::max(right, VisibleRect(b).right());
    if (window->width() - 1 - right > kRightMargin)
        faults.push_back(ControlName(row.front()) + ": button row " + std::to_string(window->width() - 1 - right) +
                         " px from the right edge");
    for (QWidget* w : ShownWidgets(window)) {
        if (!w->property(kCtrlIdProperty).isValid() && !w->property(kCaptionOfProperty).isValid()) continue;
        const QRect shown = VisibleRect(w);
        if (!shown.isEmpty() && shown.top() > first.bottom())
            faults.push_back(ControlName(w) + ": below the button row");
    }
}

// What a window manager's caption needs to show a title whole, as openbox's
// default theme draws it at 96 dpi (measured): the title in a bold face of
// 8 points, each Japanese character a full em of it, and 110 px beside it for
// the window's icon, its three buttons and the room around them and the title.
constexpr int kCaptionPoints = 8;
constexpr int kCaptionFurniture = 110;

int TitleNeeds(const QString& title) {
    QFont face = QApplication::font();
    face.setPointSize(kCaptionPoints);
    face.setBold(true);
    const QFontMetrics metrics(face);
    const int em = QFontInfo(face).pixelSize();
    int text = 0;
    for (const QChar c : title) {
        const bool wide = c.unicode() >= 0x2E80 && !(c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F);
        text += wide ? std::max(em, metrics.horizontalAdvance(c)) : metrics.horizontalAdvance(c);
    }
    return text + kCaptionFurniture;
}

// A window with a caption is wide enough for its title to read whole there.
void CheckTitle(QWidget* window, std::vector<std::string>& faults) {
    const QString title = window->windowTitle();
    if (title.isEmpty() || !(window->windowFlags() & Qt::WindowTitleHint)) return;
    const int needs = TitleNeeds(title);
    if (window->width() + kSlack < needs)
        faults.push_back("window title cut: needs " + std::to_string(needs) + " px, has " +
                         std::to_string(window->width()));
}

// The window lies inside the available area; its controls scroll only
// when it takes all of that area in the direction they scroll.
void CheckFits(QWidget* dialogWidget, std::vector<std::string>& faults) {
    QWidget* window = dialogWidget->window();
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!area.contains(frame)) {
        faults.push_back("window " + std::to_string(frame.width()) + " x " + std::to_string(frame.height()) + " at (" +
                         std::to_string(frame.x()) + ", " + std::to_string(frame.y()) + ") leaves the available " +
                         std::to_string(area.width()) + " x " + std::to_string(area.height()));
    }
    // The most the window may take: the screen's area (a maximum the
    // program gives bounds the user's dragging, not what the controls ask).
    const QSize most = area.size();
    for (QScrollArea* view : dialogWidget->findChildren<QScrollArea*>()) {
        if (view->window() != window || !view->isVisible()) continue;
        if (view->verticalScrollBar()->isVisible() && frame.height() + kSlack < most.height())
            faults.push_back("controls scroll with " + std::to_string(most.height() - frame.height()) +
                             " px of height left to the window");
        if (view->horizontalScrollBar()->isVisible() && frame.width() + kSlack < most.width())
            faults.push_back("controls scroll with " + std::to_string(most.width() - frame.width()) +
                             " px of width left to the window");
    }
}

}  // namespace

std::vector<std::string> LayoutFaults(QWidget* dialogWidget, int dialogId) {
    std::vector<std::string> faults;
    QWidget* window = dialogWidget->window();
    CheckFits(dialogWidget, faults);
    CheckTitle(window, faults);
    const std::vector<QWidget*> widgets = ShownWidgets(dialogWidget);
    CheckTexts(widgets, faults);
    CheckUpDowns(widgets, faults);
    CheckOverlaps(widgets, faults);
    CheckGreyedEditsHaveCaptions(widgets, faults);
    CheckCaptionsStandByTheirFields(widgets, faults);
    CheckSharedColumns(widgets, faults);
    CheckButtonRow(window, faults);
    for (std::string& fault : faults) fault = "dialog " + std::to_string(dialogId) + " " + fault;
    return faults;
}

DialogLayoutWatch::DialogLayoutWatch(const std::string& galleryPrefix) : m_Prefix(galleryPrefix) {
    qApp->installEventFilter(this);
}

DialogLayoutWatch::~DialogLayoutWatch() {
    qApp->removeEventFilter(this);
    CheckShown();
}

// A dialog is checked right after it showed (a dialog window takes its place
// in its own show event), before anything the test posted to it runs.
bool DialogLayoutWatch::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Hide) {
        // Shown and hidden again within one turn of the loop (a wait box):
        // checked as it stood.
        for (auto& [shown, id] : m_Shown)
            if (shown == widget) {
                shown = nullptr;
                Check(widget, id);
            }
        return false;
    }
    if (event->type() != QEvent::Show) return false;
    auto* link = dynamic_cast<cHostLink*>(widget);
    if (!link) return false;
    if (auto* dialog = dynamic_cast<cDialog*>(link->owner)) {
        m_Shown.push_back({widget, dialog->m_nResourceId});
        QCoreApplication::postEvent(this, new QEvent(kCheckEvent), Qt::HighEventPriority);
    }
    return false;
}

bool DialogLayoutWatch::event(QEvent* event) {
    if (event->type() != kCheckEvent) return QObject::event(event);
    CheckShown();
    return true;
}

void DialogLayoutWatch::CheckShown() {
    const std::vector<std::pair<QPointer<QWidget>, int>> shown = std::move(m_Shown);
    m_Shown.clear();
    // As the user sees it: the layouts done with what changed while it showed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const auto& [widget, id] : shown)
        if (widget && widget->isVisible()) Check(widget, id);
}

void DialogLayoutWatch::Check(QWidget* dialogWidget, int dialogId) {
    m_Checked.insert(dialogId);
    std::vector<std::string> faults = LayoutFaults(dialogWidget, dialogId);
    QWidget* window = dialogWidget->window();
    if (window != dialogWidget) {  // a page: its sheet keeps one size
        auto known = m_SheetSizes.find(window);
        if (known == m_SheetSizes.end()) {
            m_SheetSizes[window] = window->size();
            QObject::connect(window, &QObject::destroyed, this, [this, window] { m_SheetSizes.erase(window); });
        } else if (known->second != window->size()) {
            faults.push_back("dialog " + std::to_string(dialogId) + ": its sheet is " + std::to_string(window->width()) +
                             " x " + std::to_string(window->height()) + " on this page, " +
                             std::to_string(known->second.width()) + " x " + std::to_string(known->second.height()) +
                             " before");
        }
    }
    for (const std::string& fault : faults)
        if (m_Seen.insert(fault).second) m_Faults.push_back(fault);
    if (std::getenv("T4_DIALOG_GALLERY") && m_Pictured.insert(dialogId).second) {
        QString title = window->windowTitle();
        if (window != dialogWidget && !dialogWidget->windowTitle().isEmpty())
            title += QStringLiteral(" / ") + dialogWidget->windowTitle();
        SavePicture(window, dialogId, title);
    }
}

void DialogLayoutWatch::SavePicture(QWidget* window, int dialogId, const QString& title) {
    const QDir folder(QString::fromLocal8Bit(std::getenv("T4_DIALOG_GALLERY")));
    const QString name = QString::fromStdString(m_Prefix) + QStringLiteral("-%1.png").arg(dialogId, 5, 10, QLatin1Char('0'));
    if (QFile::exists(folder.filePath(name))) return;  // an earlier watch of the run pictured it
    window->grab().save(folder.filePath(name));
    QFile index(folder.filePath(QStringLiteral("index.tsv")));
    if (!index.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&index) << name << '\t' << title << '\t' << window->width() << 'x' << window->height() << '\n';
}

void ExpectNoLayoutFaults(const DialogLayoutWatch& watch) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const std::string& fault : watch.Faults())
        ADD_FAILURE() << fault << " (on a screen of " << screen.width() << " x " << screen.height() << ")";
}

}  // namespace uitest
