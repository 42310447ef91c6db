#pragma once
// Codes of the window layer that are ours rather than the platform's: the
// notifications a control raises through its dialog's OnCommand, the kinds
// of bound controls, and the widget handle.
#include <cstdint>

#include "lib/win_types.h"

class QWidget;

// The second argument of OnCommand (id, code). Each replaces the platform
// notification named beside it.
enum NotifyCode : int {
    kNotifyClick = 0,        // button click, menu or toolbar command (BN_CLICKED)
    kNotifyAccelerator = 1,  // a command raised by an accelerator key
    kNotifyChange = 2,       // the text of an edit changed (EN_UPDATE)
    kNotifyKillFocus = 3,    // an edit or list lost the focus (EN_KILLFOCUS, LBN_KILLFOCUS)
    kNotifySelChange = 4,    // the user changed a combo's or list's selection (CBN_SELCHANGE, LBN_SELCHANGE)
    kNotifyDblClick = 5,     // a list row was double-clicked (LBN_DBLCLK)
    kNotifyDeltaPos = 6,     // an up-down control was pressed (UDN_DELTAPOS; value = +1 or -1)
};

// Kinds of bound controls; the dialog's routing tells them apart by these.
enum CtrlKind : int {
    kCtrlStatic = 0,
    kCtrlButton = 1,
    kCtrlEditVal = 2,
    kCtrlEditStr = 3,
    kCtrlPicture = 4,
    kCtrlCheck = 5,
    kCtrlRadio = 6,
    kCtrlCombo = 7,
    kCtrlList = 8,
    kCtrlSpin = 9,
    kCtrlSlider = 10,
    kCtrlScroll = 11,
    kCtrlGroupBox = 100,  // a frame with a title around a group (template only)
    kCtrlTabs = 101,      // the tab strip of a property sheet (never in a template)
};

// A window handle is the widget itself, held opaquely outside the Qt layer.
inline win::HWND ToHwnd(QWidget* widget) { return reinterpret_cast<win::HWND>(widget); }
inline QWidget* ToWidget(win::HWND handle) { return reinterpret_cast<QWidget*>(handle); }

// Dynamic property that holds a control's numeric id on its widget (the
// object name holds the same id as text).
constexpr const char* kCtrlIdProperty = "t4CtrlId";
// Dynamic property that holds, on a caption the layout made from a control's
// label, the id of the control it names.
constexpr const char* kCaptionOfProperty = "t4CaptionOf";
// An edit that shows a record path as paths are typed here (kStylePath).
constexpr const char* kPathFormProperty = "t4PathForm";
