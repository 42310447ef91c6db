#pragma once
// The Editor's catalogue of dialogs: the tables of every family of the
// Editor's libraries (the shell, the flow editors, the database, the
// settings), registered once per process when the Editor starts, before it
// builds any window; RegisteredDialogTemplateIds() then lists every dialog
// it can open.

void RegisterEditorDialogTemplates();
