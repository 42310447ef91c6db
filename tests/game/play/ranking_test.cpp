// The ranking of a stage outside its records: file names, files that do not
// load or save, clear times, and the registration of a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/play/ranking.h"
#include "game/shell/scene_manager.h"
#include "platform/input/key_state.h"
#include "tests/game/play/held_frame_fixture.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

TEST(Ranking, FileNamesComeFromTheStoredStageName) {
    struct Case {
        int gameMode;
        const char* stage;
        const char* path;  // "" no file
    } cases[] = {
        {2, "data\\stg4\\w1.", "user_data\\free\\w1.rkg"},
        {0, "data\\stg4\\c01.", "user_data\\story\\c01.rkg"},
        {1, "data/stg4/c01.", "user_data\\challenge\\c01.rkg"},
        {2, "\x83\x5C\\x.", "user_data\\free\\x.rkg"},  // the slash is the last separator
        {2, "data\\\x83\x5C.", "user_data\\free\\\x83\x5C.rkg"},  // 0x5C as a trail byte is no separator
        {3, "data\\stg4\\w1.", ""},  // replays keep no ranking
        {2, "", ""},
        {2, "data\\stg4\\", ""},
        {2, "data\\stg4\\..", ""},
        {2, ".", ""},
    };
    for (const Case& c : cases) {
        std::string path = "old";
        EXPECT_EQ(RankingFilePath(path, c.gameMode, c.stage), *c.path != 0) << c.stage;
        EXPECT_EQ(path, c.path) << c.stage;
    }
}

TEST(Ranking, ClearTimes) {
    const std::pair<int, const char*> cases[] = {
        {599999, "99:59.99"}, {6000, "01:00.00"}, {0, "00:00.00"}, {6001, "01:00.01"}, {720000, "120:00.00"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatClearTime(text, c.first);
        EXPECT_EQ(text, c.second) << c.first;
    }
}

TEST(Ranking, FilesThatDoNotLoadOrSave) {
    TempFolder folder;
    ScriptedMessageBox boxes;
    cEdRanking ranking;
    ranking.m_Boards[0].Insert("abc", 10);
    folder.Write("user_data/free/w1.rkg", std::string("\x4a\x02\0\0\0", 5));  // cut short
    EXPECT_EQ(LoadRanking(ranking, 2, "data\\stg4\\w1."), 0);
    EXPECT_TRUE(ranking == cEdRanking());  // as missing: empty boards, no message
    EXPECT_EQ(LoadRanking(ranking, 2, "data\\stg4\\none."), 0);
    EXPECT_TRUE(boxes.shown.empty());

    ranking.m_Boards[1].Insert("xyz", 42);
    ASSERT_EQ(SaveRanking(ranking, 2, "data\\stg4\\w1."), 1);
    cEdRanking back;
    EXPECT_EQ(LoadRanking(back, 2, "data\\stg4\\w1."), 1);
    EXPECT_TRUE(back == ranking);

    // No folder for the challenge mode's files: the failure is said.
    EXPECT_EQ(SaveRanking(ranking, 1, "data\\stg4\\w1."), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, SjisEq("user_data\\challenge\\w1.rkg の保存に失敗！\n保存先のフォルダが見つかりません。"));
}

// A registration ends in the board loop, which leaves on a fresh press of
// button 1: the observer presses and releases it on alternate frames.
class RegisterTest : public HeldFrameTest {
protected:
    void SetUp() override {
        HeldFrameTest::SetUp();
        cStageBuilder stage(20, 15);
        stage.Hero(2, 2);
        MakeScene(stage);
        g_SceneRoute.m_bRanking = 1;
        g_SceneRoute.m_nGameMode = kGameModeFree;
        g_Story.SetStageFile("data\\stg4\\w1.stg4_586");
        g_Ranking.Reset();
        SetRequestHandler(kRequestNameEntry, [this](uintptr_t, intptr_t) -> intptr_t {
            ++nameRequests;
            scene->m_RegistrationName = "typ";
            return 0;
        });
    }
    void TearDown() override {
        platform::input::SetKeyDown(kKeyButton1, false);
        HeldFrameTest::TearDown();
    }
    // A run that ranks first on the score board only.
    void RankedOnScore() {
        scene->m_bNewRecord = 1;
        scene->m_vNewRecordRanks.assign(5, -1);
        scene->m_vNewRecordRanks[0] = 0;
        scene->m_vCategoryValues = {1234, 5, 6, 7, 8};
    }

    void FrameStarting(int frame) override { platform::input::SetKeyDown(kKeyButton1, frame % 2 == 0); }

    TempFolder folder;
    int nameRequests = 0;
};

TEST_F(RegisterTest, AFixedNameRegistersWithoutTheDialogOnce) {
    folder.Write("user_data/free/keep", std::string());
    g_Option.m_nRankingMode = 1;  // "手動登録（登録名固定）" with the default name
    RankedOnScore();
    scene->RegisterRanking();
    EXPECT_EQ(nameRequests, 0);
    EXPECT_EQ(scene->m_bRegistered, 1);
    EXPECT_EQ(CountSound(16), 1);
    const cEdRankingEntry& first = g_Ranking.m_Boards[0].m_Entries[0];
    EXPECT_EQ(first.m_Name, "aaa");
    EXPECT_EQ(first.m_nValue, 1234);
    for (int board = 1; board < 5; ++board) EXPECT_EQ(g_Ranking.m_Boards[board].m_Entries[0].m_bUsed, 0);
    cEdRanking written;
    ASSERT_EQ(LoadRanking(written, kGameModeFree, g_Story.m_StageFile), 1);
    EXPECT_TRUE(written == g_Ranking);

    scene->RegisterRanking();  // once only
    EXPECT_EQ(CountSound(16), 1);
    EXPECT_EQ(g_Ranking.m_Boards[0].m_Entries[1].m_bUsed, 0);
}

TEST_F(RegisterTest, ATypedNameStartsFromTheStoryAndIsKeptThere) {
    folder.Write("user_data/free/keep", std::string());
    g_Option.m_nRankingMode = 2;
    g_Story.m_RankingName = "old";
    RankedOnScore();
    scene->RegisterRanking();
    EXPECT_EQ(nameRequests, 1);
    EXPECT_EQ(g_Story.m_RankingName, "typ");
    EXPECT_EQ(g_Ranking.m_Boards[0].m_Entries[0].m_Name, "typ");
}

TEST_F(RegisterTest, ARunThatRanksNowhereLeavesTheBoards) {
    folder.Write("user_data/free/keep", std::string());
    g_Option.m_nRankingMode = 3;
    scene->m_bNewRecord = 1;  // flagged, yet every rank is -1
    scene->m_vNewRecordRanks.assign(5, -1);
    scene->RegisterRanking();
    EXPECT_EQ(scene->m_bRegistered, 1);
    EXPECT_TRUE(g_Ranking == cEdRanking());

    // Without a new record, or where the mode keeps no ranking, nothing happens.
    scene->m_bRegistered = 0;
    scene->m_bNewRecord = 0;
    scene->RegisterRanking();
    EXPECT_EQ(scene->m_bRegistered, 0);
    g_SceneRoute.m_bRanking = 0;
    scene->m_bNewRecord = 1;
    scene->RegisterRanking();
    EXPECT_EQ(scene->m_bRegistered, 0);
    EXPECT_EQ(CountSound(16), 1);
}

}  // namespace
}  // namespace t4test
