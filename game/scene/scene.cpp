/*
 * Runs a scene's phases: on the first tick EnterOnce calls Enter and sets phase 0, then each tick
 * RunPhase calls the current phase; cMenuScene reads pad 0 before both.
 */
#include "game/scene/scene.h"

#include <exception>

#include "game/input/pad.h"
#include "game/video/dd_report.h"
#include "lib/report_log.h"

int cScene::RunPhase() {
    // An index outside the table or an empty slot returns 0 without calling anything.
    if (m_nPhase < 0 || static_cast<std::size_t>(m_nPhase) >= m_Phases.size() || !m_Phases[m_nPhase]) return 0;
    return m_Phases[m_nPhase]();
}

void cScene::EnterOnce() {
    if (m_nPhase != -1) return;
    try {
        Enter();
    } catch (const std::exception& e) {
        // Left to the error log alone the Game would end without a trace.
        ReportLog("%s", e.what());
        ErrorLogAndClose(nullptr, "%s", e.what());
    }
    m_nPhase = 0;
}

int cMenuScene::Tick() {
    cPad& pad = g_Pads.At(0);
    KeyRepeat(pad);
    KeyPressed(pad, m_nButtonMask);
    EnterOnce();
    return RunPhase();
}
