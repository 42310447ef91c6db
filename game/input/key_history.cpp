#include "game/input/key_history.h"

#include <climits>

namespace {

// The direction value each direction entry stands for (the last entry is on
// for any direction bit); the action entries test button bits, the first
// being on while no button is held.
constexpr unsigned kDirectionValues[kDirectionKeyCount] = {
    0, kPadLeft, kPadRight, kPadUp, kPadDown,
    kPadLeft | kPadUp, kPadLeft | kPadDown, kPadRight | kPadUp, kPadRight | kPadDown, 0};
constexpr unsigned kAnyDirection = kPadLeft | kPadRight | kPadUp | kPadDown;

void RecordRun(tKeyRuns& runs, bool on) {
    if ((runs[0].on != 0) == on) {
        if (runs[0].frames != INT_MAX) ++runs[0].frames;
        return;
    }
    for (int i = kKeyRunsKept - 1; i > 0; --i) runs[i] = runs[i - 1];
    runs[0] = sKeyRun{on ? 1 : 0, 1};
}

}  // namespace

void sKeyHistory::Reset() {
    for (tKeyRuns& runs : keys) runs.fill(sKeyRun());
}

void sKeyHistory::Record(unsigned directions, unsigned buttons) {
    for (int i = 0; i < kDirectionKeyCount - 1; ++i) RecordRun(keys[i], directions == kDirectionValues[i]);
    RecordRun(keys[kDirectionKeyCount - 1], (directions & kAnyDirection) != 0);
    RecordRun(keys[kDirectionKeyCount], buttons == 0);
    for (int b = 0; b < kActionKeyCount - 1; ++b)
        RecordRun(keys[kDirectionKeyCount + 1 + b], (buttons & (1u << b)) != 0);
}
