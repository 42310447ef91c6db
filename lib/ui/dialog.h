#pragma once
// The base of every dialog, tool window and property-sheet page. A cDialog
// owns a QDialog built from its control table (the table registered for its
// resource id, or one given with SetTemplate). Modal runs are exec() (a
// nested loop), modeless ones show(). Bound controls are registered in
// m_Ctrls when the dialog initialises; the dialog routes notifications to
// them by kind and moves every bound value into its control and back.
#include <cstdint>
#include <map>
#include <string>

#include "lib/ui/ctrl.h"
#include "lib/ui/dialog_template.h"
#include "lib/ui/hook.h"
#include "lib/ui/window.h"

class cDialog;
class cPropertySheet;

// Told when a modal run starts: the dialog is initialised and is about to
// wait for the user. Tests script their dialogs through it; the programs set
// none.
class cModalObserver {
public:
    virtual ~cModalObserver() = default;
    virtual void OnModalStart(uint16_t resourceId, cDialog& dialog) = 0;
};
// Installs an observer (not owned; null for none) and returns the one it replaces.
cModalObserver* SetModalObserver(cModalObserver* observer);

// Told whenever a dialog's window is built (before its initialisation):
// modal or modeless, a property sheet's page or a tool window. Tests check
// through it which dialogs a run opened (by m_nResourceId) and what their
// windows show; the programs set none.
class cDialogOpenObserver {
public:
    virtual ~cDialogOpenObserver() = default;
    virtual void OnDialogOpen(cDialog& dialog) = 0;
};
// Installs an observer (not owned; null for none) and returns the one it replaces.
cDialogOpenObserver* SetDialogOpenObserver(cDialogOpenObserver* observer);

// Messages a dialog receives from the keyboard hook.
constexpr unsigned kMsgKeyDown = 0x0100;
constexpr unsigned kMsgKeyUp = 0x0101;
constexpr unsigned kMsgHookKey = 2024;  // a navigation or function key, forwarded

class cDialog : public cWindow {
public:
    cDialog(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager);
    cDialog(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager, cWindow* owner, int value);
    // A dialog opened for an element of a control (a list row): placed on that control.
    cDialog(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* owner, int value);
    ~cDialog() override;

    void Init(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager);
    // Uses this table instead of the one registered for the resource id.
    void SetTemplate(const cDialogTemplate& table);
    // The caption of the dialog's table, known before its window is built ("" without a table).
    std::string TemplateTitle() const;
    // The table the dialog is built from (the one given with SetTemplate, else
    // the registered one), null when none.
    const cDialogTemplate* Table() const;

    // 0 at once when the window exists; otherwise runs the dialog and answers its result.
    int DoModal(int flags);
    // Opens modeless (an open window is destroyed and made again).
    void Create(int flags, bool show);
    // Stores the result, forgets the bound controls and ends the window.
    void Close(int result);
    // Closes a modeless dialog and removes it from the window manager.
    void Destroy();

    void DataToControls();
    void DataToControlsExcept(const cCtrl* control);
    void ControlsToData();
    // The id of the first bound control whose change the command reports, 0 when none.
    uint16_t FindBinding(int id, int code) const;
    void AutoScroll(int* horizontal, int* vertical);
    static void SetScrollBarIds(uint16_t horizontal, uint16_t vertical);

    template <class C>
    void AttachCtrls(cSafeVector<cCtrlEntry<C>>& entries) {
        for (int i = 0; i < entries.Size(); ++i) AttachCtrls(entries.At(i));
    }
    template <class C>
    void AttachCtrls(cCtrlEntry<C>& entry) {
        entry.m_Ctrl.Attach(this, entry.Param);
        m_Ctrls.PushBack(&entry.m_Ctrl);
    }

    // The base set-up; derived dialogs call it first, then attach their controls.
    virtual void OnInitDialog();
    void OnCommand(int id, int code) override;
    void RedrawList() override;
    // Key messages of the hook (kMsgKeyDown, kMsgKeyUp, kMsgHookKey).
    virtual void OnKeyMessage(unsigned message, int vk, unsigned flags);
    // A scroll code from a slider or scroll bar of the dialog.
    void RouteScroll(win::HWND bar, int code, int trackPosition);
    // One of the dialog's own scroll bars moved (the user, a key or the
    // program's scroll code); runs before the dialog repaints.
    virtual void OnViewScrolled() {}
    // An up-down press.
    void RouteNotify(win::HWND from, int code, int value);
    bool IsCurrent() const override;
    void OnSize() override;
    // A property sheet's OK or Apply: the page stores its controls.
    virtual void OnSheetApply() { ControlsToData(); }
    // A property sheet shows the page (also at its first showing, after OnInitDialog).
    virtual void OnSetActive() {}
    // The sheet leaves the page: another tab is chosen, or OK or Apply is pressed.
    virtual void OnKillActive() {}
    // The sheet ends without applying (Cancel, Escape, the close box).
    virtual void OnSheetReset() {}
    // A page tells its sheet that its data changed: the sheet enables Apply.
    // Said while handling the focus leaving a control or a list's row
    // chosen, it is not heard: those change nothing.
    void SheetChanged();
    bool ChangesNothing(const cCommandNow& command) const;

    // The widget of a control id (the first of that id), null when none.
    win::HWND GetDlgItem(uint16_t id) const;
    bool IsOpen() const { return m_hWnd != nullptr; }
    void OnWidgetDestroyed() override;

    int m_bModeless = 0;
    int m_nRunFlags = 0;
    int m_nResult = 0;
    cHook m_Hook;
    cWindow* m_lpParentClass = nullptr;
    cPropertySheet* m_pSheet = nullptr;
    cCtrlEntry<cCtrlPicture> m_Canvas;
    cCtrlEntry<cCtrlScroll> m_HScroll;
    cCtrlEntry<cCtrlScroll> m_VScroll;
    cSafeVector<cCtrl*> m_Ctrls;

    // Builds the widget (for property sheets, which host pages themselves).
    void BuildWidget(win::HWND parent, bool asPage);

protected:
    bool OnCloseRequest() override;
    bool HandleKeyNavigation(int vk);

private:
    // Fits a window built from a table to its controls once its
    // initialisation filled them, before it first shows.
    void FitBeforeShow();
    void ForgetCtrls();
    void AttachScrollBars();
    void PlaceScrollBars();
    void OthersRun(bool running);
    bool HandleOwnScroll(win::HWND bar, int code, int trackPosition);

    cDialogTemplate m_Template;
    bool m_bHasTemplate = false;
    std::map<int, win::HWND> m_Items;
    int m_nAutoScrollCount[4] = {};
    bool m_bInExec = false;
};
