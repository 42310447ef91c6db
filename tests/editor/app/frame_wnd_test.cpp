// The frame window and the loop: when the idle step runs (after a batch of
// outside events, paced by the program clock while the database window
// animates, never while inactive), the queued rebuild of the main window,
// the activation's restore of a minimised Editor, and the close path.
#include <gmock/gmock.h>

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <functional>

#include "editor/app/editor_loop.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/app_hooks.h"
#include "lib/frame_timer.h"
#include "lib/menu_cursor.h"
#include "lib/ui/dialog.h"
#include "lib/ui/ui_codes.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/support/sjis_text.h"

namespace {

// A registered window whose per-frame update counts the idle passes and,
// like the windows it stands for, asks for a repaint.
class PassCounter : public cDialog {
public:
    PassCounter() : cDialog(1, nullptr, 1, nullptr) {}
    void Update() override {
        ++passes;
        if (repaint) repaint();
    }
    int passes = 0;
    std::function<void()> repaint;
};

class DatabaseDouble : public cDatabaseIdle {
public:
    int CurrentPage() const override { return page; }
    void OnIdle(int tick) override { ticks.push_back(tick); }
    int page = 0;
    std::vector<int> ticks;
};

class FrameTest : public ::testing::Test {
protected:
    FrameTest() : loop(frame()) {
        frame().Init();
        frame().OpenMainWnd();
        uitest::Flush();
        editor.WindowManager().AddDialog(&counter);
        counter.repaint = [this] { Main().Invalidate(); };
    }
    ~FrameTest() override {
        editor.WindowManager().RemoveDialog(&counter);
        SetTimerClock({});
        uitest::Flush();
    }
    cFrameWnd& frame() { return frameWnd; }
    cMainWnd& Main() { return *EditorMainWnd(); }
    QWidget* MainWidget() { return ToWidget(Main().m_hWnd); }
    // A key pressed and released in the main window, then the loop turns.
    void PressKey() {
        QTest::keyClick(MainWidget(), Qt::Key_A);
        uitest::Flush();
    }

    t4test::EditorContextDouble editor;
    cFrameWnd frameWnd;
    cEditorLoop loop;
    PassCounter counter;
};

TEST_F(FrameTest, OneIdlePassAfterEachBatchOfOutsideEventsWhileActive) {
    frame().OnActivateApp(0);
    PressKey();
    PostToMainThread([] {});
    uitest::Flush();
    EXPECT_EQ(counter.passes, 0) << "inactive";

    frame().OnActivateApp(1);
    PressKey();
    EXPECT_EQ(counter.passes, 1) << "a key pressed and released is one batch";
    uitest::Flush();
    uitest::Flush();
    EXPECT_EQ(counter.passes, 1) << "the repaints the pass caused bring no pass";

    PostToMainThread([] {});
    uitest::Flush();
    EXPECT_EQ(counter.passes, 2) << "a posted task";
}

TEST_F(FrameTest, AnAnimatedDatabasePagePacesThePassesByTheProgramClock) {
    uint32_t now = 5000;
    SetTimerClock([&now] { return now; });
    DatabaseDouble database;
    editor.SetDatabaseIdle(&database);
    frame().OnActivateApp(1);

    PressKey();
    ASSERT_EQ(counter.passes, 1) << "the first frame time has come";
    for (const uint32_t step : {16u, 10u, 6u, 15u, 1u}) {
        now += step;
        loop.PaceTick();
    }
    EXPECT_EQ(counter.passes, 4) << "at 16, 32 and 48 ms, none between";
    PressKey();
    EXPECT_EQ(counter.passes, 4) << "while paced, input waits for the frame time";
    EXPECT_EQ(database.ticks, std::vector<int>(4, 1));

    database.page = 2;  // a page without previews: passes follow the events again
    now += 16;
    loop.PaceTick();
    EXPECT_EQ(counter.passes, 4);
    PressKey();
    EXPECT_EQ(counter.passes, 5);
    editor.SetDatabaseIdle(nullptr);
}

TEST_F(FrameTest, TheRebuildRunsAfterTheHandlerAndKeepsTheStagePathAndOpenFlag) {
    cStageDoc& doc = editor.StageDoc();
    doc.m_strPath = "data\\stg4\\Cave.stg4_586";
    doc.m_bOpen = 1;
    doc.m_bModified = 1;
    editor.MapCursor().Current()->col = 7;
    editor.MapCursor().Push(1);
    Main().m_bMinimised = 2;  // marks the old window
    const QPointer<QWidget> oldWidget = MainWidget();

    frame().PostRebuild(1);
    EXPECT_EQ(Main().m_bMinimised, 2) << "not inside the asking handler";
    uitest::Flush();

    EXPECT_TRUE(oldWidget.isNull());
    ASSERT_NE(EditorMainWnd(), nullptr);
    EXPECT_EQ(EditorMainWnd(), frame().MainWnd());
    EXPECT_EQ(Main().m_bMinimised, 0);
    EXPECT_NE(MainWidget(), nullptr);
    EXPECT_EQ(doc.m_strPath, "data\\stg4\\Cave.stg4_586");
    EXPECT_EQ(doc.m_bOpen, 1);
    EXPECT_EQ(doc.m_bModified, 0);
    ASSERT_EQ(editor.MapCursor().Depth(), 1);
    EXPECT_EQ(editor.MapCursor().Current()->col, 0);
}

TEST_F(FrameTest, OnlyAMinimisedEditorStaysMinimisedWhenDeactivatedAndComesBackWhenRestored) {
    frame().OnActivateApp(0);
    EXPECT_FALSE(MainWidget()->isMinimized()) << "not minimised by the author: nothing changes";

    Main().m_bMinimised = 1;
    frame().OnActivateApp(0);
    EXPECT_EQ(Main().m_bMinimised, 1);
    EXPECT_TRUE(MainWidget()->isMinimized()) << "it keeps the taskbar entry";

    frame().m_bFocusRestore = 0;
    MainWidget()->showNormal();  // the author brings it back from the taskbar
    uitest::Flush();
    EXPECT_EQ(Main().m_bMinimised, 0);
    EXPECT_EQ(frame().m_bFocusRestore, 1);
}

TEST_F(FrameTest, TheCloseAsksFirstAndEndsOnlyOnYes) {
    int endedWith = -1;
    frame().SetLoopEnd([&endedWith](int code) { endedWith = code; });
    editor.boxes.answers = {win::IDNO, win::IDYES};

    frame().RequestClose();
    uitest::Flush();
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, t4test::SjisEq("終了しますか？\n"));
    EXPECT_THAT(editor.boxes.shown[0].caption, t4test::SjisEq("終了確認"));
    EXPECT_EQ(editor.boxes.shown[0].type & win::MB_TYPEMASK, unsigned(win::MB_YESNO));
    EXPECT_FALSE(frame().HasEnded());
    EXPECT_TRUE(frame().LoadPump()) << "a stage load goes on";
    EXPECT_EQ(endedWith, -1);

    // Escape in the main window is a key of no command: the Editor stays.
    QTest::keyClick(MainWidget(), Qt::Key_Escape);
    uitest::Flush();
    EXPECT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_FALSE(frame().HasEnded());
    ASSERT_NE(EditorMainWnd(), nullptr);
    EXPECT_TRUE(MainWidget()->isVisible());

    // The main window's close box asks only its save questions (none: nothing changed).
    MainWidget()->close();
    uitest::Flush();
    EXPECT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_TRUE(frame().HasEnded());
    EXPECT_EQ(endedWith, 0);
    EXPECT_FALSE(frame().LoadPump()) << "a stage load in progress is stopped";
    EXPECT_EQ(EditorMainWnd(), nullptr) << "the main window is gone";
    frame().RequestClose();
    uitest::Flush();
    EXPECT_EQ(editor.boxes.shown.size(), 1u) << "an ended Editor asks nothing more";
    frame().SetLoopEnd(nullptr);
}

}  // namespace
