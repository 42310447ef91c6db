// The project options sheet: data\PrjOption.dat on OK, Apply and Cancel,
// the game program's path, the default palette kinds and the 183 default
// inheritance flags.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <QTabWidget>

#include "editor/database/block_data_sheet.h"
#include "editor/settings/prj_option_sheet.h"
#include "lib/ui/qt_text.h"
#include "model/prj_option.h"
#include "tests/editor/settings/settings_sheet_fixture.h"
#include "tests/support/file_rights.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

namespace fs = std::filesystem;
using General = cPrjGeneralPage;
using Inherit = cInheritDefaultPage;

class PrjOptionSheetTest : public SettingsSheetTest {
protected:
    PrjOptionSheetTest() { SaveOptionFile(); }

    void SaveOptionFile() { ASSERT_EQ(editor.PrjOption().Save(std::string("data\\") + kPrjOptionFileName), 1); }
    std::vector<uint8_t> OptionFile() const { return DataFile(kPrjOptionFileName); }
    cPrjOptionSheet& Open() {
        auto* opened = OpenPrjOptionSheet();
        EXPECT_NE(opened, nullptr);
        sheet = opened;
        uitest::Activate(ToWidget(sheet->m_hWnd));
        return *opened;
    }
    std::vector<uint8_t>& Flags(eInheritUse use, ePaletteClass cls) { return editor.PrjOption().InheritCheck(use, cls); }
};

TEST_F(PrjOptionSheetTest, OkUnchangedRewritesTheFileAndCancelLeavesIt) {
    const std::vector<uint8_t> before = OptionFile();
    // The file is removed before the sheet opens, so the OK below has to write it again. Matching
    // `before` shows that OK with nothing changed writes the same bytes the record saved.
    fs::remove(folder.Full("data/PrjOption.dat"));
    cPrjOptionSheet& opened = Open();
    EXPECT_EQ(ToWidget(opened.m_hWnd)->windowTitle(), QStringLiteral("プロジェクトオプション"));
    auto* tabs = ToWidget(opened.m_hWnd)->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 2);
    // Tab 1 is shown before OK, so the unchanged rewrite is checked with the inheritance page
    // shown as well as the general one.
    Show<Inherit>(1);
    EXPECT_THAT(FromQString(tabs->tabText(0)), SjisEq("全般"));
    EXPECT_THAT(FromQString(tabs->tabText(1)), SjisEq("継承のデフォルト"));
    SheetPress(win::IDOK);
    EXPECT_FALSE(SheetOpen());
    EXPECT_EQ(OptionFile(), before);

    // The record is copied before the edits, so Cancel can be checked against both the file and
    // the record in memory.
    const cEdPrjOption record = editor.PrjOption();
    Open();
    // Show selects the tab and returns its page. Choose builds an action that is then applied to
    // that page.
    Choose(General::kOldStageFilesId, 2)(Show<General>(0));
    SetCheck(Inherit::CheckIdOf(1, 0, 36), true)(Show<Inherit>(1));
    Choose(Inherit::kPaletteComboIds[0][2], 1)(Show<Inherit>(1));
    // An enabled Apply button shows the edits were taken as changes, so the Cancel after them
    // really discards something.
    EXPECT_TRUE(CanApply());
    SheetPress(win::IDCANCEL);
    EXPECT_EQ(OptionFile(), before);
    EXPECT_TRUE(editor.PrjOption() == record);
}

TEST_F(PrjOptionSheetTest, PaletteKindsAndFlagsReachTheRecordAndTheFile) {
    Open();
    Inherit& page = Show<Inherit>(1);
    EXPECT_EQ(RowsOf(page, Inherit::kPaletteComboIds[1][2]),
              (std::vector<std::string>{"継承しない", "ステージパレット"}));
    Choose(Inherit::kPaletteComboIds[1][2], 1)(page);  // chara, "ステージ→配置"
    Choose(Inherit::kPaletteComboIds[2][1], 1)(page);  // item, "コモン→配置"
    Choose(Inherit::kPaletteComboIds[0][0], 0)(page);  // block, "ステージ"
    // The chara row "行動": flag 36 of the three uses.
    EXPECT_EQ(Inherit::CheckIdOf(1, 0, 36), 1375);
    EXPECT_EQ(Inherit::CheckIdOf(1, 1, 36), 1376);
    EXPECT_EQ(Inherit::CheckIdOf(1, 2, 36), 1377);
    // Each box is flipped from its current state, so the test holds whatever the saved defaults
    // are.
    for (uint16_t id : {1375, 1376, 1377}) SetCheck(id, !IsCheckedBox(page, id))(page);
    // The record's flags are read after the flips but before Apply. Each one must differ after
    // Apply, which shows the page keeps its changes until Apply stores them.
    const uint8_t before[3] = {Flags(eInheritUse::StagePalette, ePaletteClass::Chara)[36],
                               Flags(eInheritUse::PlacedFromCommon, ePaletteClass::Chara)[36],
                               Flags(eInheritUse::PlacedFromStage, ePaletteClass::Chara)[36]};
    SheetPress(cPropertySheet::kApplyId);
    cEdPrjOption& record = editor.PrjOption();
    // Row 1 is stored as kind 2 in the stage-to-placed column, but as 1 in the common-to-placed
    // column. So the stored kind is not always the combo row.
    EXPECT_EQ(record.PaletteKind(eInheritUse::PlacedFromStage, ePaletteClass::Chara), 2);
    EXPECT_EQ(record.PaletteKind(eInheritUse::PlacedFromCommon, ePaletteClass::Item), 1);
    EXPECT_EQ(record.PaletteKind(eInheritUse::StagePalette, ePaletteClass::Block), 0);
    EXPECT_NE(Flags(eInheritUse::StagePalette, ePaletteClass::Chara)[36], before[0]);
    EXPECT_NE(Flags(eInheritUse::PlacedFromCommon, ePaletteClass::Chara)[36], before[1]);
    EXPECT_NE(Flags(eInheritUse::PlacedFromStage, ePaletteClass::Chara)[36], before[2]);
    // A fresh record loaded from disk must equal the live one, which shows Apply also wrote the
    // file.
    cEdPrjOption file;
    ASSERT_EQ(file.Load(std::string("data\\") + kPrjOptionFileName), 1);
    EXPECT_TRUE(file == record);
}

// The table ends with -1. The entries before it must number 183, and no two sorted neighbours may
// be equal, so no box id is bound to two flags.
TEST_F(PrjOptionSheetTest, TheIdTableBindsEveryFlagOnceAndEndsWithTheMark) {
    int ids = 0;
    while (Inherit::kInheritCheckIds[ids] >= 0) ++ids;
    EXPECT_EQ(ids, 183);
    EXPECT_EQ(Inherit::kInheritCheckIds[ids], -1);
    std::vector<int> sorted(Inherit::kInheritCheckIds, Inherit::kInheritCheckIds + ids);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // A foreign file's short vector gets the missing flags as 0 before the page binds it.
    Flags(eInheritUse::PlacedFromCommon, ePaletteClass::Item).resize(5);
    Open();
    Inherit& page = Show<Inherit>(1);
    EXPECT_EQ(Flags(eInheritUse::PlacedFromCommon, ePaletteClass::Item).size(), 13u);
    // Flag 12 is one of the added flags, so its box is unchecked, and the growing shows no message
    // box.
    EXPECT_FALSE(IsCheckedBox(page, static_cast<uint16_t>(Inherit::CheckIdOf(2, 1, 12))));
    EXPECT_TRUE(editor.boxes.shown.empty());
}

TEST_F(PrjOptionSheetTest, TheGameProgramsPathFollowsAutomaticDetection) {
    // With automatic detection off, the path box starts enabled and holds the stored relative
    // path.
    editor.PrjOption().m_bAutoDetectGame = 0;
    editor.PrjOption().m_GamePath = "Game";
    Open();
    General& page = Show<General>(0);
    EXPECT_TRUE(IsEnabled(page, General::kGamePathId));
    // The path box follows the auto-detect check both ways, and its text survives the toggling.
    SetCheck(General::kAutoDetectId, true)(page);
    EXPECT_FALSE(IsEnabled(page, General::kGamePathId));
    SetCheck(General::kAutoDetectId, false)(page);
    EXPECT_TRUE(IsEnabled(page, General::kGamePathId));
    EXPECT_EQ(TextOf(page, General::kGamePathId), "Game");

    // The chooser double hands back the queued file. The page stores it relative to the program
    // folder, with backslashes.
    folder.Write("tools/MyGame", std::string("program"));
    editor.chooser.files.push_back({folder.Full("tools/MyGame")});
    Press(General::kBrowseId)(page);
    ASSERT_EQ(editor.chooser.requests.size(), 1u);
    EXPECT_THAT(editor.chooser.requests[0].title, SjisEq("ゲームプログラムの選択"));
    EXPECT_EQ(TextOf(page, General::kGamePathId), ".\\tools\\MyGame");
    // A file beside the program folder cannot be named: the path stays.
    const fs::path beside = fs::path(folder.Path()).parent_path() / (fs::path(folder.Path()).filename().string() + "_g");
    fs::create_directories(beside);
    editor.chooser.files.push_back({(beside / "Other").string()});
    Press(General::kBrowseId)(page);
    EXPECT_EQ(TextOf(page, General::kGamePathId), ".\\tools\\MyGame");
    fs::remove_all(beside);
    SheetPress(win::IDOK);
    EXPECT_EQ(editor.PrjOption().m_GamePath, ".\\tools\\MyGame");
}

TEST_F(PrjOptionSheetTest, AFailedSaveShowsTheBoxAndKeepsTheSheetOpen) {
    const std::vector<uint8_t> before = OptionFile();
    Open();
    Choose(General::kOldStageFilesId, 1)(Show<General>(0));
    {
        WithoutFileOverride lowered;
        // Inside this scope the data folder is made read-only so the save fails. The rights are
        // given back before the scope ends, so the second OK can write.
        ASSERT_EQ(chmod(folder.Full("data").c_str(), 0555), 0);
        SheetPress(win::IDOK);
        chmod(folder.Full("data").c_str(), 0755);
    }
    // One box names the file and the reason. The sheet stays open and the file keeps its old
    // bytes.
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("data\\PrjOption.dat の保存に失敗！\n書き込みが許可されていません。"));
    EXPECT_TRUE(SheetOpen());
    EXPECT_EQ(OptionFile(), before);
    // With the rights back, OK closes the sheet and writes the pending choice 1.
    SheetPress(win::IDOK);
    EXPECT_FALSE(SheetOpen());
    cEdPrjOption file;
    ASSERT_EQ(file.Load(std::string("data\\") + kPrjOptionFileName), 1);
    EXPECT_EQ(file.m_nOldStageFiles, 1);
}

TEST_F(PrjOptionSheetTest, TheDefaultRecordButtonsOpenTheEntrySheetOnTheDefaultRecord) {
    // The block sheet opener is registered so the default-record button has something to open.
    editor.SetOpener(eEditorWindow::BlockSheet, OpenBlockDataSheet);
    Open();
    General& page = Show<General>(0);
    // Button 0 opens the block entry sheet, with the edit target set to the default record and the
    // block pointer set to the project's default block.
    Press(General::kDefaultRecordIds[0])(page);
    ASSERT_NE(page.m_pEntrySheets[0], nullptr);
    cPropertySheet* blocks = page.m_pEntrySheets[0];
    EXPECT_EQ(editor.EntryEdit().editTarget, kEditDefaultRecord);
    EXPECT_EQ(editor.EntryEdit().block, &editor.PrjOption().m_DefBlock);
    // Every registered window is disabled while the entry sheet is open.
    EXPECT_FALSE(ToWidget(page.m_hWnd)->isEnabled());
    EXPECT_TRUE(ToWidget(blocks->m_hWnd)->isEnabled());
    uitest::Activate(ToWidget(blocks->m_hWnd));
    SetText(blockctl::kName, "既定")(*static_cast<cBlockDataSheet*>(blocks)->BlockPage());
    // OK is clicked on the block sheet itself. After the flush its slot is cleared and the name
    // has reached the default block.
    ToWidget(blocks->m_hWnd)->findChild<QPushButton*>(QString::number(win::IDOK))->click();
    uitest::Flush();
    EXPECT_EQ(page.m_pEntrySheets[0], nullptr);
    EXPECT_THAT(editor.PrjOption().m_DefBlock.m_Name, SjisEq("既定"));
    // The main window's after-close step enables the windows again (none here: the test does it).
    EXPECT_EQ(editor.closedSheets, (std::vector<eEntrySheet>{eEntrySheet::Block}));
    // The test enables the windows itself here, so the options sheet's OK can be pressed and the
    // new name is written to the file.
    editor.WindowManager().EnableAll(true);

    SheetPress(win::IDOK);
    cEdPrjOption file;
    ASSERT_EQ(file.Load(std::string("data\\") + kPrjOptionFileName), 1);
    EXPECT_THAT(file.m_DefBlock.m_Name, SjisEq("既定"));
}

}  // namespace
}  // namespace t4test
