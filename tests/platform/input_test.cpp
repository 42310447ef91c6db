// The held-key table and the joystick snapshots of the Game's input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>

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

// A press released before the next poll counts as held for that one poll;
// a key held across polls is down at each, and a release shows at the next.
TEST(KeyState, ATapBetweenTwoPollsIsDownForTheNextPollOnly) {
    using namespace platform::input;
    constexpr int kDown = 0x28, kSpace = 0x20;
    ReleaseAllKeys();
    TakeKeyPoll();
    SetKeyDown(kDown, true);
    SetKeyDown(kDown, false);
    TakeKeyPoll();
    EXPECT_TRUE(IsKeyDown(kDown));
    TakeKeyPoll();
    EXPECT_FALSE(IsKeyDown(kDown));

    SetKeyDown(kSpace, true);
    TakeKeyPoll();
    TakeKeyPoll();
    EXPECT_TRUE(IsKeyDown(kSpace));
    SetKeyDown(kSpace, false);
    EXPECT_TRUE(IsKeyDown(kSpace));  // as the frame polled it
    TakeKeyPoll();
    EXPECT_FALSE(IsKeyDown(kSpace));

    // A remembered press goes with the release of every key.
    SetKeyDown(kDown, true);
    SetKeyDown(kDown, false);
    ReleaseAllKeys();
    TakeKeyPoll();
    EXPECT_FALSE(IsKeyDown(kDown));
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

// The main thread's refresh reads the joysticks once a pump; SDL's event pump
// (in the same pump) leaves them alone instead of reading them again.
TEST(Joysticks, TheEventPumpLeavesThemToTheRefresh) {
    ASSERT_TRUE(platform::input::StartJoysticks());
    std::atomic<int> updates{0};
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 8;
    desc.userdata = &updates;
    desc.Update = [](void* userdata) { ++*static_cast<std::atomic<int>*>(userdata); };
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    platform::input::RefreshJoysticks();  // opens it
    platform::input::sJoystickReading reading;
    EXPECT_TRUE(platform::input::ReadJoystick(device, reading));
    updates = 0;
    SDL_PumpEvents();
    EXPECT_EQ(updates, 0);
    platform::input::RefreshJoysticks();
    EXPECT_EQ(updates, 1);
    SDL_JoystickDetachVirtual(device);
    platform::input::StopJoysticks();
}

}  // namespace
