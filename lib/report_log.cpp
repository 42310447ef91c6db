#include "lib/report_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "lib/paths.h"
#include "lib/record.h"
#include "lib/str_util.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/os/sysinfo.h"
#include "platform/text/cp932.h"

namespace {

std::mutex g_LogMutex;  // lines from several threads are written whole, one at a time
std::string g_ReportPath;
std::string g_ReportNative;

std::string g_ErrorLogPath;
int g_ErrorLogEnabled = 0;
bool g_ErrorLogStarted = false;

// Appends CP932 text as UTF-8, every line ending with CR LF, to the log,
// which exists: a log removed while the program runs is not re-created.
// Paths are held in their record form ("data\\stg4\\x.stg4_586") and a
// line's only backslashes are their separators: the log shows them with
// slashes, as a path is typed on this system. (In UTF-8 a backslash byte is
// always the character itself, never part of a double-byte one.)
bool AppendLines(const std::string& nativePath, const std::string& cp932Text) {
    std::string utf8 = platform::Cp932ToUtf8(cp932Text);
    std::string out;
    out.reserve(utf8.size() + 8);
    for (char c : utf8) {
        if (c == '\n') out += '\r';
        out += c == '\\' ? '/' : c;
    }
    return platform::AppendToRegularFile(nativePath, out.data(), out.size());
}

// The logs live in the program folder, whose contents a downloaded project
// controls: a log is made afresh as a file of its own, never through a link
// or into a FIFO found at its name (platform::CreateFreshFile).
bool StartLogFile(const std::string& path, std::string& native) {
    return platform::ToNativePath(path, native, platform::PathOrigin::User) && platform::CreateFreshFile(native);
}

int AppendReportLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_LogMutex);
    if (g_ReportNative.empty()) return 0;
    return AppendLines(g_ReportNative, line + "\n") ? 1 : 0;
}

}  // namespace

int InitReportLog(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_LogMutex);
    std::string native;
    if (!StartLogFile(path, native)) return 0;
    g_ReportPath = path;
    g_ReportNative = native;
    return 1;
}

const std::string& ReportLogPath() { return g_ReportPath; }

int ReportLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = StrFormatV(format, args);
    va_end(args);
    return AppendReportLine(line);
}

int ReportLogAndError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = StrFormatV(format, args);
    va_end(args);
    int r = AppendReportLine(line);
    ErrorLog(line);
    return r;
}

int ReportSystemInfo() {
    std::string os;
    GetOsName(&os, nullptr, nullptr);
    cCpuInfo cpu;
    GetCpuInfo(cpu);
    const platform::MemoryInfo mem = platform::GetMemoryInfo();
    const double mb = 1.0 / (1024.0 * 1024.0);
    std::string text;
    text += StrPrintf("OS : %s\n", os.c_str());
    text += StrPrintf("CPU : %s %s %d\n", cpu.vendor.c_str(), cpu.brand.c_str(),
                      static_cast<int>(cpu.clock * 0.000001));
    text += StrPrintf("Mem Total : %.3fMB\n", mem.totalPhysical * mb);
    text += StrPrintf("Mem Free : %3.fMB\n", mem.freePhysical * mb);
    text += StrPrintf("Vir Total : %.3fMB\n", mem.totalVirtual * mb);
    text += StrPrintf("Vir Free : %3.fMB\n", mem.freeVirtual * mb);
    text += StrPrintf("HD Free : %3.fMB\n", GetDiskFreeBytes(nullptr) * mb);
    std::lock_guard<std::mutex> lock(g_LogMutex);
    if (g_ReportNative.empty()) return 0;
    return AppendLines(g_ReportNative, text) ? 1 : 0;
}

int StartReportLog(const std::string& fileName) {
    std::string path = fileName;
    MakeAbsolutePath(path);
    if (!InitReportLog(path)) return 0;
    ReportLog("App : ver %s", StrPrintf("%d", kCurrentDataVersion).c_str());
    ReportSystemInfo();
    return 1;
}

void InitErrorLog(int enable, const std::string& path) {
    std::lock_guard<std::mutex> lock(g_LogMutex);
    g_ErrorLogEnabled = enable;
    g_ErrorLogPath = path;
    // Every start begins a new log: its first line truncates the file again.
    g_ErrorLogStarted = false;
}

int IsErrorLogEnabled() { return g_ErrorLogEnabled; }

void ErrorLog(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_LogMutex);
    if (!g_ErrorLogEnabled) return;
    std::string native;
    if (!g_ErrorLogStarted && !StartLogFile(g_ErrorLogPath, native)) return;
    if (g_ErrorLogStarted && !platform::ToNativePath(g_ErrorLogPath, native, platform::PathOrigin::User)) return;
    AppendLines(native, text + "\n");
    g_ErrorLogStarted = true;
}

void ErrorLogF(const char* format, ...) {
    if (!g_ErrorLogEnabled) return;
    va_list args;
    va_start(args, format);
    std::string line = StrFormatV(format, args);
    va_end(args);
    ErrorLog(line);
}

void GetOsName(std::string* name, int* major, int* minor) {
    const platform::OsInfo os = platform::GetOsInfo();
    // Same shape as the Windows line: name, release text, platform id, build.
    // Linux has no platform id of that table; 0 stands in for it.
    if (name)
        *name = StrPrintf("%s %s PID %d Build %d", platform::Utf8ToCp932(os.name).c_str(),
                          ("Linux " + os.release).c_str(), 0, os.build);
    if (major) *major = os.major;
    if (minor) *minor = os.minor;
}

bool IsWindowsVersionAtLeast(int major, int minor) {
    // Every feature gated on a Windows version is present on the Linux build.
    (void)major;
    (void)minor;
    return true;
}

uint32_t GetFreePhysicalMemory() {
    const uint64_t free = platform::GetMemoryInfo().freePhysical;
    return free > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(free);
}

int GetDiskFreeBytes(const char* folder) {
    std::string native = ".";
    if (folder && *folder && !platform::ToNativePath(folder, native, platform::PathOrigin::User))
        return 0;
    const uint64_t bytes = platform::GetDiskFreeBytes(native);
    return bytes > 2147483647ull ? 2147483647 : static_cast<int>(bytes);
}

void GetCpuInfo(cCpuInfo& info) {
    const platform::CpuInfo cpu = platform::GetCpuIdentity();
    info.vendor = platform::Utf8ToCp932(cpu.vendor);
    info.brand = platform::Utf8ToCp932(cpu.brand);
    info.clock = MeasureCpuClock();
}

double MeasureCpuClock() { return platform::GetCpuClockHz(); }
