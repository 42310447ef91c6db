// Points of the stage and the common palette that the Game relies on: values
// that play divides by, the first hero, and the references a palette written
// on its own keeps.
#include <gtest/gtest.h>

#include "model/common_palette.h"
#include "model/stage.h"
#include "record_io.h"
#include "tests/support/test_support.h"

using t4test::cTestContext;

TEST(StageHooks, ValidationKeepsDivisorsPositive) {
    cTestContext context;
    cEdStage stage;
    stage.m_HitLevel = 0;
    stage.m_FrameRate = -5;
    stage.m_ShotPrecision = -1;
    stage.Validate();
    EXPECT_EQ(stage.m_HitLevel, 1);
    EXPECT_EQ(stage.m_HitSteps, 1);
    EXPECT_EQ(stage.m_FrameRate, 1);
    EXPECT_EQ(stage.m_ShotPrecision, 0);
    stage.m_HitLevel = 15;
    stage.m_ShotPrecision = 3;
    stage.Validate();
    EXPECT_EQ(stage.m_HitSteps, 5);
    EXPECT_EQ(stage.m_ShotPrecision, 3);
    // A damaged file's level beyond the offered ones: steps and limits stay in range.
    stage.m_HitLevel = 1526726666;
    stage.Validate();
    EXPECT_EQ(stage.m_HitLevel, 19);
    EXPECT_EQ(stage.m_HitSteps, 9);
}

TEST(StageHooks, FirstHeroInRowOrder) {
    cTestContext context;
    cEdStage stage;
    EXPECT_EQ(stage.FindHeroIndex(), -1);
    EXPECT_FALSE(stage.HasHero());
    cEdChara hero;
    hero.m_GraphicNo = 1;
    hero.m_Control = 0;
    stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(2, 3))] = hero;
    stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(9, 1))] = hero;
    EXPECT_EQ(stage.FindHeroIndex(), stage.CellIndex(9, 1));
    EXPECT_EQ(stage.FindHero(), std::make_pair(9, 1));
    EXPECT_TRUE(stage.HasHero());
}

TEST(CommonPaletteHooks, APaletteWrittenOnItsOwnKeepsItsReferences) {
    t4test::TempFolder folder;
    // The program's context has no common palette of its own.
    cTestContext context;
    cEdCommonPalette palette;
    palette.m_Charas.assign(4, cEdChara());
    palette.m_Charas[2].m_PaletteKind = kPaletteCommon;
    palette.m_Charas[2].m_PaletteIndex = 3;
    ASSERT_EQ(palette.Save("p.cplt4"), 1);
    cEdCommonPalette back;
    ASSERT_EQ(back.Load("p.cplt4"), 1);
    const cSafeVector<cEdChara>& charas = back.m_Charas;
    EXPECT_EQ(charas[2].m_PaletteKind, kPaletteCommon);
    EXPECT_EQ(charas[2].m_PaletteIndex, 3);
}
