// Status conditions and the two status operations.
#include "game/actors/status_ops.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/actors/conditions.h"
#include "game/loading/game_records.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/condition.h"
#include "model/random.h"
#include "tests/game/actors/status_fixture.h"

namespace t4test {
namespace {

// Parameters of the first status operation.
enum : int {
    // These are indices into a status operation's parameter list.
    kLeftKind = 0,
    kVarKind,
    kVarIndex,
    kOwner,
    kType,
    kOperator,
    kSource,
    kConstant,
    kRandomA,
    kRandomB,
    kSourceVarKind,
    kSourceVarIndex,
    kSourceOwner,
    kSourceType,
    kPercent,
    kCalc,
    kShowBar,
    kNotIfInvincible,
    // The count sizes the parameter list so that every index above can be written.
    kParamCount,
};
// These are owner values: 1 means the running character's target and 2 means the system statuses.
constexpr int kTarget = 1;
constexpr int kSystem = 2;

cEdCommand Operation(int kind, const std::vector<std::pair<int, int>>& params) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    // Every parameter starts at 0. The source and operator therefore default to 0, which the Set
    // helper uses as a constant with "=".
    c.m_Params.assign(kParamCount, 0);
    for (const auto& p : params) c.m_Params.At(p.first) = p.second;
    return c;
}

// Sets a status of a character: operator "=" with a constant.
cEdCommand Set(int type, int value, int owner = 0) {
    return Operation(cmd::StatusOperation, {{kType, type}, {kOwner, owner}, {kConstant, value}});
}

// The parameters are the owner, the flag item and the value.
cEdCommand Operation2(int owner, int item, int value) {
    return Operation(cmd::StatusOperation2, {{0, owner}, {1, item}, {2, value}});
}

// A status condition comparing a left status of an owner with a constant.
cEdCondition Condition(int owner, int type, int op, int constant) {
    cEdCondition c;
    c.m_Kind = cond::Status;
    c.m_Subject = static_cast<int8_t>(owner);
    c.m_Index = static_cast<int8_t>(type);
    c.m_Compare = static_cast<int8_t>(op);
    c.m_Value = constant;
    return c;
}

// This is the comparison code for equality.
constexpr int kEqual = 0;

TEST_F(StatusTest, HpAndSpFollowTheirCalculationType) {
    // Calc 1 takes a percentage of the maximum: 50 + 25 % of 200 = 100. Calc 2 takes a percentage
    // of the current value: 100 + 25 % of 100 = 125. Showing the bar starts a 120-step gauge
    // timer. SP is clamped at its maximum of 50.
    enemy.m_nHp = 50;
    DoStatusOperation(enemy, Operation(cmd::StatusOperation,
                                       {{kType, cstat::Hp}, {kOperator, assign::Add}, {kConstant, 25}, {kCalc, 1}}));
    EXPECT_EQ(enemy.m_nHp, 100);  // 25 % of the maximum 200
    DoStatusOperation(enemy, Operation(cmd::StatusOperation, {{kType, cstat::Hp},
                                                              {kOperator, assign::Add},
                                                              {kConstant, 25},
                                                              {kCalc, 2},
                                                              {kShowBar, 1}}));
    EXPECT_EQ(enemy.m_nHp, 125);  // 25 % of the current 100
    EXPECT_EQ(enemy.m_HpGauge.timer, 120);
    enemy.m_nSp = 10;
    DoStatusOperation(enemy, Operation(cmd::StatusOperation, {{kType, cstat::Sp}, {kOperator, assign::Add}, {kConstant, 999}}));
    EXPECT_EQ(enemy.m_nSp, 50);  // up to the maximum
    // Invincibility does not hold back an operation, unless it asks so.
    enemy.m_Def.m_Invincible = 1;
    DoStatusOperation(enemy, Operation(cmd::StatusOperation, {{kType, cstat::Hp}, {kOperator, assign::Subtract},
                                                              {kConstant, 5}, {kNotIfInvincible, 1}}));
    EXPECT_EQ(enemy.m_nHp, 125);
    DoStatusOperation(enemy, Operation(cmd::StatusOperation,
                                       {{kType, cstat::Hp}, {kOperator, assign::Subtract}, {kConstant, 5}}));
    EXPECT_EQ(enemy.m_nHp, 120);
    // Lowering the maximum lowers the value.
    DoStatusOperation(enemy, Set(cstat::MaxHp, 90));
    // HP follows the lower maximum, and because 90 is above 0 no death is pending.
    EXPECT_EQ(enemy.m_nHp, 90);
    EXPECT_EQ(scene.m_bDeathPending, 0);
}

TEST_F(StatusTest, OperatorsKeepTheStatusWithinItsRange) {
    struct Case {
        int type, start, op, operand, expected;
    };
    // Results are clamped to the status range, as in 600000 × 2 → 999999 and 5 − 9 → 0. Dividing
    // or taking a remainder by 0 leaves the value. Both truncate toward 0: −7 % 3 = −1 and −7 / 2
    // = −3. Percent rounds half away from 0, so 99.5 → 100. Narrow statuses wrap: 10 × 30 = 300 →
    // 44, and 100 + 65541 → 105.
    const Case cases[] = {
        {cstat::Defence, 999999, assign::Multiply, 999999, 999999},    // the 32-bit product turns negative
        {cstat::Defence, 600000, assign::Multiply, 2, 999999},
        {cstat::BodyPower, 999999, assign::Multiply, -999999, -999999},  // ... and positive
        {cstat::BodyPower, -70, assign::Divide, 0, -70},
        {cstat::BodyPower, -70, assign::Remainder, 0, -70},
        {cstat::BodyPower, -7, assign::Remainder, 3, -1},
        {cstat::BodyPower, -7, assign::Divide, 2, -3},
        {cstat::BodyPower, 199, assign::Percent, 50, 100},
        {cstat::BodyPower, -199, assign::Percent, 50, -100},
        {cstat::BodyPower, 12, 7, 5, 12},  // no such operator
        {cstat::Defence, 5, assign::Subtract, 9, 0},
        {cstat::Z, 3, assign::Set, 259, 3},  // 8 bits: 259 is 3
        {cstat::Z, 5, assign::Add, 9, 7},
        {cstat::CharaId, 10, assign::Multiply, 30, 44},  // 300 in 8 bits
        {cstat::Mark, 100, assign::Add, 65536 + 5, 105},
        {cstat::BodyImpact, -20, assign::Subtract, 1, -20},
    };
    for (const Case& c : cases) {
        // The cell is taken before the writes so the result can be read back at the status's own
        // width.
        const sStatusCell cell = CharaStatusCell(enemy, c.type, 0);
        DoStatusOperation(enemy, Set(c.type, c.start));
        DoStatusOperation(enemy, Operation(cmd::StatusOperation,
                                           {{kType, c.type}, {kOperator, c.op}, {kConstant, c.operand}}));
        EXPECT_EQ(ReadStatusCell(cell), c.expected) << c.type << ": " << c.start << " op " << c.op << " " << c.operand;
    }
}

TEST_F(StatusTest, OperandsComeFromTheirSource) {
    scene.m_vStageVars.At(4) = 30;
    g_Story.m_CommonVars.At(2) = 7;
    enemy.m_vVars.At(3) = 11;
    hero.m_vVars.At(3) = 99;
    // A copy of the generator yields the same next draw, which predicts the random operand.
    cRandom same = g_Random;
    struct Case {
        std::vector<std::pair<int, int>> source;
        int expected;
    };
    const Case cases[] = {
        {{{kSource, 3}, {kSourceVarKind, 1}, {kSourceVarIndex, 4}}, 30},
        {{{kSource, 3}, {kSourceVarKind, 0}, {kSourceVarIndex, 2}}, 7},
        {{{kSource, 3}, {kSourceVarKind, 5}, {kSourceVarIndex, 2}}, 0},
        {{{kSource, 2}, {kSourceOwner, kTarget}, {kSourceType, cstat::Defence}}, 0},
        {{{kSource, 2}, {kSourceOwner, kTarget}, {kSourceType, cstat::MaxHp}}, 200},
        // A character variable is the running character's, whoever the owner.
        {{{kSource, 2}, {kSourceOwner, kTarget}, {kSourceType, cstat::CharaVar}, {kSourceVarIndex, 3}}, 11},
        {{{kSource, 2}, {kSourceOwner, kSystem}, {kSourceType, sstat::Score}}, 0},
        {{{kSource, 9}, {kConstant, 5}}, 0},
    };
    for (const Case& c : cases) {
        cEdCommand op = Operation(cmd::StatusOperation, c.source);
        op.m_Params.At(kLeftKind) = 1;  // into stage variable 9
        op.m_Params.At(kVarKind) = 1;
        op.m_Params.At(kVarIndex) = 9;
        // A value of −1 shows whether anything was written.
        scene.m_vStageVars.At(9) = -1;
        DoStatusOperation(enemy, op);
        EXPECT_EQ(scene.m_vStageVars.At(9), c.expected);
    }
    // Random bounds in either order.
    DoStatusOperation(enemy, Operation(cmd::StatusOperation, {{kLeftKind, 1}, {kVarKind, 1}, {kVarIndex, 9},
                                                              {kSource, 1}, {kRandomA, 9}, {kRandomB, 3}}));
    EXPECT_EQ(scene.m_vStageVars.At(9), same.Range(3, 9));
    // Reading the view range of an enemy does nothing at all.
    scene.m_vStageVars.At(9) = -1;
    // The hero's target is the enemy. Reading its sight range cancels the whole operation: the
    // variable keeps −1 and no close hook runs.
    DoStatusOperation(hero, Operation(cmd::StatusOperation, {{kLeftKind, 1}, {kVarKind, 1}, {kVarIndex, 9}, {kSource, 2},
                                                             {kSourceOwner, kTarget}, {kSourceType, cstat::Sight}}));
    EXPECT_EQ(scene.m_vStageVars.At(9), -1);
    EXPECT_EQ(closes.count, 0);
}

TEST_F(StatusTest, TheViewRangeIsTheHerosAlone) {
    // The enemy cannot set its own sight range. Setting its target's range writes the hero's to 9
    // and its sight to 144, and rebuilds the view mask once.
    enemy.m_Def.m_SightRange = 2;
    DoStatusOperation(enemy, Set(cstat::Sight, 9));
    EXPECT_EQ(enemy.m_Def.m_SightRange, 2);
    EXPECT_EQ(scene.CallCount("RebuildViewMask"), 0);
    DoStatusOperation(enemy, Set(cstat::Sight, 9, kTarget));
    EXPECT_EQ(hero.m_Def.m_SightRange, 9);
    EXPECT_EQ(hero.m_nSight, 144);
    EXPECT_EQ(scene.CallCount("RebuildViewMask"), 1);

    cEdCondition reads = Condition(kTarget, cstat::Sight, kEqual, 2);
    EXPECT_EQ(EvalStatusCondition(reads, hero), 1);  // the left side may be anyone's
    reads.m_RightKind = 2;                             // a status on the right ...
    reads.m_RightSubject = kTarget;
    reads.m_RightIndex = cstat::Sight;
    EXPECT_EQ(EvalStatusCondition(reads, hero), 0);  // ... must be the hero's
    reads.m_Subject = 0;
    EXPECT_EQ(EvalStatusCondition(reads, enemy), 0);  // its own 2 against the hero's 9
}

TEST_F(StatusTest, WithoutATargetNothingHappens) {
    // With no target, every operation, read and condition on the target is skipped or fails, and
    // both characters keep their HP.
    enemy.m_pTarget = nullptr;
    enemy.m_nHp = 50;
    DoStatusOperation(enemy, Set(cstat::Hp, 10, kTarget));
    DoStatusOperation(enemy, Operation(cmd::StatusOperation, {{kType, cstat::Hp}, {kSource, 2}, {kSourceOwner, kTarget},
                                                              {kSourceType, cstat::Hp}}));
    DoStatusOperation2(enemy, Operation2(kTarget, 0, 1));
    EXPECT_EQ(enemy.m_nHp, 50);
    EXPECT_EQ(hero.m_nHp, 200);
    EXPECT_EQ(hero.m_bVanish, 0);
    EXPECT_EQ(EvalStatusCondition(Condition(kTarget, cstat::Hp, 1, -1), enemy), 0);
    EXPECT_EQ(scene.m_bDeathPending, 0);
}

TEST_F(StatusTest, AnotherCharacterLeftWithoutHpIsPendingDeath) {
    // Only a character other than the one running the flow is marked pending death. Lowering its
    // maximum to 0 also takes its HP to 0.
    DoStatusOperation(hero, Set(cstat::Hp, 0));
    EXPECT_EQ(scene.m_bDeathPending, 0);  // its own flow pass ends on it
    DoStatusOperation(hero, Set(cstat::Hp, 0, kTarget));
    EXPECT_EQ(enemy.m_nHp, 0);
    EXPECT_EQ(scene.m_bDeathPending, 1);
    scene.m_bDeathPending = 0;
    hero.m_nHp = 30;
    DoStatusOperation(enemy, Set(cstat::MaxHp, 0, kTarget));
    EXPECT_EQ(hero.m_nHp, 0);
    EXPECT_EQ(scene.m_bDeathPending, 1);
}

TEST_F(StatusTest, UnlimitedLivesReadZeroAndAreNeverWritten) {
    // With unlimited lives, conditions on lives fail with compare codes 0 and 1 alike, and writes
    // are ignored. Finite lives are clamped at 99.
    g_Story.m_nLives = kInfiniteLives;
    EXPECT_EQ(EvalStatusCondition(Condition(kSystem, sstat::Lives, kEqual, 0), hero), 0);
    EXPECT_EQ(EvalStatusCondition(Condition(kSystem, sstat::Lives, 1, 0), hero), 0);
    DoStatusOperation(hero, Set(sstat::Lives, 5, kSystem));
    EXPECT_EQ(g_Story.m_nLives, kInfiniteLives);
    EXPECT_EQ(SystemStatusValue(sstat::Lives), 0);
    g_Story.m_nLives = 3;
    DoStatusOperation(hero, Set(sstat::Lives, 500, kSystem));
    EXPECT_EQ(g_Story.m_nLives, 99);
}

TEST_F(StatusTest, TheRemainingTimeReadsZeroWithoutALimit) {
    // Adding 50 takes 300 to 350. With no time limit, the time reads 0.
    scene.m_nTimeLeft = 300;
    DoStatusOperation(hero, Operation(cmd::StatusOperation, {{kOwner, kSystem}, {kType, sstat::Time},
                                                             {kOperator, assign::Add}, {kConstant, 50}}));
    EXPECT_EQ(scene.m_nTimeLeft, 350);
    EXPECT_EQ(EvalStatusCondition(Condition(kSystem, sstat::Time, kEqual, 350), hero), 1);
    scene.m_bNoTimeLimit = 1;
    EXPECT_EQ(EvalStatusCondition(Condition(kSystem, sstat::Time, kEqual, 0), hero), 1);
    EXPECT_EQ(SystemStatusValue(sstat::Time), 0);
}

TEST_F(StatusTest, AScrollSpeedOrSwitchChangeScrollsTheAxisAgain) {
    // With the X scroll kind on, the value 30 gives an axis speed of 3.0. The value 900 for Y
    // clamps to 480, but the Y axis stays off. Switching Y on gives 48.0, and switching X off
    // gives 0.
    g_LoadedStage.m_ScrollKindX = 1;
    DoStatusOperation(hero, Set(sstat::ScrollX, 30, kSystem));
    EXPECT_EQ(g_LoadedStage.m_AutoScrollX, 30);
    EXPECT_DOUBLE_EQ(scene.m_AxisX.m_dAutoSpeed, 3.0);
    DoStatusOperation(hero, Set(sstat::ScrollY, 900, kSystem));
    EXPECT_EQ(g_LoadedStage.m_AutoScrollY, 480);
    EXPECT_EQ(scene.m_AxisY.m_bAutoOn, 0);  // switched off: the speed waits
    DoStatusOperation2(hero, Operation2(kSystem, 1, 1));
    EXPECT_EQ(g_LoadedStage.m_ScrollKindY, 1);
    EXPECT_DOUBLE_EQ(scene.m_AxisY.m_dAutoSpeed, 48.0);
    DoStatusOperation2(hero, Operation2(kSystem, 0, 0));
    EXPECT_EQ(scene.m_AxisX.m_dAutoSpeed, 0);
}

TEST_F(StatusTest, TheSecondOperationSetsTheCharactersFlags) {
    // Items 1, 2, 4 and 6 copy the value into the target's flags. Item 6 also sets the auto-scroll
    // sync.
    const struct {
        int item;
        int8_t cEdChara::*flag;
    } flags[] = {{1, &cEdChara::m_Transparent}, {2, &cEdChara::m_FixedFacing}, {4, &cEdChara::m_Invincible},
                 {6, &cEdChara::m_ScrollSync}};
    for (const auto& f : flags) {
        DoStatusOperation2(hero, Operation2(kTarget, f.item, 2));
        EXPECT_EQ(enemy.m_Def.*f.flag, 2) << f.item;
    }
    EXPECT_EQ(enemy.m_bAutoScrollSync, 2);

    // Item 5 sets the size and scales the width by it.
    const int width = enemy.m_nWidth;
    DoStatusOperation2(enemy, Operation2(0, 5, 3));
    EXPECT_EQ(enemy.m_Def.m_Size, 3);
    EXPECT_EQ(enemy.m_nWidth, 3 * width);

    // Item 0 makes the target vanish with a death pending. The running hero loses its HP instead
    // and is not marked pending.
    DoStatusOperation2(hero, Operation2(kTarget, 0, 1));
    EXPECT_EQ(enemy.m_bVanish, 1);
    EXPECT_EQ(scene.m_bDeathPending, 1);
    scene.m_bDeathPending = 0;
    DoStatusOperation2(hero, Operation2(0, 0, 1));
    EXPECT_EQ(hero.m_nHp, 0);  // the hero vanishes by losing its HP
    EXPECT_EQ(hero.m_bVanish, 0);
    EXPECT_EQ(scene.m_bDeathPending, 0);
}

TEST_F(StatusTest, StopRecomputesTheDeceleration) {
    DoStatusOperation(enemy, Set(cstat::Stop, 150));
    // The second check confirms that different stop values give different results, so the first
    // check means something.
    EXPECT_EQ(enemy.m_dDecel, cChara::StopToDeceleration(150));
    EXPECT_NE(enemy.m_dDecel, cChara::StopToDeceleration(10));
}

TEST_F(StatusTest, ConditionsCompareAtTheStatusWidth) {
    // Z compares at 8 bits, so 259 matches 3, and the mark compares at 16 bits. Defence compares
    // at full width, so 259 is not 3.
    hero.m_nHp = 100;
    hero.m_Def.m_HP = 199;
    cEdCondition percent = Condition(0, cstat::Hp, kEqual, 50);
    percent.m_Percent = 1;  // 50 % of 199 is 99.5, rounded away from 0
    EXPECT_EQ(EvalCondition(percent, &hero), 1);
    hero.m_Def.m_Depth = 3;
    EXPECT_EQ(EvalStatusCondition(Condition(0, cstat::Z, kEqual, 259), hero), 1);
    hero.m_Def.m_MarkNo = 4;
    EXPECT_EQ(EvalStatusCondition(Condition(0, cstat::Mark, kEqual, 65536 + 4), hero), 1);
    hero.m_Def.m_Defence = 259;
    EXPECT_EQ(EvalStatusCondition(Condition(0, cstat::Defence, kEqual, 3), hero), 0);
    // An unknown character status holds; an unknown system status does not.
    EXPECT_EQ(EvalStatusCondition(Condition(0, cstat::Count, kEqual, 1), hero), 1);
    EXPECT_EQ(EvalStatusCondition(Condition(kSystem, sstat::Count, 1, 1), hero), 0);
}

TEST_F(StatusTest, TheRightSideComesFromItsSource) {
    // The bounds 9 and 3 are swapped, yet the draw matches Range(3, 9) from the copied generator.
    cRandom same = g_Random;
    cEdCondition random = Condition(0, cstat::CharaVar, kEqual, 0);
    random.m_VarNumber = 1;
    random.m_RightKind = 1;
    random.m_RandomMin = 9;  // bounds in either order
    random.m_RandomMax = 3;
    for (int i = 0; i < 20; ++i) {
        hero.m_vVars.At(1) = same.Range(3, 9);
        EXPECT_EQ(EvalStatusCondition(random, hero), 1);
    }
    cEdCondition variable = Condition(0, cstat::Hp, kEqual, 0);
    // Right kind 3 reads stage variable 7, which is 200, against HP 200. A left variable of kind 4
    // makes the condition fail.
    variable.m_RightKind = 3;
    variable.m_RightVarKind = 1;
    variable.m_RightVarNumber = 7;
    scene.m_vStageVars.At(7) = 200;
    EXPECT_EQ(EvalStatusCondition(variable, hero), 1);
    cEdCondition stageVar = Condition(0, 0, kEqual, 200);
    stageVar.m_LeftKind = 1;
    stageVar.m_LeftVarKind = 1;
    stageVar.m_VarNumber = 7;
    EXPECT_EQ(EvalStatusCondition(stageVar, hero), 1);
    stageVar.m_LeftVarKind = 4;
    EXPECT_EQ(EvalStatusCondition(stageVar, hero), 0);
}

}  // namespace
}  // namespace t4test
