// Every transition and effect blit over a full 640 x 480 frame on each path.
// An effect that leaves the back buffer's pixels as they were on a path
// (one the path does not offer, or one that only changes the 8-bit palette)
// is labelled "no-op" and not timed: its time would pass for a fast pass.
// The frame includes the flip (without a presenter: the hand-over is in
// bench_handover).
#include <functional>
#include <string>
#include <vector>

#include "bench/video_bench_support.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_surface.h"

namespace {

struct cEffect {
    const char* name;
    std::function<void(DDSURFACEDATA* work)> run;
};

PALETTEENTRY g_Out[256];
int g_Frame = 0;

const cEffect kEffects[] = {
    {"FadeOut", [](DDSURFACEDATA*) { DDFadeOut(g_Out, 0, 255, 0, 0, 0, 1.0, PalEntries); }},
    {"Wave", [](DDSURFACEDATA* w) { DDWaveBlt(&BackBuffer, 0, 0, 640, 480, 2.0, 8.0, g_Frame, 1, w, 0, 0, 0, 0); }},
    {"Stripe", [](DDSURFACEDATA* w) { DDStripeBlt(&BackBuffer, 0, 0, 640, 480, 4, 12, w, 0, 0, 0, 0); }},
    {"Flip", [](DDSURFACEDATA* w) { DDFlipBlt(&BackBuffer, 0, 0, 640, 480, w, 0, 0, w, 0, 0, 640, 480, 0, 100, 0); }},
    {"Burst", [](DDSURFACEDATA* w) { DDBurstBlt(&BackBuffer, 0, 0, 640, 480, w, 0, 0, 20, 0); }},
    {"Mosaic", [](DDSURFACEDATA* w) { DDMosaic(&BackBuffer, 0, 0, 640, 480, 8, w, 0, 0, 0); }},
    {"Blur", [](DDSURFACEDATA* w) { DDBlur(&BackBuffer, 0, 0, 640, 480, 2, 2, w, 0, 0, 0); }},
    {"Circle", [](DDSURFACEDATA* w) { DDCircleBlt(&BackBuffer, 320, 240, 320, 240, 240, 1, w, 320, 240, 0); }},
    {"Lens", [](DDSURFACEDATA* w) { DDLensBlt(&BackBuffer, 320, 240, 200, 100, w, 320, 240, 0); }},
    {"Rotate", [](DDSURFACEDATA* w) { DDRotateBlt(&BackBuffer, 320, 240, 640, 480, 320, 240, 30, w, 0, 0, 0); }},
    {"Tint", [](DDSURFACEDATA* w) {
         DDTintBlt(&BackBuffer, 0, 0, 640, 480, w, 0, 0, 0, PalCurrent, BlendTable, 31, 2);
     }},
    {"Translucent", [](DDSURFACEDATA* w) { DDTranslucentBlt(&BackBuffer, 0, 0, 640, 480, w, 0, 0, 0, BlendTable); }},
    {"ChangeColor", [](DDSURFACEDATA*) { DDChangeColor(&BackBuffer, 0, 0, 640, 480, 128, 255, 0, 0); }},
    {"Fade_UnPal", [](DDSURFACEDATA* w) { DDFade_UnPal(&BackBuffer, 128, 0, 0, 0, w); }},
};
constexpr int kEffectCount = sizeof(kEffects) / sizeof(kEffects[0]);

// The back buffer's pixels as stored.
std::vector<uint8_t> BackPixels() {
    cSurfaceLock lock(&BackBuffer);
    std::vector<uint8_t> pixels;
    if (!lock.Locked()) return pixels;
    const std::size_t row = static_cast<std::size_t>(BackBuffer.nWidth) * lock.BytesPerPixel();
    for (int y = 0; y < BackBuffer.nHeight; ++y)
        pixels.insert(pixels.end(), lock.Row(y), lock.Row(y) + row);
    return pixels;
}

void BM_Effect(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0)), path = static_cast<int>(state.range(1));
    state.SetLabel(std::string(kEffects[effect].name) + " " + t4bench::PathName(path));
    if (!t4bench::StartPath(path)) {
        state.SkipWithError("the drawing path did not start");
        return;
    }
    DDSetTransmit(0, 0, 0);
    for (int i = 0; i < 65536; ++i) BlendTable[i] = static_cast<uint8_t>((i >> 8) + (i & 255));
    DDSURFACEDATA work;
    DDCreateSurface(&work, 640, 480, 0, 0);
    for (int k = 0; k < 48; ++k) DDFillRectPal(&work, (k % 8) * 80, (k / 8) * 80, 80, 80, 1 + k * 5);
    DDFillPal(&BackBuffer, 7);
    const std::vector<uint8_t> before = BackPixels();
    // The first calls set up what later frames reuse; a fade starts too
    // faint to show at 16 bits, so up to half of one is tried.
    bool draws = false;
    for (int k = 0; k < 45 && !draws; ++k) {
        kEffects[effect].run(&work);
        draws = BackPixels() != before;
    }
    if (!draws) {
        state.SetLabel(std::string(kEffects[effect].name) + " " + t4bench::PathName(path) +
                       " no-op (leaves the pixels as they were)");
        for (auto _ : state) {
        }
        DDReleaseSurface(&work);
        DDRelease();
        return;
    }
    t4bench::cFrameClock clock;
    for (auto _ : state) {
        clock.Start();
        ++g_Frame;
        kEffects[effect].run(&work);
        DDFlip();
        clock.Stop();
    }
    clock.Report(state);
    DDReleaseSurface(&work);
    DDRelease();
}

void AllEffects(benchmark::internal::Benchmark* b) {
    for (int e = 0; e < kEffectCount; ++e)
        for (int p = 0; p < t4bench::kPathCount; ++p) b->Args({e, p});
}
BENCHMARK(BM_Effect)->Apply(AllEffects)->Unit(benchmark::kMillisecond);

}  // namespace
