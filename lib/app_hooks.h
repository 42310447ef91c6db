#pragma once
// Seams through which the shared library reaches the program around it: the
// close action of the main window and the message boxes. Each program sets
// them at start-up; tests set scripted ones.
#include <functional>
#include <string>

#include "lib/win_types.h"

// The close action: asks the main window to close through the program's normal
// close path (the Editor asks whether to save). Never ends the process itself.
// Returns the hook it replaces, so a span that installs its own can put it back.
// The reason is the line the caller reported (a failed surface, ...).
std::function<void()> SetMainWindowCloseHook(std::function<void()> hook);
void RequestMainWindowClose(const std::string& reason = std::string());
// The same close, asked because of data the program cannot go on with (a
// checked container indexed outside its elements, a file that cannot be
// read, ...): the Game ends with a failure status and, unless the caller has
// already said why in a box of its own, tells the reason in one; the Editor
// takes its usual close path.
enum class eBadDataBox { NotShown, Shown };
void RequestCloseForBadData(const std::string& reason, eBadDataBox box = eBadDataBox::NotShown);
// Inside the close hook: the reason of the request it is handling, whether
// it was asked because of bad data, and whether its caller showed a box.
const std::string& CloseRequestReason();
bool CloseRequestIsForBadData();
bool CloseRequestBadDataShown();

// Work handed to the main thread from any other thread (the stand-in for
// posting a message to a window). The program installs a poster that queues
// the task on its event loop; until it does, tasks wait in a queue that
// RunMainThreadTasks empties on the calling thread (the tests call it).
// Returns the poster it replaces.
std::function<void(std::function<void()>)> SetMainThreadPoster(std::function<void(std::function<void()>)> poster);
void PostToMainThread(std::function<void()> task);
// Runs the waiting tasks in the order they were posted; returns how many ran.
int RunMainThreadTasks();

// Shows a message box. Texts are CP932. Returns the button pressed (IDOK,
// IDCANCEL, IDYES, IDNO). owner null means the active window.
class cMessageBoxSeam {
public:
    virtual ~cMessageBoxSeam() = default;
    virtual int Show(win::HWND owner, const std::string& text, const std::string& caption,
                     unsigned type) = 0;
    virtual void Beep() {}
};
// Installs a seam (not owned); null restores the headless default, which
// writes the box to standard error and answers OK, or No to a question.
// Returns the seam it replaces (null for the default), so a span that
// installs its own can put it back.
cMessageBoxSeam* SetMessageBoxSeam(cMessageBoxSeam* seam);
cMessageBoxSeam& MessageBoxSeam();
