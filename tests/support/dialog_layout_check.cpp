#include "tests/support/dialog_layout_check.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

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

// The control id a widget stands for: its own, or the one it is the caption of.
std::string ControlName(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kCtrlIdProperty).isValid()) return "control " + std::to_string(w->property(kCtrlIdProperty).toInt());
        if (w->property("t4CaptionOf").isValid())
            return "caption of control " + std::to_string(w->property("t4CaptionOf").toInt());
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

// The width a combo needs to show its longest row.
int LongestRowWidth(const QComboBox* combo) {
    QComboBox scratch;
    scratch.setFont(combo->font());
    scratch.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < combo->count(); ++i) scratch.addItem(combo->itemText(i));
    return scratch.sizeHint().width();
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
        // The text and the button's frame on either side of it.
        const int needs = button->fontMetrics().horizontalAdvance(PlainText(button->text())) +
                          2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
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
        if (w->isVisible() && w->window() == dialogWidget->window() && !qobject_cast<QToolButton*>(w))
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
        if (!w->property(kCtrlIdProperty).isValid() && !w->property("t4CaptionOf").isValid()) continue;
        const QRect shown = VisibleRect(w);
        if (!shown.isEmpty() && shown.top() > first.bottom())
            faults.push_back(ControlName(w) + ": below the button row");
    }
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
    // The most the window may take: the screen's area, or less when the
    // program limits the window's size.
    const QSize most = area.size().boundedTo(window->maximumSize() + (frame.size() - window->size()));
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
    const std::vector<QWidget*> widgets = ShownWidgets(dialogWidget);
    CheckTexts(widgets, faults);
    CheckUpDowns(widgets, faults);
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
