#pragma once
// A scene with the hero and one enemy that targets it, for the status
// operations and the code; the progress record comes back afterwards.
#include <gtest/gtest.h>

#include "game/loading/game_story.h"
#include "model/chara.h"
#include "tests/game/actors/test_chara.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/support/test_support.h"

namespace t4test {

class StatusTest : public ::testing::Test {
protected:
    StatusTest() {
        g_Story.m_CommonVars.assign(256, 0);
        g_Story.m_nLives = 3;
        g_Story.m_nScore = 0;
        scene.hero = &hero;
        cEdChara def;
        def.m_HP = 200;
        def.m_SP = 50;
        def.m_Control = 0;
        hero.SetUp(def);
        def.m_Control = 1;
        enemy.SetUp(def);
        enemy.m_pTarget = &hero;
        hero.m_pTarget = &enemy;
    }

    CloseHookCounter closes;
    ScriptedMessageBox boxes;
    cTestPlayScene scene;
    cTestChara hero;
    cTestChara enemy;
};

}  // namespace t4test
