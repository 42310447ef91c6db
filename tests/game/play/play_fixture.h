#pragma once
// The play scene run directly by a test, without the Game's window: the test
// thread serves the main-thread requests at once (the music and sound
// requests are written down), a stage comes from the in-memory builder, and
// the scene is the play scene of the actors for the test's span.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/actors/effect_states.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_database.h"
#include "game/loading/game_context.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/play/box_grid.h"
#include "game/shell/main_requests.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/shell/replays.h"
#include "game/shell/scene_manager.h"
#include "tests/support/stage_builder.h"

namespace t4test {

// The play and game modes and the replay-saving setting for a test (a member
// of its fixture; every test starts from a fresh start's modes, settings and
// empty recordings: tests/support/fresh_state.h).
struct PlayModeScope {
    PlayModeScope(int playMode, int gameMode, int replayKeys) {
        g_SceneRoute.m_nPlayMode = playMode;
        g_SceneRoute.m_nGameMode = gameMode;
        g_System.m_bReplayKeys = replayKeys;
    }
    PlayModeScope(const PlayModeScope&) = delete;
    PlayModeScope& operator=(const PlayModeScope&) = delete;
};

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Deaths start character effect 0: the table holds that entry.
        g_Database.m_vCharaEffect.assign(1, cEdCharaEffect());
        g_Database.m_vCharaEffectRev = g_Database.m_vCharaEffect;
        BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev);
        main_queue::Open([] {});
        SetRequestHandler(kRequestMusic, [this](uintptr_t code, intptr_t music) -> intptr_t {
            musicRequests.emplace_back(static_cast<int>(code), static_cast<int>(music));
            return 0;
        });
        SetRequestHandler(kRequestSoundEffect, [this](uintptr_t n, intptr_t) -> intptr_t {
            sounds.push_back(static_cast<int>(n));
            return 0;
        });
    }
    void TearDown() override {
        EndScene();
        main_queue::Close();
        ResetRequestHandlers();
        g_CharaEffectStates.clear();
        g_CharaEffectStatesRev.clear();
    }

    // A new play scene on the built stage, without SetStage.
    cPlayScene& MakeScene(cStageBuilder& stage) {
        EndScene();
        stage.Load();
        scene = std::make_unique<cPlayScene>();
        g_pPlayScene = scene.get();
        return *scene;
    }
    // A new play scene set up on the stage as Enter does: SetStage(0, 1).
    cPlayScene& Start(cStageBuilder& stage) {
        MakeScene(stage).SetStage(0, 1);
        return *scene;
    }
    void EndScene() {
        scene.reset();
        g_pPlayScene = nullptr;
    }
    cHero& Hero() { return g_PlayerList.front(); }
    int CountSound(int n) const {
        int k = 0;
        for (int s : sounds) k += s == n;
        return k;
    }

    cGameRulesScope rules;
    std::unique_ptr<cPlayScene> scene;
    std::vector<std::pair<int, int>> musicRequests;  // (code, music) of request 1030
    std::vector<int> sounds;                          // system sound effects played
};

// Tests that hold a shortcut to the plain path it stands in for (cBoxGrid's
// reference mode, off again after each test).
class ReferenceModeTest : public PlayTest {
protected:
    void TearDown() override {
        cBoxGrid::SetExhaustive(false);
        PlayTest::TearDown();
    }
    // What `play` leaves played the plain way, then the shortcut's way, each
    // with the sounds heard from its start.
    template <class Play>
    std::pair<std::vector<std::string>, std::vector<std::string>> PlayBothWays(Play play) {
        sounds.clear();
        cBoxGrid::SetExhaustive(true);
        std::vector<std::string> plain = play();
        sounds.clear();
        cBoxGrid::SetExhaustive(false);
        return {std::move(plain), play()};
    }
};

}  // namespace t4test
