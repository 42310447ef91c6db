/*
 * Turns the keyboard and joysticks into each frame's pad state: direction bits, a direction code
 * and button bits. The code is 5 at rest, minus 1 for left, plus 1 for right, minus 3 for up and
 * plus 3 for down. PollPads polls pad 0 either through the fixed layout or through the configured
 * entries, as the key-map flag says; both read through a source the caller may replace. KeyRepeat,
 * KeyPressed, the history ring and the key runs then filter or record those fields.
 */
#include "game/input/pad.h"

#include <climits>

#include "game/input/key_config.h"
#include "platform/input/joysticks.h"
#include "platform/input/key_state.h"

using platform::input::sJoystickReading;

cSafeVector<cPad> g_Pads(1);

cPad& PlayerPad(int playerNumber) { return g_Pads.At(g_Pads.InRange(playerNumber) ? playerNumber : 0); }

namespace {

class cPlatformPadSource : public cPadSource {
public:
    bool KeyDown(int virtualKey) override { return platform::input::IsKeyDown(virtualKey); }
    bool ReadJoystick(int index, sJoystickReading& reading) override {
        return platform::input::ReadJoystick(index, reading);
    }
};

cPadSource* g_Source = nullptr;

cPadSource& Source() {
    static cPlatformPadSource platformSource;
    // A source set by SetPadSource takes precedence; setting null goes back to the platform one.
    return g_Source ? *g_Source : platformSource;
}

constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
constexpr int kFixedButtonKeys[8] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
// An axis reading at or below kAxisLow counts as low and one at or above kAxisHigh as high;
// between them the axis is at rest.
constexpr int kAxisLow = 10000;
constexpr int kAxisHigh = 55535;
// The frame poll's retry interval: a joystick whose read failed is left
// alone for twice this many polls.
constexpr int kPollRetryFrames = 60;
constexpr uint16_t kHorizontal = kPadLeft | kPadRight;
constexpr uint16_t kVertical = kPadUp | kPadDown;

// A joystick read with the shared retry rule: after a failure the joystick is
// left alone for twice the interval.
bool ReadWithRetry(cPad& pad, int joystick, int retryInterval, sJoystickReading& reading) {
    // While the joystick is marked absent, each call only counts the retry down. With an interval
    // of 60, a failed read skips the next 120 calls and reads again on the 121st.
    if (pad.m_bJoyPresent == 0 && pad.m_nJoyRetry > 0) {
        --pad.m_nJoyRetry;
        return false;
    }
    if (Source().ReadJoystick(joystick, reading)) {
        pad.m_bJoyPresent = 1;
        return true;
    }
    pad.m_bJoyPresent = 0;
    pad.m_nJoyRetry = 2 * retryInterval;
    return false;
}

// Counts a held state's frames; a changed state restarts the count and passes.
void RepeatAxis(cPad& pad, uint16_t bits, int32_t& counter) {
    const uint16_t now = pad.m_wDirections & bits;
    // KeyRepeat has already shifted this frame into the low four bits, so the next four bits hold
    // the previous frame's directions.
    const uint16_t before = (pad.m_wPrevDirections >> 4) & bits;
    if (now != before) {
        counter = 0;
        return;
    }
    if (counter < INT_MAX) ++counter;
    // With a delay of 20 and an interval of 5, a held direction passes on the frame it changed,
    // then at counts 20, 25, 30 and so on. An interval of 0 or less never passes again.
    const bool passes = counter >= pad.m_nRepeatDelay && pad.m_nRepeatInterval > 0 &&
                        counter % pad.m_nRepeatInterval == 0;
    if (!passes) pad.m_wDirections &= static_cast<uint16_t>(~bits);
}

}  // namespace

void SetPadSource(cPadSource* source) { g_Source = source; }

void InitButtonMasks(cPad& pad) {
    for (int i = 0; i < 8; ++i) pad.m_wJoyMasks[i] = static_cast<uint16_t>(1u << i);
}

void SetRepeat(cPad& pad, int delay, int interval) {
    pad.m_nRepeatDelay = delay;
    pad.m_nRepeatInterval = interval;
}

int PollKeys(cPad& pad, int joystick, int sources, int retryInterval) {
    // The fixed layout applies only without a key map; with one, PollJoystickAndKeys does the
    // work.
    if (g_KeyConfig.m_bKeyMap != 0) return 0;
    bool joyDirection = false, joyButtons = false;
    sJoystickReading reading;
    // The joystick is read before the source mask is tested, so its retry count moves even when
    // the joystick is not polled.
    if (ReadWithRetry(pad, joystick, retryInterval, reading) && (sources & kPollJoystick)) {
        uint16_t directions = 0;
        if (reading.x <= kAxisLow)
            directions |= kPadLeft;
        else if (reading.x >= kAxisHigh)
            directions |= kPadRight;
        if (reading.y <= kAxisLow)
            directions |= kPadUp;
        else if (reading.y >= kAxisHigh)
            directions |= kPadDown;
        pad.m_wDirections = directions;
        pad.m_nDirectionCode = DirectionFromBits(directions);
        // A joystick at rest (code 5), or one with no button held, lets the keyboard set that part
        // below.
        joyDirection = pad.m_nDirectionCode != 5;
        uint16_t buttons = 0;
        for (int i = 0; i < 8; ++i)
            if (reading.buttons & pad.m_wJoyMasks[i]) buttons |= static_cast<uint16_t>(1u << i);
        pad.m_wButtons = buttons;
        joyButtons = buttons != 0;
    }
    if (sources & kPollKeyboard) {
        if (!joyDirection) {
            // Both keys of an axis can be held: the bits add up, the code moves both ways.
            uint16_t directions = 0;
            int code = 5;
            if (Source().KeyDown(kVkLeft)) directions |= kPadLeft, code -= 1;
            if (Source().KeyDown(kVkRight)) directions |= kPadRight, code += 1;
            if (Source().KeyDown(kVkUp)) directions |= kPadUp, code -= 3;
            if (Source().KeyDown(kVkDown)) directions |= kPadDown, code += 3;
            pad.m_wDirections = directions;
            pad.m_nDirectionCode = code;
        }
        if (!joyButtons) {
            uint16_t buttons = 0;
            for (int i = 0; i < 8; ++i)
                if (Source().KeyDown(kFixedButtonKeys[i])) buttons |= static_cast<uint16_t>(1u << i);
            pad.m_wButtons = buttons;
        }
    }
    return 1;
}

void PollPads(cSafeVector<cPad>& pads) {
    platform::input::TakeKeyPoll();
    cPad& pad = pads.At(0);
    if (g_KeyConfig.m_bKeyMap != 0)
        PollJoystickAndKeys(pad, kPollRetryFrames);
    else
        PollKeys(pad, 0, kPollJoystick | kPollKeyboard, kPollRetryFrames);
}

int PollJoystickAndKeys(cPad& pad, int retryInterval) {
    const cEdKeyConfig& config = g_KeyConfig;
    if (config.m_bKeyMap == 0) return 0;
    sJoystickReading readings[16];
    bool read[16] = {};
    for (int j = 0; j < config.m_nJoysticks && j < 16; ++j) {
        // The presence flag and retry count are shared by every joystick. A failed read puts the
        // later joysticks of the same poll on retry too, and each skipped joystick counts the
        // retry down once.
        if (pad.m_bJoyPresent == 1 || pad.m_nJoyRetry <= 0) {
            read[j] = Source().ReadJoystick(j, readings[j]);
            pad.m_bJoyPresent = read[j] ? 1 : 0;
            if (!read[j]) pad.m_nJoyRetry = 2 * retryInterval;
        } else {
            --pad.m_nJoyRetry;
        }
    }
    // An entry is down by its key, or by its joystick's axis or buttons.
    auto down = [&](int entry, bool axes) {
        const sKeyConfigEntry& e = config.m_Entries[entry];
        if (e.device == kKeyboardDevice) return Source().KeyDown(e.code);
        // A joystick entry whose device is out of range, or that was not read this poll, counts as
        // up.
        if (e.device < 0 || e.device >= config.m_nJoysticks || !read[e.device]) return false;
        const sJoystickReading& r = readings[e.device];
        // Direction entries test the code both as an axis and as a button mask; button entries
        // test it only as a mask.
        return (axes && JoyAxisPressed(r, e.code) != 0) || (r.buttons & e.code) != 0;
    };
    uint16_t directions = 0, buttons = 0;
    int code = 5;
    // Unlike the fixed layout, left wins over right and up over down, so opposite entries never
    // give both bits.
    if (down(0, true))
        directions |= kPadLeft, code -= 1;
    else if (down(1, true))
        directions |= kPadRight, code += 1;
    if (down(2, true))
        directions |= kPadUp, code -= 3;
    else if (down(3, true))
        directions |= kPadDown, code += 3;
    // Buttons come from entry 4 onward, up to the entry count: a count of 6 gives buttons 1 and 2
    // (bits 0 and 1).
    for (int b = 0; b + 4 < config.m_nCount; ++b)
        if (down(4 + b, false)) buttons |= static_cast<uint16_t>(1u << b);
    pad.m_wDirections = directions;
    pad.m_wButtons = buttons;
    pad.m_nDirectionCode = code;
    return 1;
}

int JoyAxisPressed(const sJoystickReading& reading, int code) {
    switch (code) {
        case kJoyXLow: return reading.x <= kAxisLow;
        case kJoyXHigh: return reading.x >= kAxisHigh;
        case kJoyYLow: return reading.y <= kAxisLow;
        case kJoyYHigh: return reading.y >= kAxisHigh;
        default: return 0;
    }
}

int DirectionFromBits(unsigned directions) {
    // Left and up give 5 - 1 - 3 = 1; right and down give 5 + 1 + 3 = 9. Left wins over right and
    // up over down.
    int code = 5;
    if (directions & kPadLeft)
        code -= 1;
    else if (directions & kPadRight)
        code += 1;
    if (directions & kPadUp)
        code -= 3;
    else if (directions & kPadDown)
        code += 3;
    return code;
}

void ClearDirections(cPad& pad) {
    pad.m_wDirections = 0;
    pad.m_nDirectionCode = 5;
}

void ClearButtons(cPad& pad) { pad.m_wButtons = 0; }

void KeyRepeat(cPad& pad) {
    // The 16 bits keep the directions of the last four frames, four bits each, newest lowest.
    pad.m_wPrevDirections = static_cast<uint16_t>((pad.m_wPrevDirections << 4) | pad.m_wDirections);
    RepeatAxis(pad, kHorizontal, pad.m_nRepeatX);
    RepeatAxis(pad, kVertical, pad.m_nRepeatY);
}

void KeyPressed(cPad& pad, int mask) {
    const uint16_t masked = static_cast<uint16_t>(mask == 0 ? 0xFF : mask);
    const bool held = (pad.m_wButtons & masked) != 0;
    // A masked button's press passes on the call that first sees it held. Later calls clear those
    // bits until every masked button is up, and that drops the latch.
    if (pad.m_bLatch) {
        pad.m_wButtons &= static_cast<uint16_t>(~masked);
        if (!held) pad.m_bLatch = 0;
    } else if (held) {
        pad.m_bLatch = 1;
    }
}

void ClearHistory(cPad& pad) {
    for (auto& ring : pad.m_History) ring.fill(sPadRun());
    pad.m_nHistoryIndex[0] = pad.m_nHistoryIndex[1] = 0;
}

void RecordHistory(cPad& pad) {
    const uint16_t values[2] = {pad.m_wDirections, pad.m_wButtons};
    for (int s = 0; s < 2; ++s) {
        int32_t& index = pad.m_nHistoryIndex[s];
        // Each stream is a ring of runs whose index points at the newest run; a changed value
        // moves the index on by one and writes over the oldest run.
        sPadRun& run = pad.m_History[s][index];
        if (run.value == values[s]) {
            if (run.frames < INT_MAX) ++run.frames;
            continue;
        }
        index = (index + 1) % kPadHistoryRuns;
        pad.m_History[s][index] = sPadRun{values[s], 1};
    }
}

uint16_t HistoryValueAgo(const cPad& pad, int stream, int framesAgo) {
    const int s = stream == kPadStreamButtons ? 1 : 0;
    int index = pad.m_nHistoryIndex[s];
    // A framesAgo of 0 reads the newest run. If the newest run is 3 frames long, a framesAgo of 3
    // makes m 4, steps one run back with m at 1, and reads that run's value.
    int64_t m = int64_t(framesAgo) + 1;
    // Further back than the ring reaches is the oldest run it holds, never a
    // newer one the walk would come round to.
    for (int step = 0; step < kPadHistoryRuns - 1; ++step) {
        const sPadRun& run = pad.m_History[s][index];
        if (m <= run.frames) break;
        m -= run.frames;
        index = (index + kPadHistoryRuns - 1) % kPadHistoryRuns;
    }
    return pad.m_History[s][index].value;
}

void ResetKeyRuns(cPad& pad) { pad.m_KeyRuns.Reset(); }

// Records the pad's bits as they stand when called, including any that KeyRepeat or KeyPressed
// cleared earlier.
void RecordKeyRuns(cPad& pad) { pad.m_KeyRuns.Record(pad.m_wDirections, pad.m_wButtons); }
