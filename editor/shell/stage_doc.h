#pragma once
// The editing state around the one stage the Editor has open: the stage
// file's path, whether a stage is open and changed, and the shape of the
// undo and redo rings. The stage itself is the current cEdStage; the
// document only edits it.
#include <cstdint>
#include <string>

class cEdStage;

class cStageDoc {
public:
    cStageDoc() { Reset(); }

    // No stage (empty path), every flag 0. The rings are not touched.
    void Reset();

    // The estimated bytes of one snapshot of all three layers of a stage of
    // pitch x height cells (2273 bytes a cell).
    static uint32_t SnapshotSize(int pitch, int height);
    // Sizes the rings for the stage's undo depth, pitch and height. With too
    // little free memory for the current layers and two rings of that depth,
    // the depth is lowered to what fits (0 when not even one snapshot pair
    // fits) and the stage keeps the lowered depth; a depth of 0 means no undo.
    void AllocHistory(cEdStage& stage, uint32_t freeMemory);
    // Empties the rings.
    void ClearHistory();

    // Entries per ring (0 while there are no rings) and the layer size of an
    // entry, as the last AllocHistory set them.
    int HistoryDepth() const { return m_nHistoryDepth; }
    int HistoryPitch() const { return m_nHistoryPitch; }
    int HistoryHeight() const { return m_nHistoryHeight; }

    std::string m_strPath;  // the stage file; empty when the stage was never saved
    int32_t m_bOpen = 0;
    int32_t m_bModified = 0;
    int32_t m_bPaletteModified = 0;   // the common palette changed since it was saved
    int32_t m_bWorldMapModified = 0;  // the world map changed since it was saved
    int32_t m_nLayer = 0;  // the current edit layer: 0 blocks, 1 characters, 2 items

private:
    int m_nHistoryDepth = 0;
    int m_nHistoryPitch = 0;
    int m_nHistoryHeight = 0;
};
