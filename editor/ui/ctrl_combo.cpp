/*
 * Carries out the untyped widget steps of the integral combos on a QComboBox, and builds the three
 * typed instances once.
 */
#include "editor/ui/ctrl_combo.h"

#include <QComboBox>

#include "lib/message_box.h"
#include "lib/ui/qt_text.h"

template class cCtrlCombo<int8_t>;
template class cCtrlCombo<int16_t>;
template class cCtrlCombo<int32_t>;

namespace {

QComboBox* ComboOf(win::HWND handle) { return qobject_cast<QComboBox*>(ToWidget(handle)); }

}  // namespace

int CountTextArray(const char* const* texts) {
    int count = 0;
    while (texts && texts[count] && texts[count][0] != '\0') ++count;
    return count;
}

int cCtrlComboBase::CurrentRow() const {
    QComboBox* combo = ComboOf(m_hWnd);
    return combo ? combo->currentIndex() : -1;
}

void cCtrlComboBase::SelectRow(int row) {
    QComboBox* combo = ComboOf(m_hWnd);
    if (!combo) return;
    // The blocker keeps a change made by the program from raising a selection signal; a row
    // outside 0 to count - 1, such as 5 of 3 rows, becomes -1, selecting none.
    QSignalBlocker quiet(combo);
    combo->setCurrentIndex(row >= 0 && row < combo->count() ? row : -1);
}

void cCtrlComboBase::ClearRows() {
    if (QComboBox* combo = ComboOf(m_hWnd)) {
        QSignalBlocker quiet(combo);
        combo->clear();
    }
}

void cCtrlComboBase::AddRow(const std::string& text) {
    if (QComboBox* combo = ComboOf(m_hWnd)) {
        QSignalBlocker quiet(combo);
        combo->addItem(ToQString(text));
    }
}

void cCtrlComboBase::ReportComboError(const char* text) { DebugErrorBoxF("%s", text); }
