/*
 * Installs a newly made editor context for the life of a scope, keeping what InstallEditorContext
 * returned and installing that again on destruction.
 */
#include "editor/shell/editor_templates.h"

#include "editor/shell/editor_context.h"

cScratchEditorContext::cScratchEditorContext()
    : m_Context(std::make_unique<cEditorContext>()), m_pPrevious(InstallEditorContext(m_Context.get())) {}

cScratchEditorContext::~cScratchEditorContext() { InstallEditorContext(m_pPrevious); }

void RegisterShellDialogTemplates() {
    RegisterCommonDialogTemplates();
    RegisterGraphicPickerTemplates();
}
