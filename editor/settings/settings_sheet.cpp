/*
 * Supplies each settings sheet's slot, owner and window manager, replaces a sheet left open, and
 * saves the edited record under data\. A cSettingsSheet owns its pages in m_Owned and lends raw
 * pointers to the base's m_Pages. CreatePages fills both lists before the base Create opens the
 * window. Apply first reads every page's controls into the record, then saves it once.
 */
#include "editor/settings/settings_sheet.h"

#include "editor/shell/editor_context.h"
#include "editor/shell/main_window_host.h"
#include "lib/message_box.h"
#include "lib/record.h"
#include "lib/save_failure.h"
#include "lib/ui/property_sheet.h"
#include "editor/settings/sheet_page.h"
#include "lib/ui/window_manager.h"

cPropertySheet** SettingsSheetSlot(eEditorWindow window, cPropertySheet** unowned) {
    cMainWindowHost* host = EditorContext().MainWindowHost();
    // Without a main window host, the caller's own slot serves instead.
    return host ? host->SheetSlot(window) : unowned;
}

cDialog* SettingsSheetOwner() { return MainWindowOwner(); }

cWindowManager* SettingsSheetManager() { return &EditorContext().WindowManager(); }

void ReplaceSettingsSheet(cPropertySheet** slot) {
    if (!*slot) return;
    // Hiding and disabling come after the delete because the deleted sheet's after-close step
    // shows and enables the windows again.
    delete *slot;
    *slot = nullptr;
    cWindowManager& windows = EditorContext().WindowManager();
    windows.ShowAll(false);
    windows.EnableAll(false);
}

bool SaveSettingsRecord(cRecord& record, const char* fileName) {
    const std::string path = std::string("data\\") + fileName;
    if (record.Save(path) == 1) return true;
    SaveFailedBox(path);
    return false;
}

cSettingsSheet::cSettingsSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot, cRecord& record,
                               const char* fileName)
    : cPropertySheet(1, owner, manager), m_Record(record), m_FileName(fileName) {
    m_pKey = this;
    // With a null manager the sheet is left unregistered, so nothing clears the slot when the
    // sheet closes.
    if (manager) manager->AddSheet(static_cast<cPropertySheet*>(this), slot);
}

cSettingsSheet::~cSettingsSheet() { ReleasePages(); }

void cSettingsSheet::ReleasePages() {
    DestroySheetWindow();
    m_Pages.clear();
    m_Owned.clear();
}

void cSettingsSheet::CreatePages(const std::vector<cPageMaker>& makers, const char* title) {
    for (const cPageMaker& make : makers) {
        m_Owned.emplace_back(make());
        // No sheet is shown without all its pages; the Editor ends.
        if (!m_Owned.back()) {
            OutOfMemory();
            return;
        }
    }
    // Pages reach the base list only after every maker has succeeded. A failed maker returns
    // early, so no base window is created.
    for (auto& page : m_Owned) m_Pages.PushBack(page.get());
    cPropertySheet::Create();
    SetTitle(title);
}

bool cSettingsSheet::Apply() {
    for (auto& page : m_Owned) page->ControlsToData();
    return SaveSettingsRecord(m_Record, m_FileName);
}

cSheetPage* cSettingsSheet::Page(int index) const {
    // Out-of-range indexes, negative ones included, answer null.
    return index >= 0 && index < static_cast<int>(m_Owned.size()) ? m_Owned[static_cast<std::size_t>(index)].get()
                                                                   : nullptr;
}
