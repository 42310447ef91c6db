#pragma once
// The pseudo-random generator of play: a 32-bit state that advances as
// state x 214013 + 2531011, each number being bits 16 to 30 of the new state
// (0 to 32767). The Game has one, seeded at stage set-up; recorded replays
// play back the same only because every draw comes from it, in order. Never
// the C library's rand.
#include <cstdint>

class cRandom {
public:
    explicit cRandom(uint32_t seed = 1) : m_State(seed) {}

    void Seed(uint32_t seed) { m_State = seed; }
    // The next number, 0 to 32767.
    int Next() {
        m_State = m_State * 214013u + 2531011u;
        return static_cast<int>((m_State >> 16) & 0x7FFF);
    }
    // A number in [low, high]: low + r mod (high - low + 1), the remainder
    // taking the sign of r as C's does. An empty span (high = low - 1) gives low.
    int Range(int low, int high);
    uint32_t State() const { return m_State; }

private:
    uint32_t m_State;
};

// The Game's one generator. Only the game thread, or a loop holding the game,
// draws from it.
extern cRandom g_Random;
