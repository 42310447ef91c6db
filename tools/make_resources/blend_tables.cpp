/*
 * Builds the palettes that the colour options give and the 8-bit blend table of a palette.
 * TintedPalette passes a palette through PALETTEENTRY so that DDTintPalette can apply the tint,
 * then reads the channels back. BuildBlendTable maps every pair of indexes to the candidate colour
 * nearest the mean of the pair.
 */
#include "tools/make_resources/blend_tables.h"

#include "game/video/dd_surface.h"

namespace resources {

cPalette TintedPalette(const cPalette& base, int tint) {
    PALETTEENTRY entries[256];
    // The flags byte is zeroed; only the three channels are read back below.
    for (int i = 0; i < 256; ++i) entries[i] = PALETTEENTRY{base[i].r, base[i].g, base[i].b, 0};
    DDTintPalette(entries, tint);
    cPalette out;
    for (int i = 0; i < 256; ++i) out[i] = cRgb{entries[i].peRed, entries[i].peGreen, entries[i].peBlue};
    return out;
}

std::vector<uint8_t> BuildBlendTable(const cPalette& palette) {
    // Candidates: the first index of every distinct colour (a later twin can
    // never win a tie), the transparent colour left out.
    struct cCandidate {
        int r2, g2, b2;  // twice the channels, so that the mean needs no rounding
        uint8_t index;
    };
    std::vector<cCandidate> candidates;
    for (int i = 1; i < 256; ++i) {
        bool seen = false;
        for (const cCandidate& c : candidates)
            seen = seen || (c.r2 == 2 * palette[i].r && c.g2 == 2 * palette[i].g && c.b2 == 2 * palette[i].b);
        if (!seen) candidates.push_back({2 * palette[i].r, 2 * palette[i].g, 2 * palette[i].b, static_cast<uint8_t>(i)});
    }
    std::vector<uint8_t> table(65536);
    for (int a = 0; a < 256; ++a)
        for (int b = a; b < 256; ++b) {
            // Sums are compared with doubled candidates. For reds 10 and 21 the sum 31 is 1 away
            // from 30 (red 15) and from 32 (red 16), and the strict < keeps whichever candidate
            // came first.
            const int r = palette[a].r + palette[b].r, g = palette[a].g + palette[b].g, bl = palette[a].b + palette[b].b;
            int best = -1;
            uint8_t index = 1;
            for (const cCandidate& c : candidates) {
                const int d = (c.r2 - r) * (c.r2 - r) + (c.g2 - g) * (c.g2 - g) + (c.b2 - bl) * (c.b2 - bl);
                if (best < 0 || d < best) best = d, index = c.index;
            }
            table[static_cast<std::size_t>(a) * 256 + b] = index;
            table[static_cast<std::size_t>(b) * 256 + a] = index;
        }
    return table;
}

}  // namespace resources
