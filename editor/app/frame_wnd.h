#pragma once
// The Editor's frame window: the top of its windows. It owns the main
// window, follows the application's activation, answers every request to
// close the Editor, rebuilds the main window on request and does the idle
// step the loop runs. It makes no window of its own: a Linux desktop has no
// place off the screen, so the main window carries the taskbar entry itself
// (and its tool windows will be its own tool windows). The program owns it
// (tests make their own) and it goes before the editor context it serves.
// Main thread only.
#include <functional>
#include <memory>

#include "lib/ui/window.h"

class cEditorContext;
class cMainWnd;
class cTestPlayLink;
struct sCopyData;

class cFrameWnd : public cFrameWndBase {
public:
    cFrameWnd();
    ~cFrameWnd() override;

    // Once, at start-up: identifier 0, no owner.
    void Init();

    // Deletes the main window, makes a new one (the modeless dialog 104,
    // shown) and keeps it. The caller makes it the context's main window.
    void CreateMainWnd();
    // CreateMainWnd, then the new window becomes the context's main window,
    // makes its tool windows and takes the keyboard focus.
    void OpenMainWnd();
    cMainWnd* MainWnd() const { return m_pMainWnd.get(); }
    // Asks for RebuildMainWnd; it runs once the handler that asks has
    // returned (the old main window is deleted by it).
    void PostRebuild(int wParam);
    // A new main window in place of the old one: the stage document is reset
    // but keeps its path and open flag, the map cursor goes back to one zeroed
    // state; the new window is the context's main window, with its tool
    // windows, and has the keyboard focus.
    void RebuildMainWnd(int wParam);
    // The main window (or the world map editor) and its tool windows come
    // back after the Editor was minimised; the focus follows at the next idle step.
    void RestoreToolWindows();

    // The application became active (1) or another one did (0). Only an
    // active Editor runs its idle step.
    void OnActivateApp(int active);
    // The main window left its minimised state.
    void OnMainWindowRestored();
    // The author minimised the main window: its tool windows go with it.
    void OnMainWindowMinimised();

    // Any request to close the Editor (the main window's close box, the
    // library's close action): OnClose runs once the handler that asks has
    // returned.
    void RequestClose();
    // The main window's close box: its save questions alone, then the end
    // (queued as RequestClose is).
    void RequestMainClose();
    // "終了しますか？", then the main window's save questions; when both allow
    // it the Editor ends (Destroy). True when it ends.
    bool OnClose() override;
    // Ends the Editor without asking: the main window goes, a stage load in
    // progress is stopped, and the loop ends with 0.
    void Destroy();
    bool HasEnded() const { return m_bEnded; }
    // What ends the program's loop with an exit code.
    void SetLoopEnd(std::function<void(int)> end) { m_LoopEnd = std::move(end); }
    // The pump the Editor's stage loads pass to the loader: handles the
    // waiting events, and answers false once the Editor ends, which stops
    // the worker.
    bool LoadPump();

    // The work of the loop while the application is active: the focus given
    // back after a restore, the windows' per-frame updates, the data sheets'
    // and the database window's repaints, the palette windows' repaints.
    // Always 1 (the loop goes on).
    int IdleStep();

    // ---- The test play's link with the game program and its end (test_play.cpp).
    cTestPlayLink& TestPlayLink() { return *m_pTestPlayLink; }
    // A notice of the game program: code 0 (its window has gone) ends the
    // test play; the payload is not read. Other codes do nothing.
    void OnCopyData(win::HWND sender, const sCopyData& data);
    // The launched child of the running test play (0 while none runs): the
    // end of this child ends the test play too.
    void SetTestPlayChild(int child) { m_nTestPlayChild = child; }
    // Ends the running test play, once, whichever end comes first: the undo
    // and redo rings allocated again (for a stage with a path), the main
    // window made active, the running flag cleared.
    void EndTestPlay();
    // The rings sized again for the stage after they were freed for a test
    // play, and the main window's undo state shown.
    void ReallocateHistory();

    int m_bWorldMapOpen = 0;  // 1 while the world map editor is the window in front
    int m_bAppActive = 0;     // the Editor is the active application; a test play clears it
    int m_bFocusRestore = 0;  // the next idle step gives the keyboard focus back

private:
    struct sLife;
    bool ConfirmExit();
    // Asks (the exit question when `exitQuestion`), then the main window's
    // save questions; ends the Editor when every answer allows it.
    bool CloseAsking(bool exitQuestion);
    // Runs the work on the frame once the current handler has returned.
    void Post(void (*work)(cFrameWnd&));

    std::shared_ptr<sLife> m_Life;
    std::unique_ptr<cMainWnd> m_pMainWnd;
    cEditorContext* m_pHostContext = nullptr;  // where the main window was made the host
    std::unique_ptr<cTestPlayLink> m_pTestPlayLink;
    int m_nTestPlayChild = 0;
    std::function<void(int)> m_LoopEnd;
    bool m_bAsking = false;
    bool m_bEnded = false;
};
