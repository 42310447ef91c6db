#pragma once
// Facts about the machine for the report logs.
#include <cstdint>
#include <string>

namespace platform {

struct OsInfo {
    std::string name;     // distribution and kernel, e.g. "Debian GNU/Linux 12 (bookworm)"
    std::string release;  // kernel release
    int major = 0;
    int minor = 0;
    int build = 0;
};
OsInfo GetOsInfo();

struct CpuInfo {
    std::string vendor;  // e.g. "GenuineIntel"; empty when unknown
    std::string brand;   // the model name; empty when unknown
};
CpuInfo GetCpuIdentity();
// Processor clock in cycles per second, from what the kernel reports (no
// busy-wait); 0 when unknown.
double GetCpuClockHz();

struct MemoryInfo {
    uint64_t totalPhysical = 0;
    uint64_t freePhysical = 0;
    uint64_t totalVirtual = 0;  // address space of the process
    uint64_t freeVirtual = 0;
};
MemoryInfo GetMemoryInfo();

// Bytes available to the user on the disk of the folder; 0 when the query fails.
uint64_t GetDiskFreeBytes(const std::string& nativeFolder);

// The local calendar time now.
struct LocalTime {
    int year = 0;       // e.g. 2026
    int month = 0;      // 1..12
    int dayOfWeek = 0;  // 0 Sunday .. 6
    int day = 0;        // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;     // 0..59 (a leap second reads as 59)
    int millisecond = 0;
};
LocalTime GetLocalTime();

}  // namespace platform
