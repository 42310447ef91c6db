#pragma once
// The dialog tables of the shell's families: every family registers the
// control tables of its dialogs, tool windows and pages under their resource
// ids (lib/ui/dialog_template.h), and the dialogs are built from them. The
// Editor registers every library's families once, when it starts, before it
// builds any window (editor/app/editor_catalogue.h). A dialog whose table
// varies per window (a title, a message) is registered with one of its forms
// and gives its own with SetTemplate.

#include <memory>

class cEditorContext;

// Tables built together with their bindings (the database's and the
// settings sheets' pages) are taken from a page built once on scratch
// records: while this lives, a context at its defaults is the installed one.
class cScratchEditorContext {
public:
    cScratchEditorContext();
    ~cScratchEditorContext();
    cScratchEditorContext(const cScratchEditorContext&) = delete;
    cScratchEditorContext& operator=(const cScratchEditorContext&) = delete;

private:
    std::unique_ptr<cEditorContext> m_Context;
    cEditorContext* m_pPrevious;
};

// The shell's families, one function per file.
void RegisterCommonDialogTemplates();
void RegisterGraphicPickerTemplates();

void RegisterShellDialogTemplates();
