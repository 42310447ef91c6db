// The world map edit state alone: the snapshot estimate against the free
// memory, the three undo steps, undo and redo of grid and events together,
// the reset and the selections kept per mode.
#include <gtest/gtest.h>

#include "editor/shell/editor_objects.h"
#include "editor/shell/world_map_state.h"
#include "model/world_map.h"
#include "tests/editor/support/editor_context_double.h"

namespace t4test {
namespace {

class WorldMapStateTest : public ::testing::Test {
public:
    // Each test starts from a 20 by 15 map with no events.
    WorldMapStateTest() : state(editor.WorldMapEdit()), map(editor.WorldMap()) {
        map.SetSize(20, 15);
        map.m_vEvent.clear();
    }
    // An edit as the window makes it: the snapshot first, the redo history emptied.
    void Edit(int chip) {
        // Snapshot before the change, then the redo history cleared; cell (0,0) and a single event
        // named after the chip change together, so undo and redo can check both.
        state.PushUndo(state.m_UndoGrids, state.m_UndoEvents, map.m_vGrid, map.m_vEvent);
        state.m_RedoGrids.clear();
        state.m_RedoEvents.clear();
        map.Cell(0, 0) = chip;
        cEdWorldEvent event;
        event.m_strName = std::to_string(chip);
        map.m_vEvent.assign(1, event);
    }
    void Undo() { state.Undo(map.m_vGrid, map.m_vEvent); }
    void Redo() { state.Redo(map.m_vGrid, map.m_vEvent); }
    std::string EventName() const { return map.m_vEvent.empty() ? "none" : map.m_vEvent[0].m_strName; }

    EditorContextDouble editor;
    cWorldMapEditState& state;
    cEdWorldMap& map;
};

TEST_F(WorldMapStateTest, TheSnapshotMustFitInTheFreeMemoryOrTheHistoryEmpties) {
    map.m_vEvent.assign(2, cEdWorldEvent());  // one page each
    // 32 (the pitch) x 15 cells of 4 bytes, and 76 + 16 per event.
    EXPECT_EQ(cWorldMapEditState::SnapshotSize(map.m_vGrid, map.m_vEvent), 2104u);
    // An edit and an undo leave a redo step, so the failing push below can be seen clearing it.
    Edit(1);
    Undo();
    ASSERT_TRUE(state.CanRedo());
    // Free memory equal to the 2104-byte estimate (1920 for the grid, 2 x 92 for the events) is
    // not enough: the push returns 0 and empties undo and redo; one byte more lets it through.
    editor.freeMemory = 2104;
    map.m_vEvent.assign(2, cEdWorldEvent());
    EXPECT_EQ(state.PushUndo(state.m_UndoGrids, state.m_UndoEvents, map.m_vGrid, map.m_vEvent), 0);
    EXPECT_FALSE(state.CanUndo());
    EXPECT_FALSE(state.CanRedo()) << "both histories empty";
    editor.freeMemory = 2105;
    EXPECT_EQ(state.PushUndo(state.m_UndoGrids, state.m_UndoEvents, map.m_vGrid, map.m_vEvent), 1);
    EXPECT_TRUE(state.CanUndo());
}

TEST_F(WorldMapStateTest, FourEditsLeaveThreeUndoStepsAndRedoReturnsGridAndEventsTogether) {
    // Four snapshots are taken, of the states before each edit: 0, 1, 2 and 3. Only the newest
    // three, 1 to 3, are kept.
    for (int chip = 1; chip <= 4; ++chip) Edit(chip);
    EXPECT_EQ(state.m_UndoGrids.size(), 3u);
    EXPECT_EQ(state.m_UndoEvents.size(), 3u);
    Undo();
    EXPECT_EQ(map.Cell(0, 0), 3);
    EXPECT_EQ(EventName(), "3");
    Undo();
    EXPECT_EQ(map.Cell(0, 0), 2);
    EXPECT_EQ(EventName(), "2");
    // Two redos go from 2 back to 4, the state after the last edit.
    Redo();
    Redo();
    EXPECT_EQ(map.Cell(0, 0), 4);
    EXPECT_EQ(EventName(), "4");
    EXPECT_FALSE(state.CanRedo());
    // Three undos reach the state after the first edit, never the one before it.
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(map.Cell(0, 0), 1);
    EXPECT_FALSE(state.CanUndo());
    Undo();
    EXPECT_EQ(map.Cell(0, 0), 1) << "an empty history changes nothing";
    // An undo then a new edit leaves nothing to redo.
    Redo();
    Undo();
    Edit(9);
    EXPECT_FALSE(state.CanRedo());
}

TEST_F(WorldMapStateTest, AnUndoWithoutMemoryForTheRedoStepRestoresNothing) {
    Edit(1);
    Edit(2);
    // Undo has to store the present state as a redo step first; with no free memory that fails,
    // both histories empty, and the grid stays at chip 2.
    editor.freeMemory = 0;
    Undo();
    EXPECT_EQ(map.Cell(0, 0), 2);
    EXPECT_FALSE(state.CanUndo());
    EXPECT_FALSE(state.CanRedo());
}

TEST_F(WorldMapStateTest, ResetSelectsTemplateZeroForEventModeWhenThereIsOne) {
    // Event mode, a set clipboard flag, brush contents and a snapshot, for Reset to deal with.
    state.m_nMode = 1;
    state.m_bClipboard = 1;
    state.Brush(0, 0) = 7;
    Edit(1);
    map.m_vEventTemplate.assign(2, cEdWorldEvent());
    map.m_vEventTemplate[0].m_strName = "first";
    state.Reset(map);
    EXPECT_EQ(state.m_nMode, 0);
    EXPECT_EQ(state.m_nSelected, 0);
    // Width times ten plus height: 11 is a 1 by 1 brush.
    EXPECT_EQ(state.m_nBrushWidth * 10 + state.m_nBrushHeight, 11);
    EXPECT_EQ(state.Brush(0, 0), 7) << "the brush contents stay";
    EXPECT_EQ(state.m_bClipboard, 0);
    EXPECT_FALSE(state.CanUndo());
    // m_Saved[1] is what event mode goes back to: template 0 with a 1 by 1 brush.
    const cWorldMapEditState::sSelection& events = state.m_Saved[1];
    EXPECT_EQ(std::vector<int>({events.picking, events.selected, events.paletteRow, events.brushWidth,
                                events.brushHeight}),
              std::vector<int>({0, 0, 0, 1, 1}));
    EXPECT_EQ(state.m_SelectedTemplate.m_strName, "first");

    // With no templates the event selection and palette row become -1 and the brush 0 by 0; placed
    // events are not taken as templates.
    map.m_vEventTemplate.clear();
    map.m_vEvent.assign(1, cEdWorldEvent());  // placed events do not count
    state.Reset(map);
    const cWorldMapEditState::sSelection& none = state.m_Saved[1];
    EXPECT_EQ(std::vector<int>({none.picking, none.selected, none.paletteRow, none.brushWidth, none.brushHeight}),
              std::vector<int>({0, -1, -1, 0, 0}));
}

TEST_F(WorldMapStateTest, EachModeKeepsItsSelectionAcrossAChange) {
    state.Reset(map);
    state.m_nSelected = -1;
    state.m_nBrushWidth = 3;
    state.m_nBrushHeight = 2;
    // Switching stores chip mode's selection and brush and loads event mode's as Reset left it:
    // template 0, 1 by 1.
    state.SetMode(1);
    EXPECT_EQ(state.m_nMode, 1);
    EXPECT_EQ(state.m_nSelected, 0);
    EXPECT_EQ(state.m_nBrushWidth, 1);
    state.m_nSelected = 1;
    // Toggling from event mode goes back to chip mode and its stored -1 with the 3 by 2 brush.
    state.ToggleMode();
    EXPECT_EQ(state.m_nMode, 0);
    EXPECT_EQ(state.m_nSelected, -1);
    EXPECT_EQ(state.m_nBrushWidth, 3);
    EXPECT_EQ(state.m_nBrushHeight, 2);
    state.SetMode(2);
    EXPECT_EQ(state.m_nMode, 0) << "no third mode";
    // Event mode gets back selection 1, stored when it was left.
    state.SetMode(1);
    EXPECT_EQ(state.m_nSelected, 1);
}

}  // namespace
}  // namespace t4test
