#pragma once
// The widgets that host a cWindow or cDialog: they forward their events to
// the owner object and tell it when they go away. Private to the window layer.
#include <QDialog>
#include <QWidget>
#include <functional>

class cDialog;
class cWindow;

// The link from a widget to the object that owns it (null once the object let go).
struct cHostLink {
    cWindow* owner = nullptr;
    virtual ~cHostLink() = default;
};

class cWindowHost : public QWidget, public cHostLink {
public:
    cWindowHost(cWindow* owner, QWidget* parent, Qt::WindowFlags flags);
    ~cWindowHost() override;

protected:
    bool event(QEvent* event) override;
};

class cDialogHost : public QDialog, public cHostLink {
public:
    cDialogHost(cWindow* owner, QWidget* parent);
    ~cDialogHost() override;
    // Escape and the close box are the Cancel command.
    void reject() override;

protected:
    bool event(QEvent* event) override;
};

// The owner of a widget (or of the window it lies in), or null.
cWindow* OwnerOfWidget(QWidget* widget);
// The same when that owner is a dialog, else null.
cDialog* DialogOfWidget(QWidget* widget);
// Runs the action on the widget's dialog at the next turn of the event loop,
// like a posted message; nothing happens when the widget is gone by then.
void PostToDialog(QWidget* widget, std::function<void(cDialog&)> action);
