#pragma once
// The base of every window of the user interface. A cWindow owns one widget
// (m_hWnd, null while the window does not exist) and keeps the layout model
// of its client area: toolbar rows at the top, a status bar at the bottom,
// scroll-bar strips beside the view, and the view rectangle that remains for
// drawing. The widget forwards its events to the virtual operations below;
// commands of the controls, menus, toolbars and accelerators all arrive as
// OnCommand (id, code).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/ui/mouse_state.h"
#include "lib/ui/ui_codes.h"

class QEvent;
class QIcon;
class QPainter;
class QWidget;
class cCtrl;
class cDrawingPauses;
class cImage;
class cWindowManager;

struct cRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Cursor position relative to the view, and the mouse buttons.
struct cCursorState {
    int x = 0;
    int y = 0;
    unsigned mask = 7;
    cMouseState buttons;
};

// One accelerator: a virtual key with FSHIFT / FCONTROL / FALT, and the command it raises.
struct cAccel {
    uint8_t flags;
    uint16_t key;
    uint16_t cmd;
};
using cAccelTable = std::vector<cAccel>;

// A toolbar button: the image index, the command id, a separator flag and the
// tooltip text (CP932), which also names the tool.
struct cToolbarButton {
    int image = 0;
    uint16_t id = 0;
    bool separator = false;
    std::string tooltip;
    // A check-group button stays pressed once pressed; adjacent ones form one
    // group in which one button at a time is pressed.
    bool checkGroup = false;
};

// Indices of the standard small toolbar images.
enum { kStdUndo = 3, kStdRedo = 4, kStdFileNew = 6, kStdFileOpen = 7, kStdFileSave = 8 };

inline cToolbarButton ToolbarButton(int image, uint16_t id, std::string tooltip, bool checkGroup = false) {
    cToolbarButton button;
    button.image = image;
    button.id = id;
    button.tooltip = std::move(tooltip);
    button.checkGroup = checkGroup;
    return button;
}

inline cToolbarButton ToolbarSeparator() {
    cToolbarButton button;
    button.separator = true;
    return button;
}

// An item of a popup menu; id 0 is a separator.
struct cMenuItem {
    uint16_t id = 0;
    std::string text;
    bool checked = false;
    bool disabled = false;
};

// An entry of a menu bar built from a table: a command (id and text), a
// submenu (text and items) or, with neither id nor items, a separator. Texts
// are CP932; "&" marks the access key and the text after "\t" is shown as
// the item's key (the keys themselves are accelerators).
struct cMenuBarItem {
    uint16_t id = 0;
    std::string text;
    std::vector<cMenuBarItem> items;
};

class cWindow {
public:
    cWindow();
    // Placement owners: Place() centres on or aligns with them.
    cWindow(cWindow* placementOwner, int centre);
    cWindow(cCtrl* placementOwner, int centre);
    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;
    virtual ~cWindow();

    // Per-frame work, called by the program's idle step.
    virtual void Update() {}
    virtual void OnCommand(int id, int code);
    // Mouse operations: key flags (MK_*) and the point in client coordinates.
    virtual void OnMouseMove(unsigned keys, int x, int y);
    virtual void OnLButtonDown(unsigned keys, int x, int y);
    virtual void OnRButtonDown(unsigned keys, int x, int y);
    virtual void OnLButtonDblClk(unsigned keys, int x, int y);
    virtual void OnRButtonDblClk(unsigned keys, int x, int y);
    virtual void OnLButtonUp(unsigned keys, int x, int y);
    virtual void OnRButtonUp(unsigned keys, int x, int y);
    // The mouse wheel: delta in 120ths of a notch, positive away from the user.
    virtual void OnMouseWheel(int delta, unsigned keys, int x, int y);
    virtual void RedrawList() {}
    // Draws the window; Painter() is valid only while it runs.
    virtual void OnPaint() {}

    // The command path of every control, menu, toolbar and accelerator. A
    // command raised while another is being handled (a box inside a handler)
    // is dropped: the answer is 0. Otherwise OnCommand runs and the answer is 1.
    // Every widget whose drawing the handler paused draws again when
    // OnCommand returns, whatever path it took.
    int SendCommand(int id, int code);
    // Switches a widget's drawing off until the command being handled
    // returns. Outside a command it does nothing: no handler's end would
    // switch the drawing on again.
    void PauseDrawing(win::HWND widget);

    // Layout of the client area (sizes of the client, not of the frame).
    void SetLayout(int clientWidth, int clientHeight, int minWidth, int minHeight, int maxWidth,
                   int maxHeight, uint32_t style, int hasMenu, int toolbarRows, int statusBar,
                   uint8_t scrollStrips);
    void Recalc();
    void Refresh();
    void SetClientSize(int width, int height);
    void MoveTo(int x, int y);
    void Place();
    cRect GetClientArea() const { return m_ClientRect; }
    void GetWindowPos(int* x, int* y) const;
    void Show(bool show);
    // Draws the shown window at once, as the user is to see it, for a caller
    // that goes on with work turning no event loop (a wait box): the window
    // system is given a short moment to put it on the screen (input waits
    // meanwhile), then its contents are painted.
    void DrawNow();
    void Enable(bool enable);
    void AddStyle(uint32_t bits);
    void RemoveStyle(uint32_t bits);
    void SetText(const std::string& text);
    void SetTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Remembered position used by Place when there is no owner (-1000: none).
    void SetStoredPlacement(int x, int y);

    void AddToolbarButtons(const std::vector<cToolbarButton>& buttons);
    // One 16 x 15 image per button, side by side in the bitmap file; a file
    // that cannot be loaded leaves the toolbar without these buttons.
    void AddToolbarButtonsFromFile(const std::vector<cToolbarButton>& buttons, const std::string& bitmapFile);
    // Appends (table, target); the table applies while this window is the
    // active one and, for another target, while the target has the focus.
    int AddAccelerators(win::HWND target, const cAccelTable& table);
    // Shows the menu at the popup point and raises the chosen command.
    void PopupMenu(const std::vector<cMenuItem>& menu);
    // Sets the status bar's text (CP932).
    void SetStatusText(const std::string& text);
    // The menu bar, built from the table (replacing any earlier one). It lies
    // above the toolbar; a layout with the menu flag keeps room for it.
    void SetMenuBar(const std::vector<cMenuBarItem>& menus);
    // Menu items and toolbar buttons by command id; an id the window does not
    // have changes nothing and reads as disabled and unchecked.
    void EnableMenuItem(uint16_t id, bool enable);
    void CheckMenuItem(uint16_t id, bool check);
    bool MenuItemEnabled(uint16_t id) const;
    bool MenuItemChecked(uint16_t id) const;
    void EnableToolbarButton(uint16_t id, bool enable);
    void CheckToolbarButton(uint16_t id, bool check);
    bool ToolbarButtonEnabled(uint16_t id) const;
    bool ToolbarButtonChecked(uint16_t id) const;
    // The number of toolbar buttons with this id (0 when the button was left out).
    int ToolbarButtonCount(uint16_t id) const;

    // Cursor tracking: see the algorithm in window.cpp.
    int UpdateCursorPos(int force, unsigned flags);
    int IsRightClick();
    // True when this window is the one the user works in (see IsCurrent).
    virtual bool IsCurrent() const;

    // Creates the window's widget as a plain top-level window (dialogs make
    // their own). false when the window exists already.
    bool CreateWnd(win::HWND parent, const std::string& title);
    // Destroys the widget; the object stays.
    void DestroyWnd();

    // Draws an image onto the window; only inside OnPaint.
    void DrawImage(int x, int y, const cImage& image, int srcX = 0, int srcY = 0, int width = -1,
                   int height = -1);
    QPainter* Painter() const { return m_pPainter; }
    // Asks for OnPaint to run soon.
    void Invalidate();

    // Event delivery from the widget; true when the event was consumed.
    bool HandleEvent(QWidget* self, QEvent* event);
    // The widget went away (destroyed by its parent or by Qt).
    virtual void OnWidgetDestroyed();
    // The client area changed size (after the layout was refreshed).
    virtual void OnSize() {}

    int m_nKind = 0;  // 2 for a page of a property sheet
    win::HWND m_hWnd = nullptr;
    uint16_t m_nResourceId = 0;
    win::HWND m_hParent = nullptr;
    win::HWND m_hSheet = nullptr;
    cWindowManager* m_pWindowManager = nullptr;
    std::unique_ptr<cImage> m_Image[2];
    int m_nPosX = 0, m_nPosY = 0;
    int m_nViewX = 0, m_nViewY = 0;
    int m_nViewWidth = 0, m_nViewHeight = 0;
    cCursorState m_Cursor;
    int m_nPopupX = 0, m_nPopupY = 0;
    cCursorState m_PrevCursor;
    int m_bArmed = 0;
    cRect m_InitClientRect, m_ClientRect;
    cRect m_MinTrack, m_MaxTrack;
    int m_nReqWidth = 0, m_nReqHeight = 0, m_nReqMinWidth = 0, m_nReqMinHeight = 0,
        m_nReqMaxWidth = 0, m_nReqMaxHeight = 0;
    cRect m_WindowRect;
    uint32_t m_nStyle = 0;
    int m_bHasMenu = 0;
    int m_nToolbarRows = 0;
    int m_bStatusBar = 0;
    uint8_t m_nScrollStrips = 0;
    win::HWND m_hToolbar = nullptr;
    win::HWND m_hStatusBar = nullptr;
    win::HWND m_hMenuBar = nullptr;
    int m_nBorderLeft = 0, m_nBorderRight = 0, m_nBorderTop = 0, m_nBorderBottom = 0;
    struct AccelEntry {
        cAccelTable table;
        win::HWND target;
    };
    std::vector<AccelEntry> m_Accels;
    int m_bReady = 0;
    int m_bCommandBusy = 0;
    // The command being handled (id and code; zero outside SendCommand).
    struct cCommandNow {
        int id = 0;
        int code = 0;
    };
    cCommandNow m_CommandNow;
    std::string m_Name;
    // The message dump of the platform's window messages is left out: Qt
    // events have no message numbers to name, and the dump was switched off.
    int m_nStoredX = -1000, m_nStoredY = -1000;
    cWindow* m_pPlaceWindow = nullptr;
    cCtrl* m_pPlaceCtrl = nullptr;
    int m_bCentre = 0;
    int m_nValue = 0;

protected:
    // Attaches the widget and its event forwarding; the window is then "created".
    void AdoptWidget(QWidget* widget);
    void AddToolbarActions(const std::vector<cToolbarButton>& buttons,
                           const std::function<QIcon(const cToolbarButton&)>& iconOf);
    // Places toolbar and status bar after a size change.
    void LayoutBars();
    // The close box or the program asks the window to close; true lets it close.
    virtual bool OnCloseRequest();

private:
    void HandleMouse(QEvent* event);
    void HandlePaint(QWidget* self);
    QPainter* m_pPainter = nullptr;
    cDrawingPauses* m_pDrawingPauses = nullptr;  // while a command is handled
};

// The frame window of a program: a cWindow with a creation step.
class cFrameWndBase : public cWindow {
public:
    using cWindow::cWindow;
    void Init(uint16_t id, int value, win::HWND owner);
    // Runs once the widget exists.
    virtual void OnCreate() {}
    // The user or the program asks the window to close; true lets it close
    // (the Editor asks whether to save here).
    virtual bool OnClose() { return true; }
    bool Create(const std::string& title);

protected:
    bool OnCloseRequest() override;
};

// The heights the layout gives a toolbar row and a status bar (28 and 20 until
// a program sets them: the Editor takes its remembered ones before any window
// exists).
extern int g_ToolbarHeight;
extern int g_StatusBarHeight;

// Pixel metrics of the scroll-bar strips.
int ScrollBarThickness();
// The height of a menu bar of one row.
int MenuBarHeight();
