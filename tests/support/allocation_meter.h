#pragma once
// The memory a piece of code takes at its most, as tests hold a load to
// what its file is worth (beside the bytes it reads). Every program that
// links the meter (t4_test_allocation_meter) counts the blocks of operator
// new in use; a test may hand it other allocators' blocks too (SDL's).
#include <cstddef>

namespace t4test {

class AllocationMeter {
public:
    AllocationMeter();
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    // The most bytes in use at once since the meter started, above what was
    // in use then. One meter at a time.
    std::size_t PeakBytes() const;

    // A block of malloc's that came or goes through another allocator.
    static void Allocated(void* block);
    static void Freed(void* block);

private:
    long long m_Start;
};

}  // namespace t4test
