#pragma once
// The Editor's main window: the modeless dialog 104 that the frame window
// creates and rebuilds. Its close box asks the frame to close the Editor.
// Its view is the stage map: the tools of the mouse and the selection
// (main_wnd_map.cpp) edit the stage through the stage document, and the map
// is drawn into the canvas (main_wnd_paint.cpp). The menus, toolbar, status
// bar, tool windows and commands join it in place; until then its
// tool-window operations do nothing.
#include <functional>
#include <memory>
#include <vector>

#include "lib/ui/dialog.h"

class cEdBlock;
class cEdChara;
class cEdItem;
class cFrameWnd;

// The mouse messages of the map.
enum class eMapMouse { Move, LeftDown, LeftUp, LeftDblClk, RightDown, RightUp, RightDblClk };

class cMainWnd : public cDialog {
public:
    cMainWnd(cFrameWnd* frame, cWindowManager* manager);
    ~cMainWnd() override;

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // The window is gone: it is no longer the context's main window.
    void OnWidgetDestroyed() override;

    // "Torvex4", and the stage file's path after two spaces once it has one.
    void UpdateTitle();

    // The seven tool windows (palette windows and group window) made anew.
    void CreateToolWindows();
    // This window, and the tool windows of the current layer as their flags say.
    void ShowToolWindows();
    // The tool windows hidden while the Editor is minimised. This window
    // stays, minimised: it carries the taskbar entry that brings the Editor back.
    void HideAllWindows();
    // Idle work: the open data sheets of the palette windows redraw their
    // current page; the palette windows repaint.
    void RedrawOpenDataSheets();
    void RepaintPaletteWindows();
    // The questions about unsaved work before the Editor closes; 1 when it may close.
    int ConfirmSave();

    // Refreshes that follow the stage document; they join with the menus,
    // the toolbar and the tool windows.
    void UpdateLayerChecks() {}
    void UpdateLayerButtons() {}
    void UpdateUndoMenu() {}
    void UpdateUndoButtons() {}
    // The tool windows of the layer shown, the others hidden.
    void ShowLayerTools(int layer) { (void)layer; }
    // The current layer's tool windows repainted.
    void RedrawToolWindows() {}

    // --- The stage map: tools and selection (main_wnd_map.cpp) ---

    // The per-frame step of the idle step: a drag that went beyond the view
    // goes on, scrolling the map towards the pointer.
    void Update() override;
    void OnFrame();
    // True while the per-frame step must run on every frame: a drag is in
    // progress and the pointer is outside the view, where no event comes.
    bool WantsFrames() const { return m_bWantsFrames; }

    // Mouse positions in dots from the view's top-left corner.
    void OnMouse(eMapMouse message, int x, int y, unsigned keys);
    // The cursor cell under a position in the view; outside (during a drag)
    // the position is clamped into the view and the stage.
    void CursorCell(int x, int y, bool outside = false);
    void PenTool(eMapMouse message, unsigned keys);
    void LineTool(eMapMouse message, unsigned keys);
    void RectTool(eMapMouse message, unsigned keys);
    void FillTool(eMapMouse message, unsigned keys);
    void EditObjectTool(eMapMouse message, unsigned keys);
    void OnRightButton(eMapMouse message, unsigned keys);
    // Brush element e into one cell of the layers concerned.
    void PaintCell(int cell, int element);
    void FloodFill(int x, int y, int column, int row);
    void CopySelectionToBrush();
    void ClearSelection();
    void FlipSelectedCharas();
    // The keys of a map selection: D cuts it into the brush, Q clears it, R
    // turns its charas round. Other keys and other modes do nothing.
    void SelectionKey(int vk);
    // Opens the data sheet of the object under the cursor.
    void EditObjectAt();
    // The fronts of the undo ring: every edit pushes the layers it may change.
    void PushUndo(int mask);
    void PushUndoForLayer(int layer);
    void PushUndoForSelection();
    void ClearUndo();
    // Shift is held at the moment of the call (Qt's queried modifiers; tests
    // set the source).
    static bool IsShiftDown();
    static void SetShiftSource(std::function<bool()> source);

    // --- The stage map: drawing (main_wnd_paint.cpp) ---

    // Composes the map into the canvas and hands it to the widget.
    void OnPaint() override;
    void DrawLayer(int layer);
    void DrawGrid();
    void DrawCentreLines();
    void DrawScrollLimits();
    void DrawCursor();
    // Brush element e at a view position (all three brushes with Shift).
    void DrawBrushCell(int x, int y, int element);
    void DrawLinePreview();
    void DrawRectPreview();
    void DrawSelectionFrame();
    cImage& Canvas() { return m_Canvas.m_Ctrl.m_Canvas; }

    void OnSize() override;
    void OnKeyMessage(unsigned message, int vk, unsigned flags) override;
    void OnMouseMove(unsigned keys, int x, int y) override;
    void OnLButtonDown(unsigned keys, int x, int y) override;
    void OnLButtonUp(unsigned keys, int x, int y) override;
    void OnLButtonDblClk(unsigned keys, int x, int y) override;
    void OnRButtonDown(unsigned keys, int x, int y) override;
    void OnRButtonUp(unsigned keys, int x, int y) override;
    void OnRButtonDblClk(unsigned keys, int x, int y) override;

    int m_bMinimised = 0;  // the author minimised the Editor
    int m_nScrollX = 0;    // the stage cell at the view's top-left corner
    int m_nScrollY = 0;

private:
    // The tool handlers by the stage document's tool number.
    using cToolHandler = void (*)(cMainWnd&, eMapMouse, unsigned);
    static const cToolHandler kTools[5];
    void RunTool(eMapMouse message, unsigned keys);

    // Places the canvas at the view's origin, the size of the view.
    void AttachCanvas();
    // The scroll bars' ranges from the stage and the view; their positions
    // become scroll x and y.
    void SetScrollRanges();
    // The line tool's walk from the line start to the cursor: each cell
    // position with its brush column, at most 200.
    void WalkLine(const std::function<void(int x, int y, int column)>& visit) const;
    // The brush element of rectangle cell (i, j) from its top-left corner.
    int RectElement(int i, int j) const;

    cFrameWnd* m_pFrame;
    // The fill's target records, visited cells and depth.
    std::unique_ptr<cEdBlock> m_pFillBlock;
    std::unique_ptr<cEdChara> m_pFillChara;
    std::unique_ptr<cEdItem> m_pFillItem;
    std::vector<int> m_Visited;
    int m_nFillDepth = 0;
    bool m_bWantsFrames = false;
};
