// The pad: the two pollers over scripted keys and joysticks, repeat, latch,
// history, and the key configuration file.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/input/key_config.h"
#include "game/input/pad.h"
#include "platform/input/joysticks.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

using platform::input::sJoystickReading;

constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkSpace = 0x20;

// Keys held and joysticks present, as a test sets them; counts the joystick reads.
class ScriptedInput : public cPadSource {
public:
    ScriptedInput() { SetPadSource(this); }
    ~ScriptedInput() override { SetPadSource(nullptr); }
    bool KeyDown(int virtualKey) override { return keys.count(virtualKey) != 0; }
    bool ReadJoystick(int index, sJoystickReading& reading) override {
        ++reads;
        auto it = joysticks.find(index);
        if (it == joysticks.end()) return false;
        reading = it->second;
        return true;
    }
    std::set<int> keys;
    std::map<int, sJoystickReading> joysticks;
    int reads = 0;
};

// The configuration as the tests start it: the defaults, fixed layout.
class PadTest : public ::testing::Test {
protected:
    PadTest() {
        SetDefaultKeys(g_KeyConfig);
        SetRepeat(pad, 18, 6);
        InitButtonMasks(pad);
    }
    ~PadTest() override { SetDefaultKeys(g_KeyConfig); }
    void PollFixed() { PollKeys(pad, 0, kPollJoystick | kPollKeyboard, 60); }

    ScriptedInput input;
    cPad pad;
};

sJoystickReading Stick(uint32_t x, uint32_t y, uint32_t buttons = 0) {
    sJoystickReading r;
    r.x = x, r.y = y, r.buttons = buttons;
    return r;
}

TEST_F(PadTest, FixedLayoutDirectionsFromKeysAndJoystick) {
    struct Case {
        const char* name;
        std::set<int> keys;
        bool joystick;
        sJoystickReading stick;
        uint16_t directions;
        int code;
    };
    const Case cases[] = {
        {"left and right held", {kVkLeft, kVkRight}, false, {}, 3, 5},
        {"up and left", {kVkUp, kVkLeft}, false, {}, 5, 1},
        {"down and right", {kVkDown, kVkRight}, false, {}, 10, 9},
        {"X 10000 is left", {}, true, Stick(10000, 32768), 1, 4},
        {"X 55535 is right", {}, true, Stick(55535, 32768), 2, 6},
        {"X 10001 is neutral", {}, true, Stick(10001, 32768), 0, 5},
        {"X 55534 is neutral", {}, true, Stick(55534, 32768), 0, 5},
        {"Y 10000 is up", {}, true, Stick(32768, 10000), 4, 2},
        {"a joystick direction hides the keys", {kVkRight, kVkDown}, true, Stick(0, 32768), 1, 4},
        {"a neutral joystick lets the keys through", {kVkRight}, true, Stick(32768, 32768), 2, 6},
    };
    for (const Case& c : cases) {
        input.keys = c.keys;
        input.joysticks.clear();
        if (c.joystick) input.joysticks[0] = c.stick;
        pad.m_bJoyPresent = 0, pad.m_nJoyRetry = 0;
        PollFixed();
        EXPECT_EQ(pad.m_wDirections, c.directions) << c.name;
        EXPECT_EQ(pad.m_nDirectionCode, c.code) << c.name;
    }
}

TEST_F(PadTest, FixedLayoutButtonsAndTheJoystickMasks) {
    input.keys = {'Z', 'F'};
    PollFixed();
    EXPECT_EQ(pad.m_wButtons, 0x81);
    // Joystick buttons hide the keyboard's buttons.
    input.joysticks[0] = Stick(32768, 32768, 0x06);
    pad.m_nJoyRetry = 0;
    PollFixed();
    EXPECT_EQ(pad.m_wButtons, 0x06);
    // A mask maps a joystick button onto another pad button.
    pad.m_wJoyMasks[0] = 0x04;
    PollFixed();
    EXPECT_EQ(pad.m_wButtons, 0x07);
}

TEST_F(PadTest, AnAbsentJoystickIsAskedOnceEvery121Frames) {
    for (int frame = 0; frame < 243; ++frame) PollFixed();
    EXPECT_EQ(input.reads, 3);  // frames 1, 122 and 243
    EXPECT_EQ(pad.m_bJoyPresent, 0);
}

TEST_F(PadTest, KeyRepeatPassesAHeldDirectionOnFrames1_19_25_31) {
    std::vector<int> seen;
    input.keys = {kVkDown};
    for (int frame = 1; frame <= 31; ++frame) {
        PollFixed();
        KeyRepeat(pad);
        if (pad.m_wDirections & 8) seen.push_back(frame);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 19, 25, 31}));
    // A change passes at once: left now, while down goes on repeating.
    input.keys = {kVkDown, kVkLeft};
    PollFixed();
    KeyRepeat(pad);
    EXPECT_EQ(pad.m_wDirections, 1);
}

TEST_F(PadTest, KeyPressedReportsAPressOnceUntilEveryMaskedButtonIsUp) {
    // Frames of buttons held: 1 for ten frames, then 1 and 2, then 2 alone,
    // then nothing, then 2; button 3 is outside the mask.
    const struct {
        uint16_t held;
        uint16_t seen;
    } frames[] = {{1, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
                  {3, 0}, {2, 0}, {0, 0}, {2, 2}, {2 | 4, 4}};
    int frame = 0;
    for (const auto& f : frames) {
        ++frame;
        pad.m_wButtons = f.held;
        KeyPressed(pad, 3);
        EXPECT_EQ(pad.m_wButtons, f.seen) << "frame " << frame;
    }
    // Mask 0 latches all eight.
    cPad other;
    other.m_wButtons = 0x80;
    KeyPressed(other, 0);
    KeyPressed(other, 0);
    EXPECT_EQ(other.m_wButtons, 0);
}

TEST_F(PadTest, HistoryGivesTheValueOfEarlierFrames) {
    ClearHistory(pad);
    const uint16_t buttons[] = {0, 0, 0, 1, 1, 4};
    for (uint16_t b : buttons) {
        pad.m_wButtons = b;
        RecordHistory(pad);
    }
    const uint16_t expected[] = {4, 1, 1, 0, 0, 0, 0};  // 0, 1, 2 ... frames ago
    for (int ago = 0; ago < 7; ++ago)
        EXPECT_EQ(HistoryValueAgo(pad, kPadStreamButtons, ago), expected[ago]) << ago;
    EXPECT_EQ(HistoryValueAgo(pad, kPadStreamDirections, 3), 0);
}

TEST_F(PadTest, KeyRunsRecordThePadIntoTheFlowsHistory) {
    ResetKeyRuns(pad);
    pad.m_wDirections = 1, pad.m_wButtons = 2;
    RecordKeyRuns(pad);
    RecordKeyRuns(pad);
    EXPECT_EQ(pad.m_KeyRuns.keys[1][0].on, 1);   // left
    EXPECT_EQ(pad.m_KeyRuns.keys[1][0].frames, 2);
    EXPECT_EQ(pad.m_KeyRuns.keys[kDirectionKeyCount + 2][0].on, 1);  // button 2
    ResetKeyRuns(pad);
    EXPECT_EQ(pad.m_KeyRuns.keys[1][0].frames, 0);
}

std::vector<uint8_t> KeyConfigFile(const std::vector<std::pair<int32_t, int>>& entries, int32_t count,
                                   int32_t joysticks, int32_t keyMap) {
    Bytes b;
    for (int i = 0; i < 12; ++i) {
        const auto e = i < static_cast<int>(entries.size()) ? entries[i] : std::make_pair(8, 0);
        b.i32(e.first).i16(e.second).i16(0x7777);
    }
    b.i32(count).i32(joysticks).i32(keyMap);
    return b.vec();
}

// Arrows, Space as button 1 and X as button 2, then a joystick entry.
std::vector<std::pair<int32_t, int>> ConfiguredEntries() {
    return {{8, kVkLeft}, {8, kVkRight}, {8, kVkUp}, {0, kJoyYHigh}, {8, kVkSpace}, {8, 'X'}, {0, 0x01}, {1, 0x01}};
}

TEST_F(PadTest, TheConfiguredPollerFollowsTheFile) {
    TempFolder folder;
    folder.Write("KeyConfig.dat", KeyConfigFile(ConfiguredEntries(), 8, 1, 1));
    ASSERT_EQ(g_KeyConfig.Load("KeyConfig.dat"), 1);
    EXPECT_EQ(PollKeys(pad, 0, 3, 60), 0);  // the map is on: the fixed layout does nothing

    input.keys = {kVkSpace, kVkLeft, kVkRight};
    input.joysticks[0] = Stick(32768, 60000, 0x00);
    input.joysticks[1] = Stick(32768, 32768, 0x01);
    ASSERT_EQ(PollJoystickAndKeys(pad, 60), 1);
    EXPECT_EQ(pad.m_wDirections, 1 | 8);  // left wins over right; the joystick's Y gives down
    EXPECT_EQ(pad.m_nDirectionCode, 7);
    // Space is button 1; joystick 1 is not below the count of 1, so its entry is never down.
    EXPECT_EQ(pad.m_wButtons, 0x01);

    input.keys.clear();
    input.joysticks[0] = Stick(32768, 32768, 0x01);
    PollJoystickAndKeys(pad, 60);
    EXPECT_EQ(pad.m_wButtons, 0x04);  // button 3 from joystick 0's first button
    // Buttons test only the button bits, never the axes.
    input.joysticks[0] = Stick(0, 0, 0x00);
    PollJoystickAndKeys(pad, 60);
    EXPECT_EQ(pad.m_wButtons, 0);
    EXPECT_EQ(pad.m_wDirections, 0);  // the axes of joystick 0 name no direction entry but down
}

TEST_F(PadTest, AKeyConfigurationOutsideItsTablesIsRefused) {
    TempFolder folder;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"entry count 20", KeyConfigFile(ConfiguredEntries(), 20, 1, 1)},
        {"entry count 3", KeyConfigFile(ConfiguredEntries(), 3, 1, 1)},
        {"joystick count 99", KeyConfigFile(ConfiguredEntries(), 8, 99, 1)},
        {"joystick count -1", KeyConfigFile(ConfiguredEntries(), 8, -1, 1)},
        {"50 bytes", std::vector<uint8_t>(50, 1)},
    };
    for (const auto& c : cases) {
        SetDefaultKeys(g_KeyConfig);
        folder.Write("KeyConfig.dat", c.bytes);
        EXPECT_EQ(g_KeyConfig.Load("KeyConfig.dat"), 0) << c.name;
        EXPECT_EQ(g_KeyConfig.m_bKeyMap, 0) << c.name;
        EXPECT_EQ(g_KeyConfig.m_nCount, 12) << c.name;
    }
    EXPECT_EQ(g_KeyConfig.Load("missing.dat"), 0);
    // 108 bytes and more: the first 108 count.
    std::vector<uint8_t> longer = KeyConfigFile(ConfiguredEntries(), 12, 16, 5);
    longer.resize(200, 0xEE);
    folder.Write("KeyConfig.dat", longer);
    EXPECT_EQ(g_KeyConfig.Load("KeyConfig.dat"), 1);
    EXPECT_EQ(g_KeyConfig.m_nJoysticks, 16);
    EXPECT_EQ(g_KeyConfig.m_bKeyMap, 5);
    EXPECT_EQ(g_KeyConfig.m_Entries[4].code, kVkSpace);
}

TEST(KeyConfig, DefaultsAreTheArrowsAndZXCVASDF) {
    cEdKeyConfig config;
    config.m_bKeyMap = 1;
    SetDefaultKeys(config);
    const int codes[12] = {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(config.m_Entries[i].device, 8) << i;
        EXPECT_EQ(config.m_Entries[i].code, codes[i]) << i;
    }
    EXPECT_EQ(config.m_nCount, 12);
    EXPECT_EQ(config.m_nJoysticks, 1);
    EXPECT_EQ(config.m_bKeyMap, 0);
}

}  // namespace
}  // namespace t4test
