#include "lib/frame_timer.h"

#include <chrono>

namespace {

struct sTimerState {
    std::function<uint32_t()> clock;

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

void SetTimerClock(std::function<uint32_t()> clock) {
    sTimerState& state = State();
    state = sTimerState();
    state.clock = std::move(clock);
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

bool WaitFrame(unsigned fps) {
    sTimerState& state = State();
    const uint32_t now = TimerNow();
    if (!state.paceStarted) {
        state.paceStarted = true;
        state.paceNext = now;
    }
    if (fps == 0) return true;
    // The next frame time is never set more than 1000 ms ahead, so any other
    // distance means it already lies in the past, also across the clock's
    // wrap, which a plain comparison would take for 49 days still to wait.
    const uint32_t ahead = state.paceNext - now;
    if (ahead >= 1 && ahead <= 1000) return false;
    state.paceNext = now + 1000 / fps;
    return true;
}
