/*
 * Registers the dialog tables of the Editor's library families and of the program's own windows;
 * RegisterEditorDialogTemplates runs the whole set at most once per process.
 */
#include "editor/app/editor_catalogue.h"

#include "editor/database/database_templates.h"
#include "editor/flow/flow_templates.h"
#include "editor/settings/settings_templates.h"
#include "editor/shell/editor_templates.h"

void RegisterEditorDialogTemplates() {
    // The flag is set before any call, so a nested call made during registration also returns at
    // once.
    static bool s_Registered = false;
    if (s_Registered) return;
    s_Registered = true;
    RegisterShellDialogTemplates();
    RegisterFlowDialogTemplates();
    RegisterDatabaseDialogTemplates();
    RegisterSettingsDialogTemplates();
    RegisterProgramDialogTemplates();
}

// This function has no guard of its own; only the flag above keeps its families from being
// registered twice.
void RegisterProgramDialogTemplates() {
    RegisterBmpConvTemplates();
    RegisterDataMoveTemplates();
    RegisterGroupWindowTemplates();
    RegisterMainWindowTemplates();
    RegisterNewStageTemplates();
    RegisterPaletteTemplates();
}
