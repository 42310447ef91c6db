/*
 * Turns a graphic kind and a cell number into source surfaces and a dot position, and draws a cell
 * as a small icon. GraphicCell fills blocks, items and generated marks inline and hands character
 * and exclusive cells to helpers; each path ends by copying the in-use pair into pSurface and
 * pMirror according to UseFirstSurfaceSet. A kind that sets no mirror leaves the mirror fields as
 * the caller's record had them. DrawCellIcon reads the same sheets directly, except exclusive
 * cells, which it looks up through GraphicCell.
 */
#include "game/actors/graphic_cells.h"

#include <algorithm>

#include "game/actors/actor_math.h"
#include "game/actors/game_object.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_database.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_state.h"

// Read only by UseFirstSurfaceSet; false until the start-up sets it.
bool g_VideoStretch = false;

namespace {

constexpr int kBlockSheet = 2;
constexpr int kBlockSheetMirrored = 3;
// Character sheets come in pairs from this slot: slot 4 + 2c holds cell column c, the slot after
// it the mirrored half.
constexpr int kFirstCharaSheet = 4;
// Items use this slot and the next one as their two sets, not slots kSecondSurfaceSet apart.
constexpr int kItemSheet = 40;
constexpr int kItemIcons = 42;
// This slot and the next hold the generated marks and their mirror; both sets share them.
constexpr int kGeneratedSheet = 63;
constexpr int kCellsPerColumn = 15;
// Generated sheets hold 30 cells per column, each column 64 dots wide.
constexpr int kGeneratedCellsPerColumn = 30;
constexpr int kCell = 32;

// Cells per row of an exclusive bitmap: 16 of 32 dots, or 16 / k of k x 32.
// A cell side outside 1 to 16 (a damaged table) is brought inside, so the
// count never comes out as 0.
int ExclusiveCellSide(const cEdBmpCharaExc& entry) { return std::clamp(entry.m_nGiantScale, 1, 16); }

// Null when no play scene is up.
DDSURFACEDATA* ExclusiveSurface(int index) {
    if (!g_pPlayScene) return nullptr;
    return &g_pPlayScene->m_vExcSurfaces.At(index);
}

// Checks only the cell's origin against the surface size, not the whole cell; a null surface
// counts as outside.
bool InsideSurface(const DDSURFACEDATA* sd, int x, int y) {
    return sd && x >= 0 && x < sd->nWidth && y >= 0 && y < sd->nHeight;
}

// Fills both sets for a sheet and its mirror sheet.
void SetSystemPair(sGraphicCell& r, int first, int firstMirror) {
    r.pFirst = SystemSurface(first);
    r.pFirstMirror = SystemSurface(firstMirror);
    r.pSecond = SystemSurface(first + kSecondSurfaceSet);
    r.pSecondMirror = SystemSurface(firstMirror + kSecondSurfaceSet);
}

// Example: cell 17 lies in column 1, so sheet 6, and row 2, so nY 64. By facing, x is (frame +
// extra) * 32; otherwise frame 23 reads slot 7 at x 96. When the in-use surface is missing or the
// origin falls outside it, the cell falls back to the origin of slot 4.
void CharaCell(sGraphicCell& r, int purpose, int cell, int frame, int facing, int extra) {
    const int sheet = kFirstCharaSheet + 2 * (cell / kCellsPerColumn);
    int64_t x;
    if (purpose == kCellByFacing) {
        const int i = sheet + facing;
        SetSystemPair(r, i, facing == 1 ? i - 1 : i + 1);
        // Computed in 64 bits so a large frame plus extra cannot overflow before SatInt narrows
        // it.
        x = (static_cast<int64_t>(frame) + extra) * kCell;
    } else {
        // Frames from 20 on are the mirrored half of the sheet.
        const bool mirrored = frame >= 20;
        const int i = sheet + (mirrored ? 1 : 0);
        r.pFirst = SystemSurface(i);
        r.pSecond = SystemSurface(i + kSecondSurfaceSet);
        x = static_cast<int64_t>(mirrored ? frame - 20 : frame) * kCell;
    }
    r.nX = SatInt(x);
    r.nY = (cell % kCellsPerColumn) * kCell;
    // Only the set in use is checked.
    const DDSURFACEDATA* used = UseFirstSurfaceSet() ? r.pFirst : r.pSecond;
    if (!InsideSurface(used, r.nX, r.nY)) {
        r.pFirst = SystemSurface(kFirstCharaSheet);
        r.pSecond = SystemSurface(kFirstCharaSheet + kSecondSurfaceSet);
        r.nX = r.nY = 0;
    }
}

// Each exclusive cell owns four surfaces from 4 * cell - 4: left, right, then the second set's
// two. Example: cell 3, facing 1 gives base 9, mirror 8, second set 11 and 10. Giant cells of side
// k lie 16 / k per row: k 4, frame 6 gives nX 256, nY 128; plain cells lie 16 per row, so frame 18
// gives nX 64, nY 32.
void ExclusiveCell(sGraphicCell& r, int purpose, int cell, int frame, int facing, int extra) {
    int base = SatInt(4 * static_cast<int64_t>(cell) - 4);
    int64_t f = frame;
    if (purpose == kCellByFacing) {
        base += facing;
        f += extra;
        const int mirror = facing == 1 ? base - 1 : base + 1;
        r.pFirstMirror = ExclusiveSurface(mirror);
        r.pSecondMirror = ExclusiveSurface(mirror + 2);
    }
    r.pFirst = ExclusiveSurface(base);
    r.pSecond = ExclusiveSurface(base + 2);
    const cEdBmpCharaExc& entry = g_Database.m_vBmpCharaExc.At(cell);
    if (entry.m_bGiant) {
        const int k = ExclusiveCellSide(entry);
        const int perRow = 16 / k;
        // Set only for giant cells; otherwise the record keeps its values.
        r.bLarge = 1;
        r.nScale = k;
        r.nX = SatInt(f % perRow * k * kCell);
        r.nY = SatInt(f / perRow * k * kCell);
    } else {
        r.nX = SatInt(f % 16 * kCell);
        r.nY = SatInt(f / 16 * kCell);
    }
}

}  // namespace

bool UseFirstSurfaceSet() { return !lpDeviceData && g_VideoStretch; }

// Also null while the system table is not loaded.
DDSURFACEDATA* SystemSurface(int slot) {
    if (!lpSystemSD || slot < 0 || slot >= nSystemCount) return nullptr;
    return &lpSystemSD[slot];
}

bool SystemSurfaceExists(int slot) { return SurfaceExists(SystemSurface(slot)); }

bool SurfaceExists(const DDSURFACEDATA* sd) {
    return sd && ((sd->lpDT && sd->lpDT->lpTexture) || (sd->lpDDData && sd->lpDDData->lpDDSurface));
}

// With no character the facing is 0. Unknown kinds change nothing but the in-use pair.
void GraphicCell(sGraphicCell& r, int purpose, int kind, int cell, int frame, const cGameObject* chara, int extra) {
    const int facing = chara ? chara->m_nFacing : 0;
    switch (kind) {
        case kGraphicBlock:
            r.pFirst = r.pFirstMirror = SystemSurface(kBlockSheet);
            r.pSecond = r.pSecondMirror = SystemSurface(kBlockSheetMirrored);
            // Block columns are 32 dots wide here.
            r.nX = cell / kCellsPerColumn * kCell;
            r.nY = cell % kCellsPerColumn * kCell;
            break;
        case kGraphicChara:
            CharaCell(r, purpose, cell, frame, facing, extra);
            break;
        case kGraphicItem:
            r.pFirst = SystemSurface(kItemSheet);
            r.pSecond = SystemSurface(kItemSheet + 1);
            // Item columns are 64 dots wide; a frame lookup moves extra * 32 into the column.
            // Example: cell 16, extra 1 gives nX 96, nY 32.
            r.nX = SatInt(static_cast<int64_t>(cell / kCellsPerColumn) * 64 +
                          (purpose == kCellItemFrame ? static_cast<int64_t>(extra) * kCell : 0));
            r.nY = cell % kCellsPerColumn * kCell;
            break;
        case kGraphicGenerated:
            if (purpose == kCellByFacing) {
                // Facing 1 reads the second slot with the first as mirror; every other facing the
                // reverse.
                const int i = kGeneratedSheet + (facing == 1 ? 1 : 0);
                const int other = i == kGeneratedSheet ? kGeneratedSheet + 1 : kGeneratedSheet;
                r.pFirst = r.pSecond = SystemSurface(i);
                r.pFirstMirror = r.pSecondMirror = SystemSurface(other);
            } else {
                r.pFirst = r.pSecond = SystemSurface(kGeneratedSheet);
            }
            r.nX = cell / kGeneratedCellsPerColumn * 64;
            r.nY = cell % kGeneratedCellsPerColumn * kCell;
            break;
        case kGraphicExclusive:
            ExclusiveCell(r, purpose, cell, frame, facing, extra);
            break;
        default:
            break;
    }
    const bool first = UseFirstSurfaceSet();
    r.pSurface = first ? r.pFirst : r.pSecond;
    r.pMirror = first ? r.pFirstMirror : r.pSecondMirror;
}

// Shrinks a side x side source to 16 x 16; a missing source or an unknown kind draws nothing.
void DrawCellIcon(DDSURFACEDATA* dest, int x, int y, int kind, int cell, int frame) {
    constexpr int kIcon = 16;
    DDSURFACEDATA* src = nullptr;
    int sx = 0, sy = 0, side = kCell;
    switch (kind) {
        case kGraphicBlock:
            src = SystemSurface(kBlockSheetMirrored);
            // Block columns count as 64 dots wide here, unlike GraphicCell.
            sx = cell / kCellsPerColumn * 64;
            sy = cell % kCellsPerColumn * kCell;
            break;
        case kGraphicChara:
            // Characters always come from the second set's unmirrored sheet.
            src = SystemSurface(kFirstCharaSheet + kSecondSurfaceSet + 2 * (cell / kCellsPerColumn));
            sx = SatInt(static_cast<int64_t>(frame) * kCell);
            sy = cell % kCellsPerColumn * kCell;
            break;
        case kGraphicItem:
            // Item icons are drawn 1:1 from their own sheet.
            src = SystemSurface(kItemIcons);
            if (src)
                DDBlt(dest, x, y, kIcon, kIcon, src, cell / kCellsPerColumn * kCell, cell % kCellsPerColumn * kIcon,
                      1);
            return;
        case kGraphicGenerated:
            src = SystemSurface(kGeneratedSheet);
            sx = cell / kGeneratedCellsPerColumn * 64;
            sy = cell % kGeneratedCellsPerColumn * kCell;
            break;
        case kGraphicExclusive: {
            sGraphicCell r;
            // Purpose 0, so no facing or mirror is looked up.
            GraphicCell(r, 0, kGraphicExclusive, cell, frame, nullptr, 0);
            src = r.pSecond;  // the second set's left-facing surface
            sx = r.nX;
            sy = r.nY;
            // A giant cell is shrunk whole: k 4 gives a 128-dot source; plain cells keep the
            // default scale 1, so 32.
            side = r.nScale * kCell;
            break;
        }
        default:
            return;
    }
    if (src) DDBltTexture(dest, x, y, kIcon, kIcon, src, sx, sy, side, side, 1);
}
