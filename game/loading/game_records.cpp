/*
 * Defines the Game's four long-lived records and the start-up reads of the common palette and
 * world map. Both reads share one helper that reports a failed path twice, first to the report log
 * and then in an error box, and gives 0 or 1.
 */
#include "game/loading/game_records.h"

#include "game/loading/path_tables.h"
#include "lib/message_box.h"
#include "lib/report_log.h"

cEdCommonPalette g_CommonPalette;
cEdStage g_LoadedStage;
cEdStage g_StageSettings;
cEdWorldMap g_WorldMap;

void ResetGameRecords() {
    // Built afresh: a stage's defaults leave its variable names as they were.
    g_CommonPalette = cEdCommonPalette();
    g_LoadedStage = cEdStage();
    g_StageSettings = cEdStage();
    g_WorldMap = cEdWorldMap();
}

namespace {
template <class T>
int LoadStartupRecord(T& record, const char* path) {
    if (LoadRecordFile(record, path)) return 1;
    ReportLog("%s のロードに失敗！", path);
    ErrorBoxF("%s のロードに失敗！", path);
    return 0;
}
}  // namespace

int LoadGameCommonPalette() { return LoadStartupRecord(g_CommonPalette, GamePath(kPathCommonPalette)); }

int LoadGameWorldMap() { return LoadStartupRecord(g_WorldMap, GamePath(kPathWorldMap)); }
