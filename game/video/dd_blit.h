#pragma once
// Blits and the draw queue. Flags: 0 copies every pixel, 1 skips the
// source's transparent pixels.
#include <cstdint>

#include "game/video/dd_types.h"

struct DDBATCHDATA {
    int nKey = 0;
    DDSURFACEDATA* lpDest = nullptr;
    DDSURFACEDATA* lpSrc = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    int dwFlags = 0;
    uint32_t dwDiffuse = 0;
    int dwColorOp = 0;
    int dwAlphaOp = 0;
    int dwReserved = 0;
};

// A colour pair: diffuse (0xAARRGGBB) and colour operation.
struct DDCOLORPAIR {
    uint32_t dwDiffuse = 0xFFFFFFFF;
    int nColorOp = D3DTOP_MODULATE;
};

int DDBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags);
int DDBltTexture(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw,
                 int sh, int flags);
int DDBltColor(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
               DDCOLORPAIR colour);
int DDBltColorD3D(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw,
                  int sh, int flags, DDCOLORPAIR colour);
bool DDClipBlt(DDSURFACEDATA* dest, int* x, int* y, int* w, int* h, DDSURFACEDATA* src, int* sx, int* sy, int* sw,
               int* sh);
int DDBeginBatch(int sort);
void DDSetBatchPriority(DDSURFACEDATA* src);
int DDEndBatch();
bool DDIsBatching();
// Drops a batch left open and its entries (DDRelease).
void DDResetBatch();
