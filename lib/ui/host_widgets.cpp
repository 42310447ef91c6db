/*
 * Ties Qt widgets to the cWindow objects that own them: each host widget offers every event to its
 * owner before Qt's own handling, and tells the owner when it is destroyed. Owners are found by
 * walking up parent widgets to the first host link, and PostToDialog queues work for that dialog
 * on the event loop.
 */
#include "lib/ui/host_widgets.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include "lib/ui/dialog.h"

cWindowHost::cWindowHost(cWindow* owner_, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    owner = owner_;
}

cWindowHost::~cWindowHost() {
    if (owner) owner->OnWidgetDestroyed();
}

bool cWindowHost::event(QEvent* e) {
    if (owner && owner->HandleEvent(this, e)) return true;
    return QWidget::event(e);
}

cDialogHost::cDialogHost(cWindow* owner_, QWidget* parent) : QDialog(parent) { owner = owner_; }

cDialogHost::~cDialogHost() {
    if (owner) owner->OnWidgetDestroyed();
}

void cDialogHost::reject() {
    // A page inside a property sheet leaves Escape to the sheet.
    if (!isWindow()) {
        if (auto* sheet = qobject_cast<QDialog*>(window())) sheet->reject();
        return;
    }
    // On a top-level dialog, Escape or the close box becomes a Cancel click sent to the owner, and
    // QDialog::reject is not called.
    if (owner) owner->SendCommand(win::IDCANCEL, kNotifyClick);
}

bool cDialogHost::event(QEvent* e) {
    if (owner && owner->HandleEvent(this, e)) return true;
    return QDialog::event(e);
}

cWindow* OwnerOfWidget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* link = dynamic_cast<cHostLink*>(w)) return link->owner;
    }
    return nullptr;
}

cDialog* DialogOfWidget(QWidget* widget) { return dynamic_cast<cDialog*>(OwnerOfWidget(widget)); }

void PostToDialog(QWidget* widget, std::function<void(cDialog&)> action) {
    // The QPointer turns null if the widget is destroyed before the queued call runs, which the
    // check below relies on.
    QPointer<QWidget> target(widget);
    QMetaObject::invokeMethod(
        qApp,
        [target, action = std::move(action)] {
            if (!target) return;
            // The dialog is looked up when the call runs, not when it is posted.
            if (cDialog* dialog = DialogOfWidget(target)) action(*dialog);
        },
        Qt::QueuedConnection);
}
