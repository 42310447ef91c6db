/*
 * Each manager keeps lists of the dialogs and property sheets it tracks, and a process-wide list
 * holds every live manager: the constructor adds it and the destructor removes it. ShowAll and
 * EnableAll act only on registered entries whose widget exists. A closed sheet is deleted on a
 * later turn of the event loop, and then its clear slot runs. TranslateAccelerator looks for a
 * matching key only in the current dialogs.
 */
#include "lib/ui/window_manager.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "lib/ui/dialog.h"
#include "lib/ui/property_sheet.h"

namespace {

// A function-local static exists before the first manager is constructed, whatever order the
// static objects start in.
std::vector<cWindowManager*>& Managers() {
    static std::vector<cWindowManager*> managers;
    return managers;
}

}  // namespace

cWindowManager::cWindowManager() { Managers().push_back(this); }

cWindowManager::~cWindowManager() {
    auto& all = Managers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<cWindowManager*>& cWindowManager::All() { return Managers(); }

void cWindowManager::AddDialog(cDialog* dialog) { m_Dialogs.push_back(dialog); }

// AddDialog accepts duplicates, but this erases only the first occurrence; false means the dialog
// was not listed.
bool cWindowManager::RemoveDialog(cDialog* dialog) {
    auto it = std::find(m_Dialogs.begin(), m_Dialogs.end(), dialog);
    if (it == m_Dialogs.end()) return false;
    m_Dialogs.erase(it);
    return true;
}

bool cWindowManager::HasDialog(const cDialog* dialog) const {
    return std::find(m_Dialogs.begin(), m_Dialogs.end(), dialog) != m_Dialogs.end();
}

void cWindowManager::AddSheetEntry(cPropertySheet* sheet, std::function<void()> clearSlot) {
    m_Sheets.push_back({sheet, std::move(clearSlot)});
}

bool cWindowManager::RemoveSheet(cPropertySheet* sheet) {
    auto it = std::find_if(m_Sheets.begin(), m_Sheets.end(), [sheet](const SheetEntry& e) { return e.sheet == sheet; });
    if (it == m_Sheets.end()) return false;
    m_Sheets.erase(it);
    return true;
}

bool cWindowManager::HasSheet(const cPropertySheet* sheet) const {
    return std::any_of(m_Sheets.begin(), m_Sheets.end(), [sheet](const SheetEntry& e) { return e.sheet == sheet; });
}

void cWindowManager::SheetClosed(cPropertySheet* sheet) {
    // Deleting now would pull the sheet from under the handler that closed it.
    QTimer::singleShot(0, qApp, [this, sheet] { DeleteClosedSheet(sheet); });
}

// Looking the sheet up again makes a second SheetClosed for the same sheet do nothing. The slot is
// copied first because the destructor unregisters the sheet, which erases the entry holding it.
void cWindowManager::DeleteClosedSheet(cPropertySheet* sheet) {
    auto it = std::find_if(m_Sheets.begin(), m_Sheets.end(), [sheet](const SheetEntry& e) { return e.sheet == sheet; });
    if (it == m_Sheets.end()) return;  // already gone
    std::function<void()> clearSlot = it->clearSlot;
    sheet->DestroySheetWindow();
    delete sheet;  // its destructor unregisters it
    if (clearSlot) clearSlot();
}

void cWindowManager::ShowAll(bool show) {
    for (cDialog* dialog : m_Dialogs)
        if (dialog->m_hWnd) dialog->Show(show);
    for (const SheetEntry& e : m_Sheets)
        if (e.sheet->m_hWnd) ToWidget(e.sheet->m_hWnd)->setVisible(show);
}

void cWindowManager::EnableAll(bool enable) {
    for (cDialog* dialog : m_Dialogs)
        if (dialog->m_hWnd) dialog->Enable(enable);
    for (const SheetEntry& e : m_Sheets) {
        if (!e.sheet->m_hWnd) continue;
        // Sheets switch the WS_DISABLED style bit rather than calling Enable.
        if (enable)
            e.sheet->RemoveStyle(win::WS_DISABLED);
        else
            e.sheet->AddStyle(win::WS_DISABLED);
    }
}

bool cWindowManager::TranslateAccelerator(int vk, unsigned modifiers, win::HWND focus, win::HWND active) {
    // Copies: a command may open or close dialogs.
    const std::vector<cDialog*> dialogs = m_Dialogs;
    for (cDialog* dialog : dialogs) {
        if (!HasDialog(dialog) || !dialog->m_hWnd) continue;
        // Property-sheet pages (kind 2) ask IsCurrent; other dialogs count when their top-level
        // window is the active one.
        const bool current = dialog->m_nKind == 2 ? dialog->IsCurrent()
                                                  : ToWidget(dialog->m_hWnd)->window() == ToWidget(active);
        if (!current) continue;
        for (const cWindow::AccelEntry& entry : dialog->m_Accels) {
            if (entry.target != dialog->m_hWnd && entry.target != focus) continue;
            for (const cAccel& accel : entry.table) {
                // Only the shift, control and alt bits must equal the modifiers exactly, so a
                // control-only entry does not fire for Ctrl+Shift with the same key.
                const unsigned wanted = accel.flags & (win::FSHIFT | win::FCONTROL | win::FALT);
                if (accel.key != vk || wanted != modifiers) continue;
                // The first match wins. The answer is true even when SendCommand drops the command
                // because another is being handled.
                dialog->SendCommand(accel.cmd, kNotifyAccelerator);
                return true;
            }
        }
    }
    return false;
}
