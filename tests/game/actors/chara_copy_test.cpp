/*
 * Tests how a character keeps its links and moves: a copy that runs flows on its own commands,
 * centring on a screen point, taking the hero as its target, unlinking on erase, and aiming a
 * command run. The FlowTest fixture supplies the character under test, the scene, and the handlers
 * that record which command text ran. Each check traces its expected numbers from the screen
 * rectangle and the graphic size set in the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/chara.h"
#include "tests/game/actors/flow_fixture.h"

namespace t4test {
namespace {

// Assign copies the rider list and the target pointer as they are, but leaves the target's
// targeter list unchanged.
TEST_F(FlowTest, AnAssignedCopyRunsItsOwnFlows) {
    cTestChara rider, target;
    Build({Flow(trig::None, {Command(cmd::Wait, "source")})});
    chara.m_vRiders.push_back(&rider);
    chara.m_pTarget = &target;
    target.m_vTargeters.push_back(&chara);
    chara.m_nHp = 7;

    cTestChara copy;
    copy.Assign(chara);
    EXPECT_EQ(copy.m_nHp, 7);
    EXPECT_EQ(copy.m_vRiders, std::vector<cChara*>{&rider});
    EXPECT_EQ(copy.m_pTarget, &target);
    EXPECT_EQ(target.m_vTargeters, std::vector<cChara*>{&chara});  // the other side is left alone

    // The copy's flow run points into the copy's own definition, so changing the copy's command
    // text shows up only in the copy's steps, and the source still runs "source".
    copy.m_Def.m_Flows[0].m_Commands[0].m_Text = "copy";
    EXPECT_EQ(copy.m_vFlowRuns[0].m_pFlow, &copy.m_Def.m_Flows[0]);
    copy.m_vFlowRuns[0].Start(copy);
    copy.StepFlows(0);
    EXPECT_EQ(handlers.Take(), Labels{"copy"});
    Run(0).Start(chara);
    EXPECT_EQ(Step(), Labels{"source"});

    // A copy-constructed character also points its command runs at its own commands.
    const cTestChara constructed(chara);
    EXPECT_EQ(constructed.m_vFlowRuns[0].m_vCommands[0].m_pCommand, &constructed.m_Def.m_Flows[0].m_Commands[0]);
}

TEST_F(FlowTest, CentringMovesByTheDistanceToTheScreenCentre) {
    chara.m_dX = 500;
    chara.m_dY = 500;
    chara.m_nWidth = chara.m_nHeight = 16;
    chara.m_rcScreen = {90, 40, 110, 60};
    chara.m_nGraphicWidth = chara.m_nGraphicHeight = 21;
    // The screen rectangle starts at 90 and half the graphic width of 21 is 10, so the centre is
    // 100: centring on 100 does not move, and centring on 110 moves by 10.
    chara.SetCentreX(100);
    EXPECT_EQ(chara.m_dX, 500);
    chara.SetCentreX(110);
    EXPECT_EQ(chara.m_dX, 510);
    // The value 525 is the new x of 510 plus the width of 16, less one.
    EXPECT_EQ(chara.m_dRight, 525);  // clamped, so right follows
    cCommandRun run;
    run.m_dVx = 3;
    run.m_dVy = 4;
    // The screen rectangle is not updated, so x stays on centre 100, while y moves from 40 + 10 =
    // 50 to 45, a shift of -5; the run's velocity is zeroed.
    chara.SetCentreAndReset(100, 45, run);
    EXPECT_EQ(chara.m_dX, 510);
    EXPECT_EQ(chara.m_dY, 495);
    EXPECT_EQ(run.m_dVx, 0);
    EXPECT_EQ(run.m_dVy, 0);
}

TEST_F(FlowTest, TheHeroBecomesEveryCharactersTargetOnce) {
    cTestChara hero;
    scene.hero = &hero;
    chara.InitForStage(nullptr, 0, 0, 0);
    // Calling InitForStage twice must not list the character twice among the hero's targeters.
    chara.InitForStage(nullptr, 0, 0, 0);
    EXPECT_EQ(chara.m_pTarget, &hero);
    EXPECT_EQ(hero.m_vTargeters, std::vector<cChara*>{&chara});
}

TEST_F(FlowTest, AnErasedCharacterLeavesNoLinkBehind) {
    cTestChara carrier, rider1, rider2, targeter, target, other;
    chara.m_nId = 5;
    chara.m_nFaction = 2;
    for (cTestChara* c : {&carrier, &rider1, &rider2, &targeter, &target, &other, &chara})
        scene.m_vFactionCharas.At(c == &chara ? 2 : 1).push_back(c);
    // The carrier lists the character twice, and the erase removes both entries while keeping the
    // order of the others.
    carrier.m_vRiders = {&rider1, &chara, &other, &chara};
    chara.m_bRidingBlockChara = 1;
    chara.m_vRiders = {&rider1, &rider2};
    rider1.m_nCarrierId = rider2.m_nCarrierId = 5;
    targeter.m_pTarget = &chara;
    chara.m_vTargeters = {&targeter};
    chara.m_pTarget = &target;
    target.m_vTargeters = {&other, &chara};

    EraseChara(chara);
    EXPECT_EQ(rider1.m_nCarrierId, kNoCarrier);
    EXPECT_EQ(rider2.m_nCarrierId, kNoCarrier);
    EXPECT_EQ(carrier.m_vRiders, (std::vector<cChara*>{&rider1, &other}));
    EXPECT_EQ(targeter.m_pTarget, nullptr);
    EXPECT_EQ(target.m_vTargeters, std::vector<cChara*>{&other});
    EXPECT_TRUE(scene.m_vFactionCharas.At(2).empty());
    // Only the erased character leaves faction 2's list; the six characters in faction 1 stay.
    EXPECT_EQ(scene.m_vFactionCharas.At(1).size(), 6u);
}

TEST_F(FlowTest, ACommandRunAimsAtItsTargetPointAndStopsThere) {
    cEdCommand move = Command(cmd::ChargeMove, "charge");
    cEdMove& params = move.NewMove();
    cCommandRun run;
    run.m_pCommand = &move;
    run.m_nTargetX = 5;
    run.m_nTargetY = -4;
    chara.m_rcScreen = {100, 200, 131, 231};
    chara.m_nGraphicWidth = chara.m_nGraphicHeight = 32;
    struct Case {
        int noHorizontal, noVertical, x, y;
    };
    // The target point is the rectangle's corner plus half the graphic size of 32, plus the run's
    // offsets: 100 + 16 + 5 = 121 and 200 + 16 - 4 = 212. A set flag leaves that coordinate at -1,
    // except when both flags are set, where x is still written.
    const Case cases[] = {{0, 0, 121, 212}, {0, 1, 121, -1}, {1, 0, -1, 212}, {1, 1, 121, -1}};
    for (const Case& c : cases) {
        params.m_NoHorizontal = static_cast<int8_t>(c.noHorizontal);
        params.m_NoVertical = static_cast<int8_t>(c.noVertical);
        int x = -1, y = -1;
        chara.TargetPoint(run, x, y);
        EXPECT_EQ(x, c.x) << c.noHorizontal << c.noVertical;
        EXPECT_EQ(y, c.y) << c.noHorizontal << c.noVertical;
    }

    // Within a step of the point: centred on it, and the run stops.
    chara.m_dX = 400;
    chara.m_dY = 400;
    chara.m_nWidth = chara.m_nHeight = 16;
    run.m_dSpeed = 3;
    // The screen centre is (116, 216), so the point (118, 214) lies about 2.8 away, within a step
    // of 3: the character shifts by (+2, -2) and the velocity is zeroed.
    chara.AimAt(run, nullptr, 118, 214, 0, 1);
    EXPECT_EQ(chara.m_dX, 402);
    EXPECT_EQ(chara.m_dY, 398);
    EXPECT_EQ(run.m_dVx, 0);
    EXPECT_EQ(run.m_dVy, 0);
    // A point farther away only sets the velocity, 3 to the right with facing 2, and leaves the
    // position alone.
    chara.AimAt(run, nullptr, 200, 216, 0, 1);
    EXPECT_EQ(run.m_dVx, 3);
    EXPECT_EQ(run.m_nFacingCode, 2);
    EXPECT_EQ(chara.m_dX, 402);
}

}  // namespace
}  // namespace t4test
