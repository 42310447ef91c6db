/*
 * Checks how a combo bound to an integer field of the test dialog's working copy maps rows to
 * values: either row plus a minimum, or a lookup through a conversion table. Each test binds its
 * control before Create, because the dialog attaches and fills its controls in OnInitDialog. Each
 * test then drives the control through Choose, which emits activated so the dialog stores, or
 * through the control's own calls, which raise nothing to store. A value with no row shows no
 * selection and survives storing. OK copies the working copy back; Cancel leaves the record byte
 * for byte as it was.
 */
#include <QPushButton>
#include <QTimer>
#include <cstring>

#include "tests/editor/ui/bound_dialog.h"

using edtest::cFields;
using edtest::cFieldsDialog;
using edtest::kCombo;
using uitest::UiTest;

namespace {

// Nine rows, because the empty text ends the list; with a minimum of 2, row 0 stands for 2 and row
// 8 for 10.
const char* const kScale[] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
// Two rows, used with the table {0, 2}, so that row 1 stores 2.
const char* const kInherit[] = {"継承しない", "ステージパレット", ""};

using Combo32 = cCtrlCombo<int32_t>;

// Builds count rows of distinct text, for lists held in a vector rather than in an array ended by
// an empty text.
cSafeVector<std::string> Rows(int count) {
    cSafeVector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.PushBack("行" + std::to_string(i));
    return rows;
}

}  // namespace

TEST_F(UiTest, AComboWithAMinimumSelectsAndStoresByRow) {
    struct Case {
        int32_t value;
        // row is the expected selection, -1 for none: 1 lies below the minimum 2, 11 lies past row
        // 8 (value 10), and INT32_MIN shows none as well.
        int row;
    } cases[] = {{2, 0}, {10, 8}, {1, -1}, {11, -1}, {INT32_MIN, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        cFields record;
        record.pick = c.value;
        cFieldsDialog dialog(&manager, &record);
        dialog.BindCombo(dialog.m_Combos, Combo32::Param().Set(kCombo, &dialog.m_Edit.pick, kScale, 2));
        dialog.Create(0, false);
        EXPECT_EQ(dialog.Combo()->count(), 9);
        EXPECT_EQ(dialog.Combo()->currentIndex(), c.row);
        dialog.Choose(2);  // "×16": the dialog stores on the selection change
        // Row 2 plus the minimum 2 gives 4, whatever value the case started with.
        EXPECT_EQ(dialog.m_Edit.pick, 4);
        dialog.Destroy();
    }
}

TEST_F(UiTest, AComboWithAConversionTableMapsRowsThroughIt) {
    // Row i stands for table[i]; a value found nowhere in the table, such as 1, shows no row.
    const cSafeVector<int32_t> table{0, 2};
    struct Case {
        int32_t value;
        int row;
    } cases[] = {{2, 1}, {0, 0}, {1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        cFields record;
        record.pick = c.value;
        cFieldsDialog dialog(&manager, &record);
        auto& combo =
            dialog.BindCombo(dialog.m_Combos, Combo32::Param().Set(kCombo, &dialog.m_Edit.pick, kInherit, 0, &table));
        dialog.Create(0, false);
        EXPECT_EQ(dialog.Combo()->currentIndex(), c.row);
        // Neither makes sense with a table: both leave combo and value alone.
        combo.SetMin(5);
        combo.Adjust();
        EXPECT_EQ(dialog.Combo()->currentIndex(), c.row);
        EXPECT_EQ(dialog.m_Edit.pick, c.value);
        dialog.Choose(1);
        // Row 1 reads table[1] = 2 and row 0 reads table[0] = 0, whatever the starting value was.
        EXPECT_EQ(dialog.m_Edit.pick, 2);
        dialog.Choose(0);
        EXPECT_EQ(dialog.m_Edit.pick, 0);
        EXPECT_EQ(combo.PosToData(2), -1);  // no entry: the invalid value, for callers that ask
        dialog.Destroy();
    }
}

TEST_F(UiTest, ATextArrayEndsAtItsFirstEmptyTextAndAVectorKeepsEmptyRows) {
    // The array stops at its first empty text, so only "a" becomes a row; the vector below keeps
    // all three.
    const char* const shortArray[] = {"a", "", "c", ""};
    const cSafeVector<std::string> vector{"a", "", "c"};
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    auto& combo = dialog.BindCombo(dialog.m_Combos, Combo32::Param().Set(kCombo, &dialog.m_Edit.pick, shortArray, 0));
    dialog.Create(0, false);
    EXPECT_EQ(dialog.Combo()->count(), 1);
    combo.SetList(&vector);
    ASSERT_EQ(dialog.Combo()->count(), 3);
    EXPECT_EQ(dialog.Combo()->itemText(1), QString());
    // After SetList with a vector, the control holds no text-array pointer.
    EXPECT_EQ(combo.m_pTexts, nullptr);
    dialog.Destroy();
}

TEST_F(UiTest, AShorterListSelectsRowZeroAndLeavesTheValueUntilStore) {
    const cSafeVector<std::string> five = Rows(5), three = Rows(3);
    cFields record;
    record.pick = 4;
    cFieldsDialog dialog(&manager, &record);
    auto& combo = dialog.BindCombo(dialog.m_Combos, Combo32::Param().Set(kCombo, &dialog.m_Edit.pick, &five, 0));
    dialog.Create(0, false);
    // Value 4 is row 4 of five; three rows have no row 4, so SetList selects row 0 without
    // touching the value.
    EXPECT_EQ(dialog.Combo()->currentIndex(), 4);
    combo.SetList(&three);
    EXPECT_EQ(dialog.Combo()->currentIndex(), 0);
    EXPECT_EQ(dialog.m_Edit.pick, 4);
    // Store reads row 0, which with minimum 0 stores 0.
    combo.Store();
    EXPECT_EQ(dialog.m_Edit.pick, 0);
    dialog.Destroy();
}

TEST_F(UiTest, SetMinRaisesAValueBelowItAndKeepsTheRow) {
    const cSafeVector<std::string> rows = Rows(10);
    cFields record;
    record.pick = 3;
    cFieldsDialog dialog(&manager, &record);
    auto& combo = dialog.BindCombo(dialog.m_Combos, Combo32::Param().Set(kCombo, &dialog.m_Edit.pick, &rows, 0));
    dialog.Create(0, false);
    // SetMin raises the value 3 to 5 but keeps row 3 selected, and that row now reads 3 + 5 = 8.
    combo.SetMin(5);
    EXPECT_EQ(dialog.m_Edit.pick, 5);
    EXPECT_EQ(dialog.Combo()->currentIndex(), 3);
    EXPECT_EQ(combo.GetCurData(), 8);
    dialog.Destroy();
}

TEST_F(UiTest, AnEightBitComboReachesOnly128Rows) {
    // 130 rows, two more than int8_t can number from 0 upward.
    const cSafeVector<std::string> rows = Rows(130);
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    auto& combo =
        dialog.BindCombo(dialog.m_Combos8, cCtrlCombo<int8_t>::Param().Set(kCombo, &dialog.m_Edit.pick8, &rows, 0));
    dialog.Create(0, false);
    dialog.Choose(127);
    EXPECT_EQ(dialog.m_Edit.pick8, 127);
    // Row 128 does not fit int8_t: it stores -128, the same value that position -128 maps to.
    dialog.Choose(128);
    EXPECT_EQ(dialog.m_Edit.pick8, combo.PosToData(-128));
    EXPECT_EQ(dialog.m_Edit.pick8, -128);
    dialog.Destroy();
}

TEST_F(UiTest, AValueWithoutARowSurvivesStoringAndCancelLeavesTheRecordAlone) {
    const cSafeVector<std::string> rows = Rows(10);
    cFields record;
    record.pick = 50;
    cFieldsDialog dialog(&manager, &record);
    auto& combo = dialog.BindCombo(dialog.m_Combos, Combo32::Param().Set(kCombo, &dialog.m_Edit.pick, &rows, 0));
    dialog.Create(0, false);
    // 50 has no row among the ten, so the combo shows none.
    EXPECT_EQ(dialog.Combo()->currentIndex(), -1);
    EXPECT_EQ(combo.GetCurData(), -1);  // what no row stands for, for callers that ask
    combo.SetCurSel(3);                 // selecting from the program raises nothing to store
    EXPECT_EQ(dialog.m_Edit.pick, 50);
    // Selects past the ten rows. When the edit below makes the dialog store every control, pick
    // still keeps 50.
    combo.SetCurSel(50);
    dialog.Edit(edtest::kOther)->setText(QStringLiteral("7"));  // the dialog stores every control
    EXPECT_EQ(dialog.m_Edit.pick, 50);
    // OK stores the controls and copies the whole working copy to the record: the combo's 50 and
    // the other edit's 7.
    qobject_cast<QPushButton*>(ToWidget(dialog.GetDlgItem(win::IDOK)))->click();
    EXPECT_EQ(record.pick, 50);
    EXPECT_EQ(record.other, 7);

    // A byte snapshot of the record, compared after Cancel to show that no field changed.
    unsigned char before[sizeof(cFields)];
    std::memcpy(before, &record, sizeof before);
    cFieldsDialog cancelled(&manager, &record);
    cancelled.BindCombo(cancelled.m_Combos, Combo32::Param().Set(kCombo, &cancelled.m_Edit.pick, &rows, 0));
    // Queued with zero delay, so it runs inside DoModal's event loop once the dialog is up. It
    // changes the combo and the other edit, both stored into the working copy, and then presses
    // Cancel.
    QTimer::singleShot(0, [&] {
        cancelled.Choose(2);
        cancelled.Edit(edtest::kOther)->setText(QStringLiteral("8"));
        qobject_cast<QPushButton*>(ToWidget(cancelled.GetDlgItem(win::IDCANCEL)))->click();
    });
    // Cancel closes without copying the working copy back, so the record still equals the
    // snapshot.
    EXPECT_EQ(cancelled.DoModal(0), win::IDCANCEL);
    EXPECT_EQ(std::memcmp(before, &record, sizeof before), 0);
}

TEST_F(UiTest, ASixteenBitComboWithAMinimum) {
    // Three rows; with minimum 1, row 0 stands for 1 and row 2 for 3.
    const char* const three[] = {"一", "二", "三", ""};
    using Combo16 = cCtrlCombo<int16_t>;
    cFields record;
    record.pick16 = 2;
    cFieldsDialog dialog(&manager, &record);
    auto& combo =
        dialog.BindCombo(dialog.m_Combos16, Combo16::Param().Set(kCombo, &dialog.m_Edit.pick16, three, 1));
    dialog.Create(0, false);
    // Value 2 minus the minimum 1 is row 1.
    EXPECT_EQ(dialog.Combo()->currentIndex(), 1);
    dialog.Choose(2);
    EXPECT_EQ(dialog.m_Edit.pick16, 3);

    // A value before the first row shows none; filling the rows again picks the first.
    dialog.m_Edit.pick16 = 0;
    combo.Update();
    EXPECT_EQ(dialog.Combo()->currentIndex(), -1);
    combo.RefreshList();
    EXPECT_EQ(dialog.Combo()->currentIndex(), 0);
    // RefreshList changes only the selection; the value waits for a store.
    EXPECT_EQ(dialog.m_Edit.pick16, 0);

    dialog.m_Edit.pick16 = 3;
    combo.Update();
    // Value 3 sits in row 2; raising the minimum to 5 lifts the value to 5 but keeps row 2, which
    // now reads 2 + 5 = 7.
    combo.SetMin(5);
    EXPECT_EQ(dialog.m_Edit.pick16, 5);
    EXPECT_EQ(dialog.Combo()->currentIndex(), 2);
    EXPECT_EQ(combo.GetCurData(), 7);

    const cSafeVector<std::string> none;
    // An empty vector leaves no rows and no selection.
    combo.SetList(&none);
    EXPECT_EQ(dialog.Combo()->count(), 0);
    EXPECT_EQ(dialog.Combo()->currentIndex(), -1);
    const char* const emptyFirst[] = {"", "二", ""};
    // An array whose first text is empty gives no rows at all, because the list ends before "二".
    combo.SetList(emptyFirst);
    EXPECT_EQ(dialog.Combo()->count(), 0);
    dialog.Destroy();
}

TEST_F(UiTest, AnEightBitCheckStoresThePlatformStatesAndSetCheckLeavesTheValue) {
    cFields record;
    record.flag = 1;
    cFieldsDialog dialog(&manager, &record);
    dialog.m_Checks.resize(1);
    dialog.m_Checks[0].Param.Set(edtest::kCheck, &dialog.m_Edit.flag);
    auto& check = dialog.m_Checks[0].m_Ctrl;
    dialog.Create(0, false);
    // The stored 1 shows as checked.
    EXPECT_EQ(dialog.Check()->checkState(), Qt::Checked);
    dialog.Check()->click();  // checked, clear, indeterminate: the dialog stores each click
    EXPECT_EQ(dialog.m_Edit.flag, 0);
    dialog.Check()->click();
    EXPECT_EQ(dialog.Check()->checkState(), Qt::PartiallyChecked);
    // The indeterminate state stores 2.
    EXPECT_EQ(dialog.m_Edit.flag, 2);

    // SetCheck changes only the box; the field keeps 2 until Store reads the checked box as 1.
    check.SetCheck(0);
    EXPECT_EQ(dialog.Check()->checkState(), Qt::Unchecked);
    check.SetCheck(1);
    EXPECT_EQ(dialog.Check()->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.m_Edit.flag, 2);
    check.Store();
    EXPECT_EQ(dialog.m_Edit.flag, 1);

    check.SetCheck(0);
    dialog.m_Edit.flag = -1;  // any other value shows checked
    check.Update();
    EXPECT_EQ(dialog.Check()->checkState(), Qt::Checked);
    dialog.Destroy();
}
