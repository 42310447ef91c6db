#pragma once
// The openers of the windows that the libraries above the shell build (the
// database window, the world map editor, the entry and settings sheets),
// registered on an editor context. Compiled into the Editor program and into
// the tests that run the whole Editor, which link those libraries.
class cEditorContext;

void RegisterEditorOpeners(cEditorContext& editor);
