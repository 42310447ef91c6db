#pragma once
// The time of a frame as a share of the 16.7 ms budget of a 60 frames a
// second play.
#include <benchmark/benchmark.h>

#include <chrono>

namespace t4bench {

// Times the frames of a benchmark loop and reports "frame_ms" and "budget_%".
class cFrameClock {
public:
    void Start() { m_Begin = std::chrono::steady_clock::now(); }
    void Stop() { m_Total += std::chrono::steady_clock::now() - m_Begin; }
    // framesPerIteration: the frames each iteration of the loop timed.
    void Report(benchmark::State& state, int framesPerIteration = 1) const;

private:
    std::chrono::steady_clock::time_point m_Begin;
    std::chrono::steady_clock::duration m_Total{};
};

}  // namespace t4bench
