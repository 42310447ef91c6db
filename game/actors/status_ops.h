#pragma once
// The numeric statuses of characters and of the stage, read by the status
// condition (condition kind 4) and written by the two status operations
// (command kinds 22 and 23, which item effects call too), and the small
// arithmetic every comparison and operation shares.
//
// Arithmetic is done in 64 bits and wrapped to the status's width, so no
// operand overflows; the results are the ones the width gives (a product
// whose sign contradicts its operands' becomes the bound it passed).
#include <cstdint>

#include "model/condition_tables.h"

class cChara;
class cCommandRun;
class cEdCommand;
class cEdCondition;

// Assignment operators of the status operations.
namespace assign {
enum : int { Set = 0, Add, Subtract, Multiply, Divide, Remainder, Percent };
}

// Where a status is held and what the game lets it hold.
struct sStatusCell {
    void* cell = nullptr;  // null: no such status
    int width = 4;         // bytes: 1, 2 or 4
    int32_t lower = 0;
    int32_t upper = 0;
};

// a x b / 100 rounded half away from zero; the product is the 32-bit one.
int PercentRounded(int a, int b);

// Applies an assignment operator to a value cell of the width with an
// operand taken at that width, then clamps into [lower, upper]. An operator
// outside 0..6 leaves the value as it is; divide and remainder by 0 leave it
// and clamp it.
void ApplyOperatorInt(int32_t& cell, int operand, int op, int lower, int upper);
void ApplyOperatorInt16(int16_t& cell, int operand, int op, int lower, int upper);
void ApplyOperatorInt8(int8_t& cell, int operand, int op, int lower, int upper);
// CompareByOperator with the right value taken at 8 or 16 bits.
int CompareByOperatorInt8(int a, int b, int op);
int CompareByOperatorInt16(int a, int b, int op);

// The cell of a character status (type 0 is the variable `varIndex`, which
// goes through the checked access); cell null for a type outside the table.
sStatusCell CharaStatusCell(cChara& chara, int type, int varIndex);
// The cell of a system status; cell null for a type outside the table.
sStatusCell SystemStatusCell(int type);
// The value a cell holds, at its width.
int32_t ReadStatusCell(const sStatusCell& cell);
// A common (kind 0) or stage (kind 1) variable, through the checked access;
// cell null for another kind.
sStatusCell VariableCell(int kind, int index);
// A system status as a value source: the time reads 0 without a time limit,
// unlimited lives read 0, a type outside the table reads 0.
int32_t SystemStatusValue(int type);
// Lives of 999999 are unlimited.
bool LivesUnlimited();
// The hero (control 0) is the only character with a view range.
bool IsHero(const cChara& chara);
// After a scroll speed (system type 1 or 2) changed: the axis scrolls by
// itself again as the stage's on/off flag and the new speed say.
void ReapplyAutoScroll(int type);

// The status condition of a character.
int EvalStatusCondition(const cEdCondition& condition, cChara& chara);
// The work of the status operations, for a character's command (or an
// item's effect run for the character).
void DoStatusOperation(cChara& chara, const cEdCommand& command);
void DoStatusOperation2(cChara& chara, const cEdCommand& command);
// Their command handlers.
void CmdStatusOperation(cChara& chara, cCommandRun& run);
void CmdStatusOperation2(cChara& chara, cCommandRun& run);
