/*
 * Runs the seven family registrations of the database window's templates one after another.
 */
#include "editor/database/database_templates.h"

void RegisterDatabaseDialogTemplates() {
    RegisterAnimePatternTemplates();
    RegisterBlockSheetTemplates();
    RegisterCharaSheetTemplates();
    RegisterDatabaseSheetTemplates();
    RegisterEffectFrameTemplates();
    RegisterItemSheetTemplates();
    RegisterSwordPosTemplates();
}
