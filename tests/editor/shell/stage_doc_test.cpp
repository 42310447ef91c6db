// The stage document: its flags, layers and brush states, and the undo and
// redo rings over the stage's layers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/shell/editor_objects.h"
#include "editor/shell/stage_doc.h"
#include "model/stage.h"
#include "tests/editor/support/editor_context_double.h"

namespace {

// The fixture binds the double's own stage and stage document by reference, so the rings and the
// layers they restore are the ones the editor context holds.
class StageDocRings : public ::testing::Test {
public:
    StageDocRings() : stage(editor.Stage()), doc(editor.StageDoc()) {}

    // The depth is set on the stage before the rings are built, because AllocHistory may lower it
    // to what the double's free memory holds (all ones unless the test sets it).
    void Alloc(int depth) {
        stage.m_UndoDepth = depth;
        doc.AllocHistory(stage, editor.FreePhysicalMemory());
    }
    // An edit as the tools make it: the snapshot of the layers it may change, then the change.
    void Edit(int mask, int x, int y, int number, int layer = 0) {
        // The snapshot is pushed before the cell changes, so an undo brings back the number the
        // cell had before this edit.
        doc.PushUndo(stage, mask);
        Set(x, y, number, layer);
    }
    // Layer 0 is blocks, 1 is charas and 2 is items; any other layer number changes no cell.
    void Set(int x, int y, int number, int layer = 0) {
        const std::size_t i = static_cast<std::size_t>(stage.CellIndex(x, y));
        if (layer == 0) stage.m_BlockLayer[i].m_GraphicNo = static_cast<int16_t>(number);
        if (layer == 1) stage.m_CharaLayer[i].m_GraphicNo = static_cast<int16_t>(number);
        if (layer == 2) stage.m_ItemLayer[i].m_GraphicNo = static_cast<int16_t>(number);
    }
    int Block(int x, int y) const { return stage.m_BlockLayer[static_cast<std::size_t>(stage.CellIndex(x, y))].m_GraphicNo; }
    int Chara(int x, int y) const { return stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(x, y))].m_GraphicNo; }

    t4test::EditorContextDouble editor;
    cEdStage& stage;
    cStageDoc& doc;
};

TEST(StageDoc, ResetClosesTheDocumentAndEmptiesTheBrush) {
    cStageDoc doc;
    doc.m_strPath = "data\\stg4\\a.stg4_586";
    // Every flag, the layer, the tool and its mode, the brush and the palette clipboard are set
    // away from their defaults first, so each check below sees Reset undo one of them.
    doc.m_bOpen = doc.m_bModified = doc.m_bPaletteModified = doc.m_bWorldMapModified = 1;
    doc.m_nLayer = 2;
    doc.SetTool(kToolFill);
    doc.m_nBrushW = 3;
    doc.m_Brush.blocks.resize(6);
    doc.m_pPalClipItem = std::make_shared<cEdItem>();
    doc.m_bPalClip = 1;
    doc.Reset();
    EXPECT_TRUE(doc.m_strPath.empty());
    EXPECT_EQ(doc.m_bOpen + doc.m_bModified + doc.m_bPaletteModified + doc.m_bWorldMapModified, 0);
    EXPECT_EQ(doc.m_nLayer + doc.m_nTool + doc.m_nMode, 0);
    EXPECT_EQ(doc.m_nBrushW * doc.m_nBrushH, 1);
    EXPECT_EQ(doc.m_Brush.blocks.size(), 1u);
    EXPECT_EQ(doc.m_SelAnchor.x, -1);
    EXPECT_FALSE(doc.m_pPalClipItem);
    EXPECT_EQ(doc.m_bPalClip, 0);
}

// Reset clears the entry number, the record pointer and the open sheet, but the edit target keeps
// kEditCommonEntry.
TEST(StageDoc, ResetForgetsWhatTheSheetsEditButNotTheTarget) {
    t4test::EditorContextDouble editor;
    cEntryEditState& edit = editor.EntryEdit();
    cEdChara chara;
    edit.entryNo = 4;
    edit.chara = &chara;
    edit.sheet = eEntrySheet::Chara;
    edit.editTarget = kEditCommonEntry;
    editor.StageDoc().Reset();
    EXPECT_EQ(edit.entryNo, 0);
    EXPECT_EQ(edit.chara, nullptr);
    EXPECT_EQ(edit.sheet, eEntrySheet::None);
    EXPECT_EQ(edit.editTarget, kEditCommonEntry);
}

TEST(StageDoc, ToolsSetTheirModes) {
    cStageDoc doc;
    // Tools 0 to 4 give modes 0, 1, 2, 3 and 3, so the last two tools share a mode; tool 7 lies
    // outside this table and must leave the selection mode as it was.
    const int modes[] = {0, 1, 2, 3, 3};
    for (int tool = 0; tool < 5; ++tool) {
        doc.m_nMode = kModeSelection;
        doc.SetTool(tool);
        EXPECT_EQ(doc.m_nMode, modes[tool]) << tool;
    }
    doc.m_nMode = kModeSelection;
    doc.SetTool(7);
    EXPECT_EQ(doc.m_nMode, kModeSelection);
}

TEST(StageDoc, EachLayerKeepsItsBrushAndEntry) {
    t4test::EditorContextDouble editor;
    cStageDoc& doc = editor.StageDoc();
    int& entry = editor.EntryEdit().entryNo;
    entry = 5;
    doc.m_nBrushW = 3;
    doc.m_nBrushH = 2;
    // Leaving layer 0 stores its 3 x 2 brush and entry 5; layer 1 starts with a 1 x 1 brush and
    // entry 0, and returning to layer 0 brings back 3 x 2 and 5.
    doc.SelectLayer(1);
    EXPECT_EQ(doc.m_nLayer, 1);
    EXPECT_EQ(doc.m_nBrushW * doc.m_nBrushH, 1);
    EXPECT_EQ(entry, 0);
    entry = 2;
    doc.SelectLayer(0);
    EXPECT_EQ(entry, 5);
    EXPECT_EQ(doc.m_nBrushW, 3);
    EXPECT_EQ(doc.m_nBrushH, 2);
    // NextLayer goes from 0 to 1 and restores the entry 2 left there; two more steps go through 2
    // and wrap back to 0, so it cycles over three layers.
    doc.NextLayer();
    EXPECT_EQ(entry, 2);
    doc.NextLayer();
    doc.NextLayer();
    EXPECT_EQ(doc.m_nLayer, 0);

    // Visiting remembers where to return; the same layer still empties the clipboard.
    doc.VisitLayer(2);
    EXPECT_EQ(doc.m_nReturnLayer, 0);
    doc.m_pPalClipChara = std::make_shared<cEdChara>();
    doc.m_bPalClip = doc.m_bPalClipCut = 1;
    doc.m_nMode = kModeSelection;
    // Choosing the layer that is already current still drops the chara clipboard and both of its
    // flags, and it also ends selection mode.
    doc.SetLayer(2);
    EXPECT_FALSE(doc.m_pPalClipChara);
    EXPECT_EQ(doc.m_bPalClip + doc.m_bPalClipCut, 0);
    EXPECT_EQ(doc.m_nMode, 0);  // the selection ended
    doc.m_bPalClip = 1;
    doc.SetLayer(3);  // no such layer: only the clipboard goes
    EXPECT_EQ(doc.m_nLayer, 2);
    EXPECT_EQ(doc.m_bPalClip, 0);
}

TEST(StageDoc, TheUndoDepthShrinksToWhatFreeMemoryHolds) {
    // A 20 x 15 stage has a pitch of 32: one snapshot is 15 x 32 x 2273 bytes.
    const uint32_t snapshot = 15 * 32 * 2273;
    // 15 rows x 32 pitch x 2273 gives 1,091,040 bytes per snapshot.
    EXPECT_EQ(cStageDoc::SnapshotSize(32, 15), snapshot);
    struct Case {
        int depth;
        uint32_t freeMemory;
        int expected;
    };
    // Free memory must hold one snapshot of the current layers plus one undo and one redo snapshot
    // per level. Depth 3 needs 7 x 1,091,040 = 7,637,280 bytes. With 5,000,000 bytes, 3,908,960
    // are left after the first snapshot; one pair of 2,182,080 fits, so the depth is 1. With
    // snapshot x 2, one snapshot is left, which is no pair, so the depth is 0.
    const Case cases[] = {
        {3, 0xFFFFFFFFu, 3},
        {3, snapshot + 2 * snapshot * 3, 3},      // exactly enough
        {3, snapshot + 2 * snapshot * 3 - 1, 2},  // one byte short
        {9, snapshot + 2 * snapshot * 4 + 5, 4},
        {9, 5000000, 1},
        {3, snapshot * 2, 0},                     // not one pair of snapshots
        {3, 1000000, 0},                          // not even the current layers
        {0, 0xFFFFFFFFu, 0},                      // no undo asked for
    };
    for (const Case& c : cases) {
        cEdStage stage;
        stage.m_UndoDepth = c.depth;
        cStageDoc doc;
        doc.AllocHistory(stage, c.freeMemory);
        EXPECT_EQ(doc.HistoryDepth(), c.expected) << c.depth << " " << c.freeMemory;
        // The lowered depth is written back into the stage as well as the document.
        EXPECT_EQ(stage.m_UndoDepth, c.expected) << c.depth << " " << c.freeMemory;
        // Pitch and height are reported only when at least one level was kept.
        EXPECT_EQ(doc.HistoryPitch(), c.expected ? 32 : 0);
        EXPECT_EQ(doc.HistoryHeight(), c.expected ? 15 : 0);
        EXPECT_EQ(doc.m_UndoRing.charas.size(), static_cast<std::size_t>(c.expected));
        EXPECT_EQ(doc.m_RedoMask.size(), static_cast<std::size_t>(c.expected));
        // ClearHistory drops the rings entirely and returns the depth to 0.
        doc.ClearHistory();
        EXPECT_EQ(doc.HistoryDepth(), 0);
        EXPECT_TRUE(doc.m_UndoRing.blocks.empty());
    }
}

TEST(StageDoc, ALoweredDepthIsSavedWithTheStage) {
    t4test::EditorContextDouble editor;
    t4test::TempFolder folder;
    cEdStage& stage = editor.Stage();
    stage.m_UndoDepth = 9;
    // 1,000,000 bytes are fewer than the 1,091,040 of one snapshot, so the depth falls from 9 to
    // 0, and this 0 is what the saved file carries.
    editor.freeMemory = 1000000;
    editor.StageDoc().AllocHistory(stage, editor.FreePhysicalMemory());
    ASSERT_EQ(stage.Save(std::string("a.stg4_586")), 1);
    cEdStage read;
    ASSERT_EQ(read.Load(std::string("a.stg4_586")), 1);
    EXPECT_EQ(read.m_UndoDepth, 0);
}

TEST(StageDoc, ALargeStageGetsTheDepthItsSnapshotsFit) {
    // 512 x 512 cells: 595,853,312 bytes a snapshot, so 4 GB hold the
    // current layers and three pairs. The entries take memory only once used.
    t4test::EditorContextDouble editor;
    cEdStage& stage = editor.Stage();
    // 512 x 512 x 2273 = 595,853,312 bytes. After one snapshot, 4,294,967,295 leaves 3,699,113,983
    // bytes; three pairs (3,575,119,872) fit and a fourth does not.
    ASSERT_EQ(stage.SetSize(512, 512, 0, 0), 1);
    stage.m_UndoDepth = 9;
    editor.StageDoc().AllocHistory(stage, 0xFFFFFFFFu);
    EXPECT_EQ(stage.m_UndoDepth, 3);
    EXPECT_EQ(editor.StageDoc().HistoryDepth(), 3);
}

TEST_F(StageDocRings, UndoAndRedoFollowTheEdits) {
    // Each row: the steps, then the block numbers of cells 0..2 of row 0.
    struct Case {
        const char* name;
        int depth;
        std::function<void(StageDocRings&)> steps;
        std::vector<int> cells;
    };
    const std::vector<Case> cases = {
        {"depth 2: three edits, two undos give the state after the first", 2,
         [](StageDocRings& t) {
             t.Edit(7, 0, 0, 1);
             t.Edit(7, 1, 0, 2);
             // The third push drops the oldest entry, the one taken before the first edit, so undo
             // can go back only as far as {1, 0, 0}.
             t.Edit(7, 2, 0, 3);
             t.doc.Undo(t.stage);
             t.doc.Undo(t.stage);
         },
         {1, 0, 0}},
        {"a third undo does nothing", 2,
         [](StageDocRings& t) {
             t.Edit(7, 0, 0, 1);
             t.Edit(7, 1, 0, 2);
             t.Edit(7, 2, 0, 3);
             // Once the ring is empty, the third undo leaves the cells as they are.
             for (int i = 0; i < 3; ++i) t.doc.Undo(t.stage);
         },
         {1, 0, 0}},
        {"undo then redo restores", 2,
         [](StageDocRings& t) {
             t.Edit(7, 0, 0, 1);
             t.Edit(7, 1, 0, 2);
             t.doc.Undo(t.stage);
             t.doc.Undo(t.stage);
             t.doc.Redo(t.stage);
             t.doc.Redo(t.stage);
         },
         {1, 2, 0}},
        {"depth 1: every edit replaces the only entry", 1,
         [](StageDocRings& t) {
             t.Edit(7, 0, 0, 1);
             t.Edit(7, 1, 0, 2);
             // The second edit's snapshot replaces the first, so one undo gives {1, 0, 0} and the
             // second undo finds nothing.
             t.doc.Undo(t.stage);
             t.doc.Undo(t.stage);
         },
         {1, 0, 0}},
        {"an edit after an undo leaves nothing to redo", 2,
         [](StageDocRings& t) {
             t.Edit(7, 0, 0, 1);
             t.doc.Undo(t.stage);
             // Pushing after an undo drops the pending redo, so the Redo below finds nothing: cell
             // 0 stays undone and cell 2 keeps 3.
             t.Edit(7, 2, 0, 3);
             t.doc.Redo(t.stage);
         },
         {0, 0, 3}},
        {"depth 0: nothing is kept", 0,
         [](StageDocRings& t) {
             // At depth 0 nothing is kept, so the edit survives both the undo and the redo.
             t.Edit(7, 0, 0, 1);
             t.doc.Undo(t.stage);
             t.doc.Redo(t.stage);
         },
         {1, 0, 0}},
        {"rings cleared without a test play: nothing changes", 2,
         [](StageDocRings& t) {
             t.Edit(7, 0, 0, 1);
             // ClearHistory leaves the depth at 0, as the depth test shows, so neither the undo
             // nor the undo and redo after the second edit change a cell.
             t.doc.ClearHistory();
             t.doc.Undo(t.stage);
             t.Edit(7, 1, 0, 2);
             t.doc.Undo(t.stage);
             t.doc.Redo(t.stage);
         },
         {1, 2, 0}},
        {"a test play takes no snapshot", 2,
         [](StageDocRings& t) {
             // While the flag is set, PushUndo takes no snapshot, so the undo below finds nothing
             // and the edit stays.
             t.editor.Objects().m_bTestPlaying = 1;
             t.Edit(7, 0, 0, 1);
             t.editor.Objects().m_bTestPlaying = 0;
             t.doc.Undo(t.stage);
         },
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts from a default stage and fresh rings, so no history carries over from
        // the previous case.
        stage.SetDefault();
        doc.ClearHistory();
        Alloc(c.depth);
        c.steps(*this);
        // The extra parentheses keep the braced list's commas from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<int>{Block(0, 0), Block(1, 0), Block(2, 0)}), c.cells) << c.name;
    }
}

TEST_F(StageDocRings, AnUndoChangesOnlyTheLayersItsEntryNames) {
    Alloc(3);
    Set(0, 0, 4, 0);
    Edit(kLayerMaskCharas, 1, 1, 7, 1);
    // The blocks are outside the entry's mask, so this later block change and the item set below
    // must both survive the undo.
    Set(0, 0, 5, 0);  // a block change that took no entry
    Set(3, 3, 2, 2);
    doc.Undo(stage);
    EXPECT_EQ(Chara(1, 1), 0);
    EXPECT_EQ(Block(0, 0), 5);
    EXPECT_EQ(stage.m_ItemLayer[static_cast<std::size_t>(stage.CellIndex(3, 3))].m_GraphicNo, 2);
    // The redo ring holds the charas only, and brings the chara back.
    EXPECT_EQ(doc.m_RedoMask[0], kLayerMaskCharas);
    // Redo also uses the chara-only mask, so this block change outlives the redo.
    Set(0, 0, 6, 0);
    doc.Redo(stage);
    EXPECT_EQ(Chara(1, 1), 7);
    EXPECT_EQ(Block(0, 0), 6);
}

TEST_F(StageDocRings, ACellEmptyInTheSnapshotComesBackEmptyWithItsOtherFields) {
    Alloc(1);
    // The snapshot is taken while cell (2, 1) is still empty.
    doc.PushUndo(stage, kLayerMaskBlocks);
    cEdBlock& cell = stage.m_BlockLayer[static_cast<std::size_t>(stage.CellIndex(2, 1))];
    cell.m_GraphicNo = 9;
    cell.m_Name = "x";
    cell.m_BlockType = 2;
    // Restoring a cell that was empty in the snapshot zeroes only its graphic number; its name and
    // block type keep the values set after the snapshot.
    doc.Undo(stage);
    EXPECT_EQ(cell.m_GraphicNo, 0);
    EXPECT_EQ(cell.m_Name, "x");
    EXPECT_EQ(cell.m_BlockType, 2);
}

TEST_F(StageDocRings, UndoneObjectsInheritAgain) {
    // A placed chara that refers to stage palette entry 1 takes the entry's
    // name back when it returns.
    stage.m_PaletteCharas.resize(2);
    stage.m_PaletteCharas[1].m_GraphicNo = 3;
    stage.m_PaletteCharas[1].m_Name = "a";
    cEdChara placed = stage.m_PaletteCharas[1];
    placed.m_PaletteKind = 2;
    placed.m_PaletteIndex = 1;
    placed.m_bbInherit.assign(cEdChara::kGroupCount, 0);
    placed.m_bbInherit[0] = 1;
    stage.m_CharaLayer[0] = placed;
    Alloc(1);
    doc.PushUndo(stage, kLayerMaskCharas);
    stage.m_CharaLayer[0].m_GraphicNo = 0;
    stage.m_PaletteCharas[1].m_Name = "b";
    // The snapshot held the name "a" but the record comes back as "b". With inherit flag 0 set,
    // the restored chara takes its fields from palette entry 1 as it is now.
    doc.Undo(stage);
    EXPECT_EQ(stage.m_CharaLayer[0].m_GraphicNo, 3);
    EXPECT_EQ(stage.m_CharaLayer[0].m_Name, "b");
}

}  // namespace
