#pragma once
// A page that hosts command (or condition) lists in the dialog tests: a
// modeless window at a known screen position that counts its RedrawList
// calls. Dialogs that open "at the host page" open at its top-left corner.
#include "lib/ui/dialog.h"

namespace t4test {

class HostPage : public cDialog {
public:
    HostPage(int x, int y);
    void RedrawList() override { ++redraws; }
    int redraws = 0;
};

}  // namespace t4test
