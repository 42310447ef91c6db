#pragma once
// The openers of the windows that the libraries above the shell build (the
// database window, the world map editor, the entry and settings sheets),
// registered on an editor context by the Editor program and by the tests
// that run the whole Editor.
class cEditorContext;

void RegisterEditorOpeners(cEditorContext& editor);
