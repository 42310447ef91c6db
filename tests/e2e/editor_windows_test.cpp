// What the author sees of the Editor's windows on a 1280 x 1024 screen:
// where the tool windows take their first places (the first start, without
// settings), and the preview of the animation pattern editor.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <string>
#include <vector>

#include "editor/database/anime_pages.h"
#include "editor/database/database_page.h"
#include "editor/database/database_sheet.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "lib/ui/ui_codes.h"
#include "tests/e2e/editor_session.h"
#include "tests/e2e/window_steps.h"
#include "tests/editor/support/modal_script.h"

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

bool Uniform(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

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

// The pattern editor opened from the animation tab shows the animation's
// sample at the pattern's frame, as the tab's own preview shows it.
TEST(Previews, ThePatternEditorOfTheAnimationTabShowsThePatternsCell) {
    EditorSession session(T4_READY_DIR);
    ASSERT_TRUE(session.Start({win::IDYES}));
    ASSERT_TRUE(session.OpenStage(kStage));
    cDatabaseSheet& sheet = e2e::OpenDatabase(session);
    sheet.SelectPage(1);
    session.Flush();
    session.Program().Frame().IdleStep();  // the tab's preview is drawn by the idle step
    cDatabasePageBase& tab = *sheet.Page(1);
    const QImage onTab = uitest::Shown(ToWidget(tab.GetDlgItem(animectl::kPreview)));
    ASSERT_FALSE(Uniform(onTab)) << "the sample's animation shows on the tab";
    QImage inEditor;
    {
        t4test::ModalScript script(
            {{cAnimePatternDlg::kResourceId,
              {[&inEditor](cDialog& dialog) { inEditor = uitest::Shown(ToWidget(dialog.GetDlgItem(animectl::kPreview))); },
               t4test::PressCancel()}}});
        tab.SendCommand(animectl::kEditPatterns, kNotifyClick);
        session.Flush();
        EXPECT_EQ(script.Remaining(), 0);
    }
    ASSERT_FALSE(inEditor.isNull());
    EXPECT_FALSE(Uniform(inEditor)) << "the editor's preview is one colour";
    e2e::PressSheetButton(session, &sheet, win::IDCANCEL);
    EXPECT_EQ(session.Finish(), 0);
}

}  // namespace
