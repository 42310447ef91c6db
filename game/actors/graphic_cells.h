#pragma once
// Graphic cells: a graphic kind and a cell number turned into the source
// surfaces and the position of the cell inside them. Cell sheets are numbered
// column by column (15 cells per column: cell n lies in column n / 15, row
// n mod 15). Each character, item and mark bitmap is loaded twice, as a first
// and a second surface set, and the display mode chooses between them.
#include <cstdint>

struct DDSURFACEDATA;
class cGameObject;

// The "DD_VideoStretch" setting of System.ini, handed down by the start-up.
extern bool g_VideoStretch;

// The second surface set lies this many system slots after the first.
constexpr int kSecondSurfaceSet = 18;

// Graphic kinds.
constexpr int kGraphicBlock = 0;
constexpr int kGraphicChara = 1;
constexpr int kGraphicItem = 2;
constexpr int kGraphicGenerated = 3;
constexpr int kGraphicExclusive = 4;  // character-exclusive bitmaps of the database

// Purposes of a lookup.
constexpr int kCellByFacing = 1;  // a character drawn by its facing
constexpr int kCellItemFrame = 2; // an item drawn with its animation frame

// The first set is used under DirectDraw with DD_VideoStretch on, the second
// otherwise.
bool UseFirstSurfaceSet();
// A surface of the system bitmap table; null outside the table.
DDSURFACEDATA* SystemSurface(int slot);
// Whether a system slot holds a loaded surface.
bool SystemSurfaceExists(int slot);
// Whether a surface record holds pixels (a texture or a plain surface).
bool SurfaceExists(const DDSURFACEDATA* sd);

struct sGraphicCell {
    DDSURFACEDATA* pFirst = nullptr;  // source surface of each set
    DDSURFACEDATA* pSecond = nullptr;
    DDSURFACEDATA* pFirstMirror = nullptr;  // the mirrored sheet of each set
    DDSURFACEDATA* pSecondMirror = nullptr;
    DDSURFACEDATA* pSurface = nullptr;  // the pair of the set in use
    DDSURFACEDATA* pMirror = nullptr;
    int32_t bLarge = 0;  // an exclusive bitmap of large cells
    int32_t nScale = 1;  // cell side in 32-dot cells
    int32_t nX = 0;      // source position in dots
    int32_t nY = 0;
};

// Looks a cell up. `chara` gives the facing for kCellByFacing; `extra` is
// added to the frame column (characters by facing, items by frame).
void GraphicCell(sGraphicCell& result, int purpose, int kind, int cell, int frame, const cGameObject* chara,
                 int extra);
// Draws the cell as a 16 x 16 icon at (x, y).
void DrawCellIcon(DDSURFACEDATA* dest, int x, int y, int kind, int cell, int frame);
