// Loading and saving a 512 x 512 stage with every cell of the three layers
// filled, next to reading the same file's bytes into memory. Compare the
// bytes-per-second figures: loading should stay within a small factor of the
// plain read.
#include <benchmark/benchmark.h>

#include <string>

#include "lib/paths.h"
#include "lib/record.h"
#include "model/stage.h"
#include "bench/bench_folder.h"
#include "platform/os/files.h"

namespace {

const char* const kPath = "bench_full.stg4_586";

cEdStage& FullStage() {
    static cEdStage* stage = [] {
        g_DataVersion = kCurrentDataVersion;
        auto* s = new cEdStage;
        s->SetSize(kMaxStageSize, kMaxStageSize, 0, 0);
        cEdBlock block;
        block.m_GraphicNo = 3;
        cEdChara chara;
        chara.m_GraphicNo = 5;
        chara.m_Flows.resize(1);
        chara.m_Flows[0].m_Commands.resize(2);
        cEdItem item;
        item.m_GraphicNo = 7;
        for (int y = 0; y < s->m_Height; ++y)
            for (int x = 0; x < s->m_Width; ++x) {
                const auto cell = static_cast<std::size_t>(s->CellIndex(x, y));
                s->m_BlockLayer[cell] = block;
                s->m_CharaLayer[cell] = chara;
                s->m_ItemLayer[cell] = item;
            }
        return s;
    }();
    return *stage;
}

std::size_t FileSize() {
    std::vector<uint8_t> bytes;
    ReadWholeFile(kPath, bytes);
    return bytes.size();
}

void BM_StageSave(benchmark::State& state) {
    cBenchFolder folder("t4_stage_bench_");
    cEdStage& stage = FullStage();
    for (auto _ : state) benchmark::DoNotOptimize(stage.Save(kPath));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize()));
}

void BM_StageLoad(benchmark::State& state) {
    cBenchFolder folder("t4_stage_bench_");
    FullStage().Save(kPath);
    cEdStage stage;
    for (auto _ : state) benchmark::DoNotOptimize(stage.Load(std::string(kPath)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize()));
}

void BM_PlainRead(benchmark::State& state) {
    cBenchFolder folder("t4_stage_bench_");
    FullStage().Save(kPath);
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        benchmark::DoNotOptimize(ReadWholeFile(kPath, bytes));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize()));
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageSave)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
