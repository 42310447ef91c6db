/*
 * Checks the character's behaviour: HP and SP changes with their gauges, landing and ceiling hits,
 * knockback, gravity and jump timing, base animation sets, edits of the flow list along with what
 * the runs keep from it, command animations, and the nearest-character search. Most tests use the
 * FlowTest fixture's chara, building flows with Build, Flow and Command and stepping them. The
 * search test builds its own list of characters. The expected values are worked by hand from the
 * rules each test names, such as six steps for each unit of command time at N = 1.
 */
#include "game/actors/chara.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/loading/game_records.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/game/actors/flow_fixture.h"

namespace t4test {
namespace {

// The knockback speed of an impact straight along one axis at N = 1: losing
// 1 per step, the character travels |impact| x 16 dots.
double KnockbackSpeed(int impact) {
    // Solves v(v + 1) / 2 = 16 |impact|, the sum v + (v - 1) + ... down to 0; impact 4 gives
    // (sqrt(513) - 1) / 2 ≈ 10.82, and 10.82 × 11.82 / 2 ≈ 64 = 4 × 16.
    const double v = (std::sqrt(std::abs(impact) * 128.0 + 1) - 1) / 2;
    // The sign of the impact gives the direction, so -20 gives the speed of 20 to the left.
    return impact < 0 ? -v : v;
}

// Each case sets the maximum HP to 10 and checks both ChangeHp's return and the HP left
// afterwards.
TEST_F(FlowTest, ChangeHpKeepsHpWithinItsRangeAndSparesTheInvincible) {
    struct Case {
        int hp, invincible, delta, force, result, after;
    };
    // An invincible character keeps its 6 unless the force argument is set; a gain stops at the
    // maximum; reaching 0, exactly or past it, returns 1, as in {6, 0, -1000, 0, 1, 0}.
    const Case cases[] = {
        {6, 1, -3, 0, 0, 6}, {6, 1, -3, 1, 0, 3}, {10, 0, 1000, 0, 0, 10},
        {6, 0, -6, 0, 1, 0}, {6, 0, -1000, 0, 1, 0}, {6, 0, 2, 0, 0, 8},
    };
    for (const Case& c : cases) {
        chara.m_Def.m_HP = 10;
        chara.m_Def.m_Invincible = static_cast<int8_t>(c.invincible);
        chara.m_nHp = c.hp;
        EXPECT_EQ(chara.ChangeHp(c.delta, c.force, 0), c.result) << c.hp << " + " << c.delta;
        EXPECT_EQ(chara.m_nHp, c.after) << c.hp << " + " << c.delta;
    }
}

TEST_F(FlowTest, TheGaugeShowsTheChangeOfHpAndSp) {
    chara.m_Def.m_HP = 10;
    chara.m_nHp = 3;
    chara.ChangeHp(1000, 0, 1);  // cut to the 7 left
    // The rise of 7 starts a 120-frame gauge whose rate matches change × 50 / maximum, here 7 × 50
    // / 10 = 35 per frame, and that divided by 60 per step.
    EXPECT_EQ(chara.m_HpGauge.timer, 120);
    EXPECT_EQ(chara.m_HpGauge.shown, 50);
    EXPECT_EQ(chara.m_HpGauge.perFrame, 35.0);
    EXPECT_EQ(chara.m_HpGauge.perStep, 35.0 * 0.016666666666666666);

    chara.m_Def.m_SP = 0;
    chara.m_nSp = 0;
    // With no maximum SP, both a gain and a loss return 1 and start no gauge.
    EXPECT_EQ(chara.ChangeSp(5, 1), 1);
    EXPECT_EQ(chara.ChangeSp(-5, 1), 1);
    EXPECT_EQ(chara.m_SpGauge.timer, 0);
    chara.m_Def.m_SP = 4;
    // With a maximum of 4, a loss of 5 from 0 returns 0 and leaves SP at 0 rather than below it.
    EXPECT_EQ(chara.ChangeSp(-5, 1), 0);
    EXPECT_EQ(chara.m_nSp, 0);
    chara.ShowHpGauge(0);
    chara.m_Def.m_HP = 0;
    chara.ShowHpGauge(-3);  // no maximum: nothing to show
    // The calls with a maximum of 0 leave the earlier shown value of 50 alone.
    EXPECT_EQ(chara.m_HpGauge.shown, 50);
}

// Both hits set the y, zero the vertical speed, set the falling and ceiling flags and start the
// flows of the block triggers they fire.
TEST_F(FlowTest, LandingAndCeilingsMoveToTheBlockRowAndFireTheirTriggers) {
    std::vector<cEdFlow> flows;
    // One waiting flow for each trigger from HitBlock through BlockBelow, so the runs that are
    // running tell which triggers fired.
    for (int t = trig::HitBlock; t <= trig::BlockBelow; ++t) flows.push_back(Flow(t, {Command(cmd::Wait, "w")}));
    struct Case {
        bool land;
        double y;
        double afterY;
        std::vector<int> started;
    };
    const Case cases[] = {
        {true, 72, 40, {trig::HitBlock, trig::BlockAboveOrBelow, trig::BlockBelow}},  // bottom 95 -> 63
        {false, 40.5, 64.5, {trig::HitBlock, trig::BlockAboveOrBelow, trig::BlockAbove}},
    };
    for (const Case& c : cases) {
        cEdChara def;
        def.m_Flows.assign(flows.begin(), flows.end());
        chara.SetUp(def, {}, 400, c.y);
        // The y is written directly after SetUp and then clamped, as every direct move in these
        // tests is, so m_dBottom follows it 23 dots lower.
        chara.m_dY = c.y;
        chara.ClampY();
        // A downward speed that both kinds of hit must reset to 0.
        chara.m_dVy = 3;
        // Landing from y 72 ends at y 40 with falling cleared; a ceiling hit from 40.5 ends at
        // 64.5 with the character falling and the ceiling flag set.
        c.land ? chara.Land() : chara.HitCeiling();
        EXPECT_EQ(chara.m_dY, c.afterY);
        EXPECT_EQ(chara.m_dBottom, c.afterY + 23);
        EXPECT_EQ(chara.m_dVy, 0);
        EXPECT_EQ(chara.m_bFalling, c.land ? 0 : 1);
        EXPECT_EQ(chara.m_bCeilingHit, c.land ? 0 : 1);
        std::vector<int> started;
        for (const cFlowRun& run : chara.m_vFlowRuns)
            if (run.m_bRunning) started.push_back(run.Trigger());
        // The started triggers are read in flow order, the order in which they were pushed.
        EXPECT_EQ(started, c.started) << (c.land ? "land" : "ceiling");
    }
}

// KnockbackFrom takes the resistance off the impact's size, keeps the sign, caps the result at 20
// and gives the matching speed; an impact at or below the resistance gives none.
TEST_F(FlowTest, KnockbackIsReducedByResistanceAndCapped) {
    struct Case {
        int impact, resistance;
        double expected;
    };
    // -30 against 3 leaves 27, capped at 20; 6 against 2 leaves 4; 5 against 7 and -2 against 2
    // leave nothing.
    const Case cases[] = {{5, 7, 0}, {-30, 3, KnockbackSpeed(-20)}, {30, 0, KnockbackSpeed(20)}, {6, 2, KnockbackSpeed(4)},
                          {-2, 2, 0}};
    for (const Case& c : cases) {
        chara.m_dForcedVx = 0;
        // A leftward inertial speed that only a rightward knockback clears.
        chara.m_dInertiaVx = -1;
        chara.m_Def.m_KnockbackResist = static_cast<int8_t>(c.resistance);
        chara.KnockbackFrom(c.impact, 1, 0);
        EXPECT_DOUBLE_EQ(chara.m_dForcedVx, c.expected) << c.impact << " against " << c.resistance;
        // An inertial speed against the knockback is dropped.
        EXPECT_EQ(chara.m_dInertiaVx, c.expected > 0 ? 0 : -1) << c.impact << " against " << c.resistance;
    }
    // An attacker moving left with body knockback 4 pushes the victim left at the speed of an
    // impact of -4.
    cTestChara attacker;
    attacker.m_Def.m_BodyKnockback = 4;
    attacker.m_dVx = -2;
    attacker.m_dVy = 1;  // below the air grace times gravity: a walking attacker counts as level
    chara.m_Def.m_KnockbackResist = 0;
    chara.KnockbackByChara(attacker);
    EXPECT_DOUBLE_EQ(chara.m_dForcedVx, KnockbackSpeed(-4));
    EXPECT_EQ(chara.m_dForcedVy, 0);
}

TEST_F(FlowTest, GravityAndVerticalKnockback) {
    chara.m_dVy = 1;
    chara.ApplyCharaGravity();
    // Gravity adds 0.4 a step, so 1 becomes 1.4.
    EXPECT_DOUBLE_EQ(chara.m_dVy, 1.4);
    chara.m_dForcedVy = -2;
    chara.ApplyCharaGravity();  // a knockback upwards suspends gravity
    EXPECT_DOUBLE_EQ(chara.m_dVy, 1.4);
    chara.ApplyKnockbackY();  // replaces what the previous knockback gave
    // 1.4 with the forced -2 gives -0.6.
    EXPECT_DOUBLE_EQ(chara.m_dVy, -0.6);
    chara.DecayKnockbackY();
    // Each decay moves the forced speed 1 toward zero, so -2 becomes -1.
    EXPECT_DOUBLE_EQ(chara.m_dForcedVy, -1);
    chara.m_dForcedVy = 0.5;
    chara.DecayKnockbackY();
    // A forced speed smaller than 1 goes straight to 0 rather than past it.
    EXPECT_EQ(chara.m_dForcedVy, 0);
}

TEST_F(FlowTest, JumpRunsTakeTheirSpeedAndTimeFromTheHeight) {
    cEdCommand jump = Command(cmd::Jump, "jump", 9);
    jump.m_Params.assign(5, 0);
    jump.m_Params[2] = 4;  // half blocks
    // Control 0 and 1 are both tried; only the speed differs between them.
    for (int control = 0; control <= 1; ++control) {
        cEdChara def;
        def.m_Control = static_cast<int8_t>(control);
        Build({Flow(trig::None, {jump})}, def);
        cCommandRun& run = Run(0).m_vCommands[0];
        // v = (-g - sqrt(g (8 x 64 + g))) / 2 with g = 0.4, x 0.98 for the hero.
        EXPECT_NEAR(run.m_dSpeed, control == 0 ? -7.211 : -7.358, 0.001);
        // A time of 4 at six steps for each unit gives the duration of 24.
        EXPECT_EQ(run.Command().m_Time, control == 0 ? 4 : 4);
        EXPECT_EQ(run.m_nDuration, 24);
    }
    // At 0.4 a step, the rise from -7.358 takes 7.358 / 0.4 ≈ 18.4 steps, counted as 19.
    EXPECT_EQ(cChara::RiseSteps(-7.358), 19);
}

TEST_F(FlowTest, BaseAnimationSetsLoopTheirPatterns) {
    cEdAnimeSet set;
    // Pattern 3 is held for 2 and pattern 4 for 1; the base set's table ends the pattern list with
    // a loop entry.
    set.m_vAnime[0] = MakeAnime({{3, 2}, {4, 1}});
    AnimeTablesScope tables({}, {set});
    chara.SetBaseAnimeSet(1, 0);
    const cAnimTable& table = chara.m_Anime.Table();
    ASSERT_EQ(table.Size(), 4);
    ASSERT_EQ(table[0].Size(), 3);
    EXPECT_EQ(table[0][0].frame, 3);
    // Durations are multiplied by 6, so 2 becomes 12.
    EXPECT_EQ(table[0][0].duration, 12);
    EXPECT_EQ(table[0][2].frame, kAnimLoop);
    // One advance puts the timer at 1, which the next calls show to be kept or reset.
    chara.m_Anime.Advance();
    chara.SetBaseAnimeSet(1, 0);  // the same set: not even the position changes
    EXPECT_EQ(chara.m_Anime.Timer(), 1);
    chara.SetBaseAnimeSet(1, 1);
    EXPECT_EQ(chara.m_Anime.Timer(), 0);
    EXPECT_EQ(closes.count, 0);
}

TEST_F(FlowTest, FlowsAreInsertedAppendedAndRemovedById) {
    Build({Flow(trig::None, {Command(cmd::Wait, "a")}, 0, 1), Flow(trig::None, {Command(cmd::Wait, "b")}, 0, 2)});
    const cSafeVector<cEdFlow> added = {Flow(trig::None, {Command(cmd::Wait, "x")}, 0, 3),
                                        Flow(trig::None, {Command(cmd::Wait, "y")}, 0, 3)};
    // Inserting at 1 puts x and y between a and b; position 7 lies past the four flows, and the
    // pair goes to the end.
    chara.SetFlows(added, 0, 1, 1);
    chara.SetFlows(added, 0, 1, 7);
    std::vector<std::string> order;
    // Each run must point at its own flow and command in the grown definition, with m_nIndex equal
    // to its position, after the insertions moved the elements.
    for (int i = 0; i < chara.m_vFlowRuns.Size(); ++i) {
        EXPECT_EQ(Run(i).m_pFlow, &chara.m_Def.m_Flows[i]);
        EXPECT_EQ(Run(i).m_vCommands[0].m_pCommand, &chara.m_Def.m_Flows[i].m_Commands[0]);
        EXPECT_EQ(Run(i).m_nIndex, i);
        order.push_back(Run(i).m_vCommands[0].Command().m_Text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "x", "y", "b", "x", "y"}));
    // Serials count on in the order the runs were made, not by position: the first x has 2 and the
    // second has 4.
    EXPECT_EQ(Run(1).m_nSerial, 2);
    EXPECT_EQ(Run(4).m_nSerial, 4);

    // An unknown ID removes nothing and returns -1.
    EXPECT_EQ(chara.RemoveFlowsById(9), -1);
    EXPECT_EQ(chara.m_vFlowRuns.Size(), 6);
    // ID 3 removes all four copies of x and y at once and returns 1, and b is re-indexed to 1.
    EXPECT_EQ(chara.RemoveFlowsById(3), 1);
    ASSERT_EQ(chara.m_vFlowRuns.Size(), 2);
    EXPECT_EQ(chara.m_Def.m_Flows.Size(), 2);
    EXPECT_EQ(Run(1).Flow().m_Id, 2);
    EXPECT_EQ(Run(1).m_nIndex, 1);
    // ID 0 removes every flow left and returns 0.
    EXPECT_EQ(chara.RemoveFlowsById(0), 0);
    EXPECT_TRUE(chara.m_vFlowRuns.empty());
    EXPECT_TRUE(chara.m_Def.m_Flows.empty());
}

// The runs keep what their steps and the triggers read (the triggers the
// runs answer, each command's kind, parallel flag, waiting, movement record
// and flags, whether any command has an animation); after every change of
// the flow list each is held to the definition read plainly.
TEST_F(FlowTest, WhatTheRunsKeepFollowsEveryChangeOfTheFlowList) {
    AnimeTablesScope tables({MakeAnime({{1, 1}, {2, 1}}, 1)});
    cEdCommand move = Command(cmd::StraightMove, "move");
    move.NewMove().m_KeepFacing = 1;
    move.GetMove()->m_NoMoveAnime = 2;
    cEdCommand turn = Command(cmd::GroundTurnMove, "turn");
    turn.NewMove().m_Inertia = 1;
    cEdCommand animated = Command(cmd::Wait, "animated");
    animated.m_Anime = 1;
    // The always-flow has a parallel wait and the move, the second flow has a message, and the
    // third uses trigger 40, past the 32 bits of m_nLiveTriggers.
    Build({Flow(trig::Always, {Command(cmd::Wait, "side", 1, true), move}, 0, 1),
           Flow(trig::HitBlock, {CommandWith(cmd::Message, {})}, 0, 2), Flow(40, {Command(cmd::Wait, "odd")}, 0, 3)});
    auto expectKept = [&](const cChara& c, const char* after) {
        // Triggers -1 through 41 include ones with no flow at both ends of the range.
        for (int t = -1; t <= 41; ++t) {
            bool plain = false;
            for (const cEdFlow& f : c.m_Def.m_Flows) plain = plain || f.m_Trigger == t;
            EXPECT_EQ(c.HasFlowOf(t), plain) << after << ", trigger " << t;
            // Nothing was tried since: a fire of every trigger with a flow
            // goes on past the inline test.
            if (t >= 0 && t < 32) {
                EXPECT_EQ((c.m_nLiveTriggers >> t & 1) != 0, plain) << after << ", trigger " << t;
            }
        }
        bool animations = false;
        ASSERT_EQ(c.m_vFlowRuns.Size(), c.m_Def.m_Flows.Size()) << after;
        for (int i = 0; i < c.m_vFlowRuns.Size(); ++i) {
            const cEdFlow& flow = c.m_Def.m_Flows[i];
            ASSERT_EQ(c.m_vFlowRuns[i].m_vCommands.Size(), flow.m_Commands.Size()) << after;
            for (int j = 0; j < flow.m_Commands.Size(); ++j) {
                const cEdCommand& command = flow.m_Commands[j];
                const cCommandRun& run = c.m_vFlowRuns[i].m_vCommands[j];
                // The command pointer must lead into this character's own definition, so a copy's
                // runs may not point into the source.
                EXPECT_EQ(run.m_pCommand, &command) << after;
                EXPECT_EQ(run.Kind(), command.m_Kind) << after;
                EXPECT_EQ(run.Parallel(), command.m_Parallel != 0) << after;
                // The only message here waits for nothing (its parameters are 0).
                EXPECT_EQ(run.HoldingMessage(), command.m_Kind == cmd::Message) << after;
                EXPECT_EQ(run.Move(), command.GetMove()) << after;
                const cEdMove* m = command.GetMove();
                EXPECT_EQ(run.KeepsFacing(), m && m->m_KeepFacing != 0) << after;
                EXPECT_EQ(run.Inertial(), m && m->m_Inertia != 0) << after;
                EXPECT_EQ(run.NoMoveAnime(), m ? m->m_NoMoveAnime : 0) << after;
                animations = animations || command.m_Anime != 0;
            }
        }
        // m_bAnyScheduled is set exactly when some command has an animation.
        EXPECT_EQ(c.m_bAnyScheduled != 0, animations) << after;
    };
    expectKept(chara, "built");
    const cSafeVector<cEdFlow> added = {Flow(trig::BlockLeft, {move, animated}, 0, 4),
                                        Flow(trig::BlockRight, {turn}, 0, 5)};
    chara.SetFlows(added, 0, 1, 0);
    expectKept(chara, "inserted");
    {
        // The copies live in a scope and are destroyed before the source changes again.
        const cTestChara copy(chara);
        expectKept(copy, "copied");
        cTestChara assigned;
        assigned = chara;
        expectKept(assigned, "assigned");
    }
    // Removing the run at 2 also removes its flow, since the sizes are held equal.
    chara.RemoveFlowRun(2);
    expectKept(chara, "one removed");
    chara.RemoveFlowsById(1);
    expectKept(chara, "removed by ID");
    chara.RemoveFlowsById(0);
    expectKept(chara, "all removed");
    // A character whose commands had no animation starts the added one's.
    chara.SetFlows(added, 0, 1);
    expectKept(chara, "appended");
    // Starting the first appended flow and stepping once gives one running animation entry.
    Run(0).Start(chara);
    chara.StepFlows(0);
    EXPECT_EQ(chara.m_lstRunAnimes.size(), 1u);
}

// The always-flows are fired in every sub-step and tried once a frame: a
// flow that joins the list after its trigger was tried in the frame may
// still start in that frame, as before it.
TEST_F(FlowTest, AFlowThatJoinsAfterItsTriggerWasTriedMayStartInTheSameFrame) {
    Build({Flow(trig::Always, {Command(cmd::Wait, "first")})});
    chara.FireTrigger(trig::Always);
    // The first fire in the frame starts the flow.
    EXPECT_EQ(Run(0).m_bRunning, 1);
    chara.FireTrigger(trig::Always);
    // The new flow joins after Always was fired twice this frame.
    chara.SetFlows({Flow(trig::Always, {Command(cmd::Wait, "joined")})}, 0, 1);
    chara.FireTrigger(trig::Always);
    // A third fire still starts it, and Step runs both waits in list order.
    EXPECT_EQ(Run(1).m_bRunning, 1);
    EXPECT_EQ(Step(), (Labels{"first", "joined"}));
}

TEST_F(FlowTest, CommandAnimationsMeetTheCommandsStart) {
    // A lead-in of one tenth (6 frames) before the action pattern.
    AnimeTablesScope tables({MakeAnime({{1, 1}, {2, 1}, {3, 1}}, 1)});
    cEdCommand animated = Command(cmd::Wait, "act", 3);
    animated.m_Anime = 1;
    // Flow 0 waits 2 units, which is 12 steps, before the animated command; flow 1 begins with it.
    Build({Flow(trig::None, {Command(cmd::Wait, "wait", 2), animated}), Flow(trig::None, {animated})});
    ASSERT_EQ(Run(0).m_vSchedule.Size(), 1);
    const sScheduledAnime& late = Run(0).m_vSchedule[0];
    // The 6-step lead-in starts 6 steps before the command at step 12, and the command's time of 3
    // gives 18 steps.
    EXPECT_EQ(late.startStep, 6);
    EXPECT_EQ(late.skipped, 0);
    EXPECT_EQ(late.length, 6);
    EXPECT_EQ(late.commandTime, 18);
    EXPECT_EQ(late.hold, 1);
    const sScheduledAnime& first = Run(1).m_vSchedule[0];
    EXPECT_EQ(first.startStep, 0);
    // In flow 1 the lead-in would start before step 0, so all 6 of its steps are skipped and none
    // is played.
    EXPECT_EQ(first.skipped, 6);
    EXPECT_EQ(first.length, 0);

    Run(1).Start(chara);
    chara.StepFlows(0);
    ASSERT_EQ(chara.m_lstRunAnimes.size(), 1u);
    const sRunAnime& skipped = chara.m_lstRunAnimes.front();
    EXPECT_EQ(skipped.anime.Position(), 1);  // the lead-in skipped to the action pattern
    // The action pattern's duration takes in the 6 skipped steps.
    EXPECT_EQ(skipped.anime.Table()[0][1].duration, 6 + 17);  // held while the command runs
    EXPECT_EQ(skipped.serial, Run(1).m_nSerial);

    Run(0).Start(chara);
    // Six steps reach step 6 without adding an entry; the seventh adds it.
    for (int step = 0; step < 6; ++step) chara.StepFlows(0);
    EXPECT_EQ(chara.m_lstRunAnimes.size(), 1u);
    chara.StepFlows(0);
    ASSERT_EQ(chara.m_lstRunAnimes.size(), 2u);
    // The new entry counts down the 6-step lead-in and is marked as being in it.
    EXPECT_EQ(chara.m_lstRunAnimes.back().countdown, 6);
    EXPECT_EQ(chara.m_lstRunAnimes.back().leadIn, 1);

    // Pausing drops the entries whose lead-in and command time are over.
    chara.m_lstRunAnimes.front().countdown = -18;
    // Pausing flow 1 drops its spent entry; pausing flow 0 marks its own entry as paused.
    chara.PauseRunAnimations(Run(1).m_nSerial);
    chara.PauseRunAnimations(Run(0).m_nSerial);
    ASSERT_EQ(chara.m_lstRunAnimes.size(), 1u);
    EXPECT_EQ(chara.m_lstRunAnimes.front().paused, 1);
    chara.ResumeRunAnimations(Run(0).m_nSerial);
    EXPECT_EQ(chara.m_lstRunAnimes.front().paused, 0);
    chara.RemoveRunAnimations(Run(0).m_nSerial);
    EXPECT_TRUE(chara.m_lstRunAnimes.empty());
    EXPECT_EQ(closes.count, 0);
}

TEST(CharaSearch, TheNearestCharacterOnScreenFirstTheEarlierOnATie) {
    CloseHookCounter closes;
    cTestPlayScene scene;
    std::vector<cTestChara> charas(4);
    cCharaList list;
    // Chara 3 sits 1 dot from the search point but is off screen.
    const int centres[4][2] = {{100, 100}, {60, 100}, {140, 100}, {101, 100}};
    for (int i = 0; i < 4; ++i) {
        cTestChara& c = charas[i];
        c.m_nId = i;
        c.m_bPresent = 1;
        c.m_bOnScreen = i != 3;
        c.m_nGraphicWidth = c.m_nGraphicHeight = 32;
        // A 32-dot square around each centre.
        c.m_rcScreen = {centres[i][0] - 16, centres[i][1] - 16, centres[i][0] + 15, centres[i][1] + 15};
        list.push_back(&c);
    }
    auto nearest = [&](int mode, int excludeId = 0, int id = 0) {
        cChara* c = cGameObject::FindNearestChara(100, 100, list, mode, 0, 0, excludeId, 0, 0, 0, id);
        return c ? c->m_nId : -1;
    };
    // Chara 0 sits on the point, at distance 0.
    EXPECT_EQ(nearest(0), 0);
    EXPECT_EQ(nearest(1), 0);
    // Charas 1 and 2 are both 40 dots away, so the list order decides.
    EXPECT_EQ(nearest(0, 1, 0), 1);  // ties (1 and 2 are 40 away): the earlier
    // Mode 7 finds no one.
    EXPECT_EQ(nearest(7), -1);
    // Chara 0 is dead, 1 is not present and 2 has invincibility 2; modes 2, 0 and 1 then pick 2, 2
    // and 3.
    charas[0].m_bDead = 1;
    charas[1].m_bPresent = 0;
    charas[2].m_Def.m_Invincible = 2;
    EXPECT_EQ(nearest(2), 2);
    EXPECT_EQ(nearest(0), 2);
    EXPECT_EQ(nearest(1), 3);
    EXPECT_EQ(cGameObject::FindNearestChara(100, 100, list, 0, 0, 0, 0, 0, 1, 0, 0)->m_nId, 3);  // off screen at last
    EXPECT_EQ(cGameObject::FindFirstChara(list, 0, 0, 0, 0, 1, 0, 0)->m_nId, 1);  // presence is not asked
    charas[3].m_Def.m_CharaId = 5;
    // Only chara 3 has chara ID 5.
    EXPECT_EQ(cGameObject::FindFirstChara(list, 1, 5, 0, 0, 0, 0, 0)->m_nId, 3);
    EXPECT_EQ(closes.count, 0);
}

}  // namespace
}  // namespace t4test
