// Resolving names from data against the disk. Compare the bytes-per-second
// figures across lengths: resolution must stay linear in the name's length,
// and a name beyond the path limit is refused before any work on it. The
// link to its own folder compares the same lookup with the link and without:
// the folder is read once either way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "bench/bench_folder.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"

namespace {

constexpr int kDeepest = 1800;  // levels of "d/", under the 4096-byte limit

// The folder, with a chain of kDeepest folders "d" and a file "f.bmp" at
// some of their depths.
cBenchFolder& Folder() {
    static cBenchFolder folder("t4_path_bench_");
    static const bool filled = [] {
        std::string deep;
        for (int i = 0; i < kDeepest; ++i) deep += "d/";
        platform::MakeDirectories(deep.substr(0, deep.size() - 1));
        for (int levels : {100, 450, kDeepest}) platform::WriteFileAtomic(deep.substr(0, levels * 2) + "f.bmp", "x", 1);
        return true;
    }();
    (void)filled;
    return folder;
}

// "d\d\...\name" with the given number of levels; capitals force a listing
// of every folder on the way.
std::string DeepName(int levels, bool capitals, const char* name) {
    std::string path;
    for (int i = 0; i < levels; ++i) path += capitals ? "D\\" : "d\\";
    return path + name;
}

void Resolve(benchmark::State& state, const std::string& name) {
    Folder();
    std::string native;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::ToNativePath(name, native));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(name.size()));
}

// Folders "crowd/with" and "crowd/without" of kCrowd files each; the first
// also holds "A", a link to itself.
constexpr int kCrowd = 20000;
void FillCrowd() {
    static const bool filled = [] {
        for (const char* sub : {"crowd/with", "crowd/without"}) {
            platform::MakeDirectories(sub);
            for (int i = 0; i < kCrowd; ++i) {
                const std::string file = std::string(sub) + "/file" + std::to_string(i);
                ::close(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
            }
        }
        return ::symlink(".", "crowd/with/A") == 0;
    }();
    (void)filled;
}

// "crowd\<sub>\a\a\...\none" of about 4000 bytes: with the link every
// "a" leads back into the crowd, whose listing the missing name needs.
void BM_LinkToItsOwnFolder(benchmark::State& state) {
    Folder();
    FillCrowd();
    std::string name = state.range(0) ? "crowd\\with\\" : "crowd\\without\\";
    while (name.size() < 3990) name += "a\\";
    Resolve(state, name + "none");
}

void BM_ExistingName(benchmark::State& state) {
    Resolve(state, DeepName(static_cast<int>(state.range(0)), false, "f.bmp"));
}
void BM_ExistingNameOtherCase(benchmark::State& state) {
    Resolve(state, DeepName(static_cast<int>(state.range(0)), true, "F.BMP"));
}
void BM_MissingName(benchmark::State& state) {
    Resolve(state, DeepName(static_cast<int>(state.range(0)), false, "none.bmp"));
}
void BM_OverlongName(benchmark::State& state) {
    Resolve(state, std::string(static_cast<std::size_t>(state.range(0)), 'a'));
}

}  // namespace

BENCHMARK(BM_ExistingName)->Arg(100)->Arg(450)->Arg(kDeepest);
BENCHMARK(BM_ExistingNameOtherCase)->Arg(100)->Arg(450)->Arg(kDeepest);
BENCHMARK(BM_MissingName)->Arg(100)->Arg(450)->Arg(kDeepest);
BENCHMARK(BM_LinkToItsOwnFolder)->ArgName("link")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlongName)->Arg(50 << 10)->Arg(800 << 10)->Arg(3200 << 10);

BENCHMARK_MAIN();
