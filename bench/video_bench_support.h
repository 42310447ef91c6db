#pragma once
// Shared set-up of the drawing benchmarks: a started library per path and
// the time of a frame as a share of the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/video/dd_state.h"

namespace t4bench {

enum Path { kD3D32, kD3D16, kDD8, kDD16, kDD32, kPathCount };
const char* PathName(int path);
bool StartPath(int path);

// Times the frames of a benchmark loop and reports "budget_%".
class cFrameClock {
public:
    void Start() { m_Begin = std::chrono::steady_clock::now(); }
    void Stop() { m_Total += std::chrono::steady_clock::now() - m_Begin; }
    void Report(benchmark::State& state) const;

private:
    std::chrono::steady_clock::time_point m_Begin;
    std::chrono::steady_clock::duration m_Total{};
};

}  // namespace t4bench
