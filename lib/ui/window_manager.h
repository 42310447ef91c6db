#pragma once
// Every open modeless dialog and property sheet of a program. Modal dialogs
// hide or disable the others through it; its accelerator translation runs
// for every key the program receives; sheets the user closed are deleted at
// the next turn of the event loop and their owner's slot cleared.
#include <functional>
#include <vector>

#include "lib/ui/window.h"

class cDialog;
class cPropertySheet;

class cWindowManager {
public:
    cWindowManager();
    ~cWindowManager();
    cWindowManager(const cWindowManager&) = delete;
    cWindowManager& operator=(const cWindowManager&) = delete;

    void AddDialog(cDialog* dialog);
    // false when the dialog was not registered.
    bool RemoveDialog(cDialog* dialog);
    bool HasDialog(const cDialog* dialog) const;

    // Registers a sheet with the owner's slot that holds it.
    template <class Sheet>
    void AddSheet(Sheet* sheet, Sheet** slot) {
        AddSheetEntry(sheet, [slot] { *slot = nullptr; });
    }
    bool RemoveSheet(cPropertySheet* sheet);
    bool HasSheet(const cPropertySheet* sheet) const;
    // The user closed the sheet: delete it (and clear its slot) at the next turn of the loop.
    void SheetClosed(cPropertySheet* sheet);

    void ShowAll(bool show);
    void EnableAll(bool enable);

    // Accelerators of the registered dialogs: true when the key raised a command.
    bool TranslateAccelerator(int vk, unsigned modifiers, win::HWND focus, win::HWND active);
    // Every live manager (the key filter asks each).
    static const std::vector<cWindowManager*>& All();

    std::vector<cDialog*> m_Dialogs;
    struct SheetEntry {
        cPropertySheet* sheet;
        std::function<void()> clearSlot;
    };
    std::vector<SheetEntry> m_Sheets;

private:
    void AddSheetEntry(cPropertySheet* sheet, std::function<void()> clearSlot);
    void DeleteClosedSheet(cPropertySheet* sheet);
};

// Modifier bits of TranslateAccelerator: win::FSHIFT, win::FCONTROL, win::FALT.
