#pragma once
// The system settings and project options sheets on a temporary program
// folder with the editor context double: the sheet's file written to the data
// folder from the record, the sheet opened as the main window's opener opens it,
// and the ways the tests reach its pages as the author does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/ui/property_sheet.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/modal_script.h"

namespace t4test {

class SettingsSheetTest : public ::testing::Test {
protected:
    SettingsSheetTest() { std::filesystem::create_directories(folder.Full("data")); }
    ~SettingsSheetTest() override {
        if (SheetOpen()) SheetPress(win::IDCANCEL);
        uitest::Flush();
    }

    std::vector<uint8_t> DataFile(const char* name) const { return folder.Read(std::string("data/") + name); }
    QPushButton* SheetButton(int id) const {
        return ToWidget(sheet->m_hWnd)->findChild<QPushButton*>(QString::number(id));
    }
    // OK, Cancel, Apply; a closed sheet is deleted before they return.
    void SheetPress(int id) {
        SheetButton(id)->click();
        uitest::Flush();
    }
    bool SheetOpen() { return sheet && editor.WindowManager().HasSheet(sheet); }
    bool CanApply() const { return SheetButton(cPropertySheet::kApplyId)->isEnabled(); }
    // The page of that tab, shown as the author shows it.
    template <class Page>
    Page& Show(int tab) {
        sheet->SelectPage(tab);
        return *static_cast<Page*>(sheet->m_Pages[tab]);
    }

    TempFolder folder;
    EditorContextDouble editor;
    cPropertySheet* sheet = nullptr;
};

}  // namespace t4test
