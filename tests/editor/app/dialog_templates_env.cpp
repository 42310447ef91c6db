// The dialog tables of every family, registered before the first test as
// the Editor registers them when it starts: this program links them all.
#include "tests/editor/support/dialog_templates_env.h"

#include "editor/app/editor_catalogue.h"

namespace {

const auto* const kTemplates =
    ::testing::AddGlobalTestEnvironment(new t4test::DialogTemplatesEnvironment(RegisterEditorDialogTemplates));

}  // namespace
