/*
 * Holds the world map editor's per-mode selection and brush, and a three-deep undo and redo
 * history of whole grids with their event lists. SetMode swaps the live selection with the one
 * saved for the other mode. PushUndo appends copies to a pair of lists. Restore first pushes the
 * present state onto the opposite pair, then moves the newest copy back, so Undo and Redo mirror
 * each other.
 */
#include "editor/shell/world_map_state.h"

#include "editor/shell/editor_context.h"

namespace {

constexpr std::size_t kHistoryDepth = 3;
// Estimated bytes per event and per entry of its m_vEntry; they serve only the free-memory check
// in PushUndo.
constexpr uint32_t kEventBytes = 76;
constexpr uint32_t kPageBytes = 16;

}  // namespace

cWorldMapEditState::cWorldMapEditState()
    : m_Brush(static_cast<std::size_t>(kBrushWidth) * kBrushHeight, 0) {}

void cWorldMapEditState::Reset(const cEdWorldMap& map) {
    m_nMode = 0;
    m_bPicking = 0;
    m_nSelected = 0;
    m_nPaletteRow = 0;
    m_nBrushWidth = 1;
    m_nBrushHeight = 1;
    m_nAnchorX = -1;
    m_nAnchorY = -1;
    m_bRightDrag = 0;
    m_pMenuEvent = nullptr;
    m_bClipboard = 0;
    // Mode 1's saved selection starts on template 0 with a 1 x 1 brush, or on nothing (-1) when
    // there are no templates.
    if (!map.m_vEventTemplate.empty()) {
        m_Saved[1] = sSelection{0, 0, 0, 1, 1};
        m_SelectedTemplate = map.m_vEventTemplate[0];
    } else {
        m_Saved[1] = sSelection{0, -1, -1, 0, 0};
    }
    ClearHistory();
}

void cWorldMapEditState::SetMode(int mode) {
    if (mode != 0 && mode != 1) return;
    if (m_nMode != mode) {
        m_Saved[m_nMode] = sSelection{m_bPicking, m_nSelected, m_nPaletteRow, m_nBrushWidth, m_nBrushHeight};
        const sSelection& back = m_Saved[mode];
        m_bPicking = back.picking;
        m_nSelected = back.selected;
        m_nPaletteRow = back.paletteRow;
        m_nBrushWidth = back.brushWidth;
        m_nBrushHeight = back.brushHeight;
    }
    m_nMode = mode;
    if (m_pView) m_pView->OnModeChanged();
}

// For example, a 1024-cell grid and two events of 3 and 1 entries give 4096 + 2 * 76 + 16 * 4 =
// 4312 bytes.
uint32_t cWorldMapEditState::SnapshotSize(const cSafeVector<int32_t>& grid, const cSafeVector<cEdWorldEvent>& events) {
    uint32_t size = 4u * static_cast<uint32_t>(grid.size());
    for (const cEdWorldEvent& event : events)
        size += kEventBytes + kPageBytes * static_cast<uint32_t>(event.m_vEntry.size());
    return size;
}

int cWorldMapEditState::PushUndo(cGridList& grids, cEventsList& eventLists, const cSafeVector<int32_t>& grid,
                                 const cSafeVector<cEdWorldEvent>& events) {
    // When free memory is no more than one snapshot, all four lists are emptied and 0 is returned,
    // which Restore takes as a refusal.
    if (EditorContext().FreePhysicalMemory() <= SnapshotSize(grid, events)) {
        ClearHistory();
        return 0;
    }
    // The oldest copy is at the front and the newest at the back, so at depth 3 the front one is
    // dropped.
    if (grids.size() >= kHistoryDepth) {
        grids.erase(grids.begin());
        if (!eventLists.empty()) eventLists.erase(eventLists.begin());
    }
    grids.push_back(grid);
    eventLists.push_back(events);
    return 1;
}

void cWorldMapEditState::Restore(cGridList& fromGrids, cEventsList& fromEvents, cGridList& toGrids,
                                 cEventsList& toEvents, cSafeVector<int32_t>& grid,
                                 cSafeVector<cEdWorldEvent>& events) {
    if (fromGrids.empty() || fromEvents.empty()) return;
    // A failed push emptied every list: nothing is restored then.
    if (!PushUndo(toGrids, toEvents, grid, events)) return;
    // The back entries are moved out rather than copied, and their emptied slots are popped at
    // once.
    grid = std::move(fromGrids.back());
    events = std::move(fromEvents.back());
    fromGrids.pop_back();
    fromEvents.pop_back();
}

void cWorldMapEditState::Undo(cSafeVector<int32_t>& grid, cSafeVector<cEdWorldEvent>& events) {
    Restore(m_UndoGrids, m_UndoEvents, m_RedoGrids, m_RedoEvents, grid, events);
}

void cWorldMapEditState::Redo(cSafeVector<int32_t>& grid, cSafeVector<cEdWorldEvent>& events) {
    Restore(m_RedoGrids, m_RedoEvents, m_UndoGrids, m_UndoEvents, grid, events);
}

void cWorldMapEditState::ClearHistory() {
    m_UndoGrids.clear();
    m_UndoEvents.clear();
    m_RedoGrids.clear();
    m_RedoEvents.clear();
}
