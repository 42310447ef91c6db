#pragma once
// Steps of the author's that several end-to-end tests take: a sheet's
// button pressed, and the windows the main window's commands open.
#include <string>

class cPropertySheet;
class cStageSheet;
class cWorldMapWnd;

namespace e2e {

class EditorSession;

// OK, Cancel or Apply of an open sheet; a closed sheet is deleted before it returns.
void PressSheetButton(EditorSession& s, cPropertySheet* sheet, int id);
// Command 40013: the stage settings sheet.
cStageSheet& OpenStageSheet(EditorSession& s);
// Command 40064: the world map window.
cWorldMapWnd& OpenWorldMap(EditorSession& s);

// A table row's name as a test name (letters and digits, '_' for the rest).
std::string TestNameOf(const char* rowName);

}  // namespace e2e
