// The sweep: every window, sheet, page and dialog of the Editor opened as
// the author opens it and closed by Cancel (or its close box, or its own
// close answered No) on the first-started copy of the ready folder. Each is
// laid out by the layout rule as it shows (tests/support/dialog_layout_check.h;
// the sweep runs on a 1280 x 1024 and on a 1024 x 768 screen). After
// each close no file of data\ or user_data\ changed, appeared or went, the
// project in memory and its modified flags are what they were, no box came
// up and the report log holds no container error.
#include <gmock/gmock.h>

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <set>

#include "editor/app/editor_catalogue.h"
#include "editor/database/anime_pages.h"
#include "editor/database/bitmap_pages.h"
#include "editor/database/block_data_sheet.h"
#include "editor/database/chara_data_sheet.h"
#include "editor/database/database_page.h"
#include "editor/database/database_pages.h"
#include "editor/database/item_data_sheet.h"
#include "editor/database/database_sheet.h"
#include "editor/database/sword_page.h"
#include "editor/flow/flow_page.h"
#include "editor/settings/event_palette.h"
#include "editor/settings/prj_option_sheet.h"
#include "editor/settings/map_chip_palette.h"
#include "editor/settings/world_event_dlg.h"
#include "editor/settings/world_map_setting_dlg.h"
#include "editor/settings/stage_adv_pages.h"
#include "editor/settings/stage_back_dlg.h"
#include "editor/settings/stage_basic_page.h"
#include "editor/ui/stage_back_list.h"
#include "model/edit_config.h"
#include "model/stage.h"
#include "editor/settings/stage_option_dlg.h"
#include "editor/settings/stage_sheet.h"
#include "editor/settings/system_pages.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/common_dialogs.h"
#include "editor/app/bmp_conv_dlg.h"
#include "editor/app/data_move_dlg.h"
#include "editor/shell/graphic_picker.h"
#include "editor/app/group_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/app/new_stage_dlg.h"
#include "editor/app/palette_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/dialog.h"
#include "lib/ui/dialog_template.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"
#include "platform/text/cp932.h"
#include "tests/e2e/editor_session.h"
#include "tests/e2e/project_snapshot.h"
#include "tests/e2e/sweep_rows.h"
#include "tests/e2e/window_steps.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/dialog_layout_check.h"

namespace {

using e2e::ClickListRow;
using e2e::EditorSession;
using e2e::OpenDatabase;
using e2e::OpenPaletteEntrySheet;
using e2e::OpenStageSheet;
using e2e::OpenWorldMap;
using e2e::PressSheetButton;
using e2e::ShowEveryPage;
using e2e::SweepRow;

// The first cell in view that holds an object of the layer (the stage opens
// scrolled to its hero), -1 when none.
int VisibleCellOf(EditorSession& s, int layer) {
    // Scans only the 20 by 15 cells from the scroll position, clipped to the stage's width and
    // height, row by row and left to right within a row. The first match is therefore the topmost,
    // then leftmost, matching cell in view.
    const cEdStage& stage = s.Editor().Stage();
    const cMainWnd& main = s.Main();
    for (int row = main.m_nScrollY; row < std::min(stage.m_Height, main.m_nScrollY + 15); ++row)
        for (int col = main.m_nScrollX; col < std::min(stage.m_Width, main.m_nScrollX + 20); ++col) {
            // CellIndex turns a column and row into the index used by all three layer arrays.
            const std::size_t cell = static_cast<std::size_t>(stage.CellIndex(col, row));
            const bool block = stage.m_BlockLayer[cell].InUse();
            const bool chara = stage.m_CharaLayer[cell].InUse();
            const bool item = stage.m_ItemLayer[cell].InUse();
            // On the block layer a double click opens the first object of
            // the cell in the order blocks, charas, items.
            if (layer == 0 && block) return static_cast<int>(cell);
            // A chara counts only when no block shares its cell, because the double click would
            // open the block's sheet instead. Only the hero is taken, so the chara sheet opens on
            // the sample's hero.
            if (layer == 1 && chara && !block && stage.m_CharaLayer[cell].IsHero()) return static_cast<int>(cell);
            // An item counts only on a cell with neither block nor chara; either of those would be
            // opened before it.
            if (layer == 2 && item && !block && !chara) return static_cast<int>(cell);
        }
    return -1;
}

// Opens a cell's sheet the way the author does, with a right double click at the centre of the
// cell on the map canvas.
void RightDoubleClickCell(EditorSession& s, int cell) {
    const cEdStage& stage = s.Editor().Stage();
    // The inverse of the index, taking it as (row << m_PitchShift) | col. For example, with a
    // pitch shift of 8, cell 773 is 3 * 256 + 5, which gives col 5 and row 3.
    const int col = cell & ((1 << stage.m_PitchShift) - 1), row = cell >> stage.m_PitchShift;
    // ASSERT_NE in a void function returns from it on failure, so no click is sent to a null
    // widget.
    QWidget* map = ToWidget(s.Main().m_Canvas.m_Ctrl.m_hWnd);
    ASSERT_NE(map, nullptr);
    // Cells are taken as 32 pixels square, and 16 is added to reach the centre. For example, col 5
    // and row 3 with the view scrolled to (2, 1) gives (3*32+16, 2*32+16) = (112, 80).
    const QPoint at((col - s.Main().m_nScrollX) * 32 + 16, (row - s.Main().m_nScrollY) * 32 + 16);
    QTest::mouseDClick(map, Qt::RightButton, {}, at);
    // The double click's work is served here, so the caller finds the sheet already in the window
    // manager's list.
    s.Flush();
}

// A modal dialog of the main window: its command, then Cancel (or the close
// box of a dialog without one).
SweepRow MainModal(const char* name, uint16_t resourceId, int command, t4test::ModalAction close = t4test::PressCancel()) {
    // The lambda captures by value because the row is stored and run later in another test. The
    // script is set up before the command, so the dialog shown during Command gets the scripted
    // close. Remaining() of 0 proves the dialog appeared and used its step.
    return {name, {resourceId}, [resourceId, command, close](EditorSession& s) {
                t4test::ModalScript script({{resourceId, {close}}});
                s.Command(command);
                EXPECT_EQ(script.Remaining(), 0);
            }};
}

// The main window's dialog template.
constexpr uint16_t kMainWindowTemplate = 104;

// The sample stage the sweep runs on.
const char* const kSweepStage = "data/stg4/w1-1.stg4_586";

// Expected text of the box asked when a modified world map closes. Like every row's box text, it
// goes through Cp932ToUtf8 before comparison.
const char* const kWorldMapSaveQuestion = "[保存確認] ワールドマップが変更された可能性があります。\n保存しますか？";

// Closes the world map by the Cancel of its own window and expects it gone afterwards. When the
// map was modified, an answer for the save question must already be queued in s.boxes.
void CloseWorldMap(EditorSession& s, cWorldMapWnd& wnd) {
    wnd.SendCommand(win::IDCANCEL, kNotifyClick);
    s.Flush();
    EXPECT_FALSE(wnd.IsOpen());
}

// A dialog of a database tab, opened by a click on its button (after a
// click on a row of one of its lists, when asked), closed, then the
// window's Cancel.
struct ListRow {
    // 0 means no list, so no row is clicked before the button.
    uint16_t list = 0;  // none
    int row = 0;
};
// SelectPage followed by Flush builds the tab before Page(tab) is taken. The script lives in the
// inner block only, so it has ended before the database window's own Cancel is pressed.
SweepRow DatabaseModal(const char* name, uint16_t resourceId, int tab, uint16_t control, ListRow select = {},
                       t4test::ModalAction close = t4test::PressCancel()) {
    return {name, {resourceId}, [=](EditorSession& s) {
                cDatabaseSheet& sheet = OpenDatabase(s);
                sheet.SelectPage(tab);
                s.Flush();
                // Dereferenced without a check, so `tab` must be a tab index the database sheet
                // has.
                cDialog& page = *sheet.Page(tab);
                if (select.list) ClickListRow(page, select.list, select.row);
                {
                    t4test::ModalScript script({{resourceId, {close}}});
                    page.SendCommand(control, kNotifyClick);
                    s.Flush();
                    EXPECT_EQ(script.Remaining(), 0);
                }
                // The whole database window is cancelled, so nothing done on the tab is kept for
                // the after-checks.
                PressSheetButton(s, &sheet, win::IDCANCEL);
            }};
}

// A command of the common block palette's window, its dialog cancelled.
SweepRow PaletteModal(const char* name, uint16_t resourceId, int command) {
    // The common block palette's window is taken from tool slot (0, 0). It may be null, which
    // fails the row rather than crashing it.
    return {name, {resourceId}, [resourceId, command](EditorSession& s) {
                cDialog* palette = s.Main().ToolWindow(s.Main().PaletteSlot(0, 0));
                ASSERT_NE(palette, nullptr);
                t4test::ModalScript script({{resourceId, {t4test::PressCancel()}}});
                palette->SendCommand(command, kNotifyClick);
                s.Flush();
                EXPECT_EQ(script.Remaining(), 0);
            }};
}

// The entry sheet of the sample's first entry of a layer, opened from its
// palette window's "編集" (40141), every page shown, closed by Cancel.
SweepRow EntrySheet(const char* name, int layer, std::vector<uint16_t> pages) {
    // The row's templates are the entry sheet's page ids, and each must be shown because
    // ShowEveryPage visits every page.
    return {name, std::move(pages), [layer](EditorSession& s) {
                cEntrySheet* sheet = OpenPaletteEntrySheet(s, layer, 1);
                ASSERT_NE(sheet, nullptr);
                ShowEveryPage(s, *sheet);
                PressSheetButton(s, sheet, win::IDCANCEL);
                // An empty m_Sheets after Cancel shows the window manager dropped the sheet it had
                // listed.
                EXPECT_TRUE(s.Editor().WindowManager().m_Sheets.empty());
            }};
}

// The graphic cell picker of an entry page, opened by its "一覧", closed by its close box.
SweepRow EntryPicker(const char* name, int layer, int page, uint16_t pageId, uint16_t button) {
    // Both the page and the picker are listed, so the page must be shown and the picker must open.
    // The page is selected first because the picker's button belongs to that page.
    return {name, {pageId, cGraphicPickDlg::kResourceId}, [=](EditorSession& s) {
                cEntrySheet* sheet = OpenPaletteEntrySheet(s, layer, 1);
                ASSERT_NE(sheet, nullptr);
                sheet->SelectPage(page);
                s.Flush();
                {
                    t4test::ModalScript script({{cGraphicPickDlg::kResourceId, {t4test::CloseBox()}}});
                    sheet->Page(page)->SendCommand(button, kNotifyClick);
                    s.Flush();
                    EXPECT_EQ(script.Remaining(), 0);
                }
                PressSheetButton(s, sheet, win::IDCANCEL);
            }};
}

// A settings sheet of the main window (40122, 40062): every page shown, Cancel.
SweepRow SettingsSheet(const char* name, int command, cPropertySheet* cMainWnd::*slot, std::vector<uint16_t> pages) {
    // `slot` is a pointer to the main window's member that holds the sheet. The command fills it,
    // and after Cancel the main window must have cleared it back to null.
    return {name, std::move(pages), [command, slot](EditorSession& s) {
                s.Command(command);
                cPropertySheet* sheet = s.Main().*slot;
                ASSERT_NE(sheet, nullptr);
                ShowEveryPage(s, *sheet);
                PressSheetButton(s, sheet, win::IDCANCEL);
                EXPECT_EQ(s.Main().*slot, nullptr);
            }};
}

// One template id per spec, in the order of kDatabasePageSpecs. These are the pages that "database
// window, every tab" must show.
std::vector<uint16_t> DatabasePageIds() {
    std::vector<uint16_t> ids;
    for (const cDbPageSpec& spec : kDatabasePageSpecs) ids.push_back(spec.dialogId);
    return ids;
}

// Each row gives a name, the dialog templates it must open, and the steps that open and cancel
// them. Some rows add the boxes they expect in order, and the last field lists templates that are
// built but never shown.
std::vector<SweepRow> ShellRows() {
    return {
        MainModal("new stage dialog", cNewStageDlg::kResourceId, 40003),
        MainModal("bitmap conversion tool", cBmpConvDlg::kResourceId, 40061, t4test::CloseBox()),
        MainModal("stage options", cStageOptionDlg::kResourceId, 40085),
        MainModal("edit options", cEditOptionDlg::kResourceId, 40086),
        PaletteModal("palette data count", cValueInputDlg::kResourceId, 40088),
        PaletteModal("palette data move dialog", cDataMoveDlg::kResourceId, 40089),
        {"stage settings, all three pages", {cStageBasicPage::kResourceId, cStageAdvPage::kResourceId, cStageAdv2Page::kResourceId},
         [](EditorSession& s) {
             cStageSheet& sheet = OpenStageSheet(s);
             // Each page is selected and flushed so it is built and shown, and therefore checked
             // by the layout watch.
             for (int page : {1, 2, 0}) {
                 sheet.SelectPage(page);
                 s.Flush();
             }
             PressSheetButton(s, &sheet, win::IDCANCEL);
             // A null m_pStageSheet shows the main window forgot the cancelled sheet.
             EXPECT_EQ(s.Main().m_pStageSheet, nullptr);
         }},
        {"stage background dialog on a new row", {cStageBackDlg::kResourceId},
         [](EditorSession& s) {
             cStageSheet& sheet = OpenStageSheet(s);
             {
                 t4test::ModalScript script({{cStageBackDlg::kResourceId, {t4test::PressCancel()}}});
                 // The insert button opens the background dialog for a row not yet added. Its
                 // Cancel must leave the stage's background list as it was, which the snapshot
                 // checks.
                 sheet.BasicPage()->SendCommand(cStageBasicPage::kInsertBackId, kNotifyClick);
                 s.Flush();
                 EXPECT_EQ(script.Remaining(), 0);
             }
             PressSheetButton(s, &sheet, win::IDCANCEL);
         }},
        DatabaseModal("effect frame dialog on a new row", cEffectFrameDlg::kResourceId, 4, bmpctl::kFrameInsert),
        DatabaseModal("sword position dialog on a new row", cSwordPosDlg::kResourceId, 3, swordctl::kPosInsert),
        DatabaseModal("sword position dialog on the sample's first position", cSwordPosDlg::kResourceId, 3,
                      swordctl::kPosEdit, {swordctl::kPosList, 0}),
        {"stage background dialog on the sample's background", {cStageBackDlg::kResourceId},
         [](EditorSession& s) {
             cStageSheet& sheet = OpenStageSheet(s);
             // Row 0 is selected first so the edit button has the sample's background to open.
             ClickListRow(*sheet.BasicPage(), cStageBackList::kListId, 0);
             {
                 t4test::ModalScript script({{cStageBackDlg::kResourceId, {t4test::PressCancel()}}});
                 sheet.BasicPage()->SendCommand(cStageBasicPage::kEditBackId, kNotifyClick);
                 s.Flush();
                 EXPECT_EQ(script.Remaining(), 0);
             }
             PressSheetButton(s, &sheet, win::IDCANCEL);
         }},
        EntrySheet("block data sheet on the sample's first block", 0, {cBlockDataPage::kDialogId}),
        EntrySheet("chara data sheet on the sample's hero, every page", 1,
                   {cCharaDataPage1::kDialogId, cCharaDataPage2::kDialogId, cCharaDataPage3::kDialogId, cFlowPage::kDialogId}),
        EntrySheet("item data sheet on the sample's first item, every page", 2,
                   {cItemDataPage1::kDialogId, cItemDataPage2::kDialogId}),
        {"block, chara and item sheets from the stage palette windows, every page",
         {cBlockDataPage::kDialogId, cCharaDataPage1::kDialogId, cCharaDataPage2::kDialogId, cCharaDataPage3::kDialogId,
          cFlowPage::kDialogId, cItemDataPage1::kDialogId, cItemDataPage2::kDialogId},
         [](EditorSession& s) {
             // Each layer's sheet is cancelled before the next is opened, so only one entry sheet
             // is open at a time.
             for (int layer = 0; layer < 3; ++layer) {
                 cEntrySheet* sheet = OpenPaletteEntrySheet(s, layer, 1, true);
                 ASSERT_NE(sheet, nullptr) << layer;
                 ShowEveryPage(s, *sheet);
                 PressSheetButton(s, sheet, win::IDCANCEL);
             }
         }},
        EntryPicker("graphic cell picker of the chara sheet's looks page", 1, 1, cCharaDataPage2::kDialogId,
                    charactl::kGraphicPick),
        EntryPicker("graphic cell picker of the item sheet's first page", 2, 0, cItemDataPage1::kDialogId,
                    itemctl::kGraphicPick),
        EntryPicker("graphic cell picker of the block sheet", 0, 0, cBlockDataPage::kDialogId, blockctl::kGraphicPick),
        {"database window, every tab", DatabasePageIds(),
         [](EditorSession& s) {
             cDatabaseSheet& sheet = OpenDatabase(s);
             ShowEveryPage(s, sheet);
             PressSheetButton(s, &sheet, win::IDCANCEL);
             EXPECT_EQ(s.Main().m_pDatabaseSheet, nullptr);
         }},
        DatabaseModal("database data count (value input)", cValueInputDlg::kResourceId, 8, dbctl::kCount),
        DatabaseModal("animation pattern editor from an animation set's edit button", cAnimePatternDlg::kResourceId, 0,
                      animectl::kEditAnime, {animectl::kAnimeList, 0}),
        DatabaseModal("animation pattern editor from the animation tab", cAnimePatternDlg::kResourceId, 1,
                      animectl::kEditPatterns),
        DatabaseModal("graphic cell picker of the animation tab", cGraphicPickDlg::kResourceId, 1, animectl::kPick, {},
                      t4test::CloseBox()),
        SettingsSheet("system settings sheet, every page", 40122, &cMainWnd::m_pSystemSheet,
                      {cSystemPage1::kDialogId, cSystemPage2::kDialogId, cSystemPage3::kDialogId,
                       cSystemPage4::kDialogId, cSystemPage5::kDialogId, cSystemPage6::kDialogId}),
        SettingsSheet("project options sheet, every page", 40062, &cMainWnd::m_pPrjOptionSheet,
                      {cPrjGeneralPage::kDialogId, cInheritDefaultPage::kDialogId}),
        {"project options: the entry sheets of the default block, chara and item",
         {cPrjGeneralPage::kDialogId, cBlockDataPage::kDialogId, cCharaDataPage1::kDialogId, cItemDataPage1::kDialogId},
         [](EditorSession& s) {
             s.Command(40062);
             // The slot is typed cPropertySheet*, so dynamic_cast reaches General(). A null result
             // fails the row before any use.
             auto* sheet = dynamic_cast<cPrjOptionSheet*>(s.Main().m_pPrjOptionSheet);
             ASSERT_NE(sheet, nullptr);
             cPrjGeneralPage* general = sheet->General();
             for (int kind = 0; kind < 3; ++kind) {
                 // Each of the three default-record buttons opens that kind's entry sheet into
                 // m_pEntrySheets[kind]. Cancel must reset it to null, and that is checked before
                 // the next kind is opened.
                 general->SendCommand(cPrjGeneralPage::kDefaultRecordIds[kind], kNotifyClick);
                 s.Flush();
                 ASSERT_NE(general->m_pEntrySheets[kind], nullptr) << kind;
                 PressSheetButton(s, general->m_pEntrySheets[kind], win::IDCANCEL);
                 EXPECT_EQ(general->m_pEntrySheets[kind], nullptr) << kind;
             }
             PressSheetButton(s, sheet, win::IDCANCEL);
         }},
        // The tool windows are built with the main window (the row below); this
        // one shows them.
        {"chara layer: its palette windows and the group window shown", {cGroupWnd::kResourceId},
         [](EditorSession& s) {
             // The group window belongs to the chara layer, so that layer is chosen first.
             s.Command(40049);  // the chara layer
             cDialog* group = s.Main().ToolWindow(kGroupWindowSlot);
             ASSERT_NE(group, nullptr);
             const bool shown = ToWidget(group->m_hWnd)->isVisible();
             // The same command is sent again below when the window started hidden, so the window
             // ends in the state it began in.
             if (!shown) s.Command(40150);
             EXPECT_TRUE(ToWidget(group->m_hWnd)->isVisible());
             // Its close box leaves it open, as the palette windows'.
             group->SendCommand(win::IDCANCEL, kNotifyClick);
             // The close box's handling is served before the restore, so the visibility check
             // above and the command below see settled state.
             s.Flush();
             if (!shown) s.Command(40150);
             s.Command(40048);  // back to the block layer
         }},
        {"sheets of the placed hero, a placed block and a placed item, by a right double click on the map",
         {cCharaDataPage1::kDialogId, cBlockDataPage::kDialogId, cItemDataPage1::kDialogId},
         [](EditorSession& s) {
             // Each layer's cell is looked up on the stage as it stands, then opened. Its sheet is
             // cancelled before the next layer, so the window manager's list holds just the one
             // new sheet.
             for (int layer : {1, 0, 2}) {
                 const int cell = VisibleCellOf(s, layer);
                 ASSERT_GE(cell, 0) << "no object of layer " << layer << " in view";
                 RightDoubleClickCell(s, cell);
                 const std::vector<cWindowManager::SheetEntry>& sheets = s.Editor().WindowManager().m_Sheets;
                 // Exactly one sheet proves the double click opened one, and that the previous
                 // layer's sheet closed.
                 ASSERT_EQ(sheets.size(), 1u) << layer;
                 auto* sheet = dynamic_cast<cEntrySheet*>(sheets[0].sheet);
                 ASSERT_NE(sheet, nullptr);
                 // Sheet kinds are numbered from 1, one above the layer number: layer 0 block is
                 // kind 1, chara 2, item 3.
                 EXPECT_EQ(static_cast<int>(sheet->Kind()), layer + 1);  // blocks, charas, items
                 ShowEveryPage(s, *sheet);
                 PressSheetButton(s, sheet, win::IDCANCEL);
             }
         }},
        {"the clear commands answered No", {},
         [](EditorSession& s) {
             // One No answer is queued per clear command, in the order the commands below are
             // raised. The row's expected boxes list the four questions in that same order.
             s.boxes.answers = {win::IDNO, win::IDNO, win::IDNO, win::IDNO};
             for (int command : {40161, 40057, 40058, 40059}) s.Command(command);
         },
         {"[データクリアの確認] 全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？",
          "[データクリアの確認] 全てのブロックをクリアしますか？", "[データクリアの確認] 全てのキャラをクリアしますか？",
          "[データクリアの確認] 全てのアイテムをクリアしますか？"}},
        {"the sample stage opened again: the wait box, the main window and its tool windows rebuilt",
         {cWaitBox::kResourceId, kMainWindowTemplate, cPaletteWnd::kResourceId, cGroupWnd::kResourceId},
         [](EditorSession& s) { EXPECT_TRUE(s.OpenStage(kSweepStage)); },
         {},
         {},
         {cGroupWnd::kResourceId}},  // hidden on the block layer
        {"file choosers cancelled: database tabs, system sounds, the game program, a background picture",
         {kDatabasePageSpecs[2].dialogId, kDatabasePageSpecs[4].dialogId, kDatabasePageSpecs[7].dialogId,
          kDatabasePageSpecs[8].dialogId, kDatabasePageSpecs[9].dialogId, cSystemPage3::kDialogId,
          cPrjGeneralPage::kDialogId, cStageBackDlg::kResourceId},
         [](EditorSession& s) {
             // The chooser answers nothing: the user's Cancel.
             auto pressBrowse = [&s](cDialog& page, uint16_t id, const std::string& where) {
                 // The chooser returns nothing, so a Browse leaves every field unchanged. A
                 // request count one higher proves the button reached the chooser.
                 const std::size_t asked = s.chooser.requests.size();
                 page.SendCommand(id, kNotifyClick);
                 s.Flush();
                 EXPECT_EQ(s.chooser.requests.size(), asked + 1) << where << ": no chooser";
             };
             cDatabaseSheet& database = OpenDatabase(s);
             // These tab indexes match the kDatabasePageSpecs entries 2, 4, 7, 8 and 9 listed in
             // the row's templates.
             for (int tab : {2, 4, 7, 8, 9}) {
                 database.SelectPage(tab);
                 s.Flush();
                 pressBrowse(*database.Page(tab), dbctl::kBrowse, "database tab " + std::to_string(tab));
             }
             PressSheetButton(s, &database, win::IDCANCEL);

             s.Command(40122);
             ASSERT_NE(s.Main().m_pSystemSheet, nullptr);
             // Page index 2 is cSystemPage3, the third of the six pages, and the one holding the
             // sound Browse buttons.
             s.Main().m_pSystemSheet->SelectPage(2);
             s.Flush();
             pressBrowse(*s.Main().m_pSystemSheet->m_Pages[2], cSystemPage3::kSoundBrowseIds[0], "system sound");
             PressSheetButton(s, s.Main().m_pSystemSheet, win::IDCANCEL);

             s.Command(40062);
             auto* options = dynamic_cast<cPrjOptionSheet*>(s.Main().m_pPrjOptionSheet);
             ASSERT_NE(options, nullptr);
             pressBrowse(*options->General(), cPrjGeneralPage::kBrowseId, "game program");
             PressSheetButton(s, options, win::IDCANCEL);

             cStageSheet& stage = OpenStageSheet(s);
             {
                 // Two steps for the background dialog. First a step that presses Browse and
                 // checks that one more chooser request came, then Cancel.
                 t4test::ModalScript script({{cStageBackDlg::kResourceId,
                                              {[&s](cDialog& dialog) {
                                                   const std::size_t asked = s.chooser.requests.size();
                                                   t4test::Press(cStageBackDlg::kBrowseId)(dialog);
                                                   EXPECT_EQ(s.chooser.requests.size(), asked + 1) << "background picture";
                                               },
                                               t4test::PressCancel()}}});
                 stage.BasicPage()->SendCommand(cStageBasicPage::kInsertBackId, kNotifyClick);
                 s.Flush();
                 EXPECT_EQ(script.Remaining(), 0);
             }
             PressSheetButton(s, &stage, win::IDCANCEL);
         }},
        {"world map window with its chip palette", {cWorldMapWnd::kResourceId, cMapChipPaletteWnd::kResourceId},
         [](EditorSession& s) { CloseWorldMap(s, OpenWorldMap(s)); }},
        {"world map settings dialog", {cWorldMapSettingDlg::kResourceId},
         [](EditorSession& s) {
             cWorldMapWnd& wnd = OpenWorldMap(s);
             {
                 t4test::ModalScript script({{cWorldMapSettingDlg::kResourceId, {t4test::PressCancel()}}});
                 // This command on the world map window raises the settings dialog, which the
                 // script cancels.
                 wnd.SendCommand(40056, kNotifyClick);
                 s.Flush();
             }
             CloseWorldMap(s, wnd);
         }},
        {"event palette, the event dialog on a new and on the sample's first template, its chooser, its rename and the data count",
         {cEventPaletteWnd::kResourceId, cWorldEventDlg::kResourceId, cStringInputDlg::kResourceId, cValueInputDlg::kResourceId},
         [](EditorSession& s) {
             cWorldMapWnd& wnd = OpenWorldMap(s);
             wnd.SendCommand(40050, kNotifyClick);  // event mode: the event palette
             s.Flush();
             // Choosing a row marks the map modified: the close asks, answered No.
             s.boxes.answers = {win::IDNO};
             // The palette exists only in event mode, so the row stops here when it is missing.
             cEventPaletteWnd* palette = wnd.EventPalette();
             ASSERT_NE(palette, nullptr);
             {
                 t4test::ModalScript script({{cWorldEventDlg::kResourceId, {t4test::PressCancel()}}});
                 palette->SendCommand(cEventPaletteWnd::kInsertId, kNotifyClick);
                 s.Flush();
             }
             {
                 // The sample's first event template, edited and cancelled.
                 ClickListRow(*palette, cEventTemplateList::kListId, 0);
                 // The count is checked after the click, so an empty list fails the row before the
                 // edit button is pressed.
                 ASSERT_GT(palette->List().GetCount(), 1) << "the sample's map has no event template";
                 // Its stage file's chooser cancelled, then the dialog.
                 const std::size_t asked = s.chooser.requests.size();
                 // Inside the event dialog, Browse asks the chooser, which answers nothing, and
                 // then the dialog is cancelled. The chooser count is compared once the dialog has
                 // ended.
                 t4test::ModalScript script(
                     {{cWorldEventDlg::kResourceId, {t4test::Press(cWorldEventDlg::kBrowseId), t4test::PressCancel()}}});
                 palette->SendCommand(cEventPaletteWnd::kEditId, kNotifyClick);
                 s.Flush();
                 EXPECT_EQ(s.chooser.requests.size(), asked + 1) << "the stage file's chooser";
             }
             {
                 // A variable's rename from the event dialog, cancelled.
                 t4test::ModalScript script({{cWorldEventDlg::kResourceId,
                                              {t4test::Choose(cWorldEventDlg::kVarId, 1),
                                               t4test::Press(cWorldEventDlg::kRenameId), t4test::PressCancel()}},
                                             {cStringInputDlg::kResourceId, {t4test::PressCancel()}}});
                 // A new template's dialog selects row 1 of the variable list and presses rename.
                 // That opens a string input dialog nested inside it, which is cancelled by its
                 // own script entry before the event dialog's Cancel.
                 palette->SendCommand(cEventPaletteWnd::kInsertId, kNotifyClick);
                 s.Flush();
             }
             {
                 // The count button raises the value input, cancelled unchanged.
                 t4test::ModalScript script({{cValueInputDlg::kResourceId, {t4test::PressCancel()}}});
                 palette->SendCommand(cEventPaletteWnd::kCountId, kNotifyClick);
                 s.Flush();
             }
             wnd.SendCommand(40073, kNotifyClick);  // back to chip mode
             s.Flush();
             // The No queued above answers the save question on this close. It is the box text the
             // row expects.
             CloseWorldMap(s, wnd);
         },
         {kWorldMapSaveQuestion}},
    };
}

// Built once on first use: the shell rows followed by the flow rows. Both the parameterised suite
// and the coverage test read this same vector.
const std::vector<SweepRow>& Rows() {
    static const std::vector<SweepRow> rows = [] {
        std::vector<SweepRow> all = ShellRows();
        // Each flow row is moved out of the vector FlowSweepRows returns. That vector lives until
        // the loop ends.
        for (SweepRow& row : e2e::FlowSweepRows()) all.push_back(std::move(row));
        return all;
    }();
    return rows;
}

// The editor settings but for what closing windows store there (their
// placements and shown flags, the sheets' remembered pages, the measured bar
// heights): what a cancelled dialog must leave as it was.
cEditConfig SettingsBesideWindows(const cEditConfig& config) {
    // Placements are reset to a default-constructed config's, remembered sheet pages to 0, and bar
    // heights to 0. Two results then compare equal whenever only those fields differ.
    cEditConfig copy = config;
    copy.m_Placements = cEditConfig().m_Placements;
    std::fill(std::begin(copy.m_SheetPage), std::end(copy.m_SheetPage), 0);
    copy.m_nStatusBarHeight = copy.m_nToolBarHeight = 0;
    return copy;
}

// Once the handling that built a dialog is over (no command of the dialog
// runs any more), every list of the dialog draws. A dialog gone by then is
// passed over.
void ExpectListsDrawOnceBuilt(const QPointer<QWidget>& window, uint16_t resourceId) {
    // A zero-delay timer runs once control is back in Qt's loop. While the owning window is still
    // inside a command, the check schedules itself again rather than sleeping. The QPointer goes
    // null if the dialog was destroyed meanwhile, and the check is then dropped.
    QTimer::singleShot(0, [window, resourceId] {
        if (!window) return;
        const cWindow* owner = OwnerOfWidget(window);
        if (owner && owner->m_bCommandBusy) {
            ExpectListsDrawOnceBuilt(window, resourceId);
            return;
        }
        // Each list widget found below the dialog must have updates enabled, or the failure names
        // the template and the list.
        for (const QListWidget* list : window->findChildren<QListWidget*>())
            EXPECT_TRUE(list->updatesEnabled())
                << "dialog " << resourceId << ": list " << list->objectName().toStdString() << " draws nothing";
    });
}

// The dialogs built while it lives, by resource id (modal or modeless,
// pages and tool windows among them).
class OpenedDialogs : public cDialogOpenObserver {
public:
    // Installs itself as the dialog-open observer and keeps the one it replaced, which the
    // destructor puts back. Instances therefore have to end in the reverse order they began.
    OpenedDialogs() : m_pPrevious(SetDialogOpenObserver(this)) {}
    ~OpenedDialogs() override { SetDialogOpenObserver(m_pPrevious); }
    OpenedDialogs(const OpenedDialogs&) = delete;
    OpenedDialogs& operator=(const OpenedDialogs&) = delete;
    void OnDialogOpen(cDialog& dialog) override {
        // A set, so a template opened several times in one row counts once.
        ids.insert(dialog.m_nResourceId);
        ExpectListsDrawOnceBuilt(ToWidget(dialog.m_hWnd), dialog.m_nResourceId);
        // The replaced observer still hears of every dialog, so an outer watcher keeps working
        // while this one lives.
        if (m_pPrevious) m_pPrevious->OnDialogOpen(dialog);
    }
    std::set<uint16_t> ids;

private:
    cDialogOpenObserver* m_pPrevious;
};

class Sweep : public ::testing::TestWithParam<SweepRow> {
protected:
    // Every row gets a session of its own on a fresh copy of the ready folder, so one row's
    // leftovers never reach another.
    Sweep() : session(T4_READY_DIR) {}
    EditorSession session;
};

TEST_P(Sweep, LaidOutByTheRuleAndCancelLeavesFilesAndProjectAsTheyWere) {
    // The single queued Yes answers the start-up question that makes data\. Exactly one box by
    // then means nothing else was asked during start-up.
    ASSERT_TRUE(session.Start({win::IDYES}));
    ASSERT_EQ(session.boxes.shown.size(), 1u) << "the question that makes data\\";
    ASSERT_TRUE(session.OpenStage(kSweepStage));
    // The baselines are taken after the sample stage is open, so opening it is not counted as a
    // change.
    const e2e::FileBytes files = session.ProjectFiles();
    const e2e::ProjectSnapshot project = e2e::TakeSnapshot(session.Editor());
    const std::size_t boxesBefore = session.boxes.shown.size();
    const cEditConfig settings = SettingsBesideWindows(session.Editor().EditConfig());

    {
        // The observer and the layout watch exist only while the row's steps run, and both end
        // before the after-checks.
        OpenedDialogs opened;
        uitest::DialogLayoutWatch layout("editor");
        GetParam().openAndCancel(session);
        const std::vector<uint16_t>& unshown = GetParam().unshown;
        for (uint16_t id : GetParam().templates) {
            // A template counts as opened when the observer built it or the layout rule checked
            // it. Unless the row lists it as unshown, it must also have been laid out, which
            // happens only when shown.
            EXPECT_TRUE(opened.ids.count(id) || layout.Checked().count(id)) << "dialog template " << id << " never opened";
            const bool shown = std::find(unshown.begin(), unshown.end(), id) == unshown.end();
            EXPECT_TRUE(!shown || layout.Checked().count(id)) << "dialog template " << id << " never shown";
        }
        uitest::ExpectNoLayoutFaults(layout);
    }

    // Compares the whole settings with window placements, sheet pages and bar heights set aside on
    // both sides.
    EXPECT_TRUE(SettingsBesideWindows(session.Editor().EditConfig()) == settings)
        << "the editor settings changed beyond window placements and pages";

    std::vector<std::string> expectedBoxes;
    // BoxesSince reports UTF-8, so each expected text is converted from CP932 before the
    // comparison.
    for (const std::string& box : GetParam().boxes) expectedBoxes.push_back(platform::Cp932ToUtf8(box));
    EXPECT_EQ(session.BoxesSince(boxesBefore), expectedBoxes);
    const e2e::FileBytes after = session.ProjectFiles();
    // Every file from before must still exist with the same bytes. A missing path fails as "went"
    // and different bytes as "changed".
    for (const auto& [path, bytes] : files) {
        auto it = after.find(path);
        if (it == after.end())
            ADD_FAILURE() << path << " went";
        else
            EXPECT_TRUE(it->second == bytes) << path << " changed";
    }
    // Any path that exists only after the row fails as "appeared".
    for (const auto& [path, bytes] : after)
        if (!files.count(path)) ADD_FAILURE() << path << " appeared";
    // Each project part found different from the snapshot must be named in the row's allowed
    // changes, or it fails.
    for (const std::string& name : e2e::Differences(project, e2e::TakeSnapshot(session.Editor())))
        EXPECT_THAT(GetParam().changes, ::testing::Contains(name)) << name << " changed";
    // An empty string means the report log has no "err V[" or "err L[" line.
    EXPECT_EQ(session.ContainerErrors(), "");
    EXPECT_EQ(session.Finish(), 0);
}

// The test's name comes from the row's name through TestNameOf, because gtest names allow only
// letters, digits and underscores.
std::string RowName(const ::testing::TestParamInfo<SweepRow>& info) { return e2e::TestNameOf(info.param.name); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, Sweep, ::testing::ValuesIn(Rows()), RowName);

// A dialog added to the Editor registers its table at start-up: it must join
// the sweep with a row that opens and shows it (its layout is checked there).
TEST(SweepCoverage, EveryDialogTemplateOfTheEditorHasARow) {
    // Registers the dialog tables as start-up does, without starting a session.
    RegisterEditorDialogTemplates();
    std::set<uint16_t> swept;
    // Only templates a row must show count as swept. A template a row lists as unshown does not
    // count.
    for (const SweepRow& row : Rows())
        for (uint16_t id : row.templates)
            if (std::find(row.unshown.begin(), row.unshown.end(), id) == row.unshown.end()) swept.insert(id);
    std::string missing;
    // Each missing id is added after a space, so the failure reads, for example, " 150 212".
    for (uint16_t id : RegisteredDialogTemplateIds())
        if (!swept.count(id)) missing += " " + std::to_string(id);
    EXPECT_EQ(missing, "") << "dialog templates in no row of the sweep:" << missing;
}

}  // namespace
