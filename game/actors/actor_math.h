#pragma once
// Conversions from the doubles of positions and effect values to int32. A
// plain cast is undefined for NaN and for values outside the int32 range, and
// authored values (speeds, sizes, effect parameters) can take a position
// anywhere; every conversion goes through these, so none is undefined and no
// cell index comes out of one.
#include <cmath>
#include <cstdint>
#include <limits>

// Toward zero, saturated to the int32 range; NaN gives 0.
inline int TruncToInt(double v) {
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
