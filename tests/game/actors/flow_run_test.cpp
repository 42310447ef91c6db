/*
 * Checks how a character's flow runs step through their commands. Blocking commands run one after
 * another, and parallel ones run alongside the next blocking command and are cut off when the flow
 * ends. Durations come from a command's time, clone factor and sub-steps, and each unknown kind is
 * reported once. Further tests cover stage-start flows that start one another, triggers fired from
 * inside a handler, group and condition timing, dying mode, removal at the end of a pass, aborted
 * steps, and paused runs. FlowTest's recording handlers log each command's label, and
 * handlers.also lets a test act from inside a handler.
 */
#include "game/actors/flow_run.h"

#include <gtest/gtest.h>

#include <string>

#include "game/actors/chara.h"
#include "game/actors/shot_commands.h"
#include "game/loading/game_system.h"
#include "lib/report_log.h"
#include "platform/text/cp932.h"
#include "tests/game/actors/flow_fixture.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

// Durations in steps, set directly so that the timing reads as it is meant.
void SetDurations(cFlowRun& run, std::initializer_list<int> steps) {
    // Overwrites the durations Build computed, by position, so the first value goes to the first
    // command.
    int i = 0;
    for (int s : steps) run.m_vCommands.At(i++).m_nDuration = s;
}

TEST_F(FlowTest, BlockingCommandsRunOneAfterAnother) {
    Build({Flow(trig::None, {Command(cmd::Wait, "A"), Command(cmd::Wait, "B"), Command(cmd::Wait, "C")})});
    SetDurations(Run(0), {2, 1, 3});
    Run(0).Start(chara);
    // Durations 2, 1, 3 put A in steps 1–2, B in step 3 and C in steps 4–6. The flow stops within
    // step 6, so step 7 runs nothing.
    const Labels expected[] = {{"A"}, {"A"}, {"B"}, {"C"}, {"C"}, {"C"}};
    for (int step = 0; step < 6; ++step) {
        EXPECT_EQ(Step(), expected[step]) << "step " << step + 1;
        EXPECT_EQ(Run(0).m_bRunning, step < 5 ? 1 : 0) << "step " << step + 1;
    }
    EXPECT_EQ(Step(), Labels{});
}

TEST_F(FlowTest, ParallelCommandsStartWithTheNextBlockingOneAndAreCutOffAtTheEnd) {
    Build({Flow(trig::None, {Command(cmd::Wait, "P1", 1, true), Command(cmd::Wait, "P2", 1, true),
                             Command(cmd::Wait, "B")})});
    SetDurations(Run(0), {5, 2, 3});
    Run(0).Start(chara);
    // All three commands start in step 1. The flow ends with B in step 3, so P1 is cut off with
    // its remaining count at 0, although 2 of its steps were left.
    EXPECT_EQ(Step(), (Labels{"P1", "P2", "B"}));
    EXPECT_EQ(Step(), (Labels{"P1", "P2", "B"}));
    EXPECT_EQ(Step(), (Labels{"P1", "B"}));
    EXPECT_EQ(Run(0).m_bRunning, 0);
    EXPECT_EQ(Run(0).m_vCommands[0].m_nRemaining, 0);  // P1 cut off
}

TEST_F(FlowTest, AFlowWhoseLastCommandIsParallelEndsWithIt) {
    Build({Flow(trig::None, {Command(cmd::Wait, "P1", 1, true), Command(cmd::Wait, "P2", 1, true)})});
    SetDurations(Run(0), {5, 2});
    Run(0).Start(chara);
    // With no blocking command, the flow ends when P2, the last command, finishes its 2 steps, and
    // P1 goes with it.
    EXPECT_EQ(Step(), (Labels{"P1", "P2"}));
    EXPECT_EQ(Step(), (Labels{"P1", "P2"}));
    EXPECT_EQ(Run(0).m_bRunning, 0);
}

TEST(FlowDurations, ComeFromTimeCloneAndSubStepsAndAZeroTimeRunsOnce) {
    CloseHookCounter closes;
    cTestPlayScene scene({2, 0.4, 20, 15});
    RecordingHandlers handlers;
    cEdCommand cloned = Command(cmd::Wait, "C", 2);
    cloned.m_CloneFactor = 3;
    cEdCommand negative = Command(cmd::Wait, "N", 1);
    negative.m_CloneFactor = -2;
    cEdChara def;
    def.m_Flows.assign(1, Flow(trig::None, {cloned, Command(cmd::Wait, "Z", 0), negative}));
    cTestChara chara;
    chara.InitForStage(&def, 400, 400, 1);
    chara.SetFlows(chara.m_Def.m_Flows, 0, 0);
    cFlowRun& run = chara.m_vFlowRuns.At(0);
    // C gets (time 2 + clone factor 3) × 6 × 2 = 60 and Z gets 0. N gets (1 − 2) × 6 × 2 = −12, so
    // a negative clone factor can make a duration negative.
    EXPECT_EQ(run.m_vCommands[0].m_nDuration, (2 + 3) * 6 * 2);
    EXPECT_EQ(run.m_vCommands[1].m_nDuration, 0);
    EXPECT_EQ(run.m_vCommands[2].m_nDuration, -6 * 2);

    // A time of 0, or below 0 through the clone factor, runs the handler once.
    run.m_vCommands[0].m_nDuration = 1;
    run.Start(chara);
    for (const char* label : {"C", "Z", "N"}) {
        chara.StepFlows(0);
        EXPECT_EQ(handlers.Take(), Labels{label});
    }
    EXPECT_EQ(run.m_bRunning, 0);
    EXPECT_EQ(closes.count, 0);
}

TEST_F(FlowTest, BeforeStageFlowsRunOnlyTheirLaterParallelCommands) {
    Build({Flow(trig::BeforeStage, {Command(cmd::StraightMove, "move", 0, true), Command(cmd::StageClear, "clear"),
                                    Command(cmd::FlowOperation, "flows", 0, true),
                                    Command(cmd::RunCode, "code", 0, true)})});
    // Firing the trigger runs the flow at once. The first parallel command and the blocking one do
    // not run; only the two parallel commands after the blocking one do. All the current slots are
    // empty afterwards.
    chara.FireTrigger(trig::BeforeStage);
    EXPECT_EQ(handlers.Take(), (Labels{"flows", "code"}));
    EXPECT_EQ(Run(0).m_bRunning, 0);
    EXPECT_EQ(scene.m_pCurChara, nullptr);
    EXPECT_EQ(scene.m_pCurFlow, nullptr);
    EXPECT_EQ(scene.m_pCurCommand, nullptr);
}

// A flow operation "開始" (parameters: operation 0, target, ID) run by the
// real handler, labelled for the recording.
cEdCommand StartFlows(const char* label, int target, int id = 0) {
    cEdCommand c = CommandWith(cmd::FlowOperation, {0, target, id});
    c.m_Text = label;
    c.m_Parallel = 1;
    return c;
}

// Stage-start flows that start themselves or each other would nest without
// end; the nesting is cut short with one line in the report log, every
// stage-start flow ends stopped and the character's other flows still run.
TEST_F(FlowTest, StageStartFlowsStartingEachOtherEndWithOneReportedRefusal) {
    // StartFlows targets this flow, every other flow, or the flow with a given ID. mostRuns bounds
    // the handler calls the nesting may make before it is cut off.
    constexpr int kThis = 0, kOthers = 1, kById = 2;
    const struct {
        const char* what;
        std::vector<cEdFlow> flows;
        std::size_t mostRuns;
    } cases[] = {
        {"a flow that starts itself", {Flow(trig::BeforeStage, {StartFlows("self", kThis)})}, 16},
        {"two flows that start each other",
         {Flow(trig::BeforeStage, {StartFlows("A", kById, 2)}, 0, 1),
          Flow(trig::BeforeStage, {StartFlows("B", kById, 1)}, 0, 2)},
         16},
        {"three flows that each start the others",
         {Flow(trig::BeforeStage, {StartFlows("A", kOthers)}), Flow(trig::BeforeStage, {StartFlows("B", kOthers)}),
          Flow(trig::BeforeStage, {StartFlows("C", kOthers)})},
         3 * 256},
    };
    // The recording handler only logs labels, so flow operations are passed on to the real
    // CmdFlowOperation to make the starts happen.
    handlers.also = [](cChara& c, cCommandRun& run) {
        if (run.Command().m_Kind == cmd::FlowOperation) CmdFlowOperation(c, run);
    };
    for (const auto& row : cases) {
        // Each case gets a fresh folder and report log, so the log holds only this case's single
        // line.
        TempFolder folder;
        ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
        std::vector<cEdFlow> flows = row.flows;
        // A plain flow added last has to run afterwards, which shows that the refusal leaves the
        // other flows usable.
        flows.push_back(Flow(trig::None, {Command(cmd::Wait, "later", 0)}));
        cEdChara def;
        def.m_Flows.assign(flows.begin(), flows.end());
        chara.SetUp(def, {});
        chara.FireTrigger(trig::BeforeStage);
        EXPECT_LE(handlers.Take().size(), row.mostRuns) << row.what;
        const std::string log = platform::Utf8ToCp932(folder.ReadText("Report_Game.txt"));
        EXPECT_THAT(log, t4test::SjisEq("ステージ開始前のフローが互いに開始し続けるので、これ以上は開始しません\r\n"))
            << row.what;
        for (std::size_t i = 0; i < row.flows.size(); ++i) EXPECT_EQ(Run(static_cast<int>(i)).m_bRunning, 0) << row.what;
        Run(chara.m_vFlowRuns.Size() - 1).Start(chara);
        EXPECT_EQ(Step(), Labels{"later"}) << row.what;
        EXPECT_EQ(closes.count, 0) << row.what;
    }
}

TEST_F(FlowTest, AStageStartFlowStartsAnotherOnceWithoutAWord) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    // Flow 1 starts the flow with ID 2 once. Nothing starts flow 1 back, so nothing is refused and
    // the log stays empty.
    Build({Flow(trig::BeforeStage, {StartFlows("first", 2, 2)}, 0, 1),
           Flow(trig::BeforeStage, {Command(cmd::RunCode, "second", 0, true)}, 0, 2)});
    handlers.also = [](cChara& c, cCommandRun& run) {
        if (run.Command().m_Kind == cmd::FlowOperation) CmdFlowOperation(c, run);
    };
    Run(0).Start(chara);
    EXPECT_EQ(handlers.Take(), (Labels{"first", "second"}));
    EXPECT_EQ(folder.ReadText("Report_Game.txt"), "");
}

TEST_F(FlowTest, AnUnknownKindDoesNothingOnceReportedAndTheFlowGoesOn) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    // Each unknown kind is reported only once. Forgetting the earlier reports makes this test's
    // lines appear whatever ran before it.
    ForgetReportedCommandKinds();
    Build({Flow(trig::Always, {Command(99, "unknown"), Command(cmd::Wait, "after", 0)}),
           Flow(trig::None, {Command(-3, "negative", 0)})});
    // Kind 99 still takes its 2 steps doing nothing, so "after" runs only in the third step.
    SetDurations(Run(0), {2, 0});
    EXPECT_EQ(Step(true), Labels{});
    EXPECT_EQ(Step(), Labels{});
    EXPECT_EQ(Step(), Labels{"after"});
    Run(1).Start(chara);
    EXPECT_EQ(Step(), Labels{});
    const std::string log = platform::Utf8ToCp932(folder.ReadText("Report_Game.txt"));
    EXPECT_THAT(log, t4test::SjisEq("コマンドの種類 99 は不明なので実行しません\r\n"
                                    "コマンドの種類 -3 は不明なので実行しません\r\n"));
    EXPECT_EQ(closes.count, 0);
}

TEST_F(FlowTest, ATriggerFiredByAHandlerLeavesTheRunningFlowsSlots) {
    cTestChara other;
    other.SetUp(cEdChara(), {Flow(trig::Damaged, {Command(cmd::Wait, "hurt", 0)}),
                             Flow(trig::BeforeStage, {Command(cmd::RunCode, "nested", 0, true)})});
    Build({Flow(trig::None, {Command(cmd::StageClear, "hit", 0), Command(cmd::Wait, "next", 0)})});
    std::vector<const void*> seen;
    // Inside the handler for "hit", the other character's triggers fire and its flows step. The
    // slots read just afterwards must again name this character, its run and the first command.
    handlers.also = [&](cChara& c, cCommandRun& run) {
        if (run.Command().m_Text != "hit") return;
        other.FireTrigger(trig::Damaged);
        other.FireTrigger(trig::BeforeStage);
        other.StepFlows(0);
        seen = {scene.m_pCurChara, scene.m_pCurFlow, scene.m_pCurCommand, &c};
    };
    Run(0).Start(chara);
    EXPECT_EQ(Step(), (Labels{"hit", "nested", "hurt"}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], &chara);
    EXPECT_EQ(seen[1], &Run(0));
    EXPECT_EQ(seen[2], &Run(0).m_vCommands[0]);
    EXPECT_EQ(Step(), Labels{"next"});
    EXPECT_EQ(scene.m_pCurChara, nullptr);
}

TEST_F(FlowTest, OnlyTheFirstAlwaysFlowOfAGroupRuns) {
    Build({Flow(trig::Always, {Command(cmd::Wait, "a1")}, 1), Flow(trig::Always, {Command(cmd::Wait, "a2")}, 1),
           Flow(trig::Always, {Command(cmd::Wait, "b")}, 2)});
    SetDurations(Run(0), {2});
    // Conditions may be judged several times a frame, so that only the
    // group rules keep a2 back.
    g_System.m_bOldFlowConditions = 1;
    // a2 shares group 1 with a1, so only a1 and b, in group 2, start.
    EXPECT_EQ(Step(true), (Labels{"a1", "b"}));
    // a1 ends in this step; its group is released at the end of the pass.
    EXPECT_EQ(Step(true), (Labels{"a1", "b"}));
    EXPECT_EQ(Run(0).m_bRunning, 0);
    // Not in the frame in which a1 started.
    EXPECT_EQ(Step(true), (Labels{"b"}));
    EXPECT_EQ(Run(1).m_bRunning, 0);
    // ResetFlowTries starts a new frame, and pausing a1 lets a2, next in the group, start.
    chara.ResetFlowTries();
    Run(0).Pause();
    EXPECT_EQ(Step(true), (Labels{"a2", "b"}));
    // The global flag is restored so that later tests run with the default timing.
    g_System.m_bOldFlowConditions = 0;
}

TEST_F(FlowTest, FailedConditionsWaitForTheNextFrameUnlessTheOlderTimingIsOn) {
    cEdFlow flow = Flow(trig::Always, {Command(cmd::Wait, "w", 0)});
    cEdCondition s1;
    s1.m_Kind = 2;  // stage variable S1 == 1
    s1.m_VarNumber = 1;
    s1.m_Value = 1;
    flow.m_Conditions.push_back(s1);
    Build({flow});
    for (int older = 0; older <= 1; ++older) {
        g_System.m_bOldFlowConditions = older;
        // In each round the condition fails first; the variable is then set and the flows are
        // stepped again in the same frame.
        scene.m_vStageVars.At(1) = 0;
        chara.ResetFlowTries();
        EXPECT_EQ(Step(true), Labels{});
        scene.m_vStageVars.At(1) = 1;
        // Only the older timing tries the failed flow again in that frame. Otherwise it waits
        // until ResetFlowTries starts a new frame.
        EXPECT_EQ(Step(true), older ? Labels{"w"} : Labels{}) << "older " << older;
        chara.ResetFlowTries();
        EXPECT_EQ(Step(true), Labels{"w"}) << "older " << older;
    }
    g_System.m_bOldFlowConditions = 0;
}

TEST_F(FlowTest, DyingModeStepsOnlyDeathFlowsAndDoesNotStopAtZeroHp) {
    Build({Flow(trig::None, {Command(cmd::Wait, "life")}), Flow(trig::Died, {Command(cmd::Wait, "death")}),
           Flow(trig::None, {Command(cmd::Wait, "later")})});
    for (int i = 0; i < 3; ++i) Run(i).Start(chara);
    chara.m_nHp = 0;
    // In dying mode only the Died flow steps, and 0 HP does not end the pass, so StepFlows returns
    // 0.
    EXPECT_EQ(chara.StepFlows(1), 0);
    EXPECT_EQ(handlers.Take(), Labels{"death"});
    // Outside dying mode the pass ends after the first flow that leaves no HP.
    EXPECT_EQ(chara.StepFlows(0), 1);
    EXPECT_EQ(handlers.Take(), Labels{"life"});
}

TEST_F(FlowTest, AGoneCharacterEndsThePassAndLeavesTheSlotsOfItsCaller) {
    Build({Flow(trig::None, {Command(cmd::Wait, "vanish")}), Flow(trig::None, {Command(cmd::Wait, "later")})});
    Run(0).Start(chara);
    Run(1).Start(chara);
    handlers.also = [](cChara& c, cCommandRun&) { c.m_bVanish = 1; };
    // The handler marks the character as vanished, so the pass ends after "vanish" and returns 1.
    EXPECT_EQ(chara.StepFlows(0), 1);
    EXPECT_EQ(handlers.Take(), Labels{"vanish"});
    EXPECT_EQ(scene.m_pCurChara, nullptr);
}

TEST_F(FlowTest, RunsMarkedForRemovalGoAtTheEndOfThePass) {
    Build({Flow(trig::None, {Command(cmd::Wait, "a")}, 0, 1), Flow(trig::None, {Command(cmd::Wait, "b")}, 0, 2),
           Flow(trig::None, {Command(cmd::Wait, "c")}, 0, 3)});
    for (int i = 0; i < 3; ++i) Run(i).Start(chara);
    handlers.also = [](cChara& c, cCommandRun& run) {
        if (run.Command().m_Text == "c") return;
        cFlowRun& flow = *g_pPlayScene->m_pCurFlow;
        flow.m_bRemove = 1;
        c.m_bRemovalPending = 1;
    };
    // c still runs, because removal waits for the end of the pass. After that only c remains, in
    // both the runs and the definition, renumbered to index 0.
    EXPECT_EQ(Step(), (Labels{"a", "b", "c"}));
    ASSERT_EQ(chara.m_vFlowRuns.Size(), 1);
    EXPECT_EQ(chara.m_Def.m_Flows.Size(), 1);
    EXPECT_EQ(Run(0).Flow().m_Id, 3);
    EXPECT_EQ(Run(0).m_nIndex, 0);
    EXPECT_EQ(chara.m_bRemovalPending, 0);
}

TEST_F(FlowTest, AbortStepEndsTheStepWithoutCountingIt) {
    Build({Flow(trig::None, {Command(cmd::Wait, "P", 1, true), Command(cmd::Wait, "B")})});
    Run(0).Start(chara);
    handlers.also = [](cChara&, cCommandRun& run) {
        // Aborting from P ends the step before B runs. The step is not counted, but the program
        // counter has already moved past P.
        if (run.Command().m_Text == "P") g_pPlayScene->m_pCurFlow->m_bAbortStep = 1;
    };
    EXPECT_EQ(Step(), Labels{"P"});
    EXPECT_EQ(Run(0).m_nStepCount, 0);
    EXPECT_EQ(Run(0).m_nPc, 1);
}

TEST_F(FlowTest, PausedAndTerminatedFlowsNeitherStepNorStart) {
    Build({Flow(trig::Always, {Command(cmd::Wait, "paused")}), Flow(trig::Always, {Command(cmd::Wait, "ended")})});
    // One run is paused and the other is started and then terminated, so the always-trigger starts
    // neither.
    Run(0).Pause();
    Run(1).Start(chara);
    Run(1).Terminate(chara);
    EXPECT_EQ(Step(true), Labels{});
    chara.ResetFlowTries();
    // After Resume, the paused flow starts on the next try.
    Run(0).Resume();
    EXPECT_EQ(Step(true), Labels{"paused"});
}

}  // namespace
}  // namespace t4test
