#pragma once
// The Editor's catalogue of dialogs: the tables of every family of the
// Editor's libraries (the shell, the flow editors, the database, the
// settings) and of the program's own windows, registered once per process
// when the Editor starts, before it builds any window;
// RegisteredDialogTemplateIds() then lists every dialog it can open.

void RegisterEditorDialogTemplates();

// The program's own families (the main window and the windows only it
// opens), one function per file.
void RegisterBmpConvTemplates();
void RegisterDataMoveTemplates();
void RegisterGroupWindowTemplates();
void RegisterMainWindowTemplates();
void RegisterNewStageTemplates();
void RegisterPaletteTemplates();

void RegisterProgramDialogTemplates();
