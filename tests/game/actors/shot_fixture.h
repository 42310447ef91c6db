#pragma once
// A scene with the view at the grid's origin (scroll 0) and a computer
// character that shoots, its 32 x 32 graphic at a known screen place; shot
// definitions and sword types for the tests of shots, swords, formations and
// their commands.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "game/actors/flow_run.h"
#include "game/actors/shot_launch.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "model/database_sword.h"
#include "tests/game/actors/test_chara.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/support/test_support.h"

namespace t4test {

// A shot definition: one shot of 16 x 16 dots flying straight left at 3 dots
// a frame, of the user's faction, with no limits.
inline cEdShot ShotDef() {
    cEdShot def;
    def.m_Count = 1;
    def.m_Formation = 0;
    def.m_Direction = 2;  // "左"
    def.m_MirrorRotation = 0;
    def.m_MirrorX = 0;
    def.m_Enlarge = 1;
    def.m_SameFaction = 1;
    def.m_Speed = 30;
    def.m_Trajectory = 0;
    return def;
}

// A sword type of equal frames: w x h dots, `tenths` each, in direction `direction`.
inline cEdSwordType SwordType(int frames, int w, int h, int tenths, int direction = 0) {
    cEdSwordType t;
    t.m_vPos.clear();
    for (int i = 0; i < frames; ++i) {
        cEdSwordPos p;
        p.m_nWidth = w;
        p.m_nHeight = h;
        p.m_nTime = tenths;
        p.m_nDirection = direction;
        p.m_bFlipShiftX = 0;
        p.m_nSrcX = 16 * i;
        t.m_vPos.push_back(p);
    }
    return t;
}

// The Game's SwordType table holds the given types for the rest of the test
// (the next starts from fresh records: tests/support/fresh_state.h).
class SwordTableScope {
public:
    explicit SwordTableScope(std::initializer_list<cEdSwordType> types) {
        g_Database.m_vSwordType.assign(types.begin(), types.end());
    }
    SwordTableScope(const SwordTableScope&) = delete;
    SwordTableScope& operator=(const SwordTableScope&) = delete;
};

class ShotTest : public ::testing::Test {
protected:
    // A stage of N sub-steps; the user (object ID 100, faction 1, facing
    // left) has its graphic's top-left at screen (100, 200).
    void Start(int steps = 10) {
        sTestStage stage;
        stage.steps = steps;
        scene.reset();  // one scene at a time
        scene = std::make_unique<cTestPlayScene>(stage);
        scene->m_AxisX.m_dPos = 0;
        scene->m_AxisY.m_dPos = 0;
        cEdChara def;
        def.m_Control = 1;
        def.m_Faction = 1;
        user.SetUp(def);
        user.m_nId = 100;
        Place(user, 100, 200);
    }
    // Puts a character's graphic's top-left at a screen position.
    void Place(cChara& c, int x, int y) {
        c.m_dX = scene->m_AxisX.m_dPos + x + c.m_nGraphicOffsetX;
        c.m_dY = scene->m_AxisY.m_dPos + y + c.m_nGraphicOffsetY;
        c.ClampX();
        c.ClampY();
        c.UpdateScreenRect();
    }
    // Launches the definition from the user; the shots placed.
    std::vector<cShotObject*> Launch(cEdShot& def) {
        const std::size_t before = scene->m_lstShots.size();
        LaunchShots(user, run, def);
        std::vector<cShotObject*> placed;
        std::size_t i = 0;
        for (cShotObject& s : scene->m_lstShots)
            if (i++ >= before) placed.push_back(&s);
        return placed;
    }
    cShotObject& LaunchOne(cEdShot& def) {
        const std::vector<cShotObject*> placed = Launch(def);
        EXPECT_EQ(placed.size(), 1u);
        return *placed.at(0);
    }
    double F() const { return g_LoadedStage.m_HitStepsReal; }

    CloseHookCounter closes;
    std::unique_ptr<cTestPlayScene> scene;
    cTestChara user;
    cCommandRun run;
};

}  // namespace t4test
