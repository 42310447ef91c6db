/*
 * Holds the Game's system data and reads it whole from its file for play. A failed read is
 * reported both to the log and in an error box.
 */
#include "game/loading/game_system.h"

#include "game/loading/path_tables.h"
#include "lib/message_box.h"
#include "lib/report_log.h"

cEdSystem g_System;

int LoadSystemForPlay() {
    const char* path = GamePath(kPathSystem);
    if (LoadRecordFile(g_System, path)) return 1;
    ReportLog("%s の読み込みに失敗…", path);
    ErrorBoxF("%s の読み込みに失敗…", path);
    return 0;
}

const char* SystemFontName(const cEdSystem& system) {
    const int font = system.m_nFont;
    return kSystemFontNames[font >= 0 && font <= kSystemFontCount ? font : kDefaultSystemFont];
}
