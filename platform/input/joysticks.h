#pragma once
// Joysticks for the Game's pad. The main thread opens them and keeps a
// snapshot of each one's position and buttons; any thread reads a snapshot.
// Axes are given in the range 0 to 65535 with the centre near 32767, as the
// key configuration's thresholds expect.
#include <cstdint>

namespace platform::input {

constexpr int kMaxJoysticks = 16;

struct sJoystickReading {
    uint32_t x = 32768;
    uint32_t y = 32768;
    uint32_t buttons = 0;  // bit i: button i + 1 (buttons 1 to 8)
};

// Main thread: starts the joystick support and opens every joystick present.
// False when the platform has no joystick support (then none is ever read).
bool StartJoysticks();
// Main thread: opens joysticks plugged in since, forgets those unplugged and
// takes a new snapshot of every open one. Does nothing before StartJoysticks.
void RefreshJoysticks();
// Main thread: closes every joystick and stops the support.
void StopJoysticks();
// Any thread: the snapshot of joystick `index`; false when none is open there.
bool ReadJoystick(int index, sJoystickReading& reading);

}  // namespace platform::input
