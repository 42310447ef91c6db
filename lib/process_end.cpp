#include "lib/process_end.h"

#include <atomic>

namespace {
// The list's head: a global, so that what it links stays reachable. Nothing
// ever unlinks or deletes an entry.
std::atomic<process_end::cLeft*> g_Left{nullptr};
std::atomic<std::size_t> g_LeftCount{0};
}  // namespace

namespace process_end {

void Keep(cLeft* left) {
    left->m_pNext = g_Left.load();
    while (!g_Left.compare_exchange_weak(left->m_pNext, left)) {
    }
    ++g_LeftCount;
}

}  // namespace process_end

std::size_t ValuesLeftToProcessEnd() { return g_LeftCount.load(); }
