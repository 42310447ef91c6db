// The item data sheet: its two pages on one record, the graphic and
// inheritance rules, the command list through dialog 216 with its own
// clipboard, the sound preview and the distance-paste refusal.
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "editor/database/item_data_sheet.h"
#include "editor/flow/command_catalog.h"
#include "editor/shell/entry_sheet_opener.h"
#include "editor/shell/flow_clipboards.h"
#include "lib/ui/qt_text.h"
#include "model/command_tables.h"
#include "model/common_palette.h"
#include "model/condition_tables.h"
#include "model/database.h"
#include "model/stage.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/sjis_text.h"

namespace {

using namespace itemctl;
using namespace entryctl;
using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressOk;
using t4test::RowsOf;
using t4test::SetText;
using t4test::SjisEq;

// A named item that uses graphic 1.
cEdItem Named(const std::string& name) {
    cEdItem item;
    item.m_Name = name;
    item.m_GraphicNo = 1;
    return item;
}

// An item's "アイテム取得" command that names stage item `entry`.
cEdCommand GetItem(int entry) {
    cEdCommand command;
    command.m_Set = kCommandSetItem;
    // Item commands store their kind relative to the item command set, so the kind is stored minus
    // kItemKindOffset.
    command.m_Kind = static_cast<int8_t>(cmd::GetItem - kItemKindOffset);
    // The second parameter names the stage item entry.
    command.m_Params = {1, entry};
    return command;
}

// Rows of a list control as text, or none when the id is not a list.
std::vector<std::string> ListRows(cDialog& page, uint16_t id) {
    std::vector<std::string> rows;
    if (auto* list = qobject_cast<QListWidget*>(ToWidget(page.GetDlgItem(id))))
        for (int i = 0; i < list->count(); ++i) rows.push_back(FromQString(list->item(i)->text()));
    return rows;
}

class ItemSheetTest : public ::testing::Test {
protected:
    // Item sheets open through OpenItemDataSheet on three stage items and four common items, named
    // "s0" to "s2" and "c0" to "c3".
    ItemSheetTest() {
        editor.SetOpener(eEditorWindow::ItemSheet, OpenItemDataSheet);
        cSafeVector<cEdItem>& stageList = editor.Stage().m_PaletteItems;
        stageList.clear();
        for (int i = 0; i < 3; ++i) stageList.PushBack(Named("s" + std::to_string(i)));
        cSafeVector<cEdItem>& commonList = editor.CommonPalette().m_Items;
        commonList.clear();
        for (int i = 0; i < 4; ++i) commonList.PushBack(Named("c" + std::to_string(i)));
    }
    ~ItemSheetTest() override {
        // A sheet still open when the test ends is cancelled, so it writes nothing back.
        if (slot) PressSheet(win::IDCANCEL);
        uitest::Flush();
    }

    cEdItem& StageEntry(int i) { return editor.Stage().m_PaletteItems[static_cast<std::size_t>(i)]; }
    cEdItem& CommonEntry(int i) { return editor.CommonPalette().m_Items[static_cast<std::size_t>(i)]; }

    cItemDataSheet& OpenOn(cEdItem* record, int target, int entryNo = 0) {
        // The target and entry number tell the opener which record the sheet edits, and the opened
        // sheet is stored in slot.
        EXPECT_TRUE(OpenEntrySheet(record, {target, entryNo, nullptr, &slot}));
        EXPECT_NE(slot, nullptr);
        uitest::Activate(ToWidget(slot->m_hWnd));
        return *static_cast<cItemDataSheet*>(slot);
    }
    cItemDataSheet& Sheet() { return *static_cast<cItemDataSheet*>(slot); }
    void Show(int page) {
        Sheet().SelectPage(page);
        uitest::Flush();
    }
    void PressSheet(int id) {
        // Sheet buttons are found by their id in decimal as object name.
        ToWidget(slot->m_hWnd)->findChild<QPushButton*>(QString::number(id))->click();
        uitest::Flush();
    }
    void Focus(cDialog& page, uint16_t list) {
        // The sheet window is activated before the list gets focus, so the following key press
        // reaches the list.
        uitest::Activate(ToWidget(slot->m_hWnd));
        ToWidget(page.GetDlgItem(list))->setFocus();
        uitest::Flush();
    }
    // The flag set on PressKey is the one used elsewhere for Ctrl with C and V.
    void Key(cDialog& page, uint16_t list, Qt::Key key) { uitest::PressKey(ToWidget(page.GetDlgItem(list)), key, true); }

    t4test::EditorContextDouble editor;
    cPropertySheet* slot = nullptr;
};

TEST_F(ItemSheetTest, OkWithPageTwoShownWritesItsChangesAndNoInheritanceClearsItsFlags) {
    StageEntry(1).m_PaletteKind = kPaletteCommon;
    // The stage entry inherits from common entry 2, and flag 9 marks the take type as inherited.
    StageEntry(1).m_PaletteIndex = 2;
    StageEntry(1).m_bbInherit.assign(cEdItem::kGroupCount, 0);
    StageEntry(1).m_bbInherit[9] = 1;  // the take type comes from the common entry
    CommonEntry(2).m_TakeRule = 2;
    cItemDataSheet& sheet = OpenOn(&StageEntry(1), kEditStageEntry, 1);
    Show(1);
    cItemDataPage2& page2 = *sheet.Page2();
    EXPECT_TRUE(IsEnabled(page2, kFirstBox));
    EXPECT_TRUE(IsCheckedBox(page2, kFirstBox + 1));
    // The take type follows the common entry, so its control is disabled and the record gets the
    // common value 2 on Apply.
    EXPECT_FALSE(IsEnabled(page2, kTakeRule));
    Choose(kSize, 3)(page2);  // "×16"
    PressSheet(cPropertySheet::kApplyId);
    // Size row 3 is stored as 4.
    EXPECT_EQ(StageEntry(1).m_Size, 4);
    EXPECT_EQ(StageEntry(1).m_TakeRule, 2);

    Show(0);
    // Choosing no inheritance unchecks and disables the inherit boxes and enables the take type
    // again.
    Choose(kPaletteKind, 0)(*sheet.Page1());  // "継承しない"
    Show(1);
    EXPECT_FALSE(IsEnabled(page2, kFirstBox + 1));
    EXPECT_FALSE(IsCheckedBox(page2, kFirstBox + 1));
    EXPECT_TRUE(IsEnabled(page2, kTakeRule));
    PressSheet(win::IDOK);
    // OK with page two shown writes every inherit flag as 0.
    for (uint8_t flag : StageEntry(1).m_bbInherit) EXPECT_EQ(flag, 0);
}

TEST_F(ItemSheetTest, TheGraphicSheetSetsTheFrameRange) {
    cItemDataSheet& sheet = OpenOn(&CommonEntry(1), kEditCommonEntry, 1);
    cItemDataPage1& page1 = *sheet.Page1();
    Choose(kGraphicSheet, 1)(page1);  // "キャラ"
    EXPECT_TRUE(IsEnabled(page1, kFrame));
    // 77 is typed while the "キャラ" sheet allows a frame number.
    SetText(kFrame, "77")(page1);
    Choose(kGraphicSheet, 0)(page1);  // "ブロック"
    EXPECT_FALSE(IsEnabled(page1, kFrame));
    EXPECT_TRUE(IsEnabled(page1, kGraphicPick));
    PressSheet(win::IDOK);
    // Once the block sheet is chosen, the frame field is disabled, and the stored frames are 39,
    // not the typed 77.
    EXPECT_EQ(CommonEntry(1).m_Frames, 39);
}

TEST_F(ItemSheetTest, CommandsInsertedThroughTheItemSelectionAreDescribedInTheItemNumbering) {
    cItemDataSheet& sheet = OpenOn(&CommonEntry(1), kEditCommonEntry, 1);
    Show(1);
    cItemDataPage2& page2 = *sheet.Page2();
    {
        // Closing dialog 216 without a choice inserts nothing.
        ModalScript script({{216, {t4test::CloseBox()}}});
        Press(kCmdInsert)(page2);
        EXPECT_EQ(script.Remaining(), 0);
    }
    EXPECT_TRUE(sheet.Page2()->EditRec().m_Commands.empty());
    {
        ModalScript script({{216, {Press(1268)}}, {245, {PressOk()}}});  // item kind 2: stage clear
        Press(kCmdInsert)(page2);
        EXPECT_EQ(script.Remaining(), 0);
    }
    {
        ModalScript script({{216, {Press(1267)}}, {217, {PressOk()}}});  // item kind 1: the flow change
        Press(kCmdInsert)(page2);
        EXPECT_EQ(script.Remaining(), 0);
    }
    // Each insert went before the append row, the row current after the one before.
    const cSafeVector<cEdCommand>& commands = page2.EditRec().m_Commands;
    // Two commands went in; the closed dialog added none.
    ASSERT_EQ(commands.Size(), 2);
    EXPECT_EQ(commands[0].m_Kind, 2);
    EXPECT_EQ(commands[1].m_Kind, itemcmd::ChangeFlow);
    // The current row is 2, the append row after both commands.
    EXPECT_EQ(page2.Commands().GetCurSel(), 2);
    cEdCommand asChara = commands[0];
    asChara.m_Set = kCommandSetChara;
    asChara.m_Kind = cmd::StageClear;
    const std::vector<std::string> rows = ListRows(page2, kCommands);
    ASSERT_EQ(rows.size(), 3u);
    // The item kind 2 row reads exactly like a chara stage clear command.
    EXPECT_EQ(rows[0], DescribeCommand(asChara));
    EXPECT_NE(rows[1].find(std::string("フローの変更")), std::string::npos) << rows[1];

    // A kind past the item table shows an empty row and is kept.
    std::string text = "x";
    cEdCommand odd;
    odd.m_Kind = 40;
    // Kind 40 is past the item table, so the row text is emptied.
    DescribeItemCommandRow(text, 0, &odd);
    EXPECT_EQ(text, "");
}

TEST_F(ItemSheetTest, PastedCommandsHaveTheirReferencesCheckedAndCharaCommandsNeverPaste) {
    editor.FlowClipboards().commands = {GetItem(2)};  // copied on a flow page
    CommonEntry(1).m_Commands = {GetItem(1)};
    cItemDataSheet& sheet = OpenOn(&CommonEntry(1), kEditCommonEntry, 1);
    Show(1);
    cItemDataPage2& page2 = *sheet.Page2();
    Focus(page2, kCommands);
    Key(page2, kCommands, Qt::Key_V);
    // The flow page's clipboard holds chara commands, which never paste into the item list.
    EXPECT_EQ(page2.EditRec().m_Commands.Size(), 1);

    editor.Stage().m_PaletteItems.resize(8);
    page2.Commands().m_Clipboard = {GetItem(6), GetItem(7)};
    // Shrinking the stage to three items leaves the copied commands naming entries 6 and 7, which
    // no longer exist.
    editor.Stage().m_PaletteItems.resize(3);  // the entries they name went
    Focus(page2, kCommands);
    Key(page2, kCommands, Qt::Key_V);
    const cSafeVector<cEdCommand>& commands = page2.EditRec().m_Commands;
    ASSERT_EQ(commands.Size(), 3);
    EXPECT_EQ(commands[0].m_Params[1], 1);
    // Each pasted reference to a missing entry becomes 1.
    EXPECT_EQ(commands[1].m_Params[1], 1);
    PressSheet(win::IDCANCEL);
    // The item command clipboard outlives the cancelled sheet, and the flow clipboard is left as
    // it was.
    EXPECT_EQ(editor.FlowClipboards().itemCommands.Size(), 2);  // kept for the next item sheet
    EXPECT_EQ(editor.FlowClipboards().commands.Size(), 1);
}

TEST_F(ItemSheetTest, ASoundThatCannotBePlayedSaysSo) {
    editor.Database().m_vSound.resize(3);
    editor.Database().m_vSound[1].m_strPath = "wave\\gone.wav";
    // With preview playback failing, choosing a sound shows a message box.
    editor.previewPlays = false;
    cItemDataSheet& sheet = OpenOn(&CommonEntry(1), kEditCommonEntry, 1);
    Show(1);
    // Three rows for a sound table of size three.
    EXPECT_EQ(RowsOf(*sheet.Page2(), kSound).size(), 3u);
    Choose(kSound, 1)(*sheet.Page2());
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));
}

TEST_F(ItemSheetTest, DistanceConditionsAreNotPastedOnPageOne) {
    cEdCondition distance;
    distance.m_Kind = cond::Distance;
    editor.FlowClipboards().sheetConditions = {distance};
    cItemDataSheet& sheet = OpenOn(&CommonEntry(1), kEditCommonEntry, 1);
    cItemDataPage1& page1 = *sheet.Page1();
    Focus(page1, kConditions);
    // A distance condition is refused with one message box, and page one's conditions stay empty.
    Key(page1, kConditions, Qt::Key_V);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("「距離条件」の貼り付けはできません！"));
    EXPECT_TRUE(page1.EditRec().m_Conditions.empty());
}

}  // namespace
