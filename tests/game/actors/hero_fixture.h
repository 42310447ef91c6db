#pragma once
// A hero on a floor of blocks, stepped frame by frame with scripted pad
// input. Each sub-step does what the play frame does for the hero (flows,
// moves, gravity) and a ground pass stands in for the block collision: a
// hero that reaches the floor lands on it, one that leaves it counts its
// steps in the air and falls after the stage's air grace.
#include <gtest/gtest.h>

#include <array>

#include "game/actors/actor_math.h"
#include "game/actors/command_table.h"
#include "game/actors/hero.h"
#include "game/loading/game_records.h"
#include "model/command_tables.h"
#include "tests/game/actors/flow_fixture.h"

namespace t4test {

// The key position of Z in a key condition, and its pad button bit.
constexpr int kKeyZ = 11;
constexpr unsigned kPadZ = 1;

// Z held ("1～∞"), the key condition of a jump flow.
inline cEdKeyCondition ZHeld() {
    cEdKeyCondition k;
    k.m_Keys[kKeyZ] = 1;
    k.m_PressUnlimited = 1;
    return k;
}

// A jump command of a type and height (half blocks) with the speed
// parameters of type 2.
inline cEdCommand JumpCommand(int type, int height, int fast = 0, int slow = 0, int low = 0) {
    cEdCommand c = Command(cmd::Jump, "jump", 1);
    c.m_Params.assign({type, fast, height, slow, low});
    c.m_Sound = 7;
    return c;
}

// The always-flow of a jump on Z.
inline cEdFlow JumpFlow(const cEdCommand& jump) {
    cEdFlow f = Flow(trig::Always, {jump});
    f.m_KeyConditions.assign({ZHeld()});
    return f;
}

// For its scope the jump kind runs the character's jump, the others nothing.
class JumpHandlers {
public:
    JumpHandlers() {
        for (int k = 0; k < kCommandKindSlots; ++k) m_Table[k] = kCommandHandlers[0];
        m_Table[cmd::Jump] = [](cChara& chara, cCommandRun& run) { chara.Jump(run); };
        g_pCommandHandlers = m_Table.data();
    }
    ~JumpHandlers() { g_pCommandHandlers = kCommandHandlers; }
    JumpHandlers(const JumpHandlers&) = delete;
    JumpHandlers& operator=(const JumpHandlers&) = delete;

private:
    std::array<tCommandHandler, kCommandKindSlots> m_Table{};
};

class HeroTest : public ::testing::Test {
protected:
    static constexpr int kFloorRow = 20;  // grid row of the floor's blocks
    static constexpr int kStartColumn = 2;  // stage column and row the hero stands on
    static constexpr int kStartRow = 9;

    explicit HeroTest(const sTestStage& stage = sTestStage()) : scene(stage) {
        for (int column = 0; column < scene.m_AxisX.m_nGridCells; ++column) scene.PutBlock(column, kFloorRow, 1);
        scene.hero = &hero;
    }

    // A player character of the given flows, standing on the floor.
    void Build(std::initializer_list<cEdFlow> flows, cEdChara def = cEdChara()) {
        def.m_Control = 0;
        def.m_GraphicNo = 1;
        def.m_Flows.assign(flows.begin(), flows.end());
        hero.InitHeroForStage(1, def, 0, 0);
        hero.PlaceAtCell(kStartColumn, kStartRow);
        Frames(2, 0);  // lands
    }

    // One sub-step as the play frame runs it for the hero.
    void SubStep(int k) {
        scene.m_nSubStep = k;
        hero.FireTrigger(trig::Always);
        hero.StepFlows(0);
        vyAfterFlows = hero.m_dVy;
        hero.MoveX();
        hero.ApplyCharaGravity();
        hero.MoveY();
        Ground();
    }
    void Frame(unsigned buttons) {
        scene.Press(0, buttons);
        hero.ResetFlowTries();
        for (int k = 1; k <= g_LoadedStage.m_HitSteps; ++k) SubStep(k);
    }
    void Frames(int count, unsigned buttons) {
        for (int i = 0; i < count; ++i) Frame(buttons);
    }
    // Frames of no input until the hero stands again; the highest its
    // feet came above the floor meanwhile.
    double RiseUntilLanded(int maxFrames = 200) {
        double highest = 0;
        for (int i = 0; i < maxFrames; ++i) {
            Frame(0);
            highest = std::max(highest, FloorTop() - 1 - hero.m_dBottom);
            if (Standing()) break;
        }
        return highest;
    }

    double FloorTop() const { return kFloorRow * 32.0; }
    bool Standing() const { return hero.m_nStandCell != kNoCell; }

    cTestPlayScene scene;
    JumpHandlers handlers;
    cHero hero;
    double vyAfterFlows = 0;  // the vertical speed the flows left in the last sub-step

private:
    void Ground() {
        if (hero.m_dVy >= 0 && hero.m_dBottom >= FloorTop()) hero.Land();
        if (hero.m_dVy >= 0 && TruncToInt(hero.m_dBottom) == TruncToInt(FloorTop()) - 1) {
            hero.m_nStandCell = scene.CellIndex(hero.m_nCellLeft, kFloorRow);
            return;
        }
        hero.m_nStandCell = kNoCell;
        if (++hero.m_nAirSteps >= g_LoadedStage.m_HitSteps8) {
            hero.m_bFalling = 1;
            hero.m_bJumpReady = 1;
        }
    }
};

}  // namespace t4test
