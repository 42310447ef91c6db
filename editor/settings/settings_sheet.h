#pragma once
// What the system settings and project options sheets share: the main
// window's slot of each (a slot of its own without a main window, in the
// tests), the replacement of a sheet left in it, and the save of the record
// a sheet edits.
#include <new>
#include <string>

#include "lib/message_box.h"

class cDialog;
class cMainWnd;
class cPropertySheet;
class cRecord;
class cWindowManager;

// The main window's slot of that member, or the given slot without a main window.
cPropertySheet** SettingsSheetSlot(cPropertySheet* cMainWnd::*member, cPropertySheet** unowned);
// A sheet still in the slot is deleted (its after-close step shows and
// enables the other windows) and the others are hidden and disabled again
// for the sheet that replaces it.
void ReplaceSettingsSheet(cPropertySheet** slot);
// The main window (null without one) and the editor's window manager.
cDialog* SettingsSheetOwner();
cWindowManager* SettingsSheetManager();

// A new sheet of the kind in the main window's slot of that member (or in
// the slot without a main window), replacing one left there, and opened.
template <class Sheet>
Sheet* OpenSettingsSheet(cPropertySheet* cMainWnd::*member, cPropertySheet** unowned) {
    cPropertySheet** slot = SettingsSheetSlot(member, unowned);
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
