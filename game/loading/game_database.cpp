#include "game/loading/game_database.h"

#include "game/loading/path_tables.h"
#include "lib/message_box.h"

cGameDatabase g_Database;

int cGameDatabase::LoadForPlay() {
    // A table file that exists but is damaged fails like a missing one: play
    // never runs on half a database.
    const char* failed = nullptr;
    ForEachTable([&failed](eDbTable id, auto& table) {
        if (failed) return;
        const char* path = GameDatabasePath(id);
        if (LoadTable(table, path) != eFileLoad::Loaded) failed = path;
    });
    if (failed) {
        ErrorBoxF("%s のロードに失敗！", failed);
        return 0;
    }
    // A table without entries gets one, so that entry 0 exists.
    FixNoneEntries();
    return 1;
}

void cGameDatabase::CopyWorkingTables() {
    m_vCharaEffectRev = m_vCharaEffect;
    m_vScrEffectRev = m_vScrEffect;
}
