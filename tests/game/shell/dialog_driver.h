#pragma once
// Acts on the Game's modal dialogs once they are shown (from inside their
// modal loop), for the tests of the start-up and name-entry dialogs.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "tests/support/game_session.h"

namespace t4test {

class DialogDriver : public QObject {
public:
    explicit DialogDriver(std::function<void(QDialog&)> act) : m_Act(std::move(act)) {
        EnsureApplication();
        qApp->installEventFilter(this);
    }
    ~DialogDriver() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (dialog && event->type() == QEvent::Show && dialog->isModal()) {
            ++shown;
            QPointer<QDialog> target(dialog);
            QTimer::singleShot(0, this, [this, target] {
                if (target) m_Act(*target);
            });
        }
        return false;
    }

private:
    std::function<void(QDialog&)> m_Act;
};

inline QAbstractButton* Button(QDialog& dialog, int id) {
    return dialog.findChild<QAbstractButton*>(QString::number(id));
}

}  // namespace t4test
