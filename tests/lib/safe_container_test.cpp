/*
 * Checks the bounds-checked containers. An out-of-range At logs an err line and asks the main
 * window to close for bad data, giving that line as the reason. It then returns element zero or,
 * when the container is empty, a kept default element. Inside a test, a miss with no
 * CloseHookCounter declared becomes a gtest failure that carries the line.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lib/app_hooks.h"
#include "lib/report_log.h"
#include "lib/safe_container.h"
#include "tests/support/test_support.h"

using t4test::CloseHookCounter;
using t4test::TempFolder;

TEST(SafeVector, BadIndexLogsClosesAndReturnsElementZero) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    CloseHookCounter close;
    cSafeVector<int32_t> v = {10, 20, 30};
    EXPECT_EQ(v.At(3), 10);
    EXPECT_EQ(close.count, 1);
    EXPECT_EQ(v.At(-1), 10);
    // The line gives the index, then the size and the element size: 3 int32 elements give ( 3 , 4
    // ), and 1 int16 element gives ( 1 , 2 ).
    EXPECT_EQ(folder.ReadText("Report_Game.txt"), "err V[3] ( 3 , 4 )\r\nerr V[-1] ( 3 , 4 )\r\n");

    cSafeVector<int32_t> empty;
    empty.At(0) = 5;  // a kept default element; never throws
    EXPECT_EQ(close.count, 3);
}

// The close a bad index asks is one for bad data (the Game tells it and
// ends with a failure status), with the logged line as its reason; a plain
// close request is not.
TEST(SafeVector, BadIndexAsksTheCloseForBadDataWithItsLine) {
    std::vector<std::pair<bool, std::string>> asked;
    // The previous hook is kept so it can be put back once both requests are recorded.
    const auto previous = SetMainWindowCloseHook(
        [&asked] { asked.emplace_back(CloseRequestIsForBadData(), CloseRequestReason()); });
    cSafeVector<int16_t> v = {1};
    v.At(2);
    RequestMainWindowClose("Escape");
    SetMainWindowCloseHook(previous);
    const std::vector<std::pair<bool, std::string>> expected = {{true, "err V[2] ( 1 , 2 )"}, {false, "Escape"}};
    EXPECT_EQ(asked, expected);
}

TEST(SafeVector, InsertEraseAndRemove) {
    cSafeVector<int> v;
    v.InsertAt(0, 1);
    // An index past the end, such as 10 in a one-element vector, appends.
    v.InsertAt(10, 2);
    v.InsertAt(0, 0);
    EXPECT_EQ(v, (cSafeVector<int>{0, 1, 2}));
    EXPECT_EQ(v.EraseAt(3), 0);
    EXPECT_EQ(v.EraseAt(1), 1);
    v.PushBack(0);
    // After PushBack v is {0, 2, 0}; RemoveValue drops both zeros and leaves {2}.
    EXPECT_TRUE(v.RemoveValue(0));
    EXPECT_EQ(v, (cSafeVector<int>{2}));
    EXPECT_FALSE(v.RemoveValue(9));
}

TEST(SafeList, BadIndexGivesTheSameKeptDefault) {
    TempFolder folder;
    InitReportLog("Report_Game.txt");
    CloseHookCounter close;
    cSafeList<int> l = {1, 2};
    EXPECT_EQ(l.At(1), 2);
    // Indexes 5 and 7 return the same default object, so the 42 written through one is read back
    // through the other.
    int& a = l.At(5);
    a = 42;
    EXPECT_EQ(l.At(7), 42);
    EXPECT_EQ(close.count, 2);
    EXPECT_NE(folder.ReadText("Report_Game.txt").find("err L[5] ( 2 , 4 )"), std::string::npos);
}

TEST(SafeVector, AMissTheTestDoesNotExpectFailsItWithTheLine) {
    cSafeVector<int32_t> v = {7};
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(v.At(4), 7), "err V[4] ( 1 , 4 )");
    CloseHookCounter declared;
    EXPECT_EQ(v.At(4), 7);
    EXPECT_EQ(declared.count, 1);
}
