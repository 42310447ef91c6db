#pragma once
// Screen transitions, raster effects and effect blits on both drawing paths.
// Flags: 1 skips the source's transparent pixels.
#include <cstdint>
#include <string>

#include "game/video/dd_types.h"

// The 8-bit blend table: entry [a * 256 + b] is the palette index of the
// half-and-half mix of colours a and b.
extern uint8_t BlendTable[65536];

// Fades: one frame per call; 1 when the fade had finished before this call.
int DDFadeOut(PALETTEENTRY* out, int first, int last, int red, int green, int blue, double step,
              const PALETTEENTRY* source);
int DDFadeIn(PALETTEENTRY* out, int first, int last, int red, int green, int blue, double step,
             const PALETTEENTRY* source);
// Fades not yet finished start again from their first frame (DDRelease).
void DDResetFadePhases();
void DDBlendPalette(PALETTEENTRY* out, int first, int last, int level, int red, int green, int blue,
                    const PALETTEENTRY* source);
void DDRotatePalette(PALETTEENTRY* out, int first, int last, int count, int direction, const PALETTEENTRY* source);

void DDWaveBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, double cycles, double amplitude, double phase,
               int band, DDSURFACEDATA* src, int sx, int sy, int flags, int vertical);
void DDStripeBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, int band, int offset, DDSURFACEDATA* src, int sx,
                 int sy, int flags, int vertical);
void DDFlipBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* srcA, int sxA, int syA,
               DDSURFACEDATA* srcB, int sxB, int syB, int srcWidth, int srcHeight, int flags, int step, int axis);
void DDBurstBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int spread,
                int flags);
int DDMosaic(DDSURFACEDATA* dest, int x, int y, int w, int h, int cell, DDSURFACEDATA* src, int sx, int sy, int flags);
int DDBlur(DDSURFACEDATA* dest, int x, int y, int w, int h, int rx, int ry, DDSURFACEDATA* src, int sx, int sy,
           int flags);

int DDCircleBlt(DDSURFACEDATA* dest, int cx, int cy, int halfWidth, int halfHeight, int radius, int strip,
                DDSURFACEDATA* src, int scx, int scy, int flags);
int DDLensBlt(DDSURFACEDATA* dest, int cx, int cy, int radius, int distance, DDSURFACEDATA* src, int scx, int scy,
              int flags);
int DDRotateBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, int px, int py, int angle, DDSURFACEDATA* src,
                int sx, int sy, int flags);

bool DDTintBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
               const PALETTEENTRY* palette, const uint8_t* table, int colourIndex, int level);
bool DDTranslucentBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
                      const uint8_t* table);
int DDChangeColor(DDSURFACEDATA* sd, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t red, uint8_t green,
                  uint8_t blue);
int DDFade_UnPal(DDSURFACEDATA* dest, int level, int red, int green, int blue, DDSURFACEDATA* src);
// False when the file cannot be read or is shorter than the table; the
// table then keeps what it held. The renderer path has no table.
bool DDLoadBlendTable(uint8_t* table, const std::string& fileName);
