// Test entry point: both programs set the current format version at start-up
// before any record is built; the tests do the same, with the Editor's text
// rule. Every test runs under the guard that fails it on a close request it
// does not expect, and starts from the process-wide state a fresh start has
// (tests/support/fresh_state.h).
#include <gtest/gtest.h>

#include <cstdlib>

#include "lib/app_hooks.h"
#include "lib/record.h"
#include "tests/support/fresh_state.h"
#include "tests/support/test_support.h"

int main(int argc, char** argv) {
    // Every test runs without a display and without a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = false;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new t4test::FreshStateBeforeEachTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new t4test::CloseRequestGuard);
    return RUN_ALL_TESTS();
}
