/*
 * Turns a lettering mask into a styled picture. GradientFill builds a row-to-colour function, and
 * StyleMask paints the mask's ink with it, then runs the outline passes and after them the shadow
 * passes.
 */
#include "tools/make_resources/text_style.h"

#include <vector>

namespace resources {

std::function<uint8_t(int, int)> GradientFill(std::initializer_list<uint8_t> colours) {
    const std::vector<uint8_t> list(colours);
    return [list](int row, int height) {
        if (list.empty()) return uint8_t(0);
        if (height <= 1) return list.front();
        // Splits the height into equal bands, one per colour. With three colours over 9 rows, row
        // 4 falls in band 1 and row 8 in band 2. The clamps cover rows outside 0 .. height - 1.
        int band = row * static_cast<int>(list.size()) / height;
        if (band < 0) band = 0;
        if (band >= static_cast<int>(list.size())) band = static_cast<int>(list.size()) - 1;
        return list[static_cast<std::size_t>(band)];
    };
}

cCanvas StyleMask(const cCanvas& mask, const cTextStyle& style) {
    const int margin = style.outline ? style.outlineWidth : 0;
    const int shadow = style.shadow ? style.shadowOffset : 0;
    cCanvas out(mask.Width() + 2 * margin + shadow, mask.Height() + 2 * margin + shadow);
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.At(x, y)) out.Set(x + margin, y + margin, style.fill(y, mask.Height()));
    for (int i = 0; i < margin; ++i) out.Outline(style.outline);
    for (int i = 0; i < shadow; ++i) out.Shadow(style.shadow);
    return out;
}

}  // namespace resources
