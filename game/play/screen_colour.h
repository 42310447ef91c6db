#pragma once
// The screen colour of play: a tint of the whole screen towards a colour,
// faded in over a time, held, flashed a number of times, or faded back to
// the colour in force before. The renderer path lays a tinted quad over the
// frame; the 8-bit surface path tints the display palette; other depths
// switch it off. The play scene draws it last in every frame.
#include <cstdint>

class cScreenColor {
public:
    // The "画面の色を変更" command's eight values: red, green, blue, percent,
    // restore flag, time in tenths of a second, flash flag, flash count.
    void Set(const int32_t p[8]);
    // Everything 0, the saved level untinted (the state of a new stage).
    void Clear();

    int32_t m_bTinted = 0;  // a colour other than a restore was set
    uint8_t m_byRed = 0, m_byGreen = 0, m_byBlue = 0;
    int32_t m_nPercent = 0;
    int32_t m_bRestore = 0;
    int32_t m_nFrames = 0;
    int32_t m_bFlash = 0;
    int32_t m_nFlashCount = 0;
    int32_t m_bActive = 0;
    int32_t m_nCounter = 0;
    int32_t m_nFlashCounter = 0;
    int32_t m_nLevel = 0;  // 255 untinted, lower values tint more
    uint8_t m_bySavedRed = 0, m_bySavedGreen = 0, m_bySavedBlue = 0;
    int32_t m_nSavedPercent = 0;
    int32_t m_nSavedLevel = 255;
};
