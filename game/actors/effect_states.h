#pragma once
// The running states of character effects (one per character) and of the
// screen effect (one in the play scene): a value moving from a start to an
// end over the effect's time, which the draw handlers turn into a
// deformation. An effect starts by copying a prepared state of its entry,
// forward or reversed; the prepared tables are built once at start-up.
#include <cstdint>

#include "lib/safe_container.h"

class cEdCharaEffect;
class cEdScrEffect;
class cGameDatabase;

// Execution types of an effect.
constexpr int kEffectRunForward = 0;   // "通常実行"
constexpr int kEffectRunReversed = 1;  // "反転実行": from the reversed state
constexpr int kEffectRunThereAndBack = 2;  // "往復実行"

// What both effect states share: the entry that runs, how it runs, and the
// start, restart and end rules. A state starts by copying the prepared state
// of its entry (Self::CopyPrepared).
template <class Self, class Entry>
class cEffectRun {
public:
    // Takes over the prepared state of the effect (reversed table for type 1).
    void Start(int effect, int execType, int loop) {
        m_sEffect = static_cast<int16_t>(effect);
        Derived().CopyPrepared(execType == kEffectRunReversed);
        m_bReversed = execType == kEffectRunReversed ? 1 : 0;
        m_nExecType = execType;
        m_bLoop = loop;
    }
    // Starts the same effect again; "往復実行" turns round.
    void Restart() {
        if (m_nExecType == kEffectRunThereAndBack) m_bReversed = !m_bReversed;
        Derived().CopyPrepared(m_bReversed != 0);
    }
    // No effect: entry 0, no entry, loop and reversed cleared; the execution
    // type keeps its value.
    void ResetEffectState() {
        m_sEffect = 0;
        m_pEntry = nullptr;
        m_bLoop = 0;
        m_bReversed = 0;
    }

    int16_t m_sEffect = 0;  // entry of the effect table; 0 none
    Entry* m_pEntry = nullptr;  // the entry prepared from (forward or reversed working table)
    int32_t m_nExecType = 0;
    int32_t m_bLoop = 0;      // "ループ実行"
    int32_t m_bReversed = 0;  // the reversed state is running

protected:
    // The value has passed the end: a loop, or the forward half of "往復実行",
    // starts again (0); otherwise the effect is over (1).
    int PassedEnd() {
        if (m_bLoop || (m_nExecType == kEffectRunThereAndBack && !m_bReversed)) {
            Restart();
            return 0;
        }
        return 1;
    }

private:
    Self& Derived() { return static_cast<Self&>(*this); }
};

class cCharaEffect : public cEffectRun<cCharaEffect, cEdCharaEffect> {
public:
    // Builds the prepared state of an entry of the character-effect table,
    // or, when reversed, of the reversed working table, whose start and end
    // parameters it exchanges in place (each working entry is prepared
    // reversed exactly once).
    void Prepare(int effect, int reversed, cGameDatabase& db);
    // One frame: 0 while the effect runs, 1 once it is over.
    int Advance();
    // Takes the entry and the values of the prepared state of m_sEffect.
    void CopyPrepared(bool reversed);

    int32_t m_nStart = 0;
    int32_t m_nEnd = 0;
    double m_dValue = 0;  // read by the draw handlers
    double m_dStep = 0;   // per frame
    int32_t m_nCounter = 0;  // wave phase in degrees, or blink counter
    int32_t m_bToggle = 0;   // visibility toggle of the blinking kinds
};

class cScreenEffect : public cEffectRun<cScreenEffect, cEdScrEffect> {
public:
    void Prepare(int effect, int reversed, cGameDatabase& db);
    // One frame with the caller's start, end and step: 0 while the value,
    // truncated, has not passed the end; 1 once it is over.
    int Advance(int start, int end, double step);
    // Takes the entry and the values of the prepared state of m_sEffect.
    void CopyPrepared(bool reversed);

    double m_dValue = 0;
    double m_dValue2 = 0;  // second running value (the shakes)
    double m_dStep = 0;
    int32_t m_nA = 0;  // by kind: start position x, wave phase, counter
    int32_t m_nB = 0;  // by kind: start position y, visible flag
};

// The square root of 2, computed once. The lens screen effect's radius is
// this times the larger distance from the hero's centre to the farther
// screen edge; the character effects use it for the lens radius and for the
// square that holds a rotated cell.
extern const double ScreenEffectLensFactor;

// Element n: the prepared state of entry n, forward and reversed.
extern cSafeVector<cCharaEffect> g_CharaEffectStates;
extern cSafeVector<cCharaEffect> g_CharaEffectStatesRev;
extern cSafeVector<cScreenEffect> g_ScrEffectStates;
extern cSafeVector<cScreenEffect> g_ScrEffectStatesRev;

// Built once at start-up, after the working tables were copied and the
// sequences built, from the Game's database by default. Each call prepares
// the working entries reversed, so it is made once per database load.
void BuildCharaEffectStates(cSafeVector<cCharaEffect>& forward, cSafeVector<cCharaEffect>& reversed);
void BuildCharaEffectStates(cSafeVector<cCharaEffect>& forward, cSafeVector<cCharaEffect>& reversed,
                            cGameDatabase& db);
void BuildScrEffectStates(cSafeVector<cScreenEffect>& forward, cSafeVector<cScreenEffect>& reversed);
void BuildScrEffectStates(cSafeVector<cScreenEffect>& forward, cSafeVector<cScreenEffect>& reversed,
                          cGameDatabase& db);
