// The selection dialogs 205 and 216, the kind dialogs' base, and the
// choice of the list that shows the command.
#include <QAbstractButton>
#include <QWidget>

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_select.h"
#include "model/flow.h"
#include "lib/ui/ctrl_widgets.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::CloseBox;
using t4test::ModalScript;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SjisEq;

// The captions of the shown buttons of a selection dialog, by button id.
std::vector<std::pair<uint16_t, std::string>> ShownButtons(cDialog& dialog) {
    std::vector<std::pair<uint16_t, std::string>> shown;
    // Ids 1267 to 1312 span every slot button of both numberings; the last is character slot 45.
    // Hidden buttons are skipped, so the result holds only the kinds the open numbering shows, in
    // id order.
    for (uint16_t id = 1267; id <= 1312; ++id) {
        QWidget* button = ToWidget(dialog.GetDlgItem(id));
        if (button && !button->isHidden()) shown.emplace_back(id, GetWidgetText(dialog.GetDlgItem(id)));
    }
    return shown;
}

class CommandSelectTest : public CommandDialogTest {};

TEST_F(CommandSelectTest, ANewCommandShowsTheCharacterKindsAndRunsTheChosenOne) {
    cEdCommand command;
    std::vector<std::pair<uint16_t, std::string>> shown;
    // The selection 205 is answered by pressing the first kind button. The wait dialog 207 then
    // gets 25 in field 1113 and box 1117 checked.
    ModalScript script({
        {205, {[&](cDialog& d) { shown = ShownButtons(d); }, t4test::Press(1267)}},
        {207, {t4test::SetText(1113, "25"), t4test::SetCheck(1117, true), PressOk()}},
    });
    // A result of 1 means the kind dialog stored. Only the time and box 1117 were set, and the
    // description shows P-25, so that box sets the parallel flag.
    EXPECT_EQ(Edit(command, true), 1);
    // The 36 shown buttons are character slots 1 to 36. Slot 33 sits at 1300 rather than 1299, so
    // index 32 is 1300 and the last, index 35, is 1303.
    ASSERT_EQ(shown.size(), 36u);
    EXPECT_EQ(shown[0].first, 1267);
    EXPECT_THAT(shown[0].second, SjisEq("ウエイト"));
    EXPECT_EQ(shown[32].first, 1300);
    EXPECT_THAT(shown[32].second, SjisEq("背景の変更"));
    EXPECT_EQ(shown[35].first, 1303);
    EXPECT_THAT(shown[35].second, SjisEq("コードの実行"));
    EXPECT_EQ(command.m_Set, kCommandSetChara);
    EXPECT_EQ(command.m_Kind, cmd::Wait);
    EXPECT_THAT(DescribeCommand(command), SjisEq("P-25 ◆ ウエイト ◆"));
    // The page redraws once after the stored edit.
    EXPECT_EQ(page.redraws, 1);
}

TEST_F(CommandSelectTest, TheItemDialogShowsTheItemKinds) {
    cEdCommand command;
    std::vector<std::pair<uint16_t, std::string>> shown;
    ModalScript script({{216, {[&](cDialog& d) { shown = ShownButtons(d); }, CloseBox()}}});
    // Closing the item selection 216 returns 0, and no redraw follows.
    EXPECT_EQ(Edit(command, true, kCommandSetItem), 0);
    // The 21 item kinds run from 1267 to 1287 with no gap.
    ASSERT_EQ(shown.size(), 21u);
    EXPECT_EQ(shown.front().first, 1267);
    EXPECT_THAT(shown.front().second, SjisEq("フローの変更"));
    EXPECT_EQ(shown.back().first, 1287);
    EXPECT_THAT(shown.back().second, SjisEq("コードの実行"));
    EXPECT_EQ(page.redraws, 0);
}

TEST_F(CommandSelectTest, OnlyKindsWithADialogCanBeChosen) {
    cEdCommand command;
    ModalScript script({{205, {[](cDialog& d) {
                                   const cCommandSlot* table = CommandSlots(kCommandSetChara);
                                   // Slots 1 to 36 are the shown character kinds. A button is
                                   // enabled exactly when a factory exists for its slot's dialog
                                   // id, and the wait and straight move buttons must be among the
                                   // enabled ones.
                                   for (int slot = 1; slot <= 36; ++slot)
                                       EXPECT_EQ(t4test::IsEnabled(d, table[slot].buttonId),
                                                 FindCommandDlgFactory(table[slot].dialogId) != nullptr)
                                           << slot;
                                   EXPECT_TRUE(t4test::IsEnabled(d, 1267));  // "ウエイト"
                                   EXPECT_TRUE(t4test::IsEnabled(d, 1268));  // "直線移動"
                               },
                               CloseBox()}}});
    EXPECT_EQ(Edit(command, true), 0);
}

TEST(CommandSlots, ButtonsAndDialogsOfBothNumberings) {
    struct Case {
        int set, slot;
        uint16_t button, dialog;
        bool shown;
    } cases[] = {
        {kCommandSetChara, 1, 1267, 207, true},   {kCommandSetChara, 8, 1274, 273, true},
        {kCommandSetChara, 32, 1298, 238, true},  {kCommandSetChara, 33, 1300, 240, true},
        {kCommandSetChara, 36, 1303, 252, true},  {kCommandSetChara, 37, 1304, 0, false},
        {kCommandSetChara, 45, 1312, 0, false},   {kCommandSetItem, 1, 1267, 217, true},
        {kCommandSetItem, 2, 1268, 245, true},    {kCommandSetItem, 4, 1270, 239, true},
        {kCommandSetItem, 21, 1287, 252, true},   {kCommandSetItem, 22, 1288, 0, false},
        {kCommandSetItem, 33, 1300, 0, false},
    };
    // Item buttons are 1266 plus the slot throughout: slot 22 is 1288 and slot 33 is 1300.
    // Character buttons follow that rule up to slot 32 (1298), then skip one, so slot 33 is 1300
    // and slot 45 is 1312. Unshown slots carry dialog 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "/" << c.slot);
        const cCommandSlot& slot = CommandSlots(c.set)[c.slot];
        EXPECT_EQ(slot.buttonId, c.button);
        EXPECT_EQ(slot.dialogId, c.dialog);
        EXPECT_EQ(slot.shown, c.shown);
    }
}

TEST_F(CommandSelectTest, TheCloseBoxOfTheSelectionChangesNothing) {
    for (bool isNew : {true, false}) {
        SCOPED_TRACE(isNew);
        // An existing command of a kind outside the table shows the buttons too.
        cEdCommand command = Chara(isNew ? 0 : 40).Time(3).Params({7});
        // A full copy taken before the dialog lets the check cover time, kind and parameters
        // together.
        const cEdCommand before = command;
        ModalScript script({{205, {CloseBox()}}});
        // Kind 0 on a new row and kind 40 on an existing one both reach the selection 205, because
        // 40 lies past the 36 shown slots. Its close box returns 0.
        EXPECT_EQ(Edit(command, isNew), 0);
        EXPECT_TRUE(command == before);
    }
}

TEST_F(CommandSelectTest, AnExistingCommandOpensItsKindDirectly) {
    // A straight move that already has its kind skips the selection and opens its dialog 208 at
    // once.
    cEdCommand command = Chara(cmd::StraightMove).Time(4).Params({3, 9}).Move();
    cEdCommand expected = command;
    expected.m_Params.clear();  // the kind has no parameters: the stray ones go
    ModalScript script({{208, {PressCancel()}}});
    // Cancel returns 0, yet the parameters are already sized to the kind's count (zero here), and
    // the page still redraws once.
    EXPECT_EQ(Edit(command, false), 0);
    EXPECT_TRUE(command == expected);
    EXPECT_EQ(page.redraws, 1);
}

TEST_F(CommandSelectTest, TheKindDialogOpensAtTheHostPageAndKnowsItsList) {
    cSafeVector<cEdFlow> flows(1);  // the flows of a "フローの変更" command
    cCtrl charaList, flowChangeList;
    cEntryEditState& state = editor.EntryEdit();
    state.charaCommandList = &charaList;
    state.flowChangeCommandList = &flowChangeList;
    int pageX = 0, pageY = 0;
    // The page position is read once, and every kind dialog must open at exactly that point.
    page.GetWindowPos(&pageX, &pageY);
    struct Case {
        eEntrySheet sheet;
        bool handOver;
        cCtrl* list;
    } cases[] = {
        {eEntrySheet::Chara, false, &charaList},
        {eEntrySheet::Chara, true, &charaList},
        {eEntrySheet::Item, true, &flowChangeList},
    };
    // On the chara sheet the dialog's list is the chara command list whether or not flows are
    // handed over. On the item sheet with flows handed over, it is the flow change command list.
    for (const Case& c : cases) {
        state.sheet = c.sheet;
        // The item command page is the same host page, so the position check also holds on the
        // item sheet.
        state.itemCommandPage = &page;
        state.flowChange.flows = c.handOver ? &flows : nullptr;
        cEdCommand command = Chara(cmd::Wait).Time(2);
        ModalScript script({{207, {[&](cDialog& d) {
                                       EXPECT_EQ(KindDialog(d).List(), c.list);
                                       int x = 0, y = 0;
                                       d.GetWindowPos(&x, &y);
                                       EXPECT_EQ(x, pageX);
                                       EXPECT_EQ(y, pageY);
                                   },
                                   PressCancel()}}});
        EXPECT_EQ(Edit(command, false), 0);
    }
}

TEST_F(CommandSelectTest, TheBaseSizesTheParametersByTheCommandsNumbering) {
    struct Case {
        cEdCommand command;
        std::size_t count;
    } cases[] = {
        {Item(2).Params({1, 2, 3, 4, 5, 6, 7}), 5},  // "ステージクリア" in the item numbering
        {Chara(cmd::Message).Params({4}), 17},
        {Chara(cmd::Wait).Params({4}), 0},
        {Chara(40).Params({4}), 0},
    };
    for (Case& c : cases) {
        cCommandDlgArgs args;
        args.dialogId = 207;
        // Dialog id 207 is fixed for every case, so the parameter count follows the command's
        // numbering and kind, not the dialog.
        args.request = {&c.command, 0};
        cCommandDlg dialog(args);
        // Constructing the base alone sizes m_Params. Item kind 2 trims seven values to five, and
        // a character message pads one value to 17 while keeping the first. Wait and kind 40 drop
        // to none.
        EXPECT_EQ(c.command.m_Params.size(), c.count);
        if (c.count == 17) {
            EXPECT_EQ(c.command.m_Params[0], 4);
        }
    }
}

TEST_F(CommandSelectTest, CancelAndTheCloseBoxOfAKindDialogStoreNothing) {
    for (bool closeBox : {false, true}) {
        cEdCommand command = Chara(cmd::Wait).Time(8);
        // Field 1113 is changed to 30 before leaving. Neither cancel nor the close box may write
        // it back, so the time stays 8.
        ModalScript script({{207, {t4test::SetText(1113, "30"), closeBox ? CloseBox() : PressCancel()}}});
        EXPECT_EQ(Edit(command, false), 0);
        EXPECT_EQ(command.m_Time, 8);
    }
}

TEST_F(CommandSelectTest, ANewWaitLastsATenthAndCannotLastNothing) {
    cEdCommand command;
    std::string shown;
    ModalScript script({
        {205, {t4test::Press(1267)}},
        {207, {[&](cDialog& d) { shown = t4test::TextOf(d, 1113); }, t4test::SetText(1113, "0"), t4test::SetCheck(1117, true),
               PressOk()}},
    });
    EXPECT_EQ(Edit(command, true), 1);
    // A new wait's time field starts at 1. Entering 0 still stores 1, as the description P-1
    // shows.
    EXPECT_EQ(shown, "1");
    EXPECT_THAT(DescribeCommand(command), SjisEq("P-1 ◆ ウエイト ◆"));
}

}  // namespace
}  // namespace flowtest
