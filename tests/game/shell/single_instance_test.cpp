// One Game at a time: the rule against a scripted operating system, and two
// real Game programs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "game/shell/single_instance.h"
#include "lib/report_log.h"
#include "lib/win_types.h"
#include "platform/os/files.h"
#include "platform/os/program_note.h"
#include "platform/text/cp932.h"
#include "tests/support/program_run.h"
#include "tests/support/game_session.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

struct ScriptedInstanceOs : cInstanceOs {
    eLock lock = eLock::Held;
    int holder = 4242;
    bool marked = true;
    bool refuses = false;
    bool holderHearsTerminate = true;
    std::vector<std::string> calls;

    eLock TryLock() override { return lock; }
    int HolderPid() override { return holder; }
    bool IsGameProcess(int) override { return marked; }
    bool Terminate(int pid) override {
        calls.push_back("terminate " + std::to_string(pid));
        if (refuses) return false;
        if (holderHearsTerminate) lock = eLock::Taken;
        return true;
    }
    bool Kill(int pid) override {
        calls.push_back("kill " + std::to_string(pid));
        lock = eLock::Taken;
        return true;
    }
    bool WaitForLock(int ms) override {
        calls.push_back("wait " + std::to_string(ms));
        return lock == eLock::Taken;
    }
    void Unlock() override { calls.push_back("unlock"); }
};

const char* const kQuestion = "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？";
const char* const kFailure = "プログラムの終了に失敗しました。";

TEST(SingleInstance, TheSecondStartAsksAndEndsOnlyAMarkedHolder) {
    struct Case {
        const char* name;
        int answer;
        int holder;
        bool marked, refuses, hearsTerminate;
        bool goesOn;
        std::vector<std::string> calls;
        bool failureShown;
    };
    const Case cases[] = {
        {"no", win::IDNO, 4242, true, false, true, false, {}, false},
        {"yes, a Game", win::IDYES, 4242, true, false, true, true, {"terminate 4242", "wait 500"}, false},
        {"yes, a Game that ignores the request", win::IDYES, 4242, true, false, false, true,
         {"terminate 4242", "wait 500", "kill 4242", "wait 500"}, false},
        {"yes, not a Game", win::IDYES, 4242, false, false, true, false, {}, true},
        {"yes, no holder named", win::IDYES, 0, true, false, true, false, {}, true},
        {"yes, the signal refused", win::IDYES, 4242, true, true, true, false, {"terminate 4242"}, true},
    };
    for (const Case& c : cases) {
        ScriptedMessageBox boxes;
        boxes.answers = {c.answer};
        ScriptedInstanceOs os;
        os.holder = c.holder;
        os.marked = c.marked;
        os.refuses = c.refuses;
        os.holderHearsTerminate = c.hearsTerminate;
        EXPECT_EQ(AcquireGameInstance(os), c.goesOn) << c.name;
        EXPECT_EQ(os.calls, c.calls) << c.name;
        ASSERT_GE(boxes.shown.size(), 1u) << c.name;
        EXPECT_EQ(boxes.shown[0].text, kQuestion) << c.name;
        EXPECT_THAT(boxes.shown[0].caption, t4test::SjisEq("二重起動")) << c.name;
        EXPECT_EQ(boxes.shown[0].type & win::MB_TYPEMASK, win::MB_YESNO) << c.name;
        EXPECT_EQ(boxes.shown.size(), c.failureShown ? 2u : 1u) << c.name;
        if (c.failureShown) {
            EXPECT_EQ(boxes.shown[1].text, kFailure) << c.name;
        }
    }
}

// A free lock goes on in silence; one that cannot be had at all (no folder
// of the user's own to hold it) goes on too, but says so in a box as well as
// in the report log: two Games may now run together.
TEST(SingleInstance, AFreeLockAsksNothingAnUnusableOneSaysSo) {
    {
        ScriptedMessageBox boxes;
        ScriptedInstanceOs os;
        os.lock = cInstanceOs::eLock::Taken;
        EXPECT_TRUE(AcquireGameInstance(os));
        EXPECT_TRUE(boxes.shown.empty());
    }
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    ScriptedMessageBox boxes;
    ScriptedInstanceOs os;
    os.lock = cInstanceOs::eLock::Unavailable;
    EXPECT_TRUE(AcquireGameInstance(os));
    EXPECT_TRUE(os.calls.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, SjisHasSubstr("二重起動の確認ができません。"));
    EXPECT_THAT(boxes.shown[0].caption, SjisEq("二重起動"));
    EXPECT_EQ(boxes.shown[0].type & win::MB_TYPEMASK, unsigned(win::MB_OK));
    EXPECT_THAT(folder.ReadText("Report_Game.txt"),
                ::testing::HasSubstr(platform::Cp932ToUtf8("二重起動の確認ができません（ロックファイルを使えません）")));
}

// Another user's entry at the lock's name in the user's own folder (planted
// while the folder was open to all) does not stop a second Game from seeing
// the first: the first takes the lock, the second finds it held.
TEST(SingleInstance, AnEntryPlantedByAnotherUserDoesNotHideTheFirstGame) {
    const bool root = getuid() == 0;
    for (const char* form : {"file", "FIFO", "link"}) {
        SCOPED_TRACE(form);
        TempFolder folder;
        const std::string runtime = folder.Full("run");
        ASSERT_TRUE(platform::MakeDirectory(runtime));
        chmod(runtime.c_str(), 0777);
        const std::string lock = runtime + "/torvex4-game.lock";
        folder.Write("elsewhere", "kept");
        if (std::string(form) == "file") {
            folder.Write("run/torvex4-game.lock", "1\n");
        } else if (std::string(form) == "FIFO") {
            ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0);
        } else {
            ASSERT_EQ(symlink(folder.Full("elsewhere").c_str(), lock.c_str()), 0);
        }
        if (!root || lchown(lock.c_str(), 54321, 54321) != 0) {
            EXPECT_FALSE(root);
            if (std::string(form) == "file") continue;  // only root may give a file to another user
        }
        std::unique_ptr<cInstanceOs> first = MakeInstanceOs(runtime), second = MakeInstanceOs(runtime);
        EXPECT_EQ(first->TryLock(), cInstanceOs::eLock::Taken);
        EXPECT_EQ(second->TryLock(), cInstanceOs::eLock::Held);
        EXPECT_EQ(second->HolderPid(), getpid());
        EXPECT_EQ(folder.ReadText("elsewhere"), "kept");
    }
}

TEST(SingleInstance, AnsweringNoEndsTheStartBeforeTheWindow) {
    TempFolder folder;
    ScriptedInstanceOs os;
    GameSession::Options options;
    options.instanceOs = &os;
    GameSession game(folder, options);
    // No answer given: the headless box answers a question with No.
    EXPECT_FALSE(game.Started());
    ASSERT_EQ(game.Boxes().size(), 1u);
    EXPECT_EQ(game.Boxes()[0].text, kQuestion);
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_TRUE(os.calls == std::vector<std::string>{"unlock"});
}

#ifdef T4_GAME_PROGRAM

// Blocks until a file of the folder has been written (bounded, for a Game
// that never gets there).
bool WaitUntilWritten(const std::string& folder, const std::string& name) {
    const int fd = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(fd, folder.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
    struct stat st;
    bool written = stat((folder + "/" + name).c_str(), &st) == 0 && st.st_size > 0;
    while (!written) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) break;
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const inotify_event* e = reinterpret_cast<const inotify_event*>(buffer + at);
            if (e->len > 0 && name == e->name) written = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    close(fd);
    return written;
}

TEST(SingleInstance, ASecondGameEndsTheFirstWhenTheAnswerIsYes) {
    EXPECT_EQ(platform::ReadProgramNote(T4_GAME_PROGRAM), "GAME");
    TempFolder folder;
    WriteGameFolder(folder, "data");  // both start for real and run until ended
    const std::string game = folder.Full("Game");
    ASSERT_TRUE(platform::CopyFileBytes(T4_GAME_PROGRAM, game));
    chmod(game.c_str(), 0700);
    const std::string runtime = folder.Full("run");
    ASSERT_TRUE(platform::MakeDirectory(runtime));
    chmod(runtime.c_str(), 0700);
    // Planted at the lock's name (by another user when the test may): it
    // gives way, and the second Game still finds the first.
    const std::string lock = runtime + "/torvex4-game.lock";
    ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0);
    if (getuid() == 0) {
        ASSERT_EQ(lchown(lock.c_str(), 54321, 54321), 0);
    }
    folder.Write("first.txt", "shot 2 first.bmp\n");  // runs until it is ended
    folder.Write("second.txt", "box yes\nkey 3 down 27\n");

    GameProgramRun first(game, runtime, folder.Full("first.txt"), folder.Full("first.err"));
    ASSERT_TRUE(WaitUntilWritten(runtime, "torvex4-game.lock"));
    // Its frames run: it answers the close request at once.
    ASSERT_TRUE(WaitUntilWritten(folder.Path(), "first.bmp"));
    GameProgramRun second(game, runtime, folder.Full("second.txt"), folder.Full("second.err"));
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_EQ(first.Wait(), 0);  // ended by its close, not killed
    const std::string asked = folder.ReadText("second.err");
    EXPECT_NE(asked.find(platform::Cp932ToUtf8("[二重起動] 既に起動しています。")), std::string::npos) << asked;
    EXPECT_NE(asked.find("-> yes"), std::string::npos) << asked;
}

#endif

}  // namespace
}  // namespace t4test
