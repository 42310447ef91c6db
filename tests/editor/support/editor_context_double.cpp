#include "tests/editor/support/editor_context_double.h"

#include "editor/shell/editor_objects.h"

namespace t4test {

EditorContextDouble::EditorContextDouble() : m_Previous(InstallEditorContext(this)) {
    // Built under its own model context: the palette's second entries are
    // the double's template records.
    CommonVars().resize(kCommonVarCount);
    CommonPalette().Validate();
}

EditorContextDouble::~EditorContextDouble() {
    // Windows the test closed are deleted before the objects they used go.
    uitest::Flush();
    InstallEditorContext(m_Previous);
}

}  // namespace t4test
