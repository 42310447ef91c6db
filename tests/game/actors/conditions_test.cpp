/*
 * Tests the evaluation of flow conditions: comparisons on common, stage and character variables,
 * condition lists with their combine modes and latch, status flags and states of the character,
 * its target and the system, and distances to the hero by shape. The small builders at the top
 * fill the fields of a cEdCondition. ConditionTest places a hero, registers it with the scene and
 * builds an empty flow list before each test. Holds evaluates a condition for the fixture's
 * character through EvalCondition.
 */
#include "game/actors/conditions.h"

#include <gtest/gtest.h>

#include "game/actors/chara.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "model/condition.h"
#include "tests/game/actors/flow_fixture.h"

namespace t4test {
namespace {

cEdCondition Condition(int kind, int var, int compare, int value) {
    cEdCondition c;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_VarNumber = static_cast<int16_t>(var);
    c.m_Compare = static_cast<int8_t>(compare);
    c.m_Value = value;
    return c;
}

// Status keeps the compared value in m_VarNumber and leaves m_Value at 0, the reverse of what
// Condition does.
cEdCondition Status(int kind, int subject, int index, int compare, int value = 0) {
    cEdCondition c = Condition(kind, value, compare, 0);
    c.m_Subject = static_cast<int8_t>(subject);
    c.m_Index = static_cast<int8_t>(index);
    return c;
}

// The range hbl goes in m_Value and the shape in m_DistanceKind.
cEdCondition Distance(int shape, int hbl, int compare) {
    cEdCondition c = Condition(cond::Distance, 0, compare, hbl);
    c.m_DistanceKind = static_cast<int8_t>(shape);
    return c;
}

class ConditionTest : public FlowTest {
protected:
    void SetUp() override {
        scene.hero = &hero;
        cEdChara heroDef;
        heroDef.m_Control = 0;
        // The hero is set up with control 0 at 400, 400 before the character is built.
        hero.SetUp(heroDef, {}, 400, 400);
        Build({});
    }
    int Holds(const cEdCondition& c) { return EvalCondition(c, &chara); }
    cTestChara hero;
};

TEST_F(ConditionTest, VariablesCompareByOperator) {
    g_Story.m_CommonVars.assign(256, 0);
    g_Story.m_CommonVars[3] = 5;
    scene.m_vStageVars.At(4) = -2;
    chara.m_vVars.At(8) = 9;
    struct Case {
        cEdCondition condition;
        int expected;
    };
    // On these values, operators 0 to 5 alternate between holding and failing, while operator 6
    // and kinds 0 and 8 never hold.
    const Case cases[] = {
        {Condition(cond::CommonVar, 3, 0, 5), 1}, {Condition(cond::CommonVar, 3, 1, 5), 0},
        {Condition(cond::StageVar, 4, 2, -2), 1}, {Condition(cond::StageVar, 4, 3, -3), 0},
        {Condition(cond::CharaVar, 8, 4, 8), 1},  {Condition(cond::CharaVar, 8, 5, 9), 0},
        {Condition(cond::CharaVar, 8, 6, 9), 0},  {Condition(0, 0, 0, 0), 0},
        {Condition(8, 0, 0, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holds(c.condition), c.expected)
            << "kind " << int(c.condition.m_Kind) << " operator " << int(c.condition.m_Compare);
    // Without a character, a character-variable condition fails.
    EXPECT_EQ(EvalCondition(Condition(cond::CharaVar, 8, 0, 0), nullptr), 0);
    EXPECT_EQ(closes.count, 0);
}

TEST_F(ConditionTest, ListsCombineByTheirModeAndLatch) {
    const cEdCondition yes = Condition(cond::StageVar, 1, 0, 0);
    const cEdCondition no = Condition(cond::StageVar, 1, 1, 0);
    struct Case {
        cSafeVector<cEdCondition> list;
        int mode, expected;
    };
    // In these cases mode 0 needs every condition, so an empty list holds; mode 1 needs one, so an
    // empty list fails; mode 2 fails even on a list that holds.
    const Case cases[] = {{{}, 0, 1}, {{}, 1, 0}, {{yes, no}, 0, 0}, {{yes, yes}, 0, 1},
                          {{no, yes}, 1, 1},  {{no, no}, 1, 0},  {{yes}, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(EvalConditionList(c.list, c.mode, &chara), c.expected) << c.list.size() << " mode " << c.mode;

    // A holder's empty list holds whatever its mode; a latched list holds for
    // good once it held.
    int latched = 0;
    EXPECT_EQ(ConditionListHolds({}, 5, 0, latched, &chara), 1);
    EXPECT_EQ(ConditionListHolds({yes}, 0, 1, latched, &chara), 1);
    EXPECT_EQ(latched, 1);
    // Setting stage variable 1 to 1 makes yes false from here on.
    scene.m_vStageVars.At(1) = 1;
    // The latch set by the call before keeps the list holding.
    EXPECT_EQ(ConditionListHolds({yes}, 0, 1, latched, &chara), 1);
    // With the latch argument at 0, the stored latch is not used and the list fails.
    EXPECT_EQ(ConditionListHolds({yes}, 0, 0, latched, &chara), 0);
}

TEST_F(ConditionTest, StatusFlagsOfTheCharacterItsTargetAndTheSystem) {
    chara.m_Def.m_Size = 4;
    chara.m_Def.m_Flight = 2;
    hero.m_Def.m_Invincible = 1;
    g_LoadedStage.m_ScrollKindY = 1;
    struct Case {
        cEdCondition condition;
        int expected;
    };
    const Case cases[] = {
        {Status(cond::StatusFlag, 0, 5, 0, 4), 1},  {Status(cond::StatusFlag, 0, 5, 4, 3), 1},
        {Status(cond::StatusFlag, 0, 3, 1, 2), 0},  {Status(cond::StatusFlag, 1, 4, 0, 1), 1},
        {Status(cond::StatusFlag, 2, 1, 0, 1), 1},  {Status(cond::StatusFlag, 2, 0, 0, 1), 0},
        {Status(cond::StatusFlag, 2, 2, 1, 1), 0},  {Status(cond::StatusFlag, 0, 7, 1, 1), 0},
        {Status(cond::StatusFlag, 0, 5, 6, 4), 0},  {Status(cond::State, 0, 0, 0), 1},
        {Status(cond::State, 0, 1, 1), 1},     {Status(cond::State, 0, 3, 1), 1},
        {Status(cond::State, 0, 9, 1), 1},     {Status(cond::State, 1, 3, 0), 1},
    };
    // Facing 0 and off screen are fixed before the cases read the state.
    chara.m_nFacing = 0;
    chara.m_bOnScreen = 0;
    for (const Case& c : cases)
        EXPECT_EQ(Holds(c.condition), c.expected) << "kind " << int(c.condition.m_Kind) << " subject "
                                                  << int(c.condition.m_Subject) << " item " << int(c.condition.m_Index);

    // Without a target, a condition on the target fails for every operator.
    chara.m_pTarget = nullptr;
    for (int op = 0; op <= 5; ++op) {
        EXPECT_EQ(Holds(Status(cond::StatusFlag, 1, 5, op, 4)), 0) << op;
        EXPECT_EQ(Holds(Status(cond::State, 1, 0, op)), 0) << op;
    }
}

TEST_F(ConditionTest, StandingOnABlockMeansNeitherFlyingNorInTheAir) {
    const cEdCondition standing = Status(cond::State, 0, 2, 0);
    chara.m_bFalling = 0;
    chara.m_bJumping = 0;
    // On the ground and not jumping counts as standing.
    EXPECT_EQ(Holds(standing), 1);
    chara.m_bFalling = 1;
    EXPECT_EQ(Holds(standing), 0);
    chara.m_bRidingBlockChara = 1;
    // Riding a block character counts as standing even while falling.
    EXPECT_EQ(Holds(standing), 1);
    chara.m_Def.m_Flight = 1;
    // Flight 1 rules standing out.
    EXPECT_EQ(Holds(standing), 0);
}

TEST_F(ConditionTest, DistanceToTheHeroByShape) {
    // Both graphics are 32 dots drawn 8 dots before a 16 x 24 body; the
    // character's spans screen x and y 72..103 and it faces right.
    chara.m_nFacing = 1;
    struct Case {
        double heroX, heroY;
        cEdCondition condition;
        int expected;
    };
    // At 450, 450 the centres are 50 × sqrt(2) ≈ 70.7 apart, past the range of 48 = 3 × 16; at
    // 430, 430 the distance is sqrt(30² + 30²) ≈ 42.4.
    const Case cases[] = {
        {420, 400, Distance(0, 0, 0), 1},  // the hero's body reaches into the graphic
        {425, 400, Distance(0, 0, 0), 0},
        {425, 400, Distance(0, 1, 0), 1},
        {240, 400, Distance(1, 40, 0), 0},  // behind it: never in front
        {520, 400, Distance(1, 8, 0), 1},
        {240, 400, Distance(2, 40, 0), 1},
        {520, 400, Distance(2, 40, 0), 0},
        {400, 450, Distance(3, 2, 0), 1},
        {400, 450, Distance(3, 2, 1), 0},
        {400, 600, Distance(3, 2, 1), 1},
        {430, 430, Distance(6, 3, 0), 1},  // body centres 42.4 apart, range 48
        {450, 450, Distance(6, 3, 0), 0},
        {400, 400, Distance(0, 4, 2), 0},
        {400, 400, Distance(7, 4, 0), 0},
    };
    for (const Case& c : cases) {
        hero.m_dX = c.heroX;
        hero.m_dY = c.heroY;
        hero.ClampX();
        hero.ClampY();
        EXPECT_EQ(Holds(c.condition), c.expected)
            << "hero at " << c.heroX << ", " << c.heroY << " shape " << int(c.condition.m_DistanceKind);
    }
    // Without a hero, a distance condition fails.
    scene.hero = nullptr;
    EXPECT_EQ(Holds(Distance(0, 40, 0)), 0);
}

TEST_F(ConditionTest, AFlowsConditionsOnceMetHoldForGood) {
    cEdFlow flow = Flow(trig::Always, {Command(cmd::Wait, "w", 0)});
    flow.m_Conditions.push_back(Condition(cond::StageVar, 2, 0, 1));
    flow.m_CondLatch = 1;
    Build({flow});
    scene.m_vStageVars.At(2) = 1;
    // The condition holds at the first step and latches.
    EXPECT_EQ(Step(true), Labels{"w"});
    scene.m_vStageVars.At(2) = 0;
    // ResetFlowTries lets the trigger be tried again, and the latched condition still passes
    // although the variable is 0.
    chara.ResetFlowTries();
    EXPECT_EQ(Step(true), Labels{"w"});
    chara.m_Def.m_Flows[0].m_CondLatch = 0;
    chara.ResetFlowTries();
    // With m_CondLatch cleared, the false condition keeps the flow from starting.
    EXPECT_EQ(Step(true), Labels{});
}

}  // namespace
}  // namespace t4test
