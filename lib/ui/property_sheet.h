#pragma once
// A modeless dialog with tabs, one cDialog page per tab, and OK, Cancel and
// Apply. A page's widgets are built, and its controls attached, when its tab
// is first shown; every showing of a page runs its OnSetActive; a page never shown has no bindings, so storing it changes
// nothing. A sheet the user closed is deleted at the next turn of the loop
// by the window manager, which clears the owner's slot.
#include <string>

#include "lib/safe_container.h"
#include "lib/ui/window.h"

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
    void SelectPage(int index);
    int GetCurrentPage() const;
    void RepaintCurrentPage();
    void AddStyle(uint32_t bits);
    void RemoveStyle(uint32_t bits);
    void SetTitle(const std::string& text);
    // True when the page is the sheet's current page and the sheet is the active window.
    bool IsCurrentPage(const cDialog* page) const;
    // OK and Apply: every page that was shown stores its controls; Apply is
    // disabled until a page changes again.
    void ApplyAll();
    // A page's data changed: Apply is enabled (it is disabled at opening).
    void PageChanged();
    bool CanApply() const;
    // OK, Cancel or the close box: the sheet ends and is deleted soon.
    void CloseByUser(bool apply);

    int m_bModeless = 0;
    win::HWND m_hOwner = nullptr;
    cDialog* m_pOwner = nullptr;
    void* m_pKey = nullptr;
    cWindowManager* m_pWindowManager = nullptr;
    cSafeVector<cDialog*> m_Pages;  // owned by the derived sheet
    win::HWND m_hWnd = nullptr;

    static constexpr uint16_t kApplyId = 0x3021;  // the Apply button

private:
    void ShowPage(int index);
    win::HWND m_hTabs = nullptr;
};
