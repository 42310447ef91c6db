#pragma once
// The stage settings' tests: the main window over a stage of the test's
// size (the main window's fixture), the sheet that command 40013 opens in
// its slot, the free memory the test sets, and the ways the tests reach
// the pages as the author does.
#include <gtest/gtest.h>

#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "editor/settings/stage_adv_pages.h"
#include "editor/settings/stage_back_dlg.h"
#include "editor/settings/stage_basic_page.h"
#include "editor/settings/stage_option_dlg.h"
#include "editor/settings/stage_sheet.h"
#include "lib/ui/image.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/window_manager.h"
#include "tests/editor/app/main_fixture.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/sjis_text.h"

namespace t4test {

// Counts the windows shown with a title, such as the wait box's.
class ShownWindowCounter : public QObject {
public:
    explicit ShownWindowCounter(const std::string& title) : m_Title(ToQString(title)) {
        qApp->installEventFilter(this);
    }
    ~ShownWindowCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->windowTitle() == m_Title) ++shown;
        return false;
    }
    int shown = 0;

private:
    QString m_Title;
};

class StageSheetTest : public MainWndTest {
public:
    StageSheetTest() {
        editor.SetOpener(eEditorWindow::StageSettings, [] { OpenStageSheet(); });
        editor.SetOpener(eEditorWindow::StageOptions, [] { RunStageOptionDlg(); });
        editor.SetOpener(eEditorWindow::EditOptions, [] { RunEditOptionDlg(); });
    }
    ~StageSheetTest() override {
        if (SheetOpen()) Press(win::IDCANCEL);
    }

    // A 20 x 15 stage (unless the test opened another) in the main window,
    // then command 40013.
    cStageSheet& OpenSheet() {
        if (!doc.m_bOpen) OpenStage(20, 15);
        if (!EditorMainWnd()) Open();
        Command(40013);
        sheet = static_cast<cStageSheet*>(EditorMainWnd()->m_pStageSheet);
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    cStageBasicPage& Basic() { return *sheet->BasicPage(); }
    cStageAdvPage& Adv() {
        sheet->SelectPage(1);
        return *sheet->AdvPage();
    }
    cStageAdv2Page& Adv2() {
        sheet->SelectPage(2);
        return *sheet->Adv2Page();
    }
    QPushButton* SheetButton(int id) const {
        return ToWidget(sheet->m_hWnd)->findChild<QPushButton*>(QString::number(id));
    }
    // OK, Cancel, Apply; a closed sheet is deleted before they return.
    void Press(int id) {
        SheetButton(id)->click();
        uitest::Flush();
    }
    void Apply() { Press(cPropertySheet::kApplyId); }
    // Cancel, as a test does before opening the sheet again.
    void SheetClose() {
        Press(win::IDCANCEL);
        sheet = nullptr;
    }
    static void SetPaletteEntry(int index, win::COLORREF colour) {
        uint8_t* entry = &g_ProgramPalette.entries[index * 4];
        entry[0] = static_cast<uint8_t>(colour >> 16);
        entry[1] = static_cast<uint8_t>(colour >> 8);
        entry[2] = static_cast<uint8_t>(colour);
    }
    bool SheetOpen() { return sheet && editor.WindowManager().HasSheet(sheet); }

    static void Type(cDialog& page, uint16_t id, const std::string& text) { SetText(id, text)(page); }
    static void Click(cDialog& page, uint16_t id) { t4test::Press(id)(page); }
    static std::string Text(cDialog& page, uint16_t id) { return TextOf(page, id); }
    static std::vector<std::string> BackRows(cStageBasicPage& page) {
        auto* list = qobject_cast<QListWidget*>(ToWidget(page.GetDlgItem(cStageBackList::kListId)));
        std::vector<std::string> rows;
        for (int i = 0; list && i < list->count(); ++i) rows.push_back(FromQString(list->item(i)->text()));
        return rows;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : editor.boxes.shown) texts.push_back(box.text);
        return texts;
    }

    cStageSheet* sheet = nullptr;
};

}  // namespace t4test
