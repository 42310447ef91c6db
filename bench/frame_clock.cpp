/*
 * Averages the Start-to-Stop time over all timed frames and reports it against the 16.67 ms frame
 * budget.
 */
#include "bench/frame_clock.h"

namespace t4bench {

void cFrameClock::Report(benchmark::State& state, int framesPerIteration) const {
    // A count of zero or less is taken as one frame per iteration.
    const double frames = double(state.iterations()) * (framesPerIteration > 0 ? framesPerIteration : 1);
    const double ms = std::chrono::duration<double, std::milli>(m_Total).count() / frames;
    state.counters["frame_ms"] = ms;
    state.counters["budget_%"] = ms / (1000.0 / 60.0) * 100.0;
}

}  // namespace t4bench
