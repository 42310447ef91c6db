// The flows of 300 characters through frames of two sub-steps: each frame
// resets the flow tries, and each sub-step fires the always-trigger and runs
// the flow pass of every character. Each character has four flows: two
// always-flows of one group with conditions, one started by a key sequence
// and one of parallel and blocking commands. Reported as a share of the
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/frame_clock.h"
#include "game/input/key_history.h"
#include "model/command_tables.h"
#include "model/condition.h"
#include "tests/game/actors/test_chara.h"
#include "tests/game/actors/test_play_scene.h"

namespace {

constexpr int kCharas = 300;
constexpr int kSubSteps = 2;

cEdCommand Command(int kind, int time, bool parallel) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Time = static_cast<int16_t>(time);
    c.m_Parallel = parallel ? 1 : 0;
    return c;
}

cEdCondition StageVarAtLeast(int var, int value) {
    cEdCondition c;
    c.m_Kind = 2;
    c.m_VarNumber = static_cast<int16_t>(var);
    c.m_Compare = 2;
    c.m_Value = value;
    return c;
}

cEdChara Definition() {
    cEdChara def;
    cEdFlow grouped;
    grouped.m_Group = 1;
    grouped.m_Conditions = {StageVarAtLeast(1, 0), StageVarAtLeast(2, 0)};
    grouped.m_Commands = {Command(cmd::Wait, 3, false), Command(cmd::Wait, 1, false)};
    cEdFlow second = grouped;
    second.m_CondMode = 1;
    cEdFlow keyed;
    cEdKeyCondition right, z;
    right.m_Keys[2] = 1;
    right.m_PressUnlimited = 1;
    z.m_Keys[11] = 1;
    z.m_PressUnlimited = 1;
    keyed.m_KeyConditions = {right, z};
    keyed.m_Commands = {Command(cmd::Wait, 2, false)};
    cEdFlow mixed;
    mixed.m_Commands = {Command(cmd::Wait, 4, true), Command(cmd::Wait, 2, true), Command(cmd::Wait, 3, false),
                        Command(cmd::Wait, 0, false)};
    def.m_Flows = {grouped, second, keyed, mixed};
    return def;
}

void BM_ActorFlows(benchmark::State& state) {
    t4test::cTestPlayScene scene({kSubSteps, 0.4, 20, 15});
    std::vector<std::unique_ptr<t4test::cTestChara>> charas;
    const cEdChara def = Definition();
    for (int i = 0; i < kCharas; ++i) {
        charas.push_back(std::make_unique<t4test::cTestChara>());
        charas.back()->SetUp(def, {}, 400 + i, 400);
    }
    t4bench::cFrameClock clock;
    int frame = 0;
    for (auto _ : state) {
        // Right, then right with Z, now and then.
        const int phase = frame++ % 40;
        scene.Press(phase < 20 ? 0 : kPadRight, phase < 30 ? 0 : 1);
        clock.Start();
        for (auto& c : charas) c->ResetFlowTries();
        for (int step = 1; step <= kSubSteps; ++step) {
            scene.m_nSubStep = step;
            for (auto& c : charas) {
                c->FireTrigger(0);
                c->StepFlows(0);
            }
        }
        clock.Stop();
    }
    clock.Report(state);
}
BENCHMARK(BM_ActorFlows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
