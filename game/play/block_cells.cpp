/*
 * Keeps g_BlockHits, the compact per-cell hit entries, in step with g_BlockCells and counts each
 * rewrite in g_BlockHitsGeneration. It also maps points to cell indexes and draws a cell.
 */
#include "game/play/block_cells.h"

#include "game/actors/actor_math.h"
#include "game/actors/conditions.h"
#include "game/actors/graphic_cells.h"
#include "game/video/dd_blit.h"

cSafeVector<cBlockCell> g_BlockCells;
std::vector<sBlockHit> g_BlockHits;
uint32_t g_BlockHitsGeneration = 0;

namespace {

sBlockHit HitOf(const cBlockCell& cell) {
    sBlockHit hit;
    hit.kind = cell.m_BlockType;
    hit.passFaction = static_cast<int8_t>(cell.m_PassFaction);
    hit.conditions = cell.m_Conditions.empty() ? 0 : 1;
    return hit;
}

}  // namespace

void KeepBlockHit(int index) {
    if (!g_BlockCells.InRange(index)) return;
    // A size mismatch means the table no longer follows the grid, so it is rebuilt whole rather
    // than written at one index.
    if (g_BlockHits.size() != g_BlockCells.size()) {
        KeepBlockHits();
        return;
    }
    g_BlockHits[static_cast<std::size_t>(index)] = HitOf(g_BlockCells[index]);
    ++g_BlockHitsGeneration;
}

void KeepBlockHits() {
    g_BlockHits.resize(g_BlockCells.size());
    for (std::size_t i = 0; i < g_BlockCells.size(); ++i) g_BlockHits[i] = HitOf(g_BlockCells[i]);
    ++g_BlockHitsGeneration;
}

const cEdBlock& EmptyBlock() {
    // Built on the first call and shared afterwards.
    static const cEdBlock empty = [] {
        cEdBlock b;
        b.m_GraphicNo = 0;
        b.m_BlockType = 0;
        b.m_SummonLock = 0;
        return b;
    }();
    return empty;
}

int BlockCellOfPoint(double x, double y, int shift) {
    // Arithmetic shifts of truncated coordinates, made in 64 bits so that no
    // position an author can reach wraps.
    const int64_t column = TruncToInt(x) >> 5;
    const int64_t row = TruncToInt(y) >> 5;
    // Example: x 70, y 40 and shift 7 give column 2, row 1 and index 2 + 128 = 130; the shift is
    // taken modulo 32, and the 64-bit sum goes through SatInt.
    return SatInt(column + row * (int64_t{1} << (shift & 31)));
}

int BlockConditionsMet(cBlockCell& cell, cChara* hero) {
    return ConditionListHolds(cell.m_Conditions, cell.m_CondMode, cell.m_CondLatch, cell.m_bCondMet, hero);
}


void cBlockCell::Draw(DDSURFACEDATA* dest, int x, int y) {
    constexpr int kCell = 32;
    constexpr int kMarksPerColumn = 15;
    constexpr int kMarkBitmap = 43;  // "bmp\Mark.bmp"
    sGraphicCell cell;
    GraphicCell(cell, kCellItemFrame, m_GraphicSource, m_GraphicNo, m_Frames, nullptr, m_Frames);
    DDBlt(dest, x, y, kCell, kCell, cell.pSurface, cell.nX, cell.nY, 1);
    // Marks shown only in the Editor (2) are not drawn here.
    if (m_MarkDisplay != 1) return;
    const int mark = m_MarkNo;
    // The mark sheet holds 15 marks per column, so mark 17 is taken from x 32, y 64.
    DDBlt(dest, x, y, kCell, kCell, SystemSurface(kMarkBitmap), mark / kMarksPerColumn * kCell,
          mark % kMarksPerColumn * kCell, 1);
}
