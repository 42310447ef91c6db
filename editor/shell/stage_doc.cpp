#include "editor/shell/stage_doc.h"

#include "lib/message_box.h"
#include "model/stage.h"

namespace {
// What one snapshot of a cell costs, all three layers with their heap parts:
// 459 bytes of blocks, 1361 of charas and 453 of items.
constexpr uint32_t kSnapshotBytesPerCell = 2273;
}  // namespace

void cStageDoc::Reset() {
    m_strPath.clear();
    m_bOpen = 0;
    m_bModified = 0;
    m_bPaletteModified = 0;
    m_bWorldMapModified = 0;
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
    m_nHistoryDepth = static_cast<int>(depth);
    m_nHistoryPitch = stage.m_Pitch;
    m_nHistoryHeight = stage.m_Height;
}

void cStageDoc::ClearHistory() {
    m_nHistoryDepth = 0;
    m_nHistoryPitch = 0;
    m_nHistoryHeight = 0;
}
