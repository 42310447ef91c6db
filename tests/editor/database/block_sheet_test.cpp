// The block data sheet on the shared rules of the entry sheets: opened as
// the palette windows and the map open it, written back by edit target,
// the No. arrows, inheritance, the handlers and the appearance conditions.
#include <QPushButton>
#include <QWidget>

#include "editor/database/block_data_sheet.h"
#include "editor/shell/entry_sheet_opener.h"
#include "editor/shell/flow_clipboards.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/window_manager.h"
#include "model/common_palette.h"
#include "model/condition_tables.h"
#include "model/database.h"
#include "model/prj_option.h"
#include "model/stage.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/sjis_text.h"

namespace {

using namespace blockctl;
using namespace entryctl;
using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::Press;
using t4test::RowsOf;
using t4test::SetCheck;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;

// Tests the block data sheet opened through OpenEntrySheet with each edit target: a placed block,
// stage and common palette entries, and the project's default record. The fixture registers
// OpenBlockDataSheet as the block opener and fills the stage palette with six named blocks and the
// common palette with four. It keeps the open sheet in slot, which the window manager clears when
// the sheet closes. Tests edit the page, press the sheet's OK, Cancel or Apply, then check
// records, modified flags, undo pushes and the flow clipboard; the destructor cancels any sheet
// still open.
cEdBlock Named(const std::string& name) {
    cEdBlock block;
    block.m_Name = name;
    block.m_GraphicNo = 1;
    return block;
}

// The kind is narrowed to int8_t to match m_Kind.
cEdCondition Condition(int kind, int value) {
    cEdCondition condition;
    condition.m_Kind = static_cast<int8_t>(kind);
    condition.m_Value = value;
    return condition;
}

class BlockSheetTest : public ::testing::Test {
protected:
    BlockSheetTest() {
        editor.SetOpener(eEditorWindow::BlockSheet, OpenBlockDataSheet);
        cSafeVector<cEdBlock>& stageList = Stage().m_PaletteBlocks;
        stageList.clear();
        for (int i = 0; i < 6; ++i) stageList.PushBack(Named("s" + std::to_string(i)));
        cSafeVector<cEdBlock>& commonList = editor.CommonPalette().m_Blocks;
        commonList.clear();
        for (int i = 0; i < 4; ++i) commonList.PushBack(Named("c" + std::to_string(i)));
    }
    ~BlockSheetTest() override {
        // Closes a sheet a test left open while the editor double is still alive.
        if (slot) PressSheet(win::IDCANCEL);
        uitest::Flush();
    }

    cEdStage& Stage() { return editor.Stage(); }
    cEdBlock& StageEntry(int i) { return Stage().m_PaletteBlocks[static_cast<std::size_t>(i)]; }
    cEdBlock& CommonEntry(int i) { return editor.CommonPalette().m_Blocks[static_cast<std::size_t>(i)]; }
    // The block in the stage's block layer at CellIndex(3, 4).
    cEdBlock& Placed() { return Stage().m_BlockLayer[static_cast<std::size_t>(Stage().CellIndex(3, 4))]; }

    cBlockDataPage& OpenOn(cEdBlock* record, int target, int entryNo = 0) {
        // The slot's address lets the test reach the sheet and lets the manager null it on close.
        EXPECT_TRUE(OpenEntrySheet(record, {target, entryNo, nullptr, &slot}));
        EXPECT_NE(slot, nullptr);
        uitest::Activate(ToWidget(slot->m_hWnd));
        // The page that holds the edit controls and the working record.
        return *static_cast<cBlockDataSheet*>(slot)->BlockPage();
    }
    // Sheet buttons carry their numeric id as their object name.
    QPushButton* SheetButton(int id) const { return ToWidget(slot->m_hWnd)->findChild<QPushButton*>(QString::number(id)); }
    // OK, Cancel, Apply; a closed sheet is deleted before it returns.
    void PressSheet(int id) {
        SheetButton(id)->click();
        uitest::Flush();
    }
    bool CanApply() const { return SheetButton(cPropertySheet::kApplyId)->isEnabled(); }
    void FocusConditions(cBlockDataPage& page) {
        uitest::Activate(ToWidget(slot->m_hWnd));
        // Keyboard copy and paste act only on the focused conditions list of the active sheet.
        ToWidget(page.GetDlgItem(kConditions))->setFocus();
        uitest::Flush();
    }
    void Key(cBlockDataPage& page, Qt::Key key) { uitest::PressKey(ToWidget(page.GetDlgItem(kConditions)), key, true); }

    t4test::EditorContextDouble editor;
    cPropertySheet* slot = nullptr;
};

TEST_F(BlockSheetTest, APlacedBlockIsWrittenBackWithOneUndoSnapshotPerApply) {
    Placed() = Named("岩");
    cBlockDataPage& page = OpenOn(&Placed(), kEditPlacedObject);
    EXPECT_EQ(editor.EntryEdit().sheet, eEntrySheet::Block);
    // A placed block has no No. field.
    EXPECT_FALSE(t4test::IsShown(page, kEntryNo));
    // Apply starts disabled because nothing has been edited yet.
    EXPECT_FALSE(CanApply());
    SetText(kName, "溶岩")(page);
    PressSheet(cPropertySheet::kApplyId);
    // Each Apply or OK that writes a placed block pushes one undo snapshot and marks the stage
    // modified.
    EXPECT_EQ(editor.undoPushes, std::vector<int>{1});
    EXPECT_THAT(Placed().m_Name, SjisEq("溶岩"));
    EXPECT_EQ(editor.StageDoc().m_bModified, 1);
    SetText(kName, "氷")(page);
    PressSheet(win::IDOK);
    EXPECT_EQ(editor.undoPushes, (std::vector<int>{1, 1}));
    EXPECT_EQ(slot, nullptr);  // the manager deleted the sheet and cleared the slot
    EXPECT_EQ(editor.closedSheets, std::vector<eEntrySheet>{eEntrySheet::Block});
}

TEST_F(BlockSheetTest, StageEntriesEditedByNavigationAreWrittenTogetherOrNotAtAll) {
    // The placed block inherits every group from stage entry 5, so writing entry 5 also rewrites
    // it.
    Placed().SetPaletteRef(kPaletteStage, 5, std::vector<uint8_t>(cEdBlock::kGroupCount, 1));
    cBlockDataPage& page = OpenOn(&StageEntry(3), kEditStageEntry, 3);
    SetText(kName, "三")(page);
    // Two Next presses move from entry 3 to 5; both edits are held until the sheet is applied.
    Press(kNextEntry)(page);
    Press(kNextEntry)(page);
    EXPECT_THAT(TextOf(page, kEntryNo), SjisEq("No.5"));
    SetText(kName, "五")(page);
    // Cancel drops the edits of both entries.
    PressSheet(win::IDCANCEL);
    EXPECT_THAT(StageEntry(3).m_Name, SjisEq("s3"));
    EXPECT_THAT(StageEntry(5).m_Name, SjisEq("s5"));

    cBlockDataPage& again = OpenOn(&StageEntry(3), kEditStageEntry, 3);
    SetText(kName, "三")(again);
    Press(kPrevEntry)(again);
    Press(kPrevEntry)(again);
    Press(kPrevEntry)(again);  // 3 -> 2 -> 1 -> 5
    SetText(kName, "五")(again);
    PressSheet(cPropertySheet::kApplyId);
    EXPECT_THAT(StageEntry(3).m_Name, SjisEq("三"));
    EXPECT_THAT(StageEntry(5).m_Name, SjisEq("五"));
    EXPECT_THAT(Placed().m_Name, SjisEq("五"));  // re-inherited from the stage palette
    EXPECT_EQ(editor.StageDoc().m_bModified, 1);
    // Stage entry edits set m_bModified but not the palette flag, and they push no undo.
    EXPECT_EQ(editor.StageDoc().m_bPaletteModified, 0);
    EXPECT_TRUE(editor.undoPushes.empty());
}

TEST_F(BlockSheetTest, ACommonEntryReinheritsTheStageAndTheDefaultRecordMarksNothing) {
    // Only group 0, which carries the name, is inherited.
    std::vector<uint8_t> nameOnly(cEdBlock::kGroupCount, 0);
    nameOnly[0] = 1;
    StageEntry(1).SetPaletteRef(kPaletteCommon, 2, nameOnly);
    Placed() = Named("p");
    Placed().SetPaletteRef(kPaletteCommon, 2, nameOnly);
    cBlockDataPage& page = OpenOn(&CommonEntry(2), kEditCommonEntry, 2);
    // A common entry offers one palette kind and disables both palette selectors.
    EXPECT_EQ(RowsOf(page, kPaletteKind).size(), 1u);
    EXPECT_FALSE(IsEnabled(page, kPaletteKind));
    EXPECT_FALSE(IsEnabled(page, kPaletteEntry));
    EXPECT_EQ(RowsOf(page, kItemKind).size(), 2u);  // "なし", "コモンパレット"
    SetText(kName, "共通")(page);
    // OK on common entry 2 carries its name to stage entry 1 and to the placed block, which both
    // inherit from it, and sets m_bPaletteModified.
    PressSheet(win::IDOK);
    EXPECT_THAT(CommonEntry(2).m_Name, SjisEq("共通"));
    EXPECT_THAT(StageEntry(1).m_Name, SjisEq("共通"));
    EXPECT_THAT(Placed().m_Name, SjisEq("共通"));
    EXPECT_EQ(editor.StageDoc().m_bPaletteModified, 1);

    editor.StageDoc().m_bPaletteModified = 0;
    editor.StageDoc().m_bModified = 0;
    // Editing the project's default record changes neither flag and pushes no undo.
    cBlockDataPage& defaults = OpenOn(&editor.PrjOption().m_DefBlock, kEditDefaultRecord);
    SetText(kName, "既定")(defaults);
    PressSheet(win::IDOK);
    EXPECT_THAT(editor.PrjOption().m_DefBlock.m_Name, SjisEq("既定"));
    EXPECT_EQ(editor.StageDoc().m_bModified, 0);
    EXPECT_EQ(editor.StageDoc().m_bPaletteModified, 0);
    EXPECT_TRUE(editor.undoPushes.empty());
}

TEST_F(BlockSheetTest, TheArrowsWrapOverEntriesOneToTheLast) {
    cBlockDataPage& page = OpenOn(&StageEntry(0), kEditStageEntry, 0);
    EXPECT_THAT(TextOf(page, kName), SjisEq("s0"));
    // Entry 0 opens and shows No.0, but Next from it gives 1, and Prev from 1 wraps to 5.
    EXPECT_THAT(TextOf(page, kEntryNo), SjisEq("No.0"));
    const std::pair<uint16_t, const char*> steps[] = {
        {kNextEntry, "s1"}, {kPrevEntry, "s5"}, {kNextEntry, "s1"}};
    for (const auto& [button, name] : steps) {
        Press(button)(page);
        EXPECT_THAT(TextOf(page, kName), SjisEq(name));
    }
    EXPECT_EQ(editor.EntryEdit().entryNo, 1);
    PressSheet(win::IDCANCEL);

    // With entry 0 the only one, both arrows leave the sheet on entry 0.
    Stage().m_PaletteBlocks.resize(1);
    cBlockDataPage& lone = OpenOn(&StageEntry(0), kEditStageEntry, 0);
    Press(kNextEntry)(lone);
    Press(kPrevEntry)(lone);
    EXPECT_EQ(editor.EntryEdit().entryNo, 0);
    EXPECT_THAT(TextOf(lone, kName), SjisEq("s0"));
}

TEST_F(BlockSheetTest, InheritanceBoxesCopyLockAndUnlockTheirGroups) {
    CommonEntry(2).m_Action = 1;
    CommonEntry(2).m_ActionValue = 12;
    // Refers to common entry 2 with no group inherited.
    Placed().SetPaletteRef(kPaletteCommon, 2, std::vector<uint8_t>(cEdBlock::kGroupCount, 0));
    cBlockDataPage& page = OpenOn(&Placed(), kEditPlacedObject);
    // A placed block offers three palette kinds and three item kinds.
    EXPECT_EQ(RowsOf(page, kPaletteKind).size(), 3u);
    EXPECT_EQ(RowsOf(page, kItemKind).size(), 3u);
    EXPECT_TRUE(IsEnabled(page, kAction));
    // Box 8 covers the action: checking it copies the common entry's action 1 and value 12 and
    // disables both controls.
    SetCheck(kFirstBox + 8, true)(page);
    EXPECT_THAT(TextOf(page, kAction), SjisEq("ジャンプ X=高さ(hbl)"));
    EXPECT_EQ(TextOf(page, kActionValue), "12");
    EXPECT_FALSE(IsEnabled(page, kAction));
    EXPECT_FALSE(IsEnabled(page, kActionValue));
    // Unchecking re-enables them and keeps the copied value.
    SetCheck(kFirstBox + 8, false)(page);
    EXPECT_EQ(TextOf(page, kActionValue), "12");
    EXPECT_TRUE(IsEnabled(page, kAction));
    EXPECT_TRUE(IsEnabled(page, kActionValue));

    // Even the box just checked is cleared and disabled by the palette-kind choice below, while
    // the fields stay editable.
    SetCheck(kFirstBox + 0, true)(page);
    Choose(kPaletteKind, 0)(page);  // "継承しない"
    EXPECT_FALSE(IsEnabled(page, kPaletteEntry));
    for (uint16_t box = kFirstBox; box < kFirstBox + cEdBlock::kGroupCount; ++box) {
        EXPECT_FALSE(IsCheckedBox(page, box)) << box;
        EXPECT_FALSE(IsEnabled(page, box)) << box;
    }
    EXPECT_TRUE(IsEnabled(page, kName));
    PressSheet(win::IDOK);
    // OK stores kPaletteNone and all-zero inherit flags.
    EXPECT_EQ(Placed().m_PaletteKind, kPaletteNone);
    EXPECT_EQ(Placed().m_bbInherit, std::vector<uint8_t>(cEdBlock::kGroupCount, 0));
}

TEST_F(BlockSheetTest, TheActionKeepsEachEntrysXAndResetsItOnlyWhenChosen) {
    StageEntry(2).m_Action = 3;
    StageEntry(2).m_ActionValue = 150;
    cBlockDataPage& page = OpenOn(&StageEntry(1), kEditStageEntry, 1);
    EXPECT_FALSE(IsEnabled(page, kActionValue));  // "なし"
    // Choosing action 1 sets X to 7 on this entry only; entry 2 still shows its 150 when Next
    // reaches it.
    Choose(kAction, 1)(page);
    EXPECT_EQ(TextOf(page, kActionValue), "7");
    EXPECT_TRUE(IsEnabled(page, kActionValue));
    Press(kNextEntry)(page);
    EXPECT_EQ(TextOf(page, kActionValue), "150");
    Press(kPrevEntry)(page);
    EXPECT_EQ(TextOf(page, kActionValue), "7");
    SetText(kActionValue, "25")(page);  // above the jump's 20
    PressSheet(cPropertySheet::kApplyId);
    EXPECT_EQ(StageEntry(1).m_Action, 1);
    // The 25 is clipped to 20 on Apply, and entry 2 is left as it was.
    EXPECT_EQ(StageEntry(1).m_ActionValue, 20);
    EXPECT_EQ(StageEntry(2).m_ActionValue, 150);

    SetText(kActionValue, "9")(page);
    // An action with no X disables the value and shows 0.
    Choose(kAction, 2)(page);  // "ジャンプ禁止"
    EXPECT_FALSE(IsEnabled(page, kActionValue));
    EXPECT_EQ(TextOf(page, kActionValue), "0");
}

TEST_F(BlockSheetTest, GraphicSheetFactionAndMarkHandlers) {
    // Four table entries, so a chara-specific graphic number is clipped to 3.
    editor.Database().m_vBmpCharaExc.resize(4);
    cBlockDataPage& page = OpenOn(&Placed(), kEditPlacedObject);
    Choose(kGraphicSheet, 4)(page);  // "専用bmp"
    EXPECT_FALSE(IsEnabled(page, kGraphicPick));
    EXPECT_TRUE(IsEnabled(page, kCell));
    SetText(kGraphicNo, "50")(page);
    // With sheet 4 the cell 300 is stored as 239 frames; with sheet 1 below, the cell 50 is stored
    // as 39.
    SetText(kCell, "300")(page);
    // Faction row 0 stores 255 and row 1 stores 0.
    Choose(kFaction, 0)(page);  // "なし"
    Choose(kMark, 0)(page);     // "表示しない"
    EXPECT_FALSE(IsEnabled(page, kMarkNo));
    EXPECT_FALSE(IsEnabled(page, kMarkPick));
    PressSheet(cPropertySheet::kApplyId);
    EXPECT_EQ(Placed().m_GraphicNo, 3);  // the table's size minus 1
    EXPECT_EQ(Placed().m_Frames, 239);
    EXPECT_EQ(Placed().m_PassFaction, 255);

    Choose(kGraphicSheet, 1)(page);  // "キャラ"
    EXPECT_TRUE(IsEnabled(page, kGraphicPick));
    SetText(kCell, "50")(page);
    Choose(kFaction, 1)(page);  // "0"
    Choose(kMark, 1)(page);
    EXPECT_TRUE(IsEnabled(page, kMarkNo));
    PressSheet(cPropertySheet::kApplyId);
    EXPECT_EQ(Placed().m_Frames, 39);
    EXPECT_EQ(Placed().m_PassFaction, 0);

    Choose(kGraphicSheet, 0)(page);
    EXPECT_FALSE(IsEnabled(page, kCell));
    // The double answers the cell picker with 17 and records that it was asked for sheet 0.
    editor.pickedCells = {17};
    Press(kGraphicPick)(page);
    EXPECT_EQ(editor.pickSheets, std::vector<int>{0});
    EXPECT_EQ(TextOf(page, kGraphicNo), "17");
}

TEST_F(BlockSheetTest, TheItemListFollowsTheItemPaletteKind) {
    // Three common items; the item list starts at item 1, so row 1 is item 2.
    editor.CommonPalette().m_Items.resize(3);
    editor.CommonPalette().m_Items[2].m_Name = "鍵";
    cBlockDataPage& page = OpenOn(&Placed(), kEditPlacedObject);
    EXPECT_FALSE(IsEnabled(page, kItemEntry));
    Choose(kItemKind, 1)(page);
    EXPECT_TRUE(IsEnabled(page, kItemEntry));
    const std::vector<std::string> rows = RowsOf(page, kItemEntry);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT(rows[1], SjisEq("002 鍵"));
    Choose(kItemEntry, 1)(page);
    PressSheet(win::IDOK);
    EXPECT_EQ(Placed().m_ItemKind, kPaletteCommon);
    EXPECT_EQ(Placed().m_ItemIndex, 2);
}

TEST_F(BlockSheetTest, InsertingIntoAnEmptyListAndCancellingRestoresItExactly) {
    cBlockDataPage& page = OpenOn(&Placed(), kEditPlacedObject);
    {
        // Resource 170 is the dialog that Insert opens; closing it inserts nothing.
        ModalScript script({{170, {t4test::CloseBox()}}});
        Press(kCondInsert)(page);
        // Zero remaining shows that the script's single step ran.
        EXPECT_EQ(script.Remaining(), 0);
    }
    EXPECT_TRUE(page.EditRec().m_Conditions.empty());
    {
        // Pressing control 1267 in dialog 170 leads to dialog 196, whose OK inserts one condition
        // of kind CommonVar.
        ModalScript script({{170, {Press(1267)}}, {196, {t4test::PressOk()}}});
        Press(kCondInsert)(page);
    }
    ASSERT_EQ(page.EditRec().m_Conditions.Size(), 1);
    EXPECT_EQ(page.EditRec().m_Conditions[0].m_Kind, cond::CommonVar);
    PressSheet(win::IDCANCEL);

    Placed().m_Conditions = {Condition(cond::CommonVar, 1), Condition(cond::StageVar, 2), Condition(cond::CommonVar, 3)};
    const cSafeVector<cEdCondition> before = Placed().m_Conditions;
    cBlockDataPage& several = OpenOn(&Placed(), kEditPlacedObject);
    // With a selection set before Insert, closing the dialog must still leave all three conditions
    // equal to the originals, in order.
    several.Conditions()->SelectOnly(0, 0);
    several.Conditions()->SetCurSel(1, 0);
    {
        ModalScript script({{170, {t4test::CloseBox()}}});
        Press(kCondInsert)(several);
    }
    ASSERT_EQ(several.EditRec().m_Conditions.Size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(several.EditRec().m_Conditions[i] == before[i]) << i;
}

TEST_F(BlockSheetTest, ConditionsCopiedInOneSheetPasteInTheNextButNoDistance) {
    Placed().m_Conditions = {Condition(cond::StageVar, 4)};
    cBlockDataPage& first = OpenOn(&Placed(), kEditPlacedObject);
    FocusConditions(first);
    // The C key copies into the editor's sheetConditions clipboard, which keeps the conditions
    // after this sheet is cancelled.
    Key(first, Qt::Key_C);
    PressSheet(win::IDCANCEL);
    EXPECT_EQ(editor.FlowClipboards().sheetConditions.Size(), 1);

    cBlockDataPage& next = OpenOn(&StageEntry(2), kEditStageEntry, 2);
    FocusConditions(next);
    Key(next, Qt::Key_V);
    ASSERT_EQ(next.EditRec().m_Conditions.Size(), 1);
    EXPECT_EQ(next.EditRec().m_Conditions[0].m_Value, 4);
    PressSheet(win::IDOK);
    EXPECT_EQ(StageEntry(2).m_Conditions.Size(), 1);

    // A clipboard holding a distance condition is refused whole: a message box appears, the page
    // keeps its one condition and Apply stays disabled.
    editor.FlowClipboards().sheetConditions = {Condition(cond::CommonVar, 1), Condition(cond::Distance, 5)};
    cBlockDataPage& refusing = OpenOn(&Placed(), kEditPlacedObject);
    FocusConditions(refusing);
    Key(refusing, Qt::Key_V);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("「距離条件」の貼り付けはできません！"));
    EXPECT_EQ(refusing.EditRec().m_Conditions.Size(), 1);
    EXPECT_FALSE(CanApply());
}

TEST_F(BlockSheetTest, APasteBeyondNinetyNineConditionsBeeps) {
    // 98 conditions plus 3 pasted would exceed 99, so the paste only beeps and adds nothing.
    Placed().m_Conditions.assign(98, Condition(cond::CommonVar, 1));
    editor.FlowClipboards().sheetConditions.assign(3, Condition(cond::StageVar, 2));
    cBlockDataPage& page = OpenOn(&Placed(), kEditPlacedObject);
    FocusConditions(page);
    const int beeps = editor.boxes.beeps;
    Key(page, Qt::Key_V);
    EXPECT_EQ(editor.boxes.beeps, beeps + 1);
    EXPECT_EQ(page.EditRec().m_Conditions.Size(), 98);
}

TEST_F(BlockSheetTest, WithoutARegisteredSheetNothingOpens) {
    // With no opener registered, OpenEntrySheet fails and slot stays null.
    editor.SetOpener(eEditorWindow::BlockSheet, nullptr);
    EXPECT_FALSE(OpenEntrySheet(&Placed(), {kEditPlacedObject, 0, nullptr, &slot}));
    EXPECT_EQ(slot, nullptr);
}

}  // namespace
