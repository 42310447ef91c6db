#pragma once
// The Editor as a process: the start in its fixed order (the program folder,
// the logs, one Editor at a time, InitEditor: default data, folders (killed saves' leftovers removed), sound,
// settings, project, last stage, windows), the loop, and the end
// (ShutdownEditor: settings and variable names saved, sound released). It
// owns the frame window and with it the main window, which it makes the
// editor context's host. The program's main makes the Qt application and
// the editor context first;
// tests run the same start in-process on a temporary program folder, with
// their own editor context.
#include <memory>
#include <string>

namespace platform {
class cInstanceLock;
}
class cEditorLoop;
class cFrameWnd;
class cQtJapanese;

struct sEditorStart {
    std::string programFolder;  // native; made the current folder when not empty
    std::string runtimeFolder;  // where the single-instance lock lives ($XDG_RUNTIME_DIR)
};

class cEditorProgram {
public:
    cEditorProgram();
    ~cEditorProgram();
    cEditorProgram(const cEditorProgram&) = delete;
    cEditorProgram& operator=(const cEditorProgram&) = delete;

    // Everything before the loop; false when the start ended (refused, or
    // a failure already shown): Finish then answers 0.
    bool Start(const sEditorStart& start);
    // The loop, until the frame window ends it; its exit code.
    int Run();
    // The end: ShutdownEditor after a start that succeeded, the lock
    // released, the program's hooks put back. The exit status.
    int Finish();

    // 1 once InitEditor completed every step.
    bool Initialised() const { return m_bInitialised; }
    cEditorLoop& Loop() { return *m_Loop; }
    // The frame window, which owns the main window; it lives as long as the program.
    cFrameWnd& Frame() { return *m_Frame; }

    // The Editor brought up on the installed editor context; false after a
    // failure (its message shown, nothing more to undo).
    bool InitEditor();
    // The settings (with the stage to reopen) and the common-variable names
    // saved, the sound devices released, the keyboard hook removed.
    void ShutdownEditor();

private:
    void InstallHooks();
    void RestoreHooks();

    std::unique_ptr<cFrameWnd> m_Frame;
    std::unique_ptr<platform::cInstanceLock> m_Lock;
    std::unique_ptr<cEditorLoop> m_Loop;
    std::unique_ptr<cQtJapanese> m_QtJapanese;
    bool m_bInitialised = false;
    bool m_bStarted = false;
    bool m_bFinished = false;
    int m_nStatus = 0;
    struct sHooks;
    std::unique_ptr<sHooks> m_Hooks;
};

// The whole run: Start, Run, Finish. The exit status.
int EditorWinMain(const sEditorStart& start);
