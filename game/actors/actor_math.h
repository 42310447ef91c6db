#pragma once
// Conversions from the doubles of positions and effect values to int32. A
// plain cast is undefined for NaN and for values outside the int32 range, and
// authored values (speeds, sizes, effect parameters) can take a position
// anywhere; every conversion goes through these, so none is undefined and no
// cell index comes out of one.
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Toward zero, saturated to the int32 range; NaN gives 0.
inline int TruncToInt(double v) {
#if defined(__SSE2__)
    // The processor's conversion answers every value inside the range and
    // gives INT_MIN for NaN and any value outside it: only that answer needs
    // the tests (positions run through here several times a sub-step).
    const int fast = _mm_cvttsd_si32(_mm_set_sd(v));
    if (fast != std::numeric_limits<int>::min()) return fast;
#endif
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A wide result brought back into the int32 range.
inline int SatInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
