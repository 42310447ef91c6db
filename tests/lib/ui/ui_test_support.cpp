/*
 * Gives the window-layer test binary its one QApplication, built by a gtest global environment
 * before any test runs and deleted after all of them, plus helpers that drive Qt's event loop.
 * Flush is the point where deferred deletions actually happen. The capture, activation and key
 * helpers call it so tests read a settled state.
 */
#include "tests/lib/ui/ui_test_support.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <QTest>
#include <clocale>

namespace uitest {
namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Defaults to the offscreen platform so the tests need no display, but keeps a platform
        // the caller chose.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication keeps references to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "lib_ui_tests";
        static char* argv[] = {name, nullptr};
        m_App = new QApplication(argc, argv);
        // Qt took the user's locale; numbers in texts keep their point, as in the programs.
        std::setlocale(LC_NUMERIC, "C");
    }
    void TearDown() override {
        // Flushed before the delete, so widgets still pending deletion go while the application
        // exists.
        Flush();
        delete m_App;
        m_App = nullptr;
    }

private:
    QApplication* m_App = nullptr;
};

[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void Flush() {
    // Several rounds because a handler run in one round can post more events or deletions. Each
    // round also sends DeferredDelete events explicitly, which is what deletes widgets queued with
    // deleteLater.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QImage Shown(QWidget* widget) {
    Flush();
    // The widget's offset in its top-level window picks out just its rectangle from the window
    // grab.
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage ShownAfterRepaint(QWidget* widget) {
    // Updates are enabled first because repaint on a widget with updates disabled would not draw
    // it.
    widget->setUpdatesEnabled(true);
    widget->repaint();
    return Shown(widget);
}

void Activate(QWidget* widget) {
    QWidget* window = widget->window();
    window->show();
    window->activateWindow();
    // The active window is set on the application as well as asked of the window.
    QApplication::setActiveWindow(window);
    Flush();
}

void PressKey(QWidget* widget, int key, bool ctrl) {
    // A key may close its window (a command that rebuilds it): the release
    // then goes nowhere, as the user's would.
    QPointer<QWidget> target(widget);
    // Checks the guarded pointer before each send, so no event goes to a widget deleted by an
    // earlier one.
    auto send = [&target](QEvent::Type type, int k, Qt::KeyboardModifiers mods) {
        if (!target) return;
        QKeyEvent event(type, k, mods);
        QApplication::sendEvent(target, &event);
    };
    const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    if (ctrl) send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    send(QEvent::KeyPress, key, mods);
    // Flushed between press and release, so whatever the press posted runs while the key is still
    // down.
    Flush();
    send(QEvent::KeyRelease, key, mods);
    if (ctrl) send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    Flush();
}

}  // namespace uitest
