/*
 * Tests how key events typed into a dialog's controls reach cDialog: some keys arrive as hook keys
 * and others as plain key presses. It also checks that a held Ctrl silences a modeless dialog
 * until it is released, that an open input-method composition takes Return, that a bound scroll
 * bar opens no context menu, and that navigation keys move the dialog's own scroll bars. KeyDialog
 * records every key message it gets and then passes it on to cDialog.
 */
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "lib/ui/dialog.h"
#include "tests/lib/ui/ui_test_support.h"

using uitest::UiTest;

namespace {

class KeyDialog : public cDialog {
public:
    explicit KeyDialog(cWindowManager* manager) : cDialog(800, nullptr, 0, manager) {
        cDialogTemplate t;
        // A single string edit control with ID 801, which Edit looks up.
        t.ctrls = {{kCtrlEditStr, 801, "", 0, 0, 0, 0, 0, 0}};
        SetTemplate(t);
    }
    void OnKeyMessage(unsigned message, int vk, unsigned flags) override {
        received.push_back({message, vk});
        // Forwarding keeps cDialog's own handling, which the scrolling test relies on.
        cDialog::OnKeyMessage(message, vk, flags);
    }
    QWidget* Edit() { return ToWidget(GetDlgItem(801)); }
    std::vector<std::pair<unsigned, int>> received;
};

}  // namespace

TEST_F(UiTest, KeysReachTheActiveDialogAsHookKeysOrKeyPresses) {
    KeyDialog dialog(&manager);
    dialog.Create(0, true);
    QWidget* edit = dialog.Edit();
    uitest::Activate(edit);
    edit->setFocus();
    struct Case {
        Qt::Key key;
        unsigned expected;
        int vk;
    } cases[] = {
        {Qt::Key_Left, kMsgHookKey, win::VK_LEFT},
        {Qt::Key_Space, kMsgHookKey, win::VK_SPACE},
        {Qt::Key_F8, kMsgHookKey, win::VK_F1 + 7},
        {Qt::Key_F9, kMsgKeyDown, win::VK_F1 + 8},
        {Qt::Key_A, kMsgKeyDown, 'A'},
    };
    for (const Case& c : cases) {
        dialog.received.clear();
        QTest::keyPress(edit, c.key);
        uitest::Flush();
        // Each press produces exactly one message; the release's messages are cleared at the start
        // of the next case.
        ASSERT_EQ(dialog.received.size(), 1u) << c.vk;
        EXPECT_EQ(dialog.received[0], std::make_pair(c.expected, c.vk));
        QTest::keyRelease(edit, c.key);
        uitest::Flush();
    }
    // The key still reached the control.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(edit)->text().contains(QLatin1Char('a')))
;

    dialog.received.clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    uitest::Flush();
    // A Tab press produces no message here, and anything that does arrive can only be a key-up.
    for (const auto& r : dialog.received) EXPECT_EQ(r.first, kMsgKeyUp);  // Tab goes down unseen
    dialog.Destroy();
}

TEST_F(UiTest, AModelessDialogGetsNothingWhileCtrlIsHeldButTheCtrlRelease) {
    KeyDialog dialog(&manager);
    dialog.Create(0, true);
    QWidget* edit = dialog.Edit();
    uitest::Activate(edit);
    edit->setFocus();
    // Raw events: QTest would press and release the modifier around the key.
    auto send = [edit](QEvent::Type type, Qt::Key key) {
        QKeyEvent event(type, key, Qt::ControlModifier);
        QApplication::sendEvent(edit, &event);
    };
    // Ctrl is pressed and V is pressed and released, all without a Ctrl release.
    send(QEvent::KeyPress, Qt::Key_Control);
    send(QEvent::KeyPress, Qt::Key_V);
    send(QEvent::KeyRelease, Qt::Key_V);
    uitest::Flush();
    EXPECT_TRUE(HookCtrlHeld());
    // While Ctrl is held, the V press and release never reach the dialog.
    EXPECT_TRUE(dialog.received.empty());
    send(QEvent::KeyRelease, Qt::Key_Control);
    uitest::Flush();
    EXPECT_FALSE(HookCtrlHeld());
    ASSERT_EQ(dialog.received.size(), 1u);
    // Releasing Ctrl clears the held state and delivers that single key-up.
    EXPECT_EQ(dialog.received[0], std::make_pair(kMsgKeyUp, int(win::VK_CONTROL)));
    dialog.Destroy();
}

TEST_F(UiTest, RightClickOnABoundScrollBarOpensNoMenu) {
    cDialog dialog(801, nullptr, 0, &manager);
    // The last layout argument here gives the dialog a bound horizontal bar, the one found through
    // m_HScroll below.
    dialog.SetLayout(100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    dialog.Create(0, true);
    auto* bar = qobject_cast<QScrollBar*>(ToWidget(dialog.m_HScroll.m_Ctrl.m_hWnd));
    ASSERT_NE(bar, nullptr);
    // The bar refuses context menus by policy, so the sent event opens no popup.
    ASSERT_EQ(bar->contextMenuPolicy(), Qt::PreventContextMenu);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), bar->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bar, &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    dialog.Destroy();
}

TEST_F(UiTest, NavigationKeysScrollTheDialogsOwnBars) {
    KeyDialog dialog(&manager);
    dialog.SetLayout(100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 3);
    dialog.m_HScroll.Param.max = 50;
    dialog.m_HScroll.Param.page = 1;
    dialog.m_VScroll.Param.max = 50;
    dialog.m_VScroll.Param.page = 10;
    dialog.Create(0, true);
    // Messages are sent directly rather than as events: Right steps the horizontal bar by 1, and
    // Page Down moves the vertical bar by its page of 10.
    dialog.OnKeyMessage(kMsgHookKey, win::VK_RIGHT, 1);
    dialog.OnKeyMessage(kMsgKeyDown, win::VK_NEXT, 1);
    uitest::Flush();
    EXPECT_EQ(dialog.m_HScroll.m_Ctrl.GetPos(), 1);
    EXPECT_EQ(dialog.m_VScroll.m_Ctrl.GetPos(), 10);
    dialog.Destroy();
}

TEST_F(UiTest, EnterGoesToAnOpenCompositionAndNotToTheDialog) {
    KeyDialog dialog(&manager);
    dialog.Create(0, true);
    QWidget* edit = dialog.Edit();
    uitest::Activate(edit);
    edit->setFocus();
    QInputMethodEvent composing(QStringLiteral("かな"), {});
    QApplication::sendEvent(edit, &composing);
    EXPECT_TRUE(ImeComposing());
    // While composing, Return is kept from the dialog, and Left arrives only as a key-down rather
    // than a hook key.
    QTest::keyPress(edit, Qt::Key_Return);
    QTest::keyPress(edit, Qt::Key_Left);  // no hook key while composing
    uitest::Flush();
    ASSERT_EQ(dialog.received.size(), 1u);
    EXPECT_EQ(dialog.received[0], std::make_pair(kMsgKeyDown, int(win::VK_LEFT)));

    // Committing the text ends the composition, after which Return reaches the dialog again.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("仮名"));
    QApplication::sendEvent(edit, &commit);
    EXPECT_FALSE(ImeComposing());
    dialog.received.clear();
    QTest::keyPress(edit, Qt::Key_Return);
    uitest::Flush();
    ASSERT_EQ(dialog.received.size(), 1u);
    EXPECT_EQ(dialog.received[0], std::make_pair(kMsgKeyDown, int(win::VK_RETURN)));
    dialog.Destroy();
}
