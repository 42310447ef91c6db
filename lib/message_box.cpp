/*
 * Sends every message box through ShowMessageBox. Once graphics are set up and the Game runs full
 * screen, the box is drawn by DDMesBox and the button it reports is returned; otherwise the
 * platform box behind MessageBoxSeam shows it. The error helpers build their text printf-style
 * with StrFormatV and show it with kErrorCaption and a single OK button. DebugErrorBoxF returns 0
 * without any box while the error log is off.
 */
#include "lib/message_box.h"

#include <cstdarg>

#include "lib/app_hooks.h"
#include "lib/gfx_state.h"
#include "lib/report_log.h"
#include "lib/str_util.h"

const char* const kErrorCaption = "エラー";

int ShowMessageBox(win::HWND owner, const std::string& text, const std::string& caption, unsigned type) {
    // Both conditions must hold, so before graphics are set up even a full-screen run gets the
    // platform box.
    if (g_Graphics.bInitDone && !g_Graphics.bWindowed) {
        int pressed = 0;
        DDMesBox(text, caption, type, &pressed);
        return pressed;
    }
    return MessageBoxSeam().Show(owner, text, caption, type);
}

int MessageBoxActive(const std::string& text, const std::string& caption, unsigned type) {
    return ShowMessageBox(nullptr, text, caption, type);
}

int ErrorBox(const std::string& text) { return MessageBoxActive(text, kErrorCaption, win::MB_OK); }

int ErrorBoxF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return ErrorBox(text);
}

int ErrorBoxOwnerF(win::HWND owner, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return ShowMessageBox(owner, text, kErrorCaption, win::MB_OK);
}

int DebugErrorBoxF(const char* format, ...) {
    if (!IsErrorLogEnabled()) return 0;
    va_list args;
    va_start(args, format);
    std::string text = StrFormatV(format, args);
    va_end(args);
    return ErrorBox(text);
}

int OutOfMemory() {
    static const char* const kText = "メモリが不足しています！";
    int r = ErrorBox(kText);
    // The close request follows the box, so it passes eBadDataBox::Shown.
    RequestCloseForBadData(kText, eBadDataBox::Shown);
    return r;
}

void MessageBeep() { MessageBoxSeam().Beep(); }
