/*
 * Carries out the author's steps on the editor's windows for the end-to-end tests. It presses a
 * sheet's button found by its numeric object name, and sends the main window's commands that open
 * the stage sheet, the world map and the database. It opens an entry sheet through a palette
 * window, walks every page of a sheet to check that only a real change enables Apply, and clicks
 * list rows. Most steps end with a Flush, so the events a step posts are handled before the caller
 * checks anything.
 */
#include "tests/e2e/window_steps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cctype>

#include "editor/database/database_sheet.h"
#include "editor/database/entry_page.h"
#include "editor/settings/stage_sheet.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/app/main_wnd.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"
#include "tests/e2e/editor_session.h"

namespace e2e {

void PressSheetButton(EditorSession& s, cPropertySheet* sheet, int id) {
    ASSERT_NE(sheet, nullptr);
    // The button is the child widget whose object name is the decimal id, so win::IDCANCEL finds
    // Cancel. An ASSERT here ends only this helper, not the calling test.
    auto* button = ToWidget(sheet->m_hWnd)->findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr);
    button->click();
    s.Flush();
}

cStageSheet& OpenStageSheet(EditorSession& s) {
    s.Command(40013);
    // The sheet is read from the main window's member after the command has run. A failed cast is
    // reported as a test failure.
    auto* sheet = dynamic_cast<cStageSheet*>(s.Main().m_pStageSheet);
    EXPECT_NE(sheet, nullptr);
    return *sheet;
}

cWorldMapWnd& OpenWorldMap(EditorSession& s) {
    s.Command(40064);
    auto* wnd = dynamic_cast<cWorldMapWnd*>(s.Main().m_pWorldMapWnd.get());
    EXPECT_NE(wnd, nullptr);
    return *wnd;
}

cDatabaseSheet& OpenDatabase(EditorSession& s) {
    s.Command(40063);
    auto* sheet = dynamic_cast<cDatabaseSheet*>(s.Main().m_pDatabaseSheet);
    EXPECT_NE(sheet, nullptr);
    return *sheet;
}

cEntrySheet* OpenPaletteEntrySheet(EditorSession& s, int layer, int entry, bool stagePalette) {
    // PaletteSlot picks the layer's palette tool window: the second argument is 1 for the stage's
    // palette and 0 for the common one.
    cDialog* palette = s.Main().ToolWindow(s.Main().PaletteSlot(layer, stagePalette ? 1 : 0));
    EXPECT_NE(palette, nullptr);
    if (!palette) return nullptr;
    // The entry number goes into the editor's entry edit state, which the palette window's
    // selection also sets. It has to be there before 40141 is sent, so the command opens that
    // entry.
    s.Editor().EntryEdit().entryNo = entry;  // the palette window's selection
    palette->SendCommand(40141, kNotifyClick);
    s.Flush();
    const std::vector<cWindowManager::SheetEntry>& sheets = s.Editor().WindowManager().m_Sheets;
    // Exactly one sheet must be open in the window manager. With none or several the result is
    // null, so a sheet left open by an earlier step makes this fail.
    EXPECT_EQ(sheets.size(), 1u);
    return sheets.size() == 1 ? dynamic_cast<cEntrySheet*>(sheets[0].sheet) : nullptr;
}

namespace {
// isVisibleTo(page) asks whether the control would show if the page were shown. The check
// therefore holds even for a page that is not on screen.
bool Usable(QWidget* control, QWidget* page) {
    return control->isVisibleTo(page) && control->isEnabled();
}

// One change as the author makes it: a character typed into the first edit
// of the first page that has one, else a click on the first check box.
bool MakeOneChange(EditorSession& s, cPropertySheet& sheet) {
    // Edits are searched on every page before any check box is tried. Each page is selected and
    // flushed first, so its controls are in their shown state when they are checked.
    for (int index = 0; index < sheet.m_Pages.Size(); ++index) {
        sheet.SelectPage(index);
        s.Flush();
        QWidget* page = ToWidget(sheet.m_Pages[index]->m_hWnd);
        for (QLineEdit* edit : page->findChildren<QLineEdit*>())
            if (Usable(edit, page) && !edit->isReadOnly() && !qobject_cast<QComboBox*>(edit->parentWidget())) {
                edit->setFocus();
                // keyClick sends a press and a release of '1' to the focused edit, as typing does.
                QTest::keyClick(edit, Qt::Key_1);
                return true;
            }
    }
    for (int index = 0; index < sheet.m_Pages.Size(); ++index) {
        sheet.SelectPage(index);
        s.Flush();
        QWidget* page = ToWidget(sheet.m_Pages[index]->m_hWnd);
        for (QCheckBox* box : page->findChildren<QCheckBox*>())
            if (Usable(box, page)) {
                box->click();
                return true;
            }
    }
    return false;
}
}  // namespace

void ShowEveryPage(EditorSession& s, cPropertySheet& sheet) {
    EXPECT_FALSE(sheet.CanApply()) << "Apply enabled when the sheet opened";
    // Pages are shown from the last to the first, so the loop ends on page 0, which the focus and
    // list checks below use.
    for (int page = sheet.m_Pages.Size() - 1; page >= 0; --page) {
        sheet.SelectPage(page);
        s.Flush();
    }
    EXPECT_FALSE(sheet.CanApply()) << "Apply enabled by showing the pages";
    // The focus going through the first page's controls, and a row of its
    // first list chosen, change nothing either.
    QWidget* page = ToWidget(sheet.m_Pages[0]->m_hWnd);
    uitest::Activate(page);
    for (QWidget* control : page->findChildren<QWidget*>())
        if ((control->focusPolicy() & Qt::TabFocus) && Usable(control, page)) control->setFocus(Qt::TabFocusReason);
    // Row 1 is clicked, and only when the first list has more than one row. Clicking the second
    // row changes the selection instead of repeating the row already chosen.
    if (QListWidget* list = page->findChild<QListWidget*>(); list && list->count() > 1)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    s.Flush();
    EXPECT_FALSE(sheet.CanApply()) << "Apply enabled by the focus moving or a row chosen";
    // With no usable edit and no check box on any page, the helper stops here.
    ASSERT_TRUE(MakeOneChange(s, sheet)) << "no edit and no check box to change";
    s.Flush();
    EXPECT_TRUE(sheet.CanApply()) << "Apply still disabled after a change";
    sheet.SelectPage(0);
    s.Flush();
}

void ClickListRow(cDialog& dialog, uint16_t id, int row) {
    // The control must be a QListWidget holding more than row rows; both are asserted before the
    // click.
    auto* list = qobject_cast<QListWidget*>(ToWidget(dialog.GetDlgItem(id)));
    ASSERT_NE(list, nullptr) << "list " << id;
    ASSERT_GT(list->count(), row) << "list " << id;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    EditorSession::Flush();
}

// Each byte that is not a letter or digit becomes '_', so "a b-c" gives "a_b_c". In the default C
// locale every byte of a multibyte character also becomes '_'. The cast to unsigned char keeps
// isalnum defined for bytes above 127.
std::string TestNameOf(const char* rowName) {
    std::string name;
    for (const char* c = rowName; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

}  // namespace e2e
