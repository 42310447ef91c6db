#pragma once
// A modeless dialog with tabs, one cDialog page per tab, and OK, Cancel and
// Apply. A page's widgets are built, and its controls attached, when its tab
// is first shown; a page never shown has no bindings, so storing it changes
// nothing. The pages hear of the sheet through their notifications:
// - a tab change: OnKillActive of the page left, OnSetActive of the page
//   shown (also at its first showing, after its OnInitDialog);
// - Apply: OnKillActive of the shown page, OnSheetApply of every page shown
//   so far, then the sheet's own OnApply; Apply is disabled at opening and
//   after each Apply, and a page enables it with SheetChanged;
// - OK: the same, then the sheet closes (it stays open when OnApply fails);
// - Cancel, Escape and the close box: OnSheetReset of every page shown so
//   far, then the sheet closes.
// A sheet the user closed is deleted at the next turn of the loop by the
// window manager, which clears the owner's slot.
#include <QSize>
#include <string>

#include "lib/safe_container.h"
#include "lib/ui/window.h"

class QTabWidget;
class QWidget;
class cDialog;
class cWindowManager;

class cPropertySheet {
public:
    cPropertySheet(int mode, cDialog* owner, cWindowManager* manager);
    cPropertySheet(const cPropertySheet&) = delete;
    cPropertySheet& operator=(const cPropertySheet&) = delete;
    virtual ~cPropertySheet();

    // Builds and shows the sheet with its first page.
    void Create();
    void DestroySheetWindow();
    // The window went away with its owner's: the sheet forgets it.
    void ForgetSheetWindow();
    void SelectPage(int index);
    int GetCurrentPage() const;
    void RepaintCurrentPage();
    void AddStyle(uint32_t bits);
    void RemoveStyle(uint32_t bits);
    void SetTitle(const std::string& text);
    // True when the page is the sheet's current page and the sheet is the active window.
    bool IsCurrentPage(const cDialog* page) const;
    // Apply: the shown page is left, every page that was shown applies, then
    // the sheet's OnApply. True when that succeeded: Apply is then disabled
    // until a page changes again.
    bool ApplyAll();
    // A page's data changed: Apply is enabled (it is disabled at opening).
    // Nothing the page's controls raise while the sheet shows a page counts.
    void PageChanged();
    bool CanApply() const;
    // OK (apply), Cancel or the close box: the sheet ends and is deleted
    // soon; an OK whose apply fails leaves it open.
    void CloseByUser(bool apply);

    int m_bModeless = 0;
    win::HWND m_hOwner = nullptr;
    cDialog* m_pOwner = nullptr;
    void* m_pKey = nullptr;
    cWindowManager* m_pWindowManager = nullptr;
    cSafeVector<cDialog*> m_Pages;  // owned by the derived sheet
    win::HWND m_hWnd = nullptr;

    static constexpr uint16_t kApplyId = 0x3021;  // the Apply button

protected:
    // After the pages applied: what the sheet itself does with their data.
    // False keeps the sheet open (it showed why), with Apply enabled.
    virtual bool OnApply() { return true; }

private:
    void ShowPage(int index);
    void SizeForLargestPage(QWidget* host, QTabWidget* tabs);
    win::HWND m_hTabs = nullptr;
    int m_nShown = -1;  // the page shown last, which the next change leaves
    int m_nShowing = 0;  // while a page is being built and shown
    QSize m_PageRoom;    // the room of a page, its tables' blocks choose their columns for
};
