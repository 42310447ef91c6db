#pragma once
// The block grid of the stage being played: one cell per grid position, the
// stage with a margin of 10 cells on every side. A cell holds the block
// placed or summoned there and whether its appearance conditions have held.
// Cells are addressed by index: column + (row << the horizontal axis's pitch
// shift); points in dots from the grid's origin.
#include <cstdint>
#include <vector>

#include "lib/safe_container.h"
#include "model/block.h"

class cChara;
struct DDSURFACEDATA;

class cBlockCell : public cEdBlock {
public:
    // Set once the block's appearance conditions held (read by a latching list).
    uint8_t m_bCondMet = 0;

    // Draws the block's 32 x 32 graphic at (x, y), then its mark when the
    // block shows one in the game.
    void Draw(DDSURFACEDATA* dest, int x, int y);
};

// Built by the stage set-up; lives for the whole run, so a retry of the
// same stage finds its latches again. Every write of a cell's block is
// followed by KeepBlockHit (or KeepBlockHits after the whole grid).
extern cSafeVector<cBlockCell> g_BlockCells;

// What the edge scans read of a cell, one small entry per cell of
// g_BlockCells, so that a scan touches 4 bytes instead of the whole block:
// the block's hit kind, the faction it lets through, and whether it has
// appearance conditions (those are asked of the cell itself).
struct sBlockHit {
    int8_t kind = 0;
    int8_t passFaction = -1;
    uint8_t conditions = 0;
    uint8_t pad = 0;
};
extern std::vector<sBlockHit> g_BlockHits;
// Counts the writes of g_BlockHits: what was read from the entries holds
// while it stays the same.
extern uint32_t g_BlockHitsGeneration;

// The entry of cell index from its block; a cell off the grid changes nothing.
void KeepBlockHit(int index);
// Every entry again, sized to the grid.
void KeepBlockHits();

// What an empty cell holds: graphic 0, no contact, no summon lock. Set-up
// fills the grid with it and an erasing block summon writes it.
const cEdBlock& EmptyBlock();

// The cell of a point: (trunc(x) >> 5) + ((trunc(y) >> 5) << shift).
int BlockCellOfPoint(double x, double y, int shift);

// Whether the block's appearance conditions hold for the hero, by the rule of
// every holder (an empty list holds; a latched list holds once it held).
int BlockConditionsMet(cBlockCell& cell, cChara* hero);

// 0 when an actor of the faction passes the block (conditions not met, or
// the block's no-hit faction), else the block's hit kind (1 solid, 2 deadly
// for the player's characters). Inline: every move asks it for each cell
// its edges sample.
inline int BlockHitKindOf(cBlockCell& cell, int faction, cChara* hero) {
    if (!cell.m_Conditions.empty() && !BlockConditionsMet(cell, hero)) return 0;
    if (static_cast<int8_t>(cell.m_PassFaction) == faction) return 0;
    return cell.m_BlockType;
}
