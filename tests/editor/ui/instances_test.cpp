/*
 * Tests that a cFieldsDialog with one bound control of each entry-vector kind writes every user
 * change into its record on OK and nothing on Cancel, that copying an entry copies its live
 * control state, and that looking up an unbound slider id reports it. BindEveryKind fills the
 * dialog's entry vectors before the dialog is created, UseEveryControl then drives each control
 * through its widget, and Press clicks OK or Cancel through the dialog's own button. The cancel
 * case runs modally, so its steps are queued on a zero-delay timer that fires inside DoModal's
 * loop; the OK case creates the dialog modelessly and acts inline.
 */
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "lib/report_log.h"
#include "tests/editor/ui/bound_dialog.h"

using namespace edtest;
using uitest::UiTest;

namespace {

// Item texts for the 16-bit combo; the OK test expects choosing index 2 to store 3 in pick16.
const char* const kKinds[] = {"一", "二", "三", ""};

// Binds one control of each kind the dialogs keep in entry vectors.
void BindEveryKind(cFieldsDialog& dialog) {
    // Sliders and checks are bound to fields of m_Edit, not of the record given to the
    // constructor; the cancel case shows the record itself stays unchanged until OK.
    cFields& edit = dialog.m_Edit;
    // Each BindEdit call passes the range, the arrow step, the spin id and the edit id; the step
    // of 0.1 is why typing 2.5 and clicking the up arrow once gives 2.6 on OK.
    dialog.BindEdit(dialog.m_Reals, &cFields::real, -10.0, 10.0, 0.1, kRealSpin, kReal);
    // The explicit int8_t is needed because the literal bounds -5 and 5 are ints; the typed -4
    // lies inside them.
    dialog.BindEdit<int8_t>(dialog.m_Chars, &cFields::chr, -5, 5, 1, kSpin, kEdit);
    // The byte edit takes 0 to 255 in steps of 1, so typing 250 and clicking the up arrow stores
    // 251.
    dialog.BindEdit<uint8_t>(dialog.m_Bytes, &cFields::byte, 0, 255, 1, kByteSpin, kByte);
    // Sliders and checks are not bound through a helper here, so their entry vectors are sized to
    // one and filled through Param directly.
    dialog.m_Sliders.resize(1);
    // Slider on level over 0 to 100 with a page of 10 (the copy test reads m_nPage as 10) and
    // kSliderEdit as its companion edit; from level 50 one PageUp gives the 60 expected on OK.
    dialog.m_Sliders[0].Param.Set(kSlider, &edit.level, 0, 100, 10, 1, kSliderEdit);
    dialog.BindCombo(dialog.m_Combos16, cCtrlCombo<int16_t>::Param().Set(kCombo, &edit.pick16, kKinds, 1));
    dialog.m_Checks.resize(1);
    dialog.m_Checks[0].Param.Set(kCheck, &edit.flag);
}

// Changes every control as the user does.
void UseEveryControl(cFieldsDialog& dialog) {
    // The text is set before the arrow is clicked, so the arrow steps from the typed value.
    dialog.Edit(kReal)->setText(QStringLiteral("2.5"));
    dialog.Arrow(+1, kRealSpin)->click();
    dialog.Edit(kEdit)->setText(QStringLiteral("-4"));
    dialog.Edit(kByte)->setText(QStringLiteral("250"));
    dialog.Arrow(+1, kByteSpin)->click();
    QTest::keyClick(dialog.Slider(), Qt::Key_PageUp);
    // Choose takes an item index; index 2 is the third text in kKinds.
    dialog.Choose(2);
    dialog.Check()->click();
}

// Clicks the QPushButton behind a command id, so the press goes through the widget's click as a
// user's would.
void Press(cFieldsDialog& dialog, int id) { qobject_cast<QPushButton*>(ToWidget(dialog.GetDlgItem(id)))->click(); }

}  // namespace

TEST_F(UiTest, EveryBindingKindReachesTheRecordOnOkAndCancelLeavesItAlone) {
    cFields record;
    record.level = 50;
    record.pick16 = 1;
    // The record is copied byte for byte so that one memcmp after Cancel covers every field
    // without listing them.
    unsigned char before[sizeof(cFields)];
    std::memcpy(before, &record, sizeof before);

    cFieldsDialog cancelled(&manager, &record);
    BindEveryKind(cancelled);
    // DoModal blocks in its own loop, so the user's actions are queued on a zero-delay timer; the
    // references the lambda captures stay valid because it fires before DoModal returns.
    QTimer::singleShot(0, [&] {
        UseEveryControl(cancelled);
        Press(cancelled, win::IDCANCEL);
    });
    // Cancel must end the modal loop with IDCANCEL and leave every byte of the record as it was,
    // although every control was changed.
    EXPECT_EQ(cancelled.DoModal(0), win::IDCANCEL);
    EXPECT_EQ(std::memcmp(before, &record, sizeof before), 0);

    // A second dialog on the same, still untouched record, created modelessly so the steps run
    // inline and OK writes at once.
    cFieldsDialog dialog(&manager, &record);
    BindEveryKind(dialog);
    dialog.Create(0, false);
    UseEveryControl(dialog);
    Press(dialog, win::IDOK);
    // Each value follows from UseEveryControl: 2.5 + 0.1, the typed -4, 250 + 1, 50 + one page of
    // 10, and combo index 2 stored as 3.
    EXPECT_DOUBLE_EQ(record.real, 2.6);
    EXPECT_EQ(record.chr, -4);
    EXPECT_EQ(record.byte, 251);
    EXPECT_EQ(record.level, 60);
    EXPECT_EQ(record.pick16, 3);
    EXPECT_EQ(record.flag, 2);  // a three-state box goes from clear to indeterminate
}

// Copying a cCtrlEntry must carry its control's live state as well as its Param: pending text, the
// handle of the attached spin or edit, and their ranges.
TEST_F(UiTest, EntriesCopyTheirControlWhole) {
    cFields record;
    record.level = 30;
    cFieldsDialog dialog(&manager, &record);
    BindEveryKind(dialog);
    dialog.Create(0, false);
    dialog.Edit(kEdit)->setText(QStringLiteral("-"));  // pending while typing

    // Copied by value after Create, so the copy must still hold the attached m_Spin handle and the
    // pending text set above.
    const cCtrlEntry<cCtrlEditVal<int8_t>> edit = dialog.m_Chars[0];
    EXPECT_EQ(edit.m_Ctrl.m_Pending, "-");
    EXPECT_EQ(edit.m_Ctrl.m_Spin.m_hWnd, dialog.GetDlgItem(kSpin));
    EXPECT_EQ(edit.m_Ctrl.m_Spin.m_Max, 5);
    EXPECT_EQ(edit.Param.spinId, kSpin);
    // The slider's companion edit handle, its range and the page size must survive the copy as
    // well.
    const cCtrlEntry<cCtrlSlider> slider = dialog.m_Sliders[0];
    EXPECT_EQ(slider.m_Ctrl.m_Edit.m_hWnd, dialog.GetDlgItem(kSliderEdit));
    EXPECT_EQ(slider.m_Ctrl.m_Edit.m_Max, 100);
    EXPECT_EQ(slider.m_Ctrl.m_nPage, 10);
    dialog.Destroy();
}

// FindCtrl on an id with no entry returns nullptr and goes through the missing-control path: one
// message box, one close-hook call and the id written to the report log.
TEST_F(UiTest, AMissingSliderIdTakesTheMissingControlPath) {
    t4test::TempFolder folder;
    // The report log must open inside the temporary folder, so the check below reads only what
    // this run wrote.
    ASSERT_EQ(InitReportLog("Report_Editor.txt"), 1);
    t4test::CloseHookCounter closes;
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    BindEveryKind(dialog);
    // A bound id finds its entry without a report; only the lookup of 4321 produces the one box
    // and one close counted below.
    EXPECT_EQ(FindCtrl(dialog.m_Sliders, kSlider), &dialog.m_Sliders[0]);
    EXPECT_EQ(FindCtrl(dialog.m_Sliders, 4321), nullptr);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(closes.count, 1);
    EXPECT_NE(folder.ReadText("Report_Editor.txt").find("4321"), std::string::npos);
}
