#pragma once
// Japanese lettering for pictures, rendered through the platform's glyph
// layer with the face the Game uses for the system data's font, hard-edged
// as the Game draws text on an 8-bit screen.
#include <string>

#include "tools/make_resources/canvas.h"

namespace resources {

// A mask of the text (1 where a glyph has ink, line-high); false when no font
// for the face is installed or the text has no glyphs. Face and text are CP932.
bool RenderGlyphMask(const std::string& faceCp932, int pixelHeight, const std::string& textCp932, cCanvas& mask);

}  // namespace resources
