#pragma once
// The mouse-button part of a window's cursor state, sampled from the live
// button state. The press latches are program-wide, so only one window's
// record should be sampled per frame.
#include <functional>

struct cMouseState {
    int left = 0;    // button down
    int right = 0;
    int leftPressed = 0;   // 1 only at the first sample after the button went down
    int rightPressed = 0;
    int leftReleased = 0;  // 1 when down at the previous sample and up now
    int rightReleased = 0;

    // flags: 1 samples the down states, 2 the pressed-now edges (from the live
    // state), 4 the released-now edges. Always true.
    bool Sample(unsigned flags);
    // Clears the program-wide latches (program start, tests).
    static void ResetProgramState();
};

// Where the pointer is (screen coordinates) and which buttons are down. The
// window layer installs a reader of the real pointer; tests install their own.
struct cPointerSample {
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
    bool valid = true;  // false: the position could not be read
};
void SetPointerSource(std::function<cPointerSample()> source);
cPointerSample ReadPointer();

// Moves the pointer to a screen position where the platform lets a program
// do so (not under Wayland); nothing otherwise.
void MovePointerTo(int x, int y);
