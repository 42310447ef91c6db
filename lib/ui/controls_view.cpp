#include "lib/ui/controls_view.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "lib/ui/table_layout.h"

namespace {

// A character East Asian faces draw a full em wide: kana, kanji and the
// full-width forms (from the CJK radicals on), not the half-width kana.
bool IsWide(QChar c) {
    const char16_t code = c.unicode();
    return code >= 0x2E80 && !(code >= 0xFF61 && code <= 0xFF9F);
}

// The frame the window system gave a window; a hidden window keeps the one
// it last showed with (null for a window never shown).
QMargins FrameOfShown(const QWidget* window) {
    const QRect frame = window->frameGeometry(), inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The frame a window will have: its own once the window system knows it,
// else that of its owner or of another window shown now or before (the
// window manager gives them all the same). Windows hidden while a dialog
// runs still tell theirs; X11 tells a window's own only once it shows.
QMargins FrameOf(const QWidget* window) {
    static QMargins known;
    if (window->isVisible()) return known = FrameOfShown(window);
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins own = handle->frameMargins();
        if (!own.isNull()) return known = own;
    }
    if (const QWidget* owner = window->parentWidget())
        if (!FrameOfShown(owner->window()).isNull()) return known = FrameOfShown(owner->window());
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && !FrameOfShown(other).isNull()) return known = FrameOfShown(other);
    return known;
}

const QScreen* ScreenOf(const QWidget* window) {
    if (const QScreen* screen = QGuiApplication::screenAt(window->geometry().center())) return screen;
    if (const QWidget* owner = window->parentWidget())
        if (owner->window()->isVisible()) return owner->window()->screen();
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

int BarExtent(const QWidget* widget) { return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget); }

}  // namespace

cControlsView::cControlsView(QWidget* controls, QWidget* parent, eGrowth growth)
    : QScrollArea(parent), m_Room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), m_Growth(growth) {
    setObjectName(QStringLiteral("scroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(controls);
    // The controls lie on the dialog's own background.
    controls->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    controls->installEventFilter(this);
}

// The controls' layout is about to be done again (a control changed its
// size): the view's own size follows, so the window grows with them.
bool cControlsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        ChooseBars();
    }
    return QScrollArea::eventFilter(watched, event);
}

void cControlsView::resizeEvent(QResizeEvent* event) {
    ChooseBars();
    QScrollArea::resizeEvent(event);
}

// A bar only where the controls do not fit, decided from the view's whole
// size: Qt's own choice starts from the viewport it has, so a note that
// wraps once a bar narrowed it would keep the bar for good.
void cControlsView::ChooseBars() {
    const QWidget* controls = widget();
    if (!controls) return;
    const QSize inside = size();  // the view has no frame; the bars' room is decided here
    const int bar = BarExtent(this);
    auto heightAt = [controls](int width) {
        return controls->hasHeightForWidth() ? controls->heightForWidth(width) : controls->minimumSizeHint().height();
    };
    const int leastWidth = controls->minimumSizeHint().width();
    bool tall = heightAt(inside.width()) > inside.height();
    const bool wide = leastWidth > inside.width() - (tall ? bar : 0);
    if (wide && !tall) tall = heightAt(inside.width()) > inside.height() - bar;
    setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void cControlsView::SetRoom(const QSize& room) {
    m_Room = room.expandedTo(QSize(0, 0));
    SetColumnsRoom(widget(), m_Room);
    updateGeometry();
}

QSize cControlsView::Wanted() const {
    const QWidget* controls = widget();
    QSize whole = controls->sizeHint().expandedTo(controls->minimumSizeHint());
    if (controls->hasHeightForWidth())
        whole.setHeight(std::max(controls->heightForWidth(std::min(whole.width(), m_Room.width())),
                                 controls->minimumSizeHint().height()));
    const int bar = BarExtent(this);
    QSize wanted = whole;
    const bool tooTall = whole.height() > m_Room.height();
    if (tooTall) wanted.rwidth() += bar;
    if (wanted.width() > m_Room.width()) {
        wanted.rheight() += bar;
        if (!tooTall && wanted.height() > m_Room.height()) wanted.rwidth() += bar;
    }
    return wanted.boundedTo(m_Room);
}

QSize cControlsView::sizeHint() const { return Wanted(); }

QSize cControlsView::minimumSizeHint() const {
    return m_Growth == eGrowth::WithControls ? Wanted() : QSize(0, 0);
}

bool cControlsView::hasHeightForWidth() const {
    return m_Growth == eGrowth::WithControls && widget()->hasHeightForWidth();
}

int cControlsView::heightForWidth(int width) const {
    const QWidget* controls = widget();
    const int height = std::max(controls->heightForWidth(width), controls->minimumSizeHint().height());
    return std::min(height, m_Room.height());
}

QSize RoomOnScreen(const QWidget* window) {
    const QMargins frame = FrameOf(window);
    QSize room = ScreenOf(window)->availableGeometry().size();
    room -= QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    return room;
}

int CaptionWidth(const QWidget* window) {
    const QString title = window->windowTitle();
    if (title.isEmpty() || !(window->windowFlags() & Qt::WindowTitleHint)) return 0;
    // The window manager draws the caption in a bold face of its own, of
    // about the programs' size, and commonly one whose Japanese is full
    // width however narrow the programs' proportional face draws it: each
    // character beyond Latin counts a whole em. Beside the text stand the
    // window's icon and its three buttons, each a square of the caption's
    // height, and the manager's padding between them, at the caption's ends
    // and around the text: two squares more (openbox's default theme takes
    // 108 dots beside the title where a square is 19; with less, a short
    // title such as "条件" is cut to "…").
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int em = QFontInfo(bold).pixelSize();
    int text = 0;
    for (const QChar c : title) text += IsWide(c) ? std::max(em, metrics.horizontalAdvance(c)) : metrics.horizontalAdvance(c);
    const int square = metrics.height() + 6;
    return text + 6 * square;
}

void RemeasureControls(QWidget* widget) {
    // A layout's change reaches the layouts of the widgets around it only at
    // the next turn of the loop: every widget and layout below forgets its
    // measures now.
    for (QWidget* child : widget->findChildren<QWidget*>()) child->updateGeometry();
    for (QLayout* layout : widget->findChildren<QLayout*>()) layout->invalidate();
    if (widget->layout()) widget->layout()->invalidate();
}

void FitWindowToControls(QWidget* window) {
    QLayout* layout = window->layout();
    if (!layout) return;
    const QSize room = RoomOnScreen(window);
    // Views inside pages of a sheet keep the sheet's size; a dialog's own
    // view gets the room its window leaves it.
    std::vector<cControlsView*> views;
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        auto* view = dynamic_cast<cControlsView*>(area);
        if (view && view->window() == window && view->GrowsWithControls()) views.push_back(view);
    }
    RemeasureControls(window);
    for (cControlsView* view : views) view->SetRoom(room);
    layout->invalidate();
    layout->activate();
    for (cControlsView* view : views) view->SetRoom(room - (window->sizeHint() - view->sizeHint()));
    layout->invalidate();
    layout->activate();
    QSize size = window->sizeHint().expandedTo(window->minimumSizeHint());
    size.setWidth(std::max(size.width(), CaptionWidth(window)));
    size = size.boundedTo(room);
    if (layout->hasHeightForWidth())
        size.setHeight(std::min(room.height(), std::max(layout->totalHeightForWidth(size.width()),
                                                         window->minimumSizeHint().height())));
    window->resize(size);
}

void KeepOnScreen(QWidget* window) {
    const QMargins frame = FrameOf(window);
    const QSize framed = window->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QPoint at = window->pos();  // the frame's corner
    if (!window->testAttribute(Qt::WA_Moved)) {
        // Where Qt would put it: centred on its owner, or on the screen.
        const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center()
                                                         : ScreenOf(window)->availableGeometry().center();
        at = centre - QPoint(framed.width() / 2, framed.height() / 2);
    }
    const QRect area = ScreenOf(window)->availableGeometry();
    at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - framed.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - framed.height())));
    if (at == window->pos() && window->testAttribute(Qt::WA_Moved)) return;
    window->move(at);
    // A platform window made before its first showing takes the point for
    // its inside on X11 (cWindow::MoveTo): it is the frame's.
    if (QWindow* handle = window->windowHandle()) handle->setFramePosition(at);
}
