/*
 * Runs the palette effects of both drawing paths, chosen by whether lpDeviceData is set. Without
 * it, ApplyTint reloads the 8-bit palette tinted along with its blend table, and AnimatePalette
 * rotates colour groups in PalCurrent. With it, AnimatePalette advances nine bouncing values in
 * g_Animation and rebuilds the flash colours from them on each call. ResetPaletteAnimation zeroes
 * both.
 */
#include "game/video/palette_effects.h"

#include <algorithm>
#include <string>

#include "game/loading/game_system.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/system_surfaces.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "lib/str_util.h"

DDCOLORPAIR g_FlashColours[10];

namespace {

struct sAnimation {
    int values[9] = {};
    int directions[9] = {};
    int rotation = 0;       // which colour flash 9 shows (0 to 3)
    uint8_t frameCount = 0;  // surface path: calls since the last turn
};
sAnimation g_Animation;

constexpr int kOpAdd = 7;
constexpr int kOpSubtract = 10;

uint32_t Argb(int r, int g, int b) {
    return 0xFF000000u | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
}

// Entry 1 adds grey, 2 subtracts it, 3 to 8 add fixed hues at intensity v, and 9 adds red, green,
// blue or yellow by rotation; entry 7 with v 200 gives R 200, G 0, B 50.
DDCOLORPAIR FlashFor(int entry, int v, int rotation) {
    switch (entry) {
        case 1: return {Argb(v, v, v), kOpAdd};
        case 2: return {Argb(v, v, v), kOpSubtract};
        case 3: return {Argb(v, 0, 0), kOpAdd};
        case 4: return {Argb(0, v, 0), kOpAdd};
        case 5: return {Argb(0, 0, v), kOpAdd};
        case 6: return {Argb(v, v, 0), kOpAdd};
        case 7: return {Argb(v, 0, v / 4), kOpAdd};
        case 8: return {Argb(v / 4, 0, v), kOpAdd};
        default: {
            static const int kRgb[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
            const int* c = kRgb[rotation & 3];
            return {Argb(c[0] * v, c[1] * v, c[2] * v), kOpAdd};
        }
    }
}

// Surface path: the eight colour groups 208-211 ... 236-239 each turn by one
// place towards their first entry.
void TurnColourGroups() {
    // Each group rotates with a fresh snapshot of PalCurrent as its source, and only the 32
    // entries 208 to 239 are sent on afterwards.
    PALETTEENTRY before[256];
    for (int group = 0; group < 8; ++group) {
        std::copy(PalCurrent, PalCurrent + 256, before);
        const int first = 208 + 4 * group;
        DDRotatePalette(PalCurrent, first, first + 3, 1, 1, before);
    }
    DDSetPaletteEntries(PalCurrent, 208, 32);
}

}  // namespace

bool ApplyTint(int tint) {
    // Only the 8-bit surface path has a palette to tint; the renderer and deeper modes succeed at
    // once.
    if (lpDeviceData || dwBpp != 8) return true;
    const std::string table = StrPrintf("bmp\\hbt\\hbt%02d.dat", tint);
    if (!DDLoadBlendTable(BlendTable, table)) {
        ErrorBoxF("%s の読み込みに失敗！", table.c_str());
        return false;
    }
    PALETTEENTRY palette[256];
    if (!DDLoadPaletteFromFile(palette, g_SystemBitmaps[0].szFileName, 0)) {
        ErrorLog("DDLoadPaletteFromFile失敗");
        return false;
    }
    DDTintPalette(palette, tint);
    std::copy(palette, palette + 256, PalEntries);
    std::copy(palette, palette + 256, PalCurrent);
    DDSetPaletteEntries(PalCurrent, 0, 255);
    return true;
}

void AnimatePalette() {
    if (!lpDeviceData) {
        if (!g_System.m_bColourAnimation8 || dwBpp != 8) return;
        // frameCount climbs 1 to 5 and returns; the sixth call resets it and turns the groups.
        if (++g_Animation.frameCount < 6) return;
        g_Animation.frameCount = 0;
        TurnColourGroups();
        return;
    }
    const int step = g_System.m_nInvincibleEffectSpeed;
    for (int i = 0; i < 9; ++i) {
        g_FlashColours[i + 1] = FlashFor(i + 1, g_Animation.values[i], g_Animation.rotation);
        // Each colour is built from its value before this step, and all nine move at the speed
        // from the system data. Only value 8 finishing a bounce moves flash 9 to its next hue.
        const int bounced = Bounce(g_Animation.values[i], g_Animation.directions[i], step, 0, 255);
        if (i == 8 && bounced) g_Animation.rotation = (g_Animation.rotation + 1) % 4;
    }
}

// Rising from 250 by 10: 260 reaches 255, so the direction turns and the value stays 250. Falling
// from 10 by 10: 0 reaches low, so it turns, stays 10 and answers 1.
int Bounce(int& value, int& direction, int step, int low, int high) {
    if (direction == 0) {
        const int next = value + step;
        if (next >= high)
            direction = 1;
        else
            value = next;
        return 0;
    }
    const int next = value - step;
    if (next <= low) {
        direction = 0;
        return 1;
    }
    value = next;
    return 0;
}

void ResetPaletteAnimation() {
    g_Animation = sAnimation();
    for (DDCOLORPAIR& f : g_FlashColours) f = DDCOLORPAIR();
}
