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
    ASSERT_EQ(loaded.m_Database.m_vBgm.size(), 6u);
    EXPECT_EQ(loaded.m_Database.m_vBgm[5].m_strPath, "bgm\\Stage.mid");
    EXPECT_EQ(loaded.m_Database.m_vBgm[5].m_strName, "Stage");
    EXPECT_EQ(loaded.m_Database.m_vBgm[5].m_bNameIsFile, 1);
    for (int i = 0; i < kMenuBgmCount; ++i) {
        EXPECT_EQ(loaded.m_System.m_MenuBgm[i], 1 + i);
        EXPECT_EQ(loaded.m_System.m_MenuBgmLoop[i], 1);
    }
    EXPECT_EQ(loaded.m_Database.m_vBgm[loaded.m_System.m_MenuBgm[0]].m_strPath, "bgm\\Title.mid");
    for (const std::string& name : t4test::ProjectFileNames())
        EXPECT_EQ(folder.Read("data/" + name), folder.Read("default/" + name)) << name;
}

TEST(FactoryProject, HoldsTheNewStageTemplateAtTheCurrentVersion) {
    TempFolder folder;
    cProjectFiles factory;
    ASSERT_TRUE(SaveFactoryStageTemplate("default", factory));
    cModelContextScope scope(&factory);
    cEdStage stage;
    ASSERT_TRUE(LoadRecordFile(stage, "default\\stg4\\Default.stg4_586"));
    EXPECT_EQ(stage.m_Width, 20);
    EXPECT_EQ(stage.m_Height, 15);
    // A stage palette of a placeholder and one entry per kind.
    EXPECT_EQ(stage.m_PaletteBlocks.size(), 2u);
    EXPECT_EQ(stage.m_PaletteCharas.size(), 2u);
    EXPECT_EQ(stage.m_PaletteItems.size(), 2u);
}
