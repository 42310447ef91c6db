#pragma once
// The stage the Editor's map benchmarks draw: every cell of the three layers
// filled (charas of kind 1 facing right with animation-set offsets and
// marks, items with marks) and the four scroll limits on.
class cEdStage;

namespace t4bench {

// A stage of the size with every cell filled.
void FillStage(cEdStage& stage, int width, int height);

}  // namespace t4bench
