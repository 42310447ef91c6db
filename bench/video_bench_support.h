#pragma once
// Shared set-up of the drawing benchmarks: a started library per path.
#include <benchmark/benchmark.h>

#include "bench/frame_clock.h"
#include "game/video/dd_state.h"

namespace t4bench {

enum Path { kD3D32, kD3D16, kDD8, kDD16, kDD32, kPathCount };
const char* PathName(int path);
// Starts the drawing library on a path; a system bitmap table, when given,
// is the one DDLoadSystemSurfaces loads from (the play benchmarks).
bool StartPath(int path, DDSURFACEDATA* systemSurfaces = nullptr, DDLOADDATA* systemTable = nullptr,
               int systemCount = 0);

}  // namespace t4bench
