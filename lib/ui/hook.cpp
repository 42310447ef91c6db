/*
 * One application-wide event filter, created by the first cHook::Install, turns Qt key events into
 * dialog key messages. File-level state tracks the keys held down, Ctrl, and IME composition.
 * Accelerators of every window manager take key presses first, and the remaining events are posted
 * to the dialog whose cHook the active window carries as a property. UnhookAll removes and deletes
 * the filter.
 */
#include "lib/ui/hook.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <set>

#include "lib/ui/dialog.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/vkey.h"
#include "lib/ui/window_manager.h"

namespace {

constexpr const char* kHookProperty = "cHook";

// This state is shared by every hook and read through HookCtrlHeld, KeyIsDown and ImeComposing.
bool g_CtrlHeld = false;
std::set<int> g_KeysDown;
bool g_Composing = false;

// The navigation and function keys the dialog gets as kMsgHookKey.
bool IsHookKey(int vk) {
    switch (vk) {
        case win::VK_SPACE:
        case win::VK_LEFT:
        case win::VK_UP:
        case win::VK_RIGHT:
        case win::VK_DOWN:
        case win::VK_DELETE:
            return true;
        default:
            // The function keys counted here are the eight from VK_F1 through VK_F1 + 7.
            return vk >= win::VK_F1 && vk <= win::VK_F1 + 7;
    }
}

void Post(QWidget* dialogWidget, unsigned message, int vk, unsigned flags) {
    PostToDialog(dialogWidget, [message, vk, flags](cDialog& dialog) { dialog.OnKeyMessage(message, vk, flags); });
}

unsigned Modifiers(Qt::KeyboardModifiers m) {
    unsigned bits = 0;
    if (m & Qt::ShiftModifier) bits |= win::FSHIFT;
    if (m & Qt::ControlModifier) bits |= win::FCONTROL;
    if (m & Qt::AltModifier) bits |= win::FALT;
    return bits;
}

class cKeyFilter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::InputMethod) {
            // A non-empty preedit string means the IME is composing, so Return and the hook keys
            // are held back.
            g_Composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = VirtualKeyFromQt(key->key());
        if (vk == 0) return false;
        // Auto-repeat presses insert again without effect, and only a real release removes the
        // key.
        if (type == QEvent::KeyPress)
            g_KeysDown.insert(vk);
        else if (!key->isAutoRepeat())
            g_KeysDown.erase(vk);
        // A key travels up from the focus widget; only its first delivery counts.
        QWidget* focus = QApplication::focusWidget();
        QWidget* active = QApplication::activeWindow();
        // An application filter sees the event at each object on its way up the parent chain. Only
        // the focus widget, or the active window when nothing has the focus, counts.
        if (receiver != (focus ? static_cast<QObject*>(focus) : static_cast<QObject*>(active))) return false;
        // A key press an accelerator takes is a command, not a key message.
        if (type == QEvent::KeyPress) {
            for (cWindowManager* manager : cWindowManager::All())
                if (manager->TranslateAccelerator(vk, Modifiers(key->modifiers()), ToHwnd(focus), ToHwnd(active)))
                    return true;
        }
        Forward(key, vk, active);
        return false;
    }

private:
    static void Forward(QKeyEvent* key, int vk, QWidget* active) {
        const bool up = key->type() == QEvent::KeyRelease;
        if (up && vk == win::VK_CONTROL) g_CtrlHeld = false;
        if (!active) return;
        auto* hook = static_cast<cHook*>(active->property(kHookProperty).value<void*>());
        // The hook must belong to the active window itself, not to a stale handle.
        if (!hook || ToWidget(hook->m_hDlg) != active) return;
        // The low bit is always 1. Auto-repeat adds 0x40000000, and a release adds 0xC0000000.
        const unsigned flags = 1u | (key->isAutoRepeat() ? 0x40000000u : 0u) | (up ? 0xC0000000u : 0u);
        // While Ctrl is held in a modeless dialog, releases and ordinary presses are not posted,
        // but hook keys still are because they are checked earlier.
        const bool blocked = hook->m_bModeless && g_CtrlHeld;
        if (up) {
            if (!blocked) Post(active, kMsgKeyUp, vk, flags);
            return;
        }
        if (vk == win::VK_TAB) return;
        if (vk == win::VK_RETURN && g_Composing) return;
        if (!g_Composing && IsHookKey(vk)) {
            Post(active, kMsgHookKey, vk, flags);
            return;
        }
        if (vk == win::VK_CONTROL) g_CtrlHeld = true;
        if (!(hook->m_bModeless && g_CtrlHeld)) Post(active, kMsgKeyDown, vk, flags);
    }
};

cKeyFilter* g_Filter = nullptr;

}  // namespace

cHook::~cHook() {
    // Clearing the property keeps the filter from reading a destroyed hook.
    if (QWidget* w = ToWidget(m_hDlg)) w->setProperty(kHookProperty, QVariant());
}

bool cHook::Install(win::HWND dialog, int modeless) {
    m_hDlg = dialog;
    m_bModeless = modeless;
    if (QWidget* w = ToWidget(dialog)) w->setProperty(kHookProperty, QVariant::fromValue<void*>(this));
    // The filter is created once for the whole application. Install returns false when no
    // application exists yet.
    if (!g_Filter && qApp) {
        g_Filter = new cKeyFilter;
        qApp->installEventFilter(g_Filter);
    }
    return g_Filter != nullptr;
}

bool HookCtrlHeld() { return g_CtrlHeld; }
bool KeyIsDown(int vk) { return g_KeysDown.count(vk) != 0; }
bool ImeComposing() { return g_Composing; }

void UnhookAll() {
    if (!g_Filter) return;
    if (qApp) qApp->removeEventFilter(g_Filter);
    delete g_Filter;
    g_Filter = nullptr;
}
