// One busy frame of play at N = 10 sub-steps, as the play scene runs it: a
// 200 x 30 stage (floor, platforms, walls, conveyor and item blocks, 5 % of
// the blocks with an appearance condition, two backgrounds, one of them
// scrolling by itself), the hero walking right into a wall and firing, 300
// characters of factions 1 and 2 (200 walkers whose flow walks and shoots,
// 60 fliers, 40 moving block characters), all of them in the view between
// two walls, 600 shots launched as the shot command launches them from
// those characters, and 100 items. The shots are slow and harmless: they
// meet every character of the other faction each sub-step without being
// used up, so the load stays as stated through every frame timed.
//
// It starts as the headless Game does (dummy video and audio drivers, the
// ready folder as the current folder, the play scene's system bitmaps). Each
// batch sets the stage up again with SetStage(1, 1) and launches the shots
// outside the clock, then times 60 frames. Reported as a share of the
// 16.7 ms frame on every drawing path: the whole frame and the drawing
// alone, and on one path the sub-steps alone; "shots_min" and
// "on_screen_min" are the fewest shots and characters in the view after any
// frame timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/frame_clock.h"
#include "bench/video_bench_support.h"
#include "game/actors/effect_states.h"
#include "game/actors/flow_run.h"
#include "game/actors/shot_launch.h"
#include "game/loading/game_context.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/play/box_grid.h"
#include "game/shell/game_globals.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/video/dd_surface.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "platform/os/files.h"
#include "tests/support/stage_builder.h"

namespace {

constexpr int kColumns = 200;
constexpr int kRows = 30;
constexpr int kFloorRow = kRows - 1;
constexpr int kFrames = 60;
constexpr int kShots = 600;
constexpr int kCharas = 300;
// The view's columns 0..19 and rows 15..29: the characters walk between
// the walls at columns 6 and 19, the hero stands left of the first.
constexpr int kLeftWall = 6;
constexpr int kRightWall = 19;
constexpr int kViewTopRow = kRows - 15;

constexpr auto Always = &t4test::cStageBuilder::AlwaysFlow;
constexpr auto MoveCommand = &t4test::cStageBuilder::MoveCommand;

enum eMeasure { kWholeFrame, kSubStepsOnly, kDrawingOnly };

// A straight shot, slow, long-lived and harmless, so that a launch lives in
// the view through the frames timed.
cEdShot SlowShot() {
    cEdShot s;
    s.m_Count = 1;
    s.m_Direction = 2;
    s.m_Speed = 5;
    s.m_UseLifetime = 1;
    s.m_Lifetime = 600;
    s.m_Power = 0;
    s.m_PierceBlocks = 1;
    return s;
}

cEdCommand ShotCommand(int time) {
    cEdCommand c;
    c.m_Kind = cmd::Shot;
    c.m_Time = static_cast<int16_t>(time);
    c.NewShot() = SlowShot();
    return c;
}

void BuildStage(t4test::cStageBuilder& b) {
    cEdStage& s = b.Stage();
    s.m_HitLevel = 10;
    s.m_ShotPrecision = 0;
    s.m_Backs.assign(2, cEdStageBack());
    s.m_Backs.At(0).m_ByColour = 1;
    s.m_Backs.At(1).m_ByColour = 1;
    s.m_Backs.At(1).m_AutoX = 1;
    cEdCondition stageVarIsZero;
    stageVarIsZero.m_Kind = cond::StageVar;
    stageVarIsZero.m_VarNumber = 1;
    int blocks = 0;
    auto put = [&](int column, int row) -> cEdBlock& {
        cEdBlock& block = b.Block(column, row);
        if (++blocks % 20 == 0) block.m_Conditions.push_back(stageVarIsZero);
        return block;
    };
    for (int c = 0; c < kColumns; ++c) {
        cEdBlock& floor = put(c, kFloorRow);
        if (c % 17 == 5) floor.m_Action = static_cast<int8_t>(4 + c % 2);  // conveyors
        if (c % 23 == 7) floor.m_ItemKind = 1;                             // item blocks
    }
    for (int c = 8; c < kColumns; c += 10)
        for (int k = 0; k < 4; ++k) put(c + k, kRows - 8);
    for (int c = 24; c < kColumns; c += 25)
        for (int r = kFloorRow - 3; r < kFloorRow; ++r) put(c, r);
    for (int r = kViewTopRow; r < kFloorRow; ++r) {
        put(kLeftWall, r);
        put(kRightWall, r);
    }

    b.Hero(2, kFloorRow - 1, false,
           {Always({MoveCommand(cmd::StraightMove, 3, 20, 10), ShotCommand(10)})});
    for (int i = 0; i < kCharas; ++i) {
        const int column = kLeftWall + 1 + i % (kRightWall - kLeftWall - 1);
        const int faction = 1 + i % 2;
        if (i % 10 < 2) {
            cEdChara& flier = b.Npc(column, kViewTopRow + 2 + i % 8, faction,
                                    {Always({MoveCommand(cmd::CircleMove, 0, 30, 20)})});
            flier.m_Flight = 1;
        } else if (i % 10 == 2 && i % 20 != 2) {
            cEdChara& block = b.Npc(column, kRows - 10, faction, {Always({MoveCommand(cmd::StraightMove, 2, 10, 20),
                                                                          MoveCommand(cmd::StraightMove, 3, 10, 20)})});
            block.m_BlockFlag = 1;
            block.m_Flight = 2;
        } else {
            b.Npc(column, kFloorRow - 1, faction,
                  {Always({MoveCommand(cmd::GroundTurnMove, 2, 10, 30), ShotCommand(30)})});
        }
    }
    for (int i = 0; i < 100; ++i) b.Item(4 + (i * 13) % (kColumns - 6), kFloorRow - 2 - i % 3);
}

// The shots of the command: one launch per character of the list, 600 in
// all.
void LaunchShotsForBatch() {
    cEdShot def = SlowShot();
    cCommandRun run;
    int launched = 0;
    while (launched < kShots)
        for (cNpc& npc : g_NpcList) {
            if (launched >= kShots) break;
            LaunchShots(npc, run, def);
            ++launched;
        }
}

int CharasOnScreen() {
    int n = 0;
    for (const cNpc& npc : g_NpcList) n += npc.m_bOnScreen ? 1 : 0;
    return n;
}

struct sPlayBench {
    std::unique_ptr<cGameRulesScope> rules;
    std::unique_ptr<cPlayScene> scene;

    bool Start(int path) {
        if (!t4bench::StartPath(path, g_SystemSurfaces, g_SystemBitmaps, kSystemBitmapCount)) return false;
        const std::vector<int>& slots = PlayBitmapSlots();
        if (!DDLoadSystemSurfaces(g_SystemSurfaces, slots.data(), static_cast<int>(slots.size()))) return false;
        rules = std::make_unique<cGameRulesScope>();
        g_Database.m_vCharaEffect.assign(1, cEdCharaEffect());
        g_Database.m_vCharaEffectRev = g_Database.m_vCharaEffect;
        g_Database.m_vAnimeSet.assign(1, cEdAnimeSet());
        BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev);
        t4test::cStageBuilder builder(kColumns, kRows);
        BuildStage(builder);
        builder.Load();
        scene = std::make_unique<cPlayScene>();
        g_pPlayScene = scene.get();
        scene->BuildShotSheets();
        scene->SetStage(0, 1);
        scene->m_nPhase = 2;
        return true;
    }
    ~sPlayBench() {
        scene.reset();
        g_pPlayScene = nullptr;
        g_CharaEffectStates.clear();
        g_CharaEffectStatesRev.clear();
        DDRelease();
    }
};

void BM_PlayFrame(benchmark::State& state) {
    const int path = static_cast<int>(state.range(0));
    const auto measure = static_cast<eMeasure>(state.range(1));
    state.SetLabel(std::string(t4bench::PathName(path)) +
                   (measure == kWholeFrame ? " whole frame" : measure == kSubStepsOnly ? " sub-steps" : " drawing"));
    sPlayBench bench;
    if (!bench.Start(path)) {
        state.SkipWithError("the drawing path or the play scene's bitmaps did not start");
        return;
    }
    cPlayScene& scene = *bench.scene;
    t4bench::cFrameClock clock;
    std::size_t shotsMin = kShots;
    int onScreenMin = kCharas;
    for (auto _ : state) {
        state.PauseTiming();
        scene.SetStage(1, 1);
        scene.m_nPhase = 2;
        LaunchShotsForBatch();
        if (measure == kDrawingOnly) scene.PlayFrame();  // places the view and marks what is on screen
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame) {
            clock.Start();
            switch (measure) {
                case kWholeFrame: scene.PlayPhase(); break;
                case kSubStepsOnly: scene.PlayFrame(); break;
                case kDrawingOnly: scene.DrawScene(1, 0, 1, 1); break;
            }
            clock.Stop();
            shotsMin = std::min(shotsMin, scene.m_lstShots.size());
            onScreenMin = std::min(onScreenMin, CharasOnScreen());
        }
    }
    state.counters["npcs"] = static_cast<double>(g_NpcList.size());
    state.counters["shots_min"] = static_cast<double>(shotsMin);
    state.counters["on_screen_min"] = onScreenMin;
    clock.Report(state, kFrames);
}

}  // namespace

void EveryPath(benchmark::internal::Benchmark* b) {
    for (const int measure : {kWholeFrame, kDrawingOnly})
        for (int path = 0; path < t4bench::kPathCount; ++path) b->Args({path, measure});
    b->Args({t4bench::kDD32, kSubStepsOnly});
}
BENCHMARK(BM_PlayFrame)->Apply(EveryPath)->Unit(benchmark::kMillisecond);

// The sub-steps as they were before the contact passes had their grid: every
// pass walks its whole lists (the tests' reference), beside the above.
void BM_PlayFrameWholeListWalks(benchmark::State& state) {
    cBoxGrid::SetExhaustive(true);
    BM_PlayFrame(state);
    cBoxGrid::SetExhaustive(false);
}
BENCHMARK(BM_PlayFrameWholeListWalks)->Args({t4bench::kDD32, kSubStepsOnly})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // As the headless Game starts: no display, no sound card, the ready
    // folder as the program folder.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SetCurrentFolder(T4_READY_FOLDER);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
