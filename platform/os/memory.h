#pragma once
// Hints to the system about how the programs use their memory.
#include <cstddef>

namespace platform {

// Asks for large pages for memory about to be written whole (an array of
// tens of megabytes): each page the system hands over then covers 2 MB
// instead of 4 KB, which saves hundreds of thousands of page faults. Only
// the whole pages inside the range are advised; nothing is written, and a
// system without large pages ignores it.
void PreferLargePages(void* begin, std::size_t bytes);

}  // namespace platform
