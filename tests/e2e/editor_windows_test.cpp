// What the author sees of the Editor's windows on a 1280 x 1024 screen:
// where the tool windows take their first places (the first start, without
// settings).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <string>
#include <vector>

#include "editor/shell/main_wnd.h"
#include "lib/ui/ui_codes.h"
#include "tests/e2e/editor_session.h"

namespace {

using e2e::EditorSession;

// The tool windows of each layer (its palette windows; for charas the group
// window too), which show together.
const std::vector<std::vector<int>> kLayerSlots = {
    {cMainWnd::PaletteSlot(0, 0), cMainWnd::PaletteSlot(0, 1)},
    {cMainWnd::PaletteSlot(1, 0), cMainWnd::PaletteSlot(1, 1), kGroupWindowSlot},
    {cMainWnd::PaletteSlot(2, 0), cMainWnd::PaletteSlot(2, 1)},
};
const int kLayerCommands[] = {40048, 40049, 40050};
const char* const kStage = "data/stg4/w1-1.stg4_586";

TEST(FirstStart, EveryToolWindowStandsBesideOrBelowTheMainWindowOnTheScreenAndApart) {
    EditorSession session(T4_READY_DIR);
    ASSERT_TRUE(session.Start({win::IDYES}));
    ASSERT_TRUE(session.OpenStage(kStage));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1280, 1024));
    for (int layer = 0; layer < 3; ++layer) {
        session.Command(kLayerCommands[layer]);
        const QRect main = session.MainWidget()->frameGeometry();
        std::vector<QRect> placed;
        for (int slot : kLayerSlots[static_cast<std::size_t>(layer)]) {
            const cDialog* window = session.Main().ToolWindow(slot);
            ASSERT_NE(window, nullptr) << slot;
            QWidget* widget = ToWidget(window->m_hWnd);
            ASSERT_TRUE(widget && widget->isVisible()) << slot;
            const QRect r = widget->frameGeometry();
            const std::string name = widget->windowTitle().toStdString();
            EXPECT_TRUE(screen.contains(r)) << name << " leaves the screen";
            EXPECT_FALSE(r.intersects(main)) << name << " covers the main window";
            for (const QRect& other : placed) EXPECT_FALSE(r.intersects(other)) << name << " covers a tool window";
            placed.push_back(r);
        }
    }
    EXPECT_EQ(session.Finish(), 0);
}

}  // namespace
