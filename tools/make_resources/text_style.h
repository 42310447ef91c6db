#pragma once
// How the generator dresses lettering: a fill that may change from row to
// row, an outline and a drop shadow. Used by the pixel font and by the
// Japanese texts rendered through the platform's glyphs.
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "tools/make_resources/canvas.h"

namespace resources {

struct cTextStyle {
    // Pixel font only: font pixel size (scaleX 0: as high as wide) and the
    // pixels between letters (-1: one font pixel).
    int scale = 1;
    int scaleX = 0;
    int spacing = -1;
    // Colour of an ink pixel by its row (0 .. height - 1) in the lettering.
    std::function<uint8_t(int row, int height)> fill = [](int, int) { return uint8_t(2); };
    uint8_t outline = 0;  // 0: none
    int outlineWidth = 1;
    uint8_t shadow = 0;   // 0: none
    int shadowOffset = 1;
};

// A vertical gradient through a list of indexes, top to bottom.
std::function<uint8_t(int, int)> GradientFill(std::initializer_list<uint8_t> colours);

// Lettering from a mask (ink where the mask is not 0) on a transparent
// picture grown by the outline on every side and by the shadow right and down.
cCanvas StyleMask(const cCanvas& mask, const cTextStyle& style);

}  // namespace resources
