#include "editor/app/editor_loop.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <functional>

#include "editor/shell/editor_context.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/world_map_state.h"
#include "lib/app_hooks.h"
#include "lib/frame_timer.h"
#include "lib/ui/ui_codes.h"

namespace {

constexpr unsigned kIdleFps = 60;

// A task posted to the main thread. It is posted to the application object,
// which outlives every loop: a task that arrives when no loop is left is
// dropped with its event.
QEvent::Type TaskEventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class cTaskEvent : public QEvent {
public:
    explicit cTaskEvent(std::function<void()> task) : QEvent(TaskEventType()), m_Task(std::move(task)) {}
    void Run() { m_Task(); }

private:
    std::function<void()> m_Task;
};

// Events that reach the Editor from outside: the user's input, activation,
// window changes. Repaints and timers are left out: the idle step causes them.
bool IsOutsideEvent(QObject* watched, QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::Close:
            return true;
        case QEvent::Move:
        case QEvent::Resize:
            return watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        default:
            return false;
    }
}

// The idle step runs at 60 passes a second while the database window shows
// an animated page, and while the main window or the world map window
// continues a drag beyond its view (the pointer resting there raises no event).
bool Paced(const cFrameWnd& frame) {
    const cMainWnd* main = frame.MainWnd();
    const cWorldMapView* world = EditorContext().WorldMapEdit().View();
    return EditorContext().DatabaseAnimates() || (main && main->WantsFrames()) || (world && world->WantsFrames());
}

}  // namespace

struct cEditorLoop::sImpl : public QObject {
    explicit sImpl(cFrameWnd& owner) : frame(owner) {
        batch.setSingleShot(true);
        batch.setInterval(0);
        QObject::connect(&batch, &QTimer::timeout, [this] { BatchEnded(); });
        pacer.setSingleShot(true);
        pacer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pacer, &QTimer::timeout, [this] { PaceTick(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void OutsideEvent() {
        if (frame.m_bAppActive && !batch.isActive()) batch.start();
    }
    void BatchEnded();
    void PaceTick();
    void ArmPacer() { pacer.start(static_cast<int>(FrameTimeLeft(kIdleFps))); }
    bool IsMainWindow(QObject* watched) const {
        const cMainWnd* main = frame.MainWnd();
        return main && watched == ToWidget(main->m_hWnd);
    }

    cFrameWnd& frame;
    QTimer batch;  // the end of a batch of outside events
    QTimer pacer;  // the next frame time while the idle step is paced
    QEventLoop* loop = nullptr;
    bool exited = false;
    int exitCode = 0;
    std::function<void(std::function<void()>)> previousPoster;
};

bool cEditorLoop::sImpl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == TaskEventType()) {
        if (watched != QCoreApplication::instance()) return false;
        static_cast<cTaskEvent*>(event)->Run();
        OutsideEvent();
        return true;
    }
    if (type == QEvent::ApplicationStateChange) {
        if (watched == QCoreApplication::instance())
            frame.OnActivateApp(QGuiApplication::applicationState() == Qt::ApplicationActive ? 1 : 0);
        OutsideEvent();
    } else if (type == QEvent::WindowStateChange) {
        if (IsMainWindow(watched)) {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            const bool minimisedNow = static_cast<QWidget*>(watched)->windowState() & Qt::WindowMinimized;
            if ((change->oldState() & Qt::WindowMinimized) && !minimisedNow) frame.OnMainWindowRestored();
            if (!(change->oldState() & Qt::WindowMinimized) && minimisedNow) frame.OnMainWindowMinimised();
        }
        OutsideEvent();
    } else if (IsOutsideEvent(watched, type)) {
        OutsideEvent();
    }
    return false;
}

void cEditorLoop::sImpl::BatchEnded() {
    if (!frame.m_bAppActive) return;
    // While paced, passes come only at frame times.
    if (Paced(frame)) {
        if (!pacer.isActive()) ArmPacer();
        return;
    }
    frame.IdleStep();
    if (Paced(frame) && !pacer.isActive()) ArmPacer();
}

void cEditorLoop::sImpl::PaceTick() {
    pacer.stop();
    if (!frame.m_bAppActive || !Paced(frame)) return;
    if (WaitFrame(kIdleFps)) frame.IdleStep();
    ArmPacer();
}

cEditorLoop::cEditorLoop(cFrameWnd& frame) : m(new sImpl(frame)) {
    QCoreApplication::instance()->installEventFilter(m.get());
    m->previousPoster = SetMainThreadPoster([](std::function<void()> task) {
        QCoreApplication::postEvent(QCoreApplication::instance(), new cTaskEvent(std::move(task)));
    });
}

cEditorLoop::~cEditorLoop() {
    SetMainThreadPoster(m->previousPoster);
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(m.get());
}

int cEditorLoop::Run() {
    if (m->exited) return m->exitCode;
    QEventLoop loop;
    m->loop = &loop;
    const int code = loop.exec();
    m->loop = nullptr;
    return code;
}

void cEditorLoop::Exit(int code) {
    m->exited = true;
    m->exitCode = code;
    if (m->loop) m->loop->exit(code);
}

void cEditorLoop::PaceTick() { m->PaceTick(); }
