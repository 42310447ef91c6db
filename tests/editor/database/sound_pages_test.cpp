// The sound effect and music tabs: the file variant of the page pattern
// ("参照", "ファイル名と同じ") and "再生" on the null audio output.
#include <filesystem>

#include "editor/shell/editor_objects.h"
#include "lib/app_hooks.h"
#include "lib/sound/mci_player.h"
#include "lib/sound/midi_stream.h"
#include "lib/sound/sound_manager.h"
#include "model/database.h"
#include "tests/editor/database/database_fixture.h"
#include "tests/editor/support/preview_players.h"
#include "tests/support/media_bytes.h"
#include "tests/support/null_audio.h"
#include "tests/support/sjis_text.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;
using t4test::SjisEq;

// Registers the null audio output once for the whole test program. googletest takes ownership of
// the environment, so the pointer only exists to make the registration run during static
// initialisation.
[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new t4test::NullAudioOutput);

class SoundTabsTest : public DatabaseWindowTest {
protected:
    // These are the files the tabs play and browse: two wave files, one MIDI file, and a text file
    // under bgm that cannot load as sound.
    SoundTabsTest() {
        folder.Write("wave/free.wav", t4test::Wave8(200));
        folder.Write("wave/step.wav", t4test::Wave8(4000));
        folder.Write("bgm/theme.mid", t4test::OneNoteMidi());
        folder.Write("bgm/notes.txt", std::string("not music"));
        players.OpenWave("wave\\free.wav");
        editor.previewOnPlayer = true;
    }
    // Cancels any sheet still open, so a test that stopped early at an ASSERT still ends with the
    // sheet closed.
    ~SoundTabsTest() override {
        if (SheetOpen()) Press(win::IDCANCEL);
    }

    bool MusicPlays() { return players.MusicPlays(); }
    // Apply is enabled while the sheet holds unapplied changes, so the tests read it to see
    // whether an action marked the page as changed.
    bool CanApply() { return SheetButton(cPropertySheet::kApplyId)->isEnabled(); }

    t4test::PreviewPlayers players{editor};
};

TEST_F(SoundTabsTest, PlayingASoundEffectThatFailsStillEnablesApply) {
    Open();
    cSoundPage& sounds = Tab<cSoundPage>(8);
    // The tab opens on wave\step.wav, so Play previews it without a message box and records its
    // path.
    Click(sounds, dbctl::kPlay);  // wave\step.wav
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(editor.previewPaths, (std::vector<std::string>{"wave\\step.wav"}));
    Press(cPropertySheet::kApplyId);
    // Apply is disabled after being pressed, so the later check shows that it was the failed Play
    // that enabled it again.
    ASSERT_FALSE(CanApply());

    Type(sounds, dbctl::kFile, "bgm\\notes.txt");
    Press(cPropertySheet::kApplyId);
    Click(sounds, dbctl::kPlay);
    // notes.txt is not sound data, so Play shows exactly one load-failure box.
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("エラー"));
    EXPECT_TRUE(CanApply());

    // Without a file name nothing plays.
    ClickRow(sounds, 1);
    Click(sounds, dbctl::kPlay);
    // Row 1 has no file name. The count stays at two (step.wav, then notes.txt), so the failed
    // file was still handed to the preview and the empty row was not.
    EXPECT_EQ(editor.previewPaths.size(), 2u);
}

TEST_F(SoundTabsTest, FailedMusicChangesNothingAndClosingTheWindowStopsTheMusic) {
    // Row 0 of the music tab shows entry 1, so the tab opens on notes.txt and row 1 holds
    // theme.mid.
    editor.Database().m_vBgm[1].m_strPath = "bgm\\notes.txt";
    editor.Database().m_vBgm[2].m_strPath = "bgm\\theme.mid";
    Open();
    cBgmPage& music = Tab<cBgmPage>(9);
    Click(music, dbctl::kPlay);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));
    // Unlike the sound effect tab, a music load failure leaves Apply disabled and nothing playing.
    EXPECT_FALSE(CanApply());
    EXPECT_FALSE(MusicPlays());

    ClickRow(music, 1);
    Press(cPropertySheet::kApplyId);
    Click(music, dbctl::kPlay);
    // The box count stays at one because the MIDI file loaded and no second failure was shown.
    EXPECT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_TRUE(MusicPlays());
    EXPECT_TRUE(CanApply());
    Press(win::IDCANCEL);
    // Cancel closes the sheet, and the music started from it stops.
    EXPECT_FALSE(MusicPlays());
}

TEST_F(SoundTabsTest, TheNameFollowsTheFileWhileAskedTo) {
    Open();
    cBgmPage& music = Tab<cBgmPage>(9);
    Type(music, dbctl::kFile, "bgm\\stage1.mid");
    // Typing a path alone leaves the name as it was; the name only follows the file while the box
    // is ticked.
    EXPECT_EQ(Text(music, dbctl::kName), "曲1");
    t4test::SetCheck(dbctl::kNameIsFile, true)(music);
    // With the box ticked, the name becomes the file name without folder or extension
    // (bgm\stage1.mid gives stage1), and the name field is locked.
    EXPECT_EQ(Text(music, dbctl::kName), "stage1");
    EXPECT_FALSE(t4test::IsEnabled(music, dbctl::kName));
    EXPECT_EQ(music.Working()[1].m_strName, "stage1");
    EXPECT_EQ(music.Working()[1].m_bNameIsFile, 1);
    // A list row is the number and the name, and row 0 shows entry 1.
    EXPECT_EQ(Rows(music)[0], "1 stage1");

    Type(music, dbctl::kFile, "bgm\\nodot");  // no extension: the name stays
    EXPECT_EQ(music.Working()[1].m_strName, "stage1");
    EXPECT_EQ(music.Working()[1].m_strPath, "bgm\\nodot");

    t4test::SetCheck(dbctl::kNameIsFile, false)(music);
    // Unticking unlocks the name field, and selecting the row again keeps it unlocked.
    EXPECT_TRUE(t4test::IsEnabled(music, dbctl::kName));
    ClickRow(music, 1);
    EXPECT_TRUE(t4test::IsEnabled(music, dbctl::kName));
}

TEST_F(SoundTabsTest, BrowsingTakesFilesInsideTheProgramFolderOnly) {
    Open();
    cSoundPage& sounds = Tab<cSoundPage>(8);
    t4test::SetCheck(dbctl::kNameIsFile, true)(sounds);
    editor.chooser.files.push_back({folder.Full("wave/free.wav")});
    Click(sounds, dbctl::kBrowse);
    ASSERT_EQ(editor.chooser.requests.size(), 1u);
    EXPECT_THAT(editor.chooser.requests[0].title, SjisEq("効果音の選択"));
    // A file chosen inside the program folder is stored relative to it, with ".\" in front and
    // backslashes, and the ticked box sets the name to free.
    EXPECT_EQ(sounds.Working()[1].m_strPath, ".\\wave\\free.wav");
    EXPECT_EQ(sounds.Working()[1].m_strName, "free");

    // A file beside the program folder cannot be named: nothing is stored
    // and Apply stays as it was.
    Press(cPropertySheet::kApplyId);
    // The sibling folder's name is the program folder's name plus "_b". As text, its path begins
    // with the program folder's path, yet it lies outside that folder.
    const fs::path beside = fs::path(folder.Path()).parent_path() / (fs::path(folder.Path()).filename().string() + "_b");
    fs::create_directories(beside);
    editor.chooser.files.push_back({(beside / "far.wav").string()});
    Click(sounds, dbctl::kBrowse);
    EXPECT_EQ(sounds.Working()[1].m_strPath, ".\\wave\\free.wav");
    EXPECT_EQ(Text(sounds, dbctl::kFile), ".\\wave\\free.wav");
    // Apply was pressed just before, so its disabled state shows the refused choice changed
    // nothing, and no message box explains the refusal.
    EXPECT_FALSE(CanApply());
    EXPECT_TRUE(editor.boxes.shown.empty());
    fs::remove_all(beside);

    cBgmPage& music = Tab<cBgmPage>(9);
    Click(music, dbctl::kBrowse);  // cancelled
    // No file is queued, so the chooser returns nothing. That makes three requests in all: two
    // from the sound tab and this one.
    ASSERT_EQ(editor.chooser.requests.size(), 3u);
    // The music chooser asks for no default extension.
    EXPECT_EQ(editor.chooser.requests[2].defaultExtension, "");
    EXPECT_THAT(editor.chooser.requests[2].title, SjisEq("BGMの選択"));
}

}  // namespace
}  // namespace dbtest
