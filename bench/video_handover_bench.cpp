// The hand-over of a finished frame to the screen on each path: the back
// buffer given to the real window presenter (SDL's dummy video driver, so no
// display is needed) and shown by it as the Game's main thread shows it.
// The frame itself is one full-screen colour fill, so the figure is the
// price of the hand-over.
#include <cstdlib>
#include <string>

#include "bench/video_bench_support.h"
#include "game/video/dd_surface.h"
#include "platform/video/presenter.h"

namespace {

void BM_HandOver(benchmark::State& state) {
    const int path = static_cast<int>(state.range(0));
    state.SetLabel(t4bench::PathName(path));
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    platform::video::cSdlWindowPresenter window;
    if (!window.Open("bench", 640, 480, false)) {
        state.SkipWithError("the window presenter did not open");
        return;
    }
    DDSetPresenter(&window);
    if (!t4bench::StartPath(path)) {
        DDSetPresenter(nullptr);
        state.SkipWithError("the drawing path did not start");
        return;
    }
    t4bench::cFrameClock clock;
    int colour = 0;
    for (auto _ : state) {
        clock.Start();
        DDFillPal(&BackBuffer, 1 + colour++ % 200);
        DDFlip();
        window.ShowPending();
        clock.Stop();
    }
    clock.Report(state);
    DDRelease();
    DDSetPresenter(nullptr);
}
BENCHMARK(BM_HandOver)->DenseRange(0, t4bench::kPathCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
