/*
 * Counts the bytes of malloc blocks in use across the program by replacing the global operator new
 * and delete, and keeps a shared running peak that each meter resets when it is built and reads
 * relative to its start. Sizes come from malloc_usable_size, so a block adds and later removes the
 * same amount.
 */
#include "tests/support/allocation_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_InUse{0};
std::atomic<long long> g_Peak{0};

void Count(long long bytes) {
    const long long now = g_InUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long peak = g_Peak.load(std::memory_order_relaxed);
    // A failed exchange reloads the peak, so the loop ends once the stored peak is at least this
    // total, even if another thread raised it.
    while (now > peak && !g_Peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

}  // namespace

namespace t4test {

AllocationMeter::AllocationMeter() : m_Start(g_InUse.load()) { g_Peak.store(m_Start); }

std::size_t AllocationMeter::PeakBytes() const {
    const long long above = g_Peak.load() - m_Start;
    return above > 0 ? static_cast<std::size_t>(above) : 0;
}

void AllocationMeter::Allocated(void* block) {
    if (block) Count(static_cast<long long>(malloc_usable_size(block)));
}

void AllocationMeter::Freed(void* block) {
    if (block) Count(-static_cast<long long>(malloc_usable_size(block)));
}

}  // namespace t4test

// The program's operator new and delete, on malloc and free; the array,
// sized and non-throwing forms of the library call these.
void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    t4test::AllocationMeter::Allocated(block);
    return block;
}

void operator delete(void* block) noexcept {
    t4test::AllocationMeter::Freed(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
