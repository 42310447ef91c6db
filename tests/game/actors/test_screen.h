#pragma once
// The system bitmaps that characters and message windows draw from, made in
// memory on a started drawing library (any path), with the three fonts.
// Black is the transparent colour. The surfaces:
// - character sheet 1 (slots 4 and 5, second set 22 and 23): one row of
//   four 32 x 32 cells, frames 0 to 3 red, green, blue and white;
// - the shot sheet (20) and its mirror (21): two rows of four 16 x 16 cells,
//   the cell in column c and row r of colour (c + r) of red, green, blue,
//   white, and (c + r + 2) in the mirror, so that a test sees which one drew;
// - marks (43, 44): mark 0 cyan;
// - accessories (49): the gauge rows (background, normal, low, loss, gain:
//   16 lines each from y = 128) and the rising mark at (0, 48), orange;
// - the window background (45, black) and the two overlays (67, 68).
// On the renderer path the second-set slots are linked to the first set's,
// as the start-up links them. Shared by the tests and the benchmarks.
#include <cstdint>
#include <initializer_list>

#include "game/video/dd_font.h"
#include "game/video/dd_types.h"
#include "model/database_effect.h"

namespace t4test {

// Palette numbers of the screen's colours.
constexpr int kPalRed = 1;
constexpr int kPalGreen = 2;
constexpr int kPalBlue = 3;
constexpr int kPalWhite = 4;
constexpr int kPalCyan = 5;
constexpr int kPalOrange = 6;
constexpr int kPalGauge = 7;  // 7 to 11: background, normal, low, loss, gain
constexpr int kPalFrame = 240;  // the window frame
constexpr int kPalText = 241;
constexpr int kPalBlack = 254;  // opaque black (0 is the transparent colour)

// The colour of a palette number as 0x00RRGGBB (black for the others).
uint32_t TestColour(int pal);

constexpr int kSystemSlots = 69;

// A character-effect entry of a kind with parameters p1..p5.
inline cEdCharaEffect MakeCharaEffect(int kind, std::initializer_list<int> params) {
    cEdCharaEffect e;
    e.m_nKind = kind;
    int i = 0;
    for (int p : params) e.m_anParam[i++] = p;
    return e;
}

class cTestScreen {
public:
    cTestScreen() = default;
    ~cTestScreen() { Release(); }
    cTestScreen(const cTestScreen&) = delete;
    cTestScreen& operator=(const cTestScreen&) = delete;

    // Call after DDInit: sets the palette and the transparent colour, makes
    // the surfaces (the library's system surfaces from then on) and the
    // fonts. False when a surface could not be made.
    bool Create();
    // Releases the fonts and the surfaces (DDRelease also releases the surfaces).
    void Release();

    DDSURFACEDATA system[kSystemSlots];
    Font fonts[3];
};

}  // namespace t4test
