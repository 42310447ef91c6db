// 500 colour-keyed 32 x 32 sprites a frame, each a cell of a 256 x 256
// sheet of 64 cells, onto a filled back buffer: on each path through the
// library, and the same work through pixman (cells composited over the
// frame from a sheet whose key colour is transparent) at the path's depth,
// so that the two can be compared in one run.
#include <string>
#include <vector>

#include "bench/video_bench_support.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_surface.h"
#include "model/random.h"

#ifdef T4_BENCH_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kSprites = 500;
constexpr int kCell = 32;
constexpr int kSheet = 256;

struct sPlacement {
    int x, y, cellX, cellY;
};

// The same placements every frame and in both benchmarks.
std::vector<sPlacement> Placements() {
    cRandom random(1);
    std::vector<sPlacement> out;
    for (int i = 0; i < kSprites; ++i) {
        const int cell = static_cast<int>(random.Next() % 64);
        out.push_back(sPlacement{static_cast<int>(random.Next() % 640) - 16, static_cast<int>(random.Next() % 480) - 16,
                                 (cell % 8) * kCell, (cell / 8) * kCell});
    }
    return out;
}

// Cell k: a key-coloured frame around two nested squares of its own colours.
void DrawSheet(DDSURFACEDATA* sheet) {
    DDFillPal(sheet, 0);
    for (int k = 0; k < 64; ++k) {
        const int x = (k % 8) * kCell, y = (k / 8) * kCell;
        DDFillRectPal(sheet, x + 4, y + 4, 24, 24, 16 + k);
        DDFillRectPal(sheet, x + 10, y + 10, 12, 12, 100 + k);
    }
}

void BM_SpriteSheet(benchmark::State& state) {
    const int path = static_cast<int>(state.range(0));
    state.SetLabel(t4bench::PathName(path));
    if (!t4bench::StartPath(path)) {
        state.SkipWithError("the drawing path did not start");
        return;
    }
    DDSetTransmit(0, 0, 0);
    DDSURFACEDATA sheet;
    DDCreateSurface(&sheet, kSheet, kSheet, 1, 0);
    DrawSheet(&sheet);
    const std::vector<sPlacement> placements = Placements();
    t4bench::cFrameClock clock;
    for (auto _ : state) {
        clock.Start();
        DDFillPal(&BackBuffer, 3);
        DDBeginBatch(0);
        for (const sPlacement& p : placements) DDBlt(&BackBuffer, p.x, p.y, kCell, kCell, &sheet, p.cellX, p.cellY, 1);
        DDEndBatch();
        clock.Stop();
    }
    clock.Report(state);
    DDReleaseSurface(&sheet);
    DDRelease();
}
BENCHMARK(BM_SpriteSheet)->DenseRange(0, t4bench::kPathCount - 1)->Unit(benchmark::kMillisecond);

#ifdef T4_BENCH_PIXMAN
// The sheet and frame formats of a path: 32 bits composite a8r8g8b8 over
// x8r8g8b8, 16 bits a1r5g5b5 over r5g6b5 (or a1r5g5b5, the window's back
// buffer), 8 bits have no keyed form in pixman and take the 16-bit work.
void Formats(int path, pixman_format_code_t& sheet, pixman_format_code_t& frame, int& bytes) {
    const bool wide = path == t4bench::kD3D32 || path == t4bench::kDD32;
    sheet = wide ? PIXMAN_a8r8g8b8 : PIXMAN_a1r5g5b5;
    frame = wide ? PIXMAN_x8r8g8b8 : path == t4bench::kD3D16 ? PIXMAN_a1r5g5b5 : PIXMAN_r5g6b5;
    bytes = wide ? 4 : 2;
}

void BM_SpriteSheetPixman(benchmark::State& state) {
    const int path = static_cast<int>(state.range(0));
    state.SetLabel(std::string(t4bench::PathName(path)) + " pixman");
    pixman_format_code_t sheetFormat, frameFormat;
    int bytes = 0;
    Formats(path, sheetFormat, frameFormat, bytes);
    std::vector<uint32_t> sheetPixels(kSheet * kSheet), framePixels(640 * 480);
    // The same cells: transparent frame, opaque squares.
    for (int y = 0; y < kSheet; ++y)
        for (int x = 0; x < kSheet; ++x) {
            const int k = (y / kCell) * 8 + x / kCell, cx = x % kCell, cy = y % kCell;
            const bool inner = cx >= 10 && cx < 22 && cy >= 10 && cy < 22;
            const bool outer = cx >= 4 && cx < 28 && cy >= 4 && cy < 28;
            sheetPixels[y * kSheet + x] = inner ? 0xFF000000u | (k * 0x030507u) : outer ? 0xFF102030u + k : 0;
        }
    pixman_image_t* argb = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSheet, kSheet, sheetPixels.data(), kSheet * 4);
    std::vector<uint32_t> converted(kSheet * kSheet);
    pixman_image_t* sheet = pixman_image_create_bits(sheetFormat, kSheet, kSheet, converted.data(), kSheet * bytes);
    pixman_image_composite32(PIXMAN_OP_SRC, argb, nullptr, sheet, 0, 0, 0, 0, 0, 0, kSheet, kSheet);
    pixman_image_t* frame = pixman_image_create_bits(frameFormat, 640, 480, framePixels.data(), 640 * bytes);
    const pixman_color_t fill{0x1000, 0x2000, 0x3000, 0xFFFF};
    const pixman_box32_t all{0, 0, 640, 480};
    const std::vector<sPlacement> placements = Placements();
    t4bench::cFrameClock clock;
    for (auto _ : state) {
        clock.Start();
        pixman_image_fill_boxes(PIXMAN_OP_SRC, frame, &fill, 1, &all);
        for (const sPlacement& p : placements)
            pixman_image_composite32(PIXMAN_OP_OVER, sheet, nullptr, frame, p.cellX, p.cellY, 0, 0, p.x, p.y, kCell,
                                     kCell);
        clock.Stop();
    }
    clock.Report(state);
    pixman_image_unref(frame);
    pixman_image_unref(sheet);
    pixman_image_unref(argb);
}
BENCHMARK(BM_SpriteSheetPixman)->DenseRange(0, t4bench::kPathCount - 1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
