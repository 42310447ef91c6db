#pragma once
// What the process gives back at its end anyway. A program that is about to
// end hands the large structures it no longer needs (a stage of a quarter
// million characters, their flows and their load) to `LeaveToProcessEnd`
// instead of freeing them piece by piece: their millions of blocks take
// seconds to free, while the end of the process gives their pages back in
// milliseconds. Nothing left here is ever destroyed, so a value whose
// destructor writes or releases anything outside memory must not be left.
// Everything left stays reachable from a global, so a leak checker counts
// it as in use at the end, not as leaked. Safe from any thread.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace process_end {

// One value kept to the end of the process.
class cLeft {
public:
    virtual ~cLeft() = default;
    cLeft* m_pNext = nullptr;
};

template <class T>
class cLeftValue : public cLeft {
public:
    explicit cLeftValue(T&& value) : m_Value(std::move(value)) {}
    T m_Value;
};

// Links the value into the program-wide list.
void Keep(cLeft* left);

}  // namespace process_end

// Moves the value into storage that lives until the process ends; the
// moved-from object is left as its type's move leaves it (empty, for the
// containers).
template <class T>
void LeaveToProcessEnd(T&& value) {
    static_assert(!std::is_lvalue_reference<T>::value, "pass the value with std::move");
    process_end::Keep(new process_end::cLeftValue<T>(std::move(value)));
}

// How many values were left so far.
std::size_t ValuesLeftToProcessEnd();
