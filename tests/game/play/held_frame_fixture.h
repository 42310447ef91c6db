#pragma once
// Play that holds the frame loop (waits, the ranking board): a virtual clock
// and the frame gate open with the fixture as its observer, so a test sets
// keys frame by frame; the fixed key layout, so button 1 is Z.
#include <atomic>
#include <cstdint>

#include "game/input/key_config.h"
#include "game/shell/game_loop.h"
#include "lib/frame_timer.h"
#include "tests/game/play/play_fixture.h"

namespace t4test {

constexpr int kKeyButton1 = 'Z';  // button 1 of the fixed layout

class HeldFrameTest : public PlayTest, public cFrameObserver {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        SetTimerClock([this] { return now.load(); }, [this](uint32_t ms) { now += ms; });
        frame_gate::Open([] {}, this);
        SetAppActive(true);
        g_KeyConfig.m_bKeyMap = 0;
    }
    void TearDown() override {
        SetAppActive(false);
        frame_gate::Open({}, nullptr);
        SetTimerClock({});
        PlayTest::TearDown();
    }
    void FrameEnded(int) override {}

    std::atomic<uint32_t> now{1000};
};

}  // namespace t4test
