// What the author feels of the whole Editor, run in-process and offscreen on
// a first-started copy of the ready folder:
// - idle: the real event loop for 5 s of wall time in three states (the
//   main window on a stage; the world map window open over it; a test play
//   of the real Game running), reported as the process's own CPU time
//   (RUSAGE_SELF: the Game, a child, is not counted) over the wall time, as
//   a share of one core. Goal: under 0.5 %; a timer or poll that runs while
//   nothing animates shows here.
// - scrolling: a 512 x 512 stage with every cell of the three layers filled,
//   saved and opened through Ctrl+O, the main window at its largest view;
//   each iteration scrolls one cell through the scroll bar and runs the loop
//   until the map is presented and the idle step has repainted the palette
//   windows, as a share of the 16.7 ms frame. Goal: under 50 %.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "bench/frame_clock.h"
#include "bench/full_stage.h"
#include "editor/app/editor_loop.h"
#include "lib/record.h"
#include "editor/shell/editor_objects.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/app/test_play_link.h"
#include "lib/ui/ui_codes.h"
#include "model/stage.h"
#include "platform/os/child_process.h"
#include "tests/e2e/editor_session.h"

namespace {

using e2e::EditorSession;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A first start on a sample stage, and a Boot.dat that lets the Game start
// without asking.
void StartOnAStage(EditorSession& session) {
    session.Start({win::IDYES});
    session.folder.Write("user_data/Boot.dat", t4test::Bytes().i32(586).i32(2).i32(1).i32(1).i32(0).vec());
    session.OpenStage("data/stg4/w1-1.stg4_586");
}

void BM_Idle(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    state.SetLabel(what == 0 ? "main window on a stage" : what == 1 ? "world map window open" : "test play running");
    unsetenv("TORVEX4_GAME_SCRIPT");  // the Game plays in real time
    EditorSession session(T4_READY_DIR);
    StartOnAStage(session);
    cTestPlayLink& link = session.Program().Frame().TestPlayLink();
    int game = -1;
    link.SetLauncher([&game](const platform::sChildStart& start, platform::sChild* child) {
        const bool started = platform::StartChild(start, child);
        game = child->pid;
        return started;
    });
    if (what == 1) session.Command(40064);
    if (what == 2) session.PressKey(Qt::Key_F5);
    uitest::Activate(ToWidget(EditorMainWnd()->m_hWnd));

    double share = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        QTimer::singleShot(5000, [&session] { session.Program().Loop().Exit(0); });
        session.Program().Loop().Run();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        share = (CpuSeconds() - cpuStart) / wall * 100.0;
    }
    state.counters["cpu_%"] = share;
    if (game > 0) kill(game, SIGTERM);
    EditorSession::RunUntil([&link] { return link.WatchedChildren() == 0; });
}
BENCHMARK(BM_Idle)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Scroll(benchmark::State& state) {
    EditorSession session(T4_READY_DIR);
    session.Start({win::IDYES});
    {
        cEdStage big;
        t4bench::FillStage(big, 512, 512);
        big.Save("data\\stg4\\big.stg4_586");
    }
    session.OpenStage("data/stg4/big.stg4_586");
    cMainWnd& main = session.Main();
    uitest::Activate(ToWidget(main.m_hWnd));
    auto* bar = qobject_cast<QScrollBar*>(ToWidget(main.m_HScroll.m_Ctrl.m_hWnd));
    if (!bar) {
        state.SkipWithError("no horizontal scroll bar");
        return;
    }
    t4bench::cFrameClock clock;
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) bar->setValue(0);
        clock.Start();
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // The batch of events from outside, then the idle step after it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        clock.Stop();
    }
    clock.Report(state);
}
BENCHMARK(BM_Scroll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_DataVersion = kCurrentDataVersion;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
