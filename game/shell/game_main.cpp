// The Game program: the process shell with the real window, boxes and lock,
// or, when TORVEX4_GAME_SCRIPT names a script, the same run driven headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/shell/game_process.h"
#include "game/shell/boot_dialog.h"
#include "game/shell/headless_driver.h"
#include "game/shell/name_dialog.h"
#include "lib/ui/qt_message_box.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "platform/os/program_note.h"
#include "platform/ui/game_event_loop.h"

// The mark the Editor and a second start recognise the Game program by.
T4_PROGRAM_NOTE("GAME");

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    platform::CatchTerminateRequests();
    platform::ui::EnsureGuiApplication(argc, argv);

    sGameStart start;
    start.programFolder = platform::ExecutableFolder();
    start.startFolder = platform::CurrentFolder();
    if (argc > 1) start.arguments.push_back(argv[1]);  // one argument, as given
    start.editorSocket = Environment("TORVEX4_EDITOR_SOCKET");
    start.runtimeFolder = Environment("XDG_RUNTIME_DIR");
    start.endsProcess = true;

    cHeadlessDriver driver;
    const std::string script = Environment("TORVEX4_GAME_SCRIPT");
    if (!script.empty()) {
        const std::string path = script[0] == '/' ? script : start.startFolder + "/" + script;
        std::string error;
        if (!driver.LoadScript(path, start.startFolder, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        driver.SetEchoBoxes(true);
        SetBootDialogAnswer([&driver] { return driver.AnswerDialog("start-up dialog"); });
        SetNameEntryAnswer([&driver](std::string& name) { return driver.AnswerNameEntry(name); });
        start.driver = &driver;
    } else {
        InstallQtMessageBox();
    }

    cGameProcess process;
    if (process.Start(start)) process.RunUntil([] { return false; });
    return process.Finish();
}
