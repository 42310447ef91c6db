// The dialog tables of the families this program links, registered before
// its first test as the Editor registers them when it starts.
#include "tests/editor/support/dialog_templates_env.h"

#include "editor/app/editor_catalogue.h"
#include "editor/database/database_templates.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_templates.h"

namespace {

void RegisterLinkedFamilies() {
    RegisterShellDialogTemplates();
    RegisterProgramDialogTemplates();  // the main window the tests open
    RegisterFlowDialogTemplates();
    RegisterDatabaseDialogTemplates();
}

const auto* const kTemplates =
    ::testing::AddGlobalTestEnvironment(new t4test::DialogTemplatesEnvironment(RegisterLinkedFamilies));

}  // namespace
