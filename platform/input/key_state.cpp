/*
 * Keeps three atomic tables indexed by virtual key: held now, pressed since the last poll, and
 * down at the last poll. SetKeyDown writes the first two, TakeKeyPoll folds them into the third,
 * and IsKeyDown reads held or polled.
 */
#include "platform/input/key_state.h"

#include <atomic>

namespace platform::input {

namespace {

constexpr int kKeys = 256;
std::atomic<bool> g_Held[kKeys];
// Pressed since the last poll (set by the main thread, taken by the poll).
std::atomic<bool> g_Pressed[kKeys];
// Down at the last poll.
std::atomic<bool> g_Polled[kKeys];

bool InTable(int virtualKey) { return virtualKey > 0 && virtualKey < kKeys; }

}  // namespace

void SetKeyDown(int virtualKey, bool down) {
    if (!InTable(virtualKey)) return;
    g_Held[virtualKey].store(down, std::memory_order_relaxed);
    if (down) g_Pressed[virtualKey].store(true, std::memory_order_relaxed);
}

void TakeKeyPoll() {
    for (int k = 1; k < kKeys; ++k) {
        // The exchange clears the press in the same step that reads it, so a press landing after
        // it is kept for the next poll instead of lost.
        const bool pressed = g_Pressed[k].exchange(false, std::memory_order_relaxed);
        g_Polled[k].store(pressed || g_Held[k].load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
}

bool IsKeyDown(int virtualKey) {
    return InTable(virtualKey) && (g_Held[virtualKey].load(std::memory_order_relaxed) ||
                                   g_Polled[virtualKey].load(std::memory_order_relaxed));
}

void ReleaseAllKeys() {
    for (int k = 0; k < kKeys; ++k) {
        g_Held[k].store(false, std::memory_order_relaxed);
        g_Pressed[k].store(false, std::memory_order_relaxed);
        g_Polled[k].store(false, std::memory_order_relaxed);
    }
}

}  // namespace platform::input
