/*
 * Tests how cEdSystem builds its defaults, saves and reads back System.dat, upgrades files of
 * older versions and repairs lists of the wrong length. cSystemFixture::File writes a file for a
 * chosen version in the order the loader expects. That order is the version, then the count of
 * scalars kSystemRows holds at that version, then those scalars, then the lists, each gated by the
 * version it first appears in. ReadSystem writes those bytes and loads them back. cMusicContext
 * reports a music table of three rows, and saving and loading check menu music against that size.
 */
#include <gtest/gtest.h>

#include "model/model_context.h"
#include "model/system_data.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::TempFolder;

namespace {

// The scalar fields of the system record as files of each version hold them:
// first version, first version without it (0: still held), bytes.
struct cRow {
    int from;
    // Exclusive bound: a row {221, 260} is held by versions 221 through 259 and not by 260.
    int until;
    int width;
};
// The table has 37 rows, and 36 of them are held at version 586; only {221, 260} is not. Those 36
// match the count Registry(586) reports and the count every save writes.
const cRow kSystemRows[] = {
    {185, 0, 4}, {0, 0, 4},   {0, 0, 4},   {0, 0, 4},   {205, 0, 4}, {170, 0, 4}, {113, 0, 4}, {184, 0, 4},
    {157, 0, 4}, {0, 0, 4},   {191, 0, 4}, {191, 0, 4}, {0, 0, 4},   {0, 0, 4},   {167, 0, 4}, {167, 0, 4},
    {188, 0, 4}, {224, 0, 4}, {167, 0, 4}, {167, 0, 4}, {188, 0, 4}, {224, 0, 4}, {188, 0, 4}, {192, 0, 4},
    {187, 0, 4}, {187, 0, 1}, {187, 0, 1}, {187, 0, 1}, {214, 0, 4}, {221, 260, 4}, {261, 0, 4}, {272, 0, 4},
    {287, 0, 4}, {515, 0, 4}, {289, 0, 4}, {525, 0, 4}, {555, 0, 4},
};

// True when the version lies in [from, until), with until 0 meaning the row never stops. Example:
// {221, 260} holds at 240 but not at 220 or 260, while {185, 0} holds from 185 onwards.
bool Holds(const cRow& row, int version) { return version >= row.from && (row.until == 0 || version < row.until); }

struct cIniRow {
    int kind;
    std::string key;
    int value;
};

// The lists of a hand-made system file; every scalar holds `scalar`.
struct cSystemFixture {
    // Every held scalar is written with this value, so a field that reads 7 after a load came from
    // the file, and any other value came from the upgrade.
    int scalar = 7;
    std::vector<int> stock = std::vector<int>(25, 0);
    std::vector<int> stockReset = std::vector<int>(25, 0);
    int statusItems = 5;
    std::vector<int> lives = {3, 3, 3, 3};
    std::vector<int> infinite = {0, 0, 0, 0};
    int rankings = 4;
    // Twenty-eight terms suit current files. The old-version tests shrink the list to 21, and the
    // loader fills the rest.
    std::vector<std::string> terms = std::vector<std::string>(28, "t");
    int seFiles = 17;
    std::vector<int> menuBgm = {0, 0, 0, 0};
    std::vector<int> menuBgmLoop = {0, 0, 0, 0};
    int titleMenu = 7, mapMenu = 4, optionMenu = 6;
    // Empty by default; tests that need particular ini rows fill it in.
    std::vector<cIniRow> ini;

    Bytes File(int version) const {
        Bytes b;
        b.i32(version);
        int held = 0;
        // The count is written before the values, so the held rows are counted first in a separate
        // pass.
        for (const cRow& row : kSystemRows) held += Holds(row, version);
        b.i32(held);
        for (const cRow& row : kSystemRows) {
            if (!Holds(row, version)) continue;
            // One-byte rows are written as a single byte; every other row is written as four.
            if (row.width == 1)
                b.i8(scalar);
            else
                b.i32(scalar);
        }
        b.i32(1).str("title");
        Flags(b, stock);
        // The list of stock resets after death exists only from version 501; older files leave the
        // built-in flags.
        if (version >= 501) Flags(b, stockReset);
        b.i32(statusItems);
        for (int i = 0; i < statusItems; ++i) {
            // From version 204 each status item declares four leading ints instead of three, and
            // the extra one is written as 0. The StatusItems test reads that extra 0 as
            // m_bShowNumber and the 2 as m_nDigits.
            b.i32(version >= 204 ? 4 : 3).i32(1).i32(0).i32(2);
            if (version >= 204) b.i32(0);
            b.i32(1).str("item");
        }
        Ints(b, lives);
        if (version >= 191) Ints(b, infinite);
        if (version >= 186) {
            b.i32(rankings);
            // Each ranking entry is four ints followed by five one-byte flags.
            for (int i = 0; i < rankings; ++i) b.i32(1).i32(1).i32(0).i32(5).i8(1).i8(0).i8(1).i8(0).i8(1);
        }
        b.i32(static_cast<int>(terms.size()));
        for (const std::string& t : terms) b.str(t);
        b.i32(seFiles);
        for (int i = 0; i < seFiles; ++i) b.str("wave\\se.wav");
        Ints(b, menuBgm);
        if (version >= 202) Flags(b, menuBgmLoop);
        // The three menus follow each other in this order: title, map, option.
        for (int count : {titleMenu, mapMenu, optionMenu}) {
            b.i32(count);
            for (int i = 0; i < count; ++i) b.i32(1).i32(0).i32(1).str("menu");
        }
        b.i32(static_cast<int>(ini.size()));
        // Each ini row writes its kind and value, then its key followed by an empty second string.
        for (const cIniRow& row : ini) b.i32(2).i32(row.kind).i32(row.value).i32(2).str(row.key).str("");
        return b;
    }
    // Writes a count, then one byte per element, the layout the loader uses for flag lists.
    static void Flags(Bytes& b, const std::vector<int>& v) {
        b.i32(static_cast<int>(v.size()));
        for (int x : v) b.i8(x);
    }
    static void Ints(Bytes& b, const std::vector<int>& v) {
        b.i32(static_cast<int>(v.size()));
        for (int x : v) b.i32(x);
    }
};

// Returns the loader's verdict. The file is loaded under the same bare name it was written under,
// so a failed load leaves it to the caller to check what the record kept.
bool ReadSystem(TempFolder& folder, cEdSystem& system, const Bytes& file) {
    folder.Write("System.dat", file);
    return LoadRecordFile(system, "System.dat");
}

std::vector<std::string> IniKeys(const cEdSystem& system) {
    std::vector<std::string> keys;
    for (const cEdSysText2& row : system.m_IniKeys) keys.push_back(row.m_Key);
    return keys;
}

// Only the Bgm table reports three rows. Saving turns any menu music number of 3 or more into 0.
struct cMusicContext : cModelContext {
    int DatabaseTableSize(eDbTable table) const override { return table == eDbTable::Bgm ? 3 : 1; }
};

}  // namespace

TEST(SystemData, Defaults) {
    cEdSystem system;
    EXPECT_EQ(system.m_n1UpScore, 100);
    EXPECT_EQ(system.m_nFont, 60);
    EXPECT_STREQ(kSystemFontNames[system.m_nFont], "ＭＳ Ｐゴシック");
    EXPECT_STREQ(kSystemFontNames[kSystemFontCount], "");
    EXPECT_EQ(system.m_nInvincibleEffectSpeed, 16);
    EXPECT_EQ(system.m_bTestRestoreVars, 0);
    EXPECT_EQ(system.m_bOldAutoScrollMoves + system.m_bOldGiantFlyer + system.m_bOldFlowConditions +
                  system.m_bOldThunderShots,
              0);
    const std::vector<uint8_t> stock = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(system.m_StockTargets, stock);
    EXPECT_EQ(system.m_StockResetAfterDeath[11] + system.m_StockResetAfterDeath[12], 2);
    ASSERT_EQ(system.m_StatusItems.size(), 5u);
    EXPECT_THAT(system.m_StatusItems[4].m_Text, t4test::SjisEq("人"));
    EXPECT_EQ(system.m_StatusItems[0].m_nDigits, 4);
    EXPECT_EQ(system.m_InitialLives, (std::vector<int32_t>{5, 5, 5, 99}));
    EXPECT_EQ(system.m_Ranking[3].m_bOn, 0);
    EXPECT_EQ(system.m_Ranking[2].m_Flags, std::vector<uint8_t>(5, 1));
    EXPECT_EQ(system.m_Terms.size(), 28u);
    EXPECT_THAT(system.m_Terms[16], t4test::SjisEq("保存先が不明です！一度は「セーブ」して下さい！"));
    EXPECT_THAT(system.m_Terms[27], t4test::SjisEq("F3キーでランキングへ登録"));
    // The option menu starts with the colour row, as the options screen reads it.
    const char* const options[] = {"カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"};
    ASSERT_EQ(system.m_OptionMenu.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(system.m_OptionMenu[i].m_Text, options[i]);
        EXPECT_EQ(system.m_OptionMenu[i].m_bShow, 1);
    }
    EXPECT_EQ(IniKeys(system), (std::vector<std::string>{"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache",
                                                         "DD_FontCache", "DD_VideoStretch", "ShowFps", "FreeStage"}));
    EXPECT_EQ(system.m_IniKeys[kIniDirect3D].m_nValue, 2);
    EXPECT_EQ(system.m_IniKeys[kIniFreeStage].m_nKind, 1);
    // The registry for 586 lists 36 scalars, the count kSystemRows holds at that version.
    EXPECT_EQ(system.Registry(586).scalars.size(), 36u);
}

// A second save of the loaded copy must match the first file byte for byte, so nothing is lost or
// reordered by a load.
TEST(SystemData, SavesAndReadsBackEqual) {
    TempFolder folder;
    cMusicContext music;
    cModelContextScope scope(&music);
    cEdSystem system;
    system.m_GameTitle = "ゲーム";
    system.m_MenuBgm[1] = 2;
    system.m_byKeyG = 200;
    system.m_Terms[3] = "最高";
    system.m_IniKeys[kIniFreeStage].m_Value = "data\\stg4\\a.stg4_586";
    ASSERT_EQ(system.Save("System.dat"), 1);
    cEdSystem read;
    ASSERT_TRUE(LoadRecordFile(read, "System.dat"));
    EXPECT_TRUE(read == system);
    ASSERT_EQ(read.Save("again.dat"), 1);
    EXPECT_EQ(folder.Read("again.dat"), folder.Read("System.dat"));
}

TEST(SystemData, Version150StockGrowsTo25) {
    TempFolder folder;
    cSystemFixture fixture;
    fixture.stock.clear();
    // Twenty-two stock flags take the values 100 to 121, which makes every shifted or inserted
    // position visible after the load.
    for (int i = 0; i < 22; ++i) fixture.stock.push_back(100 + i);
    fixture.terms.resize(21, "t");
    fixture.ini = {{0, "WindowMode", 0}, {0, "Bpp", 0}, {0, "VSync", 1}, {0, "ShowFps", 1}, {1, "FreeStage", 0}};
    cEdSystem system;
    ASSERT_TRUE(ReadSystem(folder, system, fixture.File(150)));
    // The 22 flags grow to 25. A 0 goes in at index 9, a 0 at index 15 and a 1 at index 18, and
    // the file's values fill the rest in order: 100–108, 109–113, 114–115 and 116–121.
    std::vector<uint8_t> expected;
    for (int i = 0; i <= 8; ++i) expected.push_back(100 + i);
    expected.push_back(0);
    for (int i = 9; i <= 13; ++i) expected.push_back(100 + i);
    expected.push_back(0);
    expected.push_back(114);
    expected.push_back(115);
    expected.push_back(1);
    for (int i = 16; i <= 21; ++i) expected.push_back(100 + i);
    EXPECT_EQ(system.m_StockTargets, expected);

    // Fields and lists the file did not have take their upgrade values.
    EXPECT_EQ(system.m_nFont, 60);
    EXPECT_EQ(system.m_bTitleImage, 0);
    // Row {113, 0} is held by a version-150 file, so this field is read from it rather than
    // upgraded.
    EXPECT_EQ(system.m_bTestFlowsAlways, 7);  // held from version 113
    EXPECT_EQ(system.m_bUniformPitch, 0);
    EXPECT_EQ(system.m_bTestRestoreVars, 1);
    EXPECT_EQ(system.m_byKeyG, 177);
    EXPECT_EQ(system.m_bOldAutoScrollMoves, 1);
    EXPECT_EQ(system.m_bOldThunderShots, 1);
    EXPECT_EQ(system.m_bColourAnimation8, 1);
    EXPECT_EQ(system.m_InfiniteLives, (std::vector<int32_t>{0, 0, 0, 1}));
    // A version-150 file has no ranking list (that list starts at 186), so the rankings come from
    // the upgrade.
    EXPECT_EQ(system.m_Ranking[0].m_Flags, (std::vector<uint8_t>{1, 1, 1, 0, 0}));
    EXPECT_EQ(system.m_StockResetAfterDeath, std::vector<uint8_t>(25, 0));
    EXPECT_EQ(system.m_MenuBgmLoop, std::vector<uint8_t>(4, 1));
    EXPECT_EQ(system.m_StatusItems[0].m_bShowNumber, 1);
    EXPECT_EQ(system.m_n1UpScore, 7);  // as stored
    // The file's map menu already has four entries; index 1 ends up with the built-in autosave
    // text while index 2 keeps the file's text.
    ASSERT_EQ(system.m_MapMenu.size(), 4u);
    EXPECT_THAT(system.m_MapMenu[1].m_Text, t4test::SjisEq("オートセーブ"));
    EXPECT_EQ(system.m_MapMenu[2].m_Text, "menu");
}

TEST(SystemData, Version168TermsAfterEveryUpgrade) {
    TempFolder folder;
    cSystemFixture fixture;
    fixture.terms.clear();
    for (int i = 0; i < 21; ++i) fixture.terms.push_back("T" + std::to_string(i));
    fixture.mapMenu = 3;
    cEdSystem system;
    ASSERT_TRUE(ReadSystem(folder, system, fixture.File(168)));
    // The 21 file terms grow to 28. Built-in terms are inserted at indices 8, 9, 14, 15, 16, 22
    // and 23, and the file's terms keep their order around them.
    const std::vector<std::string> expected = {
        "T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "残りHP", "残りSP", "T8", "T9", "T10", "T11",
        "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
        "T12", "T13", "T14", "T15", "T16", "リトライ", "マップへ戻る", "T17", "T18", "T19", "T20"};
    EXPECT_EQ(system.m_Terms, expected);
    // A three-entry map menu grows to four, with a shown autosave entry at index 1.
    ASSERT_EQ(system.m_MapMenu.size(), 4u);
    EXPECT_THAT(system.m_MapMenu[1].m_Text, t4test::SjisEq("オートセーブ"));
    EXPECT_EQ(system.m_MapMenu[1].m_bShow, 1);
}

TEST(SystemData, IniRowsOfOldFiles) {
    TempFolder folder;
    struct Case {
        int version;
        std::vector<cIniRow> rows;
    };
    // At 285 the file has no Direct3D row, and at 566 it has one. Neither file has the font cache
    // or video stretch rows.
    const Case cases[] = {
        {285, {{0, "WindowMode", 0}, {0, "Bpp", 0}, {0, "VSync", 3}, {0, "ShowFps", 1}, {1, "FreeStage", 0}}},
        {566,
         {{0, "Direct3D", 2}, {0, "WindowMode", 0}, {0, "Bpp", 0}, {0, "VSync", 2}, {0, "ShowFps", 1},
          {1, "FreeStage", 0}}},
    };
    for (const Case& c : cases) {
        cSystemFixture fixture;
        fixture.ini = c.rows;
        cEdSystem system;
        ASSERT_TRUE(ReadSystem(folder, system, fixture.File(c.version))) << c.version;
        EXPECT_EQ(IniKeys(system), (std::vector<std::string>{"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache",
                                                             "DD_FontCache", "DD_VideoStretch", "ShowFps", "FreeStage"}))
            << c.version;
        // The version-285 file lacks Direct3D, so that key gets 1. The 566 file stores 2, and that
        // value is kept.
        EXPECT_EQ(system.m_IniKeys[kIniDirect3D].m_nValue, c.version < 286 ? 1 : 2);
        // VSync reads 2 in both cases, even though the 285 file stores 3.
        EXPECT_EQ(system.m_IniKeys[kIniVSync].m_nValue, 2);
        EXPECT_EQ(system.m_IniKeys[kIniDDFontCache].m_nValue, 1);
    }
}

TEST(SystemData, TheDroppedFieldOfVersions221To259) {
    TempFolder folder;
    // 220 and 260 lack the row {221, 260} and 240 holds it, so the three loads cover a file
    // before, inside and after the span that had the dropped field.
    for (int version : {220, 240, 260}) {
        cSystemFixture fixture;
        fixture.ini = {{0, "Direct3D", 1}};
        cEdSystem system;
        ASSERT_TRUE(ReadSystem(folder, system, fixture.File(version))) << version;
        EXPECT_EQ(system.m_bOldAutoScrollMoves, 7);
        // All three versions are below 261, so each load expects the upgrade value 1 here.
        EXPECT_EQ(system.m_bOldGiantFlyer, version < 261 ? 1 : 7);
        ASSERT_EQ(system.Save("again.dat"), 1);
        const std::vector<uint8_t> saved = folder.Read("again.dat");
        int32_t scalars = 0;
        // Bytes 4 to 7 of a save follow the version int and hold the scalar count. It is 36
        // whichever version was loaded.
        std::memcpy(&scalars, saved.data() + 4, 4);
        EXPECT_EQ(scalars, 36);
    }
}

TEST(SystemData, MenuMusicPastTheMusicTableBecomesNone) {
    TempFolder folder;
    cMusicContext music;
    cModelContextScope scope(&music);
    cEdSystem system;
    system.m_MenuBgm = {5, 2, -1, 3};
    ASSERT_EQ(system.Save("System.dat"), 1);
    // With three music rows, 5 and 3 become 0 while 2 stays and -1 stays.
    EXPECT_EQ(system.m_MenuBgm, (std::vector<int32_t>{0, 2, -1, 0}));  // a negative number is kept

    cSystemFixture fixture;
    fixture.menuBgm = {1, 4, -1, 0};
    fixture.ini = {{0, "Direct3D", 1}};
    ASSERT_TRUE(ReadSystem(folder, system, fixture.File(586)));
    // Loading checks against the same table: 4 becomes 0, and 1, -1 and 0 stay.
    EXPECT_EQ(system.m_MenuBgm, (std::vector<int32_t>{1, 0, -1, 0}));

    // Loaded and saved again, a file with a negative number stays as it was.
    system.m_MenuBgm = {-1, 2, 0, 1};
    ASSERT_EQ(system.Save("System.dat"), 1);
    cEdSystem read;
    ASSERT_TRUE(LoadRecordFile(read, "System.dat"));
    EXPECT_EQ(read.m_MenuBgm, (std::vector<int32_t>{-1, 2, 0, 1}));
    ASSERT_EQ(read.Save("again.dat"), 1);
    EXPECT_EQ(folder.Read("again.dat"), folder.Read("System.dat"));
}

TEST(SystemData, StatusItemsGainTheirNumberFlagFromVersion204) {
    TempFolder folder;
    for (int version : {203, 204}) {
        cSystemFixture fixture;
        cEdSystem system;
        ASSERT_TRUE(ReadSystem(folder, system, fixture.File(version)));
        // At 203 the file has no number flag, so the upgrade gives 1; at 204 the file's 0 is read.
        EXPECT_EQ(system.m_StatusItems[2].m_bShowNumber, version < 204 ? 1 : 0);
        EXPECT_EQ(system.m_StatusItems[2].m_nDigits, 2);
    }
}

TEST(SystemData, DamagedFilesAreRefused) {
    TempFolder folder;
    cSystemFixture fixture;
    const Bytes whole = fixture.File(586);
    // Cutting the last three bytes ends the file inside the final ini string.
    std::vector<uint8_t> cut(whole.vec().begin(), whole.vec().end() - 3);
    cEdSystem system;
    system.m_GameTitle = "kept";
    EXPECT_FALSE(ReadSystem(folder, system, Bytes().append(cut)));
    // The failed load leaves the record as it was, title included.
    EXPECT_EQ(system.m_GameTitle, "kept");
}

TEST(SystemData, ListsOfAnotherLengthAreBroughtToTheirCounts) {
    TempFolder folder;
    cSystemFixture fixture;
    fixture.stock = std::vector<int>(30, 1);
    fixture.statusItems = 2;
    fixture.lives = {3};
    fixture.rankings = 1;
    fixture.terms = {"t", "t", "t"};
    fixture.seFiles = 20;
    fixture.titleMenu = 0;
    cEdSystem system;
    // Overlong lists are cut to their counts and short ones are padded from a built-in record.
    // Stock 30 becomes 25, status items 2 become 5, lives 1 become 4, rankings 1 become 4, terms 3
    // become 28, sound files 20 become 17, and an empty title menu becomes the built-in one.
    ASSERT_TRUE(ReadSystem(folder, system, fixture.File(586)));
    const cEdSystem builtIn;
    EXPECT_EQ(system.m_StockTargets, std::vector<uint8_t>(25, 1));
    ASSERT_EQ(system.m_StatusItems.size(), 5u);
    EXPECT_EQ(system.m_StatusItems[1].m_Text, "item");
    EXPECT_TRUE(system.m_StatusItems[2] == builtIn.m_StatusItems[2]);
    // The file's one life value is kept at index 0; indices 1 to 3 take the built-in 5, 5 and 99.
    EXPECT_EQ(system.m_InitialLives, (std::vector<int32_t>{3, 5, 5, 99}));
    ASSERT_EQ(system.m_Ranking.size(), 4u);
    EXPECT_TRUE(system.m_Ranking[3] == builtIn.m_Ranking[3]);
    ASSERT_EQ(system.m_Terms.size(), 28u);
    EXPECT_EQ(system.m_Terms[2], "t");
    EXPECT_EQ(system.m_Terms[3], builtIn.m_Terms[3]);
    EXPECT_EQ(system.m_SeFiles.size(), 17u);
    EXPECT_TRUE(system.m_TitleMenu == builtIn.m_TitleMenu);
    EXPECT_EQ(IniKeys(system), IniKeys(builtIn));
}
