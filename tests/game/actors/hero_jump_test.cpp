// The hero's jump, stepped frame by frame with scripted pad input.
#include "tests/game/actors/hero_fixture.h"

namespace t4test {
namespace {

constexpr int kHeight = 3;  // half blocks: 48 dots

TEST_F(HeroTest, TypeOneTappedIsCutShortAtTheRelease) {
    Build({JumpFlow(JumpCommand(1, kHeight))});
    ASSERT_TRUE(Standing());
    const double full = hero.JumpSpeedForHbl(kHeight);

    Frame(kPadZ);
    EXPECT_EQ(vyAfterFlows, full);
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 1);
    EXPECT_EQ(scene.calls.back().args, std::vector<int>{7});
    const double rising = hero.m_dVy;

    Frame(0);  // let go: the rise keeps 0.3 of its speed
    EXPECT_DOUBLE_EQ(vyAfterFlows, rising * 0.3);
    EXPECT_EQ(hero.m_bRiseCut, 1);
    EXPECT_LT(RiseUntilLanded(), 16);
}

TEST_F(HeroTest, TypeOneHeldRisesToTheFullHeight) {
    Build({JumpFlow(JumpCommand(1, kHeight))});
    Frame(kPadZ);
    double highest = 0;
    for (int i = 0; i < 60 && !(i > 0 && Standing()); ++i) {
        Frame(kPadZ);
        highest = std::max(highest, FloorTop() - 1 - hero.m_dBottom);
    }
    // 48 dots less the player's jump factor (0.99 - 0.4 x 0.025) and the
    // steps of a discrete rise.
    EXPECT_GT(highest, 42);
    EXPECT_LE(highest, 48);
    // Still held after landing: no second jump until the key is let go.
    Frames(5, kPadZ);
    EXPECT_TRUE(Standing());
    Frame(0);
    Frame(kPadZ);
    EXPECT_EQ(vyAfterFlows, hero.JumpSpeedForHbl(kHeight));
}

TEST_F(HeroTest, APressInTheAirDoesNothingUntilTheHeroStands) {
    Build({JumpFlow(JumpCommand(1, kHeight))});
    Frame(kPadZ);
    Frames(3, 0);
    const double before = hero.m_dVy;
    Frame(kPadZ);
    EXPECT_DOUBLE_EQ(vyAfterFlows, before);  // no new jump speed
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 1);
    Frame(0);
    RiseUntilLanded();
    // Standing with the key up ends the jump command; the idle flow then
    // sees the key up before the next press starts it again.
    Frames(2, 0);
    Frame(kPadZ);
    EXPECT_EQ(vyAfterFlows, hero.JumpSpeedForHbl(kHeight));
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 2);
}

TEST_F(HeroTest, TypeZeroIgnoresTheRelease) {
    Build({JumpFlow(JumpCommand(0, kHeight))});
    Frame(kPadZ);
    const double rising = hero.m_dVy;
    Frame(0);
    EXPECT_DOUBLE_EQ(vyAfterFlows, rising);
    EXPECT_GT(RiseUntilLanded(), 42);
}

TEST_F(HeroTest, TypeTwoTakesItsHeightFromTheRunningSpeed) {
    // Speeds in tenths of a dot per frame: full height 8 from 30, minimum 2
    // up to 10, in proportion between (N = 1: 3 and 1 dots per step).
    const cEdCommand jump = JumpCommand(2, 8, 30, 10, 2);
    struct {
        double inertia;
        int height;
    } cases[] = {{0, 2}, {1, 2}, {2, 6}, {-2, 6}, {3, 8}, {5, 8}};
    for (const auto& c : cases) {
        Build({JumpFlow(jump)});
        hero.m_dInertiaVx = c.inertia;
        Frame(kPadZ);
        EXPECT_DOUBLE_EQ(vyAfterFlows, hero.JumpSpeedForHeight(c.height * 16.0)) << c.inertia;
    }
}

TEST_F(HeroTest, ANoJumpBlockKeepsTheHeroOnTheGround) {
    Build({JumpFlow(JumpCommand(1, kHeight))});
    hero.m_bNoJumpBlock = 1;
    Frames(3, kPadZ);
    EXPECT_TRUE(Standing());
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 0);
}

TEST_F(HeroTest, AFlyingHeroDoesNotJump) {
    cEdChara def;
    def.m_Flight = 1;
    Build({JumpFlow(JumpCommand(0, kHeight))}, def);
    const double y = hero.m_dY;
    Frames(3, kPadZ);
    EXPECT_EQ(hero.m_dY, y);
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 0);
}

class HeroTwoStepsTest : public HeroTest {
protected:
    HeroTwoStepsTest() : HeroTest(sTestStage{2}) {}
};

TEST_F(HeroTwoStepsTest, FromABlockCharacterTheJumpWaitsForTheLastSubStep) {
    Build({JumpFlow(JumpCommand(1, kHeight))});
    hero.m_bRidingBlockChara = 1;
    scene.Press(0, kPadZ);
    hero.ResetFlowTries();
    scene.m_nSubStep = 1;
    hero.FireTrigger(trig::Always);
    hero.StepFlows(0);
    EXPECT_EQ(hero.m_dVy, 0);
    EXPECT_EQ(hero.m_bRidingBlockChara, 1);
    scene.m_nSubStep = 2;
    hero.StepFlows(0);
    EXPECT_EQ(hero.m_dVy, hero.JumpSpeedForHbl(kHeight) * 1.0199999809265137);
    EXPECT_EQ(hero.m_bRidingBlockChara, 0);
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 1);
}

TEST_F(HeroTwoStepsTest, AJumpStartsOnTheFirstFrameOfPressingOnly) {
    Build({JumpFlow(JumpCommand(1, kHeight))});
    Frame(kPadZ);
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 1);
    // Ridden back to the ground while still holding: the held key starts nothing.
    hero.m_dVy = 0;
    hero.PlaceAtCell(kStartColumn, kStartRow);
    Frames(3, kPadZ);
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 1);
}

}  // namespace
}  // namespace t4test
