#pragma once
// Checks a hit box's offsets from the body and its size, naming the box.
#include <gtest/gtest.h>

#include "game/actors/chara.h"

namespace t4test {

inline void ExpectBox(const sHitBox& b, int offsetX, int offsetY, int width, int height, const char* what) {
    EXPECT_EQ(b.offsetX, offsetX) << what;
    EXPECT_EQ(b.offsetY, offsetY) << what;
    EXPECT_EQ(b.width, width) << what;
    EXPECT_EQ(b.height, height) << what;
}

}  // namespace t4test
