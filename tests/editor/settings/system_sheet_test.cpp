// The system settings sheet: what OK, Apply and Cancel do to the record and
// data\System.dat, the control states of its pages, the text limits, the
// font preview, and the previews of sounds and music.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include <QTabWidget>

#include "editor/settings/system_pages.h"
#include "editor/settings/system_sheet.h"
#include "editor/shell/editor_objects.h"
#include "lib/app_hooks.h"
#include "lib/sound/mci_player.h"
#include "lib/sound/midi_stream.h"
#include "lib/sound/sound_manager.h"
#include "lib/ui/qt_text.h"
#include "model/database.h"
#include "model/system_data.h"
#include "tests/editor/settings/settings_sheet_fixture.h"
#include "tests/editor/support/preview_players.h"
#include "tests/support/file_rights.h"
#include "tests/support/media_bytes.h"
#include "tests/support/null_audio.h"
#include "tests/support/sjis_text.h"
#include "tools/make_resources/waves.h"

namespace t4test {
namespace {

// Registers the audio environment with gtest, which owns it and sets it up before any test here
// runs.
[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new NullAudioOutput);

using P1 = cSystemPage1;
using P2 = cSystemPage2;
using P3 = cSystemPage3;
using P4 = cSystemPage4;
using P5 = cSystemPage5;
using P6 = cSystemPage6;

// Writes the current system record to data\System.dat on construction, so every test starts with a
// file that matches the record byte for byte.
class SystemSheetTest : public SettingsSheetTest {
protected:
    SystemSheetTest() { SaveSystemFile(); }

    // ASSERT_EQ in a void helper returns only from the helper on failure, not from the test; Save
    // returns 1 on success.
    void SaveSystemFile() { ASSERT_EQ(editor.System().Save(std::string("data\\") + kSystemFileName), 1); }
    // Raw bytes, so tests can compare the whole file exactly.
    std::vector<uint8_t> SystemFile() const { return DataFile(kSystemFileName); }
    cEdSystem LoadSystemFile() const {
        cEdSystem file;
        // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_EQ(file.Load(std::string("data\\") + kSystemFileName), 1);
        return file;
    }
    cSystemSheet& Open() {
        auto* opened = OpenSystemSheet();
        EXPECT_NE(opened, nullptr);
        // Stored in the fixture's sheet pointer, which SheetPress, SheetOpen and CanApply act on.
        sheet = opened;
        uitest::Activate(ToWidget(sheet->m_hWnd));
        return *opened;
    }
    // The preview's pixels.
    std::vector<uint32_t> PreviewPixels(P1& page) {
        const cImage& image = page.Preview();
        std::vector<uint32_t> pixels;
        // The top byte is masked off so only the RGB value is compared, row by row from the top.
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) pixels.push_back(image.GetRaw(x, y) & 0xFFFFFF);
        return pixels;
    }
    // Counts only pure white (0xFFFFFF) pixels.
    static int WhitePixels(const std::vector<uint32_t>& pixels) {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu));
    }
};

// One change on each page, as the author makes it.
void ChangeEveryPage(cSystemSheet& sheet, const std::string& term16) {
    // Each page is selected before its control is changed, so every page is visited in turn as the
    // author would.
    auto page = [&](int tab) -> cDialog& {
        sheet.SelectPage(tab);
        return *sheet.m_Pages[tab];
    };
    SetText(P1::kTitleId, "勇者の旅")(page(0));
    SetText(P2::kLivesIds[0], "7")(page(1));
    SetCheck(P3::kStockIds[3], false)(page(2));
    SetText(P3::kSoundPathIds[16], "wave\\rank.wav")(page(2));
    SetText(P4::kItemTextIds[0], "得点")(page(3));
    // The term text comes from the caller so it can be compared with what gets stored.
    SetText(P5::kTermEdits[16].id, term16)(page(4));
    SetText(P6::kKeyIds[8], "Stage")(page(5));
}

// Appends whole strings, so a multi-byte character counts once per repetition.
std::string Repeat(const std::string& character, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += character;
    return text;
}

TEST_F(SystemSheetTest, OkUnchangedRewritesTheSameBytesAndApplyStoresEveryPage) {
    const std::vector<uint8_t> before = SystemFile();
    // The file is removed before OK, so matching bytes afterwards prove OK wrote a new file that
    // is identical to the old one.
    std::remove(folder.Full("data/System.dat").c_str());
    cSystemSheet& opened = Open();
    auto* tabs = ToWidget(opened.m_hWnd)->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(ToWidget(opened.m_hWnd)->windowTitle(), QStringLiteral("システムの設定"));
    // One tab widget with six tabs labelled 1 to 6.
    ASSERT_EQ(tabs->count(), 6);
    for (int tab = 0; tab < 6; ++tab) {
        opened.SelectPage(tab);
        EXPECT_EQ(tabs->tabText(tab), QString::number(tab + 1));
    }
    // Apply stays disabled until something changes.
    EXPECT_FALSE(CanApply());
    SheetPress(win::IDOK);
    EXPECT_FALSE(SheetOpen());
    EXPECT_EQ(SystemFile(), before);

    // 24 characters is exactly term 16's limit, so the text is stored in full.
    const std::string term16 = Repeat("語", 24);
    ChangeEveryPage(Open(), term16);
    EXPECT_TRUE(CanApply());
    // Apply writes the file but keeps the sheet open and disables itself again.
    SheetPress(cPropertySheet::kApplyId);
    EXPECT_TRUE(SheetOpen());
    EXPECT_FALSE(CanApply());
    const cEdSystem& record = editor.System();
    const cEdSystem file = LoadSystemFile();
    // The reloaded file must equal the in-memory record, not just contain the changed fields.
    EXPECT_TRUE(file == record);
    EXPECT_EQ(file.m_GameTitle, "勇者の旅");
    EXPECT_EQ(file.m_InitialLives[0], 7);
    EXPECT_EQ(file.m_StockTargets[3], 0);
    EXPECT_EQ(file.m_SeFiles[16], "wave\\rank.wav");
    EXPECT_EQ(file.m_StatusItems[0].m_Text, "得点");
    EXPECT_EQ(file.m_Terms[16], term16);
    EXPECT_EQ(file.m_IniKeys[8].m_Key, "Stage");
    // The fourth game-mode slot is never shown.
    const cEdSystem defaults;
    EXPECT_EQ(file.m_InitialLives[3], defaults.m_InitialLives[3]);
    EXPECT_EQ(file.m_InfiniteLives[3], defaults.m_InfiniteLives[3]);
    EXPECT_TRUE(file.m_Ranking[3] == defaults.m_Ranking[3]);
}

TEST_F(SystemSheetTest, CancelAfterChangesLeavesRecordAndFile) {
    const std::vector<uint8_t> before = SystemFile();
    const cEdSystem record = editor.System();
    // A short term is enough here because only the Cancel path is tested.
    ChangeEveryPage(Open(), "短い");
    SheetPress(win::IDCANCEL);
    EXPECT_FALSE(SheetOpen());
    EXPECT_TRUE(editor.System() == record);
    EXPECT_EQ(SystemFile(), before);
}

TEST_F(SystemSheetTest, AFailedSaveShowsOneBoxAndKeepsTheSheetOpen) {
    const std::vector<uint8_t> before = SystemFile();
    Open();
    // Page 2 shown too: the sheet still saves, and reports, once.
    SetText(P2::kLivesIds[0], "9")(Show<P2>(1));
    SetText(P1::kTitleId, "保存できない")(Show<P1>(0));
    {
        WithoutFileOverride lowered;
        // 0555 removes write rights on the data folder, so saving System.dat fails.
        ASSERT_EQ(chmod(folder.Full("data").c_str(), 0555), 0);
        SheetPress(win::IDOK);
        // Rights are restored before any ASSERT below, so a failing check cannot leave the folder
        // read-only for later tests.
        chmod(folder.Full("data").c_str(), 0755);
    }
    // One box, even though two pages were changed.
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("data\\System.dat の保存に失敗！\n書き込みが許可されていません。"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("エラー"));
    // After the failure the sheet stays open with the typed title, Apply still enabled, and the
    // file untouched.
    EXPECT_TRUE(SheetOpen());
    EXPECT_EQ(TextOf(*sheet->m_Pages[0], P1::kTitleId), "保存できない");
    EXPECT_TRUE(CanApply());
    EXPECT_EQ(SystemFile(), before);

    // With the rights back, the same OK saves the changes from both pages and closes the sheet.
    SheetPress(win::IDOK);
    EXPECT_FALSE(SheetOpen());
    EXPECT_EQ(LoadSystemFile().m_GameTitle, "保存できない");
    EXPECT_EQ(LoadSystemFile().m_InitialLives[0], 9);
}

TEST_F(SystemSheetTest, PageOneAndTwoStates) {
    Open();
    P1& general = Show<P1>(0);
    // Score and speed stay disabled until their own checks are set.
    EXPECT_FALSE(IsEnabled(general, P1::kScoreId));
    EXPECT_FALSE(IsEnabled(general, P1::kSpeedId));
    SetCheck(P1::k1UpOnClearId, true)(general);
    EXPECT_TRUE(IsEnabled(general, P1::kScoreId));
    SetCheck(P1::kInvincibleId, true)(general);
    EXPECT_TRUE(IsEnabled(general, P1::kSpeedId));

    P2& modes = Show<P2>(1);
    for (uint16_t id : {P2::kMapOnDeathId, P2::kMapShowsLivesId}) EXPECT_TRUE(IsCheckedBox(modes, id));
    // Switching shared lives off both disables and unchecks the two map options.
    SetCheck(P2::kSharedLivesId, false)(modes);
    for (uint16_t id : {P2::kMapOnDeathId, P2::kMapShowsLivesId}) {
        EXPECT_FALSE(IsEnabled(modes, id));
        EXPECT_FALSE(IsCheckedBox(modes, id));
    }
    // Switching it back on enables them but does not restore their marks.
    SetCheck(P2::kSharedLivesId, true)(modes);
    for (uint16_t id : {P2::kMapOnDeathId, P2::kMapShowsLivesId}) {
        EXPECT_TRUE(IsEnabled(modes, id));
        EXPECT_FALSE(IsCheckedBox(modes, id));
    }
    // Left off so that Apply stores 0 for both map options.
    SetCheck(P2::kSharedLivesId, false)(modes);

    // "∞" keeps the lives, disabled; the ranking items follow "ランキングON".
    EXPECT_FALSE(IsEnabled(modes, P2::kLivesIds[1]));
    SetCheck(P2::kInfiniteIds[1], false)(modes);
    SetText(P2::kLivesIds[1], "12")(modes);
    // Checking ∞ again disables the edit but keeps the 12 typed into it, which Apply stores.
    SetCheck(P2::kInfiniteIds[1], true)(modes);
    EXPECT_FALSE(IsEnabled(modes, P2::kLivesIds[1]));
    // Switching ranking off for mode 2 disables only mode 2's items; mode 1's stay enabled.
    SetCheck(P2::kRankingOnIds[2], false)(modes);
    for (uint16_t id : P2::kRankingItemIds[2]) EXPECT_FALSE(IsEnabled(modes, id));
    for (uint16_t id : P2::kRankingItemIds[1]) EXPECT_TRUE(IsEnabled(modes, id));
    SheetPress(cPropertySheet::kApplyId);
    const cEdSystem& s = editor.System();
    EXPECT_EQ(s.m_bMapOnDeath, 0);
    EXPECT_EQ(s.m_bMapShowsLives, 0);
    EXPECT_EQ(s.m_InitialLives[1], 12);
    EXPECT_EQ(s.m_Ranking[2].m_bOn, 0);
    // A disabled ranking item keeps its stored mark.
    EXPECT_EQ(s.m_Ranking[2].m_Flags[0], 1);
}

TEST_F(SystemSheetTest, PageThreeAndFourStatesKeepTheirValues) {
    cEdSystem& s = editor.System();
    // Preset values that the page's disabled controls must carry through Apply.
    s.m_nColourMode = 1;
    s.m_byKeyR = 10;
    s.m_StockTargets[5] = 1;
    s.m_StockResetAfterDeath[5] = 1;
    Open();
    P3& stock = Show<P3>(2);
    EXPECT_TRUE(IsEnabled(stock, P3::kColourIds[0]));
    EXPECT_TRUE(IsEnabled(stock, P3::kResetIds[5]));
    // Clearing the stock check disables its reset check, but Apply still stores the reset mark of
    // 1.
    SetCheck(P3::kStockIds[5], false)(stock);
    EXPECT_FALSE(IsEnabled(stock, P3::kResetIds[5]));
    // Colour mode 0 disables every colour control; the stored key value 10 survives.
    Choose(P3::kColourModeId, 0)(stock);
    for (uint16_t id : P3::kColourIds) EXPECT_FALSE(IsEnabled(stock, id));

    P4& status = Show<P4>(3);
    // Every item shows its symbol at first: the texts are disabled, "数値を表示" is not.
    for (int i = 0; i < P4::kItems; ++i) EXPECT_FALSE(IsEnabled(status, P4::kItemTextIds[i]));
    EXPECT_TRUE(IsEnabled(status, P4::kItemLastIds[2]));
    // Clearing the symbol check enables the item's text.
    SetCheck(P4::kItemSymbolIds[0], false)(status);
    EXPECT_TRUE(IsEnabled(status, P4::kItemTextIds[0]));
    // Hiding item 0 disables its symbol, text and last checks.
    SetCheck(P4::kItemShowIds[0], false)(status);
    for (uint16_t id : {P4::kItemSymbolIds[0], P4::kItemTextIds[0], P4::kItemLastIds[0]})
        EXPECT_FALSE(IsEnabled(status, id));
    // Hiding item 2 leaves its last check enabled, unlike item 0, whose symbol was already off.
    SetCheck(P4::kItemShowIds[2], false)(status);
    EXPECT_TRUE(IsEnabled(status, P4::kItemLastIds[2]));
    EXPECT_TRUE(IsEnabled(status, P4::kMenuTextIds[4]));
    // A menu entry's text is disabled once its check is cleared.
    SetCheck(P4::kMenuCheckIds[4], false)(status);
    EXPECT_FALSE(IsEnabled(status, P4::kMenuTextIds[4]));

    SheetPress(cPropertySheet::kApplyId);
    EXPECT_EQ(s.m_nColourMode, 0);
    EXPECT_EQ(s.m_byKeyR, 10);
    EXPECT_EQ(s.m_StockTargets[5], 0);
    EXPECT_EQ(s.m_StockResetAfterDeath[5], 1);
    // Item 0's text keeps its stored value because the edit was never typed into.
    EXPECT_EQ(s.m_StatusItems[0].m_Text, "スコア");
    EXPECT_EQ(s.m_TitleMenu[4].m_bShow, 0);
}

TEST_F(SystemSheetTest, TextsAreLimitedOnTheirShiftJisForm) {
    Open();
    P5& terms = Show<P5>(4);
    struct Case {
        int term;
        int chars;
    };
    // Each case gives a term and its limit in characters; three extra characters are typed and
    // only the limit remains. Each 字 takes two bytes in Shift-JIS, so term 16's 24 characters are
    // 48 bytes.
    for (const Case c : {Case{16, 24}, Case{0, 8}, Case{24, 16}, Case{10, 12}}) {
        const uint16_t id = P5::kTermEdits[c.term].id;
        SetText(id, Repeat("字", c.chars + 3))(terms);
        EXPECT_EQ(TextOf(terms, id), Repeat("字", c.chars)) << "term " << c.term;
    }

    cEdSystem& s = editor.System();
    P6& ini = Show<P6>(5);
    for (int row = 0; row < P6::kRows; ++row) EXPECT_EQ(TextOf(ini, P6::kKeyIds[row]), s.m_IniKeys[row].m_Key);
    // Default values are shown as text in their edits.
    EXPECT_EQ(TextOf(ini, P6::kDefaultIds[kIniDirect3D]), "2");
    EXPECT_EQ(TextOf(ini, P6::kDefaultIds[kIniShowFps]), "1");
    // 250 is clamped to 99 as it is typed, and Apply stores 99 as the number.
    SetText(P6::kDefaultIds[kIniBpp], "250")(ini);
    EXPECT_EQ(TextOf(ini, P6::kDefaultIds[kIniBpp]), "99");
    // A path-like default is stored as typed, in the string field rather than the number.
    SetText(P6::kDefaultIds[kIniFreeStage], "data\\stg4\\free.stg4_586")(ini);
    // Key names are cut to 64 single-byte characters.
    SetText(P6::kKeyIds[0], Repeat("K", 70))(ini);
    EXPECT_EQ(TextOf(ini, P6::kKeyIds[0]), Repeat("K", 64));
    SheetPress(cPropertySheet::kApplyId);
    EXPECT_EQ(s.m_IniKeys[kIniBpp].m_nValue, 99);
    EXPECT_EQ(s.m_IniKeys[kIniFreeStage].m_Value, "data\\stg4\\free.stg4_586");
}

TEST_F(SystemSheetTest, TheFontPreviewFollowsTheCombo) {
    Open();
    P1& general = Show<P1>(0);
    // The preview image has the page's fixed size.
    ASSERT_EQ(general.Preview().Width(), P1::kPreviewWidth);
    ASSERT_EQ(general.Preview().Height(), P1::kPreviewHeight);
    const std::vector<uint32_t> proportional = PreviewPixels(general);
    // More than 100 white pixels shows that text was drawn.
    EXPECT_GT(WhitePixels(proportional), 100);
    EXPECT_EQ(general.Preview().GetRaw(0, 0) & 0xFFFFFF, 0u);  // black behind the text

    Choose(P1::kFontId, 59)(general);  // "ＭＳ ゴシック", fixed pitch
    EXPECT_NE(PreviewPixels(general), proportional);
    Choose(P1::kFontId, kSystemFontCount - 1)(general);  // "Sydnie", not installed here
    // A font that is not installed still draws text.
    EXPECT_GT(WhitePixels(PreviewPixels(general)), 100);
    // Cancel so the font number can be replaced before the sheet is opened again.
    SheetPress(win::IDCANCEL);

    // A font number beyond the table (a foreign file) previews the default
    // face and is stored unchanged.
    editor.System().m_nFont = 500;
    Open();
    // The out-of-table number gives the same pixels as the default face, and the combo selects no
    // row.
    EXPECT_EQ(PreviewPixels(Show<P1>(0)), proportional);
    EXPECT_EQ(RowOf(*sheet->m_Pages[0], P1::kFontId), -1);
    SheetPress(win::IDOK);
    // OK writes the foreign number back unchanged.
    EXPECT_EQ(LoadSystemFile().m_nFont, 500);
}

class SystemSoundsTest : public SystemSheetTest {
protected:
    SystemSoundsTest() {
        // A real wave from the built system sounds, a text file that fails to load as a sound, and
        // a MIDI; music entry 2 points at the text file so the load failure can be reached.
        folder.Write("wave/cursor.wav", resources::BuildSystemSounds()[0]);
        folder.Write("wave/notes.txt", std::string("not a sound"));
        folder.Write("bgm/theme.mid", OneNoteMidi());
        cEdDatabase& db = editor.Database();
        db.m_vBgm.resize(3);
        db.m_vBgm[1].m_strName = "テーマ";
        db.m_vBgm[1].m_strPath = "bgm\\theme.mid";
        db.m_vBgm[2].m_strName = "壊れた曲";
        db.m_vBgm[2].m_strPath = "wave\\notes.txt";
        players.OpenWave("wave\\cursor.wav");
        editor.previewOnPlayer = true;
    }
    ~SystemSoundsTest() override {
        // Cancels a sheet the test left open, so none survives into teardown.
        if (SheetOpen()) SheetPress(win::IDCANCEL);
    }
    bool MusicPlays() { return players.MusicPlays(); }

    PreviewPlayers players{editor};
};

TEST_F(SystemSoundsTest, SoundPreviewsPlayTheEditsTextAndReportWhatCannotPlay) {
    Open();
    P3& sounds = Show<P3>(2);
    Press(P3::kSoundPlayIds[0])(sounds);  // an empty path
    // An empty path makes no preview request at all.
    EXPECT_TRUE(editor.previewPaths.empty());
    SetText(P3::kSoundPathIds[0], "wave\\cursor.wav")(sounds);
    Press(P3::kSoundPlayIds[0])(sounds);
    EXPECT_TRUE(editor.boxes.shown.empty());
    SetText(P3::kSoundPathIds[1], "wave\\notes.txt")(sounds);
    Press(P3::kSoundPlayIds[1])(sounds);
    // Both non-empty paths reach the preview in order; only the text file reports a failure.
    EXPECT_EQ(editor.previewPaths, (std::vector<std::string>{"wave\\cursor.wav", "wave\\notes.txt"}));
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));

    // Queues the file the chooser will return on its next request.
    editor.chooser.files.push_back({folder.Full("wave/cursor.wav")});
    Press(P3::kSoundBrowseIds[5])(sounds);
    ASSERT_EQ(editor.chooser.requests.size(), 1u);
    EXPECT_THAT(editor.chooser.requests[0].title, SjisEq("効果音の選択"));
    // A file inside the program folder is stored relative to it, starting with ".\" and using
    // backslashes.
    EXPECT_EQ(TextOf(sounds, P3::kSoundPathIds[5]), ".\\wave\\cursor.wav");
}

TEST_F(SystemSoundsTest, MenuMusicPlaysFromTheComboAndStopsWithTheSheet) {
    Open();
    P3& music = Show<P3>(2);
    // The music combos list entries like the stage sheet: なし, then a three-digit number and the
    // name.
    EXPECT_EQ(RowsOf(music, P3::kMusicComboIds[0]),
              (std::vector<std::string>{"なし", "001 テーマ", "002 壊れた曲"}));
    Press(P3::kMusicPlayIds[0])(music);  // "なし"
    EXPECT_FALSE(MusicPlays());
    EXPECT_TRUE(editor.boxes.shown.empty());
    // Slot 1 with the broken entry gives one load-failure box.
    Choose(P3::kMusicComboIds[1], 2)(music);
    Press(P3::kMusicPlayIds[1])(music);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));
    Choose(P3::kMusicComboIds[3], 1)(music);
    Press(P3::kMusicPlayIds[3])(music);
    EXPECT_TRUE(MusicPlays());
    // OK stops the preview and stores both choices, including the one that failed to play.
    SheetPress(win::IDOK);
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(editor.System().m_MenuBgm[3], 1);
    EXPECT_EQ(editor.System().m_MenuBgm[1], 2);
}

}  // namespace
}  // namespace t4test
