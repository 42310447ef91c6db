#pragma once
// The database window on a temporary program folder with the context
// double: ten table files written to data\database\, the window opened as
// the main window's command opens it, and the ways the tests reach its
// pages as the author does (tabs, rows, edits, buttons, keys).
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <map>
#include <string>
#include <vector>

#include "editor/database/database_sheet.h"
#include "editor/database/database_pages.h"
#include "editor/database/sound_pages.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/modal_script.h"

namespace dbtest {

class DatabaseWindowTest : public ::testing::Test {
protected:
    DatabaseWindowTest();
    ~DatabaseWindowTest() override;

    // The table files as they stand on disk, by file name.
    std::map<std::string, std::vector<uint8_t>> TableFiles() const;
    cDatabaseSheet& Open();
    template <class Page>
    Page& Tab(int tab) {
        sheet->SelectPage(tab);
        return static_cast<Page&>(*sheet->Page(tab));
    }
    QPushButton* SheetButton(int id) const;
    // OK, Cancel, Apply; the closed window is deleted before they return.
    void Press(int id);
    bool SheetOpen();

    static QListWidget* ListOf(cDatabasePageBase& page);
    static std::vector<std::string> Rows(cDatabasePageBase& page);
    // A left click on a row of the entry list.
    static void ClickRow(cDatabasePageBase& page, int row);
    // The rows of any list of a page or dialog, and a left click (or a double click) on one.
    static std::vector<std::string> ListRows(cDialog& page, uint16_t id);
    static void ClickListRow(cDialog& page, uint16_t id, int row, bool twice = false);
    static void Type(cDialog& page, uint16_t id, const std::string& text);
    static void Click(cDialog& page, uint16_t id);
    static std::string Text(cDialog& page, uint16_t id) { return t4test::TextOf(page, id); }

    t4test::TempFolder folder;
    t4test::EditorContextDouble editor;
    cDatabaseSheet* sheet = nullptr;
};

// n names "<prefix>1" .. "<prefix>n" after the none entry.
template <class T>
void FillNames(cSafeVector<T>& table, const std::string& prefix, int n) {
    table.resize(static_cast<std::size_t>(n + 1));
    for (int i = 1; i <= n; ++i) table[static_cast<std::size_t>(i)].m_strName = prefix + std::to_string(i);
}

}  // namespace dbtest
