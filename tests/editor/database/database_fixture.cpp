/*
 * Sets up and drives the database window on the fixture's temporary folder and editor double. The
 * constructor seeds the sound and music tables and saves them. Open then shows the window, and the
 * helpers find its buttons and lists from dialog ids. Clicks and presses flush the UI queue before
 * they return, so the next expectation sees their result. The destructor cancels a sheet that is
 * still open.
 */
#include "tests/editor/database/database_fixture.h"

#include <QTest>

#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/window_manager.h"
#include "model/database.h"

namespace dbtest {

DatabaseWindowTest::DatabaseWindowTest() {
    cEdDatabase& db = editor.Database();
    // Three names make the table four long: "音1" to "音3" at indices 1 to 3, after the none entry
    // at 0.
    FillNames(db.m_vSound, "音", 3);
    db.m_vSound[1].m_strPath = "wave\\step.wav";
    FillNames(db.m_vBgm, "曲", 2);
    EXPECT_EQ(db.SaveAll(), 1);
}

DatabaseWindowTest::~DatabaseWindowTest() {
    // SheetOpen guards a sheet a test already closed, since Press would reach through the dangling
    // sheet pointer. Cancel keeps any working copy out of the tables.
    if (SheetOpen()) Press(win::IDCANCEL);
    uitest::Flush();
}

std::map<std::string, std::vector<uint8_t>> DatabaseWindowTest::TableFiles() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name : kDatabaseFileNames) {
        const std::string relative = std::string("data/database/") + name;
        // Only files present on disk enter the map, so a deleted table shows up as a smaller map.
        if (folder.Exists(relative)) files[name] = folder.Read(relative);
    }
    return files;
}

cDatabaseSheet& DatabaseWindowTest::Open() {
    sheet = OpenDatabaseWindow();
    EXPECT_NE(sheet, nullptr);
    uitest::Activate(ToWidget(sheet->m_hWnd));
    return *sheet;
}

QPushButton* DatabaseWindowTest::SheetButton(int id) const {
    // Buttons carry their id in decimal as object name; for example, 1 is found as "1".
    return ToWidget(sheet->m_hWnd)->findChild<QPushButton*>(QString::number(id));
}

void DatabaseWindowTest::Press(int id) {
    SheetButton(id)->click();
    uitest::Flush();
}

// The pointer outlives a closed window, so the window manager is asked whether it still holds that
// sheet.
bool DatabaseWindowTest::SheetOpen() { return sheet && editor.WindowManager().HasSheet(sheet); }

QListWidget* DatabaseWindowTest::ListOf(cDatabasePageBase& page) {
    return qobject_cast<QListWidget*>(ToWidget(page.GetDlgItem(page.Spec().listId)));
}

std::vector<std::string> DatabaseWindowTest::Rows(cDatabasePageBase& page) { return ListRows(page, page.Spec().listId); }

void DatabaseWindowTest::ClickRow(cDatabasePageBase& page, int row) { ClickListRow(page, page.Spec().listId, row); }

std::vector<std::string> DatabaseWindowTest::ListRows(cDialog& page, uint16_t id) {
    std::vector<std::string> rows;
    auto* list = qobject_cast<QListWidget*>(ToWidget(page.GetDlgItem(id)));
    // An id that is not a list widget gives no rows instead of failing.
    if (!list) return rows;
    for (int i = 0; i < list->count(); ++i) rows.push_back(FromQString(list->item(i)->text()));
    return rows;
}

void DatabaseWindowTest::ClickListRow(cDialog& page, uint16_t id, int row, bool twice) {
    auto* list = qobject_cast<QListWidget*>(ToWidget(page.GetDlgItem(id)));
    ASSERT_NE(list, nullptr);
    // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on that
    // row.
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The double click follows the single click, as a real double click would.
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    uitest::Flush();
}

void DatabaseWindowTest::Type(cDialog& page, uint16_t id, const std::string& text) { t4test::SetText(id, text)(page); }

void DatabaseWindowTest::Click(cDialog& page, uint16_t id) { t4test::Press(id)(page); }

}  // namespace dbtest
