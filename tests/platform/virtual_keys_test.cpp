/*
 * Checks the mapping between SDL scancodes and virtual-key codes in both directions over a table
 * of letters, digits, keypad, function, navigation and modifier keys, then the cases that only map
 * one way.
 */
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include "platform/input/virtual_keys.h"

namespace {

TEST(VirtualKeys, ScancodesAndVirtualKeysBothWays) {
    const struct {
        int vk;
        int scancode;
    } pairs[] = {{'A', SDL_SCANCODE_A}, {'Z', SDL_SCANCODE_Z},        {'0', SDL_SCANCODE_0},
                 {'1', SDL_SCANCODE_1}, {'9', SDL_SCANCODE_9},        {0x60, SDL_SCANCODE_KP_0},
                 {0x69, SDL_SCANCODE_KP_9}, {0x70, SDL_SCANCODE_F1},  {0x7B, SDL_SCANCODE_F12},
                 {0x1B, SDL_SCANCODE_ESCAPE}, {0x20, SDL_SCANCODE_SPACE}, {0x0D, SDL_SCANCODE_RETURN},
                 {0x25, SDL_SCANCODE_LEFT}, {0x28, SDL_SCANCODE_DOWN}, {0x10, SDL_SCANCODE_LSHIFT},
                 {0xBC, SDL_SCANCODE_COMMA}};
    for (const auto& p : pairs) {
        // Streaming the virtual-key code names the failing pair in the message.
        EXPECT_EQ(platform::input::VirtualKeyFromScancode(p.scancode), p.vk) << p.vk;
        EXPECT_EQ(platform::input::ScancodeFromVirtualKey(p.vk), p.scancode) << p.vk;
    }
    // Both Shift keys are the one Shift; keys the table does not hold give 0.
    EXPECT_EQ(platform::input::VirtualKeyFromScancode(SDL_SCANCODE_RSHIFT), 0x10);
    // Keypad Enter folds into the same code as Return, so it is checked only from scancode to
    // virtual key; the reverse lookup of 0x0D is already checked to give Return.
    EXPECT_EQ(platform::input::VirtualKeyFromScancode(SDL_SCANCODE_KP_ENTER), 0x0D);
    EXPECT_EQ(platform::input::VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(platform::input::ScancodeFromVirtualKey(0xFF), 0);
}

}  // namespace
