// The factory project as make_default writes it: the model's defaults with
// the names of the generated sound effects and music, and the new-stage
// template.
#include <gtest/gtest.h>

#include "model/project_files.h"
#include "model/stage.h"
#include "tests/model/project_files_fixture.h"
#include "tests/support/test_support.h"
#include "tools/factory_media.h"
#include "tools/factory_stage.h"

using t4test::TempFolder;

// Saves the factory project with its generated media names into default only. The following Load
// therefore finds no data folder, and the final loop expects every project file in data to match
// its copy in default byte for byte.
TEST(FactoryProject, NamesTheGeneratedMediaAndRebuildsAMissingDataFolder) {
    TempFolder folder;
    cProjectFiles factory;
    AddFactoryMedia(factory.m_System, factory.m_Database);
    ASSERT_TRUE(factory.SaveTo("default"));

    cProjectFiles loaded;
    loaded.Load();
    EXPECT_TRUE(loaded == factory);
    // The system sounds and the menu music name the generated files.
    EXPECT_EQ(loaded.m_System.m_SeFiles[1], "wave\\Decide.wav");
    EXPECT_EQ(loaded.m_System.m_SeFiles[16], "wave\\Ranking.wav");
    ASSERT_EQ(loaded.m_Database.m_vBgm.size(), 7u);
    EXPECT_EQ(loaded.m_Database.m_vBgm[6].m_strPath, "bgm\\Boss.mid");
    ASSERT_EQ(loaded.m_Database.m_vSound.size(), 5u);
    EXPECT_EQ(loaded.m_Database.m_vSound[1].m_strPath, "wave\\Jump.wav");
    EXPECT_EQ(loaded.m_Database.m_vBgm[5].m_strPath, "bgm\\Stage.mid");
    EXPECT_EQ(loaded.m_Database.m_vBgm[5].m_strName, "Stage");
    EXPECT_EQ(loaded.m_Database.m_vBgm[5].m_bNameIsFile, 1);
    // Each menu slot i points at tune 1 + i and loops, so slot 0 reaches m_vBgm[1], which must be
    // Title.mid.
    for (int i = 0; i < kMenuBgmCount; ++i) {
        EXPECT_EQ(loaded.m_System.m_MenuBgm[i], 1 + i);
        EXPECT_EQ(loaded.m_System.m_MenuBgmLoop[i], 1);
    }
    EXPECT_EQ(loaded.m_Database.m_vBgm[loaded.m_System.m_MenuBgm[0]].m_strPath, "bgm\\Title.mid");
    for (const std::string& name : t4test::ProjectFileNames())
        EXPECT_EQ(folder.Read("data/" + name), folder.Read("default/" + name)) << name;
}

namespace {

// Whether every palette reference of the entries lies inside its list.
template <class T>
bool RefsInside(const cSafeVector<T>& entries, int commonSize, int stageSize) {
    // Checks each common reference against commonSize and each stage reference against stageSize;
    // other kinds pass unchecked, and an empty list yields true.
    for (const T& e : entries) {
        if (e.m_PaletteKind == kPaletteCommon && !IndexInList(e.m_PaletteIndex, commonSize)) return false;
        if (e.m_PaletteKind == kPaletteStage && !IndexInList(e.m_PaletteIndex, stageSize)) return false;
    }
    return true;
}

// Counts the charas in the chara layer for which IsHero holds, so the tests can expect zero or
// exactly one hero.
int Heroes(const cEdStage& stage) {
    int heroes = 0;
    for (const cEdChara& chara : stage.m_CharaLayer) heroes += chara.IsHero() ? 1 : 0;
    return heroes;
}

}  // namespace

TEST(FactoryProject, TheNewStageTemplateLoadsAndSavesToTheSameBytes) {
    TempFolder folder;
    cProjectFiles factory;
    ASSERT_TRUE(factory.SaveTo("default"));
    ASSERT_TRUE(SaveFactoryStageTemplate("default", factory));
    // Makes factory the model context for the template load and the resave below.
    cModelContextScope scope(&factory);
    cEdStage stage;
    ASSERT_TRUE(LoadRecordFile(stage, "default\\stg4\\Default.stg4_586"));
    EXPECT_EQ(stage.m_Width, 20);
    EXPECT_EQ(stage.m_Height, 15);
    EXPECT_EQ(stage.m_UndoDepth, 1);
    ASSERT_EQ(stage.Save("default\\stg4\\Again.stg4_586"), 1);
    EXPECT_EQ(folder.Read("default/stg4/Again.stg4_586"), folder.Read("default/stg4/Default.stg4_586"));

    // The stage palette copies the common palette; the ground is common block
    // 1, placed from the common palette (a new stage made from the template
    // may take another stage palette).
    EXPECT_EQ(stage.m_PaletteBlocks.size(), factory.m_Palette.m_Blocks.size());
    for (int x = 0; x < stage.m_Width; ++x) {
        // Row 14 is the last row of the 15-row stage; each of its 20 cells must be common block 1.
        const cEdBlock& ground = stage.m_BlockLayer[static_cast<std::size_t>(stage.CellIndex(x, 14))];
        EXPECT_TRUE(ground.InUse()) << x;
        EXPECT_EQ(ground.m_PaletteKind, kPaletteCommon) << x;
        EXPECT_EQ(ground.m_PaletteIndex, 1) << x;
    }
    // Only the sizes of the common and stage lists reach RefsInside, so each call checks one
    // palette or layer against the lists of its own kind.
    const auto inside = [&](const auto& entries, const auto& common, const auto& own) {
        return RefsInside(entries, common.Size(), own.Size());
    };
    const cEdCommonPalette& c = factory.m_Palette;
    EXPECT_TRUE(inside(stage.m_PaletteBlocks, c.m_Blocks, stage.m_PaletteBlocks));
    EXPECT_TRUE(inside(stage.m_BlockLayer, c.m_Blocks, stage.m_PaletteBlocks));
    EXPECT_TRUE(inside(stage.m_PaletteCharas, c.m_Charas, stage.m_PaletteCharas));
    EXPECT_TRUE(inside(stage.m_CharaLayer, c.m_Charas, stage.m_PaletteCharas));
    EXPECT_TRUE(inside(stage.m_PaletteItems, c.m_Items, stage.m_PaletteItems));
    EXPECT_TRUE(inside(stage.m_ItemLayer, c.m_Items, stage.m_PaletteItems));
    EXPECT_EQ(Heroes(stage), 0) << "the factory palette has no player chara";
}

// Sets m_Control to 0 on common chara 3 and expects MakeFactoryStage to place it as the single
// hero at cell (2, 13), just above the ground row, with a common-palette reference to index 3 and
// its name.
TEST(FactoryProject, APlayerCharaOfThePaletteStandsAsTheHero) {
    cProjectFiles project;
    project.m_Palette.m_Charas.resize(4);
    project.m_Palette.m_Charas[3].m_GraphicNo = 5;
    project.m_Palette.m_Charas[3].m_Control = 0;
    project.m_Palette.m_Charas[3].m_Name = "hero";
    const cEdStage stage = MakeFactoryStage(project);
    EXPECT_EQ(Heroes(stage), 1);
    const cEdChara& hero = stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(2, 13))];
    EXPECT_TRUE(hero.IsHero());
    EXPECT_EQ(hero.m_Name, "hero");
    EXPECT_EQ(hero.m_PaletteKind, kPaletteCommon);
    EXPECT_EQ(hero.m_PaletteIndex, 3);
}
