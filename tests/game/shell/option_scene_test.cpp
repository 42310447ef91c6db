// The options: edits that wrap, live tint and volume, cancel, the name entry,
// and what leaving writes and restarts.
#include <string>
#include <vector>

#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/option_scene.h"
#include "game/video/ds_sound.h"
#include "lib/sound/sound_manager.h"
#include "platform/os/files.h"
#include "tests/game/shell/menu_scene_fixture.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

// Opens the options scene from the title and drives it by key presses. The tests read g_Option,
// the scene's phase and item, the sound buffers and Option.dat.
class OptionTest : public MenuSceneTest {
protected:
    // Every system sound plays one small wave file.
    void Open() {
        // The wave file is written into the folder before the Game starts, so the system sounds
        // can load it when the session is built.
        Start([](cProjectFiles& p) { p.m_System.m_SeFiles.assign(17, "wave\\system.wav"); },
              [](TempFolder& f) { f.Write("wave/system.wav", Wave8(400)); });
        // The play mode is set before Switch runs the fade-in frames, so the scene opens as the
        // options.
        g_SceneRoute.m_nPlayMode = kPlayModeOptions;
        Switch(kSceneOptions, kSceneTitle);
        ASSERT_NE(Options(), nullptr);
        ASSERT_EQ(Options()->m_nPhase, cOptionScene::kMenu);
        // One more frame after the fade, then the recorded sounds are cleared, so a test sees only
        // the sounds its own presses cause.
        game->Step(1);
        sounds.clear();
    }
    // Looked up again on each call. dynamic_cast gives null if the scene under kSceneOptions is
    // not a cOptionScene.
    cOptionScene* Options() const { return dynamic_cast<cOptionScene*>(g_SceneManager.Scene(kSceneOptions)); }
    // The item on `row` opened for editing.
    void Edit(int row) {
        // The rows are counted from the cursor's current row, not from the top. After Open the
        // cursor is on row 0, and it stays on the last row edited.
        for (int i = 0; i < row; ++i) Press(win::VK_DOWN);
        Press(kButton1);
    }
    // Button 2 leaves the menu. The fade frames that follow let the switch to the title finish
    // before the test checks it.
    void Back() {
        Press(kButton2);
        game->Step(kFadeFrames);
    }
};

// The tint runs from 0 to 23. Up from 23 gives 0, and down from 0 gives 23.
TEST_F(OptionTest, TheTintWrapsBothWays) {
    Open();
    g_Option.m_nTint = 23;
    Edit(0);
    ASSERT_EQ(Options()->m_nItem, cOptionScene::kItemTint);
    Press(win::VK_UP);
    EXPECT_EQ(g_Option.m_nTint, 0);
    Press(win::VK_DOWN);
    EXPECT_EQ(g_Option.m_nTint, 23);
    Press(win::VK_DOWN);
    EXPECT_EQ(g_Option.m_nTint, 22);
    Press(kButton1);  // kept
    EXPECT_EQ(g_Option.m_nTint, 22);
    // Depth 1 means the cursor is back in the top menu and no item is open for editing.
    EXPECT_EQ(g_MenuCursor.Depth(), 1);
}

// Each volume step is set on the first system sound's buffer as it changes: 7 gives -150, 8 gives
// -80 and 0 gives -10000.
TEST_F(OptionTest, TheVolumeIsLiveAndCancelPutsItBack) {
    Open();
    ASSERT_TRUE(DS_IsStarted());
    ASSERT_FALSE(g_SoundList.empty());
    DSSOUNDDATA& first = g_SoundList.At(0);
    ASSERT_FALSE(first.lpBuffers.empty());
    g_Option.m_nSeVolume = 7;
    Edit(2);
    ASSERT_EQ(Options()->m_nItem, cOptionScene::kItemVolume);
    Press(win::VK_UP);
    EXPECT_EQ(g_Option.m_nSeVolume, 8);
    EXPECT_EQ(DS_GetVolume(&first, 0), -80);
    Press(win::VK_UP);
    Press(win::VK_UP);
    Press(win::VK_UP);
    // From 8, three presses of up go 9, 10, 0.
    EXPECT_EQ(g_Option.m_nSeVolume, 0);  // 10 wraps to 0
    EXPECT_EQ(DS_GetVolume(&first, 0), -10000);
    // Cancelling puts back the value from before the edit, 7, and its buffer volume, then returns
    // to the menu.
    Press(kButton2);
    EXPECT_EQ(g_Option.m_nSeVolume, 7);
    EXPECT_EQ(DS_GetVolume(&first, 0), -150);
    EXPECT_EQ(Options()->m_nPhase, cOptionScene::kMenu);
}

TEST_F(OptionTest, LeavingWritesTheOptionsAndMusicOffStaysOff) {
    Open();
    ASSERT_TRUE(g_SoundManager.IsInitialised());
    Edit(1);
    Press(win::VK_DOWN);  // on 1, down gives 0
    EXPECT_EQ(g_Option.m_bBgm, 0);
    Press(kButton1);
    Edit(1);  // from the music's row to the volume's
    Press(win::VK_DOWN);
    Press(kButton1);
    Back();
    EXPECT_EQ(g_SceneRoute.m_nScene, kSceneTitle);
    EXPECT_EQ(g_SceneRoute.m_nPrevScene, kSceneOptions);
    EXPECT_FALSE(g_SoundManager.IsInitialised());  // the title plays no music
    EXPECT_EQ(folder().Read("user_data/Option.dat"),
              Bytes().i32(586).i32(4).i32(0).i32(0).i32(6).i32(0).i32(1).i32(4).raw("aaa", 4).vec());

    // Switched on again, the music is back after leaving.
    Switch(kSceneOptions, kSceneTitle);
    // Steps one frame before editing, as Open does.
    game->Step(1);
    Edit(1);
    Press(win::VK_UP);
    Press(kButton1);
    Back();
    EXPECT_TRUE(g_SoundManager.IsInitialised());
}

TEST_F(OptionTest, TheNameEntryChangesTheRankingName) {
    Open();
    std::vector<uint32_t> asked;
    // Records that the request was made and sets the name the way the dialog does in the options
    // mode.
    SetRequestHandler(kRequestNameEntry, [&asked](uintptr_t, intptr_t) {
        asked.push_back(kRequestNameEntry);
        g_Option.m_RankingName = "ABC";  // what the dialog stores for the options
        return intptr_t(0);
    });
    // Row 4 runs the name request at once and opens no edit phase, so the scene stays in its menu.
    Edit(4);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(g_Option.m_RankingName, "ABC");
    EXPECT_EQ(Options()->m_nPhase, cOptionScene::kMenu);
    EXPECT_EQ(g_MenuCursor.Depth(), 1);
    Back();
    EXPECT_EQ(folder().Read("user_data/Option.dat"),
              Bytes().i32(586).i32(4).i32(0).i32(1).i32(7).i32(0).i32(1).i32(4).raw("ABC", 4).vec());
}

TEST_F(OptionTest, AFailedSaveIsSaidAndTheValuesStay) {
    Open();
    g_Option.m_nTint = 5;
    // A folder where the file would be: the save cannot replace it.
    platform::MakeDirectories(folder().Full("user_data/Option.dat"));
    Back();
    // The failed save is reported in exactly one message box. The options keep their values and
    // the scene still goes to the title.
    ASSERT_EQ(game->Boxes().size(), 1u);
    EXPECT_THAT(game->Boxes()[0].text, SjisHasSubstr("user_data\\Option.dat の保存に失敗！"));
    EXPECT_EQ(g_Option.m_nTint, 5);
    EXPECT_EQ(g_SceneRoute.m_nScene, kSceneTitle);
}

}  // namespace
}  // namespace t4test
