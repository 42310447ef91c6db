// The stage map's drawing, probed on the canvas: the layers' icons, the
// grid, the guide lines, the cursor and the tools' previews, the status
// text, and a map with no stage.
#include <gtest/gtest.h>

#include <QLabel>
#include <QString>

#include "editor/shell/object_icons.h"
#include "lib/ui/image.h"
#include "tests/editor/app/map_fixture.h"
#include "tests/editor/shell/map_sheets.h"

namespace {

using t4test::CellColour;

// The probes compare raw canvas values with these colours for the grid, the centre lines, the
// limit lines, the cursor frame and the selection frame; 0 is a dot nothing was drawn on.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kCentre = 0xFF4020;
constexpr uint32_t kLimit = 0x20FF40;
constexpr uint32_t kCursor = 0x8000FF;
constexpr uint32_t kSelection = 0xFF0080;

class MapPaint : public t4test::MapTest {
public:
    // Each test starts on a 20×15 stage of 32-dot cells, which fills the 640-dot-wide view, so
    // stage cell n is probed at x = 32n plus an offset inside the cell.
    MapPaint() {
        t4test::UseTestSheets(editor.Sheets());
        NewStage(20, 15);
        Cursor() = {10, 10, 0, 0};  // away from the probes
    }
    uint32_t At(int x, int y) { return main->Canvas().GetRaw(x, y); }
    void Paint() { main->OnPaint(); }
};

// Cells are 32 dots, so cells 0 to 4 are probed at x 8, 48, 80, 112 and 144; the item is probed at
// (24, 8), inside cell 0's top-right quarter, where its mini icon sits over the block.
TEST_F(MapPaint, TheLayersShowTheirIcons) {
    stage.m_BlockLayer[Cell(0, 0)].m_GraphicNo = 17;
    stage.m_ItemLayer[Cell(0, 0)].m_GraphicNo = 16;
    cEdChara& chara = stage.m_CharaLayer[Cell(1, 0)];
    chara.m_GraphicSource = 1;
    chara.m_GraphicNo = 2;
    chara.m_GraphicShift = 3;
    chara.m_FacesRight = 1;
    cEdBlock& mirrored = stage.m_BlockLayer[Cell(2, 0)];
    mirrored.m_GraphicSource = 1;
    mirrored.m_GraphicNo = 1;
    mirrored.m_Frames = 25;
    cEdBlock& large = stage.m_BlockLayer[Cell(3, 0)];
    large.m_GraphicSource = 4;
    large.m_GraphicNo = 1;
    large.m_Frames = 7;
    editor.Database().m_vBmpCharaExc.resize(2);
    editor.Database().m_vBmpCharaExc[1].m_bGiant = 1;
    editor.Database().m_vBmpCharaExc[1].m_nGiantScale = 3;
    t4test::MakeCharaBitmap(editor.CharaBitmaps(), 2, 96);
    cEdBlock& damaged = stage.m_BlockLayer[Cell(4, 0)];
    damaged.m_GraphicSource = 1;
    damaged.m_GraphicNo = 300;
    Paint();
    EXPECT_EQ(At(8, 16), CellColour(kSheetBlocks, 1, 2)) << "the full block";
    EXPECT_EQ(At(24, 8), CellColour(kSheetItemsMini, 2, 1)) << "the mini item in the top-right quarter";
    EXPECT_EQ(At(48, 16), CellColour(CharaSheet(0, true), 3, 2)) << "a chara facing 1";
    EXPECT_EQ(At(80, 16), CellColour(CharaSheet(0, true), 5, 1)) << "a block of kind 1, column 25";
    EXPECT_EQ(At(112, 16), CellColour(100 + 2, 2, 1)) << "a large cell of scale 3";
    EXPECT_EQ(At(144, 16), 0u) << "damaged data draws nothing";

    // The view starts at the scroll position.
    main->m_nScrollX = 2;
    // With m_nScrollX at 2, the view's first column is stage column 2, so the block probed at x 80
    // before now shows at x 16.
    Paint();
    EXPECT_EQ(At(16, 16), CellColour(CharaSheet(0, true), 5, 1));
}

// The limits are columns 0 to 5 and rows 2 to 3. The grid line is on each cell's left dot, so 64
// is white and 65 black. The centre lines are 16 dots either side of the view's middle: 304 and
// 336 across, and 224 and 256 down.
TEST_F(MapPaint, GridAndGuideLines) {
    stage.m_UseScrollMinX = 1;
    stage.m_ScrollMinX = 0;
    stage.m_UseScrollMaxX = 1;
    stage.m_ScrollMaxX = 5;
    stage.m_UseScrollMinY = 1;
    stage.m_ScrollMinY = 2;
    stage.m_UseScrollMaxY = 1;
    stage.m_ScrollMaxY = 3;
    Paint();
    EXPECT_EQ(At(64, 100), kWhite);
    EXPECT_EQ(At(65, 100), 0u);
    EXPECT_EQ(At(639, 100), kWhite) << "the view's right edge";
    EXPECT_EQ(At(304, 100), kCentre);
    EXPECT_EQ(At(336, 100), kCentre);
    EXPECT_EQ(At(100, 224), kCentre);
    EXPECT_EQ(At(100, 256), kCentre);
    // The right limit cell 5 ends at 6·32 = 192, so its line is probed at 193. Row limits 2 and 3
    // are probed at 63 = 2·32 − 1 and 129 = 4·32 + 1.
    EXPECT_EQ(At(193, 100), kLimit) << "just right of the right limit cell";
    EXPECT_EQ(At(0, 100), kWhite) << "the left limit at cell 0 lies outside the view";
    EXPECT_EQ(At(100, 63), kLimit);
    EXPECT_EQ(At(100, 129), kLimit);
    // Scrolled, the limits move and the centre lines stay.
    main->m_nScrollX = 1;
    Paint();
    // Scrolled one column, the right limit's line moves one cell left, from 193 to 161, while the
    // centre lines stay at the view's middle.
    EXPECT_EQ(At(161, 100), kLimit);
    EXPECT_EQ(At(304, 100), kCentre);
}

TEST_F(MapPaint, AStageNarrowerThanTheViewShowsBlackBeyondIt) {
    // A 10-column stage ends at x 320. Cell 9 still draws at 9·32 + 8 and cell 10 is black, but
    // the grid line at 352 is still white.
    NewStage(10, 15);
    for (int x = 0; x < 10; ++x) stage.m_BlockLayer[Cell(x, 0)].m_GraphicNo = 1;
    Paint();
    EXPECT_EQ(At(9 * 32 + 8, 16), CellColour(kSheetBlocks, 0, 1));
    EXPECT_EQ(At(10 * 32 + 8, 16), 0u);
    EXPECT_EQ(At(11 * 32, 100), kWhite) << "the grid covers the whole view";
}

TEST_F(MapPaint, WithoutAStageTheMapIsBlackAndSaysNothing) {
    stage.m_BlockLayer[Cell(0, 0)].m_GraphicNo = 17;
    doc.m_bOpen = 0;
    Paint();
    const cImage& canvas = main->Canvas();
    bool black = true;
    // The inner break only leaves the row; the outer loop's test of black then stops the scan at
    // the first lit dot.
    for (int y = 0; y < canvas.Height() && black; ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.GetRaw(x, y) != 0) {
                black = false;
                break;
            }
    EXPECT_TRUE(black);
    auto* label = qobject_cast<QLabel*>(ToWidget(main->m_hStatusBar));
    ASSERT_NE(label, nullptr);
    // With no stage, painting also leaves the status label empty instead of naming a cell.
    EXPECT_TRUE(label->text().isEmpty());
}

TEST_F(MapPaint, TheStatusBarShowsTheCursorCell) {
    // The label is emptied first, so any text found afterwards can only come from this paint.
    main->SetStatusText(std::string());
    Cursor() = {3, 4, 96, 128};
    Paint();
    auto* label = qobject_cast<QLabel*>(ToWidget(main->m_hStatusBar));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("座標 (3,4)"));
}

TEST_F(MapPaint, TheCursorShowsTheToolInUse) {
    // A 2×1 brush at cell (1,1) is probed at x 72 on the frame's top edge, inside the second brush
    // column. The inside of the first cell at (48, 48) stays black.
    BlockBrush(2, 1, {17, 18});
    Cursor() = {1, 1, 32, 32};
    Paint();
    EXPECT_EQ(At(32 + 40, 32), kCursor) << "the pen's frame is as wide as the brush";
    EXPECT_EQ(At(32 + 16, 48), 0u);

    // A line being dragged shows the brush along it, and all three brushes with Shift.
    doc.SetTool(kToolLine);
    // The item brush gets two entries and only the second is set, so an item icon draws only on
    // the line's second cell.
    doc.m_Brush.items.assign(2, cEdItem());
    doc.m_Brush.items[1].m_GraphicNo = 16;
    doc.m_LineStart = {1, 1};
    doc.m_bDragging = 1;
    // Dragging from (1,1) to (3,1), cell 1 takes brush column 0 and cell 2 takes column 1. Cell 3
    // wraps back to column 0, because the brush is 2 wide.
    Cursor() = {3, 1, 96, 32};
    main->m_Cursor.buttons.left = 1;
    shift = true;
    Paint();
    EXPECT_EQ(At(48, 48), CellColour(kSheetBlocks, 1, 2));
    EXPECT_EQ(At(80, 48), CellColour(kSheetBlocks, 1, 3));
    EXPECT_EQ(At(88, 40), CellColour(kSheetItemsMini, 2, 1)) << "the item brush's mini icon";
    EXPECT_EQ(At(112, 48), CellColour(kSheetBlocks, 1, 2)) << "the column wraps";
    shift = false;

    // The rectangle preview tiles the brush from its top-left corner.
    doc.SetTool(kToolRect);
    // Anchor (3,3) and cursor (1,2) give the top-left corner (1,2). Tiling from there puts column
    // 0 at x 48 and column 1 at x 80; at cell (3,3) it is column 0 again.
    doc.m_RectAnchor = {3, 3};
    Cursor() = {1, 2, 32, 64};
    doc.m_RectSize = {3, 2};
    Paint();
    EXPECT_EQ(At(48, 80), CellColour(kSheetBlocks, 1, 2));
    EXPECT_EQ(At(80, 80), CellColour(kSheetBlocks, 1, 3));
    EXPECT_EQ(At(112, 112), CellColour(kSheetBlocks, 1, 2));

    // A selection's frame is pink.
    main->m_Cursor.buttons.left = 0;
    // The selection from (5,5) to (6,6) spans x 160 to 224. The probes hit its top edge at (176,
    // 160) and its right edge at (224, 200).
    doc.m_nMode = kModeSelection;
    doc.m_SelAnchor = {5, 5};
    Cursor() = {6, 6, 192, 192};
    Paint();
    EXPECT_EQ(At(160 + 16, 160), kSelection);
    EXPECT_EQ(At(224, 200), kSelection);
}

}  // namespace
