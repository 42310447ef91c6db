#include "game/actors/scroll_axis.h"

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
