#pragma once
// Steps of the author's that several end-to-end tests take: a sheet's
// button pressed, and the windows the main window's commands open.
#include <cstdint>
#include <string>

class cDatabaseSheet;
class cDialog;
class cEntrySheet;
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

// Command 40063: the database window.
cDatabaseSheet& OpenDatabase(EditorSession& s);
// The entry sheet of an entry of the common (or the stage's) palette of a
// layer (0 blocks, 1 charas, 2 items), opened by its palette window's "編集"
// (40141); null when none opened.
cEntrySheet* OpenPaletteEntrySheet(EditorSession& s, int layer, int entry, bool stagePalette = false);
// Shows every page of an open sheet in turn, ending on its first, moves the
// focus through the first page's controls and chooses a row of its first
// list, then makes one change (a character typed into the first edit there
// is, else a click on the first check box), and shows the first page again.
// Apply is disabled until that change: opening, showing pages, the focus and
// a row chosen change nothing.
void ShowEveryPage(EditorSession& s, cPropertySheet& sheet);
// A click on a row of a list control, as the user selects it.
void ClickListRow(cDialog& dialog, uint16_t id, int row);

// A table row's name as a test name (letters and digits, '_' for the rest).
std::string TestNameOf(const char* rowName);

}  // namespace e2e
