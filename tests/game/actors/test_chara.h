#pragma once
// A character for tests and benchmarks: the character core with the clamps
// of a non-player character (the whole grid) and a flow step that is the
// flow pass alone, built from a definition with the given flows.
#include <initializer_list>

#include "game/actors/chara.h"
#include "game/actors/play_scene_base.h"
#include "model/flow.h"

namespace t4test {

class cTestChara : public cChara {
public:
    int ClampX() override { return ClampToAreaX(2); }
    int ClampY() override { return ClampToAreaY(2); }
    int StepFlows(int dying) override {
        cFlowSlotsScope slots;
        g_pPlayScene->m_pCurChara = this;
        return RunFlowPass(dying);
    }

    // Set up for the stage from `def` (its flows replaced by `flows` when
    // given), at a 16 x 24 body drawn 8 dots in from a 32 x 32 graphic, then
    // the flows built facing left.
    void SetUp(cEdChara def, std::initializer_list<cEdFlow> flows = {}, double x = 400, double y = 400) {
        if (flows.size() != 0) def.m_Flows.assign(flows.begin(), flows.end());
        InitForStage(&def, x, y, 0);
        Init(m_nId, def.m_Control, def.m_PlayerNo, def.m_Faction, 0, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, def.m_Flight,
             0);
        m_dX = x;
        m_dY = y;
        ClampX();
        ClampY();
        SetFlows(m_Def.m_Flows, 0, 0);
    }
};

}  // namespace t4test
