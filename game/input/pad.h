#pragma once
// One player's input as the menus and play read it: four direction bits
// (1 left, 2 right, 4 up, 8 down), eight button bits (bit i is button i + 1)
// and a direction code (the cell of a 3 x 3 grid numbered 1 to 9 from the top
// left, 5 for none). The scene manager polls pad 0 each frame, from the fixed
// layout or from the key configuration; on top of the raw state the pad
// repeats held directions, latches buttons, keeps a short history of values
// and records the runs the key conditions of flows read.
#include <array>
#include <cstdint>

#include "game/input/key_history.h"
#include "lib/safe_container.h"

namespace platform::input {
struct sJoystickReading;
}

// A run of equal values in a pad's history.
struct sPadRun {
    uint16_t value = 0;
    int32_t frames = 0;
};

constexpr int kPadHistoryRuns = 32;
constexpr int kPadStreamDirections = 0;
constexpr int kPadStreamButtons = 1;

class cPad {
public:
    uint16_t m_wDirections = 0;
    uint16_t m_wButtons = 0;
    // The direction bits of earlier frames, 4 bits a frame (KeyRepeat).
    uint16_t m_wPrevDirections = 0;
    // Value history: one ring for the directions, one for the buttons.
    std::array<sPadRun, kPadHistoryRuns> m_History[2];
    int32_t m_nHistoryIndex[2] = {0, 0};
    // The 19 run lists of the key conditions.
    sKeyHistory m_KeyRuns;
    int32_t m_nDirectionCode = 5;
    int32_t m_nRepeatX = 0;
    int32_t m_nRepeatY = 0;
    int32_t m_nRepeatDelay = 0;
    int32_t m_nRepeatInterval = 0;
    int32_t m_bLatch = 0;
    // The joystick buttons that make buttons 1 to 8 in the fixed layout.
    uint16_t m_wJoyMasks[8] = {};
    int32_t m_bJoyPresent = 0;
    // Frames to wait before the joystick is asked again after a failed read.
    int32_t m_nJoyRetry = 0;
};

// The pads; pad 0 is the player's.
extern cSafeVector<cPad> g_Pads;
// The pad a player number plays on: the pad of that number while there is
// one, else pad 0. The Game has one pad, so every player number a stage
// holds (the Editor stores 0 alone; a file may hold any byte) plays on it.
cPad& PlayerPad(int playerNumber);

// Where the pollers read keys and joysticks: the platform's by default;
// tests put in their own.
class cPadSource {
public:
    virtual ~cPadSource() = default;
    virtual bool KeyDown(int virtualKey) = 0;
    // False when no joystick is open at the index.
    virtual bool ReadJoystick(int index, platform::input::sJoystickReading& reading) = 0;
};
// Installs a source (not owned); null puts the platform's back.
void SetPadSource(cPadSource* source);

void InitButtonMasks(cPad& pad);
void SetRepeat(cPad& pad, int delay, int interval);

// Source flags of the fixed layout.
constexpr int kPollJoystick = 1;
constexpr int kPollKeyboard = 2;
// The fixed layout: arrow keys and Z X C V A S D F, the joystick's axes and
// first eight buttons. A joystick direction hides the keyboard's directions,
// joystick buttons hide the keyboard's buttons. 0, without effect, when the
// key configuration's map is on; else 1.
int PollKeys(cPad& pad, int joystick, int sources, int retryInterval);
// Polls pad 0 of `pads` for a frame: the key configuration's map when it is
// on, else the fixed layout (joystick 0 and the keyboard); a key tapped since
// the last poll counts as held for this one.
void PollPads(cSafeVector<cPad>& pads);
// The key configuration's map (its one block of entries). 0, without effect,
// when the map is off; else 1. An entry whose device is neither the keyboard
// nor a joystick below the configured count is never down.
int PollJoystickAndKeys(cPad& pad, int retryInterval);
// The axis codes 256 to 2048 on a reading (0 to 65535 a side).
int JoyAxisPressed(const platform::input::sJoystickReading& reading, int code);
int DirectionFromBits(unsigned directions);
void ClearDirections(cPad& pad);
void ClearButtons(cPad& pad);
// A held direction passes on its first frame, then on every interval-th frame
// from the delay on.
void KeyRepeat(cPad& pad);
// A masked button press passes on one frame only; a new press passes once all
// masked buttons were up. Mask 0 means all eight.
void KeyPressed(cPad& pad, int mask);
void ClearHistory(cPad& pad);
void RecordHistory(cPad& pad);
// The value a stream had `framesAgo` frames ago (0: this frame); beyond the
// 32 runs kept, the oldest run's.
uint16_t HistoryValueAgo(const cPad& pad, int stream, int framesAgo);
void ResetKeyRuns(cPad& pad);
void RecordKeyRuns(cPad& pad);
