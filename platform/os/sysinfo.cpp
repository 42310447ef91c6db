/*
 * Gathers machine facts from /proc, /sys, /etc/os-release and system calls, each function standing
 * alone. A missing source leaves a zero or empty field instead of failing; only the OS name has a
 * last fallback, "Linux".
 */
#include "platform/os/sysinfo.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

std::string Unquote(std::string v) {
    // When the value opens with a quote, its first and last characters are removed, so
    // "\"Debian\"" becomes Debian.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    return v;
}

std::string CpuInfoValue(const char* key) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    const std::size_t keyLen = std::strlen(key);
    while (std::getline(in, line)) {
        // The key is matched as a prefix of the line. The first matching line's value after the
        // colon is returned, with its leading spaces removed. On a multi-processor machine that is
        // the first processor's entry.
        if (line.compare(0, keyLen, key) == 0) {
            std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string v = line.substr(colon + 1);
            while (!v.empty() && v.front() == ' ') v.erase(v.begin());
            return v;
        }
    }
    return std::string();
}

}  // namespace

OsInfo GetOsInfo() {
    OsInfo info;
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 12, "PRETTY_NAME=") == 0) info.name = Unquote(line.substr(12));
    utsname u;
    if (::uname(&u) == 0) {
        info.release = u.release;
        if (info.name.empty()) info.name = u.sysname;
        // sscanf stops at the first part that does not match, so "5.10.7-extra" gives 5, 10 and 7.
        // Fields it cannot read stay 0.
        std::sscanf(u.release, "%d.%d.%d", &info.major, &info.minor, &info.build);
    }
    if (info.name.empty()) info.name = "Linux";
    return info;
}

CpuInfo GetCpuIdentity() {
    CpuInfo info;
    info.vendor = CpuInfoValue("vendor_id");
    info.brand = CpuInfoValue("model name");
    return info;
}

double GetCpuClockHz() {
    std::ifstream max("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long khz = 0;
    // cpufreq gives the maximum in kHz, so 3600000 becomes 3.6e9 Hz. Without it, the first
    // processor's "cpu MHz" is used.
    if (max >> khz && khz > 0) return static_cast<double>(khz) * 1000.0;
    std::string mhz = CpuInfoValue("cpu MHz");
    if (!mhz.empty()) return std::atof(mhz.c_str()) * 1e6;
    return 0.0;
}

MemoryInfo GetMemoryInfo() {
    MemoryInfo m;
    struct sysinfo si;
    if (::sysinfo(&si) == 0) {
        m.totalPhysical = static_cast<uint64_t>(si.totalram) * si.mem_unit;
        // Free plus buffer memory is only the fallback; a MemAvailable line, in kB, replaces it.
        m.freePhysical = static_cast<uint64_t>(si.freeram + si.bufferram) * si.mem_unit;
    }
    // Available memory is the kernel's own estimate when it gives one.
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit)
        if (key == "MemAvailable:") m.freePhysical = kb * 1024;
    rlimit rl;
    // With no smaller RLIMIT_AS, the virtual total is taken as 2^47 bytes on 64-bit builds and
    // 2^32 on 32-bit builds.
    const uint64_t addressSpace = sizeof(void*) == 8 ? (uint64_t{1} << 47) : (uint64_t{1} << 32);
    m.totalVirtual = addressSpace;
    if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < addressSpace)
        m.totalVirtual = rl.rlim_cur;
    uint64_t used = 0;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 7, "VmSize:") == 0) used = std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
    // VmSize is the process's virtual size in kB. The free amount is the total minus that, clamped
    // at 0.
    m.freeVirtual = m.totalVirtual > used ? m.totalVirtual - used : 0;
    return m;
}

uint64_t GetDiskFreeBytes(const std::string& nativeFolder) {
    struct statvfs st;
    if (::statvfs(nativeFolder.empty() ? "." : nativeFolder.c_str(), &st) != 0) return 0;
    return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

LocalTime GetLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.dayOfWeek = local.tm_wday;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // The milliseconds come from the same time point as the seconds, so they agree with the
    // calendar fields.
    t.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

}  // namespace platform
