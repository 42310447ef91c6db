/*
 * Tests of the editor database: its built-in tables, the table files under data/database with
 * their factory copies under default/, the upgrade of old file versions while reading, damaged
 * files, and the effect kind tables. Most tests build a table file with Bytes (a 32-bit version, a
 * 32-bit count, then the entries), write it into a TempFolder and read it with LoadTable through
 * ReadTable. Others call LoadAll or SaveAll of cEdDatabase and compare the bytes left on disk.
 * ScriptedMessageBox collects the error boxes a load or save shows, so tests can check their text
 * and caption.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "model/database.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::ScriptedMessageBox;
using t4test::TempFolder;

namespace {

// Serialises one record on its own, without a table's version and count, so a default entry's
// layout can be compared byte for byte.
template <class T>
std::vector<uint8_t> RecordBytes(T record) {
    cRecordWriter out;
    record.Save(out);
    return out.Bytes();
}

// A table file: version, count, then the entries as given.
Bytes TableFile(int version, int count) { return std::move(Bytes().i32(version).i32(count)); }

// Reads a table file written by the test into a table.
template <class T>
eFileLoad ReadTable(TempFolder& folder, cSafeVector<T>& table, const std::vector<uint8_t>& file) {
    // Every call reuses the name t.dat, so each read overwrites the file of the one before.
    // LoadTable's result is handed back unchanged, so callers can expect Loaded or Damaged.
    folder.Write("t.dat", file);
    return LoadTable(table, "t.dat");
}

// Reads the first four bytes in host byte order. A file shorter than four bytes gives 0, which
// never equals the 586 the tests expect.
int32_t VersionWord(const std::vector<uint8_t>& file) {
    int32_t v = 0;
    if (file.size() >= 4) std::memcpy(&v, file.data(), 4);
    return v;
}

// The kind of entry 0 of a character effect file written by the database.
int32_t FirstCharaEffectKind(const std::vector<uint8_t>& file) {
    // version, count, scalar count, kind
    int32_t kind = -1;
    // Offset 12 skips the version, the count and the first entry's scalar count, 4 bytes each (4 +
    // 4 + 4 = 12). Sixteen bytes are needed to hold the kind as well; a shorter file gives -1,
    // which no test expects.
    if (file.size() >= 16) std::memcpy(&kind, file.data() + 12, 4);
    return kind;
}

}  // namespace

// A fresh database holds one animation set, one sword type and two entries in each of the eight
// listed tables. The streamed number names the table whose size differs.
TEST(Database, BuiltInTables) {
    cEdDatabase db;
    EXPECT_EQ(db.m_vAnimeSet.size(), 1u);
    EXPECT_EQ(db.m_vSwordType.size(), 1u);
    for (eDbTable t : {eDbTable::Anime, eDbTable::BmpCharaExc, eDbTable::Effect, eDbTable::CharaEffect,
                       eDbTable::ScrEffect, eDbTable::Picture, eDbTable::Sound, eDbTable::Bgm})
        EXPECT_EQ(db.TableSize(t), 2) << static_cast<int>(t);
    EXPECT_THAT(db.m_vAnime[0].m_strName, t4test::SjisEq("なし"));
    EXPECT_THAT(db.m_vAnime[1].m_strName, t4test::SjisEq("アクションA"));
    const cEdAnimeSet& set = db.m_vAnimeSet[0];
    EXPECT_EQ(set.m_nInvincibleShift, 4);
    EXPECT_EQ(set.m_nBlockShift, 8);
    ASSERT_EQ(set.m_vAnime.size(), 4u);
    EXPECT_THAT(set.m_vAnime[3].m_strName, t4test::SjisEq("飛行移動"));
    // Built-in character effects keep kind 1 until the fix of entry 0.
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 1);
    // Sword type 0 has a single position of time 1. The table holds one sword type, so index 1 is
    // past its end, and that gives an empty list rather than a failure.
    EXPECT_EQ(db.SwordPositionTimes(0), std::vector<int32_t>{1});
    EXPECT_TRUE(db.SwordPositionTimes(1).empty());
}

// The position times are summed and held at 9999: 9998 + 1 + 5 = 10004 gives 9999, and so does
// 5000 + 5000 + 999 = 10999. An empty list and all-zero times both give 0. The int16_t result can
// hold 9999.
TEST(SwordTypeTime, PositionsAddUpToAtMost9999) {
    struct Case {
        std::vector<int32_t> times;
        int16_t time;
    } cases[] = {
        {{3, 4, 5}, 12}, {{}, 0}, {{0, 0}, 0}, {{9998, 1}, 9999}, {{9998, 1, 5}, 9999}, {{5000, 5000, 999}, 9999},
    };
    for (const Case& c : cases) EXPECT_EQ(SwordTypeTime(c.times), c.time) << c.times.size();
    cEdDatabase db;
    db.m_vSwordType.resize(2);
    db.m_vSwordType[1].m_vPos.resize(2);
    db.m_vSwordType[1].m_vPos[0].m_nTime = 6;
    db.m_vSwordType[1].m_vPos[1].m_nTime = 7;
    // GetSwordTypeTime sums one sword type's positions, 6 + 7 = 13. Index 2 is past the two-entry
    // table and -1 is negative; both give 0.
    EXPECT_EQ(db.GetSwordTypeTime(1), 13);
    EXPECT_EQ(db.GetSwordTypeTime(2), 0);
    EXPECT_EQ(db.GetSwordTypeTime(-1), 0);
}

// With no files in the folder, LoadAll still returns 1 and writes every table file at version 586.
// Anime.dat is read back through its Windows form path and must hold the two built-in animations.
TEST(Database, LoadAllInAnEmptyFolderWritesTheBuiltInTables) {
    TempFolder folder;
    cEdDatabase db;
    EXPECT_EQ(db.LoadAll(), 1);
    for (const char* name : kDatabaseFileNames) {
        const std::vector<uint8_t> file = folder.Read(std::string("data/database/") + name);
        EXPECT_EQ(VersionWord(file), 586) << name;
    }
    cSafeVector<cEdAnime> anime;
    ASSERT_EQ(LoadTable(anime, "data\\database\\Anime.dat"), eFileLoad::Loaded);
    ASSERT_EQ(anime.size(), 2u);
    EXPECT_THAT(anime[0].m_strName, t4test::SjisEq("なし"));
    EXPECT_THAT(anime[1].m_strName, t4test::SjisEq("アクションA"));

    // Written before entry 0 was fixed; memory holds the fixed entry.
    EXPECT_EQ(FirstCharaEffectKind(folder.Read("data/database/CharaEffect.dat")), 1);
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vCharaEffect[1].m_nKind, 1);

    // SaveAll writes the fixed entry, so the kind read at offset 12 changes from 1 to 0.
    EXPECT_EQ(db.SaveAll(), 1);
    EXPECT_EQ(FirstCharaEffectKind(folder.Read("data/database/CharaEffect.dat")), 0);
}

// A factory database that differs from the built-in one in three tables is saved to the default
// folder. LoadAll, finding no data files, must take those tables and leave byte copies of the
// factory files in data/database.
TEST(Database, FactoryTablesAreReadAndWrittenToData) {
    TempFolder folder;
    cEdDatabase factory;
    factory.m_vAnimeSet.resize(3);
    factory.m_vAnimeSet[2].m_strName = "工場";
    factory.m_vSound.resize(5);
    factory.m_vSound[4].m_strPath = "wave\\a.wav";
    factory.m_vCharaEffect[0].m_nKind = 7;
    ASSERT_TRUE(factory.SaveTables(kDatabaseDefaultFolder));

    cEdDatabase db;
    db.LoadAll();
    // LoadAll applies this fix to what it reads, so the expected database gets the same fix before
    // the comparison.
    factory.FixNoneEntries();
    EXPECT_TRUE(db == factory);
    for (const char* name : kDatabaseFileNames)
        EXPECT_EQ(folder.Read(std::string("data/database/") + name), folder.Read(std::string("default/database/") + name))
            << name;
}

// A version-150 Sound.dat loads with its three paths, and the field the file lacks takes
// m_bNameIsFile 0. Loading alone leaves the old bytes on disk; only SaveAll rewrites the file, at
// version 586.
TEST(Database, AnOldDataTableIsUpgradedInMemoryAndNotRewritten) {
    TempFolder folder;
    // Version 150: no scalar fields, then name and path.
    const Bytes sound = std::move(TableFile(150, 3).i32(0).i32(2).str("a").str("wave\\a.wav")
                                       .i32(0).i32(2).str("b").str("")
                                       .i32(0).i32(2).str("c").str("wave\\c.wav"));
    folder.Write("data/database/Sound.dat", sound);
    cEdDatabase db;
    db.LoadAll();
    ASSERT_EQ(db.m_vSound.size(), 3u);
    EXPECT_EQ(db.m_vSound[2].m_strPath, "wave\\c.wav");
    EXPECT_EQ(db.m_vSound[0].m_bNameIsFile, 0);
    EXPECT_EQ(folder.Read("data/database/Sound.dat"), sound.vec());
    db.SaveAll();
    EXPECT_EQ(VersionWord(folder.Read("data/database/Sound.dat")), 586);
}

// Picture.dat claims four entries but ends after one more word, so it is damaged. LoadAll still
// returns 1 and shows one box naming the file in Windows form. The damaged bytes stay on disk and
// the factory's six pictures are taken in their place.
TEST(Database, ADamagedDataTableIsNamedAndKept) {
    TempFolder folder;
    ScriptedMessageBox boxes;
    const Bytes damaged = std::move(TableFile(586, 4).i32(0));
    folder.Write("data/database/Picture.dat", damaged);
    cEdDatabase factory;
    factory.m_vPicture.resize(6);
    ASSERT_TRUE(factory.SaveTables(kDatabaseDefaultFolder));

    cEdDatabase db;
    EXPECT_EQ(db.LoadAll(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("data\\database\\Picture.dat のロードに失敗！"));
    EXPECT_THAT(boxes.shown[0].caption, t4test::SjisEq("エラー"));
    EXPECT_EQ(folder.Read("data/database/Picture.dat"), damaged.vec());
    EXPECT_EQ(db.m_vPicture.size(), 6u);  // the factory copy stands in
}

// Even with a count of 0 in either effect file, each table ends with one entry of kind 0 after
// LoadAll.
TEST(Database, EmptyEffectTablesGetTheirNoneEntry) {
    TempFolder folder;
    folder.Write("data/database/CharaEffect.dat", TableFile(586, 0));
    folder.Write("data/database/ScrEffect.dat", TableFile(586, 0));
    cEdDatabase db;
    db.LoadAll();
    ASSERT_EQ(db.m_vCharaEffect.size(), 1u);
    ASSERT_EQ(db.m_vScrEffect.size(), 1u);
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 0);
}

// SaveAll returns 0 when any file cannot be written and lists every failed path in one box. The
// other files are still written, as the CharaEffect.dat check at the end shows.
TEST(Database, SaveAllNamesTheFilesItCannotWrite) {
    TempFolder folder;
    ScriptedMessageBox boxes;
    cEdDatabase db;
    // Folders standing where two of the files go cannot be replaced by a file,
    // whatever rights the test runs with.
    ASSERT_EQ(::mkdir(folder.Full("data").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.Full("data/database").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.Full("data/database/Anime.dat").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.Full("data/database/Bgm.dat").c_str(), 0755), 0);
    // Kind 7 on entry 0 lets the last check see that CharaEffect.dat was written, and written with
    // the fixed kind 0.
    db.m_vCharaEffect[0].m_nKind = 7;
    EXPECT_EQ(db.SaveAll(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text,
                t4test::SjisEq("データベースの保存に失敗！\ndata\\database\\Anime.dat\ndata\\database\\Bgm.dat\n同じ名前のフォルダがあります。"));
    EXPECT_EQ(FirstCharaEffectKind(folder.Read("data/database/CharaEffect.dat")), 0);
}

// LoadTable reads each entry over the entry already at that index, then sizes the table to the
// file's count: two entries grow to five here, and later shrink to one.
TEST(DatabaseTable, ReadsOverExistingEntriesAndTakesTheFileCount) {
    TempFolder folder;
    cSafeVector<cEdBmpCharaExc> table(2);
    table[1].m_nGiantScale = 7;
    // Version 171 has no giant fields: entry 1 keeps what it held, new entries their defaults.
    Bytes file = TableFile(171, 5);
    for (int i = 0; i < 5; ++i) file.i32(1).i32(1).i32(2).str("n").str("bmp\\x.bmp");
    ASSERT_EQ(ReadTable(folder, table, file), eFileLoad::Loaded);
    ASSERT_EQ(table.size(), 5u);
    // Entry 1 existed before the load, so its scale 7 survives a version that lacks the field;
    // entry 4 is new and gets the default 2.
    EXPECT_EQ(table[1].m_nGiantScale, 7);
    EXPECT_EQ(table[4].m_nGiantScale, 2);
    EXPECT_EQ(table[4].m_bNameIsFile, 1);

    // A version-586 file carries the giant fields, so entry 0 now takes scale 3 from the file.
    ASSERT_EQ(ReadTable(folder, table, TableFile(586, 1).i32(3).i32(1).i32(1).i32(3).i32(2).str("m").str("")),
              eFileLoad::Loaded);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].m_bNameIsFile, 1);
    EXPECT_EQ(table[0].m_nGiantScale, 3);
}

TEST(DatabaseTable, DamagedFilesChangeNothing) {
    TempFolder folder;
    const std::vector<Bytes> damaged = {
        Bytes().i32(586),                                     // no count
        TableFile(586, 1000000),                              // a count the file cannot hold
        std::move(TableFile(586, 2).i32(3).i32(1).i32(0).i32(0).i32(1)),  // second entry missing
        std::move(TableFile(586, 1).i32(9)),                  // more fields than the class has
    };
    // After each damaged file the table keeps its two entries and entry 1's name, even when part
    // of the file would read well.
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        cSafeVector<cEdSound> table(2);
        table[1].m_strName = "kept";
        EXPECT_EQ(ReadTable(folder, table, damaged[i]), eFileLoad::Damaged) << i;
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[1].m_strName, "kept");
    }
    // A file that does not exist is Missing, not Damaged.
    cSafeVector<cEdSound> table;
    EXPECT_EQ(LoadTable(table, "missing.dat"), eFileLoad::Missing);
}

TEST(DatabaseEntries, DefaultLayouts) {
    // Sword type: the flag, three empty strings, one position of ten values.
    const Bytes sword = std::move(Bytes().i32(1).i32(0).i32(3).i32(1).i32(1).i32(1).i32(1)
                                       .i32(10).i32(0).i32(0).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1)
                                       .i32(0));
    // Each default entry's saved bytes are compared with a hand-built layout, so a change to a
    // default value or to the field order in Save breaks these checks.
    EXPECT_EQ(RecordBytes(cEdSwordType()), sword.vec());
    // Character effect: kind 1 and five zero parameters, then the empty name.
    const Bytes effect = std::move(Bytes().i32(2).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).i32(1));
    EXPECT_EQ(RecordBytes(cEdCharaEffect()), effect.vec());
    // Animation: sample fields 0, 1, 0, the empty name and one pattern (0, 1, 0).
    const Bytes anime = std::move(Bytes().i32(3).i16(0).i8(1).i16(0).i32(1).i32(1)
                                       .i32(1).i32(3).i32(0).i32(1).i32(0).i32(0));
    EXPECT_EQ(RecordBytes(cEdAnime()), anime.vec());
    // Pictures and sounds are written alike.
    cEdPicture picture;
    cEdSound sound;
    picture.m_strName = sound.m_strName = "p";
    picture.m_strPath = sound.m_strPath = "bmp\\picture\\p.bmp";
    // A picture and a sound with the same name and path must save the same bytes.
    EXPECT_EQ(RecordBytes(picture), RecordBytes(sound));
}

// A version-118 set holds two animations and no fly shift. The load appends the two flying
// animations, giving four, with fly shift 0.
TEST(DatabaseEntries, OldAnimationSetsGetTheirFlyingAnimations) {
    TempFolder folder;
    auto animeV118 = [](Bytes& b, const char* name) {
        b.i32(3).i16(5).i8(2).i16(1).i32(1).str(name).i32(1).i32(3).i32(7).i32(3).i32(1).i32(0);
    };
    Bytes v118 = TableFile(118, 1);
    v118.i32(2).i32(3).i32(6).i32(1).str("set");
    v118.i32(2);
    animeV118(v118, "a");
    animeV118(v118, "b");
    cSafeVector<cEdAnimeSet> table(1);
    ASSERT_EQ(ReadTable(folder, table, v118), eFileLoad::Loaded);
    const cEdAnimeSet& set = table[0];
    EXPECT_EQ(set.m_nInvincibleShift, 3);
    EXPECT_EQ(set.m_nBlockShift, 6);
    EXPECT_EQ(set.m_nFlyShift, 0);
    ASSERT_EQ(set.m_vAnime.size(), 4u);
    EXPECT_EQ(set.m_vAnime[0].m_strName, "a");
    EXPECT_EQ(set.m_vAnime[1].m_vPattern[0].m_nFrame, 7);
    EXPECT_THAT(set.m_vAnime[2].m_strName, t4test::SjisEq("飛行"));
    EXPECT_THAT(set.m_vAnime[3].m_strName, t4test::SjisEq("飛行移動"));
    EXPECT_EQ(set.m_vAnime[3].m_vPattern.size(), 1u);

    // Version 120: six animations are cut to four and entry 2 renamed; 128 keeps its names.
    for (int version : {120, 128}) {
        Bytes file = TableFile(version, 1);
        file.i32(3).i32(4).i32(8).i32(9).i32(1).str("set").i32(6);
        for (int i = 0; i < 6; ++i) animeV118(file, "x");
        // The same table is reused, so each version is read over the result before it. The fly
        // shift 9 comes from the file in both versions.
        ASSERT_EQ(ReadTable(folder, table, file), eFileLoad::Loaded);
        ASSERT_EQ(table[0].m_vAnime.size(), version < 128 ? 4u : 6u);
        EXPECT_THAT(table[0].m_vAnime[2].m_strName, t4test::SjisEq(version < 128 ? "飛行" : "x"));
        EXPECT_EQ(table[0].m_nFlyShift, 9);
    }
}

TEST(DatabaseEntries, OldAnimationsKeepTheirPreviewDefaults) {
    TempFolder folder;
    cSafeVector<cEdAnime> table;
    // Version 54 lacks the preview fields, so the defaults 0 and 1 remain, and the entry has no
    // patterns.
    ASSERT_EQ(ReadTable(folder, table, TableFile(54, 1).i32(0).i32(1).str("old").i32(0)), eFileLoad::Loaded);
    EXPECT_EQ(table[0].m_nSampleNo, 0);
    EXPECT_EQ(table[0].m_nSampleKind, 1);
    EXPECT_TRUE(table[0].m_vPattern.empty());
}

TEST(DatabaseEntries, OldSwordPositionsMirrorXOnly) {
    TempFolder folder;
    cSafeVector<cEdSwordType> table;
    Bytes file = TableFile(137, 1);
    file.i32(0).i32(3).str("s").str("l").str("r").i32(1);
    file.i32(8).i32(-3).i32(4).i32(2).i32(10).i32(20).i32(30).i32(40).i32(5).i32(0);
    // A version-137 position with X shift -3 loads with the X flip set and the Y flip clear; the
    // sword type's name-is-file flag is 0.
    ASSERT_EQ(ReadTable(folder, table, file), eFileLoad::Loaded);
    const cEdSwordPos& pos = table[0].m_vPos[0];
    EXPECT_EQ(pos.m_nShiftX, -3);
    EXPECT_EQ(pos.m_bFlipShiftX, 1);
    EXPECT_EQ(pos.m_bFlipShiftY, 0);
    EXPECT_EQ(pos.m_nDirection, 2);
    EXPECT_EQ(pos.m_nTime, 5);
    EXPECT_EQ(table[0].m_bNameIsFile, 0);
}

TEST(DatabaseEntries, NameFollowsFileIsClearedBelowVersion153) {
    TempFolder folder;
    // For effects and pictures alike, m_bNameIsFile reads 0 from version 152 and 1 from version
    // 153, while other fields such as the frame time 4 read the same.
    for (int version : {152, 153}) {
        cSafeVector<cEdEffect> effects;
        ASSERT_EQ(ReadTable(folder, effects,
                            TableFile(version, 1).i32(4).i32(1).i32(16).i32(16).i32(0).i32(2).str("e").str("p")
                                .i32(1).i32(2).i32(3).i32(4).i32(0)),
                  eFileLoad::Loaded);
        EXPECT_EQ(effects[0].m_bNameIsFile, version < 153 ? 0 : 1);
        EXPECT_EQ(effects[0].m_vFrame[0].m_nTime, 4);
        cSafeVector<cEdPicture> pictures;
        ASSERT_EQ(ReadTable(folder, pictures, TableFile(version, 1).i32(1).i32(1).i32(2).str("p").str("x.bmp")),
                  eFileLoad::Loaded);
        EXPECT_EQ(pictures[0].m_bNameIsFile, version < 153 ? 0 : 1);
    }
}

TEST(DatabaseEntries, EffectParametersAddedAfterVersion510) {
    TempFolder folder;
    struct Case {
        bool screen;
        int version;
        int kind;
        int param;
        int32_t expected;
    };
    // Each case gives the table, the file version, the effect kind, a parameter index and the
    // expected value. At version 510 some kinds get a value in a parameter stored as 0, such as
    // character kind 4 getting 2 and screen kind 7 getting 10. At 511 the stored 0 stays.
    const Case cases[] = {
        {false, 510, 4, 4, 2}, {false, 511, 4, 4, 0}, {false, 510, 5, 4, 2}, {false, 510, 10, 3, 2},
        {false, 510, 6, 4, 0}, {true, 400, 10, 3, 8},  {true, 510, 6, 4, 8},  {true, 510, 7, 4, 10},
        {true, 511, 7, 4, 0},  {true, 510, 4, 4, 0},
    };
    for (const Case& c : cases) {
        Bytes file = TableFile(c.version, 1);
        file.i32(2).i32(c.kind).i32(11).i32(12).i32(13).i32(0).i32(0).i32(1).str("w");
        // Copying both table kinds into one array lets them share the checks below.
        int32_t params[kEffectParamCount] = {};
        if (c.screen) {
            cSafeVector<cEdScrEffect> table;
            ASSERT_EQ(ReadTable(folder, table, file), eFileLoad::Loaded);
            std::copy(table[0].m_anParam, table[0].m_anParam + kEffectParamCount, params);
        } else {
            cSafeVector<cEdCharaEffect> table;
            ASSERT_EQ(ReadTable(folder, table, file), eFileLoad::Loaded);
            std::copy(table[0].m_anParam, table[0].m_anParam + kEffectParamCount, params);
        }
        EXPECT_EQ(params[c.param], c.expected) << c.screen << " " << c.version << " kind " << c.kind;
        EXPECT_EQ(params[1], 12);  // the others as stored
    }
}

// Kinds are looked up by number from 1. Kinds and parameters outside a table, such as character
// kind 17, kind 0 and kind 99, give empty strings rather than failing, and so does the slot at
// each kind count.
TEST(EffectKinds, Tables) {
    EXPECT_STREQ(EffectKindName(kCharaEffectKinds, 1), "破裂");
    EXPECT_STREQ(EffectKindName(kCharaEffectKinds, 16), "ぼかし");
    EXPECT_STREQ(EffectKindName(kCharaEffectKinds, 17), "");
    EXPECT_STREQ(EffectKindName(kScrEffectKinds, 13), "モザイク");
    EXPECT_STREQ(kCharaEffectKinds.names[kCharaEffectKindCount], "");
    EXPECT_STREQ(kScrEffectKinds.remarks[kScrEffectKindCount], "");
    EXPECT_STREQ(EffectKindRemark(kCharaEffectKinds, 8),
                 "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：やや遅い。巨大キャラには描画精度重視");
    EXPECT_STREQ(EffectKindRemark(kCharaEffectKinds, 16),
                 "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上でのみ有効。遅い");
    EXPECT_STREQ(EffectKindRemark(kScrEffectKinds, 1), "Direct3D有効時：\nDirect3D無効時：");

    const cEffectParamDesc& lensX = EffectParamDesc(kScrEffectKinds, 12, 3);
    EXPECT_STREQ(lensX.label, "ズレX(dot)");
    EXPECT_EQ(lensX.min, -320);
    EXPECT_EQ(lensX.max, 320);
    EXPECT_EQ(EffectParamDesc(kCharaEffectKinds, 13, 3).def, 16);
    EXPECT_STREQ(EffectParamDesc(kCharaEffectKinds, 0, 0).label, "");
    EXPECT_STREQ(EffectParamDesc(kCharaEffectKinds, 99, 0).label, "");
    // Every kind uses its first parameter for the time.
    for (int kind = 1; kind <= kCharaEffectKindCount; ++kind)
        EXPECT_STREQ(EffectParamDesc(kCharaEffectKinds, kind, 0).label, "実行時間(1/10s)");
    for (int kind = 1; kind <= kScrEffectKindCount; ++kind)
        EXPECT_STREQ(EffectParamDesc(kScrEffectKinds, kind, 0).label, "実行時間(1/10s)");
}

// A cModelContext subclass forwards the two queries to a live database, and cModelContextScope
// installs it as ModelContext(). The database is changed after the scope starts and the answers
// follow it: three positions, the built-in time 1, a new default 0 and the set 9, give {1, 0, 9}.
TEST(Database, AContextReportsTheLiveTables) {
    struct cDbContext : cModelContext {
        const cEdDatabase* db = nullptr;
        int DatabaseTableSize(eDbTable t) const override { return db->TableSize(t); }
        std::vector<int32_t> SwordPositionTimes(int s) const override { return db->SwordPositionTimes(s); }
    } context;
    cEdDatabase db;
    context.db = &db;
    cModelContextScope scope(&context);
    db.m_vBgm.resize(7);
    db.m_vSwordType[0].m_vPos.resize(3);
    db.m_vSwordType[0].m_vPos[2].m_nTime = 9;
    EXPECT_EQ(ModelContext().DatabaseTableSize(eDbTable::Bgm), 7);
    EXPECT_EQ(ModelContext().SwordPositionTimes(0), (std::vector<int32_t>{1, 0, 9}));
}
