/*
 * Implements the helpers that the end-to-end tests share: reading the play scene's phase, the menu
 * cursor's row and the clear state from the game's globals, and a fixture that builds a game
 * folder, starts a GameSession in it and drives it by key events. Start must run before the other
 * methods, since they all use the session it creates: it copies the ready folder's entries,
 * optionally edits System.dat, writes Boot.dat and Option.dat, then steps to the title. Press,
 * StepUntil and EnterScene advance the session frame by frame. PlayStageFile answers the free
 * play's file chooser through a temporary UI seam.
 */
#include "tests/e2e/sample_game_fixture.h"

#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "lib/ui/ui_seam.h"
#include "lib/win_types.h"
#include "platform/os/files.h"

namespace t4test {

namespace {

const std::string kReady = T4_READY_DIR;
constexpr int kTitleFreeRow = 3;

// The file chooser of the free play: the stage file given.
class StageFileSeam : public cUiSeam {
public:
    // The seam installs itself on construction and restores the previous seam on destruction, so
    // it answers only while the object lives; any menu it is asked about gets 0.
    explicit StageFileSeam(std::string path) : m_Path(std::move(path)), m_Previous(SetUiSeam(this)) {}
    ~StageFileSeam() override { SetUiSeam(m_Previous); }
    std::vector<std::string> ChooseFiles(const cFileDialogRequest&) override { return {m_Path}; }
    int ChooseFromMenu(win::HWND, const std::vector<cMenuItem>&, int, int) override { return 0; }

private:
    std::string m_Path;
    cUiSeam* m_Previous;
};

}  // namespace

cPlayScene* Scene() { return dynamic_cast<cPlayScene*>(g_pPlayScene); }
// -1 also when the current scene pointer is not a cPlayScene.
int PlayPhase() { return g_SceneRoute.m_nScene == kScenePlay && Scene() ? Scene()->m_nPhase : -1; }
int Row() { return g_MenuCursor.Current()->row; }
// True both while the clear runs (a nonzero clear state) and once the stage end phase shows.
bool Cleared() { return Scene() && (Scene()->m_nClearState != 0 || Scene()->m_nPhase == kStageEndPhase); }

SampleGameTest::SampleGameTest() : m_Program(GameStartProgram()) {}
SampleGameTest::~SampleGameTest() { game.reset(); }

void SampleGameTest::Start(int rankingMode, const char* rankingName, const std::function<void(cEdSystem&)>& system) {
    for (const char* entry : {"default", "bmp", "wave", "bgm"})
        ASSERT_TRUE(platform::CopyTree(kReady + "/" + entry, folder.Full(entry))) << entry;
    // System.dat is loaded, edited and saved back before the session starts, so the game reads the
    // edited copy.
    if (system) {
        const std::string path = folder.Full("default/System.dat");
        cEdSystem shipped;
        ASSERT_EQ(shipped.Load(path), 1);
        system(shipped);
        ASSERT_EQ(shipped.Save(path), 1);
    }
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
    ASSERT_TRUE(StepUntil([] { return g_SceneRoute.m_nScene == kSceneTitle; }));
    game->Step(kFadeFrames);
}

bool SampleGameTest::StepUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each step and once more after the loop, so one that already
    // holds returns true without stepping.
    for (int f = 0; f < limit && !done(); ++f) {
        if (game->Ended()) return false;
        game->Step(1);
    }
    return done();
}

// Each press costs two frames, one held and one released.
void SampleGameTest::Press(int vk) {
    game->Key(true, vk);
    game->Step(1);
    game->Key(false, vk);
    game->Step(1);
}

void SampleGameTest::EnterScene(int scene) {
    ASSERT_TRUE(StepUntil([scene] { return g_SceneRoute.m_nScene == scene; })) << scene;
    game->Step(kFadeFrames);
}

void SampleGameTest::PlayStageFile(const std::string& stage) {
    // The seam lives until this method returns, so the chooser that the free play item opens gets
    // this stage's path.
    StageFileSeam chooser(folder.Full("data/stg4/" + stage + ".stg4_586"));
    for (int i = 0; i < kTitleFreeRow; ++i) Press(win::VK_DOWN);
    ASSERT_EQ(Row(), kTitleFreeRow);
    Press(kButton1);
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kPlayPhase; }, 1200)) << stage;
}

}  // namespace t4test
