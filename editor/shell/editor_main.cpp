// The Editor program: the Qt application, the real message box, the editor
// context with the openers of the windows other libraries build, then the
// Editor's run in the program's own folder.
#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "editor/database/database_sheet.h"
#include "editor/settings/stage_option_dlg.h"
#include "editor/settings/stage_sheet.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/editor_program.h"
#include "lib/ui/qt_message_box.h"
#include "platform/os/process.h"

namespace {

// How the main window opens the windows of the libraries that build on the
// shell; each such library's window joins here as it is built.
void RegisterOpeners(cEditorContext& editor) {
    editor.SetOpener(eEditorWindow::Database, [] { OpenDatabaseWindow(); });
    editor.SetOpener(eEditorWindow::WorldMap, OpenWorldMapEditor);
    editor.SetOpener(eEditorWindow::StageSettings, [] { OpenStageSheet(); });
    editor.SetOpener(eEditorWindow::StageOptions, [] { RunStageOptionDlg(); });
    editor.SetOpener(eEditorWindow::EditOptions, [] { RunEditOptionDlg(); });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The loop ends only through the frame window's close path.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt took the user's locale; numbers in files and texts keep the point.
    std::setlocale(LC_NUMERIC, "C");
    InstallQtMessageBox();

    int status = 0;
    {
        cEditorContext editor;
        InstallEditorContext(&editor);
        RegisterOpeners(editor);

        sEditorStart start;
        start.programFolder = platform::ExecutableFolder();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        start.runtimeFolder = runtime ? runtime : "";
        status = EditorWinMain(start);
    }
    return status;
}
