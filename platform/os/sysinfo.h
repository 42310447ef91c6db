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

}  // namespace platform
