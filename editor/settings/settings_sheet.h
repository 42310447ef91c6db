#pragma once
// What the system settings and project options sheets share: the main
// window's slot of each (a slot of its own without a main window, in the
// tests), the replacement of a sheet left in it, and the save of the record
// a sheet edits.
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "lib/message_box.h"
#include "lib/ui/property_sheet.h"

class cDialog;
class cRecord;
class cSheetPage;
class cWindow;
class cWindowManager;
enum class eEditorWindow;

// A settings sheet: its pages, owned, and the record they edit, which OK and
// Apply store page by page (a page never shown has no bindings) and save.
class cSettingsSheet : public cPropertySheet {
public:
    using cPageMaker = std::function<cSheetPage*()>;

    // Registers the sheet with the manager and the owner's slot, which the
    // manager clears when it deletes the closed sheet.
    cSettingsSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot, cRecord& record,
                   const char* fileName);
    ~cSettingsSheet() override;

    // Every page's controls into the record, then the record into
    // data\<file>; false when the save failed (a box named the file).
    bool Apply();
    cSheetPage* Page(int index) const;

protected:
    // Makes the pages in tab order and opens the sheet on the first; a page
    // that cannot be made ends the Editor.
    void CreatePages(const std::vector<cPageMaker>& makers, const char* title);
    // The window and the pages go (before the derived sheet's after-close step).
    void ReleasePages();
    bool OnApply() override { return Apply(); }

private:
    std::vector<std::unique_ptr<cSheetPage>> m_Owned;
    cRecord& m_Record;
    const char* m_FileName;
};

// Makes a page of the class over the owner (null when memory runs out).
template <class Page>
cSettingsSheet::cPageMaker PageMaker(cWindow* owner, cWindowManager* manager) {
    return [owner, manager]() -> cSheetPage* { return new (std::nothrow) Page(owner, manager); };
}

// The main window's slot of that window's sheet, or the given slot without a main window.
cPropertySheet** SettingsSheetSlot(eEditorWindow window, cPropertySheet** unowned);
// A sheet still in the slot is deleted (its after-close step shows and
// enables the other windows) and the others are hidden and disabled again
// for the sheet that replaces it.
void ReplaceSettingsSheet(cPropertySheet** slot);
// The main window (null without one) and the editor's window manager.
cDialog* SettingsSheetOwner();
cWindowManager* SettingsSheetManager();

// A new sheet of the kind in the main window's slot of that window (or in
// the slot without a main window), replacing one left there, and opened.
template <class Sheet>
Sheet* OpenSettingsSheet(eEditorWindow window, cPropertySheet** unowned) {
    cPropertySheet** slot = SettingsSheetSlot(window, unowned);
    ReplaceSettingsSheet(slot);
    auto* sheet = new (std::nothrow) Sheet(SettingsSheetOwner(), SettingsSheetManager(), slot);
    if (!sheet) {
        OutOfMemory();
        return nullptr;
    }
    *slot = sheet;
    sheet->Create();
    return sheet;
}

// Saves the record to data\<file>; a failure shows "%s の保存に失敗！" naming
// the file and answers false (the old file stays as it was).
bool SaveSettingsRecord(cRecord& record, const char* fileName);
