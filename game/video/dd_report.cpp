/*
 * Writes the video report to the report log: display mode and depth, then drawing memory and
 * refresh rate when a display mode exists, then the renderer's lines when a device exists. The
 * other functions are small helpers. They send formatted messages to the log, an error box or a
 * window close request. They also give the time since the frame mark, one shared step counter and
 * numbered file names.
 */
#include "game/video/dd_report.h"

#include <cstdarg>

#include "game/video/dd_state.h"
#include "lib/app_hooks.h"
#include "lib/frame_timer.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/str_util.h"
#include "platform/video/display_info.h"

namespace {
constexpr double kMB = 1048576.0;
}

int ReportVideoInfo() {
    // When the first log line fails, nothing else is written and 0 is returned.
    if (!ReportLog("%s", nWindowMode ? "Mode : Window" : "Mode : Fullscreen")) return 0;
    ReportLog("Bpp : %d", dwBpp);
    if (lpModeData) {
        unsigned long long total = 0, available = 0;
        platform::video::DrawingMemory(&total, &available);
        // Byte counts are shown in megabytes to three decimals: 3145728 bytes prints as 3.000MB.
        ReportLog("VRAM Total : %.3fMB", total / kMB);
        ReportLog("VRAM Free : %.3fMB", available / kMB);
        ReportLog("RR : %u", static_cast<unsigned>(platform::video::DisplayRefreshRate()));
    }
    if (lpDeviceData) ReportD3DInfo();
    return 1;
}

// The facts of the platform's diagnostics tool (chip, driver, interface
// version, acceleration flags) have no counterpart here; the report keeps
// the lines the renderer can fill.
int ReportD3DInfo() {
    if (!lpDeviceData) return 0;
    unsigned long long total = 0, available = 0;
    platform::video::DrawingMemory(&total, &available);
    ReportLog("%s", platform::video::LibraryVersionText().c_str());
    // Texture memory is the free drawing memory, cut down to whole megabytes.
    ReportLog("TextureMem : %dMB", static_cast<int>(available / kMB));
    ReportLog("---デバイス%d", 0);
    const std::string driver = platform::video::VideoDriverName();
    ReportLog("Destination : software%s%s", driver.empty() ? "" : " / ", driver.c_str());
    ReportLog("TextureMaxSize : (%d,%d)", lpDeviceData->nMaxTextureWidth, lpDeviceData->nMaxTextureHeight);
    ReportLog("TextureMaxBlend : (%d,%d)", 1, 1);
    return 1;
}

int GetDDIVersion() { return 99999; }

void GetVideoMemoryMB(int* freeMB, int* totalMB) {
    *freeMB = *totalMB = 0;
    if (!lpModeData) return;
    unsigned long long total = 0, available = 0;
    platform::video::DrawingMemory(&total, &available);
    *freeMB = static_cast<int>(available / 1048576);
    *totalMB = static_cast<int>(total / 1048576);
}

int ReportLogAndErrorBox(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = StrFormatV(format, args);
    va_end(args);
    // The error log and the box follow only when the report line was written.
    if (!ReportLog("%s", text.c_str())) return 0;
    ErrorLog(text);
    ErrorBoxF("%s", text.c_str());
    return 1;
}

int ErrorLogText(const std::string& text) {
    ErrorLog(text);
    return 1;
}

void ErrorLogAndClose(win::HWND, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = StrFormatV(format, args);
    va_end(args);
    ErrorLog(text);
    RequestMainWindowClose(text);
}

int ElapsedSinceMark() { return static_cast<int>(TimerNow() - TimerLastMark()); }

int StepCounter(int mode, unsigned modulo) {
    static unsigned counter = 0;
    if (mode == 0) {
        counter = 0;
        return 0;
    }
    if (mode == 2) return counter == 0 ? 1 : 0;
    // Counting modes reset to 0 on reaching the modulo: with modulo 3 the calls answer 0, 0, 1, 0,
    // 0, 1. A modulo of 0 or 1 answers 1 every time.
    if (++counter >= modulo) {
        counter = 0;
        return 1;
    }
    return 0;
}

bool InsertFileNumber(std::string& out, const std::string& path, int a, int b) {
    std::string ext;
    if (!GetExtension(ext, path)) {
        out = path;
        return false;
    }
    // Each number becomes one character, '0' + n, so only 0..9 give a digit.
    out = path.substr(0, path.size() - ext.size() - 1) + "_" + char('0' + a) + char('0' + b) + "." + ext;
    return true;
}
