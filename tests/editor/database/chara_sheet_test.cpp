// The chara data sheet: one record across its four pages, the control-type
// and inheritance rules, and the handlers of pages 2 and 3.
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "editor/database/block_data_sheet.h"
#include "editor/database/chara_data_sheet.h"
#include "editor/flow/flow_page.h"
#include "editor/shell/entry_sheet_opener.h"
#include "lib/ui/qt_text.h"
#include "model/common_palette.h"
#include "model/database.h"
#include "model/edit_config.h"
#include "model/stage.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/sjis_text.h"

namespace {

using namespace charactl;
using namespace entryctl;
using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::Press;
using t4test::SetCheck;
using t4test::SetText;
using t4test::SjisEq;

// Tests the chara data sheet, whose four pages edit one record. Page 1 holds the control type and
// inheritance, pages 2 and 3 hold graphics, sight, action range and grouping, and a flow page
// follows. The fixture registers OpenCharaDataSheet, fills both palettes with four named charas
// holding one flow each, and gives the bitmap table six entries. Show switches pages through
// SelectPage, and PressSheet presses OK, Cancel or Apply by id. Values typed on one page are read
// back through another, showing that the pages share the working record.
cEdChara Named(const std::string& name) {
    cEdChara chara;
    chara.m_Name = name;
    chara.m_GraphicNo = 1;
    // With one flow each, a chara starts flowless only when a test clears its flows.
    chara.m_Flows.resize(1);
    return chara;
}

class CharaSheetTest : public ::testing::Test {
protected:
    CharaSheetTest() {
        editor.SetOpener(eEditorWindow::CharaSheet, OpenCharaDataSheet);
        cSafeVector<cEdChara>& stageList = editor.Stage().m_PaletteCharas;
        stageList.clear();
        for (int i = 0; i < 4; ++i) stageList.PushBack(Named("s" + std::to_string(i)));
        cSafeVector<cEdChara>& commonList = editor.CommonPalette().m_Charas;
        commonList.clear();
        for (int i = 0; i < 4; ++i) commonList.PushBack(Named("c" + std::to_string(i)));
        // Six entries give chara-specific graphic numbers 1 to 5.
        editor.Database().m_vBmpCharaExc.resize(6);
    }
    ~CharaSheetTest() override {
        // Closes a sheet a test left open while the editor double is still alive.
        if (slot) PressSheet(win::IDCANCEL);
        uitest::Flush();
    }

    cEdChara& StageEntry(int i) { return editor.Stage().m_PaletteCharas[static_cast<std::size_t>(i)]; }
    cEdChara& CommonEntry(int i) { return editor.CommonPalette().m_Charas[static_cast<std::size_t>(i)]; }

    cCharaDataSheet& OpenOn(cEdChara* record, int target, int entryNo = 0) {
        EXPECT_TRUE(OpenEntrySheet(record, {target, entryNo, nullptr, &slot}));
        EXPECT_NE(slot, nullptr);
        uitest::Activate(ToWidget(slot->m_hWnd));
        // Returns the sheet itself, since its pages are reached through Page1 to Page3 and
        // FlowPage.
        return *static_cast<cCharaDataSheet*>(slot);
    }
    cCharaDataSheet& Sheet() { return *static_cast<cCharaDataSheet*>(slot); }
    void Show(int page) {
        Sheet().SelectPage(page);
        uitest::Flush();
    }
    void PressSheet(int id) {
        ToWidget(slot->m_hWnd)->findChild<QPushButton*>(QString::number(id))->click();
        uitest::Flush();
    }

    t4test::EditorContextDouble editor;
    cPropertySheet* slot = nullptr;
};

TEST_F(CharaSheetTest, OneRecordAcrossThePagesReachesTheEntry) {
    CommonEntry(1).m_Flows.clear();
    cCharaDataSheet& sheet = OpenOn(&CommonEntry(1), kEditCommonEntry, 1);
    // Opening gives a flowless record one flow at once, in the entry itself, before any OK.
    EXPECT_EQ(CommonEntry(1).m_Flows.Size(), 1);  // given on opening
    Show(2);
    // An edit on page 3 survives switching to page 0 and pressing Apply.
    SetText(kHp, "500")(*sheet.Page3());
    Show(0);
    PressSheet(cPropertySheet::kApplyId);
    EXPECT_EQ(CommonEntry(1).m_HP, 500);

    Show(3);
    // A flow inserted on the flow page and a depth typed on page 2 both reach the entry through
    // one OK.
    Press(flowpagectl::kFlowInsert)(*sheet.FlowPage());
    Show(1);
    SetText(kDepth, "6")(*sheet.Page2());
    PressSheet(win::IDOK);  // with page 2 shown
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(CommonEntry(1).m_Flows.Size(), 2);
    EXPECT_EQ(CommonEntry(1).m_Depth, 6);
    EXPECT_EQ(CommonEntry(1).m_HP, 500);

    // Reopened on the page shown at the last OK; a flowless character
    // keeps the flow it was given even when the sheet is cancelled.
    StageEntry(2).m_Flows.clear();
    cCharaDataSheet& again = OpenOn(&StageEntry(2), kEditStageEntry, 2);
    // The last OK was pressed with index 1 shown, so the sheet reopens there.
    EXPECT_EQ(again.GetCurrentPage(), 1);
    PressSheet(win::IDCANCEL);
    EXPECT_EQ(StageEntry(2).m_Flows.Size(), 1);
}

// Every list of the page shown shows what it draws when made to draw again.
void ExpectListsDrawn(cPropertySheet& sheet, const std::string& where) {
    // Checks only the page currently shown.
    cDialog* page = sheet.m_Pages[sheet.GetCurrentPage()];
    const QList<QListWidget*> lists = ToWidget(page->m_hWnd)->findChildren<QListWidget*>();
    EXPECT_FALSE(lists.empty()) << where;
    for (QListWidget* list : lists) {
        const QImage shown = uitest::Shown(list);
        // A difference between the current image and a forced repaint means the list's first draw
        // was missed.
        EXPECT_TRUE(shown == uitest::ShownAfterRepaint(list)) << where << ": list " << list->objectName().toStdString();
    }
}

// Setting the pages' edits raises changes while the pages are built; the
// lists must still be drawn when the sheet shows them first (the chara sheet
// reopens on its flow page).
TEST_F(CharaSheetTest, ListsAreDrawnWhenTheSheetsFirstShowThem) {
    // Setting m_SheetPage[1] to 3 makes the chara sheet open on its flow page, as the assert
    // confirms.
    editor.EditConfig().m_SheetPage[1] = 3;
    cCharaDataSheet& sheet = OpenOn(&StageEntry(1), kEditStageEntry, 1);
    ASSERT_EQ(sheet.GetCurrentPage(), 3);
    ExpectListsDrawn(sheet, "the flow page");
    Show(0);
    ExpectListsDrawn(sheet, "the chara sheet's first page");
    PressSheet(win::IDCANCEL);

    editor.SetOpener(eEditorWindow::BlockSheet, OpenBlockDataSheet);
    editor.CommonPalette().m_Blocks.assign(3, cEdBlock());
    // The block sheet is checked the same way on its first showing.
    ASSERT_TRUE(OpenEntrySheet(&editor.CommonPalette().m_Blocks[1], {kEditCommonEntry, 1, nullptr, &slot}));
    uitest::Activate(ToWidget(slot->m_hWnd));
    ExpectListsDrawn(*slot, "the block sheet");
}

TEST_F(CharaSheetTest, ThePlayerLosesTheComputersControlsUnlessTheirBoxDecides) {
    StageEntry(1).m_PaletteKind = kPaletteCommon;
    StageEntry(1).m_PaletteIndex = 2;
    StageEntry(1).m_bbInherit.assign(cEdChara::kGroupCount, 0);
    StageEntry(1).m_bbInherit[6] = 1;  // the clone count comes from the common entry
    cCharaDataSheet& sheet = OpenOn(&StageEntry(1), kEditStageEntry, 1);
    cCharaDataPage1& page1 = *sheet.Page1();
    const uint16_t appearance[] = {kConditions, kCondInsert, kCondEdit, kCondDelete, kCondMode, kLatch};
    const uint16_t page3Rows[] = {kActionRange, kActionRule, kHasGroup, kGroupNo, kScore, kCarriesItem};
    // A player disables the appearance controls, the clone count, page 2's block control and page
    // 3's rows.
    Choose(kControl, 0)(page1);  // "プレイヤー"
    for (uint16_t id : appearance) EXPECT_FALSE(IsEnabled(page1, id)) << id;
    EXPECT_FALSE(IsEnabled(page1, kClones));
    Show(1);
    EXPECT_FALSE(IsEnabled(*sheet.Page2(), kBlock));
    Show(2);
    for (uint16_t id : page3Rows) EXPECT_FALSE(IsEnabled(*sheet.Page3(), id)) << id;

    Show(0);
    Choose(kControl, 1)(page1);  // "コンピューター"
    for (uint16_t id : appearance) EXPECT_TRUE(IsEnabled(page1, id)) << id;
    EXPECT_FALSE(IsEnabled(page1, kClones));  // its box is checked
    Show(2);
    // Page 3's rows come back, apart from the group number, which stays off while has-group is
    // unchecked.
    for (uint16_t id : {kActionRange, kActionRule, kHasGroup, kScore, kCarriesItem})
        EXPECT_TRUE(IsEnabled(*sheet.Page3(), id)) << id;
    EXPECT_TRUE(IsEnabled(*sheet.Page3(), kFirstBox));

    // "継承しない" clears every flag; the later pages' boxes go unchecked and disabled.
    Show(0);
    Choose(kPaletteKind, 0)(page1);
    Show(1);
    EXPECT_FALSE(IsEnabled(*sheet.Page2(), kFirstBox));
    EXPECT_FALSE(IsCheckedBox(*sheet.Page2(), kFirstBox));
    Show(2);
    EXPECT_FALSE(IsEnabled(*sheet.Page3(), kLastBox));
    PressSheet(win::IDOK);
    // OK stores every inherit flag as 0.
    for (uint8_t flag : StageEntry(1).m_bbInherit) EXPECT_EQ(flag, 0);
}

TEST_F(CharaSheetTest, APlacedCharacterKeepsItsControlType) {
    cEdStage& stage = editor.Stage();
    // A character placed at CellIndex(2, 3) of the chara layer.
    cEdChara& placed = stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(2, 3))];
    placed = Named("敵");
    cCharaDataSheet& sheet = OpenOn(&placed, kEditPlacedObject);
    cCharaDataPage1& page1 = *sheet.Page1();
    // A placed character's control type stays disabled, both before and after a palette kind is
    // chosen.
    EXPECT_FALSE(IsEnabled(page1, kControl));
    Choose(kPaletteKind, 1)(page1);
    // With palette kind 1, only the first inherit box on page 1 is enabled.
    EXPECT_TRUE(IsEnabled(page1, kFirstBox));
    EXPECT_FALSE(IsEnabled(page1, kFirstBox + 1));
    EXPECT_FALSE(IsEnabled(page1, kControl));
}

TEST_F(CharaSheetTest, TheGraphicSightAndActionAreaHandlers) {
    cCharaDataSheet& sheet = OpenOn(&CommonEntry(1), kEditCommonEntry, 1);
    Show(1);
    cCharaDataPage2& page2 = *sheet.Page2();
    Choose(kGraphicSheet, 1)(page2);  // "キャラ"
    EXPECT_TRUE(IsEnabled(page2, kShift));
    EXPECT_TRUE(IsEnabled(page2, kGraphicPick));
    // Sheet 1 clips the shift 50 to 19 in the shared record, read back through page 1.
    SetText(kShift, "50")(page2);
    Show(0);
    EXPECT_EQ(sheet.Page1()->EditRec().m_GraphicShift, 19);
    Show(1);
    Choose(kGraphicSheet, 4)(page2);  // "専用bmp": entries 1..5 of the table
    EXPECT_FALSE(IsEnabled(page2, kGraphicPick));
    SetText(kShift, "-300")(page2);
    SetText(kGraphicNo, "9")(page2);
    Show(0);
    // -300 is clipped to -239 and 9 to 5, the last table entry.
    EXPECT_EQ(sheet.Page1()->EditRec().m_GraphicShift, -239);
    EXPECT_EQ(sheet.Page1()->EditRec().m_GraphicNo, 5);

    // The sight is for players: a computer character has neither control.
    Show(1);
    EXPECT_FALSE(IsEnabled(page2, kSight));
    EXPECT_FALSE(IsEnabled(page2, kSightRange));
    Show(0);
    // Player control enables sight; sight row 0 disables the range and row 2 enables it.
    Choose(kControl, 0)(*sheet.Page1());
    Show(1);
    EXPECT_TRUE(IsEnabled(page2, kSight));
    Choose(kSight, 0)(page2);  // "画面内全て"
    EXPECT_FALSE(IsEnabled(page2, kSightRange));
    Choose(kSight, 2)(page2);
    EXPECT_TRUE(IsEnabled(page2, kSightRange));

    Show(0);
    Choose(kControl, 1)(*sheet.Page1());
    Show(2);
    cCharaDataPage3& page3 = *sheet.Page3();
    SetCheck(kHasGroup, true)(page3);
    EXPECT_TRUE(IsEnabled(page3, kGroupNo));
    // The whole-range action unchecks and disables has-group and disables the group number; OK
    // then stores m_HasGroup 0 and range 3.
    Choose(kActionRange, 3)(page3);  // "全範囲"
    EXPECT_FALSE(IsCheckedBox(page3, kHasGroup));
    EXPECT_FALSE(IsEnabled(page3, kHasGroup));
    EXPECT_FALSE(IsEnabled(page3, kGroupNo));
    PressSheet(win::IDOK);
    EXPECT_EQ(CommonEntry(1).m_HasGroup, 0);
    EXPECT_EQ(CommonEntry(1).m_ActionRange, 3);
}

}  // namespace
