// The conversions of positions to int32: toward zero, saturated, NaN as 0.
#include "game/actors/actor_math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace t4test {
namespace {

// The cases straddle both limits: values just inside keep their whole part, and anything at or
// past INT_MAX or INT_MIN, including infinities, pins to that limit. NaN of either sign gives 0.
TEST(ActorMath, TruncToIntGoesTowardZeroAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.9, 0},
        {-0.9, 0},
        {123.7, 123},
        {-123.7, -123},
        {2147483646.9, 2147483646},
        {2147483647.0, INT_MAX},
        {2147483647.5, INT_MAX},
        {2147483648.0, INT_MAX},
        {1e300, INT_MAX},
        {inf, INT_MAX},
        {-2147483647.9, -2147483647},
        {-2147483648.0, INT_MIN},
        {-2147483648.5, INT_MIN},
        {-2147483649.0, INT_MIN},
        {-1e300, INT_MIN},
        {-inf, INT_MIN},
        {std::nan(""), 0},
        {-std::nan(""), 0},
    };
    // The input is streamed into each failure message, so a failure names the value that caused
    // it.
    for (const auto& c : cases) EXPECT_EQ(TruncToInt(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace t4test
