// The Editor's start-up registration of every family's dialog tables. It
// calls into the libraries above the shell, so it is compiled with the
// programs that link them all (the Editor, its end-to-end tests).
#include "editor/shell/editor_templates.h"

#include "editor/database/database_templates.h"
#include "editor/flow/flow_templates.h"
#include "editor/settings/settings_templates.h"

void RegisterEditorDialogTemplates() {
    static bool s_Registered = false;
    if (s_Registered) return;
    s_Registered = true;
    RegisterShellDialogTemplates();
    RegisterFlowDialogTemplates();
    RegisterDatabaseDialogTemplates();
    RegisterSettingsDialogTemplates();
}
