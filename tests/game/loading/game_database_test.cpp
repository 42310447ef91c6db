/*
 * Checks that the Game's path, extension and database-path tables return fixed strings, that the
 * newest versioned stage file is found, and how g_Database.LoadForPlay reads the ten tables that
 * cEdDatabase::SaveTables writes. The fixture turns CR stripping on for each test and puts the old
 * value back afterwards. Each load test first writes the tables, then edits or removes bytes, then
 * checks the return value, the message boxes shown and the tables' contents.
 */
#include <gtest/gtest.h>

#include "game/loading/game_database.h"
#include "game/loading/path_tables.h"
#include "lib/paths.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::ScriptedMessageBox;
using t4test::TempFolder;

namespace {

// The Game reads with CR stripping on (the database starts from its defaults,
// as the Game's records do for every test: tests/support/fresh_state.h).
class GameDatabase : public ::testing::Test {
protected:
    // The initializer reads g_StripCR before the body sets it, so stripCR holds the earlier value
    // and the destructor can restore it.
    GameDatabase() : stripCR(g_StripCR) { g_StripCR = true; }
    ~GameDatabase() override { g_StripCR = stripCR; }
    // Writes the ten tables of a database into data\database\.
    static void WriteTables(cEdDatabase& db) { ASSERT_TRUE(db.SaveTables("data\\database")); }

    bool stripCR;
    TempFolder folder;
    ScriptedMessageBox boxes;
};

}  // namespace

// Each row pairs an index with the exact string GamePath returns. Index 47 equals kGamePathCount
// and -1 is below zero, so both rows expect an empty string for an index out of range.
TEST(GamePaths, TablesInTheirOrder) {
    const struct {
        int index;
        const char* path;
    } rows[] = {
        {kPathData, "data\\"},
        {kPathDefault, "default\\"},
        {kPathOldStages, "data\\stg4\\old_ver\\"},
        {kPathWork, "data\\work\\"},
        {kPathEditConfig, "e_data\\EditConfig.dat"},
        {kPathPrjOption, "data\\PrjOption.dat"},
        {kPathPrjOptionDefault, "default\\PrjOption.dat"},
        {kPathCommonPalette, "data\\CommonPalette.cplt4"},
        {kPathCommonPaletteDefault, "default\\CommonPalette.cplt4"},
        {kPathGValInfo, "data\\GValInfo.dat"},
        {kPathGValInfoDefault, "default\\GValInfo.dat"},
        {kPathStageTemplate, "data\\stg4\\Default.stg4_***"},
        {kPathStageTemplateDefault, "default\\stg4\\Default.stg4_***"},
        {kPathWorldMap, "data\\WorldMap.dat"},
        {kPathWorldMapDefault, "default\\WorldMap.dat"},
        {15, "data\\database\\AnimeSet.dat"},
        {16, "default\\database\\AnimeSet.dat"},
        {25, "data\\database\\CharaEffect.dat"},
        {33, "data\\database\\Bgm.dat"},
        {34, "default\\database\\Bgm.dat"},
        {35, "data\\System.dat"},
        {kPathSystemDefault, "default\\System.dat"},
        {kPathStageSelectStem, "data\\stg4\\c"},
        {kPathRankingStory, "user_data\\story\\"},
        {kPathRankingChallenge, "user_data\\challenge\\"},
        {kPathRankingFree, "user_data\\free\\"},
        {kPathSaveSlotStem, "user_data\\story\\Story"},
        {kPathChallengeProgress, "user_data\\challenge\\Challenge.dat"},
        {kPathOption, "user_data\\Option.dat"},
        {kPathUserData, "user_data\\"},
        {kPathKeyConfig, "user_data\\KeyConfig.dat"},
        {46, "user_data\\Boot.dat"},
        {47, ""},
        {-1, ""},
    };
    EXPECT_EQ(kGamePathCount, 47);
    for (const auto& row : rows) EXPECT_STREQ(GamePath(row.index), row.path) << row.index;
    const char* const extensions[] = {"cplt4", "stg4", "plt4", "rkg", ""};
    // The loop includes i == kGameExtensionCount, so the last, empty entry checks the index one
    // past the table. With five entries this expects kGameExtensionCount to be 4.
    for (int i = 0; i <= kGameExtensionCount; ++i) EXPECT_STREQ(GameExtension(i), extensions[i]) << i;
    // The Game's database paths are the data\ entries, in table order.
    for (int t = 0; t < kDbTableCount; ++t) {
        const std::string path = GameDatabasePath(static_cast<eDbTable>(t));
        EXPECT_EQ(path, std::string("data\\database\\") + kDatabaseFileNames[t]);
        EXPECT_EQ(path, GamePath(15 + 2 * t));
    }
}

TEST(GamePaths, StageSelectFindsTheNewestVersion) {
    TempFolder folder;
    EXPECT_EQ(StageSelectFile(3), "data\\stg4\\c03-1.stg4");
    EXPECT_EQ(StageSelectFile(12), "data\\stg4\\c12-1.stg4");
    folder.Write("data/stg4/c03-1.stg4_120", std::vector<uint8_t>{0});
    folder.Write("data/stg4/c03-1.stg4_586", std::vector<uint8_t>{0});
    folder.Write("data/stg4/c04-1.stg4_999", std::vector<uint8_t>{0});
    std::string found;
    // Among the versions of c03-1.stg4, the largest suffix wins: 586 over 120. c04-1.stg4_999 has
    // a higher number but another base name, so it is not a candidate.
    ASSERT_TRUE(FindNewestVersionedFile(found, StageSelectFile(3), GameExtension(kExtStage)));
    EXPECT_EQ(found, "data\\stg4\\c03-1.stg4_586");
}

TEST_F(GameDatabase, AllTenTablesLoad) {
    cEdDatabase db;
    db.m_vCharaEffect[0].m_nKind = 5;  // the file says 5; entry 0 is always "no effect"
    db.m_vScrEffect[0].m_nKind = 7;
    // Entry 1 also holds kind 5, to show that only entry 0 is reset and other entries keep the
    // file's value.
    db.m_vCharaEffect[1].m_nKind = 5;
    db.m_vAnime.resize(1);  // fewer entries than the built-in table
    // These strings hold \r\n so that the read can show CR stripping: each \r\n comes back as \n.
    db.m_vPicture[1].m_strPath = "bmp\\a\r\nb.bmp";
    db.m_vAnimeSet[0].m_vAnime[2].m_strName = "飛\r\n行";  // nested records too
    db.m_vSound.resize(6);
    db.m_vBgm[1].m_strPath = "bgm\\b.mid";
    WriteTables(db);
    // A newer format is read with the current field list.
    std::vector<uint8_t> bgm = folder.Read("data/database/Bgm.dat");
    // Bytes 0 and 1 are overwritten low byte first with 600 (0x0258, so 0x58 then 0x02), a version
    // above the one that was written. The load must still succeed.
    bgm[0] = 600 & 0xFF;
    bgm[1] = 600 >> 8;
    folder.Write("data/database/Bgm.dat", bgm);

    EXPECT_EQ(g_Database.LoadForPlay(), 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(g_Database.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(g_Database.m_vScrEffect[0].m_nKind, 0);
    EXPECT_EQ(g_Database.m_vCharaEffect[1].m_nKind, 5);
    EXPECT_EQ(g_Database.m_vAnime.size(), 1u);
    EXPECT_EQ(g_Database.m_vSound.size(), 6u);
    EXPECT_EQ(g_Database.m_vBgm[1].m_strPath, "bgm\\b.mid");
    EXPECT_EQ(g_Database.m_vPicture[1].m_strPath, "bmp\\a\nb.bmp");
    EXPECT_THAT(g_Database.m_vAnimeSet[0].m_vAnime[2].m_strName, t4test::SjisEq("飛\n行"));
    // The working tables stay empty until the start-up copies them.
    EXPECT_TRUE(g_Database.m_vCharaEffectRev.empty());
    // Before CopyWorkingTables the Rev tables are empty; after it, each one compares equal to its
    // source.
    g_Database.CopyWorkingTables();
    EXPECT_EQ(g_Database.m_vCharaEffectRev, g_Database.m_vCharaEffect);
    EXPECT_EQ(g_Database.m_vScrEffectRev, g_Database.m_vScrEffect);
}

// Picture loads before Sound, and Sound before Bgm. Removing data\database\Sound.dat stops the
// load there: LoadForPlay returns 0, shows one box, and leaves later tables at the sizes
// g_Database started with.
TEST_F(GameDatabase, StopsAtTheFirstMissingTableWithoutTheFactoryCopy) {
    cEdDatabase db;
    db.m_vPicture.resize(5);
    db.m_vSound.resize(5);
    db.m_vBgm.resize(5);
    db.m_vCharaEffect[0].m_nKind = 5;
    WriteTables(db);
    // A full default\database copy exists, so the sizes checked below show that the load never
    // falls back to it.
    ASSERT_TRUE(db.SaveTables("default\\database"));
    ASSERT_TRUE(DeleteFileAt("data\\database\\Sound.dat"));

    EXPECT_EQ(g_Database.LoadForPlay(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("data\\database\\Sound.dat のロードに失敗！"));
    EXPECT_THAT(boxes.shown[0].caption, t4test::SjisEq("エラー"));
    EXPECT_EQ(g_Database.m_vPicture.size(), 5u);  // loaded before the failure
    EXPECT_EQ(g_Database.m_vSound.size(), 2u);    // the factory table is not read
    EXPECT_EQ(g_Database.m_vBgm.size(), 2u);      // nor anything after the failure
    EXPECT_EQ(g_Database.m_vCharaEffect[0].m_nKind, 5);  // no fix after a failure
    EXPECT_FALSE(folder.Exists("data/database/Sound.dat"));  // and nothing is written
}

// Cutting three bytes from the end makes the read fail with the same message as a missing file.
// m_vEffect stays equal to a default-constructed table.
TEST_F(GameDatabase, ADamagedTableFailsLikeAMissingOne) {
    cEdDatabase db;
    WriteTables(db);
    std::vector<uint8_t> effect = folder.Read("data/database/Effect.dat");
    effect.resize(effect.size() - 3);
    folder.Write("data/database/Effect.dat", effect);

    EXPECT_EQ(g_Database.LoadForPlay(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("data\\database\\Effect.dat のロードに失敗！"));
    EXPECT_EQ(g_Database.m_vEffect, cEdDatabase().m_vEffect);  // unchanged
}

// Tables in older versions are built by hand. Fields that a version lacks keep their defaults
// (m_nFlyShift 0, m_bGiant 0, m_nGiantScale 2), and the fields present come from the file.
TEST_F(GameDatabase, OldTableVersionsKeepTheDefaultsOfNewerFields) {
    cEdDatabase db;
    db.m_vCharaEffect.clear();  // an empty table still ends with its entry 0
    WriteTables(db);
    // Version 118: the sets hold no flying offset.
    Bytes sets;
    sets.i32(118).i32(2);
    for (int i = 0; i < 2; ++i) sets.i32(2).i32(5 + i).i32(9 + i).i32(1).str("set").i32(0);
    folder.Write("data/database/AnimeSet.dat", sets);
    // Version 171: no giant flag or scale.
    Bytes bitmaps;
    bitmaps.i32(171).i32(3);
    for (int i = 0; i < 3; ++i) bitmaps.i32(1).i32(1).i32(2).str("c").str("bmp\\c.bmp");
    folder.Write("data/database/Bmp_CharaExc.dat", bitmaps);

    ASSERT_EQ(g_Database.LoadForPlay(), 1);
    ASSERT_EQ(g_Database.m_vAnimeSet.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const cEdAnimeSet& set = g_Database.m_vAnimeSet[i];
        EXPECT_EQ(set.m_nInvincibleShift, 5 + i);
        EXPECT_EQ(set.m_nBlockShift, 9 + i);
        EXPECT_EQ(set.m_nFlyShift, 0);
        EXPECT_EQ(set.m_vAnime.size(), 4u);
    }
    ASSERT_EQ(g_Database.m_vBmpCharaExc.size(), 3u);
    for (const cEdBmpCharaExc& bitmap : g_Database.m_vBmpCharaExc) {
        EXPECT_EQ(bitmap.m_strPath, "bmp\\c.bmp");
        EXPECT_EQ(bitmap.m_bGiant, 0);
        EXPECT_EQ(bitmap.m_nGiantScale, 2);
    }
    ASSERT_EQ(g_Database.m_vCharaEffect.size(), 1u);
    // The table was saved empty, yet it loads with one entry, whose kind is the reset value 0.
    EXPECT_EQ(g_Database.m_vCharaEffect[0].m_nKind, 0);
}
