/*
 * Builds the database window from a table of page makers in table order and owns the pages.
 * OpenDatabaseWindow reuses the sheet already held in the slot. CommitAll writes each page's
 * working copy into its table and then saves, and the idle step drives the current tab. The
 * destructor removes the window before freeing the pages, then clears the idle registration, stops
 * the music and tells the main window.
 */
#include "editor/database/database_sheet.h"

#include <memory>
#include <new>

#include "editor/database/database_pages.h"
#include "editor/database/database_templates.h"
#include "editor/database/sound_pages.h"
#include "editor/shell/editor_templates.h"
#include "editor/shell/main_window_host.h"
#include "lib/message_box.h"
#include "lib/sound/sound_manager.h"
#include "lib/ui/window_manager.h"
#include "model/database.h"

cDatabaseSheet::cDatabaseSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cPropertySheet(1, owner, manager) {
    m_pKey = this;
    if (manager) manager->AddSheet(static_cast<cPropertySheet*>(this), slot);
}

cDatabaseSheet::~cDatabaseSheet() {
    // The window goes first and the sheet's page list is cleared before the pages are freed, so
    // the base holds no pointer to a freed page.
    DestroySheetWindow();
    m_Pages.clear();
    for (auto& page : m_pPages) page.reset();
    cEditorContext& editor = EditorContext();
    // Cleared only when this sheet is the registered one.
    if (editor.DatabaseIdle() == this) editor.SetDatabaseIdle(nullptr);
    editor.SoundManager().StopBgm();
    if (cMainWindowHost* host = editor.MainWindowHost()) host->WindowClosed(eEditorWindow::Database);
}

namespace {

template <class Page>
cDatabasePageBase* MakePage(cWindow* owner, cWindowManager* manager) {
    // Answers null when allocation fails, which Create checks.
    return new (std::nothrow) Page(owner, manager);
}

using cPageMaker = cDatabasePageBase* (*)(cWindow*, cWindowManager*);
// One maker per table, in the same order as kDatabasePageSpecs.
const cPageMaker kPageMakers[kDbTableCount] = {
    MakePage<cAnimeSetPage>, MakePage<cAnimePage>,       MakePage<cBmpCharaExcPage>, MakePage<cSwordTypePage>,
    MakePage<cEffectPage>,   MakePage<cCharaEffectPage>, MakePage<cScrEffectPage>,   MakePage<cPicturePage>,
    MakePage<cSoundPage>,    MakePage<cBgmPage>,
};

}  // namespace

void cDatabaseSheet::Create() {
    for (int tab = 0; tab < kDbTableCount; ++tab) {
        // Making a page may already grow its table up to the spec's fill-up size.
        m_pPages[tab].reset(kPageMakers[tab](m_pOwner, m_pWindowManager));
        // No window is shown without all its pages; the Editor ends.
        if (!m_pPages[tab]) {
            // The window is not created; pages made so far stay owned until the destructor.
            OutOfMemory();
            return;
        }
    }
    // The base gets raw pointers only; ownership stays with m_pPages.
    for (auto& page : m_pPages) m_Pages.PushBack(page.get());
    cPropertySheet::Create();
    SetTitle("データベース");
    EditorContext().SetDatabaseIdle(this);
}

bool cDatabaseSheet::CommitAll() {
    // Pages never shown leave their tables alone; the save runs in every case.
    for (auto& page : m_pPages)
        if (page) page->CommitTable();
    return EditorContext().Database().SaveAll() != 0;
}

cDatabasePageBase* cDatabaseSheet::Page(int tab) const {
    return tab >= 0 && tab < kDbTableCount ? m_pPages[tab].get() : nullptr;
}

void cDatabaseSheet::OnIdle(int step) {
    const int tab = GetCurrentPage();
    cDatabasePageBase* page = Page(tab);
    if (!page) return;
    // The two animation tabs step their previews; every other tab repaints on each tick.
    if (tab == 0 || tab == 1)
        page->PreviewStep(step);
    else
        page->OnPaint();
}

cDatabaseSheet* OpenDatabaseWindow() {
    cEditorContext& editor = EditorContext();
    cMainWindowHost* host = editor.MainWindowHost();
    // Without a main window (the tests) the window has a slot of its own.
    static cPropertySheet* s_Unowned = nullptr;
    // Without a host the function-local slot holds the single window.
    cPropertySheet** slot = host ? host->SheetSlot(eEditorWindow::Database) : &s_Unowned;
    // An open window is answered as it is; no second one is made.
    if (*slot) return static_cast<cDatabaseSheet*>(*slot);
    auto* sheet = new (std::nothrow) cDatabaseSheet(MainWindowOwner(), &editor.WindowManager(), slot);
    if (!sheet) {
        OutOfMemory();
        return nullptr;
    }
    *slot = sheet;
    sheet->Create();
    return sheet;
}

// The pages build their tables as they bind their fields: each is built once
// on scratch records to register its table.
void RegisterDatabaseSheetTemplates() {
    // The scratch context makes each page bind to scratch records; each page is destroyed at the
    // end of its iteration, and a failed allocation skips its table.
    const cScratchEditorContext scratch;
    for (cPageMaker make : kPageMakers) {
        const std::unique_ptr<cDatabasePageBase> page(make(nullptr, nullptr));
        if (page) RegisterDialogTemplate(page->Spec().dialogId, page->PageTable());
    }
}
