#pragma once
// The Game run in-process on the factory project (a change of the test's
// own applied) with the factory bitmaps, switched into one of the menu
// scenes after the title: the tests press keys frame by frame and read the
// scene, the progress and the frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/shell/game_startup.h"
#include "game/shell/main_requests.h"
#include "game/shell/scene_manager.h"
#include "lib/win_types.h"
#include "model/project_files.h"
#include "tests/support/game_session.h"
#include "tests/support/test_support.h"

namespace t4test {

class MenuSceneTest : public ::testing::Test {
protected:
    static constexpr int kFadeFrames = 12;  // a fade of 10 degrees a frame is over by then
    static constexpr int kButton1 = 'Z';
    static constexpr int kButton2 = 'X';
    static constexpr int kButton3 = 'C';
    static constexpr int kButton4 = 'V';

    MenuSceneTest() : m_Program(GameStartProgram()) {}
    ~MenuSceneTest() override { game.reset(); }

    // The Game on its title, in a window on the renderer path; `prepare`
    // writes more files into the folder before the start.
    void Start(const std::function<void(cProjectFiles&)>& change = {},
               const std::function<void(TempFolder&)>& prepare = {}) {
        game.reset();
        m_Folder = std::make_unique<TempFolder>();
        WriteGameFolder(*m_Folder, "data", change);
        WritePlayBitmaps(*m_Folder);
        m_Folder->Write("System.ini", "Direct3D=1\nWindowMode=1\nShowFps=0\nExit\n");
        if (prepare) prepare(*m_Folder);
        game = std::make_unique<GameSession>(*m_Folder);
        ASSERT_TRUE(game->Started());
        sounds.clear();
        SetRequestHandler(kRequestSoundEffect, [this](uintptr_t n, intptr_t) {
            sounds.push_back(static_cast<int>(n));
            return intptr_t(0);
        });
        game->Step(1);
    }
    // Switches to the scene as if `from` had just left, and runs its fade-in.
    void Switch(int scene, int from, int frames = kFadeFrames) {
        g_SceneRoute.m_nPrevScene = from;
        g_SceneRoute.m_nScene = scene;
        game->Step(frames);
    }
    // A key pressed for one frame and released at the next.
    void Press(int vk) {
        game->Key(true, vk);
        game->Step(1);
        game->Key(false, vk);
        game->Step(1);
    }
    // Two keys pressed in the same frame.
    void PressTogether(int a, int b) {
        game->Key(true, a);
        game->Key(true, b);
        game->Step(1);
        game->Key(false, a);
        game->Key(false, b);
        game->Step(1);
    }
    uint32_t Pixel(int x, int y) const {
        return game->LastFramePixel(x, y) & 0xFFFFFF;
    }

    TempFolder& folder() { return *m_Folder; }

    std::unique_ptr<GameSession> game;
    std::vector<int> sounds;

private:
    GameProgramScope m_Program;
    std::unique_ptr<TempFolder> m_Folder;
};

}  // namespace t4test
