// The sample game end to end (sample_game_fixture.h): the challenge run of
// c01-1, played by a script that reacts to the stage, is ranked and saved,
// its replay saved and played back; the story starts on the world map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/play/block_cells.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/play/ranking.h"
#include "game/shell/scene_manager.h"
#include "game/shell/world_map_scene.h"
#include "lib/menu_cursor.h"
#include "lib/paths.h"
#include "lib/ui/ui_seam.h"
#include "lib/win_types.h"
#include "model/world_map.h"
#include "platform/os/files.h"
#include "tests/e2e/sample_game_fixture.h"
#include "tests/support/game_session.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

constexpr int kTitleChallengeRow = 2;
constexpr int kTitleReplayRow = 4;
constexpr int kPlayFrameLimit = 3600;

// The file choosers: a save takes the suggested name in the suggested
// folder; an open takes the next path given.
class ChooserSeam : public cUiSeam {
public:
    ChooserSeam() : m_Previous(SetUiSeam(this)) {}
    ~ChooserSeam() override { SetUiSeam(m_Previous); }
    std::vector<std::string> ChooseFiles(const cFileDialogRequest& request) override {
        if (request.kind == cFileDialogRequest::Save) return {request.initialFolder + "/" + request.proposedName};
        if (opens.empty()) return {};
        std::vector<std::string> answer = {opens.front()};
        opens.erase(opens.begin());
        return answer;
    }
    int ChooseFromMenu(win::HWND, const std::vector<cMenuItem>&, int, int) override { return 0; }
    std::vector<std::string> opens;

private:
    cUiSeam* m_Previous;
};

// What the end of a run showed.
struct sRunEnd {
    int score = 0;
    int playFrames = 0;
    int timeLeft = 0;
};

class SampleChallengeTest : public SampleGameTest {
protected:
    // The script of the challenge run: right held, X tapped every 8 frames,
    // Z held for 20 frames whenever the hero stands against a block on its
    // right. Returns at the clear (or when the hero died, or at the limit).
    sRunEnd PlayScript() {
        sRunEnd end;
        EXPECT_TRUE(StepUntil([] { return PlayPhase() == kPlayPhase; }));
        game->Key(true, win::VK_RIGHT);
        int jumpHeld = 0;
        for (int f = 0; f < kPlayFrameLimit && PlayPhase() == kPlayPhase && !Scene()->m_nClearState; ++f) {
            if (f % 8 == 0) game->Key(true, kButton2);
            if (f % 8 == 1) game->Key(false, kButton2);
            if (jumpHeld > 0 && --jumpHeld == 0) game->Key(false, kButton1);
            if (jumpHeld == 0 && !g_PlayerList.empty() && BlockOnRight(g_PlayerList.front())) {
                game->Key(true, kButton1);
                jumpHeld = 20;
            }
            game->Step(1);
        }
        game->Key(false, win::VK_RIGHT);
        game->Key(false, kButton1);
        game->Key(false, kButton2);
        game->Step(1);
        end.playFrames = Scene() ? Scene()->m_nFrameCount : 0;
        end.timeLeft = Scene() ? Scene()->m_nTimeLeft : 0;
        end.score = g_Story.m_nScore;
        return end;
    }

    static bool BlockOnRight(const cChara& hero) {
        const int shift = Scene()->m_AxisX.m_nPitchShift;
        for (double y : {hero.m_dY + 2, hero.m_dBottom - 2}) {
            const int cell = BlockCellOfPoint(hero.m_dRight + 2, y, shift);
            if (cell < 0 || cell >= g_BlockCells.Size()) continue;
            const cBlockCell& block = g_BlockCells.At(cell);
            if (block.m_GraphicNo != 0 && block.m_BlockType == 1) return true;
        }
        return false;
    }

};

TEST_F(SampleChallengeTest, AChallengeRunOfTheFirstStageIsRankedSavedAndPlayedBack) {
    ChooserSeam choosers;
    Start(3, "TST");
    EXPECT_TRUE(folder.Exists("data/stg4/c01-1.stg4_586")) << "data was made from default";
    EXPECT_THAT(g_System.m_GameTitle, SjisEq("ピコの冒険"));

    // Title, stage select, c01-1.
    for (int i = 0; i < kTitleChallengeRow; ++i) Press(win::VK_DOWN);
    ASSERT_EQ(Row(), kTitleChallengeRow);
    Press(kButton1);
    EnterScene(kSceneStageSelect);
    Press(kButton1);
    EnterScene(kScenePlay);
    ASSERT_EQ(g_Story.m_StageFile, "data\\stg4\\c01.");

    const sRunEnd run = PlayScript();
    ASSERT_TRUE(Cleared()) << "no clear within " << kPlayFrameLimit << " frames";
    ASSERT_FALSE(g_PlayerList.empty());
    EXPECT_EQ(g_PlayerList.front().m_bDead, 0);
    EXPECT_GT(run.score, 0);

    // The stage end: F1 saves the replay under the suggested name.
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kStageEndPhase; }));
    game->Step(60);
    Press(win::VK_F1);
    EXPECT_TRUE(folder.Exists("user_data/rpl4/c01_00.rpl4_586"));
    const int clearTime = g_Story.m_nClearTimeSum;
    const int score = g_Story.m_nScore;

    // Leaving it registers the run under the fixed name; the board then
    // shows until a fresh press, and the stage select follows.
    Press(kButton1);
    for (int i = 0; i < 5 && PlayPhase() == kStageEndPhase; ++i) {
        game->Step(30);
        if (PlayPhase() == kStageEndPhase) Press(kButton1);
    }
    EnterScene(kSceneStageSelect);
    EXPECT_EQ(Row(), 0);
    EXPECT_EQ(g_SceneRoute.m_nStageSelRow, 0);

    cEdRanking ranking;
    ASSERT_EQ(LoadRanking(ranking, kGameModeChallenge, "data\\stg4\\c01."), 1);
    EXPECT_TRUE(folder.Exists("user_data/challenge/c01.rkg"));
    const cEdRankingEntry& best = ranking.m_Boards.At(0).m_Entries.At(0);
    EXPECT_EQ(best.m_Name, "TST");
    EXPECT_EQ(best.m_nValue, score);
    const cEdRankingEntry& fastest = ranking.m_Boards.At(2).m_Entries.At(0);
    EXPECT_EQ(fastest.m_Name, "TST");
    EXPECT_EQ(fastest.m_nValue, clearTime);

    cEdStory challenge;
    ASSERT_EQ(challenge.LoadChallenge(), 1);
    ASSERT_GE(challenge.m_ChallengeWorlds.size(), 1u);
    EXPECT_EQ(challenge.m_ChallengeWorlds.At(0).m_bCleared, 1);
    EXPECT_EQ(challenge.m_ChallengeWorlds.At(0).m_nBestScore, score);
    EXPECT_EQ(challenge.m_nWorldsOpen, 2);

    // The title's replay item plays the saved run to its clear, alike.
    Press(kButton2);
    EnterScene(kSceneTitle);
    for (int i = 0; i < kTitleReplayRow && Row() < kTitleReplayRow; ++i) Press(win::VK_DOWN);
    ASSERT_EQ(Row(), kTitleReplayRow);
    choosers.opens.push_back(folder.Full("user_data/rpl4/c01_00.rpl4_586"));
    Press(kButton1);
    EnterScene(kScenePlay);
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kPlayPhase; }));
    ASSERT_TRUE(StepUntil([] { return Scene()->m_nClearState != 0 || PlayPhase() != kPlayPhase; }, kPlayFrameLimit));
    game->Step(1);
    ASSERT_TRUE(Cleared()) << "the replay did not reach the clear";
    EXPECT_EQ(g_Story.m_nScore, run.score);
    EXPECT_EQ(Scene()->m_nFrameCount, run.playFrames);
    EXPECT_EQ(Scene()->m_nTimeLeft, run.timeLeft);
    // Leaving its stage end starts the stage again.
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kStageEndPhase; }));
    game->Step(60);
    Press(kButton1);
    EXPECT_TRUE(StepUntil([] { return PlayPhase() == kReadyPhase; }));
    EXPECT_EQ(Scene()->m_nFrameCount, 0);
    EXPECT_TRUE(game->Boxes().size() == 1u) << "only the rebuild question";
}

TEST_F(SampleChallengeTest, ANewStoryStartsOnTheMapWithTheFirstWorldAlone) {
    Start();
    Press(kButton1);  // new game
    EnterScene(kSceneWorldMap);
    EXPECT_EQ(g_MenuCursor.Current()->col, 9);
    EXPECT_EQ(g_MenuCursor.Current()->row, 7);
    ASSERT_EQ(g_WorldMap.m_vEvent.size(), 3u);
    const auto present = [](int event) { return CurrentPage(g_WorldMap.m_vEvent.At(event)) != nullptr; };
    EXPECT_TRUE(present(0));
    EXPECT_FALSE(present(1));
    EXPECT_FALSE(present(2));

    auto* map = dynamic_cast<cWorldMapScene*>(g_SceneManager.Scene(kSceneWorldMap));
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 3; ++i) {
        Press(win::VK_RIGHT);
        game->Step(8);
    }
    ASSERT_TRUE(StepUntil([map] { return map->m_nPhase == cWorldMapScene::kConfirm; }, 60));
    EXPECT_EQ(map->m_nEvent, 0);
    EXPECT_TRUE(map->m_bStageLoaded);

    g_Story.m_WorldCleared.At(1) = 1;
    EXPECT_TRUE(present(1));
    EXPECT_FALSE(present(2));
}

}  // namespace
}  // namespace t4test
