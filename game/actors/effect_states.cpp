/*
 * Character and screen effects get their prepared states here, and those states are advanced frame
 * by frame. BuildStates sizes the forward and reversed tables from the forward entry table and
 * calls Prepare for every entry both ways. Prepare takes the kind's parameters, swaps start and
 * end in place in the reversed working table, and sets the first value and the per-frame step. At
 * run time Start and Restart copy a prepared state through CopyPrepared. Advance then moves the
 * value by one step a frame and leaves looping and turning round to PassedEnd once the end is
 * passed.
 */
#include "game/actors/effect_states.h"

#include <cmath>
#include <utility>

#include "game/actors/actor_math.h"
#include "game/loading/game_database.h"

const double ScreenEffectLensFactor = std::sqrt(2.0);

// Indexed by effect number and filled by BuildStates; CopyPrepared reads them through At.
cSafeVector<cCharaEffect> g_CharaEffectStates;
cSafeVector<cCharaEffect> g_CharaEffectStatesRev;
cSafeVector<cScreenEffect> g_ScrEffectStates;
cSafeVector<cScreenEffect> g_ScrEffectStatesRev;

namespace {

constexpr double kSixth = 0.16666666666666666;  // a tenth of a second counted in frames

// The change per frame that takes a value from `from` to `to` in `time`
// tenths of a second. An entry without a time (0 or less) would divide by
// it: it gets a step that passes the end at the first advance instead.
double StepOver(int time, int from, int to) {
    const double span = std::fabs(static_cast<double>(to) - from);
    if (time <= 0) return span + 1;
    // Example: time 5, from 0 to 30 gives 30 / 30 = 1 per frame, so the end is reached after 30
    // frames; a time of 0 gives a step of 31, which passes the end at once.
    return span / (static_cast<double>(time) * 6);
}

// The parameters p1 to p5 of an entry.
int& P(int32_t (&params)[kEffectParamCount], int n) { return params[n - 1]; }

}  // namespace

// ---- character effects ----

void cCharaEffect::Prepare(int effect, int reversed, cGameDatabase& db) {
    // The reference is not const because reversed preparation swaps parameters in the entry
    // itself.
    cEdCharaEffect& entry = (reversed ? db.m_vCharaEffectRev : db.m_vCharaEffect).At(effect);
    m_pEntry = &entry;
    auto& p = entry.m_anParam;
    switch (entry.m_nKind) {
        case 1: case 2: case 3: case 4: case 5: case 7: case 8: case 9: case 10:
        case 11: case 12: case 13: case 15: case 16:
            // Only the start and end are exchanged; p1, the time, stays, so the step size is the
            // same both ways.
            if (reversed) std::swap(P(p, 2), P(p, 3));
            m_nStart = P(p, 2);
            m_nEnd = P(p, 3);
            m_dValue = P(p, 2);
            // The step is never negative; Advance picks the direction by comparing end with start.
            m_dStep = StepOver(P(p, 1), P(p, 2), P(p, 3));
            // Only kinds 4 and 5 reset the counter; the other kinds keep what the state held,
            // which is 0 in a freshly assigned table.
            if (entry.m_nKind == 4 || entry.m_nKind == 5) m_nCounter = 0;
            break;
        case 6: case 14:
            // Counts tenths of a second from 0 to p1; without a time it ends at once.
            m_nStart = 0;
            // A negative time is clamped to 0: the first step of 1/6 then already lies beyond the
            // end.
            m_nEnd = P(p, 1) > 0 ? P(p, 1) : 0;
            m_dValue = 0;
            m_dStep = kSixth;
            m_nCounter = 0;
            m_bToggle = 0;
            break;
        // Unknown kinds get only the entry pointer; their values stay as constructed.
        default:
            break;
    }
}

// m_sEffect must be set first, as Start does. The effect number, execution type, loop and reversed
// flags are left untouched.
void cCharaEffect::CopyPrepared(bool reversed) {
    const cCharaEffect& s = (reversed ? g_CharaEffectStatesRev : g_CharaEffectStates).At(m_sEffect);
    m_pEntry = s.m_pEntry;
    m_nStart = s.m_nStart;
    m_nEnd = s.m_nEnd;
    m_dValue = s.m_dValue;
    m_dStep = s.m_dStep;
    m_nCounter = s.m_nCounter;
    m_bToggle = s.m_bToggle;
}

int cCharaEffect::Advance() {
    // Reaching the end exactly still counts as running; only a value beyond it ends the run.
    if (m_nEnd < m_nStart) {
        m_dValue -= m_dStep;
        if (m_dValue >= m_nEnd) return 0;
    } else {
        m_dValue += m_dStep;
        if (m_dValue <= m_nEnd) return 0;
    }
    return PassedEnd();
}

// ---- the screen effect ----

void cScreenEffect::Prepare(int effect, int reversed, cGameDatabase& db) {
    cEdScrEffect& entry = (reversed ? db.m_vScrEffectRev : db.m_vScrEffect).At(effect);
    m_pEntry = &entry;
    auto& p = entry.m_anParam;
    switch (entry.m_nKind) {
        // Reversing swaps both points, so the move runs from (p4, p5) back to (p2, p3); the value
        // counts tenths of a second from 0.
        case 1:  // a move from (p2, p3) to (p4, p5)
            if (reversed) {
                std::swap(P(p, 2), P(p, 4));
                std::swap(P(p, 3), P(p, 5));
            }
            m_dValue = 0;
            m_dStep = kSixth;
            m_nA = P(p, 2);
            m_nB = P(p, 3);
            break;
        case 2: case 3:
            m_dValue = 0;
            m_dValue2 = 0;
            m_dStep = kSixth;
            m_nA = 0;
            break;
        // Kinds 6 and 7 also clear m_nA; m_nB keeps its value for all of these kinds.
        case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 12: case 13:
            if (reversed) std::swap(P(p, 2), P(p, 3));
            m_dValue = P(p, 2);
            m_dStep = StepOver(P(p, 1), P(p, 2), P(p, 3));
            if (entry.m_nKind == 6 || entry.m_nKind == 7) m_nA = 0;
            break;
        case 8:
            m_dValue = 0;
            m_dStep = kSixth;
            m_nA = 0;
            m_nB = 0;
            break;
        default:
            break;
    }
}

void cScreenEffect::CopyPrepared(bool reversed) {
    const cScreenEffect& s = (reversed ? g_ScrEffectStatesRev : g_ScrEffectStates).At(m_sEffect);
    m_pEntry = s.m_pEntry;
    m_dValue = s.m_dValue;
    m_dValue2 = s.m_dValue2;
    m_dStep = s.m_dStep;
    m_nA = s.m_nA;
    m_nB = s.m_nB;
}

// The caller supplies start, end and step, so the stored entry values are not read here.
int cScreenEffect::Advance(int start, int end, double step) {
    // Compared truncated: a rising effect runs until the value reaches end + 1.
    if (end < start) {
        m_dValue -= step;
        // Falling to an end of 0, a value such as -0.5 still truncates to 0 and keeps running.
        if (TruncToInt(m_dValue) >= end) return 0;
    } else {
        m_dValue += step;
        if (end >= TruncToInt(m_dValue)) return 0;
    }
    return PassedEnd();
}

// ---- prepared tables ----

namespace {
// The forward entry table alone sets the size of both state tables; assign discards any earlier
// contents.
template <class State, class Table>
void BuildStates(cSafeVector<State>& forward, cSafeVector<State>& reversed, const Table& entries,
                 cGameDatabase& db) {
    const std::size_t n = entries.size();
    forward.assign(n, State());
    reversed.assign(n, State());
    for (std::size_t i = 0; i < n; ++i) {
        forward[i].Prepare(static_cast<int>(i), 0, db);
        reversed[i].Prepare(static_cast<int>(i), 1, db);
    }
}
}  // namespace

void BuildCharaEffectStates(cSafeVector<cCharaEffect>& forward, cSafeVector<cCharaEffect>& reversed,
                            cGameDatabase& db) {
    BuildStates(forward, reversed, db.m_vCharaEffect, db);
}

void BuildScrEffectStates(cSafeVector<cScreenEffect>& forward, cSafeVector<cScreenEffect>& reversed,
                          cGameDatabase& db) {
    BuildStates(forward, reversed, db.m_vScrEffect, db);
}

// These overloads read the global database; each call swaps the reversed working entries again.
void BuildCharaEffectStates(cSafeVector<cCharaEffect>& forward, cSafeVector<cCharaEffect>& reversed) {
    BuildCharaEffectStates(forward, reversed, g_Database);
}

void BuildScrEffectStates(cSafeVector<cScreenEffect>& forward, cSafeVector<cScreenEffect>& reversed) {
    BuildScrEffectStates(forward, reversed, g_Database);
}
