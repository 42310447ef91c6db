// The whole Game on the sample's stage w2-1, as a player runs it: the
// main-thread loop, the game thread, the window presenter on the dummy video
// driver, music and effects on the dummy audio device, the real clock at 60
// frames a second. The hero walks right and fires for 600 frames of play.
//
// Reported: the process's CPU time over the wall time of those frames as a
// share of one core ("core_%"), the same over the 10 s the frames take at
// 60 frames a second ("core_at_60_%"), and the game thread's mean CPU time per
// frame as a share of the 16.7 ms frame ("frame_work_%").
#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "bench/bench_folder.h"
#include "game/actors/play_scene_base.h"
#include "game/shell/game_process.h"
#include "game/shell/game_program.h"
#include "game/shell/game_startup.h"
#include "game/play/play_scene.h"
#include "lib/app_hooks.h"
#include "lib/win_types.h"
#include "platform/input/key_state.h"
#include "platform/os/files.h"
#include "platform/ui/game_event_loop.h"

namespace {

constexpr int kPlayFrames = 600;
constexpr int kPlayPhase = 2;
constexpr double kFrameMs = 1000.0 / 60.0;

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Every box the run asks is answered Yes (or OK) and counted.
class cYesBoxes : public cMessageBoxSeam {
public:
    int Show(win::HWND, const std::string&, const std::string&, unsigned) override {
        ++asked;
        return win::IDYES;
    }
    std::atomic<int> asked{0};
};

// What the game thread measures while the stage is played.
struct sMeasure {
    std::atomic<int> frames{0};
    std::atomic<bool> done{false};
    double wallStart = 0, processStart = 0, threadCpu = 0;
    double wall = 0, process = 0;
};

// The Game's own program with its tick timed: from the first frame of play
// on, the game thread's CPU time per tick, the hero's keys, and the process
// clocks over the 600 frames.
sGameProgram MeasuredProgram(sMeasure& m) {
    sGameProgram program = GameStartProgram();
    const auto tick = program.tick;
    program.tick = [tick, &m] {
        const auto* scene = dynamic_cast<const cPlayScene*>(g_pPlayScene);
        const bool playing = scene && scene->m_nPhase == kPlayPhase && !m.done;
        const int frame = m.frames;
        if (playing && frame == 0) {
            m.wallStart = Seconds(CLOCK_MONOTONIC);
            m.processStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        }
        if (playing) platform::input::SetKeyDown('X', frame % 8 == 0);
        const double before = Seconds(CLOCK_THREAD_CPUTIME_ID);
        const int result = tick();
        if (!playing) return result;
        m.threadCpu += Seconds(CLOCK_THREAD_CPUTIME_ID) - before;
        if (++m.frames == kPlayFrames) {
            m.wall = Seconds(CLOCK_MONOTONIC) - m.wallStart;
            m.process = Seconds(CLOCK_PROCESS_CPUTIME_ID) - m.processStart;
            m.done = true;
        }
        return result;
    };
    return program;
}

// A copy of the ready folder with data\ made from default\ and a window of
// the renderer path (no start-up dialog).
bool PrepareFolder(const std::string& folder) {
    const std::string ready = T4_READY_FOLDER;
    for (const char* entry : {"bmp", "wave", "bgm"})
        if (!platform::CopyTree(ready + "/" + entry, folder + "/" + entry)) return false;
    if (!platform::CopyTree(ready + "/default", folder + "/data")) return false;
    const std::string ini = "Direct3D=1\r\nWindowMode=1\r\nBpp=0\r\nVSync=0\r\nShowFps=0\r\nExit\r\n";
    return platform::MakeDirectory(folder + "/run") && platform::WriteFileAtomic(folder + "/System.ini", ini.data(), ini.size());
}

void BM_GameSample(benchmark::State& state) {
    cBenchFolder bench("t4_game_sample_");
    const std::string folder = platform::CurrentFolder();
    if (!PrepareFolder(folder)) {
        state.SkipWithError("the ready folder could not be copied (build the ready folder first)");
        return;
    }
    sMeasure m;
    cYesBoxes boxes;
    SetGameProgram(MeasuredProgram(m));
    for (auto _ : state) {
        sGameStart start;
        start.programFolder = folder;
        start.startFolder = folder;
        start.runtimeFolder = folder + "/run";
        start.arguments = {"data\\stg4\\w2-1.stg4_586"};
        start.boxes = &boxes;
        platform::input::SetKeyDown(win::VK_RIGHT, true);
        cGameProcess process;
        if (process.Start(start)) {
            process.RunUntil([&m] { return m.done.load(); });
            process.CloseAndWait();
        }
        process.Finish();
        platform::input::SetKeyDown(win::VK_RIGHT, false);
        platform::input::SetKeyDown('X', false);
    }
    if (m.frames < kPlayFrames) {
        state.SkipWithError("the stage was not played for 600 frames");
        return;
    }
    state.counters["core_%"] = 100.0 * m.process / m.wall;
    // The process's CPU time over the 10 s those frames take at 60 frames a
    // second: the same share when the machine is busy and the frames come late.
    state.counters["core_at_60_%"] = 100.0 * m.process / (kPlayFrames * kFrameMs / 1000.0);
    state.counters["frame_work_%"] = 100.0 * (m.threadCpu / kPlayFrames * 1000.0) / kFrameMs;
    state.counters["wall_s"] = m.wall;
    state.counters["boxes"] = static_cast<double>(boxes.asked.load());
}

}  // namespace

BENCHMARK(BM_GameSample)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::EnsureGuiApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
