#pragma once
// The conditions of flows, blocks, characters and items: each condition
// compares a variable or tests a character or the stage, and a holder's list
// combines them by its judgement type, optionally holding for good once it
// held (the latch). Every function answers 1 (holds) or 0.
#include <cstdint>

#include "lib/safe_container.h"
#include "model/condition_tables.h"

class cChara;
class cEdCondition;
class cFlowRun;

// a stands in the relation to b: 0 equal, 1 not equal, 2 at least, 3 at
// most, 4 greater, 5 less; any other operator gives 0.
int CompareByOperator(int a, int b, int op);

// One condition judged for a character (the owner of the flow, or the hero
// for blocks and items). A kind that needs a character fails without one.
int EvalCondition(const cEdCondition& condition, cChara* chara);
// Mode 0: every condition holds (an empty list holds); mode 1: at least one
// holds (an empty list does not); any other mode: never. Stops at the first
// condition that decides.
int EvalConditionList(const cSafeVector<cEdCondition>& list, int mode, cChara* chara);

// The rule every holder of a list follows: an empty list holds; a latched
// list whose holder has seen it hold holds; otherwise the list is judged and,
// when it holds, the holder's latched mark is set.
template <class Mark>
int ConditionListHolds(const cSafeVector<cEdCondition>& list, int mode, int latch, Mark& latched, cChara* chara) {
    if (list.empty()) return 1;
    if (latch && latched) return 1;
    if (!EvalConditionList(list, mode, chara)) return 0;
    latched = 1;
    return 1;
}

// The conditions of a running flow, judged for its character.
int FlowConditionsMet(cFlowRun& run, cChara* chara);

// The tests of a character (condition kinds 5 to 7).
int StatusCondition2(cChara* chara, const cEdCondition& condition);
int StatusCondition3(cChara* chara, const cEdCondition& condition);
// Against player 1's hero.
int DistanceCondition(cChara& chara, const cEdCondition& condition);
// The one-axis range test of the distance condition: the own span around its
// centre, widened by `back` and `forward`, against the target span narrowed
// by the margin.
int RangeOverlaps(int start, int size, int targetStart, int targetEnd, int margin, int back, int forward,
                  int extendBoth);
