/*
 * Advises huge pages for the whole 4 KB pages inside a buffer.
 */
#include "platform/os/memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void PreferLargePages(void* begin, std::size_t bytes) {
    constexpr std::uintptr_t kPage = 4096;
    // Begin 0x1010 with 0x3000 bytes advises 0x2000 to 0x4000.
    const auto first = (reinterpret_cast<std::uintptr_t>(begin) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(kPage - 1);
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace platform
