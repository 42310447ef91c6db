// The stage map's tools: what the pen, line, rectangle and fill paint and
// where, the right-button selection with its keys, undo of the edits, the
// double click that picks an object to edit, and drags beyond the view.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "editor/app/editor_loop.h"
#include "lib/app_hooks.h"
#include "lib/frame_timer.h"
#include "tests/editor/app/map_fixture.h"

namespace {

using t4test::MapTest;

TEST_F(MapTest, ToolsPaintTheBrushWhereThePartsSay) {
    struct Case {
        const char* name;
        std::function<void(MapTest&)> run;
        std::function<void(MapTest&)> check;
    };
    auto tool = [](MapTest& t, int number) { t.doc.SetTool(number); };
    const std::vector<Case> cases = {
        {"a line steps one cell a round with the next brush column",
         [&](MapTest& t) {
             tool(t, kToolLine);
             t.BlockBrush(4, 1, {1, 2, 3, 4});
             t.LeftDrag(0, 0, 3, 1);
         },
         [](MapTest& t) {
             EXPECT_EQ(t.BlockRow(0, 0, 3), (std::vector<int>{1, 2, 0, 0}));
             EXPECT_EQ(t.BlockRow(1, 0, 3), (std::vector<int>{0, 0, 3, 4}));
         }},
        {"a click without movement paints its cell with column 0, then 1",
         [&](MapTest& t) {
             tool(t, kToolLine);
             t.BlockBrush(3, 1, {1, 2, 3});
             t.LeftDrag(5, 5, 5, 5);
         },
         [](MapTest& t) {
             EXPECT_EQ(t.Block(5, 5), 2);
             EXPECT_EQ(t.BlockRow(5, 4, 6), (std::vector<int>{0, 2, 0}));
         }},
        {"a line stops after 200 cells",
         [&](MapTest& t) {
             t.NewStage(250, 15);
             tool(t, kToolLine);
             t.BlockBrush(1, 1, {7});
             t.doc.m_LineStart = {0, 0};
             t.doc.m_bDragging = 1;
             t.Cursor() = {249, 0, 0, 0};
             t.main->LineTool(eMapMouse::LeftUp, 0);
         },
         [](MapTest& t) {
             EXPECT_EQ(t.Block(199, 0), 7);
             EXPECT_EQ(t.Block(200, 0), 0);
             EXPECT_EQ(t.Block(0, 0), 7);
         }},
        {"a fill tiles the brush around the clicked cell",
         [&](MapTest& t) {
             t.NewStage(4, 4);
             tool(t, kToolFill);
             t.BlockBrush(2, 2, {1, 2, 3, 4});
             t.Send(eMapMouse::LeftDown, 1, 2, win::MK_LBUTTON);
         },
         [](MapTest& t) {
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 4; ++x)
                     EXPECT_EQ(t.Block(x, y), 1 + (x + 1) % 2 + 2 * (y % 2)) << x << "," << y;
         }},
        {"a rectangle dragged up and left is tiled from its top-left",
         [&](MapTest& t) {
             tool(t, kToolRect);
             t.BlockBrush(2, 2, {1, 2, 3, 4});
             t.LeftDrag(3, 3, 0, 0);
         },
         [](MapTest& t) {
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 4; ++x) EXPECT_EQ(t.Block(x, y), 1 + x % 2 + 2 * (y % 2)) << x << "," << y;
             EXPECT_EQ(t.Block(4, 0), 0);
         }},
        {"a pen stamp stops at the stage's edges",
         [&](MapTest& t) {
             t.NewStage(6, 5);
             tool(t, kToolPen);
             t.BlockBrush(3, 2, {1, 2, 3, 4, 5, 6});
             t.Send(eMapMouse::LeftDown, 4, 4, win::MK_LBUTTON);
         },
         [](MapTest& t) {
             EXPECT_EQ(t.BlockRow(4, 3, 5), (std::vector<int>{0, 1, 2}));
             EXPECT_EQ(t.Block(4, 3), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewStage(20, 15);
        doc.m_nLayer = 0;
        for (cEdBlock& b : stage.m_BlockLayer) b = cEdBlock();
        c.run(*this);
        c.check(*this);
        EXPECT_EQ(doc.m_bDragging, 0);
        EXPECT_EQ(doc.m_bModified, 1);
    }
}

TEST_F(MapTest, ShiftMakesTheSelectionAndThePenReachAllThreeLayers) {
    NewStage(20, 15);
    stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo = 3;
    stage.m_CharaLayer[Cell(2, 1)].m_GraphicNo = 4;
    stage.m_ItemLayer[Cell(1, 2)].m_GraphicNo = 5;
    shift = true;
    RightDrag(1, 1, 2, 2);
    EXPECT_EQ(doc.m_nBrushW, 2);
    EXPECT_EQ(doc.m_nBrushH, 2);
    EXPECT_EQ(editor.EntryEdit().entryNo, -1);
    EXPECT_EQ(doc.m_nMode, 0) << "the release ends the selection";
    ASSERT_EQ(doc.m_Brush.blocks.size(), 4u);
    ASSERT_EQ(doc.m_Brush.charas.size(), 4u);
    ASSERT_EQ(doc.m_Brush.items.size(), 4u);
    EXPECT_EQ(doc.m_Brush.blocks[0].m_GraphicNo, 3);
    EXPECT_EQ(doc.m_Brush.charas[1].m_GraphicNo, 4);
    EXPECT_EQ(doc.m_Brush.items[2].m_GraphicNo, 5);

    Send(eMapMouse::LeftDown, 10, 5, win::MK_LBUTTON);
    EXPECT_EQ(Block(10, 5), 3);
    EXPECT_EQ(Chara(11, 5), 4);
    EXPECT_EQ(Item(10, 6), 5);

    // Without Shift only the current layer's brush is taken.
    shift = false;
    doc.m_Brush.charas.assign(1, cEdChara());
    RightDrag(10, 5, 11, 6);
    EXPECT_EQ(doc.m_Brush.blocks.size(), 4u);
    EXPECT_EQ(doc.m_Brush.charas.size(), 1u);
}

TEST_F(MapTest, ASelectionPastTheRightEdgeLeavesDefaultRecords) {
    NewStage(20, 15);
    stage.m_BlockLayer[Cell(19, 0)].m_GraphicNo = 8;
    stage.m_BlockLayer[Cell(19, 0)].m_Name = "edge";
    doc.m_nMode = kModeSelection;
    doc.m_SelAnchor = {18, 0};
    Cursor() = {21, 1, 0, 0};
    main->CopySelectionToBrush();
    ASSERT_EQ(doc.m_Brush.blocks.size(), 8u);
    EXPECT_EQ(doc.m_Brush.blocks[1].m_Name, "edge");
    for (int i : {2, 3, 6, 7}) EXPECT_TRUE(doc.m_Brush.blocks[static_cast<std::size_t>(i)] == cEdBlock()) << i;
    main->ClearSelection();
    EXPECT_EQ(Block(19, 0), 0);
}

TEST_F(MapTest, APlayerPaintedOverStaysOnTheStage) {
    NewStage(20, 15);
    doc.m_nLayer = 1;
    cEdChara player;
    player.m_GraphicNo = 1;
    player.m_Control = 0;
    stage.m_CharaLayer[Cell(0, 0)].m_GraphicNo = 2;
    stage.m_CharaLayer[Cell(3, 0)] = player;
    cEdChara enemy;
    enemy.m_GraphicNo = 9;
    doc.m_nBrushW = doc.m_nBrushH = 1;
    doc.m_Brush.charas.assign(1, enemy);
    Send(eMapMouse::LeftDown, 3, 0, win::MK_LBUTTON);
    EXPECT_EQ(Chara(3, 0), 9);
    EXPECT_TRUE(stage.m_CharaLayer[Cell(1, 0)].IsHero()) << "the first free chara cell";
    EXPECT_EQ(Chara(0, 0), 2);
}

TEST_F(MapTest, SelectionKeysCutClearAndTurn) {
    NewStage(20, 15);
    doc.m_nLayer = 1;
    for (int x = 0; x < 3; ++x) {
        cEdChara& c = stage.m_CharaLayer[Cell(x, 0)];
        c.m_GraphicNo = static_cast<int16_t>(x + 1);
        c.m_FacesRight = 0;
        c.m_bbInherit.assign(cEdChara::kGroupCount, 0);
    }
    stage.m_CharaLayer[Cell(1, 0)].m_bbInherit[5] = 1;  // its facing is inherited

    // R during the selection turns the charas whose facing is their own.
    Send(eMapMouse::RightDown, 0, 0, win::MK_RBUTTON);
    Send(eMapMouse::Move, 2, 0, win::MK_RBUTTON);
    main->SelectionKey('R');
    EXPECT_EQ(stage.m_CharaLayer[Cell(0, 0)].m_FacesRight, 1);
    EXPECT_EQ(stage.m_CharaLayer[Cell(1, 0)].m_FacesRight, 0);
    EXPECT_EQ(stage.m_CharaLayer[Cell(2, 0)].m_FacesRight, 1);
    EXPECT_EQ(doc.m_nMode, kModeSelection) << "the selection goes on";

    // D empties the cells into the brush and ends the selection; one undo restores them.
    main->SelectionKey('D');
    EXPECT_EQ(doc.m_nMode, 0);
    EXPECT_EQ(Chara(0, 0) + Chara(1, 0) + Chara(2, 0), 0);
    ASSERT_EQ(doc.m_Brush.charas.size(), 3u);
    EXPECT_EQ(doc.m_Brush.charas[2].m_GraphicNo, 3);
    EXPECT_EQ(doc.m_Brush.charas[2].m_FacesRight, 1);
    Send(eMapMouse::RightUp, 2, 0);
    main->SelectionKey('Q');  // no selection: nothing
    EXPECT_EQ(doc.m_nUndo, 2);
    doc.Undo(stage);
    EXPECT_EQ(Chara(0, 0), 1);
    EXPECT_EQ(Chara(2, 0), 3);
    EXPECT_EQ(stage.m_CharaLayer[Cell(2, 0)].m_FacesRight, 1);

    // Q clears and the selection goes on: the release copies the cleared cells.
    Send(eMapMouse::RightDown, 0, 0, win::MK_RBUTTON);
    main->SelectionKey('Q');
    EXPECT_EQ(Chara(0, 0), 0);
    Send(eMapMouse::RightUp, 0, 0);
    EXPECT_EQ(doc.m_Brush.charas[0].m_GraphicNo, 0);
}

TEST_F(MapTest, PenEditsAreUndoneAndRedone) {
    NewStage(20, 15, 2);
    BlockBrush(1, 1, {5});
    for (int x = 0; x < 3; ++x) {
        Send(eMapMouse::LeftDown, x, 0, win::MK_LBUTTON);
        Send(eMapMouse::LeftUp, x, 0);
    }
    doc.Undo(stage);
    doc.Undo(stage);
    EXPECT_EQ(BlockRow(0, 0, 2), (std::vector<int>{5, 0, 0}));
    doc.Undo(stage);
    EXPECT_EQ(BlockRow(0, 0, 2), (std::vector<int>{5, 0, 0}));
    doc.Redo(stage);
    EXPECT_EQ(BlockRow(0, 0, 2), (std::vector<int>{5, 5, 0}));
    // An edit after an undo leaves nothing to redo.
    Send(eMapMouse::LeftDown, 9, 9, win::MK_LBUTTON);
    EXPECT_EQ(doc.m_nRedo, 0);
    // A closed stage takes no edit.
    doc.m_bOpen = 0;
    Send(eMapMouse::LeftDown, 8, 8, win::MK_LBUTTON);
    EXPECT_EQ(Block(8, 8), 0);
}

// Clicks that land on no cell of the stage, on the status bar or the
// toolbar, the corner between the scroll bars or the black area beyond a
// small stage, change nothing: no undo step, nothing painted where the
// cursor stood, the stage not marked.
TEST_F(MapTest, AClickOnNoCellOfTheStageMakesNoUndoStep) {
    NewStage(20, 15, 2);
    BlockBrush(1, 1, {5});
    Send(eMapMouse::Move, 2, 3);  // the cursor stands on (2, 3)
    doc.m_bModified = 0;
    QWidget* window = ToWidget(main->m_hWnd);
    for (QWidget* bar : {ToWidget(main->m_hStatusBar), ToWidget(main->m_hToolbar)}) {
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    }
    const QPoint corner(main->m_nViewX + main->m_nViewWidth + 2, main->m_nViewY + main->m_nViewHeight + 2);
    QTest::mouseClick(window, Qt::LeftButton, {}, corner);
    QTest::mouseDClick(window, Qt::RightButton, {}, corner);
    NewStage(10, 8, 2);
    Send(eMapMouse::LeftDown, 15, 10, win::MK_LBUTTON);
    Send(eMapMouse::LeftUp, 15, 10);
    uitest::Flush();
    EXPECT_EQ(doc.m_nUndo, 0);
    EXPECT_EQ(doc.m_bModified, 0);
    EXPECT_EQ(Block(2, 3), 0);
}

TEST_F(MapTest, ARightDoubleClickOnAnEmptyBlockCellEditsTheCharaBelow) {
    NewStage(20, 15);
    stage.m_CharaLayer[Cell(4, 4)].m_GraphicNo = 6;
    Send(eMapMouse::RightDown, 4, 4, win::MK_RBUTTON);
    Send(eMapMouse::RightUp, 4, 4);
    Send(eMapMouse::RightDblClk, 4, 4, win::MK_RBUTTON);
    Send(eMapMouse::RightUp, 4, 4);
    EXPECT_EQ(doc.m_nLayer, 1);
    EXPECT_EQ(doc.m_nReturnLayer, 0);
    cEntryEditState& edit = editor.EntryEdit();
    EXPECT_EQ(edit.editTarget, kEditPlacedObject);
    EXPECT_EQ(edit.chara, &stage.m_CharaLayer[Cell(4, 4)]);
    // An empty cell in every layer picks nothing.
    edit.chara = nullptr;
    Send(eMapMouse::RightDblClk, 9, 9, win::MK_RBUTTON);
    EXPECT_EQ(edit.chara, nullptr);
    EXPECT_EQ(doc.m_nLayer, 1);
}

TEST_F(MapTest, ADragBeyondTheViewScrollsTowardsThePointer) {
    NewStage(40, 15);
    doc.SetTool(kToolRect);
    BlockBrush(1, 1, {2});
    Pointer(100, 100, true);
    Send(eMapMouse::LeftDown, 3, 3, win::MK_LBUTTON);
    main->UpdateCursorPos(0, 7);  // the press event's own sample

    // 40 dots right of the view: one cell every frame.
    Pointer(640 + 40, 100, true);
    for (int frame = 1; frame <= 3; ++frame) {
        main->OnFrame();
        EXPECT_EQ(main->m_nScrollX, frame);
        EXPECT_TRUE(main->WantsFrames());
    }
    EXPECT_EQ(Cursor().col, 2 + 19) << "taken before the frame's scroll";
    // 10 dots: one cell every eighth frame.
    Pointer(640 + 10, 100, true);
    for (int frame = 1; frame <= 7; ++frame) main->OnFrame();
    EXPECT_EQ(main->m_nScrollX, 3);
    main->OnFrame();
    EXPECT_EQ(main->m_nScrollX, 4);
    // The scroll stops at the stage's end, with the cursor on its last column.
    Pointer(640 + 40, 100, true);
    for (int frame = 0; frame < 30; ++frame) main->OnFrame();
    EXPECT_EQ(main->m_nScrollX, 20);
    EXPECT_EQ(Cursor().col, 39);
    // The release outside paints the rectangle and ends the drag.
    Pointer(640 + 40, 100, false);
    main->OnFrame();
    EXPECT_EQ(doc.m_bDragging, 0);
    EXPECT_FALSE(main->WantsFrames());
    EXPECT_EQ(Block(3, 3), 2);
    EXPECT_EQ(Block(39, 3), 2);
    EXPECT_EQ(Block(3, 4), 0);
}

TEST_F(MapTest, TheCursorOutsideTheViewStaysOnTheStageAndANewPressEndsTheDrag) {
    NewStage(10, 8);
    doc.SetTool(kToolLine);
    Pointer(100, 100, true);
    Send(eMapMouse::LeftDown, 1, 1, win::MK_LBUTTON);
    main->UpdateCursorPos(0, 7);
    Pointer(700, 500, true);
    main->OnFrame();
    EXPECT_EQ(Cursor().col, 9);
    EXPECT_EQ(Cursor().row, 7);
    EXPECT_EQ(main->m_nScrollX, 0) << "a stage narrower than the view does not scroll";
    // Released and pressed again between two frames, outside the view: an
    // event of the window sampled the release in between.
    Pointer(700, 500, false);
    main->UpdateCursorPos(1, 7);
    Pointer(700, 500, true);
    main->OnFrame();
    EXPECT_EQ(doc.m_bDragging, 0);
    EXPECT_EQ(Block(1, 1), 0) << "nothing was painted";
    // Back inside the view nothing happens without a drag.
    Pointer(50, 50, false);
    main->OnFrame();
    EXPECT_FALSE(main->WantsFrames());
}

TEST_F(MapTest, ADragRestingOutsideTheViewRunsTheIdleStepEveryFrame) {
    uint32_t now = 1000;
    SetTimerClock([&now] { return now; });
    {
        cEditorLoop loop(frame);
        frame.OnActivateApp(1);
        NewStage(40, 15);
        doc.SetTool(kToolRect);
        Pointer(100, 100, true);
        Send(eMapMouse::LeftDown, 3, 3, win::MK_LBUTTON);
        main->UpdateCursorPos(0, 7);
        Pointer(640 + 40, 100, true);
        PostToMainThread([] {});  // the last event before the pointer rests
        uitest::Flush();
        const int first = main->m_nScrollX;
        EXPECT_GE(first, 1);
        EXPECT_TRUE(main->WantsFrames());
        for (int frame = 1; frame <= 3; ++frame) {
            now += 16;
            loop.PaceTick();
            EXPECT_EQ(main->m_nScrollX, first + frame);
        }
        // Released: the drag ends and so do the passes.
        Pointer(640 + 40, 100, false);
        now += 16;
        loop.PaceTick();
        EXPECT_FALSE(main->WantsFrames());
        const int last = main->m_nScrollX;
        now += 16;
        loop.PaceTick();
        EXPECT_EQ(main->m_nScrollX, last);
    }
    SetTimerClock({});
}

}  // namespace
