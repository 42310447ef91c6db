#pragma once
// System.ini: the Game's text file of display and debugging settings, read
// once at start-up. Its key names and defaults are the nine System.ini rows of
// the system data; row k always feeds field k of the configuration, whatever
// its key says. Neither program writes the file.
#include <cstdint>
#include <string>

#include "lib/safe_container.h"

class cEdSysText2;

// The nine settings, in row order.
struct cSystemConfig {
    int32_t Direct3D = 0;         // 0 surfaces; 2 or more: ask at start; else the renderer
    int32_t WindowMode = 0;       // 0 full screen, else a window
    int32_t Bpp = 0;              // 8, 16 or 32; 0 automatic
    int32_t VSync = 0;            // 0 off, 1 on, 2 automatic
    int32_t D3D_FontCache = 0;    // glyph-cache mode of the fonts that ask, renderer path
    int32_t DD_FontCache = 0;     // the same, surface path
    int32_t DD_VideoStretch = 0;  // stretched-blit paths of the surface path
    int32_t ShowFps = 0;          // 0 none, 2 plain text, else in a window box
    std::string FreeStage;        // stage file to play at once (CP932)

    // Field k of rows 0 to 7.
    int32_t* IntField(int row);
};

extern cSystemConfig g_Config;

constexpr int kSystemIniRows = 9;
constexpr int kSystemIniFreeStageRow = 8;
// Longest key or value kept; the rest of a longer one is read and dropped.
constexpr std::size_t kSystemIniTokenLimit = 2047;
// Lines read at most; then the read ends as if "Exit" had come.
constexpr int kSystemIniLineLimit = 10000;

// Fields 0 to 7 from the rows' numbers, FreeStage from row 8's text. Rows are
// reached through the checked access (fewer than nine rows report it).
void SetSystemIniDefaults(cSystemConfig& config, const cSafeVector<cEdSysText2>& rows);

// 1 when the file was read to its end ("Exit" line, NUL byte or the line
// limit); 0 when it cannot be opened or ends too early. Values read are kept
// either way. The path is the CP932 form ("System.ini", the program folder).
int ReadSystemIni(const std::string& path, cSystemConfig& config, const cSafeVector<cEdSysText2>& rows);
