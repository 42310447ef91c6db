#pragma once
// The recent input of one player's pad as the key conditions of flows read
// it: for each of the 19 keys (10 direction entries, then 9 action entries)
// the last 32 runs of that key being on or off, newest first. The pad
// (game/input/pad.h) records one frame into it after each poll; the flows
// only read it.
#include <array>
#include <cstdint>

#include "model/condition_tables.h"

// One run of a key: on (1) or off (0) for `frames` frames.
struct sKeyRun {
    int32_t on = 0;
    int32_t frames = 0;
};

constexpr int kKeyRunsKept = 32;
constexpr int kDirectionKeyCount = 10;  // neutral, ←, →, ↑, ↓, ←↑, ←↓, →↑, →↓, any direction
constexpr int kActionKeyCount = 9;      // neutral, Z, X, C, V, A, S, D, F
static_assert(kDirectionKeyCount + kActionKeyCount == kKeyCount, "the keys of a key condition");

// Direction bits of a pad.
constexpr unsigned kPadLeft = 1;
constexpr unsigned kPadRight = 2;
constexpr unsigned kPadUp = 4;
constexpr unsigned kPadDown = 8;

using tKeyRuns = std::array<sKeyRun, kKeyRunsKept>;

struct sKeyHistory {
    // Every key back to 32 runs {0, 0}.
    void Reset();
    // Counts one frame of input: the pad's direction bits and button bits
    // (bit i is button i + 1). A key whose state changed gets a new run of
    // one frame in front (the oldest falls off); otherwise its newest run
    // grows by a frame, up to the largest int.
    void Record(unsigned directions, unsigned buttons);

    std::array<tKeyRuns, kKeyCount> keys{};
};
