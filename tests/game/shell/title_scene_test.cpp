// The title run in-process on the factory project with the headless driver:
// its menu's layout, its actions, the save-slot list of "continue" and the
// stage-file chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_story_slots.h"
#include "game/loading/game_system.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "game/shell/main_requests.h"
#include "game/shell/scene_manager.h"
#include "game/shell/title_scene.h"
#include "game/video/dd_font.h"
#include "lib/app_hooks.h"
#include "lib/win_types.h"
#include "model/project_files.h"
#include "platform/text/cp932.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/game_session.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

constexpr int kFadeFrames = 12;  // a fade of 10 degrees a frame is over by then
constexpr int kButton1 = 'Z';
constexpr int kButton2 = 'X';

class TitleTest : public ::testing::Test {
protected:
    TitleTest() : m_Program(GameStartProgram()) {}
    ~TitleTest() override { game.reset(); }

    // The factory project with a change in a folder of its own, in a window
    // on the renderer path; the title's fade-in is over.
    void Start(const std::function<void(cProjectFiles&)>& change = {}, int playMode = 0) {
        game.reset();
        m_Folder = std::make_unique<TempFolder>();
        TempFolder& folder = *m_Folder;
        WriteGameFolder(folder, "data", change);
        folder.Write("System.ini", "Direct3D=1\nWindowMode=1\nShowFps=0\nExit\n");
        game = std::make_unique<GameSession>(folder);
        ASSERT_TRUE(game->Started());
        // The sound effects the scene asks for, in order.
        SetRequestHandler(kRequestSoundEffect, [this](uintptr_t n, intptr_t) {
            sounds.push_back(static_cast<int>(n));
            return intptr_t(0);
        });
        g_SceneRoute.m_nPlayMode = playMode;  // read by the title's entry, at the first frame
        game->Step(kFadeFrames);
    }
    cTitleScene* Title() const { return dynamic_cast<cTitleScene*>(g_SceneManager.Scene(kSceneTitle)); }
    int Row() const { return g_MenuCursor.Current()->row; }
    // A key pressed for one frame and released at the next.
    void Press(int vk) {
        game->Key(true, vk);
        game->Step(1);
        game->Key(false, vk);
        game->Step(1);
    }

    TempFolder& folder() { return *m_Folder; }

    std::unique_ptr<GameSession> game;
    std::vector<int> sounds;

private:
    GameProgramScope m_Program;
    std::unique_ptr<TempFolder> m_Folder;
};

TEST_F(TitleTest, TheMenuIsLaidOutFromTheShownItemsAndTheMenuMode) {
    struct Case {
        const char* name;
        bool picture;
        std::vector<int> hidden;
        int playMode;
        std::vector<int> items;
        int row;
        int menuX, width, height;
    };
    // A text menu's surface holds its window: the cursor's column and the
    // texts, the window's margin and frame on each side.
    constexpr int edges = 2 * DDTextWindowOutset(1);
    const Case cases[] = {
        // "しゅうりょう", six characters, is the longest factory text.
        {"text mode, factory texts", false, {}, 0, {0, 1, 2, 3, 4, 5, 6}, 0, 192, 7 * 32 + edges, 7 * 32 + edges},
        {"every item hidden", false, {0, 1, 2, 3, 4, 5, 6}, 0, {0}, 0, 192, 6 * 32 + edges, 32 + edges},
        // Back from the options with an item above them hidden: the options' own row.
        {"after the options", false, {2}, 5, {0, 1, 3, 4, 5, 6}, 4, 192, 7 * 32 + edges, 6 * 32 + edges},
        {"picture mode", true, {}, 0, {0, 1, 2, 3, 4, 5, 6}, 0, 160, 256 + 32, 7 * 32 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(
            [&c](cProjectFiles& p) {
                p.m_System.m_bTitleImage = c.picture ? 1 : 0;
                for (int i : c.hidden) p.m_System.m_TitleMenu[i].m_bShow = 0;
            },
            c.playMode);
        cTitleScene* title = Title();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->m_Items, c.items);
        EXPECT_EQ(Row(), c.row);
        EXPECT_EQ(title->m_nMenuX, c.menuX);
        ASSERT_EQ(g_MenuSurfaces.size(), 1u);
        EXPECT_EQ(g_MenuSurfaces[0].nWidth, c.width);
        EXPECT_EQ(g_MenuSurfaces[0].nHeight, c.height);
        EXPECT_EQ(title->m_nPhase, cTitleScene::kMenu);
        EXPECT_TRUE(game->Boxes().empty());
        game.reset();
    }
}

TEST_F(TitleTest, ThePictureMenuAndTheCursorAreDrawnOverTheTitle) {
    Start([](cProjectFiles& p) { p.m_System.m_bTitleImage = 1; });
    game->Step(1);
    const std::vector<uint32_t> frame = game->LastFrame();
    ASSERT_EQ(frame.size(), 640u * 480u);
    auto at = [&frame](int x, int y) { return frame[static_cast<std::size_t>(y) * 640 + x] & 0xFFFFFF; };
    for (int y : {0, 100, 239, 479})
        for (int x : {0, 159, 320, 639}) EXPECT_EQ(at(x, y), GameFolderColour(TitlePictureIndex(x, y))) << x << "," << y;
    // The items' rows from x 192; the cursor's opaque pixels at (160, 240), the title through its transparent ones.
    for (int item = 0; item < 7; ++item)
        EXPECT_EQ(at(200, 240 + item * 32 + 5), GameFolderColour(GameModeRowIndex(item))) << item;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint32_t expected = CursorPixel(x, y) ? GameFolderColour(kCursorIndex)
                                                        : GameFolderColour(TitlePictureIndex(160 + x, 240 + y));
            ASSERT_EQ(at(160 + x, 240 + y), expected) << x << "," << y;
        }
}

// Down pressed and released before the frame reads the keys, five times:
// each tap moves the cursor a row.
TEST_F(TitleTest, KeysTappedWithinOneFrameMoveTheCursor) {
    Start();
    ASSERT_EQ(Row(), 0);
    for (int tap = 0; tap < 5; ++tap) {
        game->Key(true, win::VK_DOWN);
        game->Key(false, win::VK_DOWN);
        game->Step(2);
    }
    EXPECT_EQ(Row(), 5);
}

TEST_F(TitleTest, QuitAsksToCloseAndTheTitleRunsOn) {
    Start({}, 6);
    int asked = 0;
    const auto processHook = SetMainWindowCloseHook([&asked] { ++asked; });
    Press(kButton1);
    game->Step(3);
    SetMainWindowCloseHook(processHook);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g_SceneRoute.m_nPlayMode, 6);
    EXPECT_EQ(g_SceneRoute.m_nScene, kSceneTitle);
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(Title()->m_nPhase, cTitleScene::kMenu);
    EXPECT_EQ(game->LastFrame()[0] & 0xFFFFFF, GameFolderColour(TitlePictureIndex(0, 0)));
    EXPECT_EQ(sounds, std::vector<int>{1});
    EXPECT_FALSE(game->Ended());
}

TEST_F(TitleTest, ANewGameStartsTheStoryFromTheWorldMapsStart) {
    for (bool infinite : {false, true}) {
        SCOPED_TRACE(infinite);
        Start([infinite](cProjectFiles& p) {
            p.m_System.m_Ranking[0].m_bOn = 1;
            p.m_System.m_Ranking[1].m_bOn = 0;
            p.m_System.m_InitialLives[0] = 4;
            p.m_System.m_InfiniteLives[0] = infinite ? 1 : 0;
            p.m_WorldMap.m_nStartX = 3;
            p.m_WorldMap.m_nStartY = 2;
        });
        g_Story.m_nScore = 77;
        g_Story.m_nStartPlayScore = 5;
        Press(kButton1);
        EXPECT_EQ(g_SceneRoute.m_nGameMode, 0);
        EXPECT_EQ(g_SceneRoute.m_bRanking, 1);
        EXPECT_EQ(g_SceneRoute.m_nNextScene, kSceneWorldMap);
        EXPECT_EQ(g_Story.m_nScore, 0);
        EXPECT_EQ(g_Story.m_nStartPlayScore, 0);
        EXPECT_EQ(g_Story.m_nMapX, 3);
        EXPECT_EQ(g_Story.m_nMapY, 2);
        EXPECT_EQ(g_Story.m_nLives, infinite ? 999999 : 3);
        EXPECT_EQ(g_Story.m_nStartLives, infinite ? 999999 : 4);
        // After the fade-out: the world map, left from the title, on colour 16.
        game->Step(kFadeFrames);
        EXPECT_EQ(g_SceneRoute.m_nScene, kSceneWorldMap);
        EXPECT_EQ(g_SceneRoute.m_nPrevScene, kSceneTitle);
        EXPECT_EQ(Title(), nullptr);
        const std::vector<uint32_t> back = game->BackBuffer();
        EXPECT_EQ(back.front(), GameFolderColour(16));
        EXPECT_EQ(back.back(), GameFolderColour(16));
        game.reset();
    }
}

TEST_F(TitleTest, StageSelectWithoutChallengeProgressStartsFromTheReset) {
    Start([](cProjectFiles& p) { p.m_System.m_nWorldCount = 7; }, 2);
    g_Story.m_nScore = 77;
    Press(kButton1);
    EXPECT_EQ(g_SceneRoute.m_nGameMode, 1);
    EXPECT_EQ(g_Story.m_nScore, 0);
    EXPECT_EQ(g_Story.m_nWorldsOpen, 1);
    ASSERT_EQ(g_Story.m_ChallengeWorlds.Size(), 7);
    EXPECT_EQ(g_Story.m_ChallengeWorlds[6].m_bCleared, 0);
    game->Step(kFadeFrames);
    EXPECT_EQ(g_SceneRoute.m_nScene, kSceneStageSelect);
    EXPECT_TRUE(game->Boxes().empty());
}

TEST_F(TitleTest, TheSlotListScrollsPagesAndLoadsOnlyExistingSlots) {
    Start({}, 1);
    for (int slot = 0; slot < 11; ++slot) {
        g_Story.Reset();
        g_Story.m_nScore = 100 + slot;
        ASSERT_EQ(g_Story.SaveSlot(slot), 1);
    }
    g_Story.Reset();
    Press(kButton1);
    cTitleScene* title = Title();
    ASSERT_EQ(title->m_nPhase, cTitleScene::kSlotList);
    EXPECT_EQ(title->m_nSlotRows, 10);
    EXPECT_EQ(g_StorySlots.Size(), 99);
    for (int i = 0; i < 9; ++i) Press(win::VK_DOWN);
    EXPECT_EQ(Row(), 9);
    EXPECT_EQ(title->m_nSlotTop, 0);
    Press(win::VK_DOWN);
    EXPECT_EQ(Row(), 10);
    EXPECT_EQ(title->m_nSlotTop, 1);
    Press(win::VK_RIGHT);
    EXPECT_EQ(Row(), 19);
    EXPECT_EQ(title->m_nSlotTop, 10);

    // Slot 20 has no file: the error sound, and the list stays.
    sounds.clear();
    Press(kButton1);
    EXPECT_EQ(sounds, std::vector<int>{3});
    EXPECT_EQ(title->m_nPhase, cTitleScene::kSlotList);
    EXPECT_EQ(g_Story.m_nScore, 0);

    // Slot 11 has one.
    for (int i = 0; i < 9; ++i) Press(win::VK_UP);
    EXPECT_EQ(Row(), 10);
    sounds.clear();
    Press(kButton1);
    EXPECT_EQ(sounds.front(), 1);
    EXPECT_EQ(g_Story.m_nScore, 110);
    EXPECT_EQ(g_SceneRoute.m_nGameMode, 0);
    game->Step(kFadeFrames);
    EXPECT_EQ(g_SceneRoute.m_nScene, kSceneWorldMap);
}

TEST_F(TitleTest, ButtonTwoLeavesTheSlotListForTheMenu) {
    Start({}, 1);
    Press(kButton1);
    ASSERT_EQ(Title()->m_nPhase, cTitleScene::kSlotList);
    Press(win::VK_DOWN);
    sounds.clear();
    Press(kButton2);
    EXPECT_EQ(sounds, std::vector<int>{2});
    EXPECT_EQ(Title()->m_nPhase, cTitleScene::kMenu);
    EXPECT_EQ(Row(), 1);  // still on "continue"
    EXPECT_EQ(g_MenuCursor.Depth(), 1);
}

TEST_F(TitleTest, TheStageFileComesThroughTheChooser) {
    uitest::ScriptedChooser chooser;
    Start({}, 3);
    WriteTestStage(folder(), "data/stg4/good.stg4_586", "good");
    folder().Write("data/stg4/bad.stg4_586", std::string("not a stage"));

    // Cancelled: the menu stays.
    Press(kButton1);
    ASSERT_EQ(chooser.requests.size(), 1u);
    const cFileDialogRequest& request = chooser.requests[0];
    EXPECT_THAT(request.title, SjisEq("ステージファイルの選択"));
    EXPECT_EQ(request.initialFolder, folder().Full("data/stg4"));
    EXPECT_NE(request.filter.find("(*.stg4_* *.rpl4_*)"), std::string::npos) << request.filter;
    EXPECT_EQ(Title()->m_nPhase, cTitleScene::kMenu);
    EXPECT_EQ(g_SceneRoute.m_nGameMode, 2);

    // Damaged: the loader's message, and still the menu of a running Game.
    chooser.files.push_back({folder().Full("data/stg4/bad.stg4_586")});
    Press(kButton1);
    ASSERT_EQ(game->Boxes().size(), 1u);
    EXPECT_EQ(Title()->m_nPhase, cTitleScene::kMenu);
    game->Step(3);
    EXPECT_FALSE(game->Ended());

    // A good stage: free mode, world 1, stage 1, then the play scene.
    WritePlayBitmaps(folder());
    chooser.files.push_back({folder().Full("data/stg4/good.stg4_586")});
    Press(kButton1);
    EXPECT_EQ(g_LoadedStage.m_Name, "good");
    EXPECT_EQ(g_Story.m_nWorld, 1);
    EXPECT_EQ(g_Story.m_nPart, 1);
    game->Step(kFadeFrames);
    EXPECT_EQ(g_SceneRoute.m_nScene, kScenePlay);
    EXPECT_EQ(g_SceneRoute.m_nGameMode, 2);
    EXPECT_EQ(g_SceneRoute.m_nPlayMode, 3);
    EXPECT_EQ(game->Boxes().size(), 1u);
}

}  // namespace
}  // namespace t4test
