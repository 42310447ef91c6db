#include "platform/input/key_state.h"

#include <atomic>

namespace platform::input {

namespace {

std::atomic<bool> g_Down[256];

bool InTable(int virtualKey) { return virtualKey > 0 && virtualKey < 256; }

}  // namespace

void SetKeyDown(int virtualKey, bool down) {
    if (InTable(virtualKey)) g_Down[virtualKey].store(down, std::memory_order_relaxed);
}

bool IsKeyDown(int virtualKey) {
    return InTable(virtualKey) && g_Down[virtualKey].load(std::memory_order_relaxed);
}

void ReleaseAllKeys() {
    for (std::atomic<bool>& key : g_Down) key.store(false, std::memory_order_relaxed);
}

}  // namespace platform::input
