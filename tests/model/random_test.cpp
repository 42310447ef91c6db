#include "model/random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, SeedZeroGivesTheKnownNumbers) {
    cRandom r(0);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(r.Next());
    EXPECT_EQ(got, (std::vector<int>{38, 7719, 21238, 2437, 8855}));
}

TEST(Random, RangeTakesOneNumberAndMapsItAsTheRemainder) {
    struct Case {
        int low, high, expected;
    } cases[] = {
        {0, 9, 38 % 10},           // the first number of seed 0 is 38
        {5, 5, 5},
        {-3, 3, -3 + 38 % 7},
        {10, 9, 10},               // an empty span gives the low end instead of dividing by 0
        {10, 7, 10 + 38 % -2},     // a reversed span divides as C does
        {-2147483647 - 1, 2147483647, -2147483647 - 1 + 38},
    };
    for (const Case& c : cases) {
        cRandom r(0);
        EXPECT_EQ(r.Range(c.low, c.high), c.expected) << c.low << ".." << c.high;
        EXPECT_EQ(r.Next(), 7719) << "one number taken";
    }
}
