/*
 * Starts the drawing library on one of the five paths for the benchmarks and names each path for
 * their labels; StartPath releases any library already running first, so a benchmark can start
 * path after path.
 */
#include "bench/video_bench_support.h"

#include "game/video/dd_state.h"

namespace t4bench {

const char* PathName(int path) {
    static const char* const names[] = {"D3D32", "D3D16", "DD8", "DD16", "DD32"};
    // A path outside the table is named "?".
    return path >= 0 && path < kPathCount ? names[path] : "?";
}

bool StartPath(int path, DDSURFACEDATA* systemSurfaces, DDLOADDATA* systemTable, int systemCount) {
    DDRelease();
    const bool d3d = path == kD3D32 || path == kD3D16;
    // The D3D16 and DD16 paths give 16 bits, DD8 gives 8, the rest 32.
    const int bpp = path == kDD8 ? 8 : (path == kD3D16 || path == kDD16) ? 16 : 32;
    // Every palette entry gets colours worked out from its index.
    for (int i = 0; i < 256; ++i) PalEntries[i] = PALETTEENTRY{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    return DDInit(d3d, nullptr, 640, 480, bpp, 0, 1, 1, 60, 0, systemSurfaces, systemTable, systemCount);
}

}  // namespace t4bench
// A benchmark that sets up its own process (bench_play) brings its own main.
#ifndef T4_BENCH_OWN_MAIN
BENCHMARK_MAIN();
#endif
