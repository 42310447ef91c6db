// Test entry point: both programs set the current format version at start-up
// before any record is built; the tests do the same, with the Editor's text rule.
#include <gtest/gtest.h>

#include "lib/app_hooks.h"
#include "lib/record.h"

int main(int argc, char** argv) {
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = false;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
