// How the main window opens the windows of the libraries that build on the
// shell. The Editor program and the in-process end-to-end run register the
// same openers; the program itself is editor_entry.cpp.
#include "editor/app/editor_openers.h"

#include "editor/database/block_data_sheet.h"
#include "editor/database/chara_data_sheet.h"
#include "editor/database/database_sheet.h"
#include "editor/database/item_data_sheet.h"
#include "editor/settings/prj_option_sheet.h"
#include "editor/settings/stage_option_dlg.h"
#include "editor/settings/stage_sheet.h"
#include "editor/settings/system_sheet.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/editor_context.h"

namespace {

// How the main window opens the windows of the libraries that build on the
// shell; each such library's window joins here as it is built.
void RegisterOpeners(cEditorContext& editor) {
    editor.SetOpener(eEditorWindow::Database, [] { OpenDatabaseWindow(); });
    editor.SetOpener(eEditorWindow::WorldMap, OpenWorldMapEditor);
    editor.SetOpener(eEditorWindow::StageSettings, [] { OpenStageSheet(); });
    editor.SetOpener(eEditorWindow::StageOptions, [] { RunStageOptionDlg(); });
    editor.SetOpener(eEditorWindow::EditOptions, [] { RunEditOptionDlg(); });
    editor.SetOpener(eEditorWindow::BlockSheet, OpenBlockDataSheet);
    editor.SetOpener(eEditorWindow::SystemSettings, [] { OpenSystemSheet(); });
    editor.SetOpener(eEditorWindow::ProjectOptions, [] { OpenPrjOptionSheet(); });
    editor.SetOpener(eEditorWindow::CharaSheet, OpenCharaDataSheet);
    editor.SetOpener(eEditorWindow::ItemSheet, OpenItemDataSheet);
}

}  // namespace

void RegisterEditorOpeners(cEditorContext& editor) { RegisterOpeners(editor); }
