// The start-up dialog of the drawing mode, offscreen, inside the real start:
// what it shows, what its buttons keep in Boot.dat and how the start goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "game/shell/boot_dialog.h"
#include "game/shell/boot_record.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "game/shell/system_ini.h"
#include "game/loading/game_system.h"
#include "game/video/dd_state.h"
#include "lib/ui/qt_text.h"
#include "tests/game/shell/dialog_driver.h"
#include "tests/support/dialog_layout_check.h"
#include "tests/support/game_session.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// Every test starts with Direct3D=2 and a game folder, so the real start shows the dialog unless
// Boot.dat says not to ask.
class BootDialogTest : public ::testing::Test {
protected:
    BootDialogTest() : m_Program(GameStartProgram()) {
        WriteGameFolder(folder, "data");
        Ini(2);
    }
    // Window mode on and FPS hidden are fixed; only the Direct3D value changes from test to test.
    void Ini(int direct3D) {
        folder.Write("System.ini", "Direct3D=" + std::to_string(direct3D) + "\nWindowMode=1\nShowFps=0\nExit\n");
    }
    // Five 32-bit fields, compared byte for byte with what the start leaves in the file; only the
    // renderer and the don't-ask flag vary.
    std::vector<uint8_t> BootFile(int renderer, int dontAsk) {
        return Bytes().i32(586).i32(2).i32(renderer).i32(dontAsk).i32(0).vec();
    }

    TempFolder folder;

private:
    GameProgramScope m_Program;
};

TEST_F(BootDialogTest, TheChoiceIsKeptAndTheNextStartDoesNotAsk) {
    // boxTicked and closeBox start true, so the expectations that they are false fail if the
    // driver never ran.
    bool d3dChecked = false, boxTicked = true;
    QString title;
    bool closeBox = true;
    // The dialog opens with 1002 checked; the driver switches to 1003, ticks 1004 and starts with
    // 1000.
    DialogDriver driver([&](QDialog& dialog) {
        d3dChecked = Button(dialog, 1002)->isChecked() && !Button(dialog, 1003)->isChecked();
        boxTicked = Button(dialog, 1004)->isChecked();
        title = dialog.windowTitle();
        closeBox = dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        Button(dialog, 1003)->click();
        Button(dialog, 1004)->click();
        Button(dialog, 1000)->click();
    });
    {
        GameSession game(folder);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(driver.shown, 1);
        EXPECT_TRUE(d3dChecked);
        EXPECT_FALSE(boxTicked);
        EXPECT_FALSE(closeBox);
        EXPECT_EQ(title, ToQString(g_System.m_GameTitle));
        EXPECT_EQ(lpDeviceData, nullptr);  // the surface path
        EXPECT_NE(lpModeData, nullptr);
        EXPECT_EQ(g_Config.Direct3D, 0);
        EXPECT_TRUE(game.Boxes().empty());
    }
    EXPECT_EQ(folder.Read("user_data/Boot.dat"), BootFile(0, 1));
    {
        GameSession game(folder);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(driver.shown, 1);
        EXPECT_NE(lpModeData, nullptr);
    }
}

// Laid out by the layout rule: the mode's frame at the top with its note
// whole, the start and abort buttons in one row at the bottom right.
TEST_F(BootDialogTest, IsLaidOutByTheLayoutRule) {
    EnsureApplication();
    uitest::DialogLayoutWatch layout("game");
    int frameTop = -1;
    DialogDriver driver([&](QDialog& dialog) {
        // The top of the frame around button 1002, in dialog coordinates.
        frameTop = dialog.findChild<QWidget*>(QStringLiteral("1002"))->parentWidget()->mapTo(&dialog, QPoint(0, 0)).y();
        // Abort ends the start once the layout has been checked.
        Button(dialog, 1001)->click();
    });
    GameSession game(folder);
    EXPECT_EQ(driver.shown, 1);
    uitest::ExpectNoLayoutFaults(layout);
    EXPECT_TRUE(layout.Checked().count(kBootDialogResource));
    EXPECT_LE(frameTop, 12);  // the dialog's margin: no empty strip above it
}

TEST_F(BootDialogTest, TheAbortEndsTheStartSilentlyAndKeepsTheFile) {
    // A file asking again, so the dialog shows, and its bytes must survive the abort unchanged.
    folder.Write("user_data/Boot.dat", BootFile(0, 0));
    bool stillOpen = false;
    DialogDriver driver([&](QDialog& dialog) {
        // Escape is no answer: the dialog stays.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
        stillOpen = dialog.isVisible();
        Button(dialog, 1001)->click();
    });
    GameSession game(folder);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(game.Started());
    EXPECT_TRUE(game.Boxes().empty());
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_EQ(folder.Read("user_data/Boot.dat"), BootFile(0, 0));
}

TEST_F(BootDialogTest, TheDesktopsCloseRequestEndsTheStart) {
    // No button is clicked, so nothing is chosen, and Boot.dat is never created.
    DialogDriver driver([](QDialog& dialog) { dialog.close(); });
    GameSession game(folder);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_FALSE(game.Started());
    EXPECT_FALSE(folder.Exists("user_data/Boot.dat"));
}

TEST_F(BootDialogTest, AnUnknownRendererChecksNeitherButtonAndIsWrittenBack) {
    // Renderer 7 matches neither radio button; starting without a choice writes the 7 back
    // unchanged.
    folder.Write("user_data/Boot.dat", BootFile(7, 0));
    bool neither = false;
    DialogDriver driver([&](QDialog& dialog) {
        neither = !Button(dialog, 1002)->isChecked() && !Button(dialog, 1003)->isChecked();
        Button(dialog, 1000)->click();
    });
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(neither);
    EXPECT_EQ(folder.Read("user_data/Boot.dat"), BootFile(7, 0));
    EXPECT_EQ(lpDeviceData, nullptr);  // only 1 chooses the renderer
    EXPECT_NE(lpModeData, nullptr);
}

TEST_F(BootDialogTest, SystemIniBelowTwoNeitherReadsNorWritesNorAsks) {
    const std::vector<uint8_t> kept = BootFile(0, 0);
    folder.Write("user_data/Boot.dat", kept);
    // If the dialog ever showed, the abort would end the start and fail the ASSERT.
    DialogDriver driver([](QDialog& dialog) { Button(dialog, 1001)->click(); });
    // SetDefault leaves the renderer at 1, so reading the file's 0 would show up below.
    g_Boot.SetDefault();
    for (int direct3D : {0, 1}) {
        Ini(direct3D);
        GameSession game(folder);
        ASSERT_TRUE(game.Started()) << direct3D;
        // Direct3D=1 alone builds the device; 0 takes the surface path.
        EXPECT_EQ(lpDeviceData != nullptr, direct3D == 1) << direct3D;
        EXPECT_EQ(g_Boot.m_nRenderer, 1) << direct3D;  // the file was not read
    }
    EXPECT_EQ(driver.shown, 0);
    EXPECT_EQ(folder.Read("user_data/Boot.dat"), kept);
}

}  // namespace
}  // namespace t4test
