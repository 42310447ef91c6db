#pragma once
// The Game's system data: the project's cEdSystem, read once at start-up from
// "data\System.dat" after the database (whose music table bounds the menu
// music numbers: the Game's model context must answer the table sizes from
// g_Database by then) and only read afterwards. The Game never writes it.
#include "model/system_data.h"

extern cEdSystem g_System;

// Reads "data\System.dat" whole into g_System: 1. When it cannot be read
// (missing or damaged), g_System stays as it was, "<path> の読み込みに失敗…"
// goes to the report log and an error box, and the result is 0.
int LoadSystemForPlay();

// The face name of the Game's fonts; a font number outside the table gives
// the default font.
const char* SystemFontName(const cEdSystem& system);
