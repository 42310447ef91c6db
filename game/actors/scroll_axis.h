#pragma once
// One scroll axis of the play scene (horizontal or vertical). Coordinates are
// dots of the block grid, whose origin lies 10 blocks up and left of the stage
// proper. The stage set-up fills the fields; the hero's clamps write the
// position and every other actor only reads.
#include <cstdint>

class cScrollAxis {
public:
    // on 0: no automatic scrolling. Otherwise speed is in tenths of a dot per
    // frame and becomes speed x 0.1 / N dots per sub-step (N the loaded
    // stage's sub-steps per frame). Returns 0.
    int SetAutoScroll(int on, int speed);
    // Keeps the view inside [m_nMin, m_nMax): below the minimum it rests on
    // the minimum; reaching past the maximum it rests with its far edge on
    // the maximum, or on the minimum when the range is narrower than the
    // view. m_bAtLimit tells whether a limit was met.
    void Clamp();
    // One sub-step: the automatic scrolling's speed, then the clamp.
    void Step();
    // The range by the stage's limit blocks: first and last are stage
    // columns (rows); a limit that is off leaves the stage's own edge. A last
    // block before the first raises the maximum to the minimum.
    void SetLimits(int first, int last, int firstOn, int lastOn);

    // Whether the view moves by itself in this step: automatic scrolling with
    // a speed, not held at a limit.
    bool IsMoving() const { return m_dAutoSpeed != 0 && !m_bAtLimit; }
    // The automatic scrolling's speed in this step: 0 while held at a limit.
    double StepSpeed() const { return m_bAtLimit ? 0 : m_dAutoSpeed; }

    double m_dPos = 0;        // left (top) edge of the view
    int32_t m_bAtLimit = 0;   // the last clamp hit a limit
    int32_t m_nAxis = 0;      // 0 horizontal, 1 vertical
    int32_t m_nViewSize = 0;  // 640 or 480
    int32_t m_nMin = 0;       // current scroll range [m_nMin, m_nMax): the view's far edge may reach m_nMax
    int32_t m_nMax = 0;
    int32_t m_nStageMin = 0;  // 320: the near edge of the stage proper
    int32_t m_nStageMax = 0;  // (stage size + 10) x 32
    int32_t m_nMargin = 0;    // 10 blocks of grid on each side of the stage
    int32_t m_nGridExtent = 0;  // the far edge of the grid in dots
    int32_t m_nGridCells = 0;   // stage size + 20
    // Horizontal axis: the power of two of a grid row and its log2, so that
    // cell = column + (row << m_nPitchShift). Vertical axis: size + 20 and 0.
    int32_t m_nRowPitch = 0;
    int32_t m_nPitchShift = 0;
    double m_dAutoSpeed = 0;  // dots per sub-step
    int32_t m_bAutoOn = 0;
};
