#pragma once
// The editing state around the one stage the Editor has open: the stage
// file's path, whether a stage is open and changed, the edit layer and the
// drawing tool, the brush, the map selection in progress, what the palette
// windows share (the palette selection and clipboard), and the undo and redo
// rings. The stage itself is the current cEdStage; the document only edits
// it. The cursor cell is the editor objects' map cursor, which the world map
// editor shares; the edit target, its records, the open entry sheet and the
// selected palette entry's number are the editor context's entry-edit state
// (EntryEdit()), which the document resets and whose entry number it keeps
// per layer.
//
// The cell grid is the stage's: W x H cells, each layer array P x H records
// (P the pitch, a power of two), cell (x, y) at x + (y << S). A layer mask
// names layers by bit: 1 blocks, 2 charas, 4 items, 7 all three.
#include <cstdint>
#include <memory>
#include <string>

#include "lib/safe_container.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"

class cEdStage;
struct cEntryEditState;

constexpr int kLayerMaskBlocks = 1;
constexpr int kLayerMaskCharas = 2;
constexpr int kLayerMaskItems = 4;
constexpr int kLayerMaskAll = 7;

// The drawing tools of the left button and the pointer modes.
enum eMapTool { kToolPen = 0, kToolLine = 1, kToolRect = 2, kToolFill = 3, kToolEdit = 4 };
constexpr int kModeSelection = 5;  // a right-button map selection is dragged

struct sCellPoint {
    int x = 0;
    int y = 0;
};

// Three vectors of records, one per layer: the brush.
struct cLayerRecords {
    cSafeVector<cEdBlock> blocks;
    cSafeVector<cEdChara> charas;
    cSafeVector<cEdItem> items;
};

// The three layer arrays copies work on: the stage's, or one ring entry's.
struct cLayerRefs {
    cSafeVector<cEdBlock>* blocks;
    cSafeVector<cEdChara>* charas;
    cSafeVector<cEdItem>* items;
};

// One ring of layer snapshots: each layer's vector holds one full layer
// array per entry, entry 0 the newest.
struct cHistoryRing {
    cSafeVector<cSafeVector<cEdBlock>> blocks;
    cSafeVector<cSafeVector<cEdChara>> charas;
    cSafeVector<cSafeVector<cEdItem>> items;
};

class cStageDoc {
public:
    cStageDoc() { Reset(); }

    // Every flag and the layer, tool and mode 0, no path, a 1 x 1 brush of
    // default records, no selection, entry number 0, no edited records and
    // no open sheet, an empty palette clipboard. The rings are not touched.
    void Reset();

    // Switches the edit layer (0, 1 or 2): the layer's brush size and entry
    // come back, the windows follow, the tool is set again (which ends a map
    // selection). The palette clipboard is emptied whatever the layer.
    void SetLayer(int layer);
    // SetLayer, remembering the layer as the one to go back to.
    void SelectLayer(int layer);
    // SetLayer, remembering the current layer to go back to when the data
    // sheet opened from the map closes.
    void VisitLayer(int layer);
    // The next layer, after 2 the first.
    void NextLayer();
    // Tools 0..4 set their pointer mode (0, 1, 2, 3, 3); a larger number keeps it.
    void SetTool(int tool);
    void SetRightClickMode(int mode);
    void ClearPaletteClipboard();
    void SaveLayerState(int layer);
    void LoadLayerState(int layer);

    // The estimated bytes of one snapshot of all three layers of a stage of
    // pitch x height cells (2273 bytes a cell).
    static uint32_t SnapshotSize(int pitch, int height);
    // Sizes the rings for the stage's undo depth, pitch and height. With too
    // little free memory for the current layers and two rings of that depth,
    // the depth is lowered to what fits (0 when not even one snapshot pair
    // fits) and the stage keeps the lowered depth; a depth of 0 means no undo.
    void AllocHistory(cEdStage& stage, uint32_t freeMemory);
    // Empties the rings and releases their memory.
    void ClearHistory();

    // Pushes the stage's layers of the mask onto a ring as its entry 0; the
    // entry past the depth falls off.
    void PushSnapshot(cEdStage& stage, int mask, cHistoryRing& ring, int32_t& count,
                      cSafeVector<int32_t>& masks);
    // A new edit: the layers of the mask go onto the undo ring and nothing
    // is left to redo.
    void PushUndo(cEdStage& stage, int mask);
    // The newest undo entry back into the stage (its present layers onto the
    // redo ring), and the other way round.
    void Undo(cEdStage& stage);
    void Redo(cEdStage& stage);
    // True while the rings can take a snapshot of the stage: an undo depth
    // above 0, no test play, and rings of that depth and of the stage's size.
    bool HistoryReady(const cEdStage& stage) const;

    // For each layer of the mask, over the stage's cells: an occupied source
    // cell is copied whole; for an empty one only the destination's graphic
    // number becomes 0, its other fields stay.
    // A ring entry that was never written takes its layer size first.
    static void CopyLayers(const cEdStage& stage, cLayerRefs to, cLayerRefs from, int mask);
    static cLayerRefs StageLayers(cEdStage& stage);
    static cLayerRefs EntryLayers(cHistoryRing& ring, int entry);
    // Inheritance applied to every occupied cell of the layers of the mask.
    static void InheritLayers(cEdStage& stage, int mask);

    // Entries per ring (0 while there are no rings) and the layer size of an
    // entry, as the last AllocHistory set them.
    int HistoryDepth() const { return m_nHistoryDepth; }
    int HistoryPitch() const { return m_nHistoryPitch; }
    int HistoryHeight() const { return m_nHistoryHeight; }

    // The flag, beside the document, that says a test play is running: no
    // snapshot is taken meanwhile. The editor objects wire it.
    void SetTestPlayFlag(const int32_t* flag) { m_pTestPlaying = flag; }
    // The entry-edit state the document resets and keeps the entry number
    // of; the editor context wires it.
    void SetEntryEdit(cEntryEditState* state) { m_pEntryEdit = state; }

    std::string m_strPath;  // the stage file; empty when the stage was never saved
    int32_t m_bOpen = 0;
    int32_t m_bModified = 0;
    int32_t m_bPaletteModified = 0;   // the common palette changed since it was saved
    int32_t m_bWorldMapModified = 0;  // the world map changed since it was saved
    int32_t m_nLayer = 0;             // 0 blocks, 1 charas, 2 items
    int32_t m_nReturnLayer = 0;       // the layer a data sheet opened from the map returns to
    int32_t m_nTool = kToolPen;
    int32_t m_nMode = 0;              // the tool's mode, or kModeSelection
    int32_t m_RightClickMode = 0;     // palette windows: 0 open the data sheet, 1 popup menu
    cLayerRecords m_Brush;            // m_nBrushW x m_nBrushH records each, row by row

    // The palette clipboard: one copied entry of the layer's kind.
    std::shared_ptr<cEdBlock> m_pPalClipBlock;
    std::shared_ptr<cEdChara> m_pPalClipChara;
    std::shared_ptr<cEdItem> m_pPalClipItem;
    int32_t m_bPalClip = 0;
    int32_t m_nPalClipIndex = 0;
    int32_t m_bPalClipStage = 0;
    int32_t m_bPalClipCut = 0;

    int32_t m_bSelStage = 0;     // the selected palette entry is from the stage palette
    sCellPoint m_SelAnchor{-1, -1};
    int32_t m_nBrushW = 1;
    int32_t m_nBrushH = 1;
    int32_t m_bDragging = 0;
    sCellPoint m_LineStart;
    sCellPoint m_RectAnchor;
    sCellPoint m_RectSize;
    struct sLayerState {
        int32_t entry = 0;
        int32_t brushW = 1;
        int32_t brushH = 1;
    };
    sLayerState m_LayerState[3];

    cHistoryRing m_UndoRing;
    cHistoryRing m_RedoRing;
    cSafeVector<int32_t> m_UndoMask;
    cSafeVector<int32_t> m_RedoMask;
    int32_t m_nUndo = 0;
    int32_t m_nRedo = 0;

private:
    bool TestPlaying() const { return m_pTestPlaying && *m_pTestPlaying; }
    // Takes the newest entry of a ring back into the stage, its present
    // layers going onto the other ring first.
    void TakeBack(cEdStage& stage, cHistoryRing& from, int32_t& fromCount, cSafeVector<int32_t>& fromMasks,
                  cHistoryRing& to, int32_t& toCount, cSafeVector<int32_t>& toMasks);

    int m_nHistoryDepth = 0;
    int m_nHistoryPitch = 0;
    int m_nHistoryHeight = 0;
    const int32_t* m_pTestPlaying = nullptr;
    cEntryEditState* m_pEntryEdit = nullptr;
};
