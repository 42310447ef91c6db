#pragma once
// "user_data\Boot.dat": the player's start-up choice of drawing mode when
// System.ini leaves it to the player (Direct3D 2 or more).
#include <cstdint>

#include "lib/record.h"

class cEdBoot : public cRecord {
public:
    cEdBoot() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    // Renderer 1, ask again.
    void SetDefault();

    int32_t m_nRenderer = 1;  // 1 the renderer path, 0 the surface path
    int32_t m_bDontAsk = 0;   // non-zero: start with m_nRenderer without asking
};

extern cEdBoot g_Boot;
