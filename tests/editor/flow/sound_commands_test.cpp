// Sound effect and music commands: descriptions, new-command values, the
// sound effect preview through the Editor's preview player and the music
// preview through its music player, on the null audio output.
#include "editor/flow/command_catalog.h"
#include "editor/flow/sound_commands.h"
#include "editor/shell/editor_objects.h"
#include "lib/app_hooks.h"
#include "lib/sound/mci_player.h"
#include "lib/sound/midi_stream.h"
#include "lib/sound/sound_manager.h"
#include "model/database.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/editor/support/preview_players.h"
#include "tests/support/media_bytes.h"
#include "tests/support/null_audio.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

// Registers the null audio output as a global gtest environment, so every test in this binary
// plays through it. gtest owns the object; the pointer is kept only so the call runs during static
// initialisation.
[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new t4test::NullAudioOutput);

using t4test::Choose;
using t4test::ModalScript;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetCheck;
using t4test::SjisEq;

// Builds a temporary folder of wave and MIDI files and fills the database's sound and music
// tables. Some entries point at a missing file or a text file, so the failure paths can be
// reached.
class SoundCommandsTest : public CommandDialogTest {
protected:
    SoundCommandsTest() {
        // free.wav is never a table entry; only the constructor opens it, on the preview player.
        folder.Write("wave/free.wav", t4test::Wave8(200));
        folder.Write("wave/step.wav", t4test::Wave8(4000));
        folder.Write("wave/bell.wav", t4test::Wave8(4000));
        folder.Write("bgm/theme.mid", t4test::OneNoteMidi());
        // A text file under bgm, so music entry 2 names a file that exists but cannot load as
        // music.
        folder.Write("bgm/notes.txt", std::string("not music"));
        cSafeVector<cEdSound>& sounds = editor.Database().m_vSound;
        // resize(4) leaves entry 0 without a name or path, and the dialog's rows list entries 1 to
        // 3. Entry 3 names a file that was never written, so choosing it fails to load.
        sounds.resize(4);
        sounds[1].m_strName = "足音";
        sounds[1].m_strPath = "wave\\step.wav";
        sounds[2].m_strName = "鐘";
        sounds[2].m_strPath = "wave\\bell.wav";
        sounds[3].m_strName = "欠け";
        sounds[3].m_strPath = "wave\\missing.wav";
        cSafeVector<cEdBgm>& music = editor.Database().m_vBgm;
        // Music entry 0 has a name but no path. Descriptions read its name for a stop, while Play
        // on it does nothing.
        music.resize(3);
        music[0].m_strName = "無音";
        music[1].m_strName = "テーマ";
        music[1].m_strPath = "bgm\\theme.mid";
        music[2].m_strName = "メモ";
        music[2].m_strPath = "bgm\\notes.txt";
        // Members are built before this body runs, so players already exists. The player therefore
        // holds an open file before any test chooses a sound.
        players.OpenWave("wave\\free.wav");
    }
    bool MusicPlays() { return players.MusicPlays(); }

    t4test::TempFolder folder;
    // Declared after folder and built from the base fixture's editor, which exists before any
    // member of this class.
    t4test::PreviewPlayers players{editor};
};

// The expected texts show three rules. The prefix is "P-" only for Parallel commands, and Time(8)
// never appears in it. Item kinds 19 and 20 read like PlaySe and PlayBgm. Indexes outside a table
// (7, -2) give an empty name instead of failing.
TEST_F(SoundCommandsTest, Descriptions) {
    ExpectDescriptions({
        {"a sound effect", Chara(cmd::PlaySe).Parallel().Params({2}), "P-0 ◆ 効果音の再生 ◆ 鐘"},
        {"an item's sound effect", Item(19).Time(8).Params({1}), "0 ◆ 効果音の再生 ◆ 足音"},
        {"a sound effect outside the table", Chara(cmd::PlaySe).Params({7}), "0 ◆ 効果音の再生 ◆ "},
        {"music", Chara(cmd::PlayBgm).Parallel().Params({1, 1}), "P-0 ◆ BGMの再生 ◆ テーマ"},
        {"stopping the music reads entry 0", Item(20).Parallel().Params({0, 1}), "P-0 ◆ BGMの再生 ◆ 無音"},
        {"music outside the table", Chara(cmd::PlayBgm).Params({-2, 0}), "0 ◆ BGMの再生 ◆ "},
    });
}

TEST_F(SoundCommandsTest, NewCommandsChooseEntryOneAndRunAtOnce) {
    struct Case {
        int set;
        uint16_t button, dialog;
        std::vector<int32_t> params;
        const char* expected;
    } cases[] = {
        {kCommandSetChara, 1301, 228, {1}, "P-0 ◆ 効果音の再生 ◆ 足音"},
        {kCommandSetItem, 1286, 229, {1, 0}, "P-0 ◆ BGMの再生 ◆ テーマ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        cEdCommand command;
        // A nonzero time, so the test can show that a new command clears it to 0.
        command.m_Time = 12;
        // The first dialog's id depends on the command set. Pressing c.button there opens
        // c.dialog, where OK accepts the new command's values.
        ModalScript script({{static_cast<uint16_t>(c.set == kCommandSetItem ? 216 : 205), {t4test::Press(c.button)}},
                            {c.dialog, {PressOk()}}});
        // The true argument edits the command as new. OK returns 1.
        EXPECT_EQ(Edit(command, true, c.set), 1);
        EXPECT_EQ(command.m_Params, cSafeVector<int32_t>(c.params.begin(), c.params.end()));
        EXPECT_EQ(command.m_Time, 0);
        EXPECT_EQ(command.m_Parallel, 1);
        EXPECT_EQ(command.m_SoundOnScreenOnly, 1);
        EXPECT_THAT(DescribeCommand(command), SjisEq(c.expected));
    }
}

TEST_F(SoundCommandsTest, ChoosingASoundEffectPlaysIt) {
    // Routes previews through the MCI player so its slot and device can be checked mid-dialog.
    editor.previewOnPlayer = true;
    cMciPlayer& player = editor.MciPlayer();
    // playing(file) returns an action that checks slot 0 plays that file. It captures file by
    // value because the action runs after this lambda returns.
    auto playing = [&](const std::string& file) {
        return [&player, file](cDialog&) {
            EXPECT_EQ(player.PlayingSlot(), 0);
            EXPECT_EQ(player.SlotFile(0), file);
            ASSERT_NE(player.Device(0), nullptr);
            EXPECT_TRUE(player.Device(0)->IsPlaying());
        };
    };
    cEdCommand command = Chara(cmd::PlaySe).Params({1});
    // Row r is table entry r+1. Row 1 plays entry 2 (bell.wav), row 0 plays entry 1 (step.wav),
    // and row 2 tries entry 3 (missing.wav), which fails.
    ModalScript script({{228, {Choose(sectl::kSound, 1), playing("wave\\bell.wav"),
                               // The player closes the first sound to play the next.
                               Choose(sectl::kSound, 0), playing("wave\\step.wav"),
                               [&](cDialog&) { EXPECT_TRUE(editor.boxes.shown.empty()); },
                               Choose(sectl::kSound, 2), SetCheck(sectl::kOnScreenOnly, false), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // previewPaths records every requested path in order, including the one that failed to load.
    EXPECT_EQ(editor.previewPaths,
              (std::vector<std::string>{"wave\\bell.wav", "wave\\step.wav", "wave\\missing.wav"}));
    // The check inside the dialog showed no message after the first two choices, so this one box
    // comes from missing.wav.
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));
    // A failed preview changes nothing in the dialog.
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{3}));
    // The checkbox cleared before OK is saved as 0.
    EXPECT_EQ(command.m_SoundOnScreenOnly, 0);
}

// Every way of closing the dialog stops the preview, and only OK stores the chosen entry.
TEST_F(SoundCommandsTest, PlayPreviewsTheMusicUntilTheDialogEnds) {
    struct Case {
        const char* name;
        t4test::ModalAction end;
        int result;
    } cases[] = {
        {"OK", PressOk(), 1},
        {"Cancel", PressCancel(), 0},
        {"the close box", t4test::CloseBox(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts on music entry 0, which has no path.
        cEdCommand command = Chara(cmd::PlayBgm).Params({0, 0});
        ModalScript script({{229, {t4test::Press(bgmctl::kPlay),  // "BGMの停止": nothing
                                   [&](cDialog&) {
                                       EXPECT_FALSE(MusicPlays());
                                       EXPECT_TRUE(editor.boxes.shown.empty());
                                   },
                                   Choose(bgmctl::kBgm, 1), t4test::Press(bgmctl::kPlay),
                                   [&](cDialog&) {
                                       EXPECT_TRUE(MusicPlays());
                                       // The preview uses sound manager slot 0.
                                       EXPECT_EQ(editor.SoundManager().CurrentSlot(), 0);
                                       // Always looping, whatever "ループ再生" shows.
                                       EXPECT_EQ(editor.SoundManager().MidiPlayer(0)->Sequencer()->Loop(), 1);
                                   },
                                   c.end}}});
        EXPECT_EQ(Edit(command, false), c.result);
        EXPECT_FALSE(MusicPlays());
        // OK stores row 1 as parameter 0. Cancel and the close box leave {0, 0}.
        EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{c.result ? 1 : 0, 0}));
    }
    // Checked once after all three cases: no run showed a message.
    EXPECT_TRUE(editor.boxes.shown.empty());
}

TEST_F(SoundCommandsTest, MusicThatCannotBePlayedShowsAMessage) {
    // Entry 2 is the text file, so Play fails. Parameter 1 is 1, but the params are only checked
    // for staying unchanged.
    cEdCommand command = Chara(cmd::PlayBgm).Params({2, 1});
    ModalScript script({{229, {t4test::Press(bgmctl::kPlay), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));
    EXPECT_FALSE(MusicPlays());
    // OK after a failed preview still returns 1 and keeps the params as they were.
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{2, 1}));
}

}  // namespace
}  // namespace flowtest
