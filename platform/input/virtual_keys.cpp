/*
 * Converts between SDL scancodes and virtual-key numbers in both directions. Letters, the digit
 * row, keypad digits and F1 to F24 are mapped by arithmetic on contiguous ranges, and every other
 * key through one table searched in order. Input with no match gives 0 either way.
 */
#include "platform/input/virtual_keys.h"

#include <SDL_scancode.h>

namespace platform::input {

namespace {

// A virtual key may appear in several rows, such as both Shift keys giving 0x10. The reverse
// lookup takes the first row listed, so 0x10 gives LSHIFT, 0x0D gives RETURN and 0xDC gives
// BACKSLASH.
struct sKeyPair {
    int vk;
    SDL_Scancode scancode;
};

// Keys beyond the letters, digits and function keys, which follow below.
constexpr sKeyPair kKeys[] = {
    {0x08, SDL_SCANCODE_BACKSPACE},    {0x09, SDL_SCANCODE_TAB},
    {0x0C, SDL_SCANCODE_CLEAR},        {0x0D, SDL_SCANCODE_RETURN},
    {0x0D, SDL_SCANCODE_KP_ENTER},     {0x10, SDL_SCANCODE_LSHIFT},
    {0x10, SDL_SCANCODE_RSHIFT},       {0x11, SDL_SCANCODE_LCTRL},
    {0x11, SDL_SCANCODE_RCTRL},        {0x12, SDL_SCANCODE_LALT},
    {0x12, SDL_SCANCODE_RALT},         {0x13, SDL_SCANCODE_PAUSE},
    {0x14, SDL_SCANCODE_CAPSLOCK},     {0x1B, SDL_SCANCODE_ESCAPE},
    {0x20, SDL_SCANCODE_SPACE},        {0x21, SDL_SCANCODE_PAGEUP},
    {0x22, SDL_SCANCODE_PAGEDOWN},     {0x23, SDL_SCANCODE_END},
    {0x24, SDL_SCANCODE_HOME},         {0x25, SDL_SCANCODE_LEFT},
    {0x26, SDL_SCANCODE_UP},           {0x27, SDL_SCANCODE_RIGHT},
    {0x28, SDL_SCANCODE_DOWN},         {0x2C, SDL_SCANCODE_PRINTSCREEN},
    {0x2D, SDL_SCANCODE_INSERT},       {0x2E, SDL_SCANCODE_DELETE},
    {0x5B, SDL_SCANCODE_LGUI},         {0x5C, SDL_SCANCODE_RGUI},
    {0x5D, SDL_SCANCODE_APPLICATION},  {0x6A, SDL_SCANCODE_KP_MULTIPLY},
    {0x6B, SDL_SCANCODE_KP_PLUS},      {0x6D, SDL_SCANCODE_KP_MINUS},
    {0x6E, SDL_SCANCODE_KP_PERIOD},    {0x6F, SDL_SCANCODE_KP_DIVIDE},
    {0x90, SDL_SCANCODE_NUMLOCKCLEAR}, {0x91, SDL_SCANCODE_SCROLLLOCK},
    {0xBA, SDL_SCANCODE_SEMICOLON},    {0xBB, SDL_SCANCODE_EQUALS},
    {0xBC, SDL_SCANCODE_COMMA},        {0xBD, SDL_SCANCODE_MINUS},
    {0xBE, SDL_SCANCODE_PERIOD},       {0xBF, SDL_SCANCODE_SLASH},
    {0xC0, SDL_SCANCODE_GRAVE},        {0xDB, SDL_SCANCODE_LEFTBRACKET},
    {0xDC, SDL_SCANCODE_BACKSLASH},    {0xDD, SDL_SCANCODE_RIGHTBRACKET},
    {0xDE, SDL_SCANCODE_APOSTROPHE},   {0xE2, SDL_SCANCODE_NONUSBACKSLASH},
    {0xE2, SDL_SCANCODE_INTERNATIONAL1}, {0xDC, SDL_SCANCODE_INTERNATIONAL3},
};

// Keypad 1 and keypad 0 get separate bases because SDL numbers its keypad digits 1..9 and then 0,
// like the digit row.
constexpr int kVkA = 0x41, kVk0 = 0x30, kVkNumpad0 = 0x60, kVkNumpad1 = 0x61, kVkF1 = 0x70;

}  // namespace

int VirtualKeyFromScancode(int scancode) {
    // For example, SDL_SCANCODE_C gives kVkA + 2, which is 0x43.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return kVkA + (scancode - SDL_SCANCODE_A);
    // SDL numbers the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return kVk0 + 1 + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return kVk0;
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return kVkNumpad1 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return kVkNumpad0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return kVkF1 + (scancode - SDL_SCANCODE_F1);
    // SDL's F13 to F24 do not follow F12, so they are mapped separately onto the twelve codes
    // after F12.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return kVkF1 + 12 + (scancode - SDL_SCANCODE_F13);
    for (const sKeyPair& k : kKeys)
        if (k.scancode == scancode) return k.vk;
    // 0 means no key; SetKeyDown ignores it, because InTable rejects 0.
    return 0;
}

int ScancodeFromVirtualKey(int vk) {
    if (vk >= kVkA && vk < kVkA + 26) return SDL_SCANCODE_A + (vk - kVkA);
    if (vk == kVk0) return SDL_SCANCODE_0;
    // For example, vk 0x35 gives SDL_SCANCODE_1 + 4, which is SDL_SCANCODE_5.
    if (vk > kVk0 && vk <= kVk0 + 9) return SDL_SCANCODE_1 + (vk - kVk0 - 1);
    if (vk == kVkNumpad0) return SDL_SCANCODE_KP_0;
    if (vk >= kVkNumpad1 && vk < kVkNumpad1 + 9) return SDL_SCANCODE_KP_1 + (vk - kVkNumpad1);
    if (vk >= kVkF1 && vk < kVkF1 + 12) return SDL_SCANCODE_F1 + (vk - kVkF1);
    if (vk >= kVkF1 + 12 && vk < kVkF1 + 24) return SDL_SCANCODE_F13 + (vk - kVkF1 - 12);
    for (const sKeyPair& k : kKeys)
        if (k.vk == vk) return k.scancode;
    // 0 is SDL_SCANCODE_UNKNOWN.
    return 0;
}

}  // namespace platform::input
