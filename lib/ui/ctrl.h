#pragma once
// Bound controls. A control object never makes its widget: the dialog builds
// the widgets from its control table, and Attach binds the object to the
// widget of its numeric id when the dialog initialises. A control never
// writes its bound field on a notification by itself: the dialog calls Store
// (and Update to show the fields again).
#include <cstdint>
#include <string>
#include <vector>

#include "lib/safe_container.h"
#include "lib/ui/image.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window.h"

class cDialog;

class cCtrl {
public:
    cCtrl() = default;
    cCtrl(const cCtrl&) = default;
    cCtrl& operator=(const cCtrl&) = default;
    virtual ~cCtrl() = default;

    virtual void Enable(bool enable);
    // Shows the bound value in the control.
    virtual void Update() {}
    // Stores the control's content into the bound value.
    virtual void Store() {}
    // The content or selection changed (edits, combos, lists).
    virtual void OnChange() {}
    // An up-down control's press (kNotifyDeltaPos, value +1 or -1); non-zero when handled.
    virtual int OnNotify(win::HWND from, int code, int value) {
        (void)from, (void)code, (void)value;
        return 0;
    }
    // A scroll code (win::SB_*) from a slider or scroll bar; non-zero when handled.
    virtual int OnScroll(int code, int position, win::HWND bar) {
        (void)code, (void)position, (void)bar;
        return 0;
    }
    // Lists: redraw and restore the selection after a command.
    virtual void AfterCommand() {}
    virtual void OnKillFocus() {}
    // Lists: after every command of the dialog, while their redrawing is off.
    virtual void OnCommandRouted() {}
    // A key went down in a modal dialog.
    virtual void OnKeyDown(int vk, unsigned flags, bool ctrlHeld) { (void)vk, (void)flags, (void)ctrlHeld; }

    // Binds to the dialog's widget of the id (none: the handle stays null and
    // later calls do nothing).
    void Attach(cDialog* dialog, uint16_t id);
    // The dialog's widget went away: the control forgets it until the next Attach.
    virtual void Detach();
    void StorePosition();
    void Resize(int width, int height);
    int ContainsPoint(int screenX, int screenY) const;
    void Show(bool show);
    bool IsEnabled() const;
    // The text of the control (CP932).
    void SetText(const std::string& text);
    // Sets a check box's mark (0 clear, 1 checked, 2 indeterminate) without
    // touching any bound value; a negative state shows checked.
    void SetCheck(int state);
    // A check box's mark as it stands (0, 1 or 2), whatever its bound value.
    int GetCheck() const;
    // Drawing of the control on again (a command's handler pauses the
    // lists'), with a repaint.
    void ResumeDrawing();

    win::HWND m_hWnd = nullptr;
    cDialog* m_pDialog = nullptr;
    win::HWND m_hDlg = nullptr;
    int m_nKind = 0;
    uint16_t m_nId = 0;
    std::vector<cMenuItem> m_Popup;  // the data-bound list's popup menu
    int m_nScreenX = 0, m_nScreenY = 0;
    int m_nRelX = 0, m_nRelY = 0;
    int m_bBusy = 0;
    std::string m_Text;  // tooltip text; empty, so no tooltip
};

// The id-only parameter block.
struct cCtrlIdParam {
    uint32_t id = 0;
    void SetId(uint16_t controlId) { id = controlId; }
};

class cCtrlValue : public cCtrl {};

class cCtrlStatic : public cCtrl {
public:
    using Param = cCtrlIdParam;
    cCtrlStatic() { m_nKind = kCtrlStatic; }
    void Attach(cDialog* dialog, const Param& param) { cCtrl::Attach(dialog, static_cast<uint16_t>(param.id)); }
};

class cCtrlButton : public cCtrl {
public:
    using Param = cCtrlIdParam;
    cCtrlButton() { m_nKind = kCtrlButton; }
    void Attach(cDialog* dialog, const Param& param) { cCtrl::Attach(dialog, static_cast<uint16_t>(param.id)); }
};

// Check-box states: 0 clear, 1 checked, 2 indeterminate. Other values show checked.
void SetCheckState(win::HWND widget, int state);
int GetCheckState(win::HWND widget);

template <class T>
class cCtrlCheck : public cCtrl {
public:
    struct Param {
        uint32_t id = 0;
        T* value = nullptr;
        void Set(uint16_t controlId, T* field) {
            id = controlId;
            value = field;
        }
    };
    cCtrlCheck() { m_nKind = kCtrlCheck; }
    void Attach(cDialog* dialog, const Param& param) {
        cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
        m_pValue = param.value;
    }
    void Update() override {
        if (m_pValue) SetCheckState(m_hWnd, static_cast<int>(*m_pValue));
    }
    void Store() override {
        if (m_pValue && m_hWnd) *m_pValue = static_cast<T>(GetCheckState(m_hWnd));
    }
    T* m_pValue = nullptr;
};

// A radio button of a choice: the buttons bound to one int32 each stand for
// a value of their own, and the one whose value the field holds is checked
// (none when the field holds a value no button stands for).
class cCtrlRadio : public cCtrl {
public:
    struct Param {
        uint32_t id = 0;
        int32_t* value = nullptr;
        int32_t own = 0;
        void Set(uint16_t controlId, int32_t* field, int32_t ownValue) {
            id = controlId;
            value = field;
            own = ownValue;
        }
    };
    cCtrlRadio() { m_nKind = kCtrlRadio; }
    void Attach(cDialog* dialog, const Param& param) {
        cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
        m_pValue = param.value;
        m_nOwn = param.own;
    }
    void Update() override;
    void Store() override { StoreCheck(); }
    // A checked button writes its own value, an unchecked one nothing; the
    // answer is the check.
    int StoreCheck();
    int32_t* m_pValue = nullptr;
    int32_t m_nOwn = 0;
};

// A picture with its own canvas (32 bits per pixel) that the dialog draws
// into; Present shows the canvas in the control.
class cCtrlPicture : public cCtrl {
public:
    struct Param {
        uint32_t id = 0;
        int width = 0;
        int height = 0;
        void Set(uint16_t controlId, int w, int h) {
            id = controlId;
            width = w;
            height = h;
        }
    };
    cCtrlPicture() { m_nKind = kCtrlPicture; }
    cCtrlPicture(const cCtrlPicture&) = default;
    ~cCtrlPicture() override;
    void Attach(cDialog* dialog, const Param& param);
    void Detach() override;
    void Present();
    cImage m_Canvas;
};

// A scroll bar: the bar widget of its id. A window's own scroll strips are
// such widgets too (cDialog::SetScrollBarIds), so owner and bar are only kept.
class cCtrlScroll : public cCtrl {
public:
    struct Param {
        uint32_t id = 0;
        win::HWND* owner = nullptr;
        int bar = 0;
        int extra = 0;
        int min = 0;
        int max = 0;
        int page = 0;
        int redraw = 1;
    };
    cCtrlScroll() { m_nKind = kCtrlScroll; }
    void Attach(cDialog* dialog, const Param& param);
    int GetPos() const;
    // Sets the position (clamped by the bar) and answers the position now.
    int SetPos(int position);
    void SetRange(int min, int max, int page);
    win::HWND* m_pOwner = nullptr;
    int m_nBar = 0;
    int m_nExtra = 0;
    int m_nMin = 0, m_nMax = 0, m_nPage = 0;
    int m_bRedraw = 1;
};

// A control and its attach-parameter block, as a dialog keeps them.
template <class C>
struct cCtrlEntry {
    C m_Ctrl;
    typename C::Param Param;
};

// Reports an id that no entry of a dialog's vector has: the report log, an
// error box, and the program's normal close path.
void ReportMissingCtrl(uint16_t id);

template <class C>
cCtrlEntry<C>* FindCtrl(cSafeVector<cCtrlEntry<C>>& entries, uint16_t id) {
    for (auto& entry : entries)
        if (static_cast<uint16_t>(entry.Param.id) == id) return &entry;
    ReportMissingCtrl(id);
    return nullptr;
}

template <class C>
void EnableCtrl(cSafeVector<cCtrlEntry<C>>& entries, uint16_t id, bool enable) {
    if (auto* entry = FindCtrl(entries, id)) entry->m_Ctrl.Enable(enable);
}

template <class C>
void ShowCtrl(cSafeVector<cCtrlEntry<C>>& entries, uint16_t id, bool show) {
    if (auto* entry = FindCtrl(entries, id)) entry->m_Ctrl.Show(show);
}
