// The system settings and project options sheets opened by the main
// window's commands 40122 and 40062: every other window hidden and disabled
// while one is open, shown and enabled again by its after-close step.
#include <QPushButton>
#include <ostream>

#include "editor/settings/prj_option_sheet.h"
#include "editor/settings/system_sheet.h"
#include "editor/app/main_wnd.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/window_manager.h"
#include "tests/editor/app/main_fixture.h"

namespace t4test {
namespace {

// Pairs a main-window command with a member pointer to the cMainWnd slot that holds the sheet that
// command opens.
struct SheetCommand {
    int command;
    cPropertySheet* cMainWnd::*slot;
};
// Lets googletest print a parameter as its command number in failure messages.
void PrintTo(const SheetCommand& sheet, std::ostream* out) { *out << "command " << sheet.command; }

class SettingsFromMainWindow : public MainWndTest, public ::testing::WithParamInterface<SheetCommand> {
protected:
    // Both openers are registered so the two commands open real sheets.
    SettingsFromMainWindow() {
        editor.SetOpener(eEditorWindow::SystemSettings, [] { OpenSystemSheet(); });
        editor.SetOpener(eEditorWindow::ProjectOptions, [] { OpenPrjOptionSheet(); });
    }
    // A window counts as usable only when its widget exists, is visible and is enabled.
    static bool Usable(cWindow* window) {
        QWidget* widget = ToWidget(window->m_hWnd);
        return widget && widget->isVisible() && widget->isEnabled();
    }
};

TEST_P(SettingsFromMainWindow, TheSheetOpensAloneAndItsCloseGivesTheOthersBack) {
    OpenStage(20, 15);
    cMainWnd& main = Open();
    cDialog* palette = main.ToolWindow(0);  // the common block palette of layer 0
    ASSERT_NE(palette, nullptr);
    // The palette is checked as usable first, so its hiding and its return both come from the
    // command.
    ASSERT_TRUE(Usable(palette));
    Command(GetParam().command);
    // The sheet pointer is read through the parameter's member pointer, so one test body serves
    // both sheets.
    cPropertySheet* sheet = main.*GetParam().slot;
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(ToWidget(main.m_hWnd)->isVisible());
    EXPECT_FALSE(ToWidget(main.m_hWnd)->isEnabled());
    EXPECT_FALSE(ToWidget(palette->m_hWnd)->isVisible());
    EXPECT_TRUE(ToWidget(sheet->m_hWnd)->isVisible());
    EXPECT_TRUE(ToWidget(sheet->m_hWnd)->isEnabled());
    EXPECT_TRUE(ToWidget(sheet->m_Pages[0]->m_hWnd)->isEnabled());

    // Cancel is clicked and the queue flushed so the close finishes. After that the slot is null
    // and the main window and palette are usable again.
    ToWidget(sheet->m_hWnd)->findChild<QPushButton*>(QString::number(win::IDCANCEL))->click();
    uitest::Flush();
    EXPECT_EQ(main.*GetParam().slot, nullptr);
    EXPECT_TRUE(Usable(&main));
    EXPECT_TRUE(Usable(palette));
}

TEST_P(SettingsFromMainWindow, ASheetStillOpenGoesWithTheMainWindow) {
    Open();
    Command(GetParam().command);
    ASSERT_NE(EditorMainWnd()->*GetParam().slot, nullptr);
    // Destroying the frame while the sheet is still open must leave no sheet registered with the
    // window manager.
    frame.Destroy();
    uitest::Flush();
    EXPECT_TRUE(editor.WindowManager().m_Sheets.empty());
}

INSTANTIATE_TEST_SUITE_P(Sheets, SettingsFromMainWindow,
                         ::testing::Values(SheetCommand{40122, &cMainWnd::m_pSystemSheet},
                                           SheetCommand{40062, &cMainWnd::m_pPrjOptionSheet}),
                         [](const ::testing::TestParamInfo<SheetCommand>& info) {
                             // Names each instance after its sheet rather than its index.
                             return info.param.command == 40122 ? "System" : "ProjectOptions";
                         });

}  // namespace
}  // namespace t4test
