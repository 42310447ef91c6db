// The held-key table and the joystick snapshots of the Game's input.
#include <gtest/gtest.h>

#include "platform/input/joysticks.h"
#include "platform/input/key_state.h"

namespace {

TEST(KeyState, KeysAreHeldUntilReleased) {
    platform::input::ReleaseAllKeys();
    platform::input::SetKeyDown(0x20, true);
    platform::input::SetKeyDown(0x5A, true);
    platform::input::SetKeyDown(0x5A, false);
    EXPECT_TRUE(platform::input::IsKeyDown(0x20));
    EXPECT_FALSE(platform::input::IsKeyDown(0x5A));
    // Codes outside the table are never held.
    for (int code : {0, -1, 256, 1000}) {
        platform::input::SetKeyDown(code, true);
        EXPECT_FALSE(platform::input::IsKeyDown(code)) << code;
    }
    platform::input::ReleaseAllKeys();
    EXPECT_FALSE(platform::input::IsKeyDown(0x20));
}

TEST(Joysticks, NoneIsReadWhereNoneIsOpen) {
    platform::input::sJoystickReading reading;
    reading.x = 7;
    // Before the support starts nothing is open, whatever is plugged in.
    for (int index : {-1, 0, 15, 16}) EXPECT_FALSE(platform::input::ReadJoystick(index, reading)) << index;
    EXPECT_EQ(reading.x, 7u);  // a failed read leaves the reading alone
    // Indexes outside the 16 slots stay unread once it runs.
    platform::input::StartJoysticks();
    platform::input::RefreshJoysticks();
    EXPECT_FALSE(platform::input::ReadJoystick(16, reading));
    platform::input::StopJoysticks();
    EXPECT_FALSE(platform::input::ReadJoystick(0, reading));
}

}  // namespace
