#include "editor/shell/stage_doc.h"

#include <algorithm>

#include "editor/shell/editor_context.h"
#include "editor/shell/entry_edit_state.h"
#include "editor/shell/main_window_host.h"
#include "lib/message_box.h"
#include "model/stage.h"

namespace {
// What one snapshot of a cell costs, all three layers with their heap parts:
// 459 bytes of blocks, 1361 of charas and 453 of items.
constexpr uint32_t kSnapshotBytesPerCell = 2273;

// The pointer mode of each tool.
constexpr int kToolModes[] = {0, 1, 2, 3, 3};

template <class T>
void CopyLayer(const cEdStage& stage, cSafeVector<T>& to, const cSafeVector<T>& from) {
    const std::size_t cells = static_cast<std::size_t>(stage.CellCount());
    if (from.size() < cells) return;
    // Entries are sized when first written: a deep ring of a large stage
    // would otherwise fill memory with default records it may never use.
    if (to.size() < cells) to.resize(cells);
    for (int y = 0; y < stage.m_Height; ++y)
        for (int x = 0; x < stage.m_Width; ++x) {
            const std::size_t i = static_cast<std::size_t>(stage.CellIndex(x, y));
            if (from[i].InUse())
                to[i] = from[i];
            else
                to[i].m_GraphicNo = 0;
        }
}

template <class T>
void InheritLayer(const cEdStage& stage, cSafeVector<T>& layer) {
    if (layer.size() < static_cast<std::size_t>(stage.CellCount())) return;
    for (int y = 0; y < stage.m_Height; ++y)
        for (int x = 0; x < stage.m_Width; ++x) {
            T& record = layer[static_cast<std::size_t>(stage.CellIndex(x, y))];
            if (record.InUse()) record.Inherit();
        }
}

// Moves the entries first..last of each layer one place: towards the end
// (the last becomes the first) or towards the front (the first becomes the
// last). Moving whole entries leaves every layer that an entry's mask names
// as copying cell by cell would; the layers it does not name are never read.
template <class Entries>
void RotateEntries(Entries& entries, int first, int last, bool towardsEnd) {
    if (last <= first) return;
    auto begin = entries.begin() + first, end = entries.begin() + last + 1;
    if (towardsEnd)
        std::rotate(begin, end - 1, end);
    else
        std::rotate(begin, begin + 1, end);
}

void RotateRing(cHistoryRing& ring, int first, int last, bool towardsEnd) {
    RotateEntries(ring.blocks, first, last, towardsEnd);
    RotateEntries(ring.charas, first, last, towardsEnd);
    RotateEntries(ring.items, first, last, towardsEnd);
}

template <class T>
void ResetBrush(cSafeVector<T>& brush) {
    brush.assign(1, T());
}

}  // namespace

void cStageDoc::Reset() {
    m_strPath.clear();
    m_bOpen = 0;
    m_bModified = 0;
    m_bPaletteModified = 0;
    m_bWorldMapModified = 0;
    m_nLayer = 0;
    m_nReturnLayer = 0;
    m_nTool = kToolPen;
    m_nMode = 0;
    m_RightClickMode = 0;
    m_bSelStage = 0;
    m_nBrushW = 1;
    m_nBrushH = 1;
    m_SelAnchor = {-1, -1};
    m_bDragging = 0;
    if (m_pEntryEdit) {
        m_pEntryEdit->entryNo = 0;
        m_pEntryEdit->block = nullptr;
        m_pEntryEdit->chara = nullptr;
        m_pEntryEdit->item = nullptr;
        m_pEntryEdit->sheet = eEntrySheet::None;
    }
    ClearPaletteClipboard();
    ResetBrush(m_Brush.blocks);
    ResetBrush(m_Brush.charas);
    ResetBrush(m_Brush.items);
}

void cStageDoc::SetLayer(int layer) {
    if (layer >= 0 && layer <= 2) {
        if (layer != m_nLayer) {
            SaveLayerState(m_nLayer);
            LoadLayerState(layer);
        }
        m_nLayer = layer;
        // The windows follow the layer while they exist.
        if (cMainWindowHost* main = EditorContext().MainWindowHost()) main->ShowLayer(layer);
        SetTool(m_nTool);
        if (cMainWindowHost* main = EditorContext().MainWindowHost()) main->ShowToolButton(layer, m_nTool);
    }
    ClearPaletteClipboard();
}

void cStageDoc::SelectLayer(int layer) {
    m_nReturnLayer = layer;
    SetLayer(layer);
}

void cStageDoc::VisitLayer(int layer) {
    m_nReturnLayer = m_nLayer;
    SetLayer(layer);
}

void cStageDoc::NextLayer() { SelectLayer(m_nLayer >= 2 ? 0 : m_nLayer + 1); }

void cStageDoc::SetTool(int tool) {
    m_nTool = tool;
    if (tool >= 0 && tool <= 4) m_nMode = kToolModes[tool];
}

void cStageDoc::SetRightClickMode(int mode) {
    m_RightClickMode = mode;
    ClearPaletteClipboard();
}

void cStageDoc::ClearPaletteClipboard() {
    m_bPalClip = 0;
    m_bPalClipCut = 0;
    m_pPalClipBlock.reset();
    m_pPalClipChara.reset();
    m_pPalClipItem.reset();
}

void cStageDoc::SaveLayerState(int layer) {
    if (layer < 0 || layer > 2) return;
    m_LayerState[layer] = {m_pEntryEdit ? m_pEntryEdit->entryNo : 0, m_nBrushW, m_nBrushH};
}

void cStageDoc::LoadLayerState(int layer) {
    if (layer < 0 || layer > 2) return;
    if (m_pEntryEdit) m_pEntryEdit->entryNo = m_LayerState[layer].entry;
    m_nBrushW = m_LayerState[layer].brushW;
    m_nBrushH = m_LayerState[layer].brushH;
}

uint32_t cStageDoc::SnapshotSize(int pitch, int height) {
    return static_cast<uint32_t>(height) * static_cast<uint32_t>(pitch) * kSnapshotBytesPerCell;
}

void cStageDoc::AllocHistory(cEdStage& stage, uint32_t freeMemory) {
    ClearHistory();
    int64_t depth = stage.m_UndoDepth;
    if (depth <= 0) return;
    // Counted in 64 bits: nine snapshot pairs of a large stage pass 4 GB.
    const int64_t size = SnapshotSize(stage.m_Pitch, stage.m_Height);
    const int64_t free = freeMemory;
    if (size > 0 && free < size + 2 * size * depth) {
        depth = (free - size) / (2 * size);
        if (depth < 0) depth = 0;
        stage.m_UndoDepth = static_cast<int32_t>(depth);
        DebugErrorBoxF("元に戻せる回数を %d回 に強制変更！", stage.m_UndoDepth);
        if (depth == 0) return;
    }
    const std::size_t n = static_cast<std::size_t>(depth);
    for (cHistoryRing* ring : {&m_UndoRing, &m_RedoRing}) {
        ring->blocks.resize(n);
        ring->charas.resize(n);
        ring->items.resize(n);
    }
    m_UndoMask.assign(n, 0);
    m_RedoMask.assign(n, 0);
    m_nUndo = m_nRedo = 0;
    m_nHistoryDepth = static_cast<int>(depth);
    m_nHistoryPitch = stage.m_Pitch;
    m_nHistoryHeight = stage.m_Height;
}

void cStageDoc::ClearHistory() {
    // Swapping with empty vectors releases the memory; the masks keep their size.
    for (cHistoryRing* ring : {&m_UndoRing, &m_RedoRing}) *ring = cHistoryRing();
    m_nUndo = m_nRedo = 0;
    m_nHistoryDepth = 0;
    m_nHistoryPitch = 0;
    m_nHistoryHeight = 0;
}

bool cStageDoc::HistoryReady(const cEdStage& stage) const {
    const int depth = stage.m_UndoDepth;
    if (depth <= 0 || TestPlaying()) return false;
    // Rings freed by a test play or a failed command, or sized for another
    // stage, are never indexed.
    if (m_nHistoryDepth < depth || m_nHistoryPitch != stage.m_Pitch || m_nHistoryHeight != stage.m_Height)
        return false;
    const std::size_t n = static_cast<std::size_t>(depth);
    for (const cHistoryRing* ring : {&m_UndoRing, &m_RedoRing})
        if (ring->blocks.size() < n || ring->charas.size() < n || ring->items.size() < n) return false;
    return m_UndoMask.size() >= n && m_RedoMask.size() >= n;
}

cLayerRefs cStageDoc::StageLayers(cEdStage& stage) {
    return {&stage.m_BlockLayer, &stage.m_CharaLayer, &stage.m_ItemLayer};
}

cLayerRefs cStageDoc::EntryLayers(cHistoryRing& ring, int entry) {
    return {&ring.blocks.At(entry), &ring.charas.At(entry), &ring.items.At(entry)};
}

void cStageDoc::CopyLayers(const cEdStage& stage, cLayerRefs to, cLayerRefs from, int mask) {
    if (mask & kLayerMaskBlocks) CopyLayer(stage, *to.blocks, *from.blocks);
    if (mask & kLayerMaskCharas) CopyLayer(stage, *to.charas, *from.charas);
    if (mask & kLayerMaskItems) CopyLayer(stage, *to.items, *from.items);
}

void cStageDoc::InheritLayers(cEdStage& stage, int mask) {
    if (mask & kLayerMaskBlocks) InheritLayer(stage, stage.m_BlockLayer);
    if (mask & kLayerMaskCharas) InheritLayer(stage, stage.m_CharaLayer);
    if (mask & kLayerMaskItems) InheritLayer(stage, stage.m_ItemLayer);
}

void cStageDoc::PushSnapshot(cEdStage& stage, int mask, cHistoryRing& ring, int32_t& count,
                             cSafeVector<int32_t>& masks) {
    if (!HistoryReady(stage)) return;
    const int depth = stage.m_UndoDepth;
    // Entries 0 .. count - 1 move one place on; the one past the depth falls
    // off and its arrays are reused for the new entry 0.
    const int last = std::min<int>(count, depth - 1);
    RotateRing(ring, 0, last, true);
    for (int n = last; n > 0; --n) masks[static_cast<std::size_t>(n)] = masks[static_cast<std::size_t>(n - 1)];
    masks[0] = mask;
    CopyLayers(stage, EntryLayers(ring, 0), StageLayers(stage), mask);
    if (count < depth) ++count;
}

void cStageDoc::PushUndo(cEdStage& stage, int mask) {
    PushSnapshot(stage, mask, m_UndoRing, m_nUndo, m_UndoMask);
    m_nRedo = 0;
}

void cStageDoc::TakeBack(cEdStage& stage, cHistoryRing& from, int32_t& fromCount, cSafeVector<int32_t>& fromMasks,
                         cHistoryRing& to, int32_t& toCount, cSafeVector<int32_t>& toMasks) {
    if (!HistoryReady(stage) || fromCount <= 0) return;
    const int mask = fromMasks[0];
    // The other ring receives the present state of exactly the layers that change.
    PushSnapshot(stage, mask, to, toCount, toMasks);
    CopyLayers(stage, StageLayers(stage), EntryLayers(from, 0), mask);
    InheritLayers(stage, mask);
    RotateRing(from, 0, fromCount - 1, false);
    for (int i = 1; i < fromCount; ++i) fromMasks[static_cast<std::size_t>(i - 1)] = fromMasks[static_cast<std::size_t>(i)];
    --fromCount;
}

void cStageDoc::Undo(cEdStage& stage) { TakeBack(stage, m_UndoRing, m_nUndo, m_UndoMask, m_RedoRing, m_nRedo, m_RedoMask); }

void cStageDoc::Redo(cEdStage& stage) { TakeBack(stage, m_RedoRing, m_nRedo, m_RedoMask, m_UndoRing, m_nUndo, m_UndoMask); }
