#include "tests/lib/ui/ui_test_support.h"

#include <QTest>
#include <clocale>

namespace uitest {
namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "lib_ui_tests";
        static char* argv[] = {name, nullptr};
        m_App = new QApplication(argc, argv);
        // Qt took the user's locale; numbers in texts keep their point, as in the programs.
        std::setlocale(LC_NUMERIC, "C");
    }
    void TearDown() override {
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
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Activate(QWidget* widget) {
    QWidget* window = widget->window();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    Flush();
}

}  // namespace uitest
