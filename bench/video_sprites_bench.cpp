// 500 colour-keyed 32 x 32 sprites per frame onto a cleared back buffer.
#include "bench/video_bench_support.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_surface.h"
#include "model/random.h"

namespace {

void BM_Sprites500(benchmark::State& state) {
    const int path = static_cast<int>(state.range(0));
    state.SetLabel(t4bench::PathName(path));
    if (!t4bench::StartPath(path)) {
        state.SkipWithError("the drawing path did not start");
        return;
    }
    DDSetTransmit(0, 0, 0);
    DDSURFACEDATA sprite;
    DDCreateSurface(&sprite, 32, 32, 1, 0);
    DDFillPal(&sprite, 0);
    DDFillRectPal(&sprite, 4, 4, 24, 24, 90);
    DDFillRectPal(&sprite, 10, 10, 12, 12, 200);
    cRandom random(1);
    auto next = [&random](int range) { return random.Next() % range; };
    t4bench::cFrameClock clock;
    for (auto _ : state) {
        clock.Start();
        DDFillPal(&BackBuffer, 3);
        DDBeginBatch(0);
        for (int i = 0; i < 500; ++i) DDBlt(&BackBuffer, next(640) - 16, next(480) - 16, 32, 32, &sprite, 0, 0, 1);
        DDEndBatch();
        DDFlip();
        clock.Stop();
    }
    clock.Report(state);
    DDReleaseSurface(&sprite);
    DDRelease();
}
BENCHMARK(BM_Sprites500)->DenseRange(0, t4bench::kPathCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace

