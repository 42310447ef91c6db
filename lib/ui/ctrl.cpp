/*
 * Binds control objects to the widgets a dialog has already built and drives those widgets through
 * Qt. Each cCtrl method looks its widget up through ToWidget(m_hWnd) and does nothing, or answers
 * 0 or false, when there is none. The check helpers map the states 0, 1 and 2 onto Qt buttons
 * while the button's signals are blocked. A picture control lends its canvas to its widget by
 * pointer until Detach. A scroll control turns its min, max and page into the range of a
 * QScrollBar.
 */
#include "lib/ui/ctrl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScrollBar>
#include <QWidget>

#include "lib/app_hooks.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "lib/str_util.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"

void cCtrl::Enable(bool enable) {
    if (QWidget* w = ToWidget(m_hWnd)) w->setEnabled(enable);
}

// With a null dialog, both handles end up null. Otherwise a missing id leaves m_hWnd null, and the
// StorePosition call at the end does nothing.
void cCtrl::Attach(cDialog* dialog, uint16_t id) {
    m_pDialog = dialog;
    m_hDlg = dialog ? dialog->m_hWnd : nullptr;
    m_nId = id;
    m_Text.clear();
    m_hWnd = dialog ? dialog->GetDlgItem(id) : nullptr;
    StorePosition();
}

void cCtrl::Detach() { m_hWnd = nullptr; }

void cCtrl::StorePosition() {
    QWidget* w = ToWidget(m_hWnd);
    if (!w) return;
    // Two positions are kept: the widget's origin on the screen, and its offset inside its
    // top-level window.
    const QPoint screen = w->mapToGlobal(QPoint(0, 0));
    m_nScreenX = screen.x();
    m_nScreenY = screen.y();
    const QPoint relative = w->mapTo(w->window(), QPoint(0, 0));
    m_nRelX = relative.x();
    m_nRelY = relative.y();
}

void cCtrl::Resize(int width, int height) {
    QWidget* w = ToWidget(m_hWnd);
    if (!w) return;
    // The position is taken before the resize. setFixedSize also fixes the minimum and maximum
    // sizes, so no layout can stretch the control afterwards.
    StorePosition();
    w->setFixedSize(width, height);
}

int cCtrl::ContainsPoint(int screenX, int screenY) const {
    QWidget* w = ToWidget(m_hWnd);
    if (!w) return 0;
    const QPoint p = w->mapFromGlobal(QPoint(screenX, screenY));
    // Both edges count as inside, so a 10×10 control accepts x and y from 0 to 10 inclusive.
    return (p.x() >= 0 && p.y() >= 0 && p.x() <= w->width() && p.y() <= w->height()) ? 1 : 0;
}

void cCtrl::Show(bool show) {
    if (QWidget* w = ToWidget(m_hWnd)) w->setVisible(show);
}

bool cCtrl::IsEnabled() const {
    QWidget* w = ToWidget(m_hWnd);
    return w && w->isEnabled();
}

void cCtrl::SetText(const std::string& text) { SetWidgetText(m_hWnd, text); }

void cCtrl::SetCheck(int state) { SetCheckState(m_hWnd, state); }

int cCtrl::GetCheck() const { return GetCheckState(m_hWnd); }

void cCtrl::ResumeDrawing() {
    if (QWidget* w = ToWidget(m_hWnd)) {
        w->setUpdatesEnabled(true);
        w->update();
    }
}

void SetCheckState(win::HWND widget, int state) {
    auto* box = qobject_cast<QAbstractButton*>(ToWidget(widget));
    if (!box) return;
    // Signals stay blocked while this blocker lives, so setting the mark raises no change notice.
    QSignalBlocker quiet(box);
    auto* check = qobject_cast<QCheckBox*>(box);
    // State 2 becomes the partial mark only on a tristate check box. On any other button, 2 and
    // every negative state fall through to checked.
    if (check && state == 2 && check->isTristate()) {
        check->setCheckState(Qt::PartiallyChecked);
    } else if (state == 0 && box->autoExclusive()) {
        // A radio button of a choice refuses to be cleared while exclusive.
        box->setAutoExclusive(false);
        box->setChecked(false);
        box->setAutoExclusive(true);
    } else {
        box->setChecked(state != 0);
    }
}

// A widget that is not a button reads as 0. A check box can answer 2; any other button answers
// only 0 or 1.
int GetCheckState(win::HWND widget) {
    auto* box = qobject_cast<QAbstractButton*>(ToWidget(widget));
    if (!box) return 0;
    if (auto* check = qobject_cast<QCheckBox*>(box)) {
        switch (check->checkState()) {
            case Qt::Checked:
                return 1;
            case Qt::PartiallyChecked:
                return 2;
            default:
                return 0;
        }
    }
    return box->isChecked() ? 1 : 0;
}

cCtrlPicture::~cCtrlPicture() { Detach(); }

void cCtrlPicture::Attach(cDialog* dialog, const Param& param) {
    cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
    auto* picture = dynamic_cast<cPictureWidget*>(ToWidget(m_hWnd));
    int width = param.width, height = param.height;
    if (picture) {
        // A zero width or height takes the widget's present size. A full size fixes the widget to
        // it and raises it above its siblings.
        if (width == 0 || height == 0) {
            width = picture->width();
            height = picture->height();
        } else {
            picture->setFixedSize(width, height);
            picture->raise();
        }
        // The widget keeps a pointer to m_Canvas, and Detach clears it again. The destructor calls
        // Detach, so the widget is not left pointing at a destroyed canvas.
        picture->canvas = &m_Canvas;
    }
    // Each Attach recreates the canvas. When there is no widget and no size was given, the canvas
    // stays released.
    m_Canvas.Release();
    if (width > 0 && height > 0) m_Canvas.Create(width, height, 32);
}

void cCtrlPicture::Detach() {
    if (auto* picture = dynamic_cast<cPictureWidget*>(ToWidget(m_hWnd))) picture->canvas = nullptr;
    cCtrl::Detach();
}

void cCtrlPicture::Present() {
    if (QWidget* w = ToWidget(m_hWnd)) w->update();
}

void cCtrlScroll::Attach(cDialog* dialog, const Param& param) {
    cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
    m_pOwner = param.owner;
    m_nBar = param.bar;
    m_nExtra = param.extra;
    m_bRedraw = param.redraw;
    SetRange(param.min, param.max, param.page);
    // A right click on a scroll bar opens no menu.
    if (QWidget* w = ToWidget(m_hWnd)) w->setContextMenuPolicy(Qt::PreventContextMenu);
}

// For example, min 0, max 99 and page 10 give the bar the range 0 to 90 with a page step of 10. A
// page below 1 counts as 1, and the upper end never drops below min.
void cCtrlScroll::SetRange(int min, int max, int page) {
    m_nMin = min;
    m_nMax = max;
    m_nPage = page;
    auto* bar = qobject_cast<QScrollBar*>(ToWidget(m_hWnd));
    if (!bar) return;
    QSignalBlocker quiet(bar);
    // The thumb covers a page: its position runs from min to max - page + 1.
    bar->setRange(min, std::max(min, max - std::max(page, 1) + 1));
    bar->setPageStep(std::max(page, 1));
}

int cCtrlScroll::GetPos() const {
    auto* bar = qobject_cast<QScrollBar*>(ToWidget(m_hWnd));
    return bar ? bar->value() : 0;
}

int cCtrlScroll::SetPos(int position) {
    auto* bar = qobject_cast<QScrollBar*>(ToWidget(m_hWnd));
    return bar ? SetSliderQuietly(bar, position) : 0;
}

// The same text is logged, shown in an error box and handed to the main window's close request.
void ReportMissingCtrl(uint16_t id) {
    const std::string text = StrPrintf("コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(id));
    ReportLog("%s", text.c_str());
    ErrorBox(text);
    RequestMainWindowClose(text);
}

void cCtrlRadio::Update() {
    // The button is cleared whenever the field holds another value. It then goes through the
    // cleared path of SetCheckState, which turns exclusivity off for the moment.
    if (m_pValue) SetCheckState(m_hWnd, *m_pValue == m_nOwn ? 1 : 0);
}

int cCtrlRadio::StoreCheck() {
    const int checked = GetCheckState(m_hWnd);
    // An unchecked button leaves the field alone, so the checked button of the group decides the
    // value whatever the order of the Store calls.
    if (checked && m_pValue) *m_pValue = m_nOwn;
    return checked;
}
