// The data-bound list's keys, accelerators, popup menu and row dialogs.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "tests/editor/ui/list_dialog.h"
#include "tests/support/sjis_text.h"

using edtest::cListPage;
using edtest::cListSetup;
using edtest::cRow;
using edtest::RowsNamed;
using edtest::cRowDialog;
using uitest::UiTest;

namespace {

// Every key test uses a multi-select list that keeps at least one row; the style picks what the
// insert and delete accelerators do, which the tests show as append and clear for 0 and insert and
// delete for 1.
cListSetup KeySetup(int accelTable, int popupMenu, int style) {
    cListSetup s;
    s.multi = 1;
    s.minRows = 1;
    s.accelTable = accelTable;
    s.popupMenu = popupMenu;
    s.style = style;
    return s;
}

using uitest::PressKey;

// True when the page's OnCommand log holds this exact (id, code) pair.
bool HasCommand(const std::vector<std::pair<int, int>>& commands, int id, int code) {
    for (const auto& c : commands)
        if (c.first == id && c.second == code) return true;
    return false;
}

}  // namespace

TEST_F(UiTest, AcceleratorsOfAModelessPageActOnlyWhileTheListHasTheFocus) {
    cSafeVector<cRow> table = RowsNamed({"A", "B"});
    // A non-default value on row 0 lets the test tell a clear, which resets value to 0, from no
    // change.
    table[0].value = 3;
    cListPage<cRow> page(&manager, &table, &cRow::name, KeySetup(105, 112, 0));
    page.Create(0, true);
    QWidget* list = page.Widget();
    QWidget* name = ToWidget(page.GetDlgItem(edtest::kName));
    uitest::Activate(list);

    name->setFocus();
    PressKey(name, Qt::Key_I, true);
    PressKey(name, Qt::Key_Delete, false);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(page.m_Working[0].value, 3);

    list->setFocus();
    PressKey(list, Qt::Key_I, true);  // style 0: append
    // The appended row becomes current, so the name edit shows its default name.
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "B", "new"}));
    EXPECT_EQ(page.NameShown(), "new");
    // Only row 0 is selected, so the clear resets just that row to a default cRow.
    page.List().SelectOnly(0, 1);
    PressKey(list, Qt::Key_Delete, false);  // style 0: clear
    EXPECT_EQ(page.m_Working[0], cRow());
    EXPECT_EQ(page.List().m_nLastCommand, kListClear);

    // Keys of the main window in table 105 reach the page as commands.
    PressKey(list, Qt::Key_Space, false);
    PressKey(list, Qt::Key_F5, false);
    EXPECT_TRUE(HasCommand(page.commands, 40163, kNotifyAccelerator));
    EXPECT_TRUE(HasCommand(page.commands, 40165, kNotifyAccelerator));

    // Shown again, the page registers its list's table once more, not twice.
    page.Destroy();
    page.Create(0, true);
    EXPECT_EQ(page.m_Accels.size(), 1u);
    page.Destroy();
}

// With style 1 the same keys insert before the selected row and delete the selected row instead of
// appending and clearing.
TEST_F(UiTest, AcceleratorsOfStyleOneInsertAndDelete) {
    cSafeVector<cRow> table = RowsNamed({"A", "B", "C"});
    cListPage<cRow> page(&manager, &table, &cRow::name, KeySetup(108, 115, 1));
    page.Create(0, true);
    QWidget* list = page.Widget();
    uitest::Activate(list);
    list->setFocus();
    page.List().SelectOnly(1, 1);
    PressKey(list, Qt::Key_I, true);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "new", "B", "C"}));
    page.List().SelectOnly(2, 1);
    PressKey(list, Qt::Key_Delete, false);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "new", "C"}));
    // After deleting row 2 the current row stays at index 2, now C, and the page shows it.
    EXPECT_EQ(page.NameShown(), "C");
    page.Destroy();
}

// A modal page runs its own loop, so the key presses are queued on a zero-delay timer; insert and
// clear must give the same results as on a modeless page.
TEST_F(UiTest, AModalPageTakesTheListKeysThroughOnKeyDown) {
    cSafeVector<cRow> table = RowsNamed({"A", "B"});
    table[0].value = table[1].value = 4;
    cListPage<cRow> page(&manager, &table, &cRow::name, KeySetup(105, 112, 0));
    QTimer::singleShot(0, [&] {
        QWidget* list = page.Widget();
        uitest::Activate(list);
        list->setFocus();
        PressKey(list, Qt::Key_I, true);
        EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "B", "new"}));
        page.List().SelectOnly(0, 1);
        PressKey(list, Qt::Key_Delete, false);
        EXPECT_EQ(page.m_Working[0].value, 0);
        page.List().SelectOnly(1, 1);
        PressKey(list, Qt::Key_Delete, true);  // Ctrl does not matter for clear and delete
        EXPECT_EQ(page.m_Working[1].value, 0);
        // Cancel ends DoModal's loop from inside the timer; without it the test would not return.
        page.SendCommand(win::IDCANCEL, kNotifyClick);
    });
    EXPECT_EQ(page.DoModal(0), win::IDCANCEL);
}

// A right click must make the clicked row the only selection and load it into the page before the
// popup menu appears; the scripted chooser records each menu and returns the queued choice.
TEST_F(UiTest, ARightClickSelectsTheRowAndOffersTheMenu) {
    uitest::ScriptedPointer pointer;
    uitest::ScriptedChooser chooser;
    cSafeVector<cRow> table = RowsNamed({"A", "B", "C", "D"});
    table[2].value = 8;
    cListPage<cRow> page(&manager, &table, &cRow::name, KeySetup(105, 112, 0));
    page.Create(0, true);
    QListWidget* list = page.Widget();
    uitest::Activate(list);
    page.List().SetCurSel(1, 1);  // rows 0 and 1 selected
    ASSERT_EQ(page.SelectedRows(), (std::vector<int>{0, 1}));

    // The scripted pointer holds the row's screen point, with the right button down for the press
    // and up for the release, so what the list reads from it matches the synthetic mouse events.
    auto rightClick = [&](int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        const QPoint screen = list->viewport()->mapToGlobal(at);
        pointer.now.x = screen.x();
        pointer.now.y = screen.y();
        pointer.now.right = true;
        QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, at);
        pointer.now.right = false;
        QTest::mouseRelease(list->viewport(), Qt::RightButton, Qt::NoModifier, at);
        // Pending events are processed so the selection change and the menu have run before the
        // checks.
        uitest::Flush();
    };

    chooser.menuChoices.push_back(0);  // dismissed
    rightClick(2);
    ASSERT_EQ(chooser.menus.size(), 1u);
    std::vector<std::pair<int, std::string>> items;
    for (const cMenuItem& item : chooser.menus[0]) items.emplace_back(item.id, item.text);
    using ::testing::Pair;
    using t4test::SjisEq;
    // Items are compared by id and text, the texts in Shift-JIS through SjisEq.
    EXPECT_THAT(items, ::testing::ElementsAre(Pair(40038, SjisEq("切り取り")), Pair(40039, SjisEq("コピー")),
                                              Pair(40040, SjisEq("貼り付け")), Pair(0, ""),
                                              Pair(40041, SjisEq("データのクリア"))));
    EXPECT_EQ(page.SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(page.m_Edit.name, "C");
    EXPECT_EQ(page.NameShown(), "C");  // the page shows the row even though the menu was dismissed
    // Focus is back on the list after the menu closes, so accelerators keep acting on it.
    EXPECT_EQ(QApplication::focusWidget(), list);

    chooser.menuChoices.push_back(40041);  // "データのクリア"
    rightClick(2);
    // Choosing the clear item resets row 2 to a default cRow, and the page reloads the defaults
    // into the name edit.
    EXPECT_EQ(page.m_Working[2], cRow());
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "B", "new", "D"}));
    EXPECT_EQ(page.NameShown(), "new");
    page.Destroy();
}

// Setting ids from unknown accelerator or menu tables returns 0 and keeps the ids set before;
// known tables return 1 and replace them.
TEST_F(UiTest, UnknownIdSetsAnswerZeroAndKeepTheIds) {
    cSafeVector<cRow> table = RowsNamed({"A"});
    cListPage<cRow> page(&manager, &table, &cRow::name, cListSetup());
    page.Create(0, true);
    cCtrlList<cRow>& list = page.List();
    // Copies of both id sets taken before the failing calls, compared element by element
    // afterwards.
    const cListCommandIds accel = list.m_AccelIds, menu = list.m_MenuIds;
    EXPECT_EQ(list.SetAccel(105, 0, 5), 0);
    EXPECT_EQ(list.SetPopupMenu(112, 2, 1), 0);
    EXPECT_EQ(list.SetAccelAndPopup(105, 112, 0, 5), 0);
    EXPECT_TRUE(std::equal(std::begin(accel.ids), std::end(accel.ids), std::begin(list.m_AccelIds.ids)));
    EXPECT_TRUE(std::equal(std::begin(menu.ids), std::end(menu.ids), std::begin(list.m_MenuIds.ids)));
    // A success replaces both id sets; the insert and delete ids and the text of the last popup
    // item show that both tables were loaded.
    EXPECT_EQ(list.SetAccelAndPopup(109, 117, 1, 3), 1);
    EXPECT_EQ(list.m_AccelIds.ids[kListInsert], 40036);
    EXPECT_EQ(list.m_MenuIds.ids[kListDelete], 40112);
    EXPECT_THAT(list.m_Popup.back().text, t4test::SjisEq("削除"));
    page.Destroy();
}

// ---- Row dialogs ----

class RowDialogTest : public UiTest {
protected:
    // script and made are static members shared by every row dialog, so each test starts from them
    // cleared; TearDown clears script again so no lambda holding a finished test's locals remains.
    void SetUp() override {
        cRowDialog::script = nullptr;
        cRowDialog::made = 0;
    }
    void TearDown() override {
        cRowDialog::script = nullptr;
        UiTest::TearDown();
    }
    // Each test gets a fresh two-row table, A and B.
    cSafeVector<cRow> table = RowsNamed({"A", "B"});
};

// Runs once confirming and once cancelling the row dialog that insert-and-edit opens.
TEST_F(RowDialogTest, InsertAndEditKeepsTheRowOnlyWhenConfirmed) {
    for (const bool confirm : {true, false}) {
        cListSetup setup;
        setup.multi = 1;
        setup.minRows = 1;
        setup.maxRows = 99;
        cListPage<cRow> page(&manager, &table, &cRow::name, setup);
        page.Create(0, true);
        // Row 1 (B) is current, so the new row goes in before it at index 1.
        page.List().SelectOnly(1, 1);
        bool slotFilled = false;
        // Runs inside the row dialog once it is up: it records whether the page's m_pRowDialog
        // pointed at this dialog while it was open, then answers.
        cRowDialog::script = [&](cRowDialog& dialog) {
            slotFilled = page.m_pRowDialog == &dialog;
            dialog.Answer("X", confirm);
        };
        page.SendCommand(edtest::kInsertAndEdit, kNotifyClick);
        EXPECT_TRUE(slotFilled);
        // owned is set when the dialog was constructed with an owner and value 1, which the page
        // passes to InsertAndEdit.
        EXPECT_TRUE(cRowDialog::owned);
        // The page's slot is cleared again after the dialog closes.
        EXPECT_EQ(page.m_pRowDialog, nullptr);
        EXPECT_EQ(page.rowResult, confirm ? 1 : 0);
        if (confirm) {
            // Confirmed: X stays at index 1 and B moves to 2; the 64 dashes are the append row.
            EXPECT_EQ(page.Rows(), (std::vector<std::string>{"A", "X", "B", std::string(64, '-')}));
        } else {
            // Cancelled: the inserted row is taken out again, while the last command still reads
            // as the insert.
            EXPECT_EQ(page.Rows(), (std::vector<std::string>{"A", "B", std::string(64, '-')}));
            EXPECT_EQ(page.List().m_nLastCommand, kListInsert);
        }
        EXPECT_EQ(page.SelectedRows(), std::vector<int>{confirm ? 2 : 1});
        // Either way the page ends on B, the row that was current before the command.
        EXPECT_EQ(page.m_Edit.name, "B");
        EXPECT_EQ(page.NameShown(), "B");
        page.Destroy();
    }
}

// Index 2 of a two-row table is the append row, which has no element, so EditCurrent returns 0;
// made stays 0 because no row dialog is constructed.
TEST_F(RowDialogTest, EditCurrentOnTheAppendRowOpensNothing) {
    cListPage<cRow> page(&manager, &table, &cRow::name, cListSetup());
    page.Create(0, true);
    page.List().SetCurSel(2, 1);
    page.SendCommand(edtest::kEditCurrent, kNotifyClick);
    EXPECT_EQ(page.rowResult, 0);
    EXPECT_EQ(cRowDialog::made, 0);
    EXPECT_EQ(page.List().m_nLastCommand, cCtrlListBase::kListEditedInDialog);
    page.Destroy();
}

// With hideMode 1 the other window is hidden only while the row dialog runs and is visible again
// once it closes.
TEST_F(RowDialogTest, HideModeOneHidesTheOtherWindowsWhileTheDialogRuns) {
    // A second top-level dialog whose visibility is sampled from inside the row dialog's script.
    cDialog other(900, nullptr, 0, &manager);
    other.Create(0, true);
    cListPage<cRow> page(&manager, &table, &cRow::name, cListSetup());
    page.Create(0, true);
    page.hideMode = 1;
    bool hiddenWhileOpen = false;
    cRowDialog::script = [&](cRowDialog& dialog) {
        hiddenWhileOpen = !ToWidget(other.m_hWnd)->isVisible();
        dialog.Answer("B2", true);
    };
    page.SendCommand(edtest::kEditCurrent, kNotifyClick);
    EXPECT_TRUE(hiddenWhileOpen);
    EXPECT_TRUE(ToWidget(other.m_hWnd)->isVisible());
    EXPECT_EQ(page.rowResult, 1);
    EXPECT_EQ(page.Rows()[0], "B2");  // the confirmed row shows its new text
    page.Destroy();
    other.Destroy();
}
