#include "game/shell/block_cells.h"

#include "game/actors/actor_math.h"
#include "game/actors/conditions.h"

cSafeVector<cBlockCell> g_BlockCells;

int BlockCellOfPoint(double x, double y, int shift) {
    // Arithmetic shifts of truncated coordinates, made in 64 bits so that no
    // position an author can reach wraps.
    const int64_t column = TruncToInt(x) >> 5;
    const int64_t row = TruncToInt(y) >> 5;
    return SatInt(column + row * (int64_t{1} << (shift & 31)));
}

int BlockConditionsMet(cBlockCell& cell, cChara* hero) {
    return ConditionListHolds(cell.m_Conditions, cell.m_CondMode, cell.m_CondLatch, cell.m_bCondMet, hero);
}

int BlockHitKindOf(cBlockCell& cell, int faction, cChara* hero) {
    if (!cell.m_Conditions.empty() && !BlockConditionsMet(cell, hero)) return 0;
    if (static_cast<int8_t>(cell.m_PassFaction) == faction) return 0;
    return cell.m_BlockType;
}
