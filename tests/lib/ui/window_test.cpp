/*
 * Tests the base window layer: mouse-button edge sampling under a scripted pointer, placement
 * against the primary screen's work area, and the layout arithmetic of client area, view and bars.
 * It also covers command re-entry, auto-scroll pacing, toolbars, menus, the wheel, and painting a
 * picture widget. Most tests build a cWindow or cDialog directly, create its window, act through
 * the Qt objects found from its handles, and read the state back. The UiTest cases also use the
 * fixture's manager and its Flush at teardown.
 */
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWheelEvent>
#include <QToolBar>

#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/image.h"
#include "lib/ui/window.h"
#include "tests/lib/ui/ui_test_support.h"

using uitest::ScriptedPointer;
using uitest::UiTest;

// A left button held over three samples gives the press edge only on the first; the release edge
// comes only on the first sample after letting go, so pressed reads 1,0,0,0,0 and released reads
// 0,0,0,1,0.
TEST(MouseState, PressedNowOnceWhileHeldAndReleasedNowOnce) {
    ScriptedPointer pointer;
    cMouseState state;
    pointer.now.left = true;
    std::vector<int> pressed, released;
    for (int i = 0; i < 3; ++i) {
        state.Sample(7);
        pressed.push_back(state.leftPressed);
        released.push_back(state.leftReleased);
    }
    pointer.now.left = false;
    for (int i = 0; i < 2; ++i) {
        state.Sample(7);
        pressed.push_back(state.leftPressed);
        released.push_back(state.leftReleased);
    }
    EXPECT_EQ(pressed, (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(released, (std::vector<int>{0, 0, 0, 1, 0}));
}

TEST(MouseState, PressEdgeComesFromTheLiveStateWithoutSamplingDownStates) {
    ScriptedPointer pointer;
    cMouseState state;
    pointer.now.right = true;
    // The argument is a bit mask; with 2, rightPressed still reports the edge while right stays 0.
    state.Sample(2);
    EXPECT_EQ(state.rightPressed, 1);
    EXPECT_EQ(state.right, 0);  // bit 0 was not asked for
    state.Sample(2);
    EXPECT_EQ(state.rightPressed, 0);
}

namespace {

// A dialog that counts as the current window without a window system.
class CurrentDialog : public cDialog {
public:
    using cDialog::cDialog;
    // Always current, so the click logic runs without a focused window.
    bool IsCurrent() const override { return true; }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        m_bReady = 1;
    }
};

}  // namespace

// Right is held when Create runs. Its release returns 0, and only the following full press and
// release returns 1, once.
TEST_F(UiTest, RightReleaseThatStartedBeforeTheWindowOpenedIsNoClick) {
    ScriptedPointer pointer;
    CurrentDialog dialog(100, nullptr, 0, &manager);
    pointer.now.right = true;  // held while the window opens
    dialog.Create(0, true);
    auto sample = [&](bool right) {
        pointer.now.right = right;
        dialog.m_Cursor.buttons.Sample(7);
        return dialog.IsRightClick();
    };
    EXPECT_EQ(sample(false), 0);  // the release of the early press
    EXPECT_EQ(sample(true), 0);
    EXPECT_EQ(sample(false), 1);  // the next complete click
    EXPECT_EQ(sample(false), 0);
    dialog.Destroy();
}

// The owner sits 220 from the work area's right edge, so the 300-wide owned window would stick
// out. Place clamps it flush with the right edge and keeps the owner's y of top + 50.
TEST_F(UiTest, PlacementClampsToTheWorkAreaAndLeavesUnownedWindowsAlone) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    cWindow owner;
    owner.SetLayout(200, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(owner.CreateWnd(nullptr, "owner"));
    owner.MoveTo(area.left() + area.width() - 220, area.top() + 50);

    cWindow centred(&owner, 1);
    centred.SetLayout(300, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(centred.CreateWnd(nullptr, "centred"));
    centred.Place();
    int x = 0, y = 0;
    centred.GetWindowPos(&x, &y);
    EXPECT_EQ(x + centred.m_WindowRect.Width(), area.left() + area.width());
    EXPECT_EQ(y, area.top() + 50);

    // An unowned window keeps its position on Place. A stored x of -40 is still clamped to the
    // work area's left edge, while the stored y of 60 is kept.
    cWindow loose;
    loose.SetLayout(50, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(loose.CreateWnd(nullptr, "loose"));
    loose.MoveTo(123, 45);
    loose.Place();
    loose.GetWindowPos(&x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);

    loose.SetStoredPlacement(-40, 60);
    loose.Place();
    loose.GetWindowPos(&x, &y);
    EXPECT_EQ(x, area.left());
    EXPECT_EQ(y, 60);
}

// The place a window reports is the one it is reopened at. (X11, whose frame
// is unknown before the first showing, once put the inside there, and the
// Editor crept up by a title bar at every start; this platform knows the
// frame early, so here the test holds the round trip.)
TEST_F(UiTest, AWindowReopenedAtItsSavedPlaceStandsWhereItStood) {
    // The second run reopens at what the first run reported, and it must again read 120, 90.
    int savedX = 0, savedY = 0;
    for (int run = 0; run < 2; ++run) {
        cWindow window;
        window.SetLayout(200, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(window.CreateWnd(nullptr, "placed"));
        window.SetStoredPlacement(run == 0 ? 120 : savedX, run == 0 ? 90 : savedY);
        window.Place();
        window.Show(true);
        uitest::Flush();
        window.GetWindowPos(&savedX, &savedY);
        EXPECT_EQ(savedX, 120) << "run " << run;
        EXPECT_EQ(savedY, 90) << "run " << run;
    }
}

TEST(WindowLayout, ViewIsTheClientAreaLessBarsAndStrips) {
    cWindow window;
    const int bar = ScrollBarThickness();
    // With a 320x240 view, the client area grows by one scroll-bar thickness on each axis and by
    // 48 more in height, 28 of them above the view, as m_nViewY shows. The minimum track width is
    // 100 plus the bar.
    window.SetLayout(320, 240, 100, 80, 0, 0, 0, 0, 1, 1, 3);
    EXPECT_EQ(window.m_ClientRect.Width(), 320 + bar);
    EXPECT_EQ(window.m_ClientRect.Height(), 240 + bar + 20 + 28);
    EXPECT_EQ(window.m_nViewY, 28);
    EXPECT_EQ(window.m_nViewWidth, 320);
    EXPECT_EQ(window.m_nViewHeight, 240);
    EXPECT_EQ(window.m_MinTrack.Width(), 100 + bar);
}

namespace {

// Command 1 tries to send command 2 from inside its own handler.
class ReentryWindow : public cWindow {
public:
    void OnCommand(int id, int code) override {
        handled.push_back(id);
        // A box shown inside a handler lets another command arrive.
        if (id == 1) nested = SendCommand(2, code);
    }
    std::vector<int> handled;
    int nested = -1;
};

}  // namespace

// SendCommand returns 1 for a handled command and 0 for the nested one, which never reaches the
// handler.
TEST(WindowCommands, ACommandRaisedWhileOneRunsIsDropped) {
    ReentryWindow window;
    EXPECT_EQ(window.SendCommand(1, kNotifyClick), 1);
    EXPECT_EQ(window.nested, 0);
    EXPECT_EQ(window.handled, std::vector<int>{1});
    EXPECT_EQ(window.SendCommand(3, kNotifyClick), 1);  // the busy mark was cleared
    EXPECT_EQ(window.handled, (std::vector<int>{1, 3}));
}

// From 500, a cursor 40 left of the view steps once per call, so three calls give 497. At 10 left
// it steps on only 2 of 16 calls. v stays -1 because y = 10 lies inside the 100-high view.
TEST_F(UiTest, AutoScrollStepsEveryCallFarOutAndEveryEighthNearBy) {
    cDialog dialog(101, nullptr, 0, &manager);
    dialog.SetLayout(200, 100, 0, 0, 0, 0, 0, 0, 0, 0, 3);
    dialog.m_HScroll.Param.max = 1000;
    dialog.m_HScroll.Param.page = 1;
    dialog.Create(0, false);
    dialog.m_HScroll.m_Ctrl.SetPos(500);
    int h = -1, v = -1;
    dialog.m_Cursor.x = -40;
    dialog.m_Cursor.y = 10;
    for (int i = 0; i < 3; ++i) dialog.AutoScroll(&h, &v);
    EXPECT_EQ(h, 497);
    dialog.m_Cursor.x = -10;
    int steps = 0;
    for (int i = 0; i < 16; ++i) {
        const int before = dialog.m_HScroll.m_Ctrl.GetPos();
        dialog.AutoScroll(&h, &v);
        steps += before != dialog.m_HScroll.m_Ctrl.GetPos();
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(v, -1);
    dialog.Destroy();
}

TEST_F(UiTest, ToolbarButtonsAndPopupMenusRaiseTheirCommands) {
    uitest::ScriptedChooser chooser;
    ReentryWindow window;
    ASSERT_TRUE(window.CreateWnd(nullptr, "tools"));
    // The separator entry also becomes an action, which makes three.
    window.AddToolbarButtons({{6, 40, false, "新規"}, {0, 0, true, ""}, {8, 41, false, "保存"}});
    auto* bar = qobject_cast<QToolBar*>(ToWidget(window.m_hToolbar));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_EQ(bar->actions()[2]->toolTip(), QStringLiteral("保存"));
    bar->actions()[2]->trigger();
    EXPECT_EQ(window.handled, std::vector<int>{41});

    window.AddToolbarButtonsFromFile({{0, 42, false, "x"}}, "e_bmp\\missing.bmp");
    EXPECT_EQ(bar->actions().size(), 3);  // a bitmap that cannot be read adds nothing

    // Queued answers 77 then 0: a 0 raises no command, so handled gains only 77. The chooser still
    // logs both menus, the first with its separator among 3 items.
    chooser.menuChoices = {77, 0};
    window.PopupMenu({{77, "切り取り"}, {0, ""}, {78, "貼り付け"}});
    window.PopupMenu({{77, "切り取り"}});
    EXPECT_EQ(window.handled, (std::vector<int>{41, 77}));
    ASSERT_EQ(chooser.menus.size(), 2u);
    EXPECT_EQ(chooser.menus[0].size(), 3u);
}

namespace {

class WheelWindow : public ReentryWindow {
public:
    void OnMouseWheel(int delta, unsigned keys, int, int) override { wheel.push_back({delta, keys}); }
    std::vector<std::pair<int, unsigned>> wheel;
};

}  // namespace

TEST_F(UiTest, AMenuBarFromATableRaisesItsCommandsAndKeepsStatesById) {
    WheelWindow window;
    ASSERT_TRUE(window.CreateWnd(nullptr, "menus"));
    // An entry with id 0 and children becomes a submenu, and an empty entry becomes a separator.
    window.SetMenuBar({{0, "ファイル(&F)", {{10, "開く(&O)\tCtrl+O", {}}, {}, {0, "サブ(&S)", {{11, "項目", {}}}}}},
                       {0, "表示(&V)", {{12, "見る", {}}}}});
    auto* bar = qobject_cast<QMenuBar*>(ToWidget(window.m_hMenuBar));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    QMenu* file = bar->actions()[0]->menu();
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("ファイル(&F)"));
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_EQ(file->actions()[0]->text(), QStringLiteral("開く(&O)\tCtrl+O"));
    EXPECT_TRUE(file->actions()[1]->isSeparator());

    window.EnableMenuItem(11, false);
    window.CheckMenuItem(12, true);
    EXPECT_FALSE(window.MenuItemEnabled(11)) << "an item of a submenu";
    EXPECT_TRUE(window.MenuItemEnabled(10));
    EXPECT_TRUE(window.MenuItemChecked(12));
    EXPECT_FALSE(window.MenuItemEnabled(99)) << "an id the window does not have";
    file->actions()[0]->trigger();
    EXPECT_EQ(window.handled, std::vector<int>{10});

    // Check-group buttons: one pressed at a time; states set by id.
    window.AddToolbarButtons({{0, 20, false, "a", true}, {1, 21, false, "b", true}, {2, 22, false, "c"}});
    window.CheckToolbarButton(20, true);
    window.CheckToolbarButton(21, true);
    EXPECT_FALSE(window.ToolbarButtonChecked(20));
    EXPECT_TRUE(window.ToolbarButtonChecked(21));
    window.CheckToolbarButton(22, true);
    EXPECT_FALSE(window.ToolbarButtonChecked(22)) << "a plain button stays up";
    window.EnableToolbarButton(21, false);
    EXPECT_FALSE(window.ToolbarButtonEnabled(21));
    EXPECT_TRUE(window.ToolbarButtonEnabled(20));

    // The wheel: delta in 120ths, with the keys.
    QWidget* widget = ToWidget(window.m_hWnd);
    // -240 is two notches of 120; Shift reaches the handler as MK_SHIFT.
    QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    ASSERT_EQ(window.wheel.size(), 1u);
    EXPECT_EQ(window.wheel[0].first, -240);
    EXPECT_EQ(window.wheel[0].second, unsigned(win::MK_SHIFT));
}

TEST(WindowLayout, AMenuBarPushesTheViewDown) {
    cWindow window;
    window.SetLayout(200, 100, 0, 0, 0, 0, 0, 1, 1, 0, 0);
    // The view starts below both the menu bar and the toolbar, and its height stays at 100.
    EXPECT_EQ(window.m_nViewY, MenuBarHeight() + g_ToolbarHeight);
    EXPECT_EQ(window.m_nViewHeight, 100);
}

namespace {

// A window that presents its picture from its own paint, as the map views do.
class PresentingHost : public QWidget {
public:
    // The host paints only by asking its child picture to update, never itself.
    PresentingHost() : picture(new cPictureWidget(this)) {
        image.Create(64, 48, 32);
        picture->canvas = &image;
        picture->setGeometry(8, 8, 64, 48);
        resize(100, 80);
    }
    cImage image;
    cPictureWidget* picture;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        picture->update();
    }
};

}  // namespace

TEST_F(UiTest, APicturePresentedFromItsWindowsPaintDoesNotRepaintTheWindow) {
    PresentingHost host;
    host.show();
    uitest::Flush();
    const int settled = host.paints;
    EXPECT_GE(settled, 1);
    // After the first paints settle, twenty more rounds of events must not paint the host again;
    // the child's update alone does not invalidate its parent.
    for (int round = 0; round < 20; ++round) QCoreApplication::processEvents();
    EXPECT_EQ(host.paints, settled) << "a paint that repaints itself keeps the program busy at rest";
}
