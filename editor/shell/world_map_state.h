#pragma once
// What world map editing keeps between its windows and commands: the mode
// (chips or events), the chip brush, the selection of the palette of each
// mode, the event clipboard and the undo and redo history of the chip grid
// and the placed events. One object of the editor objects, alive for the
// whole run; no widgets. The open world map window registers itself as the
// view: the mode change's window step and the frame window's operations on
// that window go through it.
#include <cstdint>
#include <vector>

#include "lib/safe_container.h"
#include "model/world_map.h"

// The open world map window as the state and the frame window reach it.
class cWorldMapView {
public:
    virtual ~cWorldMapView() = default;
    // The mode changed: the mode checks and buttons, and the palette of the mode.
    virtual void OnModeChanged() = 0;
    // The window exists and finished its initialisation.
    virtual bool IsCreated() const = 0;
    // The window's minimised flag (it refuses to be minimised, so it stays 0).
    virtual int& MinimisedFlag() = 0;
    // Shows or hides the window with its palette.
    virtual void ShowWithTools(bool show) = 0;
    virtual void TakeFocus() = 0;
    // The per-frame step must run on every frame (a pick dragged beyond the view).
    virtual bool WantsFrames() const = 0;
};

class cWorldMapEditState {
public:
    // The largest world map, the size of the brush.
    static constexpr int kBrushWidth = 200;
    static constexpr int kBrushHeight = 150;

    // What each mode keeps of its selection when the other mode is chosen.
    struct sSelection {
        int32_t picking = 0;
        int32_t selected = 0;
        int32_t paletteRow = 0;
        int32_t brushWidth = 1;
        int32_t brushHeight = 1;
    };
    using cGridList = std::vector<cSafeVector<int32_t>>;
    using cEventsList = std::vector<cSafeVector<cEdWorldEvent>>;

    cWorldMapEditState();

    // Chip mode with chip 0 selected as a 1 x 1 brush (its contents stay);
    // event mode's saved selection takes template 0 when the map has one,
    // else nothing; the clipboard is emptied and the history cleared.
    void Reset(const cEdWorldMap& map);
    // 0 chips, 1 events (other values do nothing): the current selection is
    // kept for the mode it leaves and the other's comes back; the open window
    // then shows the mode.
    void SetMode(int mode);
    void ToggleMode() { SetMode(1 - m_nMode); }

    // The bytes one history entry is estimated to take.
    static uint32_t SnapshotSize(const cSafeVector<int32_t>& grid, const cSafeVector<cEdWorldEvent>& events);
    // A copy of the grid and events onto the lists (the oldest dropped beyond
    // three). 0, with the whole history emptied, when the free memory is not
    // above the snapshot's size.
    int PushUndo(cGridList& grids, cEventsList& eventLists, const cSafeVector<int32_t>& grid,
                 const cSafeVector<cEdWorldEvent>& events);
    // The newest undo entry back into the grid and events, the present state
    // onto the redo lists; nothing when there is nothing to undo or no memory.
    void Undo(cSafeVector<int32_t>& grid, cSafeVector<cEdWorldEvent>& events);
    void Redo(cSafeVector<int32_t>& grid, cSafeVector<cEdWorldEvent>& events);
    void ClearHistory();
    bool CanUndo() const { return !m_UndoGrids.empty(); }
    bool CanRedo() const { return !m_RedoGrids.empty(); }

    // The brush cell (x, y); the brush is 200 cells a row.
    int32_t& Brush(int x, int y) { return m_Brush[static_cast<std::size_t>(y * kBrushWidth + x)]; }

    cWorldMapView* View() const { return m_pView; }
    void SetView(cWorldMapView* view) { m_pView = view; }

    int32_t m_nMode = 0;  // 0 chips, 1 events
    int32_t m_bPicking = 0;
    std::vector<int32_t> m_Brush;
    cEdWorldEvent m_SelectedTemplate;
    cEdWorldEvent* m_pMenuEvent = nullptr;  // the placed event under the context menu
    int32_t m_bClipboard = 0;
    cEdWorldEvent m_ClipboardEvent;
    int32_t m_nSelected = 0;  // the chip (or event template) selected; -1 none
    int32_t m_nPaletteRow = 0;
    int32_t m_nAnchorX = -1;
    int32_t m_nAnchorY = -1;
    int32_t m_nBrushWidth = 1;
    int32_t m_nBrushHeight = 1;
    int32_t m_bRightDrag = 0;
    sSelection m_Saved[2];
    cGridList m_UndoGrids, m_RedoGrids;
    cEventsList m_UndoEvents, m_RedoEvents;

private:
    // Moves the newest entry of one pair of lists into the grid and events
    // after the present state went onto the other pair.
    void Restore(cGridList& fromGrids, cEventsList& fromEvents, cGridList& toGrids, cEventsList& toEvents,
                 cSafeVector<int32_t>& grid, cSafeVector<cEdWorldEvent>& events);

    cWorldMapView* m_pView = nullptr;
};
