/*
 * Backs the test dialog's readers of edit text and caret, and picks a combo row the way a user
 * does, by setting the index and then emitting activated.
 */
#include "tests/editor/ui/bound_dialog.h"

#include "lib/ui/ctrl_widgets.h"

namespace edtest {

std::string cFieldsDialog::Text(uint16_t id) const { return GetWidgetText(GetDlgItem(id)); }

int cFieldsDialog::Caret() const {
    int start = 0, end = 0;
    GetEditSelection(GetDlgItem(kEdit), &start, &end);
    return end;
}

void cFieldsDialog::Choose(int row) {
    Combo()->setCurrentIndex(row);
    Combo()->activated(row);
}

}  // namespace edtest
