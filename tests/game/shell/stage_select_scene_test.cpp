// The challenge mode's stage list: rows and scrolling, the file names of the
// stage numbers, a stage that does not load, the start of a stage and the
// cursor kept for the return.
#include <string>
#include <vector>

#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/path_tables.h"
#include "game/shell/game_globals.h"
#include "game/shell/stage_select_scene.h"
#include "tests/game/shell/menu_scene_fixture.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

// Drives the challenge stage list. Open builds the project and story, then switches to the list,
// and every test calls it first. List finds the live scene through the scene manager, so it is
// null before the switch. Row reads the shared menu cursor.
class StageSelectTest : public MenuSceneTest {
protected:
    // The list of a challenge of `stages` stages, `open` of them opened.
    void Open(int stages, int open, bool allOpen, const std::function<void(TempFolder&)>& prepare = {},
              bool ranking = true) {
        // The project lambda sets ranking slot 1, the stage count, the all-open flag and the lives
        // at index 1. The start-of-stage test reads those lives back as 5 starting lives.
        Start(
            [stages, allOpen, ranking](cProjectFiles& p) {
                p.m_System.m_Ranking[1].m_bOn = ranking ? 1 : 0;
                p.m_System.m_nWorldCount = stages;
                p.m_System.m_bAllWorldsOpen = allOpen ? 1 : 0;
                p.m_System.m_InitialLives[1] = 5;
                p.m_System.m_InfiniteLives[1] = 0;
            },
            prepare);
        // The story is reset and sized to `stages` entries with `open` opened. This must happen
        // before the switch, because the scene reads it on entry. The tests show 15 rows listed
        // when all stages are open, but only 1 when allOpen is false and open is 1.
        g_Story.Reset();
        g_Story.m_ChallengeWorlds.assign(static_cast<std::size_t>(stages), cEdStoryStage());
        g_Story.m_nWorldsOpen = open;
        // The challenge mode and stage-select play mode are set before the switch so that the
        // scene starts in that mode.
        g_SceneRoute.m_nGameMode = kGameModeChallenge;
        g_SceneRoute.m_nPlayMode = kPlayModeStageSelect;
        Switch(kSceneStageSelect, kSceneTitle);
        ASSERT_NE(List(), nullptr);
        ASSERT_EQ(List()->m_nPhase, cStageSelectScene::kList);
    }
    cStageSelectScene* List() const {
        return dynamic_cast<cStageSelectScene*>(g_SceneManager.Scene(kSceneStageSelect));
    }
    // The row is an index into the whole list, not into the visible window. With top 1, the tenth
    // visible slot is row 10.
    int Row() const { return g_MenuCursor.Current()->row; }
};

// Stage numbers are padded to two digits, but wider numbers keep every digit: 1 gives c01, 100
// gives c100. Part 1 is always appended as -1.
TEST(StageSelectFiles, TheNumberHasAtLeastTwoDigits) {
    EXPECT_EQ(StageSelectFile(1), "data\\stg4\\c01-1.stg4");
    EXPECT_EQ(StageSelectFile(12), "data\\stg4\\c12-1.stg4");
    EXPECT_EQ(StageSelectFile(100), "data\\stg4\\c100-1.stg4");
}

// A worked example of scrolling. With 15 rows and 10 visible, nine downs reach row 9 with no
// scroll. The tenth down scrolls by one, so the cursor stays on the tenth slot at y = 160 + 32 × 9
// = 448. The story's stage file follows the cursor's row: row 10 is stage 11.
TEST_F(StageSelectTest, FifteenStagesShowTenRowsAndScroll) {
    Open(15, 1, true);
    game->Step(1);
    EXPECT_EQ(List()->m_nListed, 15);
    EXPECT_EQ(List()->m_nVisible, 10);
    EXPECT_EQ(List()->m_nTop, 0);
    for (int i = 0; i < 9; ++i) Press(win::VK_DOWN);
    EXPECT_EQ(Row(), 9);
    EXPECT_EQ(List()->m_nTop, 0);
    Press(win::VK_DOWN);  // below the tenth row: one row of scrolling
    EXPECT_EQ(Row(), 10);
    EXPECT_EQ(List()->m_nTop, 1);
    EXPECT_EQ(g_MenuCursor.Current()->y, 160 + 32 * 9);
    EXPECT_EQ(g_Story.m_StageFile, "data\\stg4\\c11.");  // the stage under the cursor

    Press(win::VK_UP);
    Press(win::VK_UP);
    EXPECT_EQ(Row(), 8);
    EXPECT_EQ(List()->m_nTop, 1);
    // LEFT goes back to the first row and top. The RIGHT after it moves from row 0 by nine rows.
    Press(win::VK_LEFT);
    EXPECT_EQ(Row(), 0);
    EXPECT_EQ(List()->m_nTop, 0);
    Press(win::VK_RIGHT);  // a page is nine rows
    EXPECT_EQ(Row(), 9);
}

// Without all-open, only the single opened stage is listed and visible. Every arrow key therefore
// leaves row 0 and top 0 as they are.
TEST_F(StageSelectTest, OneOpenedStageKeepsTheCursorStill) {
    Open(15, 1, false);
    for (int vk : {win::VK_DOWN, win::VK_RIGHT, win::VK_UP, win::VK_LEFT}) {
        Press(vk);
        EXPECT_EQ(Row(), 0) << vk;
        EXPECT_EQ(List()->m_nTop, 0) << vk;
    }
    EXPECT_EQ(List()->m_nListed, 1);
    EXPECT_EQ(List()->m_nVisible, 1);
}

// Stage 1's file was never written. Button 1 then plays sound 3 and shows one box naming the file.
// The list keeps its phase and the game does not end.
TEST_F(StageSelectTest, AStageThatDoesNotLoadIsSaidAndTheListStays) {
    Open(3, 3, false);
    sounds.clear();
    Press(kButton1);
    EXPECT_EQ(sounds, std::vector<int>{3});
    ASSERT_EQ(game->Boxes().size(), 1u);
    EXPECT_THAT(game->Boxes()[0].text, SjisHasSubstr("ステージファイル data\\stg4\\c01-1.stg4 が読み込めません！"));
    EXPECT_EQ(List()->m_nPhase, cStageSelectScene::kList);
    EXPECT_FALSE(game->Ended());
}

// The file is written as c12-1.stg4_586, yet it is found under the name c12-1.stg4. Eleven downs
// give row 11 with top 11 − 9 = 2. The start sets 5 starting lives and leaves 4, then keeps row
// and top in the scene route.
TEST_F(StageSelectTest, AStageStartsWithTheChallengeLivesAndTheCursorIsKeptForTheReturn) {
    Open(15, 15, false, [](TempFolder& f) { WriteTestStage(f, "data/stg4/c12-1.stg4_586", "c12"); });
    for (int i = 0; i < 11; ++i) Press(win::VK_DOWN);
    ASSERT_EQ(Row(), 11);
    ASSERT_EQ(List()->m_nTop, 2);
    sounds.clear();
    Press(kButton1);
    EXPECT_EQ(sounds, std::vector<int>{1});
    EXPECT_EQ(List()->m_nPhase, cStageSelectScene::kLeave);
    EXPECT_EQ(g_LoadedStage.m_Name, "c12");
    EXPECT_EQ(g_Story.m_StageFile, "data\\stg4\\c12.");
    EXPECT_EQ(g_Story.m_bSeries, 1);
    EXPECT_EQ(g_Story.m_nWorld, 12);
    EXPECT_EQ(g_Story.m_nPart, 1);
    EXPECT_EQ(g_Story.m_nStartLives, 5);
    EXPECT_EQ(g_Story.m_nLives, 4);
    EXPECT_EQ(g_Story.m_bStageSelected, 1);
    EXPECT_EQ(g_SceneRoute.m_nNextScene, kScenePlay);
    EXPECT_EQ(g_SceneRoute.m_nStageSelRow, 11);
    EXPECT_EQ(g_SceneRoute.m_nStageSelTop, 2);

    // Back from play, the list opens on the row played.
    game->Step(kFadeFrames);
    // After the fade, play is the current scene. Switching back from play rebuilds the list, which
    // restores row 11 and top 2 from the route. After one step, the cursor is drawn again on the
    // tenth slot.
    ASSERT_EQ(g_SceneRoute.m_nScene, kScenePlay);
    Switch(kSceneStageSelect, kScenePlay);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Row(), 11);
    EXPECT_EQ(List()->m_nTop, 2);
    game->Step(1);
    EXPECT_EQ(g_MenuCursor.Current()->y, 160 + 32 * 9);
}

// With the ranking off, button 3 only clears the shown flag and plays no sound. Button 2 still
// leaves for the title with sound 2.
TEST_F(StageSelectTest, ButtonThreeWithTheRankingOffOnlyClearsTheDisplay) {
    Open(3, 3, false, {}, false);
    g_Story.m_bRankingShown = 1;
    sounds.clear();
    Press(kButton3);
    EXPECT_EQ(g_Story.m_bRankingShown, 0);
    EXPECT_TRUE(sounds.empty());
    Press(kButton2);
    EXPECT_EQ(sounds, std::vector<int>{2});
    EXPECT_EQ(g_SceneRoute.m_nNextScene, kSceneTitle);
}

}  // namespace
}  // namespace t4test
