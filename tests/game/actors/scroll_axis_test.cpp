// The scroll axes: the clamp to the current range, the limits of a stage and
// automatic scrolling.
#include <gtest/gtest.h>

#include "game/actors/scroll_axis.h"
#include "tests/game/actors/test_play_scene.h"

namespace t4test {
namespace {

cScrollAxis Axis(int viewSize, int stageBlocks) {
    cScrollAxis a;
    a.m_nViewSize = viewSize;
    a.m_nStageMin = 320;
    a.m_nStageMax = (stageBlocks + 10) * 32;
    a.m_nMin = a.m_nStageMin;
    a.m_nMax = a.m_nStageMax;
    return a;
}

TEST(ScrollAxis, TheClampKeepsTheViewInItsRange) {
    struct Case {
        int stageBlocks;
        double position;
        double expected;
        int atLimit;
    };
    const Case cases[] = {
        {20, 320, 320, 1},   // exactly as wide as the range: at the minimum, at limit
        {40, 100, 320, 1},   // below the minimum
        {40, 500, 500, 0},   // inside
        {40, 1200, 960, 1},  // past the maximum: the far edge on it
        {10, 900, 320, 1},   // a range narrower than the view rests at the minimum
    };
    for (const Case& c : cases) {
        cScrollAxis a = Axis(640, c.stageBlocks);
        a.m_dPos = c.position;
        a.Clamp();
        EXPECT_EQ(a.m_dPos, c.expected) << c.stageBlocks << " " << c.position;
        EXPECT_EQ(a.m_bAtLimit, c.atLimit) << c.stageBlocks << " " << c.position;
    }
}

TEST(ScrollAxis, LimitsComeFromTheStagesLimitBlocks) {
    cScrollAxis a = Axis(640, 100);
    a.SetLimits(5, 30, 1, 1);
    EXPECT_EQ(a.m_nMin, 480);
    EXPECT_EQ(a.m_nMax, 320 + 31 * 32);
    a.SetLimits(5, 30, 0, 0);
    EXPECT_EQ(a.m_nMin, 320);
    EXPECT_EQ(a.m_nMax, 110 * 32);
    // A last block before the first: the maximum comes up to the minimum.
    a.SetLimits(5, 2, 1, 1);
    EXPECT_EQ(a.m_nMax, 480);
    a.m_dPos = 1000;
    a.Clamp();
    EXPECT_EQ(a.m_dPos, 480);
    EXPECT_EQ(a.m_bAtLimit, 1);
}

TEST(ScrollAxis, AutomaticScrollingMovesByTenthsOfADotPerFrame) {
    sTestStage stage;
    stage.steps = 2;
    stage.columns = 100;
    cTestPlayScene scene(stage);
    cScrollAxis& a = scene.m_AxisX;
    a.m_dPos = 400;
    a.SetAutoScroll(1, 10);
    a.Step();
    EXPECT_DOUBLE_EQ(a.m_dPos, 400.5);
    a.Step();
    EXPECT_DOUBLE_EQ(a.m_dPos, 401);
    a.SetAutoScroll(0, 10);
    a.Step();
    EXPECT_DOUBLE_EQ(a.m_dPos, 401);
    EXPECT_EQ(a.m_bAutoOn, 0);
}

}  // namespace
}  // namespace t4test
