#pragma once
// The sample game end to end: the Game's own start-up in-process on the
// headless driver, in a copy of the ready folder without data\ (the rebuild
// question answered Yes), played through its menus by key events on the
// injected clock. The fixture and the reading of the play scene that the
// sample's end-to-end tests share.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/play/play_scene.h"
#include "game/shell/scene_manager.h"
#include "lib/menu_cursor.h"
#include "model/system_data.h"
#include "tests/support/game_session.h"
#include "tests/support/test_support.h"

namespace t4test {

constexpr int kFadeFrames = 12;
constexpr int kButton1 = 'Z';  // jump, decide
constexpr int kButton2 = 'X';  // shoot, cancel
constexpr int kReadyPhase = 1;
constexpr int kPlayPhase = 2;
constexpr int kStageEndPhase = 4;
constexpr int kMenuFrameLimit = 600;

cPlayScene* Scene();
// The play scene's phase, -1 outside the play scene.
int PlayPhase();
int Row();
// The stage was cleared: the clear is under way or its stage end shows.
bool Cleared();

class SampleGameTest : public ::testing::Test {
protected:
    SampleGameTest();
    ~SampleGameTest() override;

    // A copy of what the ready folder ships, no data\; the renderer chosen
    // once before (Boot.dat) and the ranking options given; `system` edits
    // the shipped system data. Returns at the title, its fade over.
    void Start(int rankingMode = 0, const char* rankingName = "",
               const std::function<void(cEdSystem&)>& system = {});
    // Steps until `done` (false at the limit or when the Game ended).
    bool StepUntil(const std::function<bool()>& done, int limit = kMenuFrameLimit);
    // A key pressed for one frame and released at the next.
    void Press(int vk);
    // Steps until the scene shows and its fade is over.
    void EnterScene(int scene);
    // From the title: free play of the stage file data\stg4\<stage>, in
    // play when it returns.
    void PlayStageFile(const std::string& stage);

    TempFolder folder;
    GameProgramScope m_Program;
    std::unique_ptr<GameSession> game;
};

}  // namespace t4test
