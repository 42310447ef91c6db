// The data-bound list: rows, numbering, hidden elements, the append row, the
// selection and the edit record that follows it, and the editing commands.
#include <QScrollBar>
#include <QTest>

#include "tests/editor/ui/list_dialog.h"

using edtest::cListPage;
using edtest::cListSetup;
using edtest::cRow;
using edtest::RowsNamed;
using uitest::UiTest;

namespace {

// Names A, B, C and onward, wrapping after Z: with 28 names the 27th is A again.
std::vector<std::string> Letters(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(std::string(1, static_cast<char>('A' + i % 26)));
    return names;
}

// The database's animation list: multi-select, numbered, 1 to 999 rows,
// element 0 hidden, with the append row.
cListSetup AnimeSetup() {
    cListSetup s;
    s.multi = 1;
    s.numbered = 1;
    s.minRows = 1;
    s.maxRows = 999;
    // hidden = 1 keeps element 0 out of the widget, so widget row 0 shows element 1.
    s.hidden = 1;
    return s;
}

// Builds dataRows + 1 elements: index 0 is the hidden one and indices 1 to dataRows are anime1
// onward, so widget row r shows anime(r + 1).
cSafeVector<cEdAnime> AnimeTable(int dataRows) {
    cSafeVector<cEdAnime> table(static_cast<std::size_t>(dataRows + 1));
    table[0].m_strName = "hidden";
    for (int i = 1; i <= dataRows; ++i) table[i].m_strName = "anime" + std::to_string(i);
    return table;
}

// Clicks a row as the user does.
template <class Page>
void ClickRow(Page& page, int row) {
    // Clicking the row's centre in the viewport makes the list send its own selection change,
    // which the page's OnCommand turns into lastRead and a reload of the other controls.
    QListWidget* list = page.Widget();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

}  // namespace

// Numbers are padded to the digit count of the data rows: 12 rows give 01, 9 give 1, 100 give 001;
// row 100 shows V because names wrap after Z (99 % 26 = 21).
TEST_F(UiTest, NumberedRowsArePaddedToTheDigitsOfTheRowCount) {
    struct Case {
        int rows;
        const char* first;
        const char* last;
    } cases[] = {{12, "01 A", "12 L"}, {9, "1 A", "9 I"}, {100, "001 A", "100 V"}};
    for (const Case& c : cases) {
        cSafeVector<cRow> table = RowsNamed(Letters(c.rows));
        cListSetup setup;
        setup.numbered = 1;
        cListPage<cRow> page(&manager, &table, &cRow::name, setup);
        page.Create(0, true);
        const auto rows = page.Rows();
        // One widget row per data element plus the append row, shown as 64 dashes, at the end.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rows + 1));
        EXPECT_EQ(rows.front(), c.first);
        EXPECT_EQ(rows[c.rows - 1], c.last);
        EXPECT_EQ(rows.back(), std::string(64, '-'));
        page.Destroy();
    }
}

// With element 0 hidden, numbering starts at 1, and the current index counts elements, so it is 1
// while the widget row is 0.
TEST_F(UiTest, HiddenLeadingElementsHaveNoRow) {
    cSafeVector<cEdAnime> table = AnimeTable(2);
    cListPage<cEdAnime> page(&manager, &table, &cEdAnime::m_strName, AnimeSetup());
    page.Create(0, true);
    EXPECT_EQ(page.Rows(), (std::vector<std::string>{"1 anime1", "2 anime2", std::string(64, '-')}));
    EXPECT_EQ(page.m_Edit.m_strName, "anime1");
    EXPECT_EQ(page.List().GetCurIndex(), 1);
    page.Destroy();

    // A table holding only the hidden element shows just the append row and has no current
    // element, -1.
    cSafeVector<cEdAnime> onlyHidden = AnimeTable(0);
    cListPage<cEdAnime> empty(&manager, &onlyHidden, &cEdAnime::m_strName, AnimeSetup());
    empty.Create(0, true);
    EXPECT_EQ(empty.Rows(), std::vector<std::string>{std::string(64, '-')});
    EXPECT_EQ(empty.List().GetCurIndex(), -1);
    empty.Destroy();
}

// For single and multi selection alike: a data row's click reads its index, while the append row's
// click reads 0, loads a default cRow into the edit record and adds no element.
TEST_F(UiTest, ClickingTheAppendRowLoadsTheDefaults) {
    for (int multi = 0; multi < 2; ++multi) {
        cSafeVector<cRow> table = RowsNamed({"A", "B"});
        table[0].value = 5;
        cListSetup setup;
        setup.multi = multi;
        cListPage<cRow> page(&manager, &table, &cRow::name, setup);
        page.Create(0, true);
        uitest::Activate(page.Widget());
        EXPECT_EQ(page.m_Edit, table[0]);
        ClickRow(page, 1);
        EXPECT_EQ(page.lastRead, 1) << multi;
        EXPECT_EQ(page.NameShown(), "B") << multi;
        ClickRow(page, 2);
        EXPECT_EQ(page.lastRead, 0) << multi;
        EXPECT_EQ(page.m_Edit, cRow()) << multi;
        EXPECT_EQ(page.NameShown(), "new");
        // -1 because the append row has no element behind it.
        EXPECT_EQ(page.List().GetCurIndex(), -1);
        EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "B"}));  // nothing written
        page.Destroy();
    }
}

// After the bound table shrinks to two elements, DataToControls moves the current row from 4 to
// the last remaining row, 1, and reloads B.
TEST_F(UiTest, UpdateMovesTheCurrentRowOntoAShrunkTable) {
    cSafeVector<cRow> table = RowsNamed({"A", "B", "C", "D", "E"});
    cListPage<cRow> page(&manager, &table, &cRow::name, cListSetup());
    page.Create(0, true);
    page.List().SetCurSel(4, 1);
    EXPECT_EQ(page.m_Edit.name, "E");
    table.resize(2);
    page.DataToControls();
    EXPECT_EQ(page.List().GetCurSel(), 1);
    EXPECT_EQ(page.m_Edit.name, "B");
    EXPECT_EQ(page.NameShown(), "B");
    // Two data rows plus the append row.
    EXPECT_EQ(page.Rows().size(), 3u);
    page.Destroy();
}

// In a multi-select list SetCurSel adds to the selection, so row 0 from OnInitDialog stays
// selected, while SelectOnly clears the others.
TEST_F(UiTest, SetCurSelAddsToAMultiSelectionAndSelectOnlyReplacesIt) {
    cSafeVector<cRow> table = RowsNamed({"A", "B", "C", "D"});
    cListSetup setup;
    setup.multi = 1;
    cListPage<cRow> page(&manager, &table, &cRow::name, setup);
    page.Create(0, true);
    page.List().SetCurSel(2, 1);
    EXPECT_EQ(page.SelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(page.List().GetCurSel(), 2);
    EXPECT_EQ(page.m_Edit.name, "C");
    page.List().SelectOnly(3, 1);
    EXPECT_EQ(page.SelectedRows(), std::vector<int>{3});
    // m_Flags has one entry per widget row including the append row, with 1 marking the selected
    // row.
    EXPECT_EQ(page.List().m_Flags, (cSafeVector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(page.m_Edit.name, "D");
    page.Destroy();
}

// Five of forty rows are shown, so the scroll bar reaches past 12; a command afterwards must leave
// the top row where the user put it.
TEST_F(UiTest, ACommandAfterScrollingKeepsTheTopRow) {
    cSafeVector<cRow> table = RowsNamed(Letters(40));
    cListSetup setup;
    setup.listHeight = 5;
    cListPage<cRow> page(&manager, &table, &cRow::name, setup);
    page.Create(0, true);
    QScrollBar* bar = page.Widget()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 12);
    bar->setValue(12);  // the user drags the scroll bar
    // Moving the scroll bar updates m_nTopRow at once.
    EXPECT_EQ(page.List().m_nTopRow, 12);
    page.List().Append();
    EXPECT_EQ(page.Names().size(), 41u);
    EXPECT_EQ(bar->value(), 12);
    EXPECT_EQ(page.List().m_nTopRow, 12);
    page.Destroy();
}

// ---- Commands on the animation list ----

TEST_F(UiTest, PasteInsertsTheCopiedRowsBeforeTheCurrentRow) {
    cSafeVector<cEdAnime> table = AnimeTable(5);
    cListPage<cEdAnime> page(&manager, &table, &cEdAnime::m_strName, AnimeSetup());
    page.Create(0, true);
    cCtrlList<cEdAnime>& list = page.List();
    list.SetCurSel(1, 1);
    list.SetCurSel(2, 1);  // rows 0 to 2 selected
    ASSERT_EQ(list.Copy(), 1);
    list.SelectOnly(2, 1);
    // Rows 0 to 2 (anime1 to anime3) were copied; pasting with row 2 current puts all three before
    // anime3.
    ASSERT_EQ(list.Paste(), 1);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"anime1", "anime2", "anime1", "anime2", "anime3", "anime3",
                                                      "anime4", "anime5"}));
    // The current row stays at 2, now the first pasted element, whose numbered text is 3 anime1.
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(page.m_Edit.m_strName, "anime1");
    EXPECT_EQ(page.Rows()[2], "3 anime1");
    EXPECT_EQ(list.m_nLastCommand, kListPaste);
    EXPECT_EQ(boxes.beeps, 0);
    page.Destroy();
}

TEST_F(UiTest, DeletingSelectedRowsKeepsTheCurrentRowOnItsElement) {
    cSafeVector<cEdAnime> table = AnimeTable(5);
    cListPage<cEdAnime> page(&manager, &table, &cEdAnime::m_strName, AnimeSetup());
    page.Create(0, true);
    cCtrlList<cEdAnime>& list = page.List();
    list.SelectOnly(1, 1);
    list.SetCurSel(3, 1);
    // Rows 1 and 3 are selected with 3 current; after both are removed, the current row drops by
    // the one deleted row above it to 2, which now holds anime5.
    ASSERT_EQ(list.Delete(-1, 0), 1);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"anime1", "anime3", "anime5"}));
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(page.m_Edit.m_strName, "anime5");
    // Only the new current row stays selected; three data rows plus the append row give four
    // flags.
    EXPECT_EQ(list.m_Flags, (cSafeVector<int>{0, 0, 1, 0}));
    EXPECT_EQ(page.SelectedRows(), std::vector<int>{2});
    page.Destroy();
}

// Each refused command returns 0, beeps once and leaves both the working table and the unapplied
// edit record unchanged; the setup allows 1 to 999 data rows.
TEST_F(UiTest, RefusedCommandsBeepAndChangeNothing) {
    struct Case {
        const char* what;
        int dataRows;
        int clipboard;  // rows copied first (rows 0 to n - 1)
        std::function<int(cCtrlList<cEdAnime>&)> command;
    } cases[] = {
        {"append at the maximum", 999, 0, [](cCtrlList<cEdAnime>& l) { return l.Append(); }},
        {"insert at the maximum", 999, 0, [](cCtrlList<cEdAnime>& l) { return l.Insert(); }},
        {"paste at the maximum", 999, 3, [](cCtrlList<cEdAnime>& l) { return l.Paste(); }},
        {"delete at the minimum", 1, 0, [](cCtrlList<cEdAnime>& l) { return l.Delete(-1, 0); }},
        {"cut at the minimum", 1, 0, [](cCtrlList<cEdAnime>& l) { return l.Cut(); }},
        {"count below the minimum", 3, 0, [](cCtrlList<cEdAnime>& l) { return l.SetCount(0); }},
        {"count above the maximum", 3, 0, [](cCtrlList<cEdAnime>& l) { return l.SetCount(1000); }},
    };
    for (const Case& c : cases) {
        cSafeVector<cEdAnime> table = AnimeTable(c.dataRows);
        cListPage<cEdAnime> page(&manager, &table, &cEdAnime::m_strName, AnimeSetup());
        page.Create(0, true);
        cCtrlList<cEdAnime>& list = page.List();
        // Rows 1 to n - 1 are added to the selection of row 0, so Copy takes n rows.
        for (int i = 1; i < c.clipboard; ++i) list.SetCurSel(i, 1);
        if (c.clipboard) {
            ASSERT_EQ(list.Copy(), 1);
        }
        list.SelectOnly(0, 1);
        // An edit to m_Edit that has not been applied; a refused command must not overwrite it.
        page.m_Edit.m_nSampleNo = 77;  // an edit not yet applied
        const cSafeVector<cEdAnime> before = page.m_Working;
        const int beeps = boxes.beeps;
        EXPECT_EQ(c.command(list), 0) << c.what;
        EXPECT_EQ(boxes.beeps, beeps + 1) << c.what;
        EXPECT_TRUE(page.m_Working == before) << c.what;
        EXPECT_EQ(page.m_Edit.m_strName, "anime1") << c.what;
        EXPECT_EQ(page.m_Edit.m_nSampleNo, 77) << c.what;
        page.Destroy();
    }
}

// A paste is all or nothing: three copied rows do not fit with 998 of 999 taken, so nothing is
// inserted, while one row does fit.
TEST_F(UiTest, APastePastTheMaximumIsRefusedWhole) {
    cSafeVector<cEdAnime> table = AnimeTable(998);
    cListPage<cEdAnime> page(&manager, &table, &cEdAnime::m_strName, AnimeSetup());
    page.Create(0, true);
    cCtrlList<cEdAnime>& list = page.List();
    list.SetCurSel(1, 1);
    list.SetCurSel(2, 1);
    ASSERT_EQ(list.Copy(), 1);
    ASSERT_EQ(list.m_Clipboard.Size(), 3);
    const cSafeVector<cEdAnime> before = page.m_Working;
    EXPECT_EQ(list.Paste(), 0);  // 998 + 3 would pass 999
    EXPECT_EQ(boxes.beeps, 1);
    EXPECT_TRUE(page.m_Working == before);
    list.SelectOnly(1, 1);
    ASSERT_EQ(list.Copy(), 1);
    EXPECT_EQ(list.Paste(), 1);  // 998 + 1 fits
    // DataRows counts the elements after the hidden one: 998 + 1 = 999.
    EXPECT_EQ(list.DataRows(), 999);
    EXPECT_EQ(boxes.beeps, 1);
    page.Destroy();
}

// SetCount grows the table with default elements, whose names are empty, and keeps the current
// row; shrinking past the current row moves it to row 0, and the hidden element 0 is kept.
TEST_F(UiTest, SetCountResizesWithDefaultsAndFollowsTheCurrentRow) {
    cSafeVector<cEdAnime> table = AnimeTable(5);
    cListPage<cEdAnime> page(&manager, &table, &cEdAnime::m_strName, AnimeSetup());
    page.Create(0, true);
    cCtrlList<cEdAnime>& list = page.List();
    list.SelectOnly(4, 1);
    ASSERT_EQ(list.SetCount(7), 1);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"anime1", "anime2", "anime3", "anime4", "anime5", "", ""}));
    EXPECT_EQ(page.m_Edit.m_strName, "anime5");
    ASSERT_EQ(list.SetCount(2), 1);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"anime1", "anime2"}));
    EXPECT_EQ(page.m_Edit.m_strName, "anime1");  // the current row went: row 0
    EXPECT_EQ(page.m_Working[0].m_strName, "hidden");
    page.Destroy();
}

// A single-select list goes through Cut, Insert on the append row, Clear and Paste, with the
// current row and the edit record following each command.
TEST_F(UiTest, SingleSelectCutInsertAndClear) {
    cSafeVector<cRow> table = RowsNamed({"A", "B", "C"});
    cListPage<cRow> page(&manager, &table, &cRow::name, cListSetup());
    page.Create(0, true);
    cCtrlList<cRow>& list = page.List();

    list.SetCurSel(2, 1);
    // Cutting the last data row moves the current row up to B.
    ASSERT_EQ(list.Cut(), 1);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(page.m_Edit.name, "B");
    EXPECT_EQ(list.m_nLastCommand, kListCut);

    list.SetCurSel(2, 1);  // the append row
    // Insert on the append row puts a default element in its place, so the new row is last, at
    // index 2.
    ASSERT_EQ(list.Insert(), 1);
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"A", "B", "new"}));
    EXPECT_EQ(list.GetCurIndex(), 2);

    page.m_Working[0].value = 9;
    list.SetCurSel(0, 1);
    ASSERT_EQ(list.Clear(), 1);
    EXPECT_EQ(page.m_Working[0], cRow());
    EXPECT_EQ(page.m_Edit, cRow());

    list.SetCurSel(1, 1);
    ASSERT_EQ(list.Paste(), 1);  // the cut row
    // Clear left row 0 as new, and the cut C goes in before row 1 (B) and becomes current.
    EXPECT_EQ(page.Names(), (std::vector<std::string>{"new", "C", "B", "new"}));
    EXPECT_EQ(page.m_Edit.name, "C");
    page.Destroy();
}

// Cutting the only data row leaves just the append row, so the edit record holds defaults and
// Copy, having no element, is refused with a beep.
TEST_F(UiTest, CuttingTheOnlyRowLeavesTheDefaultsAndNoCurrentRow) {
    cSafeVector<cRow> table = RowsNamed({"A"});
    cListPage<cRow> page(&manager, &table, &cRow::name, cListSetup());
    page.Create(0, true);
    cCtrlList<cRow>& list = page.List();
    ASSERT_EQ(page.m_Edit.name, "A");
    ASSERT_EQ(list.Cut(), 1);
    EXPECT_TRUE(page.Names().empty());
    EXPECT_EQ(page.m_Edit, cRow());
    EXPECT_EQ(list.GetCurIndex(), -1);
    EXPECT_EQ(list.Copy(), 0);  // the append row has nothing to copy
    EXPECT_EQ(boxes.beeps, 1);
    page.Destroy();
}

// The page edits m_Working and writes it back to the bound table only on OK: an append is lost on
// Cancel, while a rename arrives on OK.
TEST_F(UiTest, StoreWritesTheWorkingTableBackOnlyOnOk) {
    cSafeVector<cRow> table = RowsNamed({"A", "B"});
    {
        cListPage<cRow> page(&manager, &table, &cRow::name, cListSetup());
        page.Create(0, true);
        page.List().Append();
        page.SendCommand(win::IDCANCEL, kNotifyClick);
        EXPECT_EQ(table.Size(), 2);
    }
    cListPage<cRow> page(&manager, &table, &cRow::name, cListSetup());
    page.Create(0, true);
    page.List().SetCurSel(1, 1);
    SetWidgetText(page.GetDlgItem(edtest::kName), "B2");  // applied to the row at once
    EXPECT_EQ(page.Rows()[1], "B2");
    // The rename has reached the widget row but not yet the bound table.
    EXPECT_EQ(table[1].name, "B");
    page.SendCommand(win::IDOK, kNotifyClick);
    EXPECT_EQ(table[1].name, "B2");
}
