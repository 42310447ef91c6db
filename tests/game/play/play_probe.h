#pragma once
// Small tools for tests of collisions and contacts: put a character at a
// point, and tell which of its flows' triggers fired since the last look.
#include <set>

#include "game/actors/chara.h"
#include "tests/support/stage_builder.h"

namespace t4test {

// The body's top-left corner at (x, y) in grid dots, clamped as a move does.
inline void PlaceAt(cChara& c, double x, double y) {
    c.m_dX = x;
    c.ClampX();
    c.m_dY = y;
    c.ClampY();
}

// A flow of the trigger that does nothing but run, so that a test can see it fire.
inline cEdFlow Probe(int trigger) { return cStageBuilder::CodeFlow(trigger, {"v8 = v8"}); }

// The triggers whose flows started since the last call; they stop again
// and may fire anew.
inline std::multiset<int> Fired(cChara& c) {
    std::multiset<int> fired;
    for (cFlowRun& run : c.m_vFlowRuns) {
        if (!run.m_bRunning) continue;
        fired.insert(run.Trigger());
        run.m_bRunning = 0;
    }
    c.ResetFlowTries();
    return fired;
}

}  // namespace t4test
