/*
 * Defines g_Boot and the order in which its two stored fields are registered.
 */
#include "game/shell/boot_record.h"

cEdBoot g_Boot;

void cEdBoot::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nRenderer);
    RegisterField(&m_bDontAsk);
}

void cEdBoot::SetDefault() {
    Clear();
    m_nRenderer = 1;
    m_bDontAsk = 0;
}
