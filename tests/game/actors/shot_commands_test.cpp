// The shot, sword, summon and flow-operation commands run from flows.
#include "game/actors/shot_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/actors/chara.h"
#include "game/actors/play_scene_base.h"
#include "model/command.h"
#include "tests/game/actors/flow_fixture.h"
#include "tests/game/actors/shot_fixture.h"

namespace t4test {
namespace {

// A command of a kind that creates something, with its own shot settings.
cEdCommand Creating(int kind, int tenths, int sound, int onScreenOnly) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Time = static_cast<int16_t>(tenths);
    c.m_Sound = static_cast<int16_t>(sound);
    c.m_SoundOnScreenOnly = static_cast<int8_t>(onScreenOnly);
    c.NewShot() = ShotDef();
    c.GetShot()->m_Formation = 4;  // one shot from the user's centre
    return c;
}

class CreateCommandTest : public ShotTest {
protected:
    // Runs a flow of the one command on the user for `steps` steps.
    void Run(const cEdCommand& command, int steps) {
        cEdChara def;
        def.m_Faction = 1;
        user.SetUp(def, {Flow(trig::None, {command})});
        user.m_nId = 100;
        Place(user, 100, 200);
        user.m_vFlowRuns.At(0).Start(user);
        for (int i = 0; i < steps; ++i) user.StepFlows(0);
        EXPECT_EQ(user.m_vFlowRuns.At(0).m_bRunning, 0);
    }
};

TEST_F(CreateCommandTest, ShotsAndSummonsActOncePerRepeatPeriodASwordOnce) {
    SwordTableScope swords({SwordType(1, 16, 16, 1)});
    g_CommonPalette.m_Charas.assign(2, cEdChara());  // entry 1: a computer character
    struct Case {
        int kind, steps;
        int shots, summons;  // after a command of 4 tenths
    };
    const Case cases[] = {{cmd::Shot, 1, 3, 0}, {cmd::Shot, 2, 3, 0}, {cmd::SummonChara, 1, 0, 3},
                          {cmd::Sword, 1, 1, 0}, {cmd::Sword, 3, 1, 0}};
    for (const Case& c : cases) {
        Start(c.steps);
        scene->npcs.push_back(&user);
        cEdCommand command = Creating(c.kind, 4, 5, 0);
        command.GetShot()->m_SummonEntry = 1;
        Run(command, 4 * 6 * c.steps);
        EXPECT_EQ(static_cast<int>(scene->m_lstShots.size()), c.shots) << c.kind << " at N = " << c.steps;
        EXPECT_EQ(scene->CallCount("SummonChara"), c.summons) << c.kind;
        EXPECT_EQ(scene->CallCount("PlayUserSe"), c.shots + c.summons) << c.kind;
        EXPECT_EQ(scene->calls.back().name, c.kind == cmd::SummonChara ? "SummonChara" : "PlayUserSe");
        for (const cShotObject& s : scene->m_lstShots) EXPECT_EQ(s.m_bIsShot, c.kind == cmd::Shot ? 1 : 0);
    }
}

TEST_F(CreateCommandTest, AUserOffScreenPlaysNoSoundWhenTheCommandSaysSo) {
    for (int onScreenOnly : {1, 0}) {
        Start(1);
        cEdCommand command = Creating(cmd::Shot, 0, 5, onScreenOnly);
        user.SetUp(cEdChara(), {Flow(trig::None, {command})});
        Place(user, 900, 200);  // right of the view
        user.m_vFlowRuns.At(0).Start(user);
        user.StepFlows(0);
        EXPECT_EQ(scene->m_lstShots.size(), 1u);
        EXPECT_EQ(scene->CallCount("PlayUserSe"), onScreenOnly ? 0 : 1);
    }
}

// The shots and swords in play cover the bound's 16-dot squares: a shot
// command adds nothing and a sword command's swing is lost (their sounds
// still play); a shot taken out of play makes room for one plain shot again,
// and the first shot of a launch that reaches the bound ends the launch.
TEST_F(CreateCommandTest, AtTheBoundOfShotsInPlayNothingMoreIsAdded) {
    SwordTableScope swords({SwordType(1, 16, 16, 1)});
    Start(1);
    cEdShot plain = ShotDef();
    for (int64_t i = 0; i < cPlaySceneBase::kMaxShotSquares; ++i) {
        cShotObject shot;
        shot.Init(scene->m_nNextObjectId++, user, kShotKind, plain, sLaunchRecord());
        scene->AddShotToScene(std::move(shot));
    }
    const std::size_t full = scene->m_lstShots.size();
    for (int kind : {cmd::Shot, cmd::Sword}) {
        Run(Creating(kind, 0, 5, 0), 1);
        EXPECT_EQ(scene->m_lstShots.size(), full) << kind;
    }
    EXPECT_EQ(scene->CallCount("PlayUserSe"), 2);

    scene->RemoveShot(scene->m_lstShots.begin());
    cEdCommand ring = Creating(cmd::Shot, 0, 0, 0);
    ring.GetShot()->m_Count = 3;
    Run(ring, 1);
    EXPECT_EQ(scene->m_lstShots.size(), full);

    scene->ClearShots();
    Run(ring, 1);
    EXPECT_EQ(scene->m_lstShots.size(), 3u);
}

// ---- flow operations ----

cEdCommand FlowOp(int operation, int target, int id = 0) {
    cEdCommand c = Command(cmd::FlowOperation, "op");
    c.m_Params.assign({operation, target, id});
    return c;
}

class FlowOperationTest : public FlowTest {
protected:
    FlowOperationTest() {
        handlers.also = [](cChara& c, cCommandRun& run) {
            if (run.Command().m_Kind == cmd::FlowOperation) CmdFlowOperation(c, run);
        };
    }
    // Every command lasts one step.
    void OneStepEach() {
        for (cFlowRun& run : chara.m_vFlowRuns)
            for (cCommandRun& c : run.m_vCommands) c.m_nDuration = 1;
    }
};

TEST_F(FlowOperationTest, StoppingThisFlowEndsItAtOnce) {
    Build({Flow(trig::None, {FlowOp(1, 0), Command(cmd::Wait, "after")})});
    Run(0).Start(chara);
    EXPECT_EQ(Step(), Labels{"op"});
    EXPECT_EQ(Run(0).m_bRunning, 0);
    EXPECT_EQ(Step(), Labels{});
}

TEST_F(FlowOperationTest, StartingEveryOtherFlowRestartsThemAsTheyAre) {
    Build({Flow(trig::None, {Command(cmd::Wait, "a1"), Command(cmd::Wait, "a2")}),
           Flow(trig::None, {Command(cmd::Wait, "paused")}), Flow(trig::None, {Command(cmd::Wait, "ended")}),
           Flow(trig::None, {FlowOp(0, 1)})});
    OneStepEach();
    Run(0).Start(chara);
    EXPECT_EQ(Step(), Labels{"a1"});
    Run(1).Start(chara);
    Run(1).Pause();
    Run(2).Terminate(chara);
    Run(3).Start(chara);
    EXPECT_EQ(Step(), (Labels{"a2", "op"}));
    EXPECT_EQ(Run(0).m_bRunning, 1);
    EXPECT_EQ(Run(1).m_bRunning, 1);
    EXPECT_EQ(Run(1).m_bPaused, 1);
    EXPECT_EQ(Run(2).m_bRunning, 1);
    EXPECT_EQ(Step(), Labels{"a1"});  // from its first command; the paused and the ended stay still
}

TEST_F(FlowOperationTest, EachOperationOnTheFlowsOfAnId) {
    // Stopped for good, a flow stays running but is never stepped again.
    struct Case {
        int operation;
        int running, paused, terminated, flows;
    };
    const Case cases[] = {{0, 1, 0, 0, 3}, {1, 0, 0, 0, 3}, {2, 1, 1, 0, 3},
                          {3, 1, 0, 0, 3}, {4, 1, 0, 0, 2}, {5, 1, 0, 1, 3}, {9, 1, 1, 0, 3}};
    for (const Case& c : cases) {
        // Flow 1 has the ID 2; flow 2 has none.
        Build({Flow(trig::None, {FlowOp(c.operation, 2, 2)}),
               Flow(trig::None, {Command(cmd::Wait, "y1"), Command(cmd::Wait, "y2")}, 0, 2),
               Flow(trig::None, {Command(cmd::Wait, "z")}, 0, 0)});
        OneStepEach();
        for (int i = 0; i < 3; ++i) Run(i).Start(chara);
        Run(1).Pause();
        if (c.operation != 3 && c.operation != 9) Run(1).Resume();
        Step();
        ASSERT_EQ(chara.m_vFlowRuns.Size(), c.flows) << c.operation;
        const cFlowRun& z = chara.m_vFlowRuns.back();
        EXPECT_EQ(z.Flow().m_Commands.At(0).m_Text, "z") << c.operation;
        EXPECT_EQ(z.m_bPaused + z.m_bTerminated, 0) << "a flow without an ID is never matched";
        if (c.flows < 3) continue;
        EXPECT_EQ(Run(1).m_bRunning, c.running) << c.operation;
        EXPECT_EQ(Run(1).m_bPaused, c.paused) << c.operation;
        EXPECT_EQ(Run(1).m_bTerminated, c.terminated) << c.operation;
    }
}

TEST_F(FlowOperationTest, AnIdOfZeroMatchesNoFlow) {
    Build({Flow(trig::None, {FlowOp(1, 2, 0), Command(cmd::Wait, "next")}),
           Flow(trig::None, {Command(cmd::Wait, "z")})});
    OneStepEach();
    Run(0).Start(chara);
    Run(1).Start(chara);
    EXPECT_EQ(Step(), (Labels{"op", "z"}));
    EXPECT_EQ(Step(), Labels{"next"});
}

}  // namespace
}  // namespace t4test
