// What is left to the end of the process is kept, never destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "lib/process_end.h"

namespace {

// Counts the destructions of its kind.
struct Counted {
    static inline int destroyed = 0;
    ~Counted() { ++destroyed; }
};

}  // namespace

// A left value is moved out of its owner, which is left empty, and its
// elements are never destroyed, whichever thread left them.
TEST(ProcessEnd, LeftValuesAreMovedOutAndNeverDestroyed) {
    const std::size_t before = ValuesLeftToProcessEnd();
    Counted::destroyed = 0;
    std::vector<std::unique_ptr<Counted>> list;
    for (int i = 0; i < 3; ++i) list.push_back(std::make_unique<Counted>());
    LeaveToProcessEnd(std::move(list));
    EXPECT_TRUE(list.empty());
    std::thread other([] {
        std::vector<std::unique_ptr<Counted>> more;
        more.push_back(std::make_unique<Counted>());
        LeaveToProcessEnd(std::move(more));
    });
    other.join();
    EXPECT_EQ(Counted::destroyed, 0);
    EXPECT_EQ(ValuesLeftToProcessEnd() - before, 2u);
}
