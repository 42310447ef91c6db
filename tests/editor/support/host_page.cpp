/*
 * Creates the host page from a titled template through the context's window manager, then moves it
 * to the given screen position.
 */
#include "tests/editor/support/host_page.h"

#include "editor/shell/editor_context.h"

namespace t4test {

HostPage::HostPage(int x, int y) : cDialog(900, nullptr, 0, &EditorContext().WindowManager()) {
    cDialogTemplate table;
    table.title = "4";
    SetTemplate(table);
    Create(0, true);
    MoveTo(x, y);
}

}  // namespace t4test
