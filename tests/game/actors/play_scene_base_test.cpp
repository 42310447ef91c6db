/*
 * Tests of the play scene base: the test scene sets itself as g_pPlayScene for its lifetime and
 * restores the one before it, stage variables reach index 255, auto-scroll is set in tenths of a
 * dot per frame, cells are indexed by the row pitch, and the mark and overlay surfaces follow the
 * stretch setting.
 */
#include "game/actors/play_scene_base.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/actors/graphic_cells.h"
#include "game/video/dd_state.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/support/test_support.h"

using t4test::cTestPlayScene;

namespace {

TEST(PlaySceneBase, TheTestSceneIsThePlaySceneForItsScope) {
    EXPECT_EQ(g_pPlayScene, nullptr);
    {
        cTestPlayScene outer;
        {
            cTestPlayScene inner;
            EXPECT_EQ(g_pPlayScene, &inner);
        }
        // Ending the inner scene restores the outer one rather than clearing the global.
        EXPECT_EQ(g_pPlayScene, &outer);
    }
    EXPECT_EQ(g_pPlayScene, nullptr);
}

TEST(PlaySceneBase, StageVariablesHoldS255) {
    t4test::CloseHookCounter closes;
    cTestPlayScene scene;
    scene.m_vStageVars.At(255) = 7;
    EXPECT_EQ(scene.m_vStageVars.Size(), 256);
    // Writing the last variable fires no close hook.
    EXPECT_EQ(closes.count, 0);
}

TEST(PlaySceneBase, AutoScrollIsInTenthsOfADotPerFrame) {
    cTestPlayScene scene({2, 0.4, 20, 15});
    scene.m_AxisX.SetAutoScroll(1, 10);
    // 10 tenths make 1 dot a frame, which comes out here as 0.5 a step.
    EXPECT_EQ(scene.m_AxisX.m_dAutoSpeed, 0.5);
    EXPECT_EQ(scene.m_AxisX.m_bAutoOn, 1);
    EXPECT_TRUE(scene.m_AxisX.IsMoving());
    scene.m_AxisX.SetAutoScroll(0, 10);
    EXPECT_EQ(scene.m_AxisX.m_dAutoSpeed, 0);
    EXPECT_EQ(scene.m_AxisX.m_bAutoOn, 0);
}

TEST(PlaySceneBase, CellIndexFollowsTheRowPitch) {
    cTestPlayScene scene({1, 0.4, 20, 15});  // rows of 64 cells (20 + 19 needs 6 bits)
    EXPECT_EQ(scene.m_AxisX.m_nPitchShift, 6);
    // The index is x plus the row shifted by the pitch: 3 + (2 << 6) = 131, and row -1 gives 3 -
    // 64.
    EXPECT_EQ(scene.CellIndex(3, 2), 3 + 128);
    EXPECT_EQ(scene.CellIndex(3, -1), 3 - 64);
    // Out-of-range coordinates give INT_MAX rather than a wrapped index.
    EXPECT_EQ(scene.CellIndex(INT_MAX, INT_MAX), INT_MAX);
}

TEST(PlaySceneBase, MarkAndOverlaySurfacesFollowTheSurfaceSet) {
    std::vector<DDSURFACEDATA> slots(69);
    lpSystemSD = slots.data();
    nSystemCount = 69;
    cTestPlayScene scene;
    scene.SelectMarkSurfaces();
    EXPECT_EQ(scene.m_pMarkSurface, &slots[44]);
    EXPECT_EQ(scene.m_pOverlaySurface, &slots[68]);
    // Stretched video picks the slots one lower: 43 and 67 instead of 44 and 68.
    g_VideoStretch = true;
    scene.SelectMarkSurfaces();
    EXPECT_EQ(scene.m_pMarkSurface, &slots[43]);
    EXPECT_EQ(scene.m_pOverlaySurface, &slots[67]);
    g_VideoStretch = false;
    // The stretch flag and the surface table are process-wide, so both are put back before the
    // test ends.
    lpSystemSD = nullptr;
    nSystemCount = 0;
}

}  // namespace
