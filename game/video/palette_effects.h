#pragma once
// The palette services every scene uses: the player's tint of the 8-bit
// palette (with the blend table that goes with it) and the per-frame
// animation of the flashing colours.
#include <cstdint>

#include "game/video/dd_blit.h"

// Applies tint 0 to 23 (the option's palette setting) to the 8-bit palette of
// the surface path and loads "bmp\hbt\hbtNN.dat" as its blend table; true at
// once on any other drawing mode. A missing table ("%s の読み込みに失敗！") or
// palette bitmap leaves the palette as it was and answers false.
bool ApplyTint(int tint);

// One frame of the flashing colours: on the 8-bit surface path the eight
// 4-entry groups 208 to 239 turn by one place every sixth call (when the
// system data asks for it); on the renderer path the nine flash colours
// follow their bouncing values.
void AnimatePalette();

// The flash colours of the renderer path, entries 1 to 9 (entry 0 is not
// used): a colour (A, R, G, B) and the texture operation that lays it on a
// character (7 add, 10 subtract). The play scene hands them to the character
// drawing every frame.
extern DDCOLORPAIR g_FlashColours[10];

// Moves a value between low and high by step: rising (direction 0) it turns
// back before reaching high; falling it turns back before reaching low and
// answers 1 then (a bounce completed), else 0.
int Bounce(int& value, int& direction, int step, int low, int high);
// Back to the start of the animation (program start).
void ResetPaletteAnimation();
