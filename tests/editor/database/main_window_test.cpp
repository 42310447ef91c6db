// The database window opened by the main window's command 40063: the other
// windows hidden and disabled while it is open, the slot cleared and the
// database-closed step run when it goes.
#include "editor/database/block_data_sheet.h"
#include "editor/database/database_page.h"
#include "editor/database/database_sheet.h"
#include "editor/app/palette_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/window_manager.h"
#include "model/common_palette.h"
#include <QPushButton>

#include "tests/editor/app/main_fixture.h"

namespace {

// Each test here opens the database window through the opener registered for
// eEditorWindow::Database, so command 40063 ends in OpenDatabaseWindow.
class DatabaseFromMainWindow : public t4test::MainWndTest {
protected:
    DatabaseFromMainWindow() { editor.SetOpener(eEditorWindow::Database, [] { OpenDatabaseWindow(); }); }
};

TEST_F(DatabaseFromMainWindow, TheWindowOpensInTheMainWindowsSlotAndGivesTheOthersBack) {
    OpenStage(20, 15);
    cMainWnd& main = Open();
    Command(40063);
    // ASSERT stops the test if no sheet was stored, because the cast and the widget lookups below
    // would otherwise read a null pointer.
    ASSERT_NE(main.m_pDatabaseSheet, nullptr);
    auto* sheet = static_cast<cDatabaseSheet*>(main.m_pDatabaseSheet);
    QWidget* window = ToWidget(main.m_hWnd);
    // While the sheet is open, the main window is both disabled and hidden, and the sheet and its
    // first page take input.
    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(window->isVisible());
    QWidget* sheetWindow = ToWidget(sheet->m_hWnd);
    EXPECT_TRUE(sheetWindow->isVisible());
    EXPECT_TRUE(sheetWindow->isEnabled());
    EXPECT_TRUE(ToWidget(sheet->Page(0)->m_hWnd)->isEnabled());

    // The Cancel button is found by its object name, the decimal text of IDCANCEL. Flush runs the
    // queued events so the close and the database-closed step have finished before the checks.
    sheetWindow->findChild<QPushButton*>(QString::number(win::IDCANCEL))->click();
    uitest::Flush();
    EXPECT_EQ(main.m_pDatabaseSheet, nullptr);
    EXPECT_EQ(editor.DatabaseIdle(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(DatabaseFromMainWindow, AWindowStillOpenGoesWithTheMainWindow) {
    Open();
    Command(40063);
    ASSERT_NE(EditorMainWnd()->m_pDatabaseSheet, nullptr);
    // Destroying the frame with the sheet still open takes the sheet with it: the idle database is
    // cleared and the window manager holds no sheets.
    frame.Destroy();
    uitest::Flush();
    EXPECT_EQ(editor.DatabaseIdle(), nullptr);
    EXPECT_TRUE(editor.WindowManager().m_Sheets.empty());
}

TEST_F(DatabaseFromMainWindow, APaletteEntrysSheetStandsInItsWindowsSlotAndMakesTheEntryTheBrush) {
    editor.SetOpener(eEditorWindow::BlockSheet, OpenBlockDataSheet);
    OpenStage(20, 15);
    // Three common palette entries make index 2 valid, and its graphic number 9 is what the brush
    // must carry at the end.
    editor.CommonPalette().m_Blocks.resize(3);
    editor.CommonPalette().m_Blocks[2].m_GraphicNo = 9;
    cMainWnd& main = Open();
    auto* palette = dynamic_cast<cPaletteWnd*>(main.ToolWindow(cMainWnd::PaletteSlot(0, 0)));
    ASSERT_NE(palette, nullptr);
    palette->OpenEntrySheet(2);
    ASSERT_NE(palette->DataSheet(), nullptr);
    EXPECT_EQ(editor.EntryEdit().editTarget, kEditCommonEntry);
    EXPECT_EQ(editor.EntryEdit().entryNo, 2);
    // Only the disabled state of the main window is checked for the entry sheet, not its
    // visibility.
    EXPECT_FALSE(ToWidget(main.m_hWnd)->isEnabled());
    QWidget* sheetWindow = ToWidget(palette->DataSheet()->m_hWnd);
    EXPECT_TRUE(sheetWindow->isEnabled());

    sheetWindow->findChild<QPushButton*>(QString::number(win::IDCANCEL))->click();
    uitest::Flush();
    EXPECT_EQ(palette->DataSheet(), nullptr);
    EXPECT_TRUE(ToWidget(main.m_hWnd)->isEnabled());
    // Even though the sheet was cancelled, the entry has become the brush, and the first brush
    // block carries graphic number 9.
    ASSERT_FALSE(editor.StageDoc().m_Brush.blocks.empty());
    EXPECT_EQ(editor.StageDoc().m_Brush.blocks[0].m_GraphicNo, 9);
}

}  // namespace
