// The stage document's flags and the sizing of its undo rings.
#include <gtest/gtest.h>

#include "editor/shell/stage_doc.h"
#include "model/stage.h"

TEST(StageDoc, ResetClosesTheDocument) {
    cStageDoc doc;
    doc.m_strPath = "data\\stg4\\a.stg4_586";
    doc.m_bOpen = doc.m_bModified = doc.m_bPaletteModified = doc.m_bWorldMapModified = 1;
    doc.Reset();
    EXPECT_TRUE(doc.m_strPath.empty());
    EXPECT_EQ(doc.m_bOpen + doc.m_bModified + doc.m_bPaletteModified + doc.m_bWorldMapModified, 0);
}

TEST(StageDoc, TheUndoDepthShrinksToWhatFreeMemoryHolds) {
    // A 20 x 15 stage has a pitch of 32: one snapshot is 15 x 32 x 2273 bytes.
    const uint32_t snapshot = 15 * 32 * 2273;
    EXPECT_EQ(cStageDoc::SnapshotSize(32, 15), snapshot);
    struct Case {
        int depth;
        uint32_t freeMemory;
        int expected;
    };
    const Case cases[] = {
        {3, 0xFFFFFFFFu, 3},
        {3, snapshot + 2 * snapshot * 3, 3},      // exactly enough
        {3, snapshot + 2 * snapshot * 3 - 1, 2},  // one byte short
        {9, snapshot + 2 * snapshot * 4 + 5, 4},
        {3, snapshot * 2, 0},                     // not one pair of snapshots
        {3, snapshot / 2, 0},                     // not even the current layers
        {0, 0xFFFFFFFFu, 0},                      // no undo asked for
    };
    for (const Case& c : cases) {
        cEdStage stage;
        stage.m_UndoDepth = c.depth;
        cStageDoc doc;
        doc.AllocHistory(stage, c.freeMemory);
        EXPECT_EQ(doc.HistoryDepth(), c.expected) << c.depth << " " << c.freeMemory;
        EXPECT_EQ(stage.m_UndoDepth, c.expected) << c.depth << " " << c.freeMemory;
        EXPECT_EQ(doc.HistoryPitch(), c.expected ? 32 : 0);
        EXPECT_EQ(doc.HistoryHeight(), c.expected ? 15 : 0);
        doc.ClearHistory();
        EXPECT_EQ(doc.HistoryDepth(), 0);
    }
}
