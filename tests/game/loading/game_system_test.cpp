/*
 * Checks how the game reads its system file. OldFile writes files of older data versions through
 * the record's own field list, LoadSystemForPlay reads them back, and the results are compared
 * field by field. The fixture's tests share the Game's model context, a temporary folder and a
 * recorder of message boxes. OldFile swaps the global g_DataVersion only while writing and puts it
 * back before returning, and Load empties g_System first. Other tests cover menu music past the
 * database, failed loads and the font-name table.
 */
#include <gtest/gtest.h>

#include "game/loading/game_context.h"
#include "game/loading/game_database.h"
#include "game/loading/game_system.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::ScriptedMessageBox;
using t4test::TempFolder;

namespace {

class GameSystem : public ::testing::Test {
protected:
    // The Game's context answers the table sizes from g_Database.
    GameSystem() : scope(&GameModelContext()) {}

    // A system file of an older version (204 to 500: no stock resets after a
    // death yet), written through the record's own field list of that version.
    static std::vector<uint8_t> OldFile(cEdSystem system, int version) {
        // cRecord::Save picks its fields by the global version, so the requested version stands in
        // only for the writing and the current one returns afterwards; other tests would otherwise
        // save with the old field list.
        const int32_t current = g_DataVersion;
        g_DataVersion = version;
        cRecordWriter out;
        // The version leads the file, ahead of the base record and the lists written after it.
        out.WriteInt32(version);
        system.cRecord::Save(out);
        SaveFlags(out, system.m_StockTargets);
        SaveRecordList(out, system.m_StatusItems);
        SaveInts(out, system.m_InitialLives);
        SaveInts(out, system.m_InfiniteLives);
        SaveRecordList(out, system.m_Ranking);
        for (auto* texts : {&system.m_Terms, &system.m_SeFiles}) {
            out.WriteInt32(texts->Size());
            for (const std::string& text : *texts) out.WriteString(text);
        }
        SaveInts(out, system.m_MenuBgm);
        SaveFlags(out, system.m_MenuBgmLoop);
        for (auto* menu : {&system.m_TitleMenu, &system.m_MapMenu, &system.m_OptionMenu}) SaveRecordList(out, *menu);
        SaveRecordList(out, system.m_IniKeys);
        g_DataVersion = current;
        return out.Bytes();
    }

    cEdSystem Load(const std::vector<uint8_t>& file) {
        folder.Write("data/System.dat", file);
        // Emptied first so that values left by an earlier load cannot make the field checks pass.
        g_System = cEdSystem();
        EXPECT_EQ(LoadSystemForPlay(), 1);
        return g_System;
    }

    cModelContextScope scope;
    TempFolder folder;
    ScriptedMessageBox boxes;
};

}  // namespace

TEST_F(GameSystem, StatusNumbersAndFontOfOldFiles) {
    cEdSystem source;
    source.m_nFont = 3;
    for (cEdSysItem& item : source.m_StatusItems) item.m_bShowNumber = 0;
    source.m_StatusItems[2].m_bShowNumber = 1;
    // Below 204 every status item reads as showing its number, whatever was saved; from 204 only
    // item 2 does, as saved. Below 205 the saved font 3 is dropped for kDefaultSystemFont, and at
    // 205 it is kept and names Roman.
    for (int version : {203, 204, 205}) {
        const cEdSystem system = Load(OldFile(source, version));
        for (int i = 0; i < kStatusItemCount; ++i)
            EXPECT_EQ(system.m_StatusItems[i].m_bShowNumber, version < 204 || i == 2 ? 1 : 0) << version << " " << i;
        EXPECT_EQ(system.m_nFont, version < 205 ? kDefaultSystemFont : 3) << version;
        EXPECT_STREQ(SystemFontName(system), version < 205 ? "ＭＳ Ｐゴシック" : "Roman") << version;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GameSystem, TheDroppedFieldOfVersion240) {
    cEdSystem source;
    source.m_bStoryRetry = source.m_bChallengeRetry = 0;  // held from 224 only
    source.m_bOldAutoScrollMoves = 0;
    g_DiscardInt = 12345;
    const std::vector<uint8_t> v240 = OldFile(source, 240);
    const std::vector<uint8_t> v220 = OldFile(source, 220);
    EXPECT_EQ(v240.size(), v220.size() + 3 * 4);  // the two retry flags and the dropped value
    // Equal records show that the 12 extra bytes of the 240 file leave no trace once read; the
    // retry flags were saved as 0 so the two loads can match.
    EXPECT_EQ(Load(v240), Load(v220));
    EXPECT_EQ(g_System.m_bOldAutoScrollMoves, 0);
}

TEST_F(GameSystem, MenuMusicPastTheDatabaseBecomesNone) {
    g_Database.m_vBgm.resize(3);
    cEdSystem source;
    source.m_MenuBgm = {3, 2, -1, 1};
    const cEdSystem system = Load(OldFile(source, 240));
    // With 3 tracks, 3 is one past the end and -1 is below it, so both become 0, while 2 and 1
    // stay as they are.
    EXPECT_EQ(system.m_MenuBgm, (std::vector<int32_t>{0, 2, 0, 1}));
}

TEST_F(GameSystem, AMissingOrDamagedFileChangesNothing) {
    g_System.m_GameTitle = "kept";
    // No file has been written yet, so this first load fails.
    EXPECT_EQ(LoadSystemForPlay(), 0);
    cEdSystem source;
    std::vector<uint8_t> file = OldFile(source, 240);
    // Halving cuts the file inside its later lists, so reading runs out of data.
    file.resize(file.size() / 2);
    folder.Write("data/System.dat", file);
    EXPECT_EQ(LoadSystemForPlay(), 0);
    EXPECT_EQ(g_System.m_GameTitle, "kept");
    // Each of the two failures shows one box, and both show the same text.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("data\\System.dat の読み込みに失敗…"));
    EXPECT_EQ(boxes.shown[1].text, boxes.shown[0].text);
}

TEST(GameSystemFont, NumbersOutsideTheTableGiveTheDefaultFont) {
    cEdSystem system;
    for (int font : {-1, kSystemFontCount + 1, 1000}) {
        system.m_nFont = font;
        EXPECT_STREQ(SystemFontName(system), "ＭＳ Ｐゴシック") << font;
    }
    // The index equal to kSystemFontCount still reads the table and gives its empty last entry,
    // while one past it falls back to the default font.
    system.m_nFont = kSystemFontCount;
    EXPECT_STREQ(SystemFontName(system), "");
    system.m_nFont = 0;
    EXPECT_STREQ(SystemFontName(system), "System");
}
