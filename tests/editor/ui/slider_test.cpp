/*
 * Tests a slider bound to a dialog field. The bound value sets its position, and its range comes
 * from the bind. Key presses and drags copy the position into an optional companion edit but leave
 * the field alone. Store writes the slider's own position whatever the edit says. Enable and
 * Destroy act on both widgets. The second test binds no companion, so the edit beside it stays
 * empty.
 */
#include <QTest>

#include "tests/editor/ui/bound_dialog.h"

using edtest::cFields;
using edtest::cFieldsDialog;
using edtest::kSlider;
using edtest::kSliderEdit;
using uitest::UiTest;

namespace {

// Binds one slider to m_Edit.level; resizing first makes index 0 exist before Param.Set writes to
// it.
cCtrlSlider& BindSlider(cFieldsDialog& dialog, uint16_t companion) {
    dialog.m_Sliders.resize(1);
    // The tests treat 30 as the page step and 1 as the line step: PageUp from 7 reaches 37, then
    // Right reaches 38.
    dialog.m_Sliders[0].Param.Set(kSlider, &dialog.m_Edit.level, 0, 255, 30, 1, companion);
    return dialog.m_Sliders[0].m_Ctrl;
}

}  // namespace

TEST_F(UiTest, ASliderLeadsItsCompanionAndStoresItsOwnPosition) {
    cFields record;
    record.level = 100;
    cFieldsDialog dialog(&manager, &record);
    cCtrlSlider& slider = BindSlider(dialog, kSliderEdit);
    dialog.Create(0, false);
    QSlider* bar = dialog.Slider();
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(dialog.Text(kSliderEdit), "100");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 255);

    dialog.m_Edit.level = 7;
    // Update pulls the field's new value into both the bar and the companion text.
    slider.Update();
    EXPECT_EQ(bar->value(), 7);
    EXPECT_EQ(dialog.Text(kSliderEdit), "7");

    QTest::keyClick(bar, Qt::Key_PageUp);  // a page
    EXPECT_EQ(bar->value(), 37);
    EXPECT_EQ(dialog.Text(kSliderEdit), "37");
    QTest::keyClick(bar, Qt::Key_Right);  // a line
    EXPECT_EQ(dialog.Text(kSliderEdit), "38");
    EXPECT_EQ(dialog.m_Edit.level, 7);  // moves store nothing by themselves

    // Dragging the handle updates the number as it goes.
    bar->setSliderDown(true);
    bar->setSliderPosition(200);
    EXPECT_EQ(dialog.Text(kSliderEdit), "200");
    bar->setSliderDown(false);

    // The edit's text is not what Store reads: with the handle left at 200, the field becomes 200,
    // not 5.
    dialog.Edit(kSliderEdit)->setText(QStringLiteral("5"));
    slider.Store();
    EXPECT_EQ(dialog.m_Edit.level, 200);

    slider.Enable(false);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(dialog.Edit(kSliderEdit)->isEnabled());

    // Closing forgets both widgets.
    dialog.Destroy();
    EXPECT_EQ(slider.m_hWnd, nullptr);
    EXPECT_EQ(slider.m_Edit.m_hWnd, nullptr);
}

TEST_F(UiTest, ASliderWithoutACompanionWorksAlone) {
    cFields record;
    record.level = 40;
    cFieldsDialog dialog(&manager, &record);
    cCtrlSlider& slider = BindSlider(dialog, 0);
    dialog.Create(0, false);
    QSlider* bar = dialog.Slider();
    EXPECT_EQ(bar->value(), 40);
    QTest::keyClick(bar, Qt::Key_PageDown);
    // PageDown moves one page of 30 down: 40 - 30 = 10.
    EXPECT_EQ(bar->value(), 10);
    slider.Store();
    EXPECT_EQ(dialog.m_Edit.level, 10);
    EXPECT_EQ(dialog.Text(kSliderEdit), "");  // the edit beside it is nobody's
    dialog.Destroy();
}
