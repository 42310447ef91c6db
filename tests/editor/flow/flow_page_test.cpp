/*
 * Exercises the flow page of a chara property sheet through its real Qt widgets. Each test seeds
 * flows on common palette entries, opens a FlowSheet with Open, and drives controls with the
 * t4test actions or simulated Ctrl key presses. It then checks the page's working flows, its list
 * rows, the beep count, or what Apply handed over. FlowSheet does not write the entry: it records
 * each character passed to SyncPages in the fixture's synced vector. Dialogs the page opens are
 * driven by a ModalScript keyed by dialog id, and a test that reopens the sheet cancels the
 * previous one first.
 */
#include "tests/editor/flow/flow_page_test.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "editor/flow/command_dialog.h"
#include "editor/shell/flow_clipboards.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/qt_text.h"
#include "model/command_tables.h"
#include "model/common_palette.h"
#include "model/condition_tables.h"
#include "model/model_context.h"
#include "tests/support/sjis_text.h"

namespace flowtest {

// Registers the sheet as the context's charaSheetPages, which the destructor clears again. It also
// hands the window manager the slot pointer before Create builds the window around the single
// page.
FlowSheet::FlowSheet(cWindowManager* manager, FlowSheet** slot, std::vector<cEdChara>* synced)
    : cPropertySheet(1, nullptr, manager), page(nullptr, manager), m_pSynced(synced) {
    m_pKey = this;
    m_Pages.PushBack(&page);
    EditorContext().EntryEdit().charaSheetPages = this;
    manager->AddSheet(this, slot);
    Create();
}

// Clears the registration only while it still points here, so a sheet registered after this one
// keeps its entry.
FlowSheet::~FlowSheet() {
    cEntryEditState& state = EditorContext().EntryEdit();
    if (state.charaSheetPages == this) state.charaSheetPages = nullptr;
}

// Stands in for storing the character. It checks that the call comes from the flow page's index
// and keeps a copy, so tests can read from synced what Apply would store.
void FlowSheet::SyncPages(const cEdChara& chara, int pageIndex) {
    EXPECT_EQ(pageIndex, cFlowPage::kSheetPageIndex);
    m_pSynced->push_back(chara);
}

QWidget* WidgetOf(cDialog& dialog, uint16_t id) { return ToWidget(dialog.GetDlgItem(id)); }

// Returns no rows when the control is not a QListWidget, so a wrong id shows up as a failed row
// check rather than a crash.
std::vector<std::string> ListRows(cDialog& dialog, uint16_t id) {
    std::vector<std::string> rows;
    if (auto* list = qobject_cast<QListWidget*>(WidgetOf(dialog, id)))
        for (int i = 0; i < list->count(); ++i) rows.push_back(FromQString(list->item(i)->text()));
    return rows;
}

FlowPageTest::FlowPageTest() {
    editor.StageDoc().m_nLayer = 1;
    palette = &editor.CommonPalette().m_Charas;
    // Four slots, so Entry(1) to Entry(3) exist for the tests that switch entries. The arrow test
    // shows the page wrapping from entry 3 to entry 1, skipping slot 0.
    palette->resize(4);
    cEntryEditState& state = editor.EntryEdit();
    state.sheet = eEntrySheet::Chara;
    state.editTarget = kEditCommonEntry;
    state.entryNo = 1;
    // chara must point at the slot numbered by entryNo. Tests that change entries set both
    // together.
    state.chara = &Entry(1);
}

// Cancels a still-open sheet in the destructor body, so this runs before editor, synced and the
// other members are destroyed.
FlowPageTest::~FlowPageTest() {
    if (sheet) CancelSheet();
}

cFlowPage& FlowPageTest::Open() {
    // The new sheet appends Apply results to synced. The returned page reference lives only as
    // long as the sheet.
    sheet = new FlowSheet(&editor.WindowManager(), &sheet, &synced);
    return sheet->page;
}

void FlowPageTest::CancelSheet() {
    // Finds Cancel by its id used as the object name and clicks it. The flush lets the sheet's
    // teardown run before the test reopens or checks synced.
    ToWidget(sheet->m_hWnd)->findChild<QPushButton*>(QString::number(win::IDCANCEL))->click();
    uitest::Flush();
}

void FlowPageTest::ApplySheet() {
    // Asserting that Apply is enabled makes a click that would do nothing fail at once.
    auto* apply = ToWidget(sheet->m_hWnd)->findChild<QPushButton*>(QString::number(cPropertySheet::kApplyId));
    ASSERT_TRUE(apply->isEnabled());
    apply->click();
}

void FlowPageTest::FocusList(uint16_t id) {
    // Activates the sheet window before focusing the list, and flushes so both take effect before
    // the next key press.
    uitest::Activate(ToWidget(sheet->m_hWnd));
    WidgetOf(sheet->page, id)->setFocus();
    uitest::Flush();
}

namespace {

using namespace flowpagectl;
using t4test::Choose;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetCheck;
using t4test::SjisEq;
using t4test::TextOf;

// The group and id are narrowed to int8_t, and every command is a Wait, so the list's count column
// shows the command count. For example, FlowWithCommands(3, 3, 2) in row 12 reads "12 ×3 c B": the
// group as a lowercase letter, the id as an uppercase one, and "-" for zero.
cEdFlow FlowWithCommands(int commands, int group, int id) {
    cEdFlow flow;
    flow.m_Group = static_cast<int8_t>(group);
    flow.m_Id = static_cast<int8_t>(id);
    flow.m_Commands.resize(static_cast<std::size_t>(commands));
    for (cEdCommand& command : flow.m_Commands) command.m_Kind = cmd::Wait;
    return flow;
}

// Row numbers are padded to the digit count of the flow count: one flow gives "1", twelve give
// "01" to "12". The list ends with a row of 64 dashes after the last flow.
TEST_F(FlowPageTest, ACharacterWithoutFlowsGetsOneInTheRecordAndTwelveFlowsAreNumbered) {
    cFlowPage& page = Open();
    EXPECT_EQ(Entry(1).m_Flows.Size(), 1);  // given in the record itself
    EXPECT_THAT(ListRows(page, kFlows)[0], SjisEq("1 ×0 - -"));
    EXPECT_TRUE(page.CharacterMode());
    EXPECT_EQ(editor.EntryEdit().charaFlowPage, &page);
    EXPECT_FALSE(t4test::IsShown(page, cmdctl::kOk));
    EXPECT_THAT(TextOf(page, kEntryNo), SjisEq("No.1"));
    CancelSheet();

    // Only the twelfth flow has commands, so it alone shows a count and letters.
    Entry(1).m_Flows.assign(12, cEdFlow());
    Entry(1).m_Flows[11] = FlowWithCommands(3, 3, 2);
    cFlowPage& again = Open();
    const std::vector<std::string> rows = ListRows(again, kFlows);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_THAT(rows[0], SjisEq("01 ×0 - -"));
    EXPECT_THAT(rows[11], SjisEq("12 ×3 c B"));
    EXPECT_EQ(rows[12], std::string(64, '-'));
}

// The group is editable only under trigger 0. Choosing trigger 2 resets the working flow's group
// to 0, shown as "-". Going back to trigger 0 re-enables the combo but does not restore the
// earlier "b".
TEST_F(FlowPageTest, TheGroupLetterIsOnlyForTheAlwaysTriggerAndTheNoteFollowsTheTrigger) {
    Entry(1).m_Flows.assign(1, FlowWithCommands(0, 2, 0));
    cFlowPage& page = Open();
    EXPECT_TRUE(IsEnabled(page, kGroup));
    EXPECT_THAT(TextOf(page, kGroup), SjisEq("b"));
    Choose(kTrigger, 2)(page);
    EXPECT_THAT(TextOf(page, kGroup), SjisEq("-"));
    EXPECT_FALSE(IsEnabled(page, kGroup));
    EXPECT_EQ(page.WorkingFlows()[0].m_Group, 0);
    EXPECT_EQ(page.WorkingFlows()[0].m_Trigger, 2);
    Choose(kTrigger, 0)(page);
    EXPECT_TRUE(IsEnabled(page, kGroup));
    EXPECT_THAT(TextOf(page, kGroup), SjisEq("-"));

    // Triggers 3 and 18 each have their own note. The other triggers tried leave a single space in
    // the note control.
    const struct {
        int trigger;
        const char* note;
    } notes[] = {{3, "※実行時間0の並列実行コマンド（P-0）のみ実行可"},
                 {18, "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可"},
                 {0, " "},
                 {19, " "},
                 {17, " "}};
    for (const auto& c : notes) {
        Choose(kTrigger, c.trigger)(page);
        EXPECT_THAT(TextOf(page, kTriggerNote), SjisEq(c.note)) << c.trigger;
    }
}

TEST_F(FlowPageTest, InheritingTheFlowsLocksTheirControlsAndTakesTheReferencedEntrysFlows) {
    // The controls the inherit check locks. The test only needs them enabled before the check and
    // disabled after it.
    const uint16_t group[] = {1066, 1067, 1082, 1089, 1097, 1096, 1416, 1083, 1084, 1085, 1086, 1087,
                              1088, 1091, 1092, 1093, 1094, 1081, 1433, 1068, 1070, 1069, 1095};
    Entry(1).m_Flows.assign(1, FlowWithCommands(0, 0, 0));
    Entry(2).m_Flows.assign(2, FlowWithCommands(4, 0, 5));
    // Entry 1 refers to common palette index 2, so inheriting copies Entry(2)'s flows into the
    // page.
    Entry(1).m_PaletteKind = kPaletteCommon;
    Entry(1).m_PaletteIndex = 2;
    // One inherit slot per group. The Apply below must set the flow group's slot to 1.
    Entry(1).m_bbInherit.assign(cEdChara::kGroupCount, 0);
    cFlowPage& page = Open();
    EXPECT_TRUE(IsEnabled(page, kInherit));
    for (uint16_t id : group) EXPECT_TRUE(IsEnabled(page, id)) << id;

    SetCheck(kInherit, true)(page);
    for (uint16_t id : group) EXPECT_FALSE(IsEnabled(page, id)) << id;
    EXPECT_TRUE(ListsEqual(page.WorkingFlows(), Entry(2).m_Flows));
    // Entry 2's first flow has 4 commands and id 5, hence "1 ×4 - E".
    EXPECT_THAT(ListRows(page, kFlows)[0], SjisEq("1 ×4 - E"));
    Choose(kTrigger, 0)(page);  // the group stays locked
    EXPECT_FALSE(IsEnabled(page, kGroup));

    ApplySheet();
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_EQ(synced[0].m_bbInherit[cEdChara::kFlowGroup], 1);
    // Unchecking after Apply unlocks the flow list and, since trigger 0 is still chosen, the group
    // as well.
    SetCheck(kInherit, false)(page);
    EXPECT_TRUE(IsEnabled(page, kFlows));
    EXPECT_TRUE(IsEnabled(page, kGroup));
}

TEST_F(FlowPageTest, ACharacterWithoutAPaletteReferenceCannotInherit) {
    cFlowPage& page = Open();
    EXPECT_FALSE(IsEnabled(page, kInherit));
}

// Apply passes the page's edited copy while Entry(1) keeps trigger 0. A sheet cancelled after
// further edits passes nothing.
TEST_F(FlowPageTest, ApplyHandsTheSheetTheEditedCharacterAndCancelHandsNone) {
    cFlowPage& page = Open();
    Choose(kTrigger, 5)(page);
    Choose(kId, 3)(page);
    ApplySheet();
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_EQ(synced[0].m_Flows[0].m_Trigger, 5);
    EXPECT_EQ(synced[0].m_Flows[0].m_Id, 3);
    EXPECT_EQ(Entry(1).m_Flows[0].m_Trigger, 0);  // writing the entry is the sheet's business
    CancelSheet();

    // Cleared so the second half sees only what the cancelled sheet hands over.
    synced.clear();
    cFlowPage& again = Open();
    Choose(kTrigger, 7)(again);
    CancelSheet();
    EXPECT_TRUE(synced.empty());
}

// Deleting the only flow beeps and leaves one. With all three flows selected, deletion keeps the
// last selected one (id 3, shown "C") and makes it the edited flow. An insert into a full list of
// kMaxFlows beeps and adds nothing.
TEST_F(FlowPageTest, FlowDeletesKeepOneFlowAndInsertsStopAtTheMaximum) {
    cFlowPage& page = Open();
    Press(kFlowDelete)(page);
    EXPECT_EQ(editor.boxes.beeps, 1);
    EXPECT_EQ(page.WorkingFlows().Size(), 1);
    CancelSheet();

    Entry(1).m_Flows = {FlowWithCommands(1, 0, 1), FlowWithCommands(2, 0, 2), FlowWithCommands(3, 0, 3)};
    cFlowPage& three = Open();
    for (int row = 0; row < 3; ++row) three.Flows().SetCurSel(row, 1);
    Press(kFlowDelete)(three);
    ASSERT_EQ(three.WorkingFlows().Size(), 1);
    EXPECT_EQ(three.WorkingFlows()[0].m_Id, 3);  // the last selected stays
    EXPECT_EQ(three.EditFlow().m_Id, 3);
    EXPECT_THAT(TextOf(three, kId), SjisEq("C"));
    CancelSheet();

    Entry(1).m_Flows.assign(cFlowList::kMaxFlows, cEdFlow());
    cFlowPage& full = Open();
    // Sampled after Open because earlier parts of the test have already beeped.
    const int beeps = editor.boxes.beeps;
    Press(kFlowInsert)(full);
    EXPECT_EQ(editor.boxes.beeps, beeps + 1);
    EXPECT_EQ(full.WorkingFlows().Size(), cFlowList::kMaxFlows);
}

TEST_F(FlowPageTest, CtrlIInTheConditionListInsertsThroughTheSelectionDialog) {
    cEdFlow flow;
    flow.m_Conditions.resize(2);
    flow.m_Conditions[0].m_Kind = cond::Distance;
    flow.m_Conditions[1].m_Kind = cond::Distance;
    Entry(1).m_Flows = {flow};
    cFlowPage& page = Open();
    FocusList(kConditions);
    // Row 1 as the only selection, so a new condition lands before the second Distance condition.
    page.Conditions().SelectOnly(1, 0);
    {
        // Closing dialog 170 must leave the conditions, the working flow and the selection as they
        // were. Remaining 0 confirms the dialog did open.
        ModalScript script({{170, {t4test::CloseBox()}}});
        uitest::PressKey(WidgetOf(page, kConditions), Qt::Key_I, true);
        EXPECT_EQ(script.Remaining(), 0);
    }
    EXPECT_TRUE(ListsEqual(page.EditFlow().m_Conditions, flow.m_Conditions));
    EXPECT_TRUE(page.WorkingFlows()[0] == flow);
    EXPECT_EQ(page.Conditions().GetCurSel(), 1);
    FocusList(kConditions);  // the dialog took the focus
    {
        // Going through button 1267 and then OK in dialog 196 inserts a CommonVar condition at row
        // 1. It selects the row after it and writes the flow back into the working list.
        ModalScript script({{170, {Press(1267)}}, {196, {PressOk()}}});
        uitest::PressKey(WidgetOf(page, kConditions), Qt::Key_I, true);
        EXPECT_EQ(script.Remaining(), 0);
    }
    ASSERT_EQ(page.EditFlow().m_Conditions.Size(), 3);
    EXPECT_EQ(page.EditFlow().m_Conditions[1].m_Kind, cond::CommonVar);
    EXPECT_EQ(page.Conditions().GetCurSel(), 2);  // the row after the new one
    EXPECT_EQ(page.WorkingFlows()[0].m_Conditions.Size(), 3);  // written back
}

// The default flow created on Open has no records, so double-clicking any of the three lists or
// clicking Edit opens no dialog and leaves the edited flow unchanged.
TEST_F(FlowPageTest, DoubleClickingAnAppendRowOpensNothing) {
    cFlowPage& page = Open();
    const cEdFlow before = page.EditFlow();
    ModalScript none({});
    for (uint16_t list : {kConditions, kKeyConds, kCommands}) page.SendCommand(list, kNotifyDblClick);
    page.SendCommand(kCmdEdit, kNotifyClick);
    EXPECT_THAT(none.Opened(), ::testing::IsEmpty());
    EXPECT_TRUE(page.EditFlow() == before);
}

// Starting on entry 3 of 1..3, Next wraps to 1 and Prev returns to 3. Leaving an entry writes the
// page's edited flows into it, so the trigger 4 chosen on entry 3 is shown again on return.
TEST_F(FlowPageTest, TheArrowsWrapOverTheEntriesAndWriteTheEditedOneBack) {
    editor.EntryEdit().entryNo = 3;
    editor.EntryEdit().chara = &Entry(3);
    cFlowPage& last = Open();
    Choose(kTrigger, 4)(last);
    Press(kNextEntry)(last);
    EXPECT_EQ(editor.EntryEdit().entryNo, 1);
    EXPECT_EQ(editor.EntryEdit().chara, &Entry(1));
    EXPECT_THAT(TextOf(last, kEntryNo), SjisEq("No.1"));
    EXPECT_EQ(Entry(3).m_Flows[0].m_Trigger, 4);  // the entry left got the page's copy
    Press(kPrevEntry)(last);
    EXPECT_EQ(editor.EntryEdit().entryNo, 3);
    EXPECT_THAT(TextOf(last, kEntryNo), SjisEq("No.3"));
    EXPECT_THAT(TextOf(last, kTrigger), SjisEq("キャラに当たった時"));
}

// The flow clipboard outlives the sheet. Both flows copied on entry 1 paste into rows 0 and 1 of
// entry 2. Their GetItem commands name stage item 50, but the stage palette has only 3 slots, so
// the pasted copies name item 1 while entry 1's originals keep 50.
TEST_F(FlowPageTest, FlowsCopiedOnOnePagePasteOnTheNextWithTheirReferencesChecked) {
    cSafeVector<cEdItem>& stageItems = *editor.Model().PaletteItems(kPaletteStage);
    stageItems.resize(3);
    cEdCommand getItem;
    getItem.m_Kind = cmd::GetItem;
    getItem.m_Params = {1, 50};
    cEdFlow flow;
    flow.m_Commands = {getItem};
    Entry(1).m_Flows = {flow, flow};
    cFlowPage& first = Open();
    first.Flows().SetCurSel(1, 1);
    ASSERT_EQ(first.Flows().Copy(), 1);
    CancelSheet();
    EXPECT_EQ(editor.FlowClipboards().flows.Size(), 2);

    editor.EntryEdit().entryNo = 2;
    editor.EntryEdit().chara = &Entry(2);
    cFlowPage& second = Open();
    FocusList(kFlows);
    uitest::PressKey(WidgetOf(second, kFlows), Qt::Key_V, true);
    ASSERT_EQ(second.WorkingFlows().Size(), 3);
    EXPECT_EQ(second.WorkingFlows()[0].m_Commands[0].m_Params[1], 1);
    EXPECT_EQ(second.WorkingFlows()[1].m_Commands[0].m_Params[1], 1);
    EXPECT_EQ(second.EditFlow().m_Commands[0].m_Params[1], 1);
    EXPECT_EQ(Entry(1).m_Flows[0].m_Commands[0].m_Params[1], 50);  // the copies only
    CancelSheet();

    // A paste that would overflow the 998 flows is refused whole: one beep, and the count stays
    // 998.
    Entry(3).m_Flows.assign(998, cEdFlow());
    editor.FlowClipboards().flows.assign(3, flow);
    editor.EntryEdit().entryNo = 3;
    editor.EntryEdit().chara = &Entry(3);
    cFlowPage& full = Open();
    FocusList(kFlows);
    const int beeps = editor.boxes.beeps;
    uitest::PressKey(WidgetOf(full, kFlows), Qt::Key_V, true);
    EXPECT_EQ(editor.boxes.beeps, beeps + 1);
    EXPECT_EQ(full.WorkingFlows().Size(), 998);
}

// A 20-key condition copied and pasted within its list, then applied, reaches SyncPages as two
// equal records that keep all 20 key states.
TEST_F(FlowPageTest, AKeyConditionOfTwentyStatesSurvivesCopyPasteAndApply) {
    cEdKeyCondition keys;
    keys.m_Keys.assign(20, kKeyReleased);
    keys.m_Keys[1] = kKeyPressed;
    keys.m_PressMin = 2;
    keys.m_PressMax = 9;
    cEdFlow flow;
    flow.m_KeyConditions = {keys};
    Entry(1).m_Flows = {flow};
    cFlowPage& page = Open();
    FocusList(kKeyConds);
    uitest::PressKey(WidgetOf(page, kKeyConds), Qt::Key_C, true);
    uitest::PressKey(WidgetOf(page, kKeyConds), Qt::Key_V, true);
    ApplySheet();
    ASSERT_EQ(synced.size(), 1u);
    const cSafeVector<cEdKeyCondition>& stored = synced[0].m_Flows[0].m_KeyConditions;
    ASSERT_EQ(stored.Size(), 2);
    EXPECT_TRUE(stored[0] == keys);
    EXPECT_TRUE(stored[1] == keys);
    EXPECT_EQ(stored[0].m_Keys.size(), 20u);
}

TEST_F(FlowPageTest, CommandAndKeyConditionInsertsGoThroughTheirDialogsAndStopAtTheMaximum) {
    Entry(1).m_Flows = {FlowWithCommands(2, 0, 0)};
    cFlowPage& page = Open();
    // Closing dialog 205 adds no command and keeps row 1 selected. Going through it to dialog 207
    // adds one, selects the row after it, and updates the flow row to ×3.
    page.Commands().SelectOnly(1, 0);
    {
        ModalScript script({{205, {t4test::CloseBox()}}});
        Press(kCmdInsert)(page);
        EXPECT_EQ(script.Remaining(), 0);
    }
    EXPECT_EQ(page.EditFlow().m_Commands.Size(), 2);
    EXPECT_EQ(page.Commands().GetCurSel(), 1);
    FocusList(kCommands);
    {
        // Ctrl+I is the page's insert: the selection dialog on a new row.
        ModalScript script({{205, {Press(1267)}}, {207, {PressOk()}}});
        uitest::PressKey(WidgetOf(page, kCommands), Qt::Key_I, true);
        EXPECT_EQ(script.Remaining(), 0);
    }
    ASSERT_EQ(page.EditFlow().m_Commands.Size(), 3);
    EXPECT_EQ(page.Commands().GetCurSel(), 2);  // the row after the new one
    EXPECT_THAT(ListRows(page, kFlows)[0], SjisEq("1 ×3 - -"));

    FocusList(kKeyConds);
    {
        ModalScript script({{204, {PressOk()}}});
        uitest::PressKey(WidgetOf(page, kKeyConds), Qt::Key_I, true);
        EXPECT_EQ(script.Remaining(), 0);
    }
    EXPECT_EQ(page.WorkingFlows()[0].m_KeyConditions.Size(), 1);
    CancelSheet();

    cEdFlow full;
    full.m_KeyConditions.resize(cKeyCondList::kMaxKeyConditions);
    Entry(1).m_Flows = {full};
    cFlowPage& fullPage = Open();
    const int beeps = editor.boxes.beeps;
    // Empty script: the refused insert on a full key list is expected to beep without opening a
    // dialog.
    ModalScript none({});
    Press(kKeyInsert)(fullPage);
    EXPECT_EQ(editor.boxes.beeps, beeps + 1);
    EXPECT_EQ(fullPage.EditFlow().m_KeyConditions.Size(), cKeyCondList::kMaxKeyConditions);
}

// One hundred flows widen the numbering to three digits, from 001 to 100, with the dash row at
// index 100.
TEST_F(FlowPageTest, AHundredFlowsAreNumberedWithThreeDigits) {
    Entry(1).m_Flows.assign(100, cEdFlow());
    cFlowPage& page = Open();
    const std::vector<std::string> rows = ListRows(page, kFlows);
    ASSERT_EQ(rows.size(), 101u);
    EXPECT_THAT(rows[0], SjisEq("001 ×0 - -"));
    EXPECT_THAT(rows[99], SjisEq("100 ×0 - -"));
    EXPECT_EQ(rows[100], std::string(64, '-'));
}

}  // namespace
}  // namespace flowtest
