#include "lib/ui/qt_message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "lib/ui/controls_view.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/ui_codes.h"

namespace {

QMessageBox::Icon IconOf(unsigned type) {
    switch (type & win::MB_ICONMASK) {
        case win::MB_ICONERROR:
            return QMessageBox::Critical;
        case win::MB_ICONQUESTION:
            return QMessageBox::Question;
        case win::MB_ICONWARNING:
            return QMessageBox::Warning;
        case win::MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

struct cBoxButton {
    QMessageBox::StandardButton button;
    int answer;
};

// The buttons of a box type, in the order they are shown, with their answers.
std::vector<cBoxButton> ButtonsOf(unsigned type) {
    switch (type & win::MB_TYPEMASK) {
        case win::MB_OKCANCEL:
            return {{QMessageBox::Ok, win::IDOK}, {QMessageBox::Cancel, win::IDCANCEL}};
        case win::MB_YESNOCANCEL:
            return {{QMessageBox::Yes, win::IDYES}, {QMessageBox::No, win::IDNO}, {QMessageBox::Cancel, win::IDCANCEL}};
        case win::MB_YESNO:
            return {{QMessageBox::Yes, win::IDYES}, {QMessageBox::No, win::IDNO}};
        default:
            return {{QMessageBox::Ok, win::IDOK}};
    }
}

// A box with a short text would be as narrow as its text: it is made wide
// enough for its caption too (the box fixes its own size when it shows, from
// its layout's least width).
void KeepCaptionWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(CaptionWidth(&box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
}

}  // namespace

int cQtMessageBox::Show(win::HWND owner, const std::string& text, const std::string& caption, unsigned type) {
    QWidget* parent = owner ? ToWidget(owner) : QApplication::activeWindow();
    QMessageBox box(IconOf(type), ToQString(caption), ToQString(text), QMessageBox::NoButton, parent);
    const std::vector<cBoxButton> buttons = ButtonsOf(type);
    for (const cBoxButton& b : buttons) box.addButton(b.button);
    box.setDefaultButton(buttons.front().button);
    KeepCaptionWhole(box);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const cBoxButton& b : buttons)
        if (b.button == pressed) return b.answer;
    // Closed without a button: Cancel where there is one, else the box's only or last answer.
    for (const cBoxButton& b : buttons)
        if (b.answer == win::IDCANCEL) return b.answer;
    return buttons.size() == 1 ? win::IDOK : win::IDNO;
}

void cQtMessageBox::Beep() { QApplication::beep(); }

void InstallQtMessageBox() {
    static cQtMessageBox box;
    SetMessageBoxSeam(&box);
}
