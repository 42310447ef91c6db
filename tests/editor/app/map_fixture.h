#pragma once
// The stage map's tests: a main window made by the frame window on the
// editor double, an open stage, a brush set by the test, Shift and the
// pointer scripted. Mouse messages go straight to the map's router with
// positions in view dots; the pointer the per-frame step reads is given in
// the same view dots.
#include <gtest/gtest.h>

#include <QWidget>
#include <initializer_list>
#include <vector>

#include "editor/shell/editor_objects.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/menu_cursor.h"
#include "lib/ui/ui_codes.h"
#include "model/stage.h"
#include "tests/editor/support/editor_context_double.h"

namespace t4test {

class MapTest : public ::testing::Test {
public:
    MapTest() : stage(editor.Stage()), doc(editor.StageDoc()) {
        cMainWnd::SetShiftSource([this] { return shift; });
        frame.Init();
        frame.OpenMainWnd();
        uitest::Flush();
        main = EditorMainWnd();
        doc.m_bOpen = 1;
    }
    ~MapTest() override { cMainWnd::SetShiftSource(nullptr); }

    // A stage of the size with empty layers, and rings of the depth.
    void NewStage(int width, int height, int depth = 2) {
        stage.SetSize(width, height, 0, 0);
        stage.m_UndoDepth = depth;
        doc.AllocHistory(stage, editor.FreePhysicalMemory());
        main->OnSize();
    }
    // A brush of blocks (or charas, items) whose graphic numbers are the given ones, row by row.
    void BlockBrush(int width, int height, std::initializer_list<int> numbers) {
        doc.m_nBrushW = width;
        doc.m_nBrushH = height;
        doc.m_Brush.blocks.clear();
        for (int n : numbers) {
            cEdBlock block;
            block.m_GraphicNo = static_cast<int16_t>(n);
            doc.m_Brush.blocks.push_back(block);
        }
    }
    // A message at the middle of a cell of the view.
    void Send(eMapMouse message, int cellX, int cellY, unsigned keys = 0) {
        main->OnMouse(message, 32 * cellX + 16, 32 * cellY + 16, keys);
    }
    void LeftDrag(int x0, int y0, int x1, int y1) {
        Send(eMapMouse::LeftDown, x0, y0, win::MK_LBUTTON);
        Send(eMapMouse::Move, x1, y1, win::MK_LBUTTON);
        Send(eMapMouse::LeftUp, x1, y1);
    }
    void RightDrag(int x0, int y0, int x1, int y1) {
        Send(eMapMouse::RightDown, x0, y0, win::MK_RBUTTON);
        Send(eMapMouse::Move, x1, y1, win::MK_RBUTTON);
        Send(eMapMouse::RightUp, x1, y1);
    }
    std::size_t Cell(int x, int y) const { return static_cast<std::size_t>(stage.CellIndex(x, y)); }
    int Block(int x, int y) const { return stage.m_BlockLayer[Cell(x, y)].m_GraphicNo; }
    int Chara(int x, int y) const { return stage.m_CharaLayer[Cell(x, y)].m_GraphicNo; }
    int Item(int x, int y) const { return stage.m_ItemLayer[Cell(x, y)].m_GraphicNo; }
    // The block numbers of a row.
    std::vector<int> BlockRow(int y, int from, int to) const {
        std::vector<int> row;
        for (int x = from; x <= to; ++x) row.push_back(Block(x, y));
        return row;
    }
    sCursorState& Cursor() { return *editor.MapCursor().Current(); }

    // The pointer at a position in view dots, with the buttons.
    void Pointer(int x, int y, bool left, bool right = false) {
        const QPoint global = ToWidget(main->m_hWnd)->mapToGlobal(QPoint(main->m_nViewX + x, main->m_nViewY + y));
        pointer.now = {global.x(), global.y(), left, right, true};
    }

    EditorContextDouble editor;
    uitest::ScriptedPointer pointer;
    cEdStage& stage;
    cStageDoc& doc;
    cFrameWnd frame;
    cMainWnd* main = nullptr;
    bool shift = false;
};

}  // namespace t4test
