// The Game process run in-process: start, frames, the Editor's notices, the
// close, and what the headless driver does with keys and shots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

#include "game/loading/game_context.h"
#include "game/play/play_scene.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/main_requests.h"
#include "game/video/dd_state.h"
#include "lib/thread.h"
#include "lib/bmp_file.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/text/cp932.h"
#include "platform/ui/game_event_loop.h"
#include "lib/win_types.h"
#include "tests/support/game_session.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// The Editor's end of the notices: a listening local socket whose queued
// connections are read after the fact.
class EditorSocket {
public:
    explicit EditorSocket(const std::string& path) : m_Path(path) {
        m_Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_Fd, 16), 0);
    }
    ~EditorSocket() { StopListening(); }
    // The socket file stays, but nothing answers it any more.
    void StopListening() {
        if (m_Fd >= 0) close(m_Fd);
        m_Fd = -1;
    }
    // Every notice sent so far: (code, payload); the size field must say 4.
    std::vector<std::pair<int32_t, int32_t>> Notices() {
        std::vector<std::pair<int32_t, int32_t>> notices;
        for (;;) {
            const int c = accept4(m_Fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) break;
            int32_t words[3] = {0, 0, 0};
            const ssize_t got = read(c, words, sizeof words);
            close(c);
            EXPECT_EQ(got, 12);
            EXPECT_EQ(words[1], 4);
            notices.emplace_back(words[0], words[2]);
        }
        return notices;
    }

private:
    std::string m_Path;
    int m_Fd = -1;
};

using Notices = std::vector<std::pair<int32_t, int32_t>>;

TEST(GameProcess, ABlankProgramShowsBlankFramesUntilEscape) {
    TempFolder folder;
    GameProgramScope scope(BlankGameProgram());
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(folder.Exists("Report_Game.txt"));
    EXPECT_EQ(g_AppActive.load(), 1);  // the window was shown
    EXPECT_NE(g_MainWnd.m_nWindowId, 0u);
    EXPECT_FALSE(g_FromEditor);

    game.Driver().AddShot(2, folder.Full("two.bmp"));
    game.Step(3);
    EXPECT_EQ(game.Frame(), 3);
    const std::vector<uint32_t> black(640 * 480, 0);
    EXPECT_EQ(game.LastFrame(), black);
    EXPECT_EQ(game.BackBuffer(), black);
    cBmpFile shot;
    ASSERT_EQ(ReadBmpFile(folder.Full("two.bmp"), shot), BmpStatus::Ok);
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);

    game.Key(true, win::VK_ESCAPE);
    game.Step(1);
    EXPECT_TRUE(game.Ended());
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_EQ(g_MainWnd.m_nWindowId, 0u);
    EXPECT_FALSE(thGame.IsRunning());
    EXPECT_EQ(folder.ReadText("Report_Game.txt").rfind("App : ver 586", 0), 0u);
}

TEST(GameProcess, NoReportLogNoGameAndNoWord) {
    TempFolder folder;
    platform::MakeDirectory(folder.Full("Report_Game.txt"));  // the log cannot be created
    GameSession game(folder);
    EXPECT_FALSE(game.Started());
    EXPECT_TRUE(game.Boxes().empty());
    EXPECT_FALSE(folder.Exists("run/torvex4-game.lock"));  // ended before the single-instance step
    EXPECT_EQ(game.ExitStatus(), 0);
}

TEST(GameProcess, TheEditorHearsOfTheStartAndTheEnd) {
    TempFolder folder;
    GameProgramScope scope(BlankGameProgram());
    EditorSocket editor(folder.Full("editor.sock"));
    GameSession::Options options;
    options.editorSocket = folder.Full("editor.sock");
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(g_FromEditor);
    EXPECT_EQ(editor.Notices(), (Notices{{1, 1}}));
    game.Step(2);
    game.Key(true, win::VK_ESCAPE);
    game.Step(1);
    ASSERT_TRUE(game.Ended());
    EXPECT_EQ(editor.Notices(), (Notices{{0, 1}}));
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_FALSE(g_FromEditor);  // the next run starts afresh
}

TEST(GameProcess, AFailedStartUpTellsTheEditorWithZero) {
    TempFolder folder;
    EditorSocket editor(folder.Full("editor.sock"));
    int unInits = 0;
    sGameProgram failing = BlankGameProgram();
    failing.initGame = [](const sCommandLine&) { return false; };
    failing.unInitGame = [&unInits] { ++unInits; };
    GameProgramScope scope(failing);
    GameSession::Options options;
    options.editorSocket = folder.Full("editor.sock");
    GameSession game(folder, options);
    EXPECT_FALSE(game.Started());
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_EQ(unInits, 1);
    EXPECT_EQ(editor.Notices(), (Notices{{1, 1}, {0, 0}}));
}

TEST(GameProcess, NoListeningEditorChangesNothing) {
    TempFolder folder;
    GameProgramScope scope(BlankGameProgram());
    EditorSocket editor(folder.Full("editor.sock"));
    editor.StopListening();
    for (const std::string& socket : {folder.Full("editor.sock"), folder.Full("nothing-here.sock")}) {
        GameSession::Options options;
        options.editorSocket = socket;
        GameSession game(folder, options);
        ASSERT_TRUE(game.Started()) << socket;
        game.Step(2);
        game.Close();
        EXPECT_TRUE(game.Ended()) << socket;
        EXPECT_EQ(game.ExitStatus(), 0) << socket;
    }
}

TEST(GameProcess, TheCommandLineIsTheFirstArgumentMadeAbsolute) {
    TempFolder folder;
    std::vector<sCommandLine> seen;
    sGameProgram recording = BlankGameProgram();
    const auto init = recording.initGame;
    recording.initGame = [&seen, init](const sCommandLine& line) {
        seen.push_back(line);
        return init(line);
    };
    GameProgramScope scope(recording);
    GameSession::Options options;
    options.arguments = {u8"data/stg4/ステージ.stg4", "ignored"};  // arguments are UTF-8
    {
        GameSession game(folder, options);
        ASSERT_TRUE(game.Started());
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_THAT(seen[0].text, t4test::SjisEq(platform::FromNativePath(folder.Path()) + "\\data\\stg4\\ステージ.stg4"));
    EXPECT_TRUE(seen[0].lossless);
    options.arguments = {"/tmp/\xF0\x9F\x8E\xAE.stg4"};  // a character CP932 has not
    {
        GameSession game(folder, options);
        ASSERT_TRUE(game.Started());
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].lossless);
}

TEST(GameProcess, ACloseDuringThePauseEndsThePauseFirst) {
    TempFolder folder;
    std::atomic<int> quitFlags{0};
    std::atomic<bool> openAfterPause{false};
    sGameProgram program = BlankGameProgram();
    const sGameProgram placeholder = program;
    program.tick = [placeholder, &quitFlags, &openAfterPause] {
        placeholder.tick();
        if (frame_gate::Frames() != 2) return 1;
        // The pause thread of play: the player presses Escape while it runs.
        thPause.Start([](cThreadLink& link) -> uint32_t {
            RunOnMainThread([] {
                PressOnWindow(win::VK_ESCAPE);
                return intptr_t(0);
            });
            sThreadMessage message;
            while (link.GetMessage(message)) {
            }
            return 0;
        });
        thPause.WaitPumping(GameThreadPump);
        thPause.Exit();
        // Play sees its quit flag and asks again.
        openAfterPause = !ShellClosing();
        if (quitFlags > 0) RequestMainWindowClose();
        return 1;
    };
    GameProgramScope scope(program);
    SetPauseQuitHook([&quitFlags] { ++quitFlags; });
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    game.Step(4);  // the close that play posts after the pause is served by then
    EXPECT_TRUE(game.Ended());
    EXPECT_EQ(quitFlags.load(), 1);
    EXPECT_TRUE(openAfterPause.load());
    EXPECT_EQ(game.ExitStatus(), 0);
    SetPauseQuitHook(nullptr);
}

TEST(GameProcess, AFrameThatOutlivesTheStopBoundStillFindsItsWindow) {
    TempFolder folder;
    const sThreadStopBound saved = ThreadStopBound();
    SetThreadStopBound({0, 0});  // the close leaves the game thread running at once
    std::atomic<bool> windowThere{false}, presented{false};
    sGameProgram program = BlankGameProgram();
    const sGameProgram blank = program;
    program.tick = [blank, &windowThere, &presented] {
        blank.tick();  // waits at the gate until the close lets it go
        if (!ShellClosing()) return 1;
        while (thGame.IsRunning()) std::this_thread::yield();  // the stop gave up on this frame
        windowThere = g_MainWnd.m_nWindowId != 0;
        DDPresent();
        presented = true;
        return 1;
    };
    GameProgramScope scope(program);
    {
        GameSession game(folder);
        ASSERT_TRUE(game.Started());
        game.Step(2);
        game.Close();
        EXPECT_TRUE(game.Ended());
    }
    SetThreadStopBound(saved);
    EXPECT_TRUE(presented.load());
    EXPECT_TRUE(windowThere.load());
}

TEST(HeadlessDriver, ScriptsAreReadLineByLine) {
    cHeadlessDriver driver;
    std::string error;
    EXPECT_TRUE(
        driver.ParseScript("key 61 down 27\n\nbox yes\ndialog abort\nshot 60 out.bmp\nkey 62 up 27\n", "/base", &error))
        << error;
    // Dialogs answer in order, then with their start button.
    EXPECT_EQ(driver.AnswerDialog("d"), 0);
    EXPECT_EQ(driver.AnswerDialog("d"), 1);
    const struct {
        const char* line;
    } bad[] = {{"key 0 down 27"}, {"key 5 press 27"}, {"key 5 down 300"}, {"box maybe"},
               {"shot 5"},         {"jump 5"},          {"key 5 down 27 extra"}, {"dialog later"}};
    for (const auto& b : bad) {
        EXPECT_FALSE(driver.ParseScript(std::string("box no\n") + b.line + "\n", "", &error)) << b.line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

// Names for the name entry: the rest of the line, UTF-8, at most three
// characters CP932 holds; they answer in order, then the dialog shows.
TEST(HeadlessDriver, NameLinesAnswerTheNameEntryInOrder) {
    cHeadlessDriver driver;
    std::string error;
    ASSERT_TRUE(driver.ParseScript(platform::Cp932ToUtf8("name あいう\nname a b\r\nname\n"), "", &error)) << error;
    std::string name;
    ASSERT_TRUE(driver.AnswerNameEntry(name));
    EXPECT_THAT(name, SjisEq("あいう"));
    ASSERT_TRUE(driver.AnswerNameEntry(name));
    EXPECT_EQ(name, "a b");
    ASSERT_TRUE(driver.AnswerNameEntry(name));
    EXPECT_EQ(name, "");
    EXPECT_FALSE(driver.AnswerNameEntry(name));
    for (const char* bad : {"name abcd", "name\xE2\x98\x83", "named x"}) {
        EXPECT_FALSE(driver.ParseScript(std::string(bad) + "\n", "", &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

// A pump that opens a modal loop (the name entry shown by a request) does
// not stop the pumps: the work, a close request among it, still runs inside
// that loop, also when the timer's own pump opened it.
TEST(GameEventLoop, PumpsGoOnInsideAModalLoopAPumpOpened) {
    EnsureApplication();
    platform::ui::cGameEventLoop loop(nullptr);
    int pumps = 0, pumpsInside = 0;
    bool closedByTheWork = false;
    loop.SetPumpWork([&] {
        ++pumps;
        if (pumps == 1) {
            QDialog dialog;
            // Only keeps a failing run from hanging the test.
            QTimer::singleShot(20000, &dialog, [&dialog] { dialog.done(0); });
            closedByTheWork = dialog.exec() == 1;
            return;
        }
        if (QDialog* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++pumpsInside;
            if (pumpsInside == 3) open->done(1);
        }
    });
    loop.RunUntil([&] { return pumps > 1 && !QApplication::activeModalWidget(); });
    EXPECT_TRUE(closedByTheWork);
    EXPECT_EQ(pumpsInside, 3);
}

}  // namespace
}  // namespace t4test
