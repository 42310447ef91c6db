#pragma once
// The keyboard hook: every dialog sees the keys its focused controls get.
// One application-wide event filter forwards each key of the active window's
// dialog to it (queued, like a posted message): the navigation and function
// keys as kMsgHookKey when no input-method composition is open, other keys
// as key-down and key-up messages. It keeps the program-wide Ctrl flag and
// never swallows a key.
#include "lib/win_types.h"

class cHook {
public:
    cHook() = default;
    cHook(const cHook&) = delete;
    cHook& operator=(const cHook&) = delete;
    virtual ~cHook();
    // Marks the dialog's window and installs the filter once; true when it exists.
    bool Install(win::HWND dialog, int modeless);
    void Forget() { m_hDlg = nullptr; }
    win::HWND m_hDlg = nullptr;
    int m_bModeless = 0;
};

// True while a Ctrl key is held (as the hook saw it).
bool HookCtrlHeld();
// True while the key (a virtual key) is held, as the filter saw it.
bool KeyIsDown(int vk);
// True while an input-method composition is open.
bool ImeComposing();
// Removes the filter (program shutdown).
void UnhookAll();
