#pragma once
// Shared set-up of the drawing benchmarks: a started library per path.
#include <benchmark/benchmark.h>

#include "bench/frame_clock.h"
#include "game/video/dd_state.h"

namespace t4bench {

enum Path { kD3D32, kD3D16, kDD8, kDD16, kDD32, kPathCount };
const char* PathName(int path);
bool StartPath(int path);

}  // namespace t4bench
