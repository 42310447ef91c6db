#include "tests/e2e/sample_game_fixture.h"

#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "lib/win_types.h"
#include "platform/os/files.h"

namespace t4test {

namespace {
const std::string kReady = T4_READY_DIR;
}  // namespace

cPlayScene* Scene() { return dynamic_cast<cPlayScene*>(g_pPlayScene); }
int PlayPhase() { return g_SceneManager.m_nScene == kScenePlay && Scene() ? Scene()->m_nPhase : -1; }
int Row() { return g_MenuCursor.Current()->row; }
bool Cleared() { return Scene() && (Scene()->m_nClearState != 0 || Scene()->m_nPhase == kStageEndPhase); }

SampleGameTest::SampleGameTest() : m_Program(GameStartProgram()) {}
SampleGameTest::~SampleGameTest() { game.reset(); }

void SampleGameTest::Start(int rankingMode, const char* rankingName) {
    for (const char* entry : {"default", "bmp", "wave", "bgm"})
        ASSERT_TRUE(platform::CopyTree(kReady + "/" + entry, folder.Full(entry))) << entry;
    ASSERT_TRUE(platform::CopyFileBytes(kReady + "/System.ini", folder.Full("System.ini")));
    folder.Write("user_data/Boot.dat", Bytes().i32(586).i32(2).i32(1).i32(1).i32(0).vec());
    cEdOption option;
    option.m_nRankingMode = rankingMode;
    option.m_RankingName = rankingName;
    ASSERT_EQ(option.Save("user_data\\Option.dat"), 1);
    GameSession::Options options;
    options.answers = {win::IDYES};
    game = std::make_unique<GameSession>(folder, options);
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(StepUntil([] { return g_SceneManager.m_nScene == kSceneTitle; }));
    game->Step(kFadeFrames);
}

bool SampleGameTest::StepUntil(const std::function<bool()>& done, int limit) {
    for (int f = 0; f < limit && !done(); ++f) {
        if (game->Ended()) return false;
        game->Step(1);
    }
    return done();
}

void SampleGameTest::Press(int vk) {
    game->Key(true, vk);
    game->Step(1);
    game->Key(false, vk);
    game->Step(1);
}

void SampleGameTest::EnterScene(int scene) {
    ASSERT_TRUE(StepUntil([scene] { return g_SceneManager.m_nScene == scene; })) << scene;
    game->Step(kFadeFrames);
}

}  // namespace t4test
