/*
 * Runs a window-like object on top of a QWidget host. It keeps Windows-style geometry in fields:
 * the client rect, the frame borders, and the view left below the menu bar and toolbars and above
 * the scroll strips and status bar. HandleEvent turns Qt events into the virtual On* handlers.
 * SendCommand runs one command at a time and resumes any drawing the handler paused. Menu bars,
 * toolbars and the status label are child widgets placed by LayoutBars from m_ClientRect.
 * SetLayout stores the requested sizes, AdoptWidget applies them when the widget arrives, and
 * Place sets the position from an owner or a stored point before the window shows.
 */
#include "lib/ui/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdarg>

#include "lib/report_log.h"
#include "lib/str_util.h"
#include "lib/ui/controls_view.h"
#include "lib/ui/ctrl.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/image.h"
#include "lib/ui/image_qt.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/ui_seam.h"

namespace {

// A frame as window managers commonly draw one: a title bar and thin
// borders (generous, so that windows placed by it never overlap).
const QMargins kCommonFrame(4, 40, 4, 8);

// The frame the window system puts around a top-level window. X11 reports
// one only once the window manager has framed the shown window; until then
// the frame of a window of the program already framed stands for it, else
// the common frame. A window without decorations has none.
QMargins FrameOf(QWidget* w) {
    // A window without decorations has zero margins.
    if (w->windowFlags() & Qt::FramelessWindowHint) return {};
    // winId creates the native window, so windowHandle is not null below.
    w->winId();  // the platform window, which knows its frame once it has one
    if (QWindow* handle = w->windowHandle())
        if (!handle->frameMargins().isNull()) return handle->frameMargins();
    // Borrows the frame of another visible, decorated top-level window that has already been
    // framed.
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != w && other->isVisible() && other->windowHandle() &&
            !(other->windowFlags() & Qt::FramelessWindowHint) && !other->windowHandle()->frameMargins().isNull())
            return other->windowHandle()->frameMargins();
    return kCommonFrame;
}

void SetBorders(cWindow& window, const QMargins& frame) {
    window.m_nBorderLeft = frame.left();
    window.m_nBorderTop = frame.top();
    window.m_nBorderRight = frame.right();
    window.m_nBorderBottom = frame.bottom();
}

// The whole window's size from its client and its frame, the frame read
// again when the window shows (the window manager may just have framed it).
void ReadShownFrame(cWindow& window) {
    QWidget* w = ToWidget(window.m_hWnd);
    // Only a shown top-level window reads its frame again. A child or hidden window keeps the
    // borders it has.
    if (w && w->isWindow() && w->isVisible()) SetBorders(window, FrameOf(w));
    // For example, a 640x480 client with the common frame (4, 40, 4, 8) gives a 648x528 window.
    window.m_WindowRect = {0, 0, window.m_ClientRect.Width() + window.m_nBorderLeft + window.m_nBorderRight,
                           window.m_ClientRect.Height() + window.m_nBorderTop + window.m_nBorderBottom};
}

// The frame around a window that has not shown yet (Recalc reads it once it
// shows), so that placing and keeping inside the work area count the whole
// window.
void ReadFrameBeforeShow(cWindow& window) {
    QWidget* w = ToWidget(window.m_hWnd);
    // Shown windows are left to ReadShownFrame, and child widgets have no frame.
    if (!w || !w->isWindow() || w->isVisible()) return;
    SetBorders(window, FrameOf(w));
    // Recalc recomputes m_WindowRect with the new borders.
    window.Recalc();
}

unsigned KeyFlags(const QSinglePointEvent* e) {
    unsigned keys = 0;
    // Only the left and right buttons and Shift and Control are passed on; the middle button and
    // Alt are dropped.
    if (e->buttons() & Qt::LeftButton) keys |= win::MK_LBUTTON;
    if (e->buttons() & Qt::RightButton) keys |= win::MK_RBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) keys |= win::MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) keys |= win::MK_CONTROL;
    return keys;
}

// The events after which HandleEvent takes a new sample of the pointer.
bool IsInputEvent(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            return true;
        default:
            return false;
    }
}

// A bar of the window (menu bar, toolbar, status bar) is a control of its
// own: a click on it, even where it has nothing, never reaches the window
// beneath (the main window would take it as a click on its map).
void KeepMouseEvents(QWidget* bar) { bar->setAttribute(Qt::WA_NoMousePropagation); }

// The standard small toolbar images by their index.
QIcon StandardToolbarIcon(int index) {
    struct Std {
        const char* theme;
        QStyle::StandardPixmap fallback;
    };
    static const Std kStd[] = {
        {"edit-cut", QStyle::SP_DialogResetButton},       {"edit-copy", QStyle::SP_FileDialogNewFolder},
        {"edit-paste", QStyle::SP_DialogApplyButton},     {"edit-undo", QStyle::SP_ArrowBack},
        {"edit-redo", QStyle::SP_ArrowForward},           {"edit-delete", QStyle::SP_TrashIcon},
        {"document-new", QStyle::SP_FileIcon},            {"document-open", QStyle::SP_DialogOpenButton},
        {"document-save", QStyle::SP_DialogSaveButton},   {"document-print-preview", QStyle::SP_FileDialogContentsView},
        {"document-properties", QStyle::SP_FileDialogInfoView}, {"help-contents", QStyle::SP_DialogHelpButton},
        {"edit-find", QStyle::SP_FileDialogContentsView}, {"edit-find-replace", QStyle::SP_BrowserReload},
        {"document-print", QStyle::SP_DriveFDIcon},
    };
    // An index outside the table gives an empty icon. A theme that lacks a name falls back to the
    // style's icon.
    if (index < 0 || index >= static_cast<int>(std::size(kStd))) return QIcon();
    return QIcon::fromTheme(QString::fromLatin1(kStd[index].theme),
                            QApplication::style()->standardIcon(kStd[index].fallback));
}

// The action of a command id among a bar's actions and, for a menu bar,
// those of its submenus.
QAction* FindCommandAction(const QList<QAction*>& actions, uint16_t id) {
    for (QAction* action : actions) {
        // The search is depth-first, with submenus searched before the entry itself, and the first
        // match wins.
        if (QMenu* sub = action->menu())
            if (QAction* found = FindCommandAction(sub->actions(), id)) return found;
        // Id 0 never matches, so separators and submenu entries, which carry no id, are never
        // returned.
        if (!action->isSeparator() && !action->menu() && action->data().toInt() == id && id != 0) return action;
    }
    return nullptr;
}

QAction* CommandAction(win::HWND bar, uint16_t id) {
    QWidget* widget = ToWidget(bar);
    return widget ? FindCommandAction(widget->actions(), id) : nullptr;
}

void AddMenuItems(QMenu* menu, const std::vector<cMenuBarItem>& items, QWidget* bar) {
    for (const cMenuBarItem& item : items) {
        if (!item.items.empty()) {
            AddMenuItems(menu->addMenu(ToQString(item.text)), item.items, bar);
        } else if (item.id == 0) {
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(ToQString(item.text));
            action->setData(int(item.id));
            const int id = item.id;
            // The bar is the connection's context, so the connection ends with the bar. The owner
            // is looked up each time the action fires, and the command is skipped when none is
            // found.
            QObject::connect(action, &QAction::triggered, bar, [bar, id] {
                if (cWindow* owner = OwnerOfWidget(bar)) owner->SendCommand(id, kNotifyClick);
            });
        }
    }
}

}  // namespace

int g_ToolbarHeight = 28;
int g_StatusBarHeight = 20;

int ScrollBarThickness() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// Measured once from a sample bar with one menu, then cached. The first call needs a QApplication.
int MenuBarHeight() {
    static int height = 0;
    if (height == 0) {
        QMenuBar sample;
        sample.addMenu(QStringLiteral("M"));
        height = sample.sizeHint().height();
    }
    return height;
}

cWindow::cWindow() = default;

// Placed relative to another window, centred on it when centre is nonzero.
cWindow::cWindow(cWindow* placementOwner, int centre) : m_pPlaceWindow(placementOwner), m_bCentre(centre) {}

cWindow::cWindow(cCtrl* placementOwner, int centre) : m_pPlaceCtrl(placementOwner), m_bCentre(centre) {}

cWindow::~cWindow() { DestroyWnd(); }

void cWindow::OnCommand(int, int) {}
void cWindow::OnMouseMove(unsigned, int, int) {}
void cWindow::OnLButtonDown(unsigned, int, int) {}
void cWindow::OnRButtonDown(unsigned, int, int) {}
void cWindow::OnLButtonDblClk(unsigned, int, int) {}
void cWindow::OnRButtonDblClk(unsigned, int, int) {}
void cWindow::OnLButtonUp(unsigned, int, int) {}
void cWindow::OnRButtonUp(unsigned, int, int) {}
void cWindow::OnMouseWheel(int, unsigned, int, int) {}

// The widgets whose drawing a command's handler switched off; they draw
// again, with a repaint, when the run ends. A widget that went away meanwhile
// is skipped.
class cDrawingPauses {
public:
    cDrawingPauses() = default;
    cDrawingPauses(const cDrawingPauses&) = delete;
    cDrawingPauses& operator=(const cDrawingPauses&) = delete;
    // A widget deleted in the meantime reads as null through its QPointer. Each live one is
    // re-enabled and gets a scheduled repaint.
    ~cDrawingPauses() {
        for (const QPointer<QWidget>& widget : m_Paused)
            if (widget) {
                widget->setUpdatesEnabled(true);
                widget->update();
            }
    }
    void Pause(QWidget* widget) {
        // A widget found already paused is not recorded, so this run leaves it as it was.
        if (!widget->updatesEnabled()) return;  // paused already, or with a paused parent
        widget->setUpdatesEnabled(false);
        m_Paused.emplace_back(widget);
    }

private:
    std::vector<QPointer<QWidget>> m_Paused;
};

namespace {
// One command's run: the window is busy and keeps the command and its
// drawing pauses until the handler returns.
class cCommandRun {
public:
    cCommandRun(int& busy, cWindow::cCommandNow& now, cDrawingPauses*& current, int id, int code)
        : m_Busy(busy), m_Now(now), m_Current(current) {
        // The constructor sets the window's busy flag, current command and pause list; the
        // destructor clears them again.
        m_Busy = 1;
        m_Now = {id, code};
        m_Current = &m_Pauses;
    }
    cCommandRun(const cCommandRun&) = delete;
    cCommandRun& operator=(const cCommandRun&) = delete;
    ~cCommandRun() {
        m_Current = nullptr;
        m_Now = {};
        m_Busy = 0;
    }

private:
    int& m_Busy;
    cWindow::cCommandNow& m_Now;
    cDrawingPauses*& m_Current;
    cDrawingPauses m_Pauses;  // ends last: the drawing resumes once the run is over
};
}  // namespace

int cWindow::SendCommand(int id, int code) {
    // A command sent while another is running, including one sent from inside OnCommand, is
    // dropped and returns 0; 1 means the handler ran.
    if (m_bCommandBusy) return 0;
    const cCommandRun run(m_bCommandBusy, m_CommandNow, m_pDrawingPauses, id, code);
    OnCommand(id, code);
    return 1;
}

void cWindow::PauseDrawing(win::HWND widget) {
    QWidget* w = ToWidget(widget);
    // Outside a command run, m_pDrawingPauses is null and nothing is paused.
    if (w && m_pDrawingPauses) m_pDrawingPauses->Pause(w);
}

void cWindow::SetLayout(int clientWidth, int clientHeight, int minWidth, int minHeight, int maxWidth,
                        int maxHeight, uint32_t style, int hasMenu, int toolbarRows, int statusBar,
                        uint8_t scrollStrips) {
    m_nReqWidth = clientWidth;
    m_nReqHeight = clientHeight;
    m_nReqMinWidth = minWidth;
    m_nReqMinHeight = minHeight;
    m_nReqMaxWidth = maxWidth;
    m_nReqMaxHeight = maxHeight;
    m_nStyle = style;
    m_bHasMenu = hasMenu;
    m_nToolbarRows = toolbarRows;
    m_bStatusBar = statusBar;
    m_nScrollStrips = scrollStrips;
    // Bit 1 of scrollStrips adds a strip's thickness to the height and bit 2 adds it to the width.
    // For example, a 320x240 client with one toolbar row and a status bar, without a menu or
    // strips, becomes 320x288 (28 + 20 added).
    const int toolbarHeight = toolbarRows * g_ToolbarHeight + (hasMenu ? MenuBarHeight() : 0);
    const int extraWidth = (scrollStrips & 2) ? ScrollBarThickness() : 0;
    const int extraHeight = ((scrollStrips & 1) ? ScrollBarThickness() : 0) + (statusBar ? g_StatusBarHeight : 0) +
                            toolbarHeight;
    m_MinTrack = {0, 0, minWidth + extraWidth, minHeight + extraHeight};
    m_MaxTrack = {0, 0, maxWidth + extraWidth, maxHeight + extraHeight};
    m_ClientRect = {0, 0, clientWidth + extraWidth, clientHeight + extraHeight};
    // Kept so AdoptWidget can size a widget made after this call.
    m_InitClientRect = m_ClientRect;
    Recalc();
}

void cWindow::Recalc() {
    ReadShownFrame(*this);
    QWidget* w = ToWidget(m_hWnd);
    const int toolbarHeight = m_nToolbarRows * g_ToolbarHeight + (m_bHasMenu ? MenuBarHeight() : 0);
    m_nViewX = 0;
    m_nViewY = toolbarHeight;
    // The view starts below the menu bar and toolbars and excludes the scroll strips and the
    // status bar.
    m_nViewWidth = m_ClientRect.Width() - ((m_nScrollStrips & 2) ? ScrollBarThickness() : 0);
    // A view of a fixed width keeps it in a window its caption widened.
    if (m_nReqMaxWidth > 0) m_nViewWidth = std::min(m_nViewWidth, m_nReqMaxWidth);
    m_nViewHeight = m_ClientRect.Height() - toolbarHeight - ((m_nScrollStrips & 1) ? ScrollBarThickness() : 0) -
                    (m_bStatusBar ? g_StatusBarHeight : 0);
    if (w) {
        // A window is at least as wide as its caption needs.
        const int caption = w->isWindow() ? CaptionWidth(w) : 0;
        // A minimum is set only when one was asked for or the caption needs width; otherwise the
        // widget's own minimum stays.
        if (m_MinTrack.Width() > 0 || m_MinTrack.Height() > 0 || caption > 0)
            w->setMinimumSize(std::max(m_MinTrack.Width(), caption), m_MinTrack.Height());
        // A maximum of 0 leaves the size unlimited. A maximum bounds how far
        // the user drags the window larger, never what its table's controls
        // ask (a window laid out by its table holds them in its layout).
        const QSize controls = w->isWindow() && w->layout() ? w->minimumSizeHint() : QSize(0, 0);
        const int most = std::max({m_MaxTrack.Width(), caption, controls.width()});
        // A requested maximum of 0 leaves that dimension unbounded.
        w->setMaximumSize(m_nReqMaxWidth > 0 ? most : QWIDGETSIZE_MAX,
                          m_nReqMaxHeight > 0 ? std::max(m_MaxTrack.Height(), controls.height()) : QWIDGETSIZE_MAX);
    }
}

// Brings WS_DISABLED and the client rect in line with the widget, then recomputes everything
// derived from them.
void cWindow::Refresh() {
    QWidget* w = ToWidget(m_hWnd);
    if (w) {
        if (w->isEnabled())
            m_nStyle &= ~win::WS_DISABLED;
        else
            m_nStyle |= win::WS_DISABLED;
        m_ClientRect = {0, 0, w->width(), w->height()};
    }
    Recalc();
}

void cWindow::SetClientSize(int width, int height) {
    m_ClientRect = {0, 0, width, height};
    if (QWidget* w = ToWidget(m_hWnd)) w->resize(width, height);
    Recalc();
}

void cWindow::MoveTo(int x, int y) {
    if (QWidget* w = ToWidget(m_hWnd)) {
        w->move(x, y);
        // A platform window made before its first showing is placed by its
        // inside on X11, whose frame is unknown until then: the frame would
        // land a title bar above the point, and a window reopened at its
        // saved place would creep up at every start. The point is the frame's.
        if (w->isWindow() && !w->isVisible())
            if (QWindow* handle = w->windowHandle()) handle->setFramePosition(QPoint(x, y));
    }
    m_nPosX = x;
    m_nPosY = y;
    Recalc();
}

void cWindow::GetWindowPos(int* x, int* y) const {
    if (QWidget* w = ToWidget(m_hWnd)) {
        // For a top-level window pos() is the frame's position; for a child widget it is the
        // screen position of its origin.
        const QPoint at = w->isWindow() ? w->pos() : w->mapToGlobal(QPoint(0, 0));
        *x = at.x();
        *y = at.y();
        return;
    }
    *x = m_nPosX;
    *y = m_nPosY;
}

void cWindow::Place() {
    ReadFrameBeforeShow(*this);
    const int width = m_WindowRect.Width(), height = m_WindowRect.Height();
    int x = 0, y = 0;
    // The placement source is chosen in order: the owner window, then the owner control (when it
    // has a widget), then a stored point. With none of these the window is not moved.
    if (m_pPlaceWindow) {
        ReadFrameBeforeShow(*m_pPlaceWindow);
        m_pPlaceWindow->GetWindowPos(&x, &y);
        if (m_bCentre) {
            // For example, an owner 800 wide and a window 300 wide shift x by 400 - 150 = 250.
            x += m_pPlaceWindow->m_WindowRect.Width() / 2 - width / 2;
            y += m_pPlaceWindow->m_WindowRect.Height() / 2 - height / 2;
        }
    } else if (m_pPlaceCtrl && ToWidget(m_pPlaceCtrl->m_hWnd)) {
        QWidget* owner = ToWidget(m_pPlaceCtrl->m_hWnd);
        const QPoint at = owner->mapToGlobal(QPoint(0, 0));
        x = at.x();
        y = at.y();
        if (m_bCentre) {
            x += owner->width() / 2 - width / 2;
            y += owner->height() / 2 - height / 2;
        }
    } else if (m_nStoredX != -1000 && m_nStoredY != -1000) {
        x = m_nStoredX;
        y = m_nStoredY;
    } else {
        return;
    }
    // Inside the work area of the screen the window would open on (the
    // primary one when the point lies on none).
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const int right = area.left() + area.width();
        const int bottom = area.top() + area.height();
        // Left and top are clamped first, then right and bottom. A window larger than the area
        // therefore ends aligned to the right or bottom edge. For example, in an area from 0 to
        // 1920, x 1700 with width 400 becomes 1520.
        if (x < area.left()) x = area.left();
        if (y < area.top()) y = area.top();
        if (x + width >= right) x = right - width;
        if (y + height >= bottom) y = bottom - height;
    }
    // MoveTo also sets the frame position of a window that has not shown yet.
    MoveTo(x, y);
}

void cWindow::SetStoredPlacement(int x, int y) {
    m_nStoredX = x;
    m_nStoredY = y;
}

void cWindow::Show(bool show) {
    if (QWidget* w = ToWidget(m_hWnd)) w->setVisible(show);
}

void cWindow::DrawNow() {
    QWidget* w = ToWidget(m_hWnd);
    // Repaints the whole top-level window synchronously. A hidden window is skipped.
    if (!w || !w->isVisible()) return;
    if (QWindow* handle = w->window()->windowHandle(); handle && !handle->isExposed()) {
        // A window system that never tells the window is on the screen is
        // waited for a moment at most: the timer wakes the wait.
        constexpr int kMostWaitMs = 250;
        QElapsedTimer waited;
        waited.start();
        // The timer's event wakes processEvents, which would otherwise wait for events forever, so
        // the loop can notice that the time is up.
        QTimer wake;
        wake.start(kMostWaitMs);
        while (!handle->isExposed() && waited.elapsed() < kMostWaitMs)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    w->window()->repaint();
}

void cWindow::Enable(bool enable) {
    if (enable)
        RemoveStyle(win::WS_DISABLED);
    else
        AddStyle(win::WS_DISABLED);
}

void cWindow::AddStyle(uint32_t bits) {
    m_nStyle |= bits;
    if (QWidget* w = ToWidget(m_hWnd)) {
        // Of the style bits, only WS_DISABLED acts on the widget; the others are just stored.
        // Refresh then reads WS_DISABLED back from the widget.
        if (bits & win::WS_DISABLED) w->setEnabled(false);
    }
    Refresh();
}

void cWindow::RemoveStyle(uint32_t bits) {
    m_nStyle &= ~bits;
    if (QWidget* w = ToWidget(m_hWnd)) {
        if (bits & win::WS_DISABLED) w->setEnabled(true);
    }
    Refresh();
}

void cWindow::SetText(const std::string& text) {
    if (QWidget* w = ToWidget(m_hWnd)) w->setWindowTitle(ToQString(text));
}

void cWindow::SetTextF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formats with printf-style arguments through StrFormatV.
    const std::string text = StrFormatV(format, args);
    va_end(args);
    SetText(text);
}

// The toolbar of the window, made on first use.
static QToolBar* ToolbarOf(cWindow& window) {
    QWidget* w = ToWidget(window.m_hWnd);
    if (!w) return nullptr;
    auto* bar = qobject_cast<QToolBar*>(ToWidget(window.m_hToolbar));
    if (!bar) {
        bar = new QToolBar(w);
        KeepMouseEvents(bar);
        // 16x15 is the icon size, matching the slices cut from a bitmap strip below.
        bar->setIconSize(QSize(16, 15));
        window.m_hToolbar = ToHwnd(bar);
        bar->show();
    }
    return bar;
}

void cWindow::AddToolbarButtons(const std::vector<cToolbarButton>& buttons) {
    AddToolbarActions(buttons, [](const cToolbarButton& b) { return StandardToolbarIcon(b.image); });
}

void cWindow::AddToolbarButtonsFromFile(const std::vector<cToolbarButton>& buttons, const std::string& bitmapFile) {
    QImage strip;
    // When the bitmap does not load, no buttons are added.
    if (!LoadQImageFromBmp(bitmapFile, strip, false)) return;
    AddToolbarActions(buttons, [&strip](const cToolbarButton& b) {
        // Each image index selects a 16-pixel-wide slice of the strip; for example, image 3 is
        // taken from x 48 to 63.
        return QIcon(QPixmap::fromImage(strip.copy(b.image * 16, 0, 16, 15)));
    });
}

void cWindow::AddToolbarActions(const std::vector<cToolbarButton>& buttons,
                                const std::function<QIcon(const cToolbarButton&)>& iconOf) {
    QToolBar* bar = ToolbarOf(*this);
    if (!bar) return;
    // Places the toolbar before its buttons are added.
    LayoutBars();
    QActionGroup* group = nullptr;
    for (const cToolbarButton& b : buttons) {
        // Consecutive checkGroup buttons share one action group, which is exclusive by default. An
        // entry without checkGroup, separators included, ends the group.
        if (!b.checkGroup) group = nullptr;
        if (b.separator) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(iconOf(b), ToQString(b.tooltip));
        action->setToolTip(ToQString(b.tooltip));
        action->setData(int(b.id));
        if (b.checkGroup) {
            if (!group) group = new QActionGroup(bar);
            action->setCheckable(true);
            group->addAction(action);
        }
        const int id = b.id;
        QObject::connect(action, &QAction::triggered, bar, [bar, id] {
            if (cWindow* owner = OwnerOfWidget(bar)) owner->SendCommand(id, kNotifyClick);
        });
    }
}

int cWindow::AddAccelerators(win::HWND target, const cAccelTable& table) {
    // The tables are stored with their target and not applied here. The return value is the
    // 1-based position of this table.
    m_Accels.push_back({table, target});
    return static_cast<int>(m_Accels.size());
}

void cWindow::PopupMenu(const std::vector<cMenuItem>& menu) {
    // The menu opens at the screen point recorded by the last UpdateCursorPos, and a chosen id is
    // sent as a click command.
    const int id = UiSeam().ChooseFromMenu(m_hWnd, menu, m_nPopupX, m_nPopupY);
    if (id != 0) SendCommand(id, kNotifyClick);
}

void cWindow::SetStatusText(const std::string& text) {
    QWidget* w = ToWidget(m_hWnd);
    if (!w) return;
    auto* label = qobject_cast<QLabel*>(ToWidget(m_hStatusBar));
    // The status label is made on the first call, and LayoutBars puts it at the bottom.
    if (!label) {
        label = new QLabel(w);
        KeepMouseEvents(label);
        label->setFrameShape(QFrame::StyledPanel);
        m_hStatusBar = ToHwnd(label);
        LayoutBars();
        label->show();
    }
    label->setText(ToQString(text));
}

void cWindow::SetMenuBar(const std::vector<cMenuBarItem>& menus) {
    QWidget* w = ToWidget(m_hWnd);
    if (!w) return;
    // The previous menu bar is deleted and replaced; deleting a null pointer does nothing.
    delete ToWidget(m_hMenuBar);
    auto* bar = new QMenuBar(w);
    KeepMouseEvents(bar);
    m_hMenuBar = ToHwnd(bar);
    for (const cMenuBarItem& menu : menus) AddMenuItems(bar->addMenu(ToQString(menu.text)), menu.items, bar);
    LayoutBars();
    bar->show();
}

void cWindow::EnableMenuItem(uint16_t id, bool enable) {
    // Submenus are searched too, and an unknown id is ignored.
    if (QAction* action = CommandAction(m_hMenuBar, id)) action->setEnabled(enable);
}

void cWindow::CheckMenuItem(uint16_t id, bool check) {
    if (QAction* action = CommandAction(m_hMenuBar, id)) {
        action->setCheckable(true);
        action->setChecked(check);
    }
}

bool cWindow::MenuItemEnabled(uint16_t id) const {
    const QAction* action = CommandAction(m_hMenuBar, id);
    return action && action->isEnabled();
}

bool cWindow::MenuItemChecked(uint16_t id) const {
    const QAction* action = CommandAction(m_hMenuBar, id);
    return action && action->isChecked();
}

void cWindow::EnableToolbarButton(uint16_t id, bool enable) {
    // Acts on every toolbar action with the id; ToolbarButtonCount counts them. The queries below
    // read only the first match.
    if (QWidget* bar = ToWidget(m_hToolbar))
        for (QAction* action : bar->actions())
            if (action->data().toInt() == id) action->setEnabled(enable);
}

void cWindow::CheckToolbarButton(uint16_t id, bool check) {
    if (QWidget* bar = ToWidget(m_hToolbar))
        for (QAction* action : bar->actions())
            if (action->data().toInt() == id && action->isCheckable()) action->setChecked(check);
}

bool cWindow::ToolbarButtonEnabled(uint16_t id) const {
    const QAction* action = CommandAction(m_hToolbar, id);
    return action && action->isEnabled();
}

bool cWindow::ToolbarButtonChecked(uint16_t id) const {
    const QAction* action = CommandAction(m_hToolbar, id);
    return action && action->isChecked();
}

int cWindow::ToolbarButtonCount(uint16_t id) const {
    int count = 0;
    if (QWidget* bar = ToWidget(m_hToolbar))
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->data().toInt() == id) ++count;
    return count;
}

void cWindow::LayoutBars() {
    // Order from the top: the menu bar, then the toolbar, which is at least one row high even when
    // m_nToolbarRows is 0. The status label sits at the bottom and is as wide as the view.
    const int menuHeight = m_hMenuBar ? MenuBarHeight() : 0;
    if (QWidget* menu = ToWidget(m_hMenuBar)) menu->setGeometry(0, 0, m_ClientRect.Width(), menuHeight);
    if (QWidget* bar = ToWidget(m_hToolbar))
        bar->setGeometry(0, menuHeight, m_ClientRect.Width(), std::max(m_nToolbarRows, 1) * g_ToolbarHeight);
    if (QWidget* status = ToWidget(m_hStatusBar))
        status->setGeometry(0, m_ClientRect.Height() - g_StatusBarHeight, m_nViewWidth, g_StatusBarHeight);
}

int cWindow::UpdateCursorPos(int force, unsigned flags) {
    const cPointerSample pointer = ReadPointer();
    if (!pointer.valid) {
        ErrorLog("GetCursorPos失敗！");
        return 0;
    }
    QPoint client(pointer.x, pointer.y);
    if (QWidget* w = ToWidget(m_hWnd)) client = w->mapFromGlobal(client);
    // Converts the point to view coordinates: client coordinates minus the view's origin below the
    // bars.
    const int x = client.x() - m_nViewX;
    const int y = client.y() - m_nViewY;
    // Unless forced, a point outside the view leaves the cursor sample and the popup position
    // unchanged and returns 0.
    if (!force && (x < 0 || x >= m_nViewWidth || y < 0 || y >= m_nViewHeight)) return 0;
    m_Cursor.x = x;
    m_Cursor.y = y;
    m_nPopupX = pointer.x;
    m_nPopupY = pointer.y;
    m_Cursor.buttons.Sample(flags);
    return 1;
}

int cWindow::IsRightClick() {
    if (!m_bReady) return 0;
    // The window arms only after it has seen the right button up. A right press already in
    // progress when the window became ready therefore never counts as a click.
    if (!m_bArmed) {
        if (!m_Cursor.buttons.right) m_bArmed = 1;
        return 0;
    }
    // A click is a right release, with the left button not held, while this window is the active
    // one.
    return (!m_Cursor.buttons.left && m_Cursor.buttons.rightReleased && IsCurrent()) ? 1 : 0;
}

bool cWindow::IsCurrent() const {
    QWidget* w = ToWidget(m_hWnd);
    return w && QApplication::activeWindow() == w->window();
}

void cWindow::AdoptWidget(QWidget* widget) {
    m_hWnd = ToHwnd(widget);
    // The object name holds the resource id as text.
    widget->setObjectName(QString::number(m_nResourceId));
    // Applies the client size from SetLayout when that call came before the widget existed.
    if (m_InitClientRect.Width() > 0) SetClientSize(m_InitClientRect.Width(), m_InitClientRect.Height());
    Refresh();
}

bool cWindow::CreateWnd(win::HWND parent, const std::string& title) {
    // A window that already has a widget is not created again.
    if (m_hWnd) return false;
    auto* host = new cWindowHost(this, ToWidget(parent), Qt::Window);
    m_hParent = parent;
    AdoptWidget(host);
    SetText(title);
    return true;
}

void cWindow::DestroyWnd() {
    QWidget* w = ToWidget(m_hWnd);
    if (!w) return;
    // The host's owner pointer is cleared, so the host, which is deleted later, no longer refers
    // back to this window.
    if (auto* link = dynamic_cast<cHostLink*>(w)) link->owner = nullptr;
    w->hide();
    // Deletion is deferred to the event loop, while the handles are cleared at once.
    w->deleteLater();
    OnWidgetDestroyed();
}

void cWindow::OnWidgetDestroyed() {
    m_hWnd = nullptr;
    m_hToolbar = nullptr;
    m_hStatusBar = nullptr;
    m_hMenuBar = nullptr;
}

void cWindow::Invalidate() {
    if (QWidget* w = ToWidget(m_hWnd)) w->update();
}

void cWindow::DrawImage(int x, int y, const cImage& image, int srcX, int srcY, int width, int height) {
    if (!m_pPainter) return;
    const QImage& source = QtImageOf(image);
    // A negative width or height extends to the image's right or bottom edge; for example, srcX 16
    // in a 64-wide image with width -1 gives 48.
    if (width < 0) width = source.width() - srcX;
    if (height < 0) height = source.height() - srcY;
    m_pPainter->drawImage(QPoint(x, y), source, QRect(srcX, srcY, width, height));
}

void cWindow::HandlePaint(QWidget* self) {
    QPainter painter(self);
    // The painter exists only while OnPaint runs; DrawImage does nothing at any other time.
    m_pPainter = &painter;
    OnPaint();
    m_pPainter = nullptr;
}

void cWindow::HandleMouse(QEvent* event) {
    auto* e = static_cast<QMouseEvent*>(event);
    const unsigned keys = KeyFlags(e);
    const QPoint at = e->position().toPoint();
    const int x = at.x();
    const int y = at.y();
    // A move event has no button, so only OnMouseMove runs for it. The coordinates are local to
    // the widget.
    const bool left = e->button() == Qt::LeftButton;
    const bool right = e->button() == Qt::RightButton;
    switch (event->type()) {
        case QEvent::MouseMove:
            OnMouseMove(keys, x, y);
            break;
        case QEvent::MouseButtonPress:
            if (left) OnLButtonDown(keys, x, y);
            if (right) OnRButtonDown(keys, x, y);
            break;
        case QEvent::MouseButtonDblClick:
            if (left) OnLButtonDblClk(keys, x, y);
            if (right) OnRButtonDblClk(keys, x, y);
            break;
        case QEvent::MouseButtonRelease:
            if (left) OnLButtonUp(keys, x, y);
            if (right) OnRButtonUp(keys, x, y);
            break;
        default:
            break;
    }
}

bool cWindow::HandleEvent(QWidget* self, QEvent* event) {
    const QEvent::Type type = event->type();
    // Input events first refresh the cursor sample, without forcing, so pointers outside the view
    // leave it as it was.
    if (IsInputEvent(type)) UpdateCursorPos(0, 7);
    switch (type) {
        case QEvent::Move:
            // Records the new position and reads the frame again, since the window manager may
            // have just framed the window.
            GetWindowPos(&m_nPosX, &m_nPosY);
            ReadShownFrame(*this);
            return false;
        case QEvent::Resize:
            // The order matters: Refresh takes the new client rect, LayoutBars places the bars
            // from it, and only then does OnSize run.
            Refresh();
            LayoutBars();
            OnSize();
            return false;
        case QEvent::Paint:
            HandlePaint(self);
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            HandleMouse(event);
            return true;
        case QEvent::Wheel: {
            auto* e = static_cast<QWheelEvent*>(event);
            const QPoint at = e->position().toPoint();
            OnMouseWheel(e->angleDelta().y(), KeyFlags(e), at.x(), at.y());
            return true;
        }
        case QEvent::Close:
            // Ignoring the event keeps the window open when the close is refused.
            if (!OnCloseRequest()) {
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool cWindow::OnCloseRequest() { return true; }

void cFrameWndBase::Init(uint16_t id, int value, win::HWND owner) {
    m_nResourceId = id;
    m_nValue = value;
    m_hParent = owner;
}

bool cFrameWndBase::Create(const std::string& title) {
    if (!CreateWnd(m_hParent, title)) return false;
    // OnCreate runs only once the widget exists.
    OnCreate();
    return true;
}

bool cFrameWndBase::OnCloseRequest() {
    // A refused OnClose cancels the close. Otherwise the widget is destroyed here, and true lets
    // Qt carry on with the close.
    if (!OnClose()) return false;
    DestroyWnd();
    return true;
}
