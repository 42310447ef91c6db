#pragma once
// The key configuration "user_data\KeyConfig.dat": 108 raw bytes (no version
// word, no record envelope), read at start-up and never written by the Game.
// Twelve entries name what makes left, right, up, down and buttons 1 to 8: a
// key (device 8, a virtual-key code) or a joystick (device j, a joystick code:
// 256 X low, 512 X high, 1024 Y low, 2048 Y high, any other a button mask).
#include <cstdint>
#include <string>

constexpr int kKeyConfigEntries = 12;
constexpr int kKeyConfigBytes = 108;
constexpr int32_t kKeyboardDevice = 8;

// Joystick codes of the axes.
constexpr uint16_t kJoyXLow = 256;
constexpr uint16_t kJoyXHigh = 512;
constexpr uint16_t kJoyYLow = 1024;
constexpr uint16_t kJoyYHigh = 2048;

struct sKeyConfigEntry {
    int32_t device = kKeyboardDevice;
    uint16_t code = 0;
};

class cEdKeyConfig {
public:
    cEdKeyConfig();

    // Reads the file: 1, or 0 when it cannot be read, is shorter than 108
    // bytes, or names an entry count outside 4..12 or a joystick count
    // outside 0..16 (the caller then calls SetDefaultKeys; a refused file
    // changes nothing here). Bytes after the 108th are ignored.
    int Load(const std::string& path);
    // The record from the file's 108 bytes, with the same checks.
    bool Parse(const uint8_t* bytes, std::size_t size);

    sKeyConfigEntry m_Entries[kKeyConfigEntries];
    int32_t m_nCount = 12;     // entries in use (4 directions, then buttons)
    int32_t m_nJoysticks = 1;  // joysticks to read
    int32_t m_bKeyMap = 0;     // 0: the fixed layout; else this map
};

// Arrow keys, then Z X C V A S D F; 12 entries, 1 joystick, the fixed layout.
void SetDefaultKeys(cEdKeyConfig& config);

extern cEdKeyConfig g_KeyConfig;
