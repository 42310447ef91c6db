/*
 * Tests a property sheet's life cycle through two fixture sheets whose pages each bind one check
 * box to an int the test owns. Each test news a sheet that registers itself and the address of its
 * own slot pointer with the window manager. Closing the sheet, by button or by close box, leaves
 * the slot set until uitest::Flush runs the deferred deletion; after that the slot reads null and
 * the destructor counter has grown. A page gets its window only when the sheet first shows it, so
 * storing, applying, resetting and the open observer reach only pages shown so far. LoggingSheet
 * writes the order of activate, deactivate, apply and reset notifications into a shared vector.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <string>
#include <vector>

#include "lib/ui/dialog.h"
#include "lib/ui/property_sheet.h"
#include "tests/lib/ui/ui_test_support.h"

using uitest::UiTest;

namespace {

// A page with one check box bound to an int.
class CheckPage : public cDialog {
public:
    // Builds a one-control template with check id 700 and binds that entry to field before any
    // window exists, so OnInitDialog finds the binding ready to attach; field must outlive the
    // page.
    CheckPage(uint16_t id, int* field, cWindowManager* manager, const char* title = "ページ")
        : cDialog(id, nullptr, 2, manager) {
        cDialogTemplate t;
        t.title = title;
        t.ctrls = {{kCtrlCheck, 700, "有効", 0, 0, 0, 0, 0, 0}};
        SetTemplate(t);
        m_Checks.resize(1);
        m_Checks[0].Param.Set(700, field);
    }
    // m_bReady is set only after DataToControls, so commands raised before then, such as any from
    // filling the box, never mark the sheet changed; test 103 relies on this.
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_Checks);
        DataToControls();
        m_bReady = 1;
    }
    void OnCommand(int id, int code) override {
        cDialog::OnCommand(id, code);
        // Only a command that matches a bound control marks the sheet changed, which is what turns
        // CanApply on.
        if (m_bReady && FindBinding(id, code)) SheetChanged();
    }
    // Does not call the base and only counts, once per showing as the tests expect.
    void OnSetActive() override { ++activations; }
    int activations = 0;
    // Null until the page's window exists, so tests assert on it before using it on a page that
    // may not have been shown.
    QCheckBox* Check() { return qobject_cast<QCheckBox*>(ToWidget(GetDlgItem(700))); }
    cSafeVector<cCtrlEntry<cCtrlCheck<int>>> m_Checks;
};

// The destructor bumps *deleted, so tests can tell that the deferred delete really ran.
class TwoPageSheet : public cPropertySheet {
public:
    TwoPageSheet(int* a, int* b, cWindowManager* manager, TwoPageSheet** slot, int* deleted)
        : cPropertySheet(1, nullptr, manager),
          first(500, a, manager, "基本"),
          second(501, b, manager, "詳細"),
          m_pDeleted(deleted) {
        m_pKey = this;
        // Push order is tab order: index 0 is "基本" and index 1 is "詳細".
        m_Pages.PushBack(&first);
        m_Pages.PushBack(&second);
        // Registered before Create, so the manager holds the slot and can null it when it deletes
        // the sheet.
        manager->AddSheet(this, slot);
        // Only page 0 is built here, so manager.m_Dialogs holds one page and second.m_hWnd stays
        // null.
        Create();
        SetTitle("設定");
    }
    ~TwoPageSheet() override { ++*m_pDeleted; }
    CheckPage first, second;
    int* m_pDeleted;
};

// Sheet buttons carry their id as their object name in decimal, so a lookup by QString::number
// finds them.
QPushButton* SheetButton(cPropertySheet& sheet, int id) {
    return ToWidget(sheet.m_hWnd)->findChild<QPushButton*>(QString::number(id));
}

}  // namespace

TEST_F(UiTest, ASheetClosedByTheUserIsDeletedAtTheNextTurnOfTheLoop) {
    int a = 0, b = 0, deleted = 0;
    TwoPageSheet* slot = nullptr;
    slot = new TwoPageSheet(&a, &b, &manager, &slot, &deleted);
    EXPECT_TRUE(manager.HasSheet(slot));
    EXPECT_EQ(manager.m_Dialogs.size(), 1u);  // only the page that was shown
    EXPECT_EQ(ToWidget(slot->m_hWnd)->windowTitle(), QStringLiteral("設定"));
    SheetButton(*slot, win::IDCANCEL)->click();
    // Cancel only schedules the deletion, so the sheet and its slot survive the click handler that
    // closed it.
    EXPECT_NE(slot, nullptr);  // not under the handler that closed it
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(manager.m_Sheets.empty());
    EXPECT_TRUE(manager.m_Dialogs.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

// Round one: clicking the first page's box turns a from 0 to 1 on OK, while b keeps 5 because its
// page never got controls to read from. Round two: b = 5 shows as checked, and storing writes it
// back as 1.
TEST_F(UiTest, StoringASheetLeavesAPageThatWasNeverShownUnchanged) {
    int a = 0, b = 5, deleted = 0;
    TwoPageSheet* slot = nullptr;
    slot = new TwoPageSheet(&a, &b, &manager, &slot, &deleted);
    EXPECT_EQ(slot->second.m_hWnd, nullptr);
    slot->first.Check()->click();
    SheetButton(*slot, win::IDOK)->click();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);

    slot = new TwoPageSheet(&a, &b, &manager, &slot, &deleted);
    slot->SelectPage(1);  // shown now: its controls are bound
    EXPECT_EQ(slot->GetCurrentPage(), 1);
    ASSERT_NE(slot->second.Check(), nullptr);
    EXPECT_TRUE(slot->second.Check()->isChecked());
    EXPECT_FALSE(slot->CanApply());  // nothing changed yet
    // Two clicks bring the box back to checked, yet each one counts as a change, so CanApply turns
    // true even though the value is the same.
    slot->second.Check()->click();
    slot->second.Check()->click();
    EXPECT_TRUE(slot->CanApply());
    SheetButton(*slot, cPropertySheet::kApplyId)->click();
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(slot->CanApply());
    // The close box takes the same deferred path as Cancel; deleted reaches 2, one for each sheet.
    ToWidget(slot->m_hWnd)->close();  // the close box
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(deleted, 2);
}

// A sheet is as large as its pages and its button row, which lies wholly
// inside it; the author does not resize it, so the window manager frames it
// without a resize handle.
TEST_F(UiTest, ASheetKeepsTheSizeOfItsPagesAndButtons) {
    int a = 0, b = 0, deleted = 0;
    TwoPageSheet* slot = nullptr;
    slot = new TwoPageSheet(&a, &b, &manager, &slot, &deleted);
    // Flushed first so the sizes are read after the layout has settled.
    uitest::Flush();
    QWidget* window = ToWidget(slot->m_hWnd);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    for (int id : {win::IDOK, win::IDCANCEL, int(cPropertySheet::kApplyId)}) {
        QPushButton* button = SheetButton(*slot, id);
        // Each button's rectangle, mapped into window coordinates, must lie wholly inside the
        // window's rectangle.
        EXPECT_TRUE(window->rect().contains(QRect(button->mapTo(window, QPoint(0, 0)), button->size()))) << id;
    }
    SheetButton(*slot, win::IDCANCEL)->click();
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);
}

TEST_F(UiTest, EveryTabShowsItsPagesTitleBeforeThePageIsFirstShown) {
    int a = 0, b = 0, deleted = 0;
    TwoPageSheet* slot = nullptr;
    slot = new TwoPageSheet(&a, &b, &manager, &slot, &deleted);
    auto* tabs = ToWidget(slot->m_hWnd)->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // The tab texts are checked while the second page still has no window, so they come from the
    // page templates.
    EXPECT_EQ(slot->second.m_hWnd, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("基本"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("詳細"));
    slot->SelectPage(1);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("詳細"));
    SheetButton(*slot, win::IDCANCEL)->click();
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);
}

// Create activates page 0 once. Each later SelectPage activates its page again, even one already
// built, so going 1, 0, 1 leaves both counts at 2.
TEST_F(UiTest, EveryShowingOfAPageActivatesIt) {
    int a = 0, b = 0, deleted = 0;
    TwoPageSheet* slot = nullptr;
    slot = new TwoPageSheet(&a, &b, &manager, &slot, &deleted);
    EXPECT_EQ(slot->first.activations, 1);
    EXPECT_EQ(slot->second.activations, 0);
    slot->SelectPage(1);
    slot->SelectPage(0);
    slot->SelectPage(1);
    EXPECT_EQ(slot->first.activations, 2);
    EXPECT_EQ(slot->second.activations, 2);
    SheetButton(*slot, win::IDCANCEL)->click();
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);
}

namespace {

// A page that writes every notification it hears into a shared log.
class LoggingPage : public CheckPage {
public:
    LoggingPage(uint16_t id, int* field, cWindowManager* manager, std::vector<std::string>* log, const char* name)
        : CheckPage(id, field, manager), m_pLog(log), m_Name(name) {}
    void OnSetActive() override { Note("set"); }
    void OnKillActive() override { Note("kill"); }
    // The base runs first, so the bound int is stored before the entry is logged; test 228 expects
    // a to be 1.
    void OnSheetApply() override {
        CheckPage::OnSheetApply();
        Note("apply");
    }
    void OnSheetReset() override { Note("reset"); }
    // Entries read "<name> <event>", for example "0 set".
    void Note(const char* what) { m_pLog->push_back(m_Name + " " + what); }
    std::vector<std::string>* m_pLog;
    std::string m_Name;
};

// Three pages; the sheet's own apply answers as the test says.
class LoggingSheet : public cPropertySheet {
public:
    // a, b and c are declared before the pages, so they are set to 0 before any page could read
    // them; this sheet never sets a title.
    LoggingSheet(cWindowManager* manager, LoggingSheet** slot, std::vector<std::string>* log)
        : cPropertySheet(1, nullptr, manager),
          first(500, &a, manager, log, "0"),
          second(501, &b, manager, log, "1"),
          third(502, &c, manager, log, "2"),
          m_pLog(log) {
        for (cDialog* page : {static_cast<cDialog*>(&first), static_cast<cDialog*>(&second),
                              static_cast<cDialog*>(&third)})
            m_Pages.PushBack(page);
        manager->AddSheet(this, slot);
        Create();
    }
    // Its result decides whether OK closes the sheet; a false keeps it open.
    bool OnApply() override {
        m_pLog->push_back(applies ? "sheet apply" : "sheet apply fails");
        return applies;
    }
    int a = 0, b = 0, c = 0;
    bool applies = true;
    LoggingPage first, second, third;
    std::vector<std::string>* m_pLog;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(UiTest, PagesHearTabChangesAppliesAndResets) {
    Log log;
    LoggingSheet* slot = nullptr;
    slot = new LoggingSheet(&manager, &slot, &log);
    slot->SelectPage(2);
    slot->SelectPage(0);
    // Create sets 0; going to 2 kills 0 and sets 2; going back to 0 kills 2 and sets 0. Page 1 is
    // never named.
    EXPECT_EQ(log, (Log{"0 set", "0 kill", "2 set", "2 kill", "0 set"}));

    // Apply: the shown page is left, every page shown so far applies, then the sheet.
    log.clear();
    // The click marks the sheet changed, so the Apply button acts.
    slot->first.Check()->click();
    SheetButton(*slot, cPropertySheet::kApplyId)->click();
    EXPECT_EQ(log, (Log{"0 kill", "0 apply", "2 apply", "sheet apply"}));
    EXPECT_EQ(slot->a, 1);
    EXPECT_FALSE(slot->CanApply());

    // Cancel: every page shown so far is reset; the page never shown hears nothing.
    log.clear();
    SheetButton(*slot, win::IDCANCEL)->click();
    EXPECT_EQ(log, (Log{"0 reset", "2 reset"}));
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);
}

TEST_F(UiTest, AnOkWhoseApplyFailsKeepsTheSheetOpen) {
    Log log;
    LoggingSheet* slot = nullptr;
    slot = new LoggingSheet(&manager, &slot, &log);
    slot->SelectPage(1);
    slot->second.Check()->click();
    log.clear();
    slot->applies = false;
    SheetButton(*slot, win::IDOK)->click();
    // Pages apply in page order, not in the order they were shown, and they apply before the
    // sheet's own OnApply fails.
    EXPECT_EQ(log, (Log{"1 kill", "0 apply", "1 apply", "sheet apply fails"}));
    uitest::Flush();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(ToWidget(slot->m_hWnd)->isVisible());
    EXPECT_TRUE(slot->CanApply());  // nothing was applied for good

    log.clear();
    slot->applies = true;
    SheetButton(*slot, win::IDOK)->click();
    EXPECT_EQ(log, (Log{"1 kill", "0 apply", "1 apply", "sheet apply"}));
    // The same sequence repeats, and this time the sheet closes.
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);
}

// A page's window is built when the sheet first shows it, and the dialog
// open observer hears it then, once.
TEST_F(UiTest, TheOpenObserverHearsEachPageWhenTheSheetFirstShowsIt) {
    struct Log : cDialogOpenObserver {
        void OnDialogOpen(cDialog& dialog) override { opened.push_back(dialog.m_nResourceId); }
        std::vector<uint16_t> opened;
    } log;
    // Returns the observer it replaces; that one is put back before the sheet closes.
    cDialogOpenObserver* previous = SetDialogOpenObserver(&log);
    int a = 0, b = 0, deleted = 0;
    TwoPageSheet* slot = nullptr;
    slot = new TwoPageSheet(&a, &b, &manager, &slot, &deleted);
    EXPECT_EQ(log.opened, std::vector<uint16_t>{500});
    slot->SelectPage(1);
    slot->SelectPage(0);
    // Going back to page 0 does not announce it a second time.
    EXPECT_EQ(log.opened, (std::vector<uint16_t>{500, 501}));
    SetDialogOpenObserver(previous);
    SheetButton(*slot, win::IDCANCEL)->click();
    uitest::Flush();
    EXPECT_EQ(slot, nullptr);
}
