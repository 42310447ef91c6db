/*
 * One scroll axis's motion and range: SetAutoScroll turns a speed into dots per sub-step, Step
 * adds it to the position and clamps, and SetLimits derives the range that Clamp then keeps the
 * view in, one limit block being 32 dots.
 */
#include "game/actors/scroll_axis.h"

#include <algorithm>
#include <cstdint>

#include "game/loading/game_records.h"

int cScrollAxis::SetAutoScroll(int on, int speed) {
    if (!on) {
        m_dAutoSpeed = 0;
        m_bAutoOn = 0;
        return 0;
    }
    m_dAutoSpeed = speed * 0.1 / g_LoadedStage.m_HitStepsReal;
    m_bAutoOn = 1;
    return 0;
}

void cScrollAxis::Clamp() {
    if (m_dPos < m_nMin) {
        m_dPos = m_nMin;
        m_bAtLimit = 1;
    } else if (m_dPos + m_nViewSize < m_nMax) {
        m_bAtLimit = 0;
    } else {
        m_dPos = static_cast<double>(m_nMax) - m_nViewSize;
        if (m_dPos < m_nMin) m_dPos = m_nMin;
        m_bAtLimit = 1;
    }
}

void cScrollAxis::Step() {
    m_dPos += m_dAutoSpeed;  // 0 while automatic scrolling is off
    Clamp();
}

void cScrollAxis::SetLimits(int first, int last, int firstOn, int lastOn) {
    // Limit blocks come from the stage file: wide enough that no value wraps.
    auto edge = [this](int64_t blocks) {
        return static_cast<int32_t>(std::clamp<int64_t>(m_nStageMin + blocks * 32, INT32_MIN, INT32_MAX));
    };
    m_nMin = firstOn ? edge(first) : m_nStageMin;
    // last + 1 makes the range end at the last block's far edge: with m_nStageMin 320 and last 5,
    // the maximum is 320 + 6 x 32 = 512.
    m_nMax = lastOn ? std::max(edge(int64_t{last} + 1), m_nMin) : m_nStageMax;
}
