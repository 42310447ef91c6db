// The world map's menu: its items and their dialogs, the cursor states they
// push and pop, saving to a slot and the automatic-save switch.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/loading/game_story.h"
#include "game/shell/game_globals.h"
#include "game/shell/world_menu_scene.h"
#include "tests/game/shell/menu_scene_fixture.h"

namespace t4test {
namespace {

class WorldMenuTest : public MenuSceneTest {
protected:
    void Open(const std::function<void(cProjectFiles&)>& change = {}) {
        Start(change);
        g_Story.Reset();
        Switch(kSceneWorldMenu, kSceneWorldMap);
        ASSERT_NE(Menu(), nullptr);
        ASSERT_EQ(Menu()->m_nPhase, cWorldMenuScene::kMenu);
        sounds.clear();
    }
    cWorldMenuScene* Menu() const { return dynamic_cast<cWorldMenuScene*>(g_SceneManager.Scene(kSceneWorldMenu)); }
    int Row() const { return g_MenuCursor.Current()->row; }
    // The menu's cursor down to an item's row, then button 1.
    void Choose(int row) {
        for (int i = 0; i < row; ++i) Press(win::VK_DOWN);
        Press(kButton1);
    }
};

TEST_F(WorldMenuTest, QuitStartsOnItsSecondChoice) {
    Open();
    Choose(3);
    ASSERT_EQ(Menu()->m_nPhase, cWorldMenuScene::kQuit);
    Press(kButton1);  // "やっぱりやめる"
    EXPECT_EQ(Menu()->m_nPhase, cWorldMenuScene::kMenu);
    EXPECT_EQ(Row(), 3);  // the menu's cursor where it was
    EXPECT_EQ(g_MenuCursor.Depth(), 1);

    Press(kButton1);
    Press(win::VK_UP);
    Press(kButton1);  // "タイトルへ戻る"
    EXPECT_EQ(Menu()->m_nPhase, cWorldMenuScene::kLeave);
    game->Step(kFadeFrames);
    EXPECT_EQ(g_SceneRoute.m_nScene, kSceneTitle);
    EXPECT_EQ(g_SceneRoute.m_nPrevScene, kSceneWorldMenu);
}

TEST_F(WorldMenuTest, AutoSaveBeforeAnySaveShowsTheNoticeAndChangesNothing) {
    Open();
    Choose(1);
    ASSERT_EQ(Menu()->m_nPhase, cWorldMenuScene::kAutoSave);
    game->Step(1);
    const std::vector<uint32_t> notice = game->LastFrame();
    EXPECT_NE(std::count(notice.begin(), notice.end(), GameFolderColour(200)), 0);  // the notice's window
    Press(win::VK_UP);
    Press(kButton1);
    EXPECT_EQ(Menu()->m_nPhase, cWorldMenuScene::kMenu);
    EXPECT_EQ(g_Story.m_bAutoSave, 0);
    EXPECT_EQ(g_Story.m_nSlot, -1);
    EXPECT_FALSE(folder().Exists("user_data/story/Story00.dat"));
}

TEST_F(WorldMenuTest, SavingToASlotWritesItsFileAndMakesItTheLastSlot) {
    Open();
    g_Story.m_nScore = 4321;
    Choose(0);
    ASSERT_EQ(Menu()->m_nPhase, cWorldMenuScene::kSave);
    game->Step(1);
    EXPECT_EQ(Row(), 0);  // no save yet: the list starts on the first slot
    EXPECT_EQ(Menu()->m_nSlotRows, 10);
    for (int i = 0; i < 3; ++i) Press(win::VK_DOWN);
    Press(kButton1);
    EXPECT_EQ(g_MenuCursor.Depth(), 3);
    EXPECT_EQ(Row(), 1);  // "やっぱりやめる" first

    // Cancelling the confirmation returns to the slot list.
    Press(kButton2);
    EXPECT_EQ(Menu()->m_nPhase, cWorldMenuScene::kSave);
    EXPECT_EQ(Row(), 3);
    EXPECT_FALSE(folder().Exists("user_data/story/Story04.dat"));

    sounds.clear();
    Press(kButton1);
    Press(win::VK_UP);
    Press(kButton1);
    EXPECT_EQ(sounds, (std::vector<int>{1, 5}));  // the cursor's sound is played directly
    EXPECT_EQ(g_Story.m_nSlot, 3);
    ASSERT_TRUE(folder().Exists("user_data/story/Story04.dat"));
    cEdStory saved;
    ASSERT_EQ(saved.Load("user_data\\story\\Story04.dat"), 1);
    EXPECT_EQ(saved.m_nScore, 4321);
    EXPECT_EQ(saved.m_nSlot, 3);

    // Button 2 leaves the list for the menu, on the save item.
    Press(kButton2);
    EXPECT_EQ(Menu()->m_nPhase, cWorldMenuScene::kMenu);
    EXPECT_EQ(Row(), 0);
    EXPECT_EQ(g_MenuCursor.Depth(), 1);

    // Now the automatic save can be switched on: it saves to that slot at once.
    std::remove(folder().Full("user_data/story/Story04.dat").c_str());
    Choose(1);
    EXPECT_EQ(Row(), 1);  // off
    Press(win::VK_UP);
    Press(kButton1);
    EXPECT_EQ(g_Story.m_bAutoSave, 1);
    EXPECT_TRUE(folder().Exists("user_data/story/Story04.dat"));
    EXPECT_EQ(Menu()->m_nPhase, cWorldMenuScene::kMenu);
    EXPECT_EQ(Row(), 1);
}

TEST_F(WorldMenuTest, BackAndButtonTwoReturnToTheMap) {
    for (bool viaItem : {true, false}) {
        SCOPED_TRACE(viaItem);
        Open();
        if (viaItem)
            Choose(2);
        else
            Press(kButton2);
        EXPECT_EQ(Menu()->m_nPhase, cWorldMenuScene::kLeave);
        EXPECT_EQ(g_SceneRoute.m_nNextScene, kSceneWorldMap);
        game.reset();
    }
}

TEST_F(WorldMenuTest, OnlyShownItemsAreListed) {
    Open([](cProjectFiles& p) {
        p.m_System.m_MapMenu[0].m_bShow = 0;
        p.m_System.m_MapMenu[2].m_bShow = 0;
    });
    EXPECT_EQ(Menu()->m_Items, (std::vector<int>{1, 3}));
    Choose(1);
    EXPECT_EQ(Menu()->m_nPhase, cWorldMenuScene::kQuit);
}

}  // namespace
}  // namespace t4test
