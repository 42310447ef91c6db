// Status conditions and the two status operations, over the statuses of a
// character and of the stage.
#include "game/actors/status_ops.h"

#include <algorithm>
#include <type_traits>

#include "game/actors/chara.h"
#include "game/actors/conditions.h"
#include "game/actors/flow_run.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "model/command.h"
#include "model/condition.h"
#include "model/expression.h"
#include "model/random.h"

namespace {

// This is the common bound of statuses and variables. Cells use either -999999 to 999999 or 0 to
// 999999 unless a smaller range is given below.
constexpr int32_t kValueLimit = 999999;

// Value sources of the right side.
constexpr int kSourceConstant = 0;
// Parameter 6 of an operation, or m_RightKind of a condition, selects one of these. Any other
// value reads as 0.
constexpr int kSourceRandom = 1;
constexpr int kSourceStatus = 2;
constexpr int kSourceVariable = 3;

// Left sides.
constexpr int kLeftStatus = 0;
// Parameter 0 of an operation, or m_LeftKind of a condition, selects one of these. Any other value
// does nothing, and a condition with it fails.
constexpr int kLeftVariable = 1;

// HP and SP calculation types of the first operation.
constexpr int kCalcPercentOfMax = 1;
// These are the values of parameter 15. Any other value uses the operand as it is.
constexpr int kCalcPercentOfCurrent = 2;

// The items of the second operation.
namespace item {
// These are the values of parameter 1 of the second operation for a character. For the system
// owner, 0 and 1 select the X and Y scroll kinds instead.
enum : int { Vanish = 0, Transparent, FixedFacing, Flying, Invincible, Size, ScrollSync };
}

cPlaySceneBase& Scene() { return *g_pPlayScene; }

template <class T>
sStatusCell Cell(T& field, int32_t lower, int32_t upper) {
    // The width is the field's byte size. ReadStatusCell and ApplyToCell treat 1 as int8_t, 2 as
    // int16_t, and anything else as int32_t.
    return sStatusCell{&field, static_cast<int>(sizeof(T)), lower, upper};
}

int32_t VariableValue(int kind, int index) {
    const sStatusCell cell = VariableCell(kind, index);
    // An unknown variable kind reads as 0.
    return cell.cell ? ReadStatusCell(cell) : 0;
}

// The character of an owner: itself or its target (null when it has none).
cChara* OwnerChara(cChara& chara, int owner) { return owner == kSubjectTarget ? chara.m_pTarget : &chara; }

template <class T>
T AtWidth(int64_t value) {
    // The value passes through the unsigned type of the same width, so it wraps to T's bit width.
    // For int8_t, 200 becomes -56.
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(value));
}

template <class T>
void ApplyAtWidth(T& cell, int operand, int op, int lower, int upper) {
    const int64_t v = cell;
    // The operand is wrapped to the cell's width first. For an int8_t cell, 300 becomes 44.
    const int64_t a = AtWidth<T>(operand);
    int64_t r;
    switch (op) {
        case assign::Set: r = a; break;
        case assign::Add: r = AtWidth<T>(v + a); break;
        case assign::Subtract: r = AtWidth<T>(v - a); break;
        // The product is wrapped to the cell's width and then checked for overflow. Equal signs
        // give a true product of 0 or more, so a negative result saturates at upper. Different
        // signs give 0 or less, so a positive result saturates at lower. Example for int8_t: 20 ×
        // 10 = 200 wraps to -56 and becomes upper.
        case assign::Multiply:
            r = AtWidth<T>(v * a);
            if ((v < 0) == (a < 0)) {
                if (r < 0) r = upper;
            } else if (r > 0) {
                r = lower;
            }
            break;
        // Dividing by 0, or taking a remainder of 0, leaves the value unchanged.
        case assign::Divide: r = a == 0 ? v : AtWidth<T>(v / a); break;
        case assign::Remainder: r = a == 0 ? v : AtWidth<T>(v % a); break;
        case assign::Percent: r = AtWidth<T>(PercentRounded(static_cast<int>(v), static_cast<int>(a))); break;
        // An unknown operator leaves the cell untouched and does not clamp it.
        default: return;
    }
    // std::min keeps the low bound no higher than the high one, as std::clamp requires. With upper
    // below lower, every result becomes upper.
    cell = static_cast<T>(std::clamp<int64_t>(r, std::min(lower, upper), upper));
}

// Applies an operator to a status cell at its width.
void ApplyToCell(const sStatusCell& c, int operand, int op) {
    switch (c.width) {
        case 1: ApplyOperatorInt8(*static_cast<int8_t*>(c.cell), operand, op, c.lower, c.upper); break;
        case 2: ApplyOperatorInt16(*static_cast<int16_t*>(c.cell), operand, op, c.lower, c.upper); break;
        default: ApplyOperatorInt(*static_cast<int32_t*>(c.cell), operand, op, c.lower, c.upper); break;
    }
}

// A character status as a value source (right side of a condition, operand
// of an operation): type 0 reads the variable of the character that runs
// the test, a view range read from anyone but the hero fails (false), a
// type outside the table reads 0.
bool CharaStatusSource(cChara& chara, cChara& owner, int type, int index, int32_t& value) {
    // Reading the view range fails for anyone but the hero.
    if (type == cstat::Sight && !IsHero(owner)) return false;
    // Type CharaVar reads the variable of the character running the test, whichever owner was
    // named.
    const sStatusCell cell = CharaStatusCell(type == cstat::CharaVar ? chara : owner, type, index);
    value = cell.cell ? ReadStatusCell(cell) : 0;
    return true;
}

// A status of an owner as a value source; false when the owner is a target
// the character does not have, or the status cannot be read.
bool StatusSource(cChara& chara, int owner, int type, int index, int32_t& value) {
    // System statuses always read successfully. An unknown type reads 0.
    if (owner == kSubjectSystem) {
        value = SystemStatusValue(type);
        return true;
    }
    cChara* s = OwnerChara(chara, owner);
    // A missing target makes the read fail.
    return s && CharaStatusSource(chara, *s, type, index, value);
}

// The random number between two bounds given in either order.
int32_t RandomBetween(int32_t a, int32_t b) { return g_Random.Range(std::min(a, b), std::max(a, b)); }

void SetDeathPendingUnlessSelf(const cChara& s, const cChara& chara) {
    // Another character's command that brings a character to 0 HP or below marks a death pending
    // on the scene. Changing one's own HP never marks it.
    if (&s != &chara && s.m_nHp <= 0) Scene().m_bDeathPending = 1;
}

// Left kind 0 with a character: the status of s.
void OperateOnChara(cChara& chara, cChara& s, const cEdCommand& command, int32_t v) {
    // Parameter 4 is the status type, 5 the operator, 14 the percent flag, 15 the HP/SP
    // calculation, and 16 whether to show the bar.
    const cSafeVector<int32_t>& p = command.m_Params;
    const int type = p.At(4);
    const int op = p.At(5);
    const bool percent = p.At(14) != 0;
    const int calc = p.At(15);
    const int showBar = p.At(16);
    switch (type) {
        case cstat::Hp:
        case cstat::Sp: {
            const bool hp = type == cstat::Hp;
            const int32_t current = hp ? s.m_nHp : s.m_nSp;
            const int32_t maximum = hp ? s.m_Def.m_HP : s.m_Def.m_SP;
            int operand = v;
            // Example: current 50, maximum 200, percent-of-maximum calculation and v = 25 give an
            // operand of 50. Add then yields 100 and a delta of 50.
            if (calc == kCalcPercentOfMax) operand = PercentRounded(maximum, v);
            if (calc == kCalcPercentOfCurrent) operand = PercentRounded(current, v);
            // The operator runs on a copy clamped to 0 to 999999. The resulting difference is
            // applied through ChangeHp or ChangeSp instead of a direct write.
            int32_t value = std::clamp(current, 0, kValueLimit);
            ApplyOperatorInt(value, operand, op, 0, kValueLimit);
            // The difference is taken in 64 bits and wrapped back to int32.
            const int delta = WrapInt32(int64_t{value} - current);
            if (hp)
                s.ChangeHp(delta, 1, showBar);
            else
                s.ChangeSp(delta, showBar);
            break;
        }
        case cstat::MaxHp:
        case cstat::MaxSp: {
            const bool hp = type == cstat::MaxHp;
            int32_t& maximum = hp ? s.m_Def.m_HP : s.m_Def.m_SP;
            int32_t& current = hp ? s.m_nHp : s.m_nSp;
            // With the percent flag, the operand is v percent of the old maximum.
            ApplyOperatorInt(maximum, percent ? PercentRounded(maximum, v) : v, op, 0, kValueLimit);
            // Current HP or SP is lowered to a reduced maximum. Example: maximum 100 and current
            // 80 set to 60 leave both at 60.
            if (current > maximum) current = maximum;
            break;
        }
        default: {
            // Changing the view range of a character other than the hero is ignored.
            if (type == cstat::Sight && !IsHero(s)) return;
            const sStatusCell cell = CharaStatusCell(s, type, p.At(2));
            if (!cell.cell) return;
            // With the percent flag, the operand is v percent of the cell's current value.
            ApplyToCell(cell, percent ? PercentRounded(ReadStatusCell(cell), v) : v, op);
            if (type == cstat::Sight) {
                // The view range in dots and the scene's view mask are rebuilt from the new value.
                s.m_nSight = cChara::SightInDots(s.m_Def.m_SightRange);
                Scene().RebuildViewMask();
            }
            // The deceleration is derived from the stop value, so it is recomputed after any
            // change.
            if (type == cstat::Stop) s.m_dDecel = cChara::StopToDeceleration(s.m_Def.m_InertiaBrake);
            break;
        }
    }
    if (type == cstat::Hp || type == cstat::MaxHp) SetDeathPendingUnlessSelf(s, chara);
}

}  // namespace

// ---- arithmetic ----

int PercentRounded(int a, int b) {
    // The product is wrapped to int32, scaled by 0.01, and rounded half away from zero. Examples:
    // 7 × 50 gives 4, -7 × 50 gives -4, and 1 × 33 gives 0.
    const double d = WrapInt32(int64_t{a} * b) * 0.01;
    return d >= 0 ? static_cast<int>(d + 0.5) : static_cast<int>(d - 0.5);
}

void ApplyOperatorInt(int32_t& cell, int operand, int op, int lower, int upper) {
    ApplyAtWidth(cell, operand, op, lower, upper);
}
void ApplyOperatorInt16(int16_t& cell, int operand, int op, int lower, int upper) {
    ApplyAtWidth(cell, operand, op, lower, upper);
}
void ApplyOperatorInt8(int8_t& cell, int operand, int op, int lower, int upper) {
    ApplyAtWidth(cell, operand, op, lower, upper);
}

int CompareByOperatorInt8(int a, int b, int op) {
    // Both sides are cut to the width first. At int8_t width, 300 and 44 compare as equal.
    return CompareByOperator(static_cast<int8_t>(a), static_cast<int8_t>(b), op);
}
int CompareByOperatorInt16(int a, int b, int op) {
    return CompareByOperator(static_cast<int16_t>(a), static_cast<int16_t>(b), op);
}

// ---- the statuses ----

sStatusCell CharaStatusCell(cChara& chara, int type, int varIndex) {
    cEdChara& d = chara.m_Def;
    switch (type) {
        // Type CharaVar reaches the variable at varIndex through At. An unknown type below gives
        // an empty cell.
        case cstat::CharaVar: return Cell(chara.m_vVars.At(varIndex), -kValueLimit, kValueLimit);
        case cstat::Hp: return Cell(chara.m_nHp, 0, kValueLimit);
        case cstat::Sp: return Cell(chara.m_nSp, 0, kValueLimit);
        case cstat::MaxHp: return Cell(d.m_HP, 0, kValueLimit);
        case cstat::MaxSp: return Cell(d.m_SP, 0, kValueLimit);
        case cstat::CharaId: return Cell(d.m_CharaId, 0, 99);
        case cstat::Z: return Cell(d.m_Depth, 0, 7);
        case cstat::Mark: return Cell(d.m_MarkNo, 0, 119);
        case cstat::Sight: return Cell(d.m_SightRange, 0, 40);
        case cstat::BodyPower: return Cell(d.m_BodyPower, -kValueLimit, kValueLimit);
        case cstat::BodyImpact: return Cell(d.m_BodyKnockback, -20, 20);
        case cstat::Defence: return Cell(d.m_Defence, 0, kValueLimit);
        case cstat::ImpactResist: return Cell(d.m_KnockbackResist, 0, 20);
        case cstat::Stop: return Cell(d.m_InertiaBrake, 0, 200);
        case cstat::Score: return Cell(d.m_Score, -kValueLimit, kValueLimit);
        default: return sStatusCell();
    }
}

sStatusCell SystemStatusCell(int type) {
    switch (type) {
        // Reads go through TimeLeft() instead of this cell, and the operation loads the cell from
        // TimeLeft() before changing it.
        case sstat::Time: return Cell(Scene().m_nTimeLeft, 0, 999);
        case sstat::ScrollX: return Cell(g_LoadedStage.m_AutoScrollX, -480, 480);
        case sstat::ScrollY: return Cell(g_LoadedStage.m_AutoScrollY, -480, 480);
        case sstat::Score: return Cell(g_Story.m_nScore, 0, kValueLimit);
        case sstat::Lives: return Cell(g_Story.m_nLives, 0, 99);
        default: return sStatusCell();
    }
}

sStatusCell VariableCell(int kind, int index) {
    // Kind 0 names the story's common variables and kind 1 the scene's stage variables. Any other
    // kind gives an empty cell.
    if (kind == 0) return Cell(g_Story.m_CommonVars.At(index), -kValueLimit, kValueLimit);
    if (kind == 1) return Cell(Scene().m_vStageVars.At(index), -kValueLimit, kValueLimit);
    return sStatusCell();
}

int32_t ReadStatusCell(const sStatusCell& c) {
    switch (c.width) {
        case 1: return *static_cast<const int8_t*>(c.cell);
        case 2: return *static_cast<const int16_t*>(c.cell);
        default: return *static_cast<const int32_t*>(c.cell);
    }
}

int32_t SystemStatusValue(int type) {
    if (type == sstat::Time) return Scene().TimeLeft();
    // Unlimited lives read as 0.
    if (type == sstat::Lives && LivesUnlimited()) return 0;
    const sStatusCell cell = SystemStatusCell(type);
    return cell.cell ? ReadStatusCell(cell) : 0;
}

// Lives are unlimited when they hold the sentinel kInfiniteLives.
bool LivesUnlimited() { return g_Story.m_nLives == kInfiniteLives; }

// The hero is the character whose control type is 0.
bool IsHero(const cChara& chara) { return chara.m_nControl == 0; }

// After the scroll speed changes, this pushes the stage's scroll kind and speed to the matching
// axis again. Other types have no effect.
void ReapplyAutoScroll(int type) {
    if (type == sstat::ScrollX) Scene().m_AxisX.SetAutoScroll(g_LoadedStage.m_ScrollKindX, g_LoadedStage.m_AutoScrollX);
    if (type == sstat::ScrollY) Scene().m_AxisY.SetAutoScroll(g_LoadedStage.m_ScrollKindY, g_LoadedStage.m_AutoScrollY);
}

// ---- the status condition ----

int EvalStatusCondition(const cEdCondition& k, cChara& chara) {
    // The right side is worked out before the left side, so a random draw happens even when the
    // left side later makes the test fail.
    int32_t right;
    switch (k.m_RightKind) {
        case kSourceConstant: right = k.m_Value; break;
        case kSourceRandom: right = RandomBetween(k.m_RandomMin, k.m_RandomMax); break;
        case kSourceStatus:
            if (!StatusSource(chara, k.m_RightSubject, k.m_RightIndex, k.m_RightVarNumber, right)) return 0;
            break;
        case kSourceVariable: right = VariableValue(k.m_RightVarKind, k.m_RightVarNumber); break;
        default: right = 0; break;
    }

    sStatusCell left;
    int32_t leftValue;
    int32_t percentBase = 0;  // what a percentage is taken of: maximum HP or SP
    if (k.m_LeftKind == kLeftVariable) {
        left = VariableCell(k.m_LeftVarKind, k.m_VarNumber);
        if (!left.cell) return 0;
        leftValue = ReadStatusCell(left);
    } else if (k.m_LeftKind == kLeftStatus && k.m_Subject == kSubjectSystem) {
        // With unlimited lives, a test on lives is always false.
        if (k.m_Index == sstat::Lives && LivesUnlimited()) return 0;
        left = SystemStatusCell(k.m_Index);
        if (!left.cell) return 0;
        // The cell only supplies the width and bounds. The value comes from SystemStatusValue, so
        // time is read through TimeLeft().
        leftValue = SystemStatusValue(k.m_Index);
    } else if (k.m_LeftKind == kLeftStatus) {
        cChara* s = OwnerChara(chara, k.m_Subject);
        // Testing the target's status without having a target is false.
        if (!s) return 0;
        // An unknown character status holds, as it always has.
        if (k.m_Index < 0 || k.m_Index >= cstat::Count) return 1;
        left = CharaStatusCell(*s, k.m_Index, k.m_VarNumber);
        leftValue = ReadStatusCell(left);
        // Percentage clamping of these two statuses starts from 0, not from the cell's negative
        // bound.
        if (k.m_Index == cstat::BodyPower || k.m_Index == cstat::Score) left.lower = 0;
        if (k.m_Index == cstat::Hp) percentBase = s->m_Def.m_HP;
        if (k.m_Index == cstat::Sp) percentBase = s->m_Def.m_SP;
    } else {
        return 0;
    }

    if (k.m_Percent) {
        // The right side becomes that percentage of maximum HP or SP, or of 0 for other statuses,
        // clamped to the left bounds. It is then compared at full width. Example: maximum HP 200
        // and 30 percent give 60.
        right = std::clamp(PercentRounded(percentBase, right), std::min(left.lower, left.upper), left.upper);
    } else if (left.width == 1) {
        return CompareByOperatorInt8(leftValue, right, k.m_Compare);
    } else if (left.width == 2) {
        return CompareByOperatorInt16(leftValue, right, k.m_Compare);
    }
    return CompareByOperator(leftValue, right, k.m_Compare);
}

// ---- the status operations ----

void DoStatusOperation(cChara& chara, const cEdCommand& command) {
    // Parameter 6 is the value source, 7 the constant, 8 and 9 the random bounds, and 10 and 11
    // the variable kind and number. Parameters 12 and 13 are the owner and type of a status
    // source; 11 is also its variable index.
    const cSafeVector<int32_t>& p = command.m_Params;
    int32_t v;
    switch (p.At(6)) {
        case kSourceConstant: v = p.At(7); break;
        case kSourceRandom: v = RandomBetween(p.At(8), p.At(9)); break;
        case kSourceStatus:
            // When the source status cannot be read, no operation runs.
            if (!StatusSource(chara, p.At(12), p.At(13), p.At(11), v)) return;
            break;
        case kSourceVariable: v = VariableValue(p.At(10), p.At(11)); break;
        default: v = 0; break;
    }
    const int op = p.At(5);
    const bool percent = p.At(14) != 0;

    if (p.At(0) == kLeftVariable) {
        // Parameter 1 is the variable kind and parameter 2 its number.
        const sStatusCell cell = VariableCell(p.At(1), p.At(2));
        if (cell.cell) ApplyToCell(cell, percent ? PercentRounded(ReadStatusCell(cell), v) : v, op);
        return;
    }
    if (p.At(0) != kLeftStatus) return;

    if (p.At(3) == kSubjectSystem) {
        const int type = p.At(4);
        // Lives are not changed while they are unlimited.
        if (type == sstat::Lives && LivesUnlimited()) return;
        const sStatusCell cell = SystemStatusCell(type);
        if (!cell.cell) return;
        // The cell is loaded with the remaining time first, so the operator starts from the value
        // the game shows.
        if (type == sstat::Time) *static_cast<int32_t*>(cell.cell) = Scene().TimeLeft();
        ApplyToCell(cell, percent ? PercentRounded(ReadStatusCell(cell), v) : v, op);
        ReapplyAutoScroll(type);
        return;
    }
    cChara* s = OwnerChara(chara, p.At(3));
    if (!s) return;
    // When parameter 17 is set, an invincible character is skipped.
    if (p.At(17) && s->m_Def.m_Invincible != 0) return;
    OperateOnChara(chara, *s, command, v);
}

void DoStatusOperation2(cChara& chara, const cEdCommand& command) {
    const cSafeVector<int32_t>& p = command.m_Params;
    const int owner = p.At(0);
    const int what = p.At(1);
    const int value = p.At(2);
    if (owner == kSubjectSystem) {
        // For the system owner, 0 and 1 set the X or Y scroll kind and apply it at once with the
        // stage's current speed. Other values do nothing.
        if (what == 0) {
            g_LoadedStage.m_ScrollKindX = value;
            Scene().m_AxisX.SetAutoScroll(value, g_LoadedStage.m_AutoScrollX);
        } else if (what == 1) {
            g_LoadedStage.m_ScrollKindY = value;
            Scene().m_AxisY.SetAutoScroll(value, g_LoadedStage.m_AutoScrollY);
        }
        return;
    }
    // Owners other than self and target are ignored.
    if (owner != kSubjectSelf && owner != kSubjectTarget) return;
    cChara* s = OwnerChara(chara, owner);
    if (!s) return;
    cEdChara& d = s->m_Def;
    switch (what) {
        case item::Vanish:
            // The hero vanishes by losing all HP, and any other character through its vanish flag.
            // The scene marks a death pending only when the command hits another character.
            if (IsHero(*s))
                s->m_nHp = 0;
            else
                s->m_bVanish = 1;
            if (s != &chara) Scene().m_bDeathPending = 1;
            break;
        // These flags are stored as int8_t, so the value wraps to that width.
        case item::Transparent: d.m_Transparent = static_cast<int8_t>(value); break;
        case item::FixedFacing: d.m_FixedFacing = static_cast<int8_t>(value); break;
        case item::Invincible: d.m_Invincible = static_cast<int8_t>(value); break;
        case item::Flying:
            // Only the hero's flying type is changed; for other characters this item does nothing.
            if (IsHero(*s)) s->SetFlyingType(value, 1);
            break;
        case item::Size:
            // SetSize receives the new value and the old size, so it must run before m_Size is
            // overwritten.
            s->SetSize(value, d.m_Size);
            d.m_Size = static_cast<int8_t>(value);
            if (IsHero(*s)) s->BuildHitBoxOverlay();
            break;
        case item::ScrollSync:
            // Both the definition and the running flag are set, so the change takes effect at
            // once.
            d.m_ScrollSync = static_cast<int8_t>(value);
            s->m_bAutoScrollSync = value;
            break;
        default: break;
    }
}

void CmdStatusOperation(cChara& chara, cCommandRun& run) { DoStatusOperation(chara, run.Command()); }
void CmdStatusOperation2(cChara& chara, cCommandRun& run) { DoStatusOperation2(chara, run.Command()); }
