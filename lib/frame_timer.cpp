#include "lib/frame_timer.h"

#include <chrono>
#include <thread>

namespace {

struct sTimerState {
    std::function<uint32_t()> clock;
    std::function<void(uint32_t)> sleep;

    uint32_t mark = 0;

    bool fpsStarted = false;
    uint32_t fpsWindowStart = 0;
    int fpsCount = 0;
    int fpsReported = 0;

    bool paceStarted = false;
    uint32_t paceNext = 0;
};

sTimerState& State() {
    static sTimerState state;
    return state;
}

uint32_t SteadyMs() {
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

uint32_t TimerNow() {
    const sTimerState& state = State();
    return state.clock ? state.clock() : SteadyMs();
}

void SetTimerClock(std::function<uint32_t()> clock, std::function<void(uint32_t)> sleep) {
    sTimerState& state = State();
    state = sTimerState();
    state.clock = std::move(clock);
    if (state.clock) state.sleep = std::move(sleep);
}

void TimerSleep(uint32_t ms) {
    const sTimerState& state = State();
    if (!state.clock)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    else if (state.sleep)
        state.sleep(ms);
}

uint32_t TimerMark() {
    State().mark = TimerNow();
    return State().mark;
}

uint32_t TimerLastMark() { return State().mark; }

int GetFps() {
    sTimerState& state = State();
    const uint32_t now = TimerNow();
    if (!state.fpsStarted) {
        state.fpsStarted = true;
        state.fpsWindowStart = now;
    }
    if (now - state.fpsWindowStart < 1000) {
        ++state.fpsCount;
        return state.fpsReported;
    }
    // The call that closes a window is counted in neither window.
    state.fpsReported = state.fpsCount;
    state.fpsWindowStart = now;
    state.fpsCount = 0;
    return state.fpsReported;
}

namespace {

// Milliseconds until the next frame time, 0 when it has come. The next frame
// time is never set more than 1000 ms ahead, so any other distance means it
// already lies in the past, also across the clock's wrap, which a plain
// comparison would take for 49 days still to wait.
uint32_t PaceAhead(const sTimerState& state, uint32_t now) {
    if (!state.paceStarted) return 0;
    const uint32_t ahead = state.paceNext - now;
    return ahead >= 1 && ahead <= 1000 ? ahead : 0;
}

}  // namespace

bool WaitFrame(unsigned fps) {
    sTimerState& state = State();
    const uint32_t now = TimerNow();
    if (!state.paceStarted) {
        state.paceStarted = true;
        state.paceNext = now;
    }
    if (fps == 0) return true;
    if (PaceAhead(state, now) != 0) return false;
    state.paceNext = now + 1000 / fps;
    return true;
}

uint32_t FrameTimeLeft(unsigned fps) {
    if (fps == 0) return 0;
    return PaceAhead(State(), TimerNow());
}
