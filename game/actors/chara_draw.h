#pragma once
// Character drawing: the cell a character shows this frame with the tint of
// its state, and the draw handlers of the 17 character-effect kinds. A
// handler draws the cell deformed by the running effect's value and advances
// the effect; the draw operations themselves are members of cChara
// (chara_draw.cpp), the handlers live in chara_effect_draw.cpp.
#include <cstdint>

#include "game/actors/graphic_cells.h"
#include "game/video/dd_blit.h"

class cChara;

// A character's cell lookup for drawing, with the tint of its state.
struct sCharaCell : sGraphicCell {
    int32_t bTint = 0;
    DDCOLORPAIR tint;
};

// Runs the draw handler of the character's running effect: it draws the
// cell on dest deformed by the effect and advances the effect. With draw 0
// it only advances (dest and cell may then be null); with hold set nothing
// advances. The effect is cleared when it ends (the result is then 1). No
// effect, or a kind outside the table (reported once per kind), draws plain.
int RunCharaDrawHandler(cChara& chara, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw);
