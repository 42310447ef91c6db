/*
 * Judges the conditions of flows and other holders, each function answering 1 or 0. EvalCondition
 * picks a test by the condition's kind: a common, stage or character variable compared with a
 * value, a definition flag or state of the character or its target, or the distance to the hero's
 * screen rectangle. EvalConditionList combines a list by mode, and FlowConditionsMet runs a flow's
 * list through ConditionListHolds with the run's latched mark. Without a character, the tests that
 * need one answer 0, while common and stage variables and the system scroll kinds are still read.
 */
#include "game/actors/conditions.h"

#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/flow_run.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/status_ops.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "model/condition.h"
#include "model/flow.h"

namespace {

// The character a status condition tests: itself, or its target (none when
// it has no target).
cChara* Subject(cChara* chara, int subject) {
    // No character gives no subject, and the target subject of a character without a target is
    // null as well, so the callers answer 0.
    if (!chara) return nullptr;
    return subject == kSubjectTarget ? chara->m_pTarget : chara;
}

// Common and stage variables are read without a character, but a character variable needs one; all
// three compare against m_Value by m_Compare.
int VariableCondition(const cEdCondition& c, cChara* chara) {
    int value;
    switch (c.m_Kind) {
        case cond::CommonVar: value = g_Story.m_CommonVars.At(c.m_VarNumber); break;
        case cond::StageVar: value = g_pPlayScene->m_vStageVars.At(c.m_VarNumber); break;
        default:
            if (!chara) return 0;
            value = chara->m_vVars.At(c.m_VarNumber);
            break;
    }
    return CompareByOperator(value, c.m_Value, c.m_Compare);
}

}  // namespace

int CompareByOperator(int a, int b, int op) {
    switch (op) {
        case 0: return a == b;
        case 1: return a != b;
        case 2: return a >= b;
        case 3: return a <= b;
        case 4: return a > b;
        case 5: return a < b;
        default: return 0;
    }
}

int EvalCondition(const cEdCondition& condition, cChara* chara) {
    switch (condition.m_Kind) {
        case cond::CommonVar:
        case cond::StageVar:
        case cond::CharaVar: return VariableCondition(condition, chara);
        case cond::Status: return chara ? EvalStatusCondition(condition, *chara) : 0;
        case cond::StatusFlag: return StatusCondition2(chara, condition);
        case cond::State: return StatusCondition3(chara, condition);
        case cond::Distance: return chara ? DistanceCondition(*chara, condition) : 0;
        default: return 0;
    }
}

int EvalConditionList(const cSafeVector<cEdCondition>& list, int mode, cChara* chara) {
    if (mode == 0) {
        for (const cEdCondition& c : list)
            if (!EvalCondition(c, chara)) return 0;
        return 1;
    }
    if (mode == 1) {
        for (const cEdCondition& c : list)
            if (EvalCondition(c, chara)) return 1;
        return 0;
    }
    return 0;
}

// The run's m_bCondOnceMet is the latched mark, so a latched flow keeps holding for as long as
// that run keeps the mark.
int FlowConditionsMet(cFlowRun& run, cChara* chara) {
    const cEdFlow& flow = run.Flow();
    return ConditionListHolds(flow.m_Conditions, flow.m_CondMode, flow.m_CondLatch, run.m_bCondOnceMet, chara);
}

// ---- tests of a character ----

int StatusCondition2(cChara* chara, const cEdCondition& c) {
    int value;
    // The system subject reads the stage's scroll kinds: index 0 horizontal, 1 vertical, any other
    // index fails.
    if (c.m_Subject == kSubjectSystem) {
        if (c.m_Index == 0)
            value = g_LoadedStage.m_ScrollKindX;
        else if (c.m_Index == 1)
            value = g_LoadedStage.m_ScrollKindY;
        else
            return 0;
    } else {
        const cChara* s = Subject(chara, c.m_Subject);
        if (!s) return 0;
        const cEdChara& d = s->m_Def;
        // These values come from the character's definition, not from its live state; index 0 and
        // anything above 6 fail.
        switch (c.m_Index) {
            case 1: value = d.m_Transparent; break;
            case 2: value = d.m_FixedFacing; break;
            case 3: value = d.m_Flight; break;
            case 4: value = d.m_Invincible; break;
            case 5: value = d.m_Size; break;
            case 6: value = d.m_ScrollSync; break;
            default: return 0;
        }
    }
    // This kind compares against m_VarNumber, not m_Value.
    return CompareByOperator(value, c.m_VarNumber, c.m_Compare);
}

int StatusCondition3(cChara* chara, const cEdCondition& c) {
    const cChara* s = Subject(chara, c.m_Subject);
    if (!s) return 0;
    bool holds;
    switch (c.m_Index) {
        case 0: holds = s->m_nFacing == 0; break;
        case 1: holds = s->m_nFacing == 1; break;
        // Standing: the definition does not fly, and the character is riding a block character or
        // is neither jumping nor falling.
        case 2: holds = s->m_Def.m_Flight == 0 && (s->m_bRidingBlockChara || (!s->m_bJumping && !s->m_bFalling)); break;
        // A character with a nonzero control reads its stored on-screen mark; any other one is
        // measured now.
        case 3: holds = s->m_nControl != 0 ? s->m_bOnScreen != 0 : s->IsOnScreen(); break;
        default: holds = false; break;
    }
    // Compare 1 negates; every other compare value returns the test as it is.
    return c.m_Compare == 1 ? !holds : holds;
}

// Example: start 100, size 32 gives half 16 and centre 116; back 20, forward 0 give low 80 and
// high 116, so a side with zero extent stops at the centre. Only extendBoth with both zero covers
// the whole own span.
int RangeOverlaps(int start, int size, int targetStart, int targetEnd, int margin, int back, int forward,
                  int extendBoth) {
    const int64_t half = size / 2;
    const int64_t c = static_cast<int64_t>(start) + half;
    int64_t low, high;
    if (extendBoth && back == 0 && forward == 0) {
        low = c - half;
        high = c + half;
    } else {
        low = back > 0 ? c - half - back : c - back;
        high = forward > 0 ? c + half + forward : c + forward;
    }
    // The target span shrinks by the margin at each end; 64-bit sums keep the offsets from
    // overflowing.
    return low <= static_cast<int64_t>(targetEnd) - margin && static_cast<int64_t>(targetStart) + margin <= high;
}

int DistanceCondition(cChara& chara, const cEdCondition& c) {
    cChara* hero = g_pPlayScene->Hero();
    if (!hero) return 0;
    chara.UpdateScreenRect();
    hero->UpdateScreenRect();
    // The distance is in units of 16 dots, saturated into an int.
    const int r = SatInt(int64_t{c.m_Value} * 16);
    const bool right = chara.m_nFacing == 1;
    const sScreenRect& own = chara.m_rcScreen;
    const sScreenRect& h = hero->m_rcScreen;
    auto onX = [&](int back, int forward, int extend) {
        return RangeOverlaps(own.left, chara.m_nGraphicWidth, h.left, h.right, hero->m_nGraphicOffsetX, back, forward,
                             extend);
    };
    auto onY = [&](int back, int forward, int extend) {
        return RangeOverlaps(own.top, chara.m_nGraphicHeight, h.top, h.bottom, hero->m_nGraphicOffsetY, back, forward,
                             extend);
    };
    int inRange;
    switch (c.m_DistanceKind) {
        case 0: inRange = onX(r, r, 1); break;
        // Kinds 1 to 2 and 4 to 5 widen one side only, chosen by the horizontal facing; facing 1
        // swaps which side each kind extends, even on the vertical axis.
        case 1: inRange = right ? onX(0, r, 0) : onX(r, 0, 0); break;
        case 2: inRange = right ? onX(r, 0, 0) : onX(0, r, 0); break;
        case 3: inRange = onY(r, r, 1); break;
        case 4: inRange = right ? onY(0, r, 0) : onY(r, 0, 0); break;
        case 5: inRange = right ? onY(r, 0, 0) : onY(0, r, 0); break;
        case 6: {
            // The circular kind uses world positions and the collision sizes, not the screen
            // rectangles.
            const double dx = (chara.m_dX + chara.m_nWidth / 2) - (hero->m_dX + hero->m_nWidth / 2);
            const double dy = (chara.m_dY + chara.m_nHeight / 2) - (hero->m_dY + hero->m_nHeight / 2);
            inRange = std::sqrt(dx * dx + dy * dy) <= r;
            break;
        }
        default: inRange = 0; break;
    }
    // Unlike the state tests, a compare value other than 0 or 1 makes this condition fail.
    if (c.m_Compare == 0) return inRange;
    if (c.m_Compare == 1) return !inRange;
    return 0;
}
