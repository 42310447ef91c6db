// The Editor program: the Qt application, the real message box, the dialog
// tables, the editor context with its openers, then the Editor's run in the program's own folder.
#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "editor/app/editor_catalogue.h"
#include "editor/app/editor_openers.h"
#include "editor/app/editor_program.h"
#include "editor/shell/editor_context.h"
#include "lib/ui/qt_message_box.h"
#include "platform/os/process.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The loop ends only through the frame window's close path.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt took the user's locale; numbers in files and texts keep the point.
    std::setlocale(LC_NUMERIC, "C");
    InstallQtMessageBox();
    RegisterEditorDialogTemplates();

    int status = 0;
    {
        cEditorContext editor;
        InstallEditorContext(&editor);
        RegisterEditorOpeners(editor);

        sEditorStart start;
        start.programFolder = platform::ExecutableFolder();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        start.runtimeFolder = runtime ? runtime : "";
        status = EditorWinMain(start);
    }
    return status;
}
