/*
 * Runs a template-described dialog over a Qt host widget, modal or modeless, and routes the host's
 * commands, scrolls, notifications and keys to the bound controls in m_Ctrls. DoModal and Create
 * share one order: Close, record the run flags, hide or disable the other windows, BuildWidget,
 * OnInitDialog, fit to the controls, then exec or show. Close, OnWidgetDestroyed and the
 * destructor undo this by detaching controls, clearing the id map and accelerators, and letting
 * the other windows run again. File-wide statics hold the scroll-bar ids and two optional
 * observers, told of modal starts and of dialog openings.
 */
#include "lib/ui/dialog.h"

#include <QPointer>
#include <QScrollBar>

#include "lib/message_box.h"
#include "lib/ui/controls_view.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog_builder.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/window_manager.h"

namespace {

// Shared by every dialog and changed only through SetScrollBarIds; GetDlgItem looks the bars up by
// the current values, so they are set before dialogs with scroll bars are built.
uint16_t g_HScrollId = 1008;
uint16_t g_VScrollId = 1009;
cModalObserver* g_ModalObserver = nullptr;
cDialogOpenObserver* g_OpenObserver = nullptr;

}  // namespace

// Swaps in the new observer and returns the old one so the caller can restore it; null turns the
// callbacks off.
cModalObserver* SetModalObserver(cModalObserver* observer) {
    cModalObserver* previous = g_ModalObserver;
    g_ModalObserver = observer;
    return previous;
}

cDialogOpenObserver* SetDialogOpenObserver(cDialogOpenObserver* observer) {
    cDialogOpenObserver* previous = g_OpenObserver;
    g_OpenObserver = observer;
    return previous;
}

// Every constructor ends in Init; the other two also pass an owner window or control and a value
// to cWindow.
cDialog::cDialog(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager) {
    Init(resourceId, parent, kind, manager);
}

cDialog::cDialog(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager, cWindow* owner, int value)
    : cWindow(owner, value) {
    Init(resourceId, parent, kind, manager);
}

cDialog::cDialog(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* owner, int value)
    : cWindow(owner, value) {
    Init(resourceId, parent, kind, manager);
}

cDialog::~cDialog() {
    // A dialog that goes away while registered must not stay in the manager's list.
    if (m_pWindowManager) m_pWindowManager->RemoveDialog(this);
    // The controls were members of the derived dialog and are gone already.
    m_Ctrls.clear();
    // The list is only cleared, not detached, because its controls no longer exist; the widget
    // goes after that.
    DestroyWnd();
}

void cDialog::Init(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager) {
    m_nKind = kind;
    m_bReady = 0;
    m_bModeless = 0;
    m_nRunFlags = 0;
    // The parent's handle is read now, so a parent window created later is not seen by this
    // dialog.
    m_hParent = parent ? parent->m_hWnd : nullptr;
    m_lpParentClass = parent;
    m_nResourceId = resourceId;
    m_pWindowManager = manager;
}

// A template set here replaces the resource lookup for every later Table call.
void cDialog::SetTemplate(const cDialogTemplate& table) {
    m_Template = table;
    m_bHasTemplate = true;
}

const cDialogTemplate* cDialog::Table() const {
    // Without an explicit template the resource id is looked up, which may give null.
    return m_bHasTemplate ? &m_Template : FindDialogTemplate(m_nResourceId);
}

std::string cDialog::TemplateTitle() const {
    const cDialogTemplate* table = Table();
    return table ? table->title : std::string();
}

void cDialog::SetScrollBarIds(uint16_t horizontal, uint16_t vertical) {
    g_HScrollId = horizontal;
    g_VScrollId = vertical;
}

win::HWND cDialog::GetDlgItem(uint16_t id) const {
    auto it = m_Items.find(id);
    return it == m_Items.end() ? nullptr : it->second;
}

// Creates the host, lays the template's controls into it or into a child view, adds the requested
// scroll bars, applies the title and frame flags, adopts the host as this window and tells the
// open observer. A missing template builds an empty dialog.
void cDialog::BuildWidget(win::HWND parent, bool asPage) {
    auto* host = new cDialogHost(this, ToWidget(parent));
    if (asPage) host->setWindowFlags(Qt::Widget);
    const cDialogTemplate* table = Table();
    static const cDialogTemplate kEmpty;
    if (!table) table = &kEmpty;
    m_Items.clear();
    QWidget* area = host;
    // A positive initial client width marks a dialog with a fixed view; its controls go into a
    // child named "view", which PlaceScrollBars positions later.
    if (m_InitClientRect.Width() > 0) {
        // A window with a view lays its controls out inside the view.
        area = new QWidget(host);
        area->setObjectName(QStringLiteral("view"));
    }
    const eControlsRoom room = asPage                        ? eControlsRoom::Page
                               : m_InitClientRect.Width() > 0 ? eControlsRoom::FixedView
                                                              : eControlsRoom::Window;
    BuildDialogWidgets(area, *table, m_Items, room);
    // Bit 0 of m_nScrollStrips asks for the horizontal bar and bit 1 for the vertical; each is
    // tagged with its id in m_Items so GetDlgItem finds it.
    for (int bit = 0; bit < 2; ++bit) {
        if (!(m_nScrollStrips & (1 << bit))) continue;
        auto* bar = new QScrollBar(bit == 0 ? Qt::Horizontal : Qt::Vertical, host);
        TagWidget(bar, bit == 0 ? g_HScrollId : g_VScrollId, m_Items);
        bar->setFocusPolicy(Qt::NoFocus);  // the focus stays with the canvas
        ConnectScrollNotifications(bar);
    }
    host->setWindowTitle(ToQString(table->title));
    // No close box keeps the title bar but drops the close, system-menu and help buttons; no
    // caption drops the title bar too. Pages are embedded and skip both.
    if (table->noCloseBox && !asPage)
        host->setWindowFlags((host->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                             ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint));
    if (table->noCaption && !asPage)
        host->setWindowFlags((host->windowFlags() | Qt::CustomizeWindowHint) &
                             ~(Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                               Qt::WindowContextHelpButtonHint));
    AdoptWidget(host);
    // The initialisation places the window by its size: it is fitted to its
    // controls now, and again once the initialisation filled them.
    if (room == eControlsRoom::Window) FitWindowToControls(host);
    if (g_OpenObserver) g_OpenObserver->OnDialogOpen(*this);
}

// Fits a window-room dialog to its controls after initialisation; only a size change triggers
// Refresh and Place again, and the dialog is then kept on screen. A dialog with a view returns at
// once, keeping its size and position.
void cDialog::FitBeforeShow() {
    QWidget* host = ToWidget(m_hWnd);
    if (!host || m_InitClientRect.Width() > 0) return;  // a window with a view keeps its own size
    const QSize before = host->size();
    FitWindowToControls(host);
    if (host->size() != before) {
        // Placed again by its new size.
        Refresh();
        Place();
    }
    KeepOnScreen(host);
}

// Runs only while no window exists, and answers 0 otherwise. QPointer tracks the host because the
// initialisation, the observer or exec may delete it. Afterwards the host is deleted,
// OnWidgetDestroyed resets the state and the other windows run again. The answer is m_nResult as
// Close last set it.
int cDialog::DoModal(int flags) {
    if (m_hWnd) return 0;
    Close(0);
    m_bModeless = 0;
    m_nRunFlags = flags;
    OthersRun(true);
    BuildWidget(m_hParent, false);
    QPointer<QDialog> host(static_cast<QDialog*>(ToWidget(m_hWnd)));
    host->setModal(true);
    OnInitDialog();
    FitBeforeShow();
    // A dialog closed during its own initialisation (or by the observer) does not run.
    auto open = [&] { return m_hWnd && host && !host->property("t4Closed").toBool(); };
    if (open() && g_ModalObserver) g_ModalObserver->OnModalStart(m_nResourceId, *this);
    if (open()) {
        m_bInExec = true;
        host->exec();
        m_bInExec = false;
    }
    if (host) {
        // The link's owner is cleared before the delete, so the dying host no longer refers to
        // this dialog.
        if (auto* link = dynamic_cast<cHostLink*>(host.data())) link->owner = nullptr;
        delete host.data();
    }
    OnWidgetDestroyed();
    OthersRun(false);
    return m_nResult;
}

// Modeless counterpart of DoModal: the same build and initialisation order, but it shows the host
// and returns at once. OnInitDialog registers the dialog with the manager, and Close destroys its
// window.
void cDialog::Create(int flags, bool show) {
    Close(0);
    m_bModeless = 1;
    m_nRunFlags = flags;
    OthersRun(true);
    BuildWidget(m_hParent, false);
    static_cast<QDialog*>(ToWidget(m_hWnd))->setModal(false);
    OnInitDialog();
    FitBeforeShow();
    Show(show);
}

// Records the result and detaches the controls, then ends the window by its mode. A modeless one
// is destroyed now, a modal one inside exec ends exec with the result, and a modal one still
// initialising is only marked so DoModal skips exec. Without a window only the result is stored.
void cDialog::Close(int result) {
    m_nResult = result;
    ForgetCtrls();
    QWidget* w = ToWidget(m_hWnd);
    if (!w) return;
    if (m_bModeless) {
        DestroyWnd();  // shows and enables the others again
    } else if (m_bInExec) {
        static_cast<QDialog*>(w)->done(result);
    } else {
        w->setProperty("t4Closed", true);
    }
}

// Only a live modeless dialog is affected; if the manager is missing or the removal fails, an
// error box is shown.
void cDialog::Destroy() {
    if (!m_bModeless || !m_hWnd) return;
    Close(0);
    if (!m_pWindowManager || !m_pWindowManager->RemoveDialog(this)) ErrorBoxF("ウインドウの破棄に失敗！");
}

void cDialog::ForgetCtrls() {
    for (cCtrl* control : m_Ctrls) control->Detach();
    m_Ctrls.clear();
}

// had is read before the base clears the handle, so the other windows are let run again only when
// a modeless dialog really lost its window; DoModal does this itself for modal ones.
void cDialog::OnWidgetDestroyed() {
    const bool had = m_hWnd != nullptr;
    ForgetCtrls();
    cWindow::OnWidgetDestroyed();
    m_Items.clear();
    // Accelerators are registered again by the next initialisation; kept,
    // they would pile up and name widgets that are gone.
    m_Accels.clear();
    m_Hook.Forget();
    m_bReady = 0;
    if (had && m_bModeless) OthersRun(false);
}

// Run flag 2 hides the manager's other windows while this dialog runs and flag 4 disables them;
// passing false undoes both. Without a manager nothing happens.
void cDialog::OthersRun(bool running) {
    if (!m_pWindowManager) return;
    if (m_nRunFlags & 2) m_pWindowManager->ShowAll(!running);
    if (m_nRunFlags & 4) m_pWindowManager->EnableAll(!running);
}

// The control list starts empty, and a modeless dialog joins the manager only once. The view size
// is set before the scroll bars are attached and placed, and the keyboard hook goes on the
// finished window. m_bArmed starts 0 when the right button is already held at opening, otherwise
// 1.
void cDialog::OnInitDialog() {
    m_Ctrls.clear();
    if (m_bModeless && m_pWindowManager && !m_pWindowManager->HasDialog(this)) m_pWindowManager->AddDialog(this);
    Refresh();
    if (m_InitClientRect.Width() > 0) SetClientSize(m_InitClientRect.Width(), m_InitClientRect.Height());
    AttachScrollBars();
    Place();
    if (!m_Hook.Install(m_hWnd, m_bModeless)) ErrorBoxF("KeyboardHookに失敗!");
    UpdateCursorPos(0, 7);
    m_PrevCursor = m_Cursor;
    m_bArmed = ReadPointer().right ? 0 : 1;
}

// Each requested bar gets its current id, is bound as a control and starts at position 0; the
// vertical one is also marked SB_VERT.
void cDialog::AttachScrollBars() {
    if (m_nScrollStrips & 1) {
        m_HScroll.Param.id = g_HScrollId;
        AttachCtrls(m_HScroll);
        m_HScroll.m_Ctrl.SetPos(0);
    }
    if (m_nScrollStrips & 2) {
        m_VScroll.Param.id = g_VScrollId;
        m_VScroll.Param.bar = win::SB_VERT;
        AttachCtrls(m_VScroll);
        m_VScroll.m_Ctrl.SetPos(0);
    }
    PlaceScrollBars();
}

// Puts the horizontal bar under the view, the vertical bar to its right and any child view over
// the view rect. With the view at (10,20), 300x200 and a thickness of 16, the bars go to
// (10,220,300,16) and (310,20,16,200).
void cDialog::PlaceScrollBars() {
    const int thickness = ScrollBarThickness();
    if (QWidget* bar = ToWidget(GetDlgItem(g_HScrollId)))
        bar->setGeometry(m_nViewX, m_nViewY + m_nViewHeight, m_nViewWidth, thickness);
    if (QWidget* bar = ToWidget(GetDlgItem(g_VScrollId)))
        bar->setGeometry(m_nViewX + m_nViewWidth, m_nViewY, thickness, m_nViewHeight);
    if (QWidget* host = ToWidget(m_hWnd))
        if (QWidget* view = host->findChild<QWidget*>(QStringLiteral("view"), Qt::FindDirectChildrenOnly))
            view->setGeometry(m_nViewX, m_nViewY, m_nViewWidth, m_nViewHeight);
}

void cDialog::OnSize() { PlaceScrollBars(); }

// A close request becomes an IDCANCEL click so the dialog's cancel handling decides; false keeps
// the host from closing by itself.
bool cDialog::OnCloseRequest() {
    SendCommand(win::IDCANCEL, kNotifyClick);
    return false;
}

bool cDialog::IsCurrent() const {
    // A sheet page (kind 2) is current only when its sheet shows it; without a sheet it is not.
    if (m_nKind == 2) return m_pSheet && m_pSheet->IsCurrentPage(this);
    return cWindow::IsCurrent();
}

void cDialog::DataToControls() {
    for (cCtrl* control : m_Ctrls) control->Update();
}

// Updates every control whose id differs from the excepted one's; a null except updates all of
// them.
void cDialog::DataToControlsExcept(const cCtrl* except) {
    for (cCtrl* control : m_Ctrls)
        if (!except || control->m_nId != except->m_nId) control->Update();
}

void cDialog::ControlsToData() {
    for (cCtrl* control : m_Ctrls) control->Store();
}

// Which codes count as a control's bound action: clicks for buttons, changes for edits, selection
// changes for combos, any code for checks, none for other kinds.
static bool TakesBinding(int kind, int code) {
    switch (kind) {
        case kCtrlButton:
            return code == kNotifyClick;
        case kCtrlEditVal:
        case kCtrlEditStr:
            return code == kNotifyChange;
        case kCtrlCheck:
            return true;
        case kCtrlCombo:
            return code == kNotifySelChange;
        default:
            return false;
    }
}

// Answers the id of the first control with that id that takes the code, or 0 when none does.
uint16_t cDialog::FindBinding(int id, int code) const {
    for (const cCtrl* control : m_Ctrls)
        if (control->m_nId == static_cast<uint16_t>(id) && TakesBinding(control->m_nKind, code)) return control->m_nId;
    return 0;
}

// An edit's change, or a combo's or list's selection change, goes to OnChange; an edit or list
// losing the focus goes to OnKillFocus; only the first matching control is served. Then every list
// pauses drawing and is told a command was routed, target or not.
void cDialog::OnCommand(int id, int code) {
    for (cCtrl* control : m_Ctrls) {
        if (control->m_nId != static_cast<uint16_t>(id)) continue;
        const int kind = control->m_nKind;
        const bool edit = kind == kCtrlEditVal || kind == kCtrlEditStr;
        if ((edit && code == kNotifyChange) || ((kind == kCtrlCombo || kind == kCtrlList) && code == kNotifySelChange)) {
            control->OnChange();
            break;
        }
        if ((edit || kind == kCtrlList) && code == kNotifyKillFocus) {
            control->OnKillFocus();
            break;
        }
    }
    // The lists draw nothing until the handler has brought them up to date
    // (RedrawList), or at the latest until it returns.
    for (cCtrl* control : m_Ctrls) {
        if (control->m_nKind != kCtrlList) continue;
        PauseDrawing(control->m_hWnd);
        control->OnCommandRouted();
    }
}

// A lost focus never changes data, and a selection change does not when it comes from a list; any
// other code counts as a change.
bool cDialog::ChangesNothing(const cCommandNow& command) const {
    if (command.code == kNotifyKillFocus) return true;
    if (command.code != kNotifySelChange) return false;
    for (const cCtrl* control : m_Ctrls)
        if (control->m_nId == static_cast<uint16_t>(command.id) && control->m_nKind == kCtrlList) return true;
    return false;
}

void cDialog::SheetChanged() {
    // The focus leaving a control and a list's row chosen change no data.
    if (m_bCommandBusy && ChangesNothing(m_CommandNow)) return;
    // Outside a command, or for a code that changes data, the sheet is told the page changed.
    if (m_pSheet) m_pSheet->PageChanged();
}

// Lets each list catch up after a handler changed its data; lists paused in OnCommand draw again
// from here.
void cDialog::RedrawList() {
    for (cCtrl* control : m_Ctrls)
        if (control->m_nKind == kCtrlList) control->AfterCommand();
}

// Page keys and up/down scroll the vertical bar, home/end and left/right the horizontal one.
// Returns true for any of these keys, even when that bar does not exist.
bool cDialog::HandleKeyNavigation(int vk) {
    struct Nav {
        int vk;
        bool vertical;
        int code;
    };
    static const Nav kNav[] = {
        {win::VK_PRIOR, true, win::SB_PAGEUP},   {win::VK_NEXT, true, win::SB_PAGEDOWN},
        {win::VK_HOME, false, win::SB_PAGELEFT}, {win::VK_END, false, win::SB_PAGERIGHT},
        {win::VK_LEFT, false, win::SB_LINELEFT}, {win::VK_RIGHT, false, win::SB_LINERIGHT},
        {win::VK_UP, true, win::SB_LINEUP},      {win::VK_DOWN, true, win::SB_LINEDOWN},
    };
    for (const Nav& nav : kNav) {
        if (nav.vk != vk) continue;
        const win::HWND bar = GetDlgItem(nav.vertical ? g_VScrollId : g_HScrollId);
        const int code = nav.code;
        // Posted, as the scroll message was: it runs after the key's own handling.
        PostToDialog(ToWidget(m_hWnd), [bar, code](cDialog& dialog) { dialog.RouteScroll(bar, code, 0); });
        return true;
    }
    return false;
}

// Hook keys count as key-downs. Navigation always runs, but only a modal dialog also passes the
// key to each control, over a copy of the list so a control that changes m_Ctrls does not disturb
// the loop.
void cDialog::OnKeyMessage(unsigned message, int vk, unsigned flags) {
    if (message == kMsgHookKey) message = kMsgKeyDown;
    if (message != kMsgKeyDown) return;
    HandleKeyNavigation(vk);
    if (m_bModeless) return;
    const std::vector<cCtrl*> controls(m_Ctrls.begin(), m_Ctrls.end());
    for (cCtrl* control : controls) control->OnKeyDown(vk, flags, HookCtrlHeld());
}

// Lines step by 1, pages by the bar's page step, tracking takes the tracked position, top and
// bottom go to the range ends, and other codes stay put. The bar moves without signals; only a
// real move scrolls, paints and invalidates. Value 5 with page step 10 on 0..100 and SB_PAGEUP
// gives -5, clamped to 0.
bool cDialog::HandleOwnScroll(win::HWND barHandle, int code, int trackPosition) {
    auto* bar = qobject_cast<QScrollBar*>(ToWidget(barHandle));
    if (!bar) return false;
    const int old = bar->value();
    int position = old;
    switch (code) {
        case win::SB_LINEUP:
            position = old - 1;
            break;
        case win::SB_LINEDOWN:
            position = old + 1;
            break;
        case win::SB_PAGEUP:
            position = old - bar->pageStep();
            break;
        case win::SB_PAGEDOWN:
            position = old + bar->pageStep();
            break;
        case win::SB_THUMBTRACK:
            position = trackPosition;
            break;
        case win::SB_TOP:
            position = bar->minimum();
            break;
        case win::SB_BOTTOM:
            position = bar->maximum();
            break;
        default:
            break;
    }
    if (SetSliderQuietly(bar, position) != old) {
        OnViewScrolled();
        OnPaint();
        Invalidate();
    }
    return true;
}

// The dialog's own bars are moved first; then a copy of the list is offered the scroll until a
// control claims it.
void cDialog::RouteScroll(win::HWND bar, int code, int trackPosition) {
    if (bar && (bar == GetDlgItem(g_HScrollId) || bar == GetDlgItem(g_VScrollId)))
        HandleOwnScroll(bar, code, trackPosition);
    const std::vector<cCtrl*> controls(m_Ctrls.begin(), m_Ctrls.end());
    for (cCtrl* control : controls)
        if (control->OnScroll(code, trackPosition, bar)) break;
}

// Offers the notification to each control in turn until one claims it, walking a copy so handlers
// can change m_Ctrls.
void cDialog::RouteNotify(win::HWND from, int code, int value) {
    const std::vector<cCtrl*> controls(m_Ctrls.begin(), m_Ctrls.end());
    for (cCtrl* control : controls)
        if (control->OnNotify(from, code, value)) break;
}

// Each side the cursor is past has a counter that climbs by one per call; its bar moves one step
// every 8th call, or every call once the cursor is more than 32 pixels out. y = -10 steps up once
// in 8 calls, y = -40 every call. New positions go to the out pointers unless they are null.
void cDialog::AutoScroll(int* horizontal, int* vertical) {
    struct Direction {
        bool active;
        bool far;
        cCtrlScroll* bar;
        int step;
        int* out;
    };
    const int x = m_Cursor.x, y = m_Cursor.y;
    Direction directions[4] = {
        {x < 0, x < -32, &m_HScroll.m_Ctrl, -1, horizontal},
        {x >= m_nViewWidth, x >= m_nViewWidth + 32, &m_HScroll.m_Ctrl, 1, horizontal},
        {y < 0, y < -32, &m_VScroll.m_Ctrl, -1, vertical},
        {y >= m_nViewHeight, y >= m_nViewHeight + 32, &m_VScroll.m_Ctrl, 1, vertical},
    };
    for (int i = 0; i < 4; ++i) {
        Direction& d = directions[i];
        if (!d.active) continue;
        ++m_nAutoScrollCount[i];
        if (!d.far && m_nAutoScrollCount[i] < 8) continue;
        m_nAutoScrollCount[i] = 0;
        d.bar->SetPos(d.bar->GetPos() + d.step);
        if (d.out) *d.out = d.bar->GetPos();
    }
}
