// One change per window reaches its file, and a fresh load of the file
// holds the change and equals the record in memory.
#include <gmock/gmock.h>

#include <QTest>

#include "editor/database/database_page.h"
#include "editor/database/database_sheet.h"
#include "editor/settings/event_palette.h"
#include "editor/settings/map_chip_palette.h"
#include "editor/settings/prj_option_sheet.h"
#include "editor/settings/stage_basic_page.h"
#include "editor/settings/stage_sheet.h"
#include "editor/settings/system_pages.h"
#include "editor/settings/system_sheet.h"
#include "editor/settings/world_event_dlg.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/record_stream.h"
#include "lib/ui/ui_codes.h"
#include "model/database.h"
#include "model/prj_option.h"
#include "model/stage.h"
#include "model/system_data.h"
#include "model/world_map.h"
#include "tests/e2e/editor_session.h"
#include "tests/e2e/window_steps.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/sjis_text.h"

namespace {

using e2e::EditorSession;

// The stage every test opens; the time-limit test reloads the same file under its backslash
// spelling, so the two names must stay in step.
const char* const kStage = "data/stg4/w1-1.stg4_586";

// Each test gets a fresh session on the ready folder with that stage open; the constructor uses
// EXPECT, not ASSERT, so a failed start lets the body run on and fail at its own first check.
class OneChange : public ::testing::Test {
protected:
    OneChange() : session(T4_READY_DIR) {
        EXPECT_TRUE(session.Start({win::IDYES}));
        EXPECT_TRUE(session.OpenStage(kStage));
    }
    // Writes a record through its own Save into memory; comparing these bytes for the reloaded
    // file and the record in memory checks every field at once, not only the one changed.
    template <class R>
    static std::vector<uint8_t> BytesOf(R& record) {
        cRecordWriter out;
        record.Save(out);
        return out.Bytes();
    }
    EditorSession session;
};

TEST_F(OneChange, ADatabaseEntrysNameReachesItsTable) {
    session.Command(40063);
    // A null result from the cast means the command left no database sheet of that type, and the
    // test stops there.
    auto* sheet = dynamic_cast<cDatabaseSheet*>(session.Main().m_pDatabaseSheet);
    ASSERT_NE(sheet, nullptr);
    constexpr int kSoundTab = 8;
    sheet->SelectPage(kSoundTab);
    // Flush lets the page change take effect before the page is fetched and edited.
    session.Flush();
    cDatabasePageBase& page = *sheet->Page(kSoundTab);
    // The page opens on entry 1, the sample's jump sound.
    // The sample's names follow their files: the author unticks that first.
    t4test::SetCheck(dbctl::kNameIsFile, false)(page);
    t4test::SetText(dbctl::kName, "とびはね")(page);
    e2e::PressSheetButton(session, sheet, win::IDOK);

    cEdDatabase onDisk;
    cEdSound& inMemory = session.Editor().Database().m_vSound[1];
    // A fresh record reads the files from disk, apart from the Editor's copy; 1 is the success
    // value these loaders return.
    ASSERT_EQ(onDisk.LoadAll(), 1);
    EXPECT_THAT(inMemory.m_strName, t4test::SjisEq("とびはね"));
    // Checked before indexing [1], so a short table fails the test instead of reading out of
    // range.
    ASSERT_GT(onDisk.m_vSound.Size(), 1);
    EXPECT_EQ(BytesOf(onDisk.m_vSound[1]), BytesOf(inMemory));
}

TEST_F(OneChange, TheGameTitleReachesTheSystemFile) {
    session.Command(40122);
    auto* sheet = dynamic_cast<cSystemSheet*>(session.Main().m_pSystemSheet);
    ASSERT_NE(sheet, nullptr);
    // Page "1" is where the sheet opens.
    t4test::SetText(cSystemPage1::kTitleId, "ルナの大冒険")(*sheet->Page(0));
    e2e::PressSheetButton(session, sheet, win::IDOK);

    cEdSystem onDisk;
    cEdSystem& inMemory = session.Editor().System();
    ASSERT_EQ(onDisk.Load("data\\System.dat"), 1);
    EXPECT_THAT(inMemory.m_GameTitle, t4test::SjisEq("ルナの大冒険"));
    // Both the memory and the disk copy are checked against the text, so a save that wrote an
    // unchanged record still fails.
    EXPECT_THAT(onDisk.m_GameTitle, t4test::SjisEq("ルナの大冒険"));
    EXPECT_EQ(BytesOf(onDisk), BytesOf(inMemory));
}

TEST_F(OneChange, TheOldStageFileRuleReachesTheProjectOptionsFile) {
    constexpr int kDelete = 2;  // "旧バージョンのステージファイルを削除"
    // A precondition: if the project already held kDelete, the test would pass without the choice
    // doing anything.
    ASSERT_NE(session.Editor().PrjOption().m_nOldStageFiles, kDelete);
    session.Command(40062);
    auto* sheet = dynamic_cast<cPrjOptionSheet*>(session.Main().m_pPrjOptionSheet);
    ASSERT_NE(sheet, nullptr);
    // Choose selects item kDelete of the combo on the sheet's general page.
    t4test::Choose(cPrjGeneralPage::kOldStageFilesId, kDelete)(*sheet->General());
    e2e::PressSheetButton(session, sheet, win::IDOK);

    cEdPrjOption onDisk;
    cEdPrjOption& inMemory = session.Editor().PrjOption();
    ASSERT_EQ(onDisk.Load("data\\PrjOption.dat"), 1);
    EXPECT_EQ(inMemory.m_nOldStageFiles, kDelete);
    EXPECT_EQ(onDisk.m_nOldStageFiles, kDelete);
    EXPECT_EQ(BytesOf(onDisk), BytesOf(inMemory));
}

TEST_F(OneChange, TheStagesTimeLimitReachesItsFileByCtrlS) {
    cStageSheet& sheet = e2e::OpenStageSheet(session);
    cStageBasicPage& basic = *sheet.BasicPage();
    t4test::SetCheck(cStageBasicPage::kTimeLimitFlagId, true)(basic);
    t4test::SetText(cStageBasicPage::kTimeLimitId, "123")(basic);
    e2e::PressSheetButton(session, &sheet, win::IDOK);
    // OK on the sheet only marks the document modified (1); the file changes on Ctrl+S alone,
    // after which the flag is back to 0.
    EXPECT_EQ(session.Editor().StageDoc().m_bModified, 1);
    session.PressKey(Qt::Key_S, true);
    EXPECT_EQ(session.Editor().StageDoc().m_bModified, 0);

    cEdStage onDisk;
    // The same file as kStage, so the loaded time limit is the one just saved.
    ASSERT_EQ(onDisk.Load("data\\stg4\\w1-1.stg4_586"), 1);
    EXPECT_EQ(onDisk.m_UseTimeLimit, 1);
    EXPECT_EQ(onDisk.m_TimeLimit, 123);
    EXPECT_EQ(BytesOf(onDisk), BytesOf(session.Editor().Stage()));
}

TEST_F(OneChange, AChipOnTheWorldMapReachesItsFileByCtrlS) {
    cWorldMapWnd& wnd = e2e::OpenWorldMap(session);
    cMapChipPaletteWnd* chips = wnd.ChipPalette();
    ASSERT_NE(chips, nullptr);
    // Chip 2 (the third of the first row) taken, then laid at cell (4, 4).
    QTest::mouseClick(ToWidget(chips->m_Canvas.m_Ctrl.m_hWnd), Qt::LeftButton, {}, QPoint(2 * 32 + 16, 16));
    QWidget* map = ToWidget(wnd.m_Canvas.m_Ctrl.m_hWnd);
    // Press and release at 4 * 32 + 16 = 144 on both axes, the middle of map cell (4, 4).
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(4 * 32 + 16, 4 * 32 + 16));
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(4 * 32 + 16, 4 * 32 + 16));
    session.Flush();
    cEdWorldMap& inMemory = session.Editor().WorldMap();
    ASSERT_EQ(inMemory.Cell(4, 4), 2);
    // The world map window is activated first so that Ctrl+S goes to it.
    uitest::Activate(ToWidget(wnd.m_hWnd));
    uitest::PressKey(ToWidget(wnd.m_hWnd), Qt::Key_S, true);
    session.Flush();

    cEdWorldMap onDisk;
    ASSERT_EQ(onDisk.Load("data\\WorldMap.dat"), 1);
    EXPECT_EQ(onDisk.Cell(4, 4), 2);
    EXPECT_EQ(BytesOf(onDisk), BytesOf(inMemory));
    // Cancel after the save must close the window outright.
    wnd.SendCommand(win::IDCANCEL, kNotifyClick);
    session.Flush();
    EXPECT_FALSE(wnd.IsOpen());
}

TEST_F(OneChange, AnEventPlacedOnTheWorldMapReachesItsFileByCtrlS) {
    cWorldMapWnd& wnd = e2e::OpenWorldMap(session);
    wnd.SendCommand(40050, kNotifyClick);  // event mode: the event palette
    session.Flush();
    cEventPaletteWnd* palette = wnd.EventPalette();
    ASSERT_NE(palette, nullptr);
    cEdWorldMap& inMemory = session.Editor().WorldMap();
    constexpr int kX = 6, kY = 2;
    // A precondition, so that the event found below can only be the one this test placed.
    ASSERT_FALSE(inMemory.HasEventAt(kX, kY));
    // A new template made in the event dialog; the palette then selects it.
    {
        // The script answers the event dialog when it opens: three texts, then OK; Remaining() of
        // 0 after the insert shows every step ran, so the dialog did open.
        t4test::ModalScript script({{cWorldEventDlg::kResourceId,
                                     {t4test::SetText(cWorldEventDlg::kNameId, "ほこら"),
                                      t4test::SetText(cWorldEventDlg::kWorldNameId, "ほこらの森"),
                                      t4test::SetText(cWorldEventDlg::kWorldId, "7"), t4test::PressOk()}}});
        palette->SendCommand(cEventPaletteWnd::kInsertId, kNotifyClick);
        session.Flush();
        EXPECT_EQ(script.Remaining(), 0);
    }
    // Placing as it stands: neither edit option, no automatic world numbers.
    for (uint16_t option : {cEventPaletteWnd::kEditPlacedId, cEventPaletteWnd::kEditBeforeId,
                            cEventPaletteWnd::kAutoNumberId})
        t4test::SetCheck(option, false)(*palette);
    QWidget* map = ToWidget(wnd.m_Canvas.m_Ctrl.m_hWnd);
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(kX * 32 + 16, kY * 32 + 16));
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(kX * 32 + 16, kY * 32 + 16));
    session.Flush();
    const cEdWorldEvent* placed = inMemory.FindEvent(kX, kY);
    ASSERT_NE(placed, nullptr);
    EXPECT_THAT(placed->m_strName, t4test::SjisEq("ほこら"));
    uitest::Activate(ToWidget(wnd.m_hWnd));
    uitest::PressKey(ToWidget(wnd.m_hWnd), Qt::Key_S, true);
    session.Flush();

    cEdWorldMap onDisk;
    ASSERT_EQ(onDisk.Load("data\\WorldMap.dat"), 1);
    cEdWorldEvent* loaded = onDisk.FindEvent(kX, kY);
    ASSERT_NE(loaded, nullptr);
    EXPECT_THAT(loaded->m_strName, t4test::SjisEq("ほこら"));
    // Exactly one entry, carrying the dialog's world name and number.
    ASSERT_EQ(loaded->m_vEntry.Size(), 1);
    EXPECT_THAT(loaded->m_vEntry[0].m_strWorldName, t4test::SjisEq("ほこらの森"));
    EXPECT_EQ(loaded->m_vEntry[0].m_nWorld, 7);
    EXPECT_EQ(BytesOf(onDisk), BytesOf(inMemory));
    // Saved: the close asks nothing.
    const std::size_t boxes = session.boxes.shown.size();
    wnd.SendCommand(win::IDCANCEL, kNotifyClick);
    session.Flush();
    EXPECT_FALSE(wnd.IsOpen());
    EXPECT_EQ(session.boxes.shown.size(), boxes);
}

}  // namespace
