#pragma once
// Direction codes of moves, warps, shots and summons, and what they point
// at: the base angle of each code, in degrees (0 points left, 90 up, 180
// right, 270 down), and the diagonal factor.
#include <cmath>

namespace dir {
enum : int { Left = 2, Right = 3, Up = 6, Down = 7, UpLeft = 8, DownLeft = 9, UpRight = 10, DownRight = 11 };
}

// 1 / sqrt(2), which is one bit below the model's sqrt(1/2): recorded replays
// depend on each being used where it is.
inline const double kDiagonal = 1.0 / std::sqrt(2.0);

// The base angle of a direction code; 0 for anything else.
inline int DirectionBaseAngle(int code) {
    switch (code) {
        case dir::Right: return 180;
        case dir::Up: return 90;
        case dir::Down: return 270;
        case dir::UpLeft: return 45;
        case dir::DownLeft: return 315;
        case dir::UpRight: return 135;
        case dir::DownRight: return 225;
        default: return 0;
    }
}
