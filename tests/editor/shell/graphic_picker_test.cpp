// The graphic cell picker, run through the modal script, and the script
// itself.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTest>

#include "editor/shell/graphic_picker.h"
#include "editor/shell/image_sheets.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/modal_script.h"

namespace {

using t4test::ModalScript;

// Finds the canvas control by its id and turns it into its Qt widget, so clicks land in canvas
// coordinates.
QWidget* Canvas(cDialog& dialog) { return ToWidget(dialog.GetDlgItem(cGraphicPickDlg::kCanvasId)); }

// Captures x and y by value, because the action runs only later, once the script meets the
// picker's dialog.
t4test::ModalAction ClickCanvas(int x, int y) {
    return [x, y](cDialog& dialog) { QTest::mouseClick(Canvas(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(x, y)); };
}

TEST(GraphicPicker, AClickAnswersTheCellUnderIt) {
    t4test::EditorContextDouble editor;
    // Cells count down each 32-dot column first, fifteen to a column: (40, 5) is column 1, row 0,
    // cell 15; (100, 200) is column 3, row 6, cell 51; (255, 479) is cell 7 x 15 + 14 = 119.
    struct Case {
        int x, y, cell;
    } cases[] = {{5, 5, 0}, {5, 40, 1}, {40, 5, 15}, {255, 479, 119}, {100, 200, 3 * 15 + 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        int16_t cell = -1;
        // The script must exist before the picker opens, and the click alone ends the dialog with
        // IDOK.
        ModalScript script({{cGraphicPickDlg::kResourceId, {ClickCanvas(c.x, c.y)}}});
        EXPECT_EQ(OpenGraphicPicker(&cell, 3, nullptr, nullptr), win::IDOK);
        EXPECT_EQ(cell, c.cell);
    }
}

TEST(GraphicPicker, TheFrameFollowsThePointerOverTheSheet) {
    t4test::EditorContextDouble editor;
    cImage& sheet = editor.Sheets().images[PickerSheet(1)];
    ASSERT_TRUE(sheet.Create(256, 480, 24));
    sheet.Fill(win::Rgb(0, 0, 200));
    int16_t cell = 7;
    ModalScript script({{cGraphicPickDlg::kResourceId, {[](cDialog& dialog) {
                             auto& picker = static_cast<cGraphicPickDlg&>(dialog);
                             // OnMouseMove takes dialog coordinates, so canvas point (40, 40) is
                             // mapped into the dialog first; it lies in column 1, row 1, which is
                             // cell 16.
                             const QPoint at = Canvas(dialog)->mapTo(ToWidget(dialog.m_hWnd), QPoint(40, 40));
                             picker.OnMouseMove(0, at.x(), at.y());
                             EXPECT_EQ(picker.CurrentCell(), 16);
                             const cImage& canvas = picker.m_Canvas.m_Ctrl.m_Canvas;
                             // The frame starts at the hovered cell's corner, (32, 32), while the
                             // inside of that cell and cell 0 keep the blue sheet.
                             EXPECT_EQ(canvas.GetPixel(32, 32), win::Rgb(255, 255, 255));  // the frame
                             EXPECT_EQ(canvas.GetPixel(48, 48), win::Rgb(0, 0, 200));      // the sheet
                             EXPECT_EQ(canvas.GetPixel(10, 10), win::Rgb(0, 0, 200));
                         },
                         t4test::CloseBox()}}});
    EXPECT_EQ(OpenGraphicPicker(&cell, 1, nullptr, nullptr), 0);
    EXPECT_EQ(cell, 7);  // closing leaves the value as it was
}

TEST(GraphicPicker, TheSpecialBitmapsHaveNoSheet) {
    t4test::EditorContextDouble editor;
    int16_t cell = 4;
    {
        // An empty script fails on any dialog. The scope ends it before the next script is made,
        // so sheet 4 returns 0 without opening the picker.
        ModalScript noDialog({});
        EXPECT_EQ(OpenGraphicPickerForSheet(&cell, 4, nullptr, nullptr), 0);
    }
    EXPECT_EQ(cell, 4);
    ModalScript script({{cGraphicPickDlg::kResourceId, {ClickCanvas(40, 5)}}});
    EXPECT_EQ(OpenGraphicPickerForSheet(&cell, 2, nullptr, nullptr), win::IDOK);
    EXPECT_EQ(cell, 15);
}

// EXPECT_NONFATAL_FAILURE passes only when its block reports a failure that holds the given text;
// the script's end checks count because the script ends inside the block.
TEST(ModalScriptTest, DialogsOutOfTurnOrNeverOpenedFailTheTest) {
    t4test::EditorContextDouble editor;
    int16_t cell = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript script({{999, {}}, {cGraphicPickDlg::kResourceId, {}}});
            EXPECT_EQ(OpenGraphicPicker(&cell, 0, nullptr, nullptr), 0);  // closed with 0 at once
        },
        "opened out of turn");
    EXPECT_NONFATAL_FAILURE({ ModalScript script({{cGraphicPickDlg::kResourceId, {}}}); }, "never opened");
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript script({{cGraphicPickDlg::kResourceId, {}}});
            EXPECT_EQ(OpenGraphicPicker(&cell, 0, nullptr, nullptr), 0);
        },
        "left open");
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript noDialog({});
            EXPECT_EQ(OpenGraphicPicker(&cell, 0, nullptr, nullptr), 0);
        },
        "opened out of turn (expected none)");
}

}  // namespace
