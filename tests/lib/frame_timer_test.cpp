#include <gtest/gtest.h>

#include <vector>

#include "lib/frame_timer.h"

namespace {

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override { SetTimerClock([this] { return m_Now; }); }
    void TearDown() override { SetTimerClock({}); }
    uint32_t m_Now = 5000;
};

}  // namespace

TEST_F(FrameTimerTest, WaitFrameAt60IsTrueAtMostOnceEvery16Ms) {
    std::vector<uint32_t> trues;
    for (uint32_t t = 0; t < 1000; ++t) {
        m_Now = 5000 + t;
        for (int spin = 0; spin < 3; ++spin)
            if (WaitFrame(60)) trues.push_back(t);
    }
    ASSERT_EQ(trues.size(), 63u);  // 0, 16, ..., 992
    EXPECT_EQ(trues.front(), 0u);  // the first call starts the clock
    for (std::size_t i = 1; i < trues.size(); ++i) EXPECT_EQ(trues[i] - trues[i - 1], 16u);
}

TEST_F(FrameTimerTest, LateFramesAreNotMadeUp) {
    EXPECT_TRUE(WaitFrame(60));
    m_Now += 100;
    EXPECT_TRUE(WaitFrame(60));
    EXPECT_FALSE(WaitFrame(60));  // counted from the late frame, not from the missed targets
    m_Now += 15;
    EXPECT_FALSE(WaitFrame(60));
    m_Now += 1;
    EXPECT_TRUE(WaitFrame(60));
    EXPECT_TRUE(WaitFrame(0));
    EXPECT_TRUE(WaitFrame(0));
}

TEST_F(FrameTimerTest, WaitFrameAcrossTheClocksWrap) {
    m_Now = 0xFFFFFFF8u;
    EXPECT_TRUE(WaitFrame(60));  // next frame time wraps to 8
    m_Now = 0xFFFFFFFFu;
    EXPECT_FALSE(WaitFrame(60));
    m_Now = 7;
    EXPECT_FALSE(WaitFrame(60));
    m_Now = 8;
    EXPECT_TRUE(WaitFrame(60));

    // A pause that spans the wrap: the old target is long past.
    SetTimerClock([this] { return m_Now; });
    m_Now = 0xFFFFFF00u;
    EXPECT_TRUE(WaitFrame(60));  // next frame time 0xFFFFFF10
    m_Now = 100;
    EXPECT_TRUE(WaitFrame(60));
    EXPECT_FALSE(WaitFrame(60));
}

TEST_F(FrameTimerTest, GetFpsReportsTheLastClosedWindow) {
    for (int i = 0; i < 61; ++i) {  // 61 frames within the first second
        m_Now = 5000 + 16 * i;
        EXPECT_EQ(GetFps(), 0) << i;
    }
    m_Now = 6000;
    EXPECT_EQ(GetFps(), 61);  // the closing call counts in neither window
    m_Now = 6500;
    EXPECT_EQ(GetFps(), 61);
    m_Now = 7000;
    EXPECT_EQ(GetFps(), 1);
}

TEST_F(FrameTimerTest, MarkAndANewClockStartAfresh) {
    m_Now = 1234;
    EXPECT_EQ(TimerMark(), 1234u);
    EXPECT_EQ(TimerNow(), 1234u);
    EXPECT_TRUE(WaitFrame(60));
    EXPECT_FALSE(WaitFrame(60));
    uint32_t other = 10;
    SetTimerClock([&] { return other; });
    EXPECT_TRUE(WaitFrame(60));  // the pacer restarted on the new clock
    EXPECT_EQ(TimerNow(), 10u);
}

TEST_F(FrameTimerTest, TimeLeftSaysHowLongWaitFrameStaysFalse) {
    EXPECT_EQ(FrameTimeLeft(60), 0u);  // not started: the first WaitFrame answers true
    ASSERT_TRUE(WaitFrame(60));
    for (uint32_t step = 0; step < 16; ++step) {
        EXPECT_EQ(FrameTimeLeft(60), 16u - step);
        EXPECT_FALSE(WaitFrame(60));
        ++m_Now;
    }
    EXPECT_EQ(FrameTimeLeft(60), 0u);
    EXPECT_EQ(FrameTimeLeft(0), 0u);
    EXPECT_TRUE(WaitFrame(60));
}

TEST_F(FrameTimerTest, AnInjectedClockReplacesTheSleep) {
    std::vector<uint32_t> slept;
    SetTimerClock([this] { return m_Now; }, [&](uint32_t ms) {
        slept.push_back(ms);
        m_Now += ms;
    });
    ASSERT_TRUE(WaitFrame(60));
    TimerSleep(FrameTimeLeft(60));
    EXPECT_TRUE(WaitFrame(60));
    EXPECT_EQ(slept, std::vector<uint32_t>{16});
    // An injected clock without a sleep: nothing to wait on, nothing advanced.
    SetTimerClock([this] { return m_Now; });
    const uint32_t before = m_Now;
    TimerSleep(1000);
    EXPECT_EQ(m_Now, before);
}
