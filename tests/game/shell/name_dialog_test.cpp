// The name-entry dialog, offscreen, as request 1025 runs it: which name it
// edits, what OK, Escape and the desktop's close keep, and where it opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "game/actors/play_scene_base.h"
#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "game/shell/name_dialog.h"
#include "game/shell/scene_manager.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/qt_text.h"
#include "platform/ui/game_event_loop.h"
#include "tests/game/shell/dialog_driver.h"
#include "tests/support/dialog_layout_check.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

class NameDialogTest : public ::testing::Test {
protected:
    NameDialogTest() {
        m_Scene = g_pPlayScene;
        g_pPlayScene = nullptr;
        g_SceneRoute.m_nPlayMode = kPlayModeOptions;
        g_Option.m_RankingName = "aaa";
    }
    ~NameDialogTest() override { g_pPlayScene = m_Scene; }
    static QLineEdit* Edit(QDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("1003")); }
    // Runs request 1025 with `act` done in the open dialog; answers whether
    // the dialog was still open after it.
    bool Run(std::function<void(QDialog&)> act) {
        bool open = false;
        DialogDriver driver([&](QDialog& dialog) {
            act(dialog);
            open = dialog.isVisible();
            if (open) dialog.done(0);  // the test's own way out
        });
        ServeNameEntryRequest(0, 0);
        EXPECT_EQ(driver.shown, 1);
        return open;
    }

private:
    cPlaySceneBase* m_Scene = nullptr;
};

TEST_F(NameDialogTest, TheOptionsNameIsSelectedAndKeepsThreeCharacters) {
    QString selected;
    bool caption = true;
    EXPECT_FALSE(Run([&](QDialog& dialog) {
        selected = Edit(dialog)->selectedText();
        caption = dialog.windowFlags().testFlag(Qt::WindowTitleHint);
        QTest::keyClicks(Edit(dialog), QStringLiteral("abcd"));  // the first key replaces the name
        Button(dialog, 1000)->click();
    }));
    EXPECT_EQ(selected, QStringLiteral("aaa"));
    EXPECT_FALSE(caption);
    EXPECT_EQ(g_Option.m_RankingName, "abc");

    // Three double-byte characters are stored whole; an empty edit stores "".
    Run([&](QDialog& dialog) {
        Edit(dialog)->insert(ToQString("あいう"));
        Button(dialog, 1000)->click();
    });
    EXPECT_THAT(g_Option.m_RankingName, SjisEq("あいう"));
    EXPECT_EQ(g_Option.m_RankingName.size(), 6u);
    Run([&](QDialog& dialog) {
        Edit(dialog)->clear();
        Button(dialog, 1000)->click();
    });
    EXPECT_EQ(g_Option.m_RankingName, "");
}

TEST_F(NameDialogTest, EscapeLeavesItOpenAndTheCloseKeepsTheName) {
    int result = -1;
    EXPECT_TRUE(Run([&](QDialog& dialog) {
        QTest::keyClicks(Edit(dialog), QStringLiteral("zz"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }));
    EXPECT_EQ(g_Option.m_RankingName, "aaa");
    EXPECT_FALSE(Run([&](QDialog& dialog) {
        QTest::keyClicks(Edit(dialog), QStringLiteral("zz"));
        dialog.close();  // the desktop's close request
        result = dialog.result();
    }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_Option.m_RankingName, "aaa");
}

// The program's close ends the dialog as cancelled: the request answers 0
// and the name stays.
TEST_F(NameDialogTest, TheProgramsCloseEndsItAsCancelled) {
    int answer = -1;
    bool open = true;
    DialogDriver driver([&](QDialog& dialog) {
        QTest::keyClicks(Edit(dialog), QStringLiteral("zz"));
        platform::ui::CloseOpenDialogs();
        open = dialog.isVisible();
        if (open) dialog.done(0);  // the test's own way out
    });
    answer = static_cast<int>(ServeNameEntryRequest(0, 0));
    EXPECT_EQ(driver.shown, 1);
    EXPECT_FALSE(open);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(g_Option.m_RankingName, "aaa");
}

// The longest name it accepts, three full-width characters, shows whole:
// with the caret at its end nothing of it is scrolled away.
TEST_F(NameDialogTest, ThreeFullWidthCharactersShowWhole) {
    int shown = 0, whole = -1;
    Run([&](QDialog& dialog) {
        QLineEdit* edit = Edit(dialog);
        edit->clear();
        edit->insert(ToQString("あいう"));
        auto caretX = [edit] {
            edit->grab();  // the edit scrolls its text as it paints
            return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        };
        const int atEnd = caretX();
        edit->home(false);
        shown = atEnd - caretX();
        whole = edit->fontMetrics().horizontalAdvance(edit->text());
    });
    EXPECT_EQ(shown, whole);
}

TEST_F(NameDialogTest, WithoutANameToEditOkStoresNothing) {
    g_SceneRoute.m_nPlayMode = kPlayModeNewGame;  // and no play scene
    bool hasEdit = true;
    int controls = -1;
    EXPECT_FALSE(Run([&](QDialog& dialog) {
        hasEdit = !Edit(dialog)->text().isEmpty();
        controls = DialogOfWidget(&dialog)->m_Ctrls.Size();
        QTest::keyClicks(Edit(dialog), QStringLiteral("x"));
        Button(dialog, 1000)->click();
    }));
    EXPECT_FALSE(hasEdit);
    EXPECT_EQ(controls, 0);
    EXPECT_EQ(g_Option.m_RankingName, "aaa");
}

// Laid out by the layout rule, with its caption and edit at the top (its
// image place holds no room) and OK at the bottom right.
TEST_F(NameDialogTest, IsLaidOutByTheLayoutRule) {
    EnsureApplication();
    uitest::DialogLayoutWatch layout("game");
    int editTop = -1;
    Run([&](QDialog& dialog) {
        editTop = Edit(dialog)->mapTo(&dialog, QPoint(0, 0)).y();
        Button(dialog, 1000)->click();
    });
    uitest::ExpectNoLayoutFaults(layout);
    EXPECT_TRUE(layout.Checked().count(kNameDialogResource));
    EXPECT_LE(editTop, 12);  // the dialog's margin: no empty strip above it
}

TEST_F(NameDialogTest, ItOpensFromTheMainWindowsStartPosition) {
    const int startX = g_MainWnd.m_nStartX, startY = g_MainWnd.m_nStartY;
    const int posX = g_MainWnd.m_nPosX, posY = g_MainWnd.m_nPosY;
    g_MainWnd.m_nStartX = 30;
    g_MainWnd.m_nStartY = 20;
    g_MainWnd.m_nPosX = 150;  // moved since the start
    g_MainWnd.m_nPosY = 90;
    QPoint windowed, fullScreen;
    g_Windowed = 1;
    Run([&](QDialog& dialog) { windowed = dialog.pos(); });
    g_Windowed = 0;
    Run([&](QDialog& dialog) { fullScreen = dialog.pos(); });
    EXPECT_EQ(windowed, QPoint(270, 240));
    EXPECT_EQ(fullScreen, QPoint(240, 220));
    g_MainWnd.m_nStartX = startX;
    g_MainWnd.m_nStartY = startY;
    g_MainWnd.m_nPosX = posX;
    g_MainWnd.m_nPosY = posY;
}

}  // namespace
}  // namespace t4test
