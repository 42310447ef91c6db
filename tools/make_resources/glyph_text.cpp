/*
 * Opens the face at pixelHeight, measures the text's glyph coverage and turns it into a hard-edged
 * 0/1 mask, converting face and text from CP932 to UTF-8 first.
 */
#include "tools/make_resources/glyph_text.h"

#include "platform/text/cp932.h"
#include "platform/video/glyph_font.h"
#include "platform/video/pixels.h"

namespace resources {

bool RenderGlyphMask(const std::string& faceCp932, int pixelHeight, const std::string& textCp932, cCanvas& mask) {
    std::unique_ptr<platform::video::cGlyphFont> font =
        platform::video::cGlyphFont::Open(platform::Cp932ToUtf8(faceCp932), pixelHeight);
    if (!font) return false;
    platform::video::cGlyphCoverage coverage;
    // Zero width counts as no glyphs and fails too; mask is only assigned after both checks pass,
    // so on failure the caller's canvas is left as it was.
    if (!font->Coverage(platform::Cp932ToUtf8(textCp932), false, coverage) || coverage.width <= 0) return false;
    mask = cCanvas(coverage.width, coverage.height);
    for (int y = 0; y < coverage.height; ++y)
        for (int x = 0; x < coverage.width; ++x)
            if (coverage.alpha[static_cast<std::size_t>(y) * coverage.width + x] >= 128) mask.Set(x, y, 1);
    return true;
}

}  // namespace resources
