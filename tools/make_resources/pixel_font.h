#pragma once
// The generator's own Latin pixel font: capitals, digits and the common
// signs in 5 x 7 cells (lower case is drawn as capitals), drawn at any whole
// scale, plain or styled with a gradient, an outline and a drop shadow.
#include <cstdint>
#include <string>

#include "tools/make_resources/canvas.h"
#include "tools/make_resources/text_style.h"

namespace resources {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// True when the font has a glyph for the character (space included).
bool HasPixelGlyph(char c);
// Width in pixels of a text: glyphs of 5 x scaleX with spacing pixels between them.
int PixelTextWidth(const std::string& text, int scaleX, int spacing);
// The text in one colour, top-left at (x, y), each font pixel scaleX x scaleY.
void DrawPixelText(cCanvas& canvas, int x, int y, const std::string& text, int scaleX, int scaleY, uint8_t colour,
                   int spacing);
// The same with square pixels and one font pixel of spacing.
inline void DrawPixelText(cCanvas& canvas, int x, int y, const std::string& text, int scale, uint8_t colour) {
    DrawPixelText(canvas, x, y, text, scale, scale, colour, scale);
}

// The styled text (cTextStyle's scale, scaleX and spacing) on a transparent
// picture just large enough for it.
cCanvas RenderPixelText(const std::string& text, const cTextStyle& style);

}  // namespace resources
