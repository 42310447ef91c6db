#pragma once
// The program clock and the frame timer: a frame mark, the frames-per-second
// counter and the frame pacer of the idle loops and the game thread. Times are
// milliseconds in 32 bits, wrapping like the multimedia timer. The state is
// program-wide and used from one thread at a time.
#include <cstdint>
#include <functional>

// Milliseconds of the program clock: a steady clock counted from its first
// reading, unless a clock was injected.
uint32_t TimerNow();
// Replaces the clock (tests inject one); an empty function restores the
// steady clock. The frame mark, the counter and the pacer start afresh.
// `sleep` stands in for TimerSleep while the clock is injected (a virtual
// clock advances itself there); without one TimerSleep returns at once.
void SetTimerClock(std::function<uint32_t()> clock, std::function<void(uint32_t ms)> sleep = {});
// Sleeps for the given milliseconds of the program clock.
void TimerSleep(uint32_t ms);

// Stores the current time as the frame mark and returns it.
uint32_t TimerMark();
// The frame mark last stored (0 before the first TimerMark).
uint32_t TimerLastMark();
// Counts one call per frame; returns the calls made in the last completed
// window of at least 1000 ms (0 until the first window closes).
int GetFps();
// False until the next frame time has come; then the next frame time becomes
// now + 1000 / fps (integer division: 16 ms at 60) and the result is true.
// Late frames are not made up. With fps 0 always true.
bool WaitFrame(unsigned fps);
// Milliseconds until WaitFrame answers true; 0 when it would now.
uint32_t FrameTimeLeft(unsigned fps);
