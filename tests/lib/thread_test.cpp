#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "lib/report_log.h"
#include "lib/thread.h"
#include "lib/win_types.h"
#include "tests/support/test_support.h"

namespace {

// Threads that honour a stop get a bound far longer than they need, so a slow
// machine never makes them linger; the bound only matters when it is broken.
class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Saved = ThreadStopBound();
        SetThreadStopBound({2000, 5});
        ASSERT_EQ(InitReportLog("log.txt"), 1);
    }
    void TearDown() override {
        EXPECT_EQ(JoinLingeringThreads(), 0);
        SetThreadStopBound(m_Saved);
    }
    std::string Log() const { return m_Folder.ReadText("log.txt"); }

    t4test::TempFolder m_Folder;
    sThreadStopBound m_Saved;
};

// A message loop in the manner of the game and pause threads.
uint32_t MessageLoop(cThreadLink& link, std::vector<uintptr_t>& seen) {
    sThreadMessage m;
    while (link.GetMessage(m))
        if (m.message == win::WM_APP) seen.push_back(m.wParam);
    return 7;
}

}  // namespace

TEST_F(ThreadTest, MessageLoopLeavesOnQuitAndIsJoined) {
    std::vector<uintptr_t> seen;
    cThread thread;
    EXPECT_FALSE(thread.PostMessage(win::WM_APP));  // nothing to post to yet
    ASSERT_TRUE(thread.Start([&](cThreadLink& link) { return MessageLoop(link, seen); }));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_NE(thread.Id(), 0u);
    EXPECT_TRUE(thread.PostMessage(win::WM_APP, 1));
    EXPECT_TRUE(thread.PostMessage(win::WM_APP, 2));
    thread.Exit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.Id(), 0u);
    EXPECT_EQ(thread.ExitCode(), 7u);
    EXPECT_EQ(seen, (std::vector<uintptr_t>{1, 2}));  // messages before the quit are served
    EXPECT_EQ(Log(), "");
    thread.Exit();  // without a thread nothing happens
}

TEST_F(ThreadTest, WorkingJobStopsAtItsStopFlag) {
    cThread thread;
    const auto job = [](cThreadLink& link) {
        while (!link.StopRequested()) std::this_thread::yield();
        return 3u;
    };
    ASSERT_TRUE(thread.Start(job));
    thread.RequestStop();  // asks without waiting; the caller's loop goes on
    EXPECT_TRUE(thread.WaitPumping([] { return true; }, 1));
    EXPECT_EQ(thread.ExitCode(), 3u);
    thread.Exit();

    ASSERT_TRUE(thread.Start(job));
    thread.Exit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.ExitCode(), 3u);
    EXPECT_FALSE(thread.Start(cThread::Procedure()));
    EXPECT_FALSE(thread.IsRunning());
}

TEST_F(ThreadTest, QuitTakenByAnInnerLoopIsAskedAgain) {
    // A load that pumps the thread's own queue takes the quit and gives up;
    // the thread's outer loop must still see one.
    cThread thread;
    ASSERT_TRUE(thread.Start([](cThreadLink& link) {
        sThreadMessage m;
        while (link.GetMessage(m)) {
        }
        while (link.GetMessage(m)) {
        }
        return 1u;
    }));
    thread.Exit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.ExitCode(), 1u);
}

TEST_F(ThreadTest, ThreadIgnoringTheQuitIsLeftRunningNotKilled) {
    SetThreadStopBound({3, 0});
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished{false};
    cThread thread;
    ASSERT_TRUE(thread.Start([&](cThreadLink&) {
        released.wait();  // deaf to the queue and the stop flag
        finished = true;
        return 5u;
    }));
    const uint32_t id = thread.Id();
    thread.Exit();
    EXPECT_FALSE(thread.IsRunning());  // the object is free to start again
    EXPECT_FALSE(finished);
    EXPECT_NE(Log().find("thread " + std::to_string(id) + " did not stop"), std::string::npos) << Log();

    release.set_value();
    EXPECT_EQ(JoinLingeringThreads(), 1);
    EXPECT_TRUE(finished);  // it ran to its own end
    EXPECT_NE(Log().find("waiting for thread " + std::to_string(id)), std::string::npos);

    SetThreadStopBound({2000, 5});
    ASSERT_TRUE(thread.Start([](cThreadLink&) { return 9u; }));
    thread.Exit();
    EXPECT_EQ(thread.ExitCode(), 9u);
}

TEST_F(ThreadTest, WaitPumpingRunsTheCallersLoopUntilTheJobEnds) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    cThread thread;
    ASSERT_TRUE(thread.Start([&](cThreadLink&) {
        released.wait();
        return 1u;
    }));
    int pumps = 0;
    EXPECT_TRUE(thread.WaitPumping([&] {
        if (++pumps == 3) release.set_value();
        return true;
    }, 0));
    EXPECT_GE(pumps, 3);
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_TRUE(thread.IsRunning());  // still held: the caller reads the result, then closes it
    EXPECT_EQ(thread.ExitCode(), 1u);
    thread.Exit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.ExitCode(), 1u);
}

TEST_F(ThreadTest, WaitPumpingStopsTheJobWhenTheCallerQuits) {
    cThread thread;
    ASSERT_TRUE(thread.Start([](cThreadLink& link) {
        while (!link.StopRequested()) std::this_thread::yield();
        return 0u;
    }));
    int pumps = 0;
    EXPECT_FALSE(thread.WaitPumping([&] { return ++pumps < 2; }, 0));
    EXPECT_EQ(pumps, 2);
    EXPECT_FALSE(thread.IsRunning());
}

TEST_F(ThreadTest, StartAndDestructionStopTheHeldThread) {
    std::vector<uintptr_t> first, second;
    {
        cThread thread;
        ASSERT_TRUE(thread.Start([&](cThreadLink& link) { return MessageLoop(link, first); }));
        const uint32_t firstId = thread.Id();
        thread.PostMessage(win::WM_APP, 1);
        ASSERT_TRUE(thread.Start([&](cThreadLink& link) { return MessageLoop(link, second); }));
        EXPECT_NE(thread.Id(), firstId);
        thread.PostMessage(win::WM_APP, 2);
    }  // destruction stops the second one
    EXPECT_EQ(first, (std::vector<uintptr_t>{1}));
    EXPECT_EQ(second, (std::vector<uintptr_t>{2}));
}

TEST_F(ThreadTest, EndedJobIsClosedAtOnce) {
    cThread thread;
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_TRUE(thread.Resume());
    ASSERT_TRUE(thread.Start([](cThreadLink&) { return 4u; }));
    EXPECT_TRUE(thread.WaitPumping([] { return true; }, 1));
    SetThreadStopBound({0, 0});  // no waiting is needed for a thread that has ended
    thread.Exit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.ExitCode(), 4u);
}

TEST_F(ThreadTest, AStartedProcedureFindsItsThreadRunning) {
    // What a procedure sets off at once (a request another thread answers by
    // looking at the thread) must see the thread counted as running.
    for (int run = 0; run < 50; ++run) {
        cThread thread;
        std::atomic<bool> running{false};
        ASSERT_TRUE(thread.Start([&thread, &running](cThreadLink&) {
            running = thread.IsRunning() && !thread.HasEnded();
            return 0u;
        }));
        EXPECT_TRUE(thread.WaitPumping([] { return true; }, 1));
        thread.Exit();
        EXPECT_TRUE(running.load()) << run;
    }
}
