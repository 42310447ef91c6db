/*
 * Exercises cProjectFiles as a whole: saving a folder that holds every project file, loading from
 * "data" with the copies in "default" filling in what is missing, and round-tripping a filled
 * project byte for byte. It also checks that a save lists the files it could not write, and that
 * data files which are links leading out of the folder are neither read nor written through.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/project_files.h"
#include "platform/os/files.h"
#include "tests/model/project_files_fixture.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::TempFolder;

namespace {

// A project with something in every file.
void Fill(cProjectFiles& p) {
    p.m_Vars[1].m_strName = "体力";
    // Entry 1 is named before the resize, so the name must survive growing the list to 300.
    p.m_Vars.resize(300);
    p.m_Database.m_vBgm.resize(4);
    p.m_Database.m_vBgm[3].m_strPath = "bgm\\title.ogg";
    p.m_Database.m_vAnime[1].m_vPattern.resize(3);
    p.m_Database.m_vSwordType[0].m_vPos[0].m_nShiftX = -12;
    p.m_Database.m_vCharaEffect.resize(4);
    p.m_Database.m_vCharaEffect[3].m_nKind = 12;
    p.m_System.m_GameTitle = "テスト";
    p.m_System.m_MenuBgm[0] = 3;
    // Stored paths use backslash separators.
    p.m_System.m_IniKeys[kIniFreeStage].m_Value = "data\\stg4\\a.stg4_586";
    p.m_Option.m_GamePath = "Game";
    p.m_Option.m_DefChara.m_Name = "ひな形";
    p.m_Palette.m_Blocks.resize(5);
    p.m_Palette.m_Blocks[4].m_GraphicNo = 7;
    p.m_Palette.m_Blocks[4].m_Name = "壁";
    p.m_Palette.m_Charas.resize(3);
    p.m_Palette.m_Charas[2].m_GraphicNo = 2;
    p.m_WorldMap.SetSize(40, 20);
    p.m_WorldMap.Cell(30, 18) = 6;
    cEdWorldEvent event = p.m_WorldMap.m_vEventTemplate[0];
    event.m_vEntry[0].m_strStageFile = "data\\stg4\\w1.stg4_586";
    p.m_WorldMap.AssignWorldNumbers(event, nullptr);
    p.m_WorldMap.PlaceEvent(event, 3, 4);
}

}  // namespace

TEST(ProjectFiles, HoldsEveryFileAndRebuildsAMissingDataFolder) {
    TempFolder folder;
    cProjectFiles factory;
    // What is saved to "default" serves as the factory copy that Load falls back on.
    ASSERT_TRUE(factory.SaveTo("default"));
    for (const std::string& name : t4test::ProjectFileNames()) EXPECT_TRUE(folder.Exists("default/" + name)) << name;

    // The common palette holds two entries per list, entry 1 the template record.
    EXPECT_EQ(factory.m_Palette.m_Blocks.size(), 2u);
    EXPECT_TRUE(factory.m_Palette.m_Items[1] == factory.m_Option.m_DefItem);
    // Entry 0 of the effect tables is the none entry in the factory files too.
    EXPECT_EQ(factory.m_Database.m_vScrEffect[0].m_nKind, 0);

    // No data folder exists yet, so Load must build one whose files match the factory files byte
    // for byte.
    EXPECT_FALSE(folder.Exists("data"));
    cProjectFiles loaded;
    // Clearing the variables first shows that Load fills them in rather than keeping what the
    // constructor made.
    loaded.m_Vars.clear();
    loaded.Load();
    EXPECT_TRUE(loaded == factory);
    for (const std::string& name : t4test::ProjectFileNames())
        EXPECT_EQ(folder.Read("data/" + name), folder.Read("default/" + name)) << name;
}

TEST(ProjectFiles, WholeProjectRoundTrip) {
    TempFolder folder;
    cProjectFiles project;
    Fill(project);
    ASSERT_TRUE(project.SaveTo("data"));

    cProjectFiles loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_Vars.size(), 300u);
    EXPECT_EQ(loaded.m_System.m_MenuBgm[0], 3);  // within the loaded music table
    EXPECT_EQ(loaded.m_WorldMap.Cell(30, 18), 6);
    EXPECT_THAT(loaded.m_Palette.m_Blocks[4].m_Name, t4test::SjisEq("壁"));
    EXPECT_TRUE(loaded.m_Database == project.m_Database);
    EXPECT_TRUE(loaded.m_System == project.m_System);
    EXPECT_TRUE(loaded.m_Option == project.m_Option);
    EXPECT_TRUE(loaded.m_WorldMap == project.m_WorldMap);
    EXPECT_TRUE(loaded == project);

    // Saving what was loaded gives the same bytes as the first save.
    ASSERT_TRUE(loaded.SaveTo("again"));
    for (const std::string& name : t4test::ProjectFileNames())
        EXPECT_EQ(folder.Read("again/" + name), folder.Read("data/" + name)) << name;
}

TEST(ProjectFiles, DataFilesThatOpenAreKept) {
    TempFolder folder;
    cProjectFiles factory;
    ASSERT_TRUE(factory.SaveTo("default"));
    cProjectFiles project;
    project.m_System.m_GameTitle = "自作";
    ASSERT_TRUE(CreateFolder("data"));
    // Only System.dat is placed in data; Load reads it, leaves its bytes as they were, and adds
    // the missing files such as WorldMap.dat.
    ASSERT_EQ(project.m_System.Save("data\\System.dat"), 1);
    const std::vector<uint8_t> system = folder.Read("data/System.dat");

    cProjectFiles loaded;
    loaded.Load();
    EXPECT_THAT(loaded.m_System.m_GameTitle, t4test::SjisEq("自作"));
    EXPECT_EQ(folder.Read("data/System.dat"), system);
    EXPECT_TRUE(folder.Exists("data/WorldMap.dat"));
}

TEST(ProjectFiles, SaveReportsTheFilesItCannotWrite) {
    TempFolder folder;
    folder.Write("blocked", std::vector<uint8_t>{1});  // a file where the folder should be
    cProjectFiles project;
    std::vector<std::string> failed;
    EXPECT_FALSE(project.SaveTo("blocked", &failed));
    // Each file of the project appears in the list of failures.
    EXPECT_EQ(failed.size(), t4test::ProjectFileNames().size());
}

// The project's files are reached through the program folder, whose contents
// a downloaded project controls: a data file that is a link leading out of
// the folder (to a file, or dangling) is neither read nor written through;
// the load takes the factory copy and nothing outside changes or appears.
TEST(ProjectFiles, LinksLeadingOutAreNeitherReadNorWrittenThrough) {
    TempFolder folder;
    t4test::OutsideFolder outside;
    cProjectFiles factory;
    ASSERT_TRUE(factory.SaveTo("default"));
    cProjectFiles project;
    Fill(project);
    ASSERT_TRUE(project.SaveTo(outside.Path()));  // what the links lead to: a whole project
    ASSERT_TRUE(factory.SaveTo("data"));
    const std::string systemOutside = outside.Path() + "/System.dat";
    auto read = [](const std::string& native) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(platform::ReadWholeFile(native, bytes)) << native;
        return bytes;
    };
    const std::vector<uint8_t> systemBytes = read(systemOutside);
    for (const char* name : {"System.dat", "GValInfo.dat", "database/Sound.dat"})
        ::unlink(folder.Full(std::string("data/") + name).c_str());
    // System.dat links to an existing file outside, GValInfo.dat to a file in a folder made only
    // afterwards, and Sound.dat to a file that is then removed, so the link dangles.
    ASSERT_EQ(::symlink(systemOutside.c_str(), folder.Full("data/System.dat").c_str()), 0);
    ASSERT_EQ(::symlink((outside.Path() + "/new/GValInfo.dat").c_str(), folder.Full("data/GValInfo.dat").c_str()), 0);
    ASSERT_EQ(::symlink((outside.Path() + "/Sound.dat").c_str(), folder.Full("data/database/Sound.dat").c_str()), 0);
    ::unlink((outside.Path() + "/Sound.dat").c_str());
    ::mkdir((outside.Path() + "/new").c_str(), 0755);

    t4test::ScriptedMessageBox boxes;
    cProjectFiles loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.m_System == factory.m_System);  // not the one outside
    std::vector<std::string> failed;
    loaded.SaveTo("data", &failed);
    // Each of the three links is reported as unwritten, the outside System.dat keeps its bytes,
    // and no GValInfo.dat or Sound.dat appears outside.
    EXPECT_EQ(failed.size(), 3u);
    EXPECT_EQ(read(systemOutside), systemBytes);
    EXPECT_FALSE(platform::FileExists(outside.Path() + "/new/GValInfo.dat"));
    EXPECT_FALSE(platform::FileExists(outside.Path() + "/Sound.dat"));
}
