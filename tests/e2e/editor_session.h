#pragma once
// The Editor's own start-up run in this process on a temporary copy of the
// build's ready folder, as a new user's first start: the question that makes
// data\ from default\ is answered Yes. Qt is offscreen, SDL on its dummy
// drivers, the single-instance lock and the test-play socket in a runtime
// folder of the session's own. Boxes, choosers and popup menus go through
// scripted seams; nothing sleeps: the loops that wait turn Qt's event loop
// until what they wait for has come (the CTest timeout guards them).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/app/editor_program.h"
#include "editor/shell/editor_context.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/test_support.h"

class QWidget;
class cMainWnd;

namespace e2e {

// Every file below a folder of the session, by its path relative to it.
using FileBytes = std::map<std::string, std::vector<uint8_t>>;

// Sets an environment variable while it lives (the Game of a test play
// inherits the Editor's environment).
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const std::string& value);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* m_Name;
    std::string m_Old;
    bool m_Had = false;
};

class EditorSession {
public:
    // The ready folder's shipped parts copied (the Game among them), no
    // data\ yet; the runtime folder made and named in XDG_RUNTIME_DIR.
    explicit EditorSession(const std::string& readyFolder);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The program's start with the start-up question answered by `answer`
    // (the queue of answers); false when the start ended.
    bool Start(const std::vector<int>& answers);
    // Shuts the Editor down as its close does (ShutdownEditor); the status.
    int Finish();

    cEditorContext& Editor() { return m_Editor; }
    cEditorProgram& Program() { return m_Program; }
    cMainWnd& Main();
    // The main window's widget, where keys and clicks are sent.
    QWidget* MainWidget();
    // A key pressed and released on the main window (Ctrl held when asked).
    void PressKey(int qtKey, bool ctrl = false);
    // Ctrl+O answered with a stage below the program folder; true when it opened.
    bool OpenStage(const std::string& relative);
    // A command as the menu, the toolbar or an accelerator raises it; the
    // queued work it starts (a rebuild, a close) runs after it.
    void Command(int id);
    // Qt's loop turns, waiting for events, until `done`.
    static void RunUntil(const std::function<bool()>& done);
    // Posted events and deferred deletions served.
    static void Flush();

    FileBytes Files(const std::string& below) const;
    // Every file of data\ and user_data\.
    FileBytes ProjectFiles() const { return Merge(Files("data"), Files("user_data")); }
    // The boxes shown since `from`, as "[caption] text" in UTF-8.
    std::vector<std::string> BoxesSince(std::size_t from) const;
    // The report log's lines that hold "err V[" or "err L[".
    std::string ContainerErrors() const;

    t4test::TempFolder folder;
    t4test::ScriptedMessageBox boxes;
    uitest::ScriptedChooser chooser;

private:
    static FileBytes Merge(FileBytes a, const FileBytes& b);

    cEditorContext m_Editor;
    cEditorContext* m_Previous = nullptr;
    EnvironmentScope m_Runtime;
    cEditorProgram m_Program;
    bool m_bStarted = false;
    bool m_bFinished = false;
};

}  // namespace e2e
