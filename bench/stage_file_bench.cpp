// Loading and saving a 512 x 512 stage with every cell of the three layers
// filled, next to a plain read of the same file's bytes. Loading should stay
// within twice the plain read's time.
//
// The plain read is the programs' own read of a whole file: ReadWholeFile
// into a new byte vector (open, a buffer of the file's size, zero-filled,
// then read). A raw read (a buffer not filled beforehand, one read call) is
// timed as well, the least a program can do to have the bytes.
//
// Every side meets the same conditions. The file was just written, so each
// reads it from the page cache. Each takes its memory afresh from the
// system: before each timed round the allocator hands back what earlier
// rounds freed (malloc_trim), so none reuses pages another touched, and
// what a round made is let go outside the timing. BM_LoadOverPlainRead
// times the three in turn within each round and gives the ratios of their
// CPU times, so that a busy machine slows both sides of a ratio alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "lib/paths.h"
#include "lib/record.h"
#include "model/stage.h"
#include "platform/os/files.h"
#include "bench/bench_folder.h"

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
    struct stat st {};
    return ::stat(kPath, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

// Hands back to the system what the allocator holds freed.
void ReleaseFreedMemory() { malloc_trim(0); }

bool LoadStage(cEdStage& stage) { return stage.Load(std::string(kPath)) == 1; }

bool ReadWhole(std::vector<uint8_t>& bytes) { return ReadWholeFile(kPath, bytes); }

struct cRawBuffer {
    std::unique_ptr<uint8_t[]> bytes;
};

bool ReadRaw(cRawBuffer& buffer) {
    const int fd = ::open(kPath, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return false;
    const auto size = static_cast<std::size_t>(st.st_size);
    buffer.bytes.reset(new uint8_t[size]);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer.bytes.get() + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done == size;
}

// Times `work` on a new T, made and let go outside the timing on fresh memory.
template <class T, class Work>
void TimeOnFreshMemory(benchmark::State& state, Work work) {
    cBenchFolder folder("t4_stage_bench_");
    FullStage().Save(kPath);
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseFreedMemory();
        auto made = std::make_unique<T>();
        state.ResumeTiming();
        if (!work(*made)) state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(made.get());
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize()));
}

void BM_StageSave(benchmark::State& state) {
    cBenchFolder folder("t4_stage_bench_");
    cEdStage& stage = FullStage();
    for (auto _ : state) benchmark::DoNotOptimize(stage.Save(kPath));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize()));
}

void BM_PlainRead(benchmark::State& state) { TimeOnFreshMemory<std::vector<uint8_t>>(state, ReadWhole); }
void BM_RawRead(benchmark::State& state) { TimeOnFreshMemory<cRawBuffer>(state, ReadRaw); }
void BM_StageLoad(benchmark::State& state) { TimeOnFreshMemory<cEdStage>(state, LoadStage); }

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The CPU seconds of `work` on a new T, as TimeOnFreshMemory times it.
template <class T, class Work>
double CpuSecondsOnFreshMemory(Work work, bool& ok) {
    ReleaseFreedMemory();
    auto made = std::make_unique<T>();
    const double start = CpuSeconds();
    ok = work(*made) && ok;
    const double seconds = CpuSeconds() - start;
    benchmark::DoNotOptimize(made.get());
    return seconds;
}

void BM_LoadOverPlainRead(benchmark::State& state) {
    cBenchFolder folder("t4_stage_bench_");
    FullStage().Save(kPath);
    double plain = 0, raw = 0, load = 0;
    bool ok = true;
    for (auto _ : state) {
        plain += CpuSecondsOnFreshMemory<std::vector<uint8_t>>(ReadWhole, ok);
        raw += CpuSecondsOnFreshMemory<cRawBuffer>(ReadRaw, ok);
        load += CpuSecondsOnFreshMemory<cEdStage>(LoadStage, ok);
    }
    if (!ok) state.SkipWithError("the file was not read");
    const double rounds = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain / rounds * 1e3;
    state.counters["raw_ms"] = raw / rounds * 1e3;
    state.counters["load_ms"] = load / rounds * 1e3;
    state.counters["load/plain"] = load / plain;
    state.counters["load/raw"] = load / raw;
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMillisecond);
// Three rounds a repetition, so that one busy moment does not make its ratio.
BENCHMARK(BM_LoadOverPlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StageSave)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
