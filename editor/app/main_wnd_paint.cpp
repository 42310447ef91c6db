// The stage map's drawing: the three layers of the cells in the view, the
// grid, the guide lines of the game screen's centre and of the scroll
// limits, the cursor or the preview of the tool in use, all composed in the
// canvas and handed to its widget in one piece.
#include <algorithm>
#include <cstdlib>

#include "editor/shell/editor_context.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/object_icons.h"
#include "editor/shell/stage_doc.h"
#include "editor/shell/view_canvas.h"
#include "lib/menu_cursor.h"
#include "lib/str_util.h"
#include "lib/ui/image.h"
#include "lib/ui/ui_codes.h"
#include "model/stage.h"

namespace {

// Pixel size of one map cell on the canvas; view widths in pixels are divided by it to get cell
// counts, so a 640-pixel view holds 20 cells.
constexpr int kCell = 32;
constexpr win::COLORREF kBlack = win::Rgb(0, 0, 0);
constexpr win::COLORREF kGridColour = win::Rgb(255, 255, 255);
constexpr win::COLORREF kCentreColour = win::Rgb(255, 64, 32);
constexpr win::COLORREF kLimitColour = win::Rgb(32, 255, 64);
constexpr win::COLORREF kCursorColour = win::Rgb(128, 0, 255);
constexpr win::COLORREF kSelectionColour = win::Rgb(255, 0, 128);
// The guide lines frame the middle cell of the game's 640 x 480 screen.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Each pair sits half a cell either side of the screen's middle: 304 = 320 - 16 and 336 = 320 +
// 16, and 224 = 240 - 16 and 256 = 240 + 16. These are fixed canvas pixels and do not move with
// scrolling.
constexpr int kCentreLeft = 304, kCentreRight = 336, kCentreTop = 224, kCentreBottom = 256;

cStageDoc& Doc() { return EditorContext().StageDoc(); }
cEdStage& Stage() { return EditorContext().Stage(); }

// Returns a copy of the map cursor's current state, or a default-constructed state when there is
// none, so no caller reads through a null pointer.
sCursorState Cursor() {
    const sCursorState* cursor = EditorContext().MapCursor().Current();
    return cursor ? *cursor : sCursorState();
}

}  // namespace

void cMainWnd::AttachCanvas() { AttachViewCanvas(*this, m_Canvas); }

// Each scroll range runs from 0 to the last column or row, with a page of as many whole cells as
// the view holds. The positions are then read back so the scroll fields match the controls under
// the new range.
void cMainWnd::SetScrollRanges() {
    const cEdStage& stage = Stage();
    m_HScroll.m_Ctrl.SetRange(0, stage.m_Width - 1, m_nViewWidth / kCell);
    m_VScroll.m_Ctrl.SetRange(0, stage.m_Height - 1, m_nViewHeight / kCell);
    m_nScrollX = m_HScroll.m_Ctrl.GetPos();
    m_nScrollY = m_VScroll.m_Ctrl.GetPos();
}

// Nothing runs until the window is marked ready. The canvas is refitted before the scroll ranges
// are recomputed from the view size.
void cMainWnd::OnSize() {
    cDialog::OnSize();
    if (!m_bReady) return;
    FitViewCanvas(*this, m_Canvas);
    SetScrollRanges();
}

// Everything is composed in the canvas first, and Present hands it over once. The status text then
// reports the cursor's column and row.
void cMainWnd::OnPaint() {
    if (!m_bReady) return;
    cImage& canvas = Canvas();
    if (canvas.IsNull()) return;
    canvas.Fill(kBlack);
    const cStageDoc& doc = Doc();
    if (doc.m_bOpen) {
        // Layers draw in the order blocks, charas, items, so each later layer lands on top. Grid,
        // guides and cursor follow so they stay visible over the icons.
        for (int layer = 0; layer < 3; ++layer) DrawLayer(layer);
        DrawGrid();
        DrawCentreLines();
        DrawScrollLimits();
        DrawCursor();
    }
    m_Canvas.m_Ctrl.Present();
    if (doc.m_bOpen && m_hStatusBar) {
        const sCursorState cursor = Cursor();
        SetStatusText(StrPrintf("座標 (%d,%d)", cursor.col, cursor.row));
    }
}

// Walks one more row and column than the view holds whole, so a partly shown edge cell is still
// drawn. A 480-pixel view gives i from 0 to 15, which is 16 rows. Screen positions are relative to
// the view, and map positions are offset by the scroll.
void cMainWnd::DrawLayer(int layer) {
    const cEdStage& stage = Stage();
    cImage& canvas = Canvas();
    for (int i = 0; i <= m_nViewHeight / kCell; ++i)
        for (int j = 0; j <= m_nViewWidth / kCell; ++j) {
            const int x = m_nScrollX + j, y = m_nScrollY + i;
            if (x < 0 || y < 0 || x >= stage.m_Width || y >= stage.m_Height) continue;
            const std::size_t cell = static_cast<std::size_t>(stage.CellIndex(x, y));
            // Only the block layer's size bounds the index. The chara and item layers are read at
            // the same index.
            if (cell >= stage.m_BlockLayer.size()) continue;
            // Items are mini icons, so an item never hides what lies under it.
            if (layer == 0 && stage.m_BlockLayer[cell].InUse())
                DrawBlockIcon(canvas, kCell * j, kCell * i, stage.m_BlockLayer[cell], 0);
            else if (layer == 1 && stage.m_CharaLayer[cell].InUse())
                DrawCharaIcon(canvas, kCell * j, kCell * i, stage.m_CharaLayer[cell], 0);
            else if (layer == 2 && stage.m_ItemLayer[cell].InUse())
                DrawItemIcon(canvas, kCell * j, kCell * i, stage.m_ItemLayer[cell], 1);
        }
}

// Draws cell lines every kCell pixels over the whole view, on top of the icons.
void cMainWnd::DrawGrid() { Canvas().DrawGrid(0, 0, m_nViewWidth, m_nViewHeight, kCell, kCell, kGridColour); }

// The pen is set before the lines and deleted after, and each drawing helper keeps that pairing.
// The lines span the game screen's 640 x 480 area from the canvas origin.
void cMainWnd::DrawCentreLines() {
    cImage& canvas = Canvas();
    canvas.SetPen(win::PS_SOLID, 1, kCentreColour);
    canvas.DrawLine(kCentreLeft, 0, kCentreLeft, kScreenHeight - 1);
    canvas.DrawLine(kCentreRight, 0, kCentreRight, kScreenHeight - 1);
    canvas.DrawLine(0, kCentreTop, kScreenWidth - 1, kCentreTop);
    canvas.DrawLine(0, kCentreBottom, kScreenWidth - 1, kCentreBottom);
    canvas.DeletePen();
}

void cMainWnd::DrawScrollLimits() {
    const cEdStage& stage = Stage();
    cImage& canvas = Canvas();
    canvas.SetPen(win::PS_SOLID, 1, kLimitColour);
    // Each line lies just outside its limit cell.
    if (stage.m_UseScrollMinX) {
        // With a minimum of 5 and a scroll of 2, x = 32 * 3 - 1 = 95, one pixel left of the limit
        // cell, which starts at 96.
        const int x = kCell * (stage.m_ScrollMinX - m_nScrollX) - 1;
        canvas.DrawLine(x, 0, x, kScreenHeight - 1);
    }
    if (stage.m_UseScrollMaxX) {
        // With a maximum of 10 and a scroll of 2, the cell covers 256 to 287, and x = 32 * 9 + 1 =
        // 289.
        const int x = kCell * (stage.m_ScrollMaxX - m_nScrollX + 1) + 1;
        canvas.DrawLine(x, 0, x, kScreenHeight - 1);
    }
    if (stage.m_UseScrollMinY) {
        const int y = kCell * (stage.m_ScrollMinY - m_nScrollY) - 1;
        canvas.DrawLine(0, y, kScreenWidth - 1, y);
    }
    if (stage.m_UseScrollMaxY) {
        const int y = kCell * (stage.m_ScrollMaxY - m_nScrollY + 1) + 1;
        canvas.DrawLine(0, y, kScreenWidth - 1, y);
    }
    canvas.DeletePen();
}

// The pen is set here, so the preview helpers draw their frames with it. Width is 2, and the
// colour depends on whether selection mode is active. Line and rect previews need both the left
// button and a drag, while the selection frame needs only the drag.
void cMainWnd::DrawCursor() {
    const cStageDoc& doc = Doc();
    cImage& canvas = Canvas();
    const sCursorState cursor = Cursor();
    const int x = kCell * (cursor.col - m_nScrollX), y = kCell * (cursor.row - m_nScrollY);
    const bool dragged = m_Cursor.buttons.left && doc.m_bDragging;
    canvas.SetPen(win::PS_SOLID, 2, doc.m_nMode == kModeSelection ? kSelectionColour : kCursorColour);
    switch (doc.m_nMode) {
        case 0:
            canvas.FrameRect(x, y, kCell * doc.m_nBrushW, kCell * doc.m_nBrushH);
            break;
        case 1:
            if (dragged)
                DrawLinePreview();
            else
                canvas.FrameRect(x, y, kCell, kCell);
            break;
        case 2:
            if (dragged)
                DrawRectPreview();
            else
                canvas.FrameRect(x, y, kCell, kCell);
            break;
        case 3:
            canvas.FrameRect(x, y, kCell, kCell);
            break;
        case kModeSelection:
            if (doc.m_bDragging) DrawSelectionFrame();
            break;
        default:
            break;
    }
    canvas.DeletePen();
}

// With Shift held, the brush element is drawn on all three layers. Otherwise only the document's
// current layer is drawn. A layer whose brush list has no such element draws nothing.
void cMainWnd::DrawBrushCell(int x, int y, int element) {
    const cLayerRecords& brush = Doc().m_Brush;
    cImage& canvas = Canvas();
    const bool all = IsShiftDown();
    const int layer = Doc().m_nLayer;
    if ((all || layer == 0) && brush.blocks.InRange(element))
        DrawBlockIcon(canvas, x, y, brush.blocks[static_cast<std::size_t>(element)], 0);
    if ((all || layer == 1) && brush.charas.InRange(element))
        DrawCharaIcon(canvas, x, y, brush.charas[static_cast<std::size_t>(element)], 0);
    if ((all || layer == 2) && brush.items.InRange(element))
        DrawItemIcon(canvas, x, y, brush.items[static_cast<std::size_t>(element)], 1);
}

// WalkLine passes each cell on the dragged line together with a column index. That index picks the
// brush element, and the cell is then framed.
void cMainWnd::DrawLinePreview() {
    cImage& canvas = Canvas();
    WalkLine([&](int cellX, int cellY, int column) {
        const int x = kCell * (cellX - m_nScrollX), y = kCell * (cellY - m_nScrollY);
        DrawBrushCell(x, y, column);
        canvas.FrameRect(x, y, kCell, kCell);
    });
}

// The top-left corner is the smaller of anchor and cursor on each axis: an anchor of (5,3) and a
// cursor of (2,7) give left 2 and top 3. Cells are clipped only at the stage's right and bottom
// edges, while the frame always covers the full rect size.
void cMainWnd::DrawRectPreview() {
    const cStageDoc& doc = Doc();
    const cEdStage& stage = Stage();
    const sCursorState cursor = Cursor();
    const int left = std::min(doc.m_RectAnchor.x, cursor.col), top = std::min(doc.m_RectAnchor.y, cursor.row);
    for (int i = 0; i < doc.m_RectSize.y && top + i < stage.m_Height; ++i)
        for (int j = 0; j < doc.m_RectSize.x && left + j < stage.m_Width; ++j)
            DrawBrushCell(kCell * (left + j - m_nScrollX), kCell * (top + i - m_nScrollY), RectElement(i, j));
    Canvas().FrameRect(kCell * (left - m_nScrollX), kCell * (top - m_nScrollY), kCell * doc.m_RectSize.x,
                       kCell * doc.m_RectSize.y);
}

// The frame is inclusive on both ends. An anchor of (5,3) and a cursor of (2,7) give 4 x 5 cells
// at (2,3), which is 128 x 160 pixels.
void cMainWnd::DrawSelectionFrame() {
    const cStageDoc& doc = Doc();
    const sCursorState cursor = Cursor();
    const int left = std::min(doc.m_SelAnchor.x, cursor.col), top = std::min(doc.m_SelAnchor.y, cursor.row);
    Canvas().FrameRect(kCell * (left - m_nScrollX), kCell * (top - m_nScrollY),
                       kCell * (std::abs(cursor.col - doc.m_SelAnchor.x) + 1),
                       kCell * (std::abs(cursor.row - doc.m_SelAnchor.y) + 1));
}
