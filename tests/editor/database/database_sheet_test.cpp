// The database window: its working copies reach the tables and files only
// on OK or Apply, a failed save keeps it open, and the idle step paces
// itself to the animated tabs.
#include <filesystem>

#include <QTabWidget>

#include "lib/ui/qt_text.h"
#include "model/database.h"
#include "tests/editor/database/database_fixture.h"
#include "tests/support/sjis_text.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;
using t4test::ModalScript;
using t4test::PressOk;
using t4test::SetText;

// "データ数" answered with n in the value input dialog.
void SetCount(cDatabasePageBase& page, const std::string& n) {
    // While the script lives, dialog 101 gets n typed into control 1003 and OK pressed when the
    // count button opens it.
    ModalScript script({{101, {SetText(1003, n), PressOk()}}});
    t4test::Press(dbctl::kCount)(page);
}

// The edits of the first check: a sound name, a music name, the picture count.
void EditThreeTabs(cSoundPage& sound, cBgmPage& music, cPicturePage& pictures) {
    t4test::SetText(dbctl::kName, "ジャンプ")(sound);
    t4test::SetText(dbctl::kName, "テーマ")(music);
    SetCount(pictures, "5");
}

TEST_F(DatabaseWindowTest, CancelLeavesTablesAndFilesAndApplyWritesAllTen) {
    const auto before = TableFiles();
    // All ten tables are on disk before the window opens; the cancel check compares against these
    // bytes.
    ASSERT_EQ(before.size(), 10u);
    Open();
    // Apply stays disabled until a page changes its working copy.
    EXPECT_FALSE(SheetButton(cPropertySheet::kApplyId)->isEnabled());
    EditThreeTabs(Tab<cSoundPage>(8), Tab<cBgmPage>(9), Tab<cPicturePage>(7));
    // A count of 5 makes six working entries, because the none entry is kept in front of them.
    EXPECT_EQ(Tab<cPicturePage>(7).Working().Size(), 6);
    EXPECT_TRUE(SheetButton(cPropertySheet::kApplyId)->isEnabled());
    Press(win::IDCANCEL);
    EXPECT_FALSE(SheetOpen());
    // Cancel writes nothing: the files match byte for byte and the tables keep the seeded names.
    EXPECT_EQ(TableFiles(), before);
    EXPECT_EQ(editor.Database().m_vSound[1].m_strName, "音1");
    EXPECT_EQ(editor.Database().m_vBgm[1].m_strName, "曲1");

    // With every file gone, the count after Apply shows that each table was written, not just the
    // three edited.
    for (const char* name : kDatabaseFileNames) fs::remove(folder.Full(std::string("data/database/") + name));
    Open();
    EditThreeTabs(Tab<cSoundPage>(8), Tab<cBgmPage>(9), Tab<cPicturePage>(7));
    Press(cPropertySheet::kApplyId);
    // Apply saves but keeps the window open, and it disables itself again until the next edit.
    EXPECT_TRUE(SheetOpen());
    EXPECT_FALSE(SheetButton(cPropertySheet::kApplyId)->isEnabled());
    EXPECT_EQ(TableFiles().size(), 10u);  // every table, edited or not
    EXPECT_EQ(editor.Database().m_vSound[1].m_strName, "ジャンプ");
    EXPECT_EQ(editor.Database().m_vBgm[1].m_strName, "テーマ");
    EXPECT_EQ(editor.Database().m_vPicture.Size(), 6);
    cEdDatabase onDisk;
    onDisk.LoadAll();
    // A database loaded fresh from disk must equal the editor's tables, so the files hold exactly
    // what Apply gave the tables.
    EXPECT_TRUE(onDisk == editor.Database());
    Press(win::IDCANCEL);

    // A window opened afterwards starts from the applied data.
    Open();
    // The new window's working copies come from the applied tables: the name and five picture rows
    // plus the append row.
    EXPECT_EQ(Text(Tab<cSoundPage>(8), dbctl::kName), "ジャンプ");
    EXPECT_EQ(Rows(Tab<cPicturePage>(7)).size(), 6u);
}

TEST_F(DatabaseWindowTest, OkSavesAndClosesAndAFailedSaveKeepsTheWindowOpen) {
    // A folder where the sound table's file belongs: its write fails.
    fs::remove(folder.Full("data/database/Sound.dat"));
    // A directory under the file's name makes the sound table's write fail while the other tables
    // still save.
    fs::create_directories(folder.Full("data/database/Sound.dat"));
    Open();
    t4test::SetText(dbctl::kName, "ジャンプ")(Tab<cSoundPage>(8));
    Press(win::IDOK);
    // The failure shows one message box that names the file.
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, t4test::SjisHasSubstr("Sound.dat"));
    EXPECT_TRUE(SheetOpen());
    // After the failed OK the window, the typed name and the enabled Apply all remain, so nothing
    // is lost.
    EXPECT_EQ(Text(*sheet->Page(8), dbctl::kName), "ジャンプ");
    EXPECT_TRUE(SheetButton(cPropertySheet::kApplyId)->isEnabled());

    fs::remove(folder.Full("data/database/Sound.dat"));
    // With the directory gone, the same OK saves and closes the window. The window is also no
    // longer the idle handler.
    Press(win::IDOK);
    EXPECT_FALSE(SheetOpen());
    EXPECT_EQ(editor.DatabaseIdle(), nullptr);
    cEdDatabase onDisk;
    onDisk.LoadAll();
    EXPECT_EQ(onDisk.m_vSound[1].m_strName, "ジャンプ");
}

TEST_F(DatabaseWindowTest, EveryTabShowsItsTableInOrder) {
    cEdDatabase& db = editor.Database();
    // The anime set table has no none entry, so its rows start at entry 0. An unnamed entry shows
    // as its number and a space.
    db.m_vAnimeSet.resize(2);
    db.m_vAnimeSet[0].m_strName = "標準";
    FillNames(db.m_vAnime, "アニメ", 1);
    db.m_vPicture.resize(1);  // only the none entry: one entry is added
    Open();
    const char* const captions[] = {"基本アニメセット", "アニメ", "キャラの専用bmp", "ソードタイプ", "エフェクト",
                                    "キャラエフェクト", "画面エフェクト",   "ピクチャー",      "効果音",       "BGM"};
    auto* tabs = ToWidget(sheet->m_hWnd)->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 10);
    EXPECT_EQ(ToWidget(sheet->m_hWnd)->windowTitle(), QStringLiteral("データベース"));
    for (int tab = 0; tab < 10; ++tab) {
        sheet->SelectPage(tab);
        EXPECT_THAT(FromQString(tabs->tabText(tab)), t4test::SjisEq(captions[tab]));
    }
    // The append row is 64 dashes after the table's own rows.
    const std::string appendRow(64, '-');
    EXPECT_EQ(Rows(Tab<cAnimeSetPage>(0)), (std::vector<std::string>{"1 標準", "2 ", appendRow}));
    EXPECT_EQ(Rows(Tab<cAnimePage>(1)), (std::vector<std::string>{"1 アニメ1", appendRow}));
    EXPECT_EQ(Rows(Tab<cPicturePage>(7)), (std::vector<std::string>{"1 ", appendRow}));
    // The added entry reaches the database table itself, not only the page's working copy.
    EXPECT_EQ(db.m_vPicture.Size(), 2);
}

TEST_F(DatabaseWindowTest, TheCountDropsEntriesWithinTheTabsLimits) {
    FillNames(editor.Database().m_vEffect, "効果", 12);
    Open();
    cEffectPage& effects = Tab<cEffectPage>(4);
    // Row 10 is entry 11, because rows start after the none entry.
    ClickRow(effects, 10);
    EXPECT_EQ(Text(effects, dbctl::kName), "効果11");
    SetCount(effects, "5");
    EXPECT_EQ(effects.Working().Size(), 6);
    EXPECT_EQ(effects.Working()[5].m_strName, "効果5");
    // Shrinking the count moves the selection back to the first row and shows its name.
    EXPECT_EQ(effects.List().GetCurSel(), 0);
    EXPECT_EQ(Text(effects, dbctl::kName), "効果1");

    // The sword types go up to 99: a larger count is brought down to it.
    cSwordTypePage& swords = Tab<cSwordTypePage>(3);
    SetCount(swords, "150");
    // A count of 150 on the sword type tab leaves 99 working entries.
    EXPECT_EQ(swords.Working().Size(), 99);
    SetCount(effects, "1000");
    EXPECT_EQ(effects.Working().Size(), 1000);  // 999 shown after the none entry
}

TEST_F(DatabaseWindowTest, ANameTypedOnTheAppendRowChangesNothing) {
    Open();
    cSoundPage& sounds = Tab<cSoundPage>(8);
    // With three sounds, rows 0 to 2 are entries and row 3 is the append row.
    ClickRow(sounds, 3);  // the append row
    Type(sounds, dbctl::kName, "新しい音");
    // The name typed on the append row creates no entry and renames none.
    EXPECT_EQ(sounds.Working().Size(), 4);
    for (const cEdSound& sound : sounds.Working()) EXPECT_NE(sound.m_strName, "新しい音");
    ClickRow(sounds, 1);
    EXPECT_EQ(Text(sounds, dbctl::kName), "音2");
    Type(sounds, dbctl::kName, "鐘");
    // A row reads as the entry's number, a space and its name, and it updates as the name is
    // typed.
    EXPECT_EQ(Rows(sounds)[1], "2 鐘");
}

TEST_F(DatabaseWindowTest, NewClearAndAPasteBeyondTheMostEntries) {
    // 998 names give 999 entries with the none entry.
    FillNames(editor.Database().m_vSound, "音", 998);
    Open();
    cSoundPage& sounds = Tab<cSoundPage>(8);
    QListWidget* list = ListOf(sounds);
    uitest::Activate(list);
    list->setFocus();
    // Rows 0 to 2 are selected together, so the copy holds three entries.
    sounds.List().SelectOnly(0, 1);
    sounds.List().SetCurSel(1, 1);
    sounds.List().SetCurSel(2, 1);
    uitest::PressKey(list, Qt::Key_C, true);
    EXPECT_EQ(sounds.List().m_nLastCommand, kListCopy);
    uitest::PressKey(list, Qt::Key_V, true);
    // Pasting three more would pass the limit, so the paste beeps and the table is unchanged.
    EXPECT_EQ(editor.boxes.beeps, 1);
    EXPECT_EQ(sounds.Working().Size(), 999);
    Click(sounds, dbctl::kNew);  // the 999th entry
    // One New still fits, reaching 1000 entries; the next New beeps and adds nothing.
    EXPECT_EQ(sounds.Working().Size(), 1000);
    Click(sounds, dbctl::kNew);
    EXPECT_EQ(editor.boxes.beeps, 2);
    EXPECT_EQ(sounds.Working().Size(), 1000);

    ClickRow(sounds, 0);
    Click(sounds, dbctl::kClear);
    // Clear resets entry 1 to a default sound and empties the file field shown for it.
    EXPECT_EQ(sounds.Working()[1], cEdSound());
    EXPECT_EQ(Text(sounds, dbctl::kFile), "");
}

TEST_F(DatabaseWindowTest, TheIdleStepRunsContinuouslyOnlyOnTheAnimatedTabs) {
    EXPECT_FALSE(editor.DatabaseAnimates());
    Open();
    // Opening registers the sheet as the idle handler. Its first tab is animated, so idle runs
    // continuously.
    EXPECT_EQ(editor.DatabaseIdle(), sheet);
    EXPECT_TRUE(editor.DatabaseAnimates());
    Tab<cAnimePage>(1);
    EXPECT_TRUE(editor.DatabaseAnimates());
    Tab<cSoundPage>(8);
    // The sound tab has no preview, so the idle step stops running continuously there.
    EXPECT_FALSE(editor.DatabaseAnimates());
    sheet->OnIdle(1);  // a repaint of the page without a preview
    Press(win::IDCANCEL);
    EXPECT_EQ(editor.DatabaseIdle(), nullptr);
    EXPECT_FALSE(editor.DatabaseAnimates());
}

}  // namespace
}  // namespace dbtest
