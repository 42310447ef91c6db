#pragma once
// Every user-facing failure text goes through these boxes. Error boxes have
// the caption "エラー". Over a full-screen Game they go through DDMesBox.
#include <string>

#include "lib/win_types.h"

// Returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO), also full screen.
int ShowMessageBox(win::HWND owner, const std::string& text, const std::string& caption, unsigned type);
int MessageBoxActive(const std::string& text, const std::string& caption, unsigned type);
int ErrorBox(const std::string& text);
int ErrorBoxF(const char* format, ...) __attribute__((format(printf, 1, 2)));
int ErrorBoxOwnerF(win::HWND owner, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Shows only while the error log is switched on (never in the shipped programs).
int DebugErrorBoxF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "メモリが不足しています！", then asks the main window to close.
int OutOfMemory();
// The platform's warning sound.
void MessageBeep();

extern const char* const kErrorCaption;  // "エラー"
