// The stage map's editing: the cursor cell, the five tools of the left
// button, the right-button selection with its keys, the double click that
// opens an object's data sheet, and drags that go on beyond the view.
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <new>

#include "editor/shell/editor_context.h"
#include "editor/shell/entry_sheet_opener.h"
#include "editor/app/main_wnd.h"
#include "editor/app/palette_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/menu_cursor.h"
#include "lib/message_box.h"
#include "lib/ui/file_dialogs.h"
#include "lib/ui/ui_codes.h"
#include "model/stage.h"

namespace {

// Pixels per cell: x 70 falls in column 70 / 32 = 2, whose cell starts at pixel 64.
constexpr int kCell = 32;
// WalkLine visits at most this many cells, so a longer line stops short of the cursor.
constexpr int kMaxLineCells = 200;
// Caps FloodFill's nesting; a branch that reaches it stops and leaves the cells beyond unfilled.
constexpr int kMaxFillDepth = 5000;
constexpr int kFacingGroup = 5;  // the chara's inheritance group of its facing

// Empty unless SetShiftSource installs a function, which IsShiftDown then calls instead of asking
// Qt.
std::function<bool()>& ShiftSource() {
    static std::function<bool()> source;
    return source;
}

cStageDoc& Doc() { return EditorContext().StageDoc(); }
cEdStage& Stage() { return EditorContext().Stage(); }

// An empty map cursor is reset first, so the dereference has a current state.
sCursorState& Cursor() {
    cMenuCursor& cursor = EditorContext().MapCursor();
    if (!cursor.Current()) cursor.Reset();
    return *cursor.Current();
}

// Indices wrap within count: NextOf(2, 3) is 0 and PreviousOf(0, 3) is 2; the fills step through
// the brush's columns and rows with them.
int NextOf(int index, int count) { return index + 1 >= count ? 0 : index + 1; }
int PreviousOf(int index, int count) { return index <= 0 ? count - 1 : index - 1; }

// The selection's top-left cell: the smaller coordinates of anchor and cursor.
sCellPoint SelectionCorner() {
    const sCursorState& cursor = Cursor();
    const sCellPoint& anchor = Doc().m_SelAnchor;
    return {std::min(anchor.x, cursor.col), std::min(anchor.y, cursor.row)};
}

bool InsideStage(const cEdStage& stage, int x, int y) {
    return x >= 0 && y >= 0 && x < stage.m_Width && y < stage.m_Height;
}

// The layers a painting operation reaches: all three with Shift, else the current one.
int LayerMask() {
    if (cMainWnd::IsShiftDown()) return kLayerMaskAll;
    // Layer n gives bit 1 << n, the same bit PushUndoForLayer pushes; layer 2 gives 4.
    return 1 << Doc().m_nLayer;
}

// The brush becomes width × height default elements, filled at index j + i × width; with width 3,
// cell (j 1, i 2) lands at 7. Cells past the stage's right or bottom edge stay default.
template <class T>
void CopyCellsToBrush(cSafeVector<T>& brush, const cSafeVector<T>& layer, const cEdStage& stage, sCellPoint corner,
                      int width, int height) {
    brush.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), T());
    for (int i = 0; i < height && corner.y + i < stage.m_Height; ++i)
        for (int j = 0; j < width && corner.x + j < stage.m_Width; ++j)
            brush[static_cast<std::size_t>(j + i * width)] =
                layer[static_cast<std::size_t>(stage.CellIndex(corner.x + j, corner.y + i))];
}

template <class T>
void ClearCells(cSafeVector<T>& layer, const cEdStage& stage, sCellPoint corner, int width, int height) {
    const T cleared;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            if (InsideStage(stage, corner.x + j, corner.y + i))
                layer[static_cast<std::size_t>(stage.CellIndex(corner.x + j, corner.y + i))] = cleared;
}

void TurnRound(cEdChara& chara) { chara.m_FacesRight = chara.m_FacesRight ? 0 : 1; }

// A vector too short to hold group 5 counts as not inheriting.
bool FacingInherited(const cEdChara& chara) {
    return chara.m_bbInherit.size() > static_cast<std::size_t>(kFacingGroup) && chara.m_bbInherit[kFacingGroup];
}

// The flood fill's step on one layer: the cell takes the brush element when
// it equals the target.
template <class T>
bool FillCell(cSafeVector<T>& layer, std::size_t cell, const T& target, const cSafeVector<T>& brush, int element) {
    // A matching cell counts as filled even when the element lies outside the brush: it stays
    // unchanged but is marked visited, and the fill spreads past it.
    if (!(layer[cell] == target)) return false;
    if (brush.InRange(element)) layer[cell] = brush[static_cast<std::size_t>(element)];
    return true;
}

}  // namespace

// Indexed by the document's tool number: 0 pen, 1 line, 2 rectangle, 3 fill, 4 edit object.
const cMainWnd::cToolHandler cMainWnd::kTools[5] = {
    [](cMainWnd& w, eMapMouse m, unsigned k) { w.PenTool(m, k); },
    [](cMainWnd& w, eMapMouse m, unsigned k) { w.LineTool(m, k); },
    [](cMainWnd& w, eMapMouse m, unsigned k) { w.RectTool(m, k); },
    [](cMainWnd& w, eMapMouse m, unsigned k) { w.FillTool(m, k); },
    [](cMainWnd& w, eMapMouse m, unsigned k) { w.EditObjectTool(m, k); },
};

void cMainWnd::RunTool(eMapMouse message, unsigned keys) {
    const int tool = Doc().m_nTool;
    if (tool >= 0 && tool < 5) kTools[tool](*this, message, keys);
}

// An installed source wins; without one, and without a QGuiApplication instance, Shift counts as
// up.
bool cMainWnd::IsShiftDown() {
    if (ShiftSource()) return ShiftSource()();
    return QGuiApplication::instance() && (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

void cMainWnd::SetShiftSource(std::function<bool()> source) { ShiftSource() = std::move(source); }

// Normally a point beyond the view or over the area past the stage is ignored; otherwise, with
// m_nScrollX 10 and x 70, the cursor gets column 12 at pixel 64. With outside set, for drags past
// the view, the point is clamped into the view and the cell to the last stage column and row, so x
// -20 gives column m_nScrollX.
void cMainWnd::CursorCell(int x, int y, bool outside) {
    const cEdStage& stage = Stage();
    sCursorState& cursor = Cursor();
    if (!outside) {
        if (x < 0 || y < 0 || x >= m_nViewWidth || y >= m_nViewHeight) return;
        const int col = x / kCell, row = y / kCell;
        // Over the black area beyond the stage the cursor stays where it was.
        if (m_nScrollX + col >= stage.m_Width || m_nScrollY + row >= stage.m_Height) return;
        cursor = {m_nScrollX + col, m_nScrollY + row, col * kCell, row * kCell};
        return;
    }
    x = std::clamp(x, 0, std::max(0, m_nViewWidth - 1));
    y = std::clamp(y, 0, std::max(0, m_nViewHeight - 1));
    cursor = {std::min(m_nScrollX + x / kCell, stage.m_Width - 1), std::min(m_nScrollY + y / kCell, stage.m_Height - 1),
              kCell * (x / kCell), kCell * (y / kCell)};
}

// CursorCell's inside test, without moving the cursor.
bool cMainWnd::OnStageCell(int x, int y) const {
    const cEdStage& stage = Stage();
    return x >= 0 && y >= 0 && x < m_nViewWidth && y < m_nViewHeight && m_nScrollX + x / kCell < stage.m_Width &&
           m_nScrollY + y / kCell < stage.m_Height;
}

// The cursor moves first, so each handler works on the cell under the pointer. A left press marks
// the stage modified under any tool; tools filter the messages themselves and run only outside
// selection mode; everything but a right double click goes to OnRightButton.
void cMainWnd::OnMouse(eMapMouse message, int x, int y, unsigned keys) {
    cStageDoc& doc = Doc();
    if (!doc.m_bOpen) return;
    const bool press = message == eMapMouse::LeftDown || message == eMapMouse::RightDown ||
                       message == eMapMouse::LeftDblClk || message == eMapMouse::RightDblClk;
    if (press && !OnStageCell(x, y)) {
        // A press on no cell (the corner between the scroll bars, the black
        // area beyond the stage) edits nothing: the tools would act on the
        // cell the cursor stood on before.
        if (QWidget* widget = ToWidget(m_hWnd)) widget->setFocus();
        return;
    }
    CursorCell(x, y);
    if (message == eMapMouse::LeftDown) doc.m_bModified = 1;
    if (doc.m_nMode != kModeSelection) RunTool(message, keys);
    if (message == eMapMouse::RightDblClk)
        EditObjectAt();
    else
        OnRightButton(message, keys);
    if (message == eMapMouse::LeftDown || message == eMapMouse::RightDown)
        if (QWidget* widget = ToWidget(m_hWnd)) widget->setFocus();
    OnPaint();
}

// A layer is painted only when its bit is in LayerMask and the element is inside that brush
// vector, so brush vectors of other sizes are skipped. The cell is checked against the block layer
// alone.
void cMainWnd::PaintCell(int cell, int element) {
    cStageDoc& doc = Doc();
    cEdStage& stage = Stage();
    const int mask = LayerMask();
    const std::size_t i = static_cast<std::size_t>(cell);
    if (!stage.m_BlockLayer.InRange(cell)) return;
    if ((mask & kLayerMaskBlocks) && doc.m_Brush.blocks.InRange(element))
        stage.m_BlockLayer[i] = doc.m_Brush.blocks[static_cast<std::size_t>(element)];
    // Placing a chara keeps a single player on the stage.
    if ((mask & kLayerMaskCharas) && doc.m_Brush.charas.InRange(element)) {
        cEdChara& chara = doc.m_Brush.charas[static_cast<std::size_t>(element)];
        // This changes the brush's own chara, so the flag stays cleared for later placements.
        if (chara.m_bbInherit.size() > cEdChara::kControlGroup) chara.m_bbInherit[cEdChara::kControlGroup] = 0;
        stage.PlaceCharaAt(cell, chara);
    }
    if ((mask & kLayerMaskItems) && doc.m_Brush.items.InRange(element))
        stage.m_ItemLayer[i] = doc.m_Brush.items[static_cast<std::size_t>(element)];
}

// Each left press pushes an undo step for all three layers. A 2×2 brush with the cursor at (5,5)
// paints element 0 at (5,5), 1 at (6,5), 2 at (5,6) and 3 at (6,6); cells past the stage edge are
// skipped.
void cMainWnd::PenTool(eMapMouse message, unsigned keys) {
    if (message == eMapMouse::LeftDown) PushUndo(kLayerMaskAll);
    if (message != eMapMouse::LeftDown && message != eMapMouse::Move) return;
    if (!(keys & win::MK_LBUTTON)) return;
    const cStageDoc& doc = Doc();
    const cEdStage& stage = Stage();
    const sCursorState cursor = Cursor();
    for (int r = 0; r < doc.m_nBrushH && cursor.row + r < stage.m_Height; ++r)
        for (int c = 0; c < doc.m_nBrushW && cursor.col + c < stage.m_Width; ++c)
            PaintCell(stage.CellIndex(cursor.col + c, cursor.row + r), c + r * doc.m_nBrushW);
    RedrawToolWindows();
}

// Starting at the centre of the start cell, each round visits the cell under the truncated point
// and steps 1.0 toward the cursor; one more round after StepTowards reports arrival visits the end
// cell. column cycles through the brush width, so the line repeats the brush's first row.
void cMainWnd::WalkLine(const std::function<void(int x, int y, int column)>& visit) const {
    const cStageDoc& doc = Doc();
    const cEdStage& stage = Stage();
    const sCursorState& cursor = Cursor();
    double px = doc.m_LineStart.x + 0.5, py = doc.m_LineStart.y + 0.5;
    int column = 0;
    bool reached = false;
    for (int round = 0; round < kMaxLineCells; ++round) {
        const int ix = static_cast<int>(px), iy = static_cast<int>(py);
        if (InsideStage(stage, ix, iy)) visit(ix, iy, column);
        if (reached) break;
        reached = StepTowards(px, py, cursor.col, cursor.row, 1.0);
        column = NextOf(column, doc.m_nBrushW);
    }
}

// A press only records the start; moves do nothing here, and a release without a press is ignored.
// The undo step is pushed on release, just before painting.
void cMainWnd::LineTool(eMapMouse message, unsigned) {
    cStageDoc& doc = Doc();
    if (message == eMapMouse::LeftDown) {
        const sCursorState& cursor = Cursor();
        doc.m_LineStart = {cursor.col, cursor.row};
        doc.m_bDragging = 1;
        return;
    }
    if (message != eMapMouse::LeftUp || !doc.m_bDragging) return;
    SetWaitCursor();
    PushUndoForSelection();
    const cEdStage& stage = Stage();
    WalkLine([&](int x, int y, int column) { PaintCell(stage.CellIndex(x, y), column); });
    RedrawToolWindows();
    doc.m_bDragging = 0;
    SetArrowCursor();
}

int cMainWnd::RectElement(int i, int j) const {
    const cStageDoc& doc = Doc();
    // max(1, …) keeps the modulo off zero. With w 2 and h 3, i 4 and j 3 give 1 + 1 × 2 = 3,
    // tiling the brush from the rectangle's top-left cell.
    const int w = std::max(1, doc.m_nBrushW), h = std::max(1, doc.m_nBrushH);
    return j % w + (i % h) * w;
}

// Press and move only update m_RectSize; the release paints. Anchor (3,7) with the cursor at (1,4)
// fills a rectangle 3 wide and 4 high from column 1, row 4.
void cMainWnd::RectTool(eMapMouse message, unsigned keys) {
    cStageDoc& doc = Doc();
    const sCursorState& cursor = Cursor();
    if (message == eMapMouse::LeftDown) {
        doc.m_RectAnchor = {cursor.col, cursor.row};
        doc.m_bDragging = 1;
    }
    if ((message == eMapMouse::LeftDown || message == eMapMouse::Move) && (keys & win::MK_LBUTTON) &&
        doc.m_bDragging) {
        doc.m_RectSize = {std::abs(cursor.col - doc.m_RectAnchor.x) + 1, std::abs(cursor.row - doc.m_RectAnchor.y) + 1};
        return;
    }
    if (message != eMapMouse::LeftUp || !doc.m_bDragging) return;
    SetWaitCursor();
    PushUndoForSelection();
    const cEdStage& stage = Stage();
    const int left = std::min(doc.m_RectAnchor.x, cursor.col), top = std::min(doc.m_RectAnchor.y, cursor.row);
    doc.m_RectSize = {std::abs(cursor.col - doc.m_RectAnchor.x) + 1, std::abs(cursor.row - doc.m_RectAnchor.y) + 1};
    for (int i = 0; i < doc.m_RectSize.y && top + i < stage.m_Height; ++i)
        for (int j = 0; j < doc.m_RectSize.x && left + j < stage.m_Width; ++j)
            PaintCell(stage.CellIndex(left + j, top + i), RectElement(i, j));
    RedrawToolWindows();
    doc.m_bDragging = 0;
    SetArrowCursor();
}

// The target is a copy, because the first FillCell overwrites the clicked cell while later cells
// must still be compared with its old value. m_Visited holds a flag per stage cell; if it cannot
// be allocated, the fill ends with the out-of-memory report.
void cMainWnd::FillTool(eMapMouse message, unsigned) {
    if (message != eMapMouse::LeftDown) return;
    cStageDoc& doc = Doc();
    cEdStage& stage = Stage();
    SetWaitCursor();
    PushUndoForLayer(doc.m_nLayer);
    const sCursorState cursor = Cursor();
    const std::size_t cell = static_cast<std::size_t>(stage.CellIndex(cursor.col, cursor.row));
    if (!stage.m_BlockLayer.InRange(static_cast<int>(cell))) {
        SetArrowCursor();
        return;
    }
    switch (doc.m_nLayer) {
        case 0: m_pFillBlock = std::make_unique<cEdBlock>(stage.m_BlockLayer[cell]); break;
        case 1: m_pFillChara = std::make_unique<cEdChara>(stage.m_CharaLayer[cell]); break;
        default: m_pFillItem = std::make_unique<cEdItem>(stage.m_ItemLayer[cell]); break;
    }
    try {
        m_Visited.assign(static_cast<std::size_t>(stage.CellCount()), 0);
    } catch (const std::bad_alloc&) {
        SetArrowCursor();
        OutOfMemory();
        return;
    }
    m_nFillDepth = 0;
    FloodFill(cursor.col, cursor.row, 0, 0);
    // The fill writes charas directly, not through PlaceCharaAt, so extra heroes are removed here.
    if (doc.m_nLayer == 1) stage.RemoveExtraHeroes();
    // Swapping with an empty vector frees the buffer, which clear would keep.
    std::vector<int>().swap(m_Visited);
    m_pFillBlock.reset();
    m_pFillChara.reset();
    m_pFillItem.reset();
    RedrawToolWindows();
    SetArrowCursor();
}

// column and row are the brush phase: the clicked cell is (0, 0), and each step shifts the phase
// with wrap-around, so with a brush 2 wide the clicked cell gets element 0, its right neighbour 1
// and the next cell 0. m_nFillDepth drops on return, so it limits nesting, not cells filled. A
// cell that does not match stays unmarked and may be tested again from another neighbour.
void cMainWnd::FloodFill(int x, int y, int column, int row) {
    const cStageDoc& doc = Doc();
    cEdStage& stage = Stage();
    const std::size_t i = static_cast<std::size_t>(stage.CellIndex(x, y));
    if (i >= m_Visited.size() || m_Visited[i]) return;
    if (m_nFillDepth >= kMaxFillDepth) return;
    const int element = column + row * doc.m_nBrushW;
    bool same = false;
    switch (doc.m_nLayer) {
        case 0: same = m_pFillBlock && FillCell(stage.m_BlockLayer, i, *m_pFillBlock, doc.m_Brush.blocks, element); break;
        case 1: same = m_pFillChara && FillCell(stage.m_CharaLayer, i, *m_pFillChara, doc.m_Brush.charas, element); break;
        default: same = m_pFillItem && FillCell(stage.m_ItemLayer, i, *m_pFillItem, doc.m_Brush.items, element); break;
    }
    if (!same) return;
    m_Visited[i] = 1;
    const int w = doc.m_nBrushW, h = doc.m_nBrushH;
    ++m_nFillDepth;
    if (x - 1 >= 0) FloodFill(x - 1, y, PreviousOf(column, w), row);
    if (x + 1 < stage.m_Width) FloodFill(x + 1, y, NextOf(column, w), row);
    if (y - 1 >= 0) FloodFill(x, y - 1, column, PreviousOf(row, h));
    if (y + 1 < stage.m_Height) FloodFill(x, y + 1, column, NextOf(row, h));
    --m_nFillDepth;
}

// OnMouse opens the sheet on a right double click under any tool; this tool adds the left press.
void cMainWnd::EditObjectTool(eMapMouse message, unsigned) {
    if (message == eMapMouse::LeftDown) EditObjectAt();
}

// While the right drag lasts, the brush size follows the selection; the release copies the
// selected cells into the brush and reapplies the current tool.
void cMainWnd::OnRightButton(eMapMouse message, unsigned keys) {
    (void)keys;
    cStageDoc& doc = Doc();
    const sCursorState& cursor = Cursor();
    if (message == eMapMouse::RightDown) {
        doc.m_SelAnchor = {cursor.col, cursor.row};
        doc.m_nMode = kModeSelection;
        EditorContext().EntryEdit().entryNo = -1;
        doc.m_bDragging = 1;
    }
    if ((message == eMapMouse::RightDown || message == eMapMouse::Move) && doc.m_nMode == kModeSelection &&
        doc.m_bDragging) {
        doc.m_nBrushW = std::abs(cursor.col - doc.m_SelAnchor.x) + 1;
        doc.m_nBrushH = std::abs(cursor.row - doc.m_SelAnchor.y) + 1;
        return;
    }
    if (message == eMapMouse::RightUp && doc.m_bDragging && doc.m_nMode == kModeSelection) {
        CopySelectionToBrush();
        doc.SetTool(doc.m_nTool);
        RedrawToolWindows();
        doc.m_bDragging = 0;
    }
}

// Only layers in LayerMask are copied, so without Shift the other brush vectors keep their earlier
// contents and size, which PaintCell's range check allows for.
void cMainWnd::CopySelectionToBrush() {
    cStageDoc& doc = Doc();
    if (doc.m_nMode != kModeSelection) return;
    SetWaitCursor();
    const cEdStage& stage = Stage();
    const sCursorState& cursor = Cursor();
    const sCellPoint corner = SelectionCorner();
    doc.m_nBrushW = std::abs(cursor.col - doc.m_SelAnchor.x) + 1;
    doc.m_nBrushH = std::abs(cursor.row - doc.m_SelAnchor.y) + 1;
    const int mask = LayerMask();
    if (mask & kLayerMaskBlocks)
        CopyCellsToBrush(doc.m_Brush.blocks, stage.m_BlockLayer, stage, corner, doc.m_nBrushW, doc.m_nBrushH);
    if (mask & kLayerMaskCharas)
        CopyCellsToBrush(doc.m_Brush.charas, stage.m_CharaLayer, stage, corner, doc.m_nBrushW, doc.m_nBrushH);
    if (mask & kLayerMaskItems)
        CopyCellsToBrush(doc.m_Brush.items, stage.m_ItemLayer, stage, corner, doc.m_nBrushW, doc.m_nBrushH);
    SetArrowCursor();
}

// The rectangle's size is the brush size, set from the selection by OnRightButton and
// CopySelectionToBrush; SelectionKey's cut therefore copies first and clears the same cells
// afterwards.
void cMainWnd::ClearSelection() {
    cStageDoc& doc = Doc();
    if (doc.m_nMode != kModeSelection) return;
    SetWaitCursor();
    cEdStage& stage = Stage();
    const sCellPoint corner = SelectionCorner();
    const int mask = LayerMask();
    if (mask & kLayerMaskBlocks) ClearCells(stage.m_BlockLayer, stage, corner, doc.m_nBrushW, doc.m_nBrushH);
    if (mask & kLayerMaskCharas) ClearCells(stage.m_CharaLayer, stage, corner, doc.m_nBrushW, doc.m_nBrushH);
    if (mask & kLayerMaskItems) ClearCells(stage.m_ItemLayer, stage, corner, doc.m_nBrushW, doc.m_nBrushH);
    SetArrowCursor();
}

void cMainWnd::FlipSelectedCharas() {
    cStageDoc& doc = Doc();
    if (doc.m_nMode != kModeSelection) return;
    SetWaitCursor();
    // Charas turn only with Shift or with the chara layer current, and one that inherits its
    // facing keeps it.
    if (IsShiftDown() || doc.m_nLayer == 1) {
        cEdStage& stage = Stage();
        const sCellPoint corner = SelectionCorner();
        for (int i = 0; i < doc.m_nBrushH; ++i)
            for (int j = 0; j < doc.m_nBrushW; ++j) {
                if (!InsideStage(stage, corner.x + j, corner.y + i)) continue;
                cEdChara& chara = stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(corner.x + j, corner.y + i))];
                if (!FacingInherited(chara)) TurnRound(chara);
            }
    }
    SetArrowCursor();
}

// D cuts the selection into the brush, Q empties it and R turns its charas, each after an undo
// step; any other key returns without marking the stage modified or repainting.
void cMainWnd::SelectionKey(int vk) {
    cStageDoc& doc = Doc();
    if (doc.m_nMode != kModeSelection) return;
    switch (vk) {
        case 'D':
            PushUndoForSelection();
            CopySelectionToBrush();
            ClearSelection();
            doc.SetTool(doc.m_nTool);
            break;
        case 'Q':
            PushUndoForSelection();
            ClearSelection();
            break;
        case 'R':
            PushUndoForSelection();
            FlipSelectedCharas();
            break;
        default:
            return;
    }
    doc.m_bModified = 1;
    OnPaint();
}

// The search starts at the current layer: blocks, charas, items from the block layer; charas,
// items, blocks from the chara layer; items, charas, blocks from the item layer. The first
// occupied layer wins, and the document visits it when it is not the current one: with items
// current and a cell holding a block and a chara, the chara's sheet opens.
void cMainWnd::EditObjectAt() {
    cStageDoc& doc = Doc();
    cEdStage& stage = Stage();
    const sCursorState& cursor = Cursor();
    if (!InsideStage(stage, cursor.col, cursor.row)) return;
    const std::size_t cell = static_cast<std::size_t>(stage.CellIndex(cursor.col, cursor.row));
    static const int kSearchOrder[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 1, 0}};
    const int current = std::clamp<int>(doc.m_nLayer, 0, 2);
    for (int layer : kSearchOrder[current]) {
        const bool occupied = layer == 0   ? stage.m_BlockLayer[cell].InUse()
                              : layer == 1 ? stage.m_CharaLayer[cell].InUse()
                                           : stage.m_ItemLayer[cell].InUse();
        if (!occupied) continue;
        if (layer != doc.m_nLayer) doc.VisitLayer(layer);
        // The sheet stands in the slot of the layer's stage palette window.
        auto* palette = dynamic_cast<cPaletteWnd*>(ToolWindow(PaletteSlot(layer, 1)));
        // Without the palette window, this window owns the sheet and no data sheet is passed.
        const cEntrySheetOpening opening{kEditPlacedObject, 0, palette ? palette : static_cast<cDialog*>(this),
                                         palette ? &palette->DataSheet() : nullptr};
        if (layer == 0) OpenEntrySheet(&stage.m_BlockLayer[cell], opening);
        if (layer == 1) OpenEntrySheet(&stage.m_CharaLayer[cell], opening);
        if (layer == 2) OpenEntrySheet(&stage.m_ItemLayer[cell], opening);
        return;
    }
}

// Snapshots the masked layers and refreshes the undo menu and buttons.
void cMainWnd::PushUndo(int mask) {
    Doc().PushUndo(Stage(), mask);
    UpdateUndoMenu();
    UpdateUndoButtons();
}

void cMainWnd::PushUndoForLayer(int layer) {
    if (layer >= 0 && layer <= 2) PushUndo(1 << layer);
}

// The same Shift rule as LayerMask, so the undo step covers every layer the edit touches.
void cMainWnd::PushUndoForSelection() {
    if (IsShiftDown())
        PushUndo(kLayerMaskAll);
    else
        PushUndoForLayer(Doc().m_nLayer);
}

void cMainWnd::ClearUndo() {
    Doc().ClearHistory();
    UpdateUndoMenu();
    UpdateUndoButtons();
}

void cMainWnd::Update() { OnFrame(); }

// m_bWantsFrames is cleared first, so only a drag still running outside the view asks for another
// frame. Inside the view, or without a drag, the mouse handlers do the work. Outside, a fresh
// press of the dragging button cancels the drag, holding it continues as a move, and releasing it
// ends as a button-up; other tools are not carried on.
void cMainWnd::OnFrame() {
    m_bWantsFrames = false;
    if (!m_hWnd || !m_bReady) return;
    cStageDoc& doc = Doc();
    UpdateCursorPos(1, 7);
    const int x = m_Cursor.x, y = m_Cursor.y;
    const cMouseState& buttons = m_Cursor.buttons;
    const bool inside = x >= 0 && y >= 0 && x < m_nViewWidth && y < m_nViewHeight;
    if (inside || !doc.m_bDragging) return;
    CursorCell(x, y, true);
    if (doc.m_nMode == kModeSelection) {
        if (buttons.rightPressed) {
            doc.m_bDragging = 0;
            return;
        }
        if (buttons.right)
            OnRightButton(eMapMouse::Move, win::MK_RBUTTON);
        else if (buttons.rightReleased)
            OnRightButton(eMapMouse::RightUp, 0);
    } else if (doc.m_nTool == kToolLine || doc.m_nTool == kToolRect) {
        if (buttons.leftPressed) {
            doc.m_bDragging = 0;
            return;
        }
        if (buttons.left)
            RunTool(eMapMouse::Move, win::MK_LBUTTON);
        else if (buttons.leftReleased)
            RunTool(eMapMouse::LeftUp, 0);
    }
    if (buttons.left || buttons.right) AutoScroll(&m_nScrollX, &m_nScrollY);
    // Resting outside the view, the pointer raises no event: the idle step
    // then runs on every frame until the drag ends or the pointer comes back.
    m_bWantsFrames = doc.m_bDragging && (buttons.left || buttons.right);
    OnPaint();
}

// Mouse messages arrive in client coordinates; the map works in the view's.
void cMainWnd::OnMouseMove(unsigned keys, int x, int y) { OnMouse(eMapMouse::Move, x - m_nViewX, y - m_nViewY, keys); }
void cMainWnd::OnLButtonDown(unsigned keys, int x, int y) {
    OnMouse(eMapMouse::LeftDown, x - m_nViewX, y - m_nViewY, keys);
}
void cMainWnd::OnLButtonUp(unsigned keys, int x, int y) { OnMouse(eMapMouse::LeftUp, x - m_nViewX, y - m_nViewY, keys); }
void cMainWnd::OnLButtonDblClk(unsigned keys, int x, int y) {
    OnMouse(eMapMouse::LeftDblClk, x - m_nViewX, y - m_nViewY, keys);
}
void cMainWnd::OnRButtonDown(unsigned keys, int x, int y) {
    OnMouse(eMapMouse::RightDown, x - m_nViewX, y - m_nViewY, keys);
}
void cMainWnd::OnRButtonUp(unsigned keys, int x, int y) { OnMouse(eMapMouse::RightUp, x - m_nViewX, y - m_nViewY, keys); }
void cMainWnd::OnRButtonDblClk(unsigned keys, int x, int y) {
    OnMouse(eMapMouse::RightDblClk, x - m_nViewX, y - m_nViewY, keys);
}
