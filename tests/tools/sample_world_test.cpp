// The sample game of the factory project: every file loads under the
// Editor's rules without a message and saves to the same bytes, every stage
// loads in the Game with one hero, and every stage the world map, a series
// or the challenge list names exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/loading/game_context.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "game/loading/game_system.h"
#include "lib/paths.h"
#include "lib/str_util.h"
#include "model/project_files.h"
#include "model/stage.h"
#include "tests/model/project_files_fixture.h"
#include "tests/support/test_support.h"
#include "tools/sample_world.h"

using t4test::ScriptedMessageBox;
using t4test::TempFolder;

namespace {

const char* const kStageNames[] = {"w1-1", "w1-2", "w2-1", "w3-1", "c01-1", "c02-1", "c03-1", "c04-1"};

std::string StageFile(const std::string& folder, const std::string& name) {
    return folder + "/stg4/" + name + StrPrintf(".stg4_%03d", static_cast<int>(kCurrentDataVersion));
}

// Writes the sample as make_default does.
void WriteSample(const std::string& folder) {
    cProjectFiles project;
    sample::BuildSampleProject(project);
    std::vector<std::string> failed;
    ASSERT_TRUE(sample::SaveSampleWorld(folder, project, &failed)) << (failed.empty() ? "" : failed[0]);
}

bool NewestExists(const std::string& base) {
    std::string found;
    return FindNewestVersionedFile(found, base, "stg4");
}

int Heroes(const cEdStage& stage) {
    int heroes = 0;
    for (const cEdChara& chara : stage.m_CharaLayer) heroes += chara.IsHero() ? 1 : 0;
    return heroes;
}

}  // namespace

TEST(SampleWorld, EveryFileLoadsUnderTheEditorsRulesAndSavesToTheSameBytes) {
    TempFolder folder;
    ScriptedMessageBox boxes;
    WriteSample("default");

    // The Editor's load: data is missing, so every file comes from default
    // and is written to data as loaded.
    cProjectFiles loaded;
    loaded.Load();
    EXPECT_TRUE(boxes.shown.empty());
    for (const std::string& name : t4test::ProjectFileNames())
        EXPECT_EQ(folder.Read("data/" + name), folder.Read("default/" + name)) << name;
    EXPECT_EQ(loaded.m_System.m_GameTitle, sample::kGameTitle);

    cModelContextScope scope(&loaded);
    ASSERT_TRUE(CreateFolders("again\\stg4"));
    for (const char* name : kStageNames) {
        cEdStage stage;
        ASSERT_TRUE(LoadRecordFile(stage, StageFile("default", name))) << name;
        ASSERT_EQ(stage.Save(StageFile("again", name)), 1) << name;
        EXPECT_EQ(folder.Read(StageFile("again", name)), folder.Read(StageFile("default", name))) << name;
        EXPECT_EQ(Heroes(stage), 1) << name;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(SampleWorld, EveryStageLoadsInTheGameWithOneHero) {
    TempFolder folder;
    ScriptedMessageBox boxes;
    WriteSample("data");
    cGameRulesScope rules;
    ResetGameRecords();
    ASSERT_EQ(g_Database.LoadForPlay(), 1);
    ASSERT_EQ(LoadSystemForPlay(), 1);
    ASSERT_EQ(LoadGameCommonPalette(), 1);
    ASSERT_EQ(LoadGameWorldMap(), 1);
    for (const char* name : kStageNames) {
        ASSERT_EQ(LoadStageFile(std::string("data\\stg4\\") + name + ".stg4", true, &g_StageSettings), 1) << name;
        EXPECT_EQ(Heroes(g_LoadedStage), 1) << name;
        EXPECT_EQ(g_StageSettings.m_TimeLimit, 300) << name;
    }
    EXPECT_TRUE(boxes.shown.empty());
    ResetGameRecords();
}

TEST(SampleWorld, EveryStageItNamesExists) {
    TempFolder folder;
    WriteSample("data");
    cProjectFiles project;
    project.Load();
    int worlds = 0;
    for (const cEdWorldEvent& event : project.m_WorldMap.m_vEvent)
        for (const cEdWorldEventEntry& page : event.m_vEntry) {
            if (page.m_nKind != 0) continue;
            ++worlds;
            EXPECT_TRUE(NewestExists(page.m_strStageFile)) << page.m_strStageFile;
            // The series goes on while "-2", "-3"... exist; the first stage is "-1".
            ASSERT_GE(page.m_strStageFile.size(), 7u);
            EXPECT_EQ(page.m_strStageFile.substr(page.m_strStageFile.size() - 7), "-1.stg4");
        }
    EXPECT_EQ(worlds, 3);
    EXPECT_TRUE(NewestExists("data\\stg4\\w1-2.stg4"));
    ASSERT_EQ(project.m_System.m_nWorldCount, 4);
    for (int n = 1; n <= project.m_System.m_nWorldCount; ++n)
        EXPECT_TRUE(NewestExists(StrPrintf("data\\stg4\\c%02d-1.stg4", n))) << n;
}
