#pragma once
// Shading and shapes shared by the sprite sheets: bodies lit from the top
// left, bevelled boxes, gems, stars and hearts, outlines in a ramp's own dark
// tone, and the recolourings that make a sheet's variants.
#include <cstdint>

#include "tools/make_resources/canvas.h"
#include "tools/make_resources/palette.h"

namespace resources {

// The ramp an index belongs to, or -1 for fixed, cycle and menu colours.
int RampOf(uint8_t c);
int LevelOf(uint8_t c);

// An ellipse lit from the top left: the base level in the middle, up to
// spread levels lighter towards the light and darker away from it, with a
// small highlight.
void ShadedEllipse(cCanvas& c, double cx, double cy, double rx, double ry, int ramp, int base, int spread = 4,
                   bool highlight = true);
// A box with light top and left edges and dark bottom and right edges.
void BevelBox(cCanvas& c, int x, int y, int w, int h, int ramp, int base, int edge = 1);
// A five-pointed star (outer and inner radius), shaded.
void Star(cCanvas& c, double cx, double cy, double outer, double inner, int ramp, int base);
// A heart about (cx, cy) of half-width r.
void Heart(cCanvas& c, double cx, double cy, double r, int ramp, int base);
// A cut gem (a hexagon with facets) of half-width r.
void Gem(cCanvas& c, double cx, double cy, double r, int ramp, int base);
// A four-pointed glint.
void Glint(cCanvas& c, int x, int y, int size, uint8_t colour);

// Outlines every shape of the picture with the darkest tone of the ramp most
// of its pixels use (a dark frame for fixed colours).
void OutlineInOwnTone(cCanvas& c);
// Every ramp colour moves to another ramp at the same level.
void ShiftRamp(cCanvas& c, int fromRamp, int toRamp);
// Every ramp colour becomes grey at its level (stone look).
void Petrify(cCanvas& c);
// Every ramp colour gets lighter by some levels (flash look).
void Brighten(cCanvas& c, int levels);

}  // namespace resources
