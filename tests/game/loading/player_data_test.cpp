// The player's options, recorded input and ranking records: defaults, file
// forms and old ranking files.
#include <gtest/gtest.h>

#include "game/loading/player_data.h"
#include "lib/paths.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

TEST(PlayerOptions, AFreshRecordAndItsFile) {
    TempFolder folder;
    cEdOption option;
    ASSERT_TRUE(CreateFolders("user_data"));
    ASSERT_TRUE(option.Save("user_data\\Option.dat"));
    EXPECT_EQ(folder.Read("user_data/Option.dat"),
              Bytes().i32(586).i32(4).i32(0).i32(1).i32(7).i32(0).i32(1).i32(4).raw("aaa", 4).vec());

    cEdOption changed;
    changed.m_nTint = 23;
    changed.m_bBgm = 0;
    changed.m_nSeVolume = 10;
    changed.m_nRankingMode = 3;
    changed.m_RankingName = "ぼく";
    ASSERT_TRUE(changed.Save("user_data\\Option.dat"));
    cEdOption back;
    ASSERT_TRUE(LoadRecordFile(back, "user_data\\Option.dat"));
    EXPECT_TRUE(back == changed);

    EXPECT_STREQ(kRankingModeNames[0], "手動登録（登録名入力）");
    EXPECT_STREQ(kRankingModeNames[3], "自動登録（登録名固定）");
    EXPECT_STREQ(kRankingModeNames[kRankingModeCount], "");
}

TEST(PlayerOptions, ValuesUsedAsIndexesAreBroughtIntoTheirTables) {
    TempFolder folder;
    ASSERT_TRUE(CreateFolders("user_data"));
    struct Case {
        int32_t tint, music, volume, mode;
        int32_t tintRead, musicRead, volumeRead, modeRead;
    };
    const Case cases[] = {
        {-3, 1, 50, 2, 0, 1, 10, 2},
        {24, 7, -1, 4, 23, 1, 0, 3},
        {23, -2, 10, -1, 23, 0, 10, 0},
    };
    for (const Case& c : cases) {
        folder.Write("user_data/Option.dat", Bytes()
                                                 .i32(586)
                                                 .i32(4)
                                                 .i32(c.tint)
                                                 .i32(c.music)
                                                 .i32(c.volume)
                                                 .i32(c.mode)
                                                 .i32(1)
                                                 .i32(4)
                                                 .raw("abc", 4)
                                                 .vec());
        cEdOption read;
        ASSERT_TRUE(LoadRecordFile(read, "user_data\\Option.dat"));
        EXPECT_EQ(read.m_nTint, c.tintRead) << c.tint;
        EXPECT_EQ(read.m_bBgm, c.musicRead) << c.music;
        EXPECT_EQ(read.m_nSeVolume, c.volumeRead) << c.volume;
        EXPECT_EQ(read.m_nRankingMode, c.modeRead) << c.mode;
        EXPECT_EQ(read.m_RankingName, "abc");
    }
}

TEST(PlayerReplay, FileFormAndBoundedLists) {
    TempFolder folder;
    cEdReplay fresh;
    cRecordWriter out;
    fresh.Save(out);
    EXPECT_EQ(out.Bytes(), Bytes().i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).vec());

    cEdReplay replay;
    replay.m_nSeed = 123456;
    replay.m_KeysA = {1, 0x8000};
    replay.m_KeysB = {3};
    replay.m_RunsA = {10, 20};
    replay.m_RunsB = {30};
    replay.m_nPosA = 5;
    ASSERT_TRUE(replay.Save("r.rpl4_586"));
    const Bytes expected = Bytes()
                               .i32(586).i32(1).i32(123456).i32(0)
                               .i32(2).i16(1).i16(0x8000).i32(1).i16(3)
                               .i32(2).i32(10).i32(20).i32(1).i32(30);
    EXPECT_EQ(folder.Read("r.rpl4_586"), expected.vec());
    cEdReplay back;
    ASSERT_TRUE(LoadRecordFile(back, "r.rpl4_586"));
    EXPECT_TRUE(back == replay);
    EXPECT_EQ(back.m_nPosA, 0);  // positions are never stored

    folder.Write("bad.rpl4_586", Bytes().i32(586).i32(1).i32(1).i32(0).i32(100000).i16(1).vec());
    cEdReplay kept = replay;
    EXPECT_FALSE(LoadRecordFile(kept, "bad.rpl4_586"));
    EXPECT_TRUE(kept == replay);
}

TEST(PlayerReplay, RunsOfEachStreamCoverEveryFrame) {
    // Directions change k = 3 times over F = 10 frames; the buttons follow
    // their own pattern.
    const uint16_t directions[] = {1, 1, 1, 2, 2, 0, 0, 0, 0, 8};
    const uint16_t buttons[] = {0, 1, 1, 1, 1, 1, 0, 0, 3, 3};
    cEdReplay replay;
    replay.m_nSeed = 77;
    for (int f = 0; f < 10; ++f) replay.RecordFrame(directions[f], buttons[f]);
    EXPECT_EQ(replay.m_KeysA, (std::vector<uint16_t>{1, 2, 0, 8}));
    EXPECT_EQ(replay.m_RunsA, (std::vector<int32_t>{3, 2, 4, 1}));
    EXPECT_EQ(replay.m_KeysB, (std::vector<uint16_t>{0, 1, 0, 3}));
    EXPECT_EQ(replay.m_RunsB, (std::vector<int32_t>{1, 5, 2, 2}));

    // Played back: the same words frame by frame, then the end one call later
    // with the words untouched.
    for (int f = 0; f < 10; ++f) {
        uint16_t d = 0xFFFF, b = 0xFFFF;
        ASSERT_EQ(replay.PlayFrame(d, b), 0) << f;
        EXPECT_EQ(d, directions[f]) << f;
        EXPECT_EQ(b, buttons[f]) << f;
    }
    uint16_t d = 5, b = 6;
    EXPECT_EQ(replay.PlayFrame(d, b), 1);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(b, 6);

    // The previous recording takes lists and seed, keeping its own positions;
    // a reset empties everything.
    cEdReplay previous;
    previous.m_nPosA = 2;
    previous.CopyFrom(replay);
    EXPECT_TRUE(previous == replay);
    EXPECT_EQ(previous.m_nPosA, 2);
    replay.Reset();
    EXPECT_TRUE(replay == cEdReplay());
    EXPECT_EQ(replay.m_nPosA + replay.m_nPosB + replay.m_nRunA + replay.m_nRunB, 0);
    EXPECT_EQ(replay.PlayFrame(d, b), 1);  // an empty recording ends at once
}

TEST(PlayerReplay, AValueListLongerThanItsRunsIsRefused) {
    TempFolder folder;
    // One direction value, no direction run.
    folder.Write("short.rpl4_586", Bytes().i32(586).i32(1).i32(9).i32(0).i32(1).i16(1).i32(1).i16(0)
                                          .i32(0).i32(1).i32(4).vec());
    cEdReplay kept;
    kept.m_nSeed = 3;
    EXPECT_FALSE(LoadRecordFile(kept, "short.rpl4_586"));
    EXPECT_EQ(kept.m_nSeed, 3);
}

TEST(PlayerRanking, FiveBoardsAndOldFiles) {
    TempFolder folder;
    const cEdRanking fresh;
    ASSERT_EQ(fresh.m_Boards.size(), 5u);
    const int32_t orders[5] = {1, 1, 0, 1, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fresh.m_Boards[i].m_nOrder, orders[i]) << i;
        EXPECT_EQ(fresh.m_Boards[i].m_Entries.size(), 20u);
    }

    cEdRanking ranking;
    ranking.m_Boards[2].m_Entries[0] = cEdRankingEntry();
    ranking.m_Boards[2].m_Entries[0].m_bUsed = 1;
    ranking.m_Boards[2].m_Entries[0].m_Name = "abc";
    ranking.m_Boards[2].m_Entries[0].m_nValue = 4321;
    ASSERT_TRUE(ranking.Save("c01.rkg"));
    const std::vector<uint8_t> bytes = folder.Read("c01.rkg");
    // version, the empty base part, five boards; board 0 begins with its order
    // and 20 entries of used 0, value 0 and an empty name.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 56),
              Bytes().i32(586).i32(0).i32(0).i32(5).i32(1).i32(1).i32(0).i32(20)
                  .i32(2).i32(0).i32(0).i32(1).i32(1).i32(2).vec());
    cEdRanking back;
    ASSERT_TRUE(LoadRecordFile(back, "c01.rkg"));
    EXPECT_TRUE(back == ranking);

    // A file of version 180 with three boards gains the HP and SP boards.
    Bytes old;
    old.i32(180).i32(0).i32(0).i32(3);
    for (int board = 0; board < 3; ++board) {
        old.i32(1).i32(board == 2 ? 0 : 1).i32(0).i32(1);
        old.i32(2).i32(1).i32(board + 10).i32(1).str("xy");
    }
    folder.Write("old.rkg", old.vec());
    cEdRanking upgraded;
    ASSERT_TRUE(LoadRecordFile(upgraded, "old.rkg"));
    ASSERT_EQ(upgraded.m_Boards.size(), 5u);
    EXPECT_EQ(upgraded.m_Boards[1].m_Entries.size(), 20u);
    EXPECT_EQ(upgraded.m_Boards[1].m_Entries[0].m_nValue, 11);
    EXPECT_EQ(upgraded.m_Boards[1].m_Entries[1].m_bUsed, 0);
    EXPECT_EQ(upgraded.m_Boards[1].m_Entries[0].m_Name, "xy");
    EXPECT_EQ(upgraded.m_Boards[2].m_nOrder, 0);
    EXPECT_EQ(upgraded.m_Boards[3].m_nOrder, 1);
    EXPECT_EQ(upgraded.m_Boards[4].m_nOrder, 1);
    EXPECT_EQ(upgraded.m_Boards[4].m_Entries.size(), 20u);
    EXPECT_EQ(upgraded.m_Boards[3].m_Entries[0].m_bUsed, 0);
}

// A current file trusted for nothing: three boards of five entries (one of
// them with the wrong order) read as five boards of 20; added boards take
// their category's order, boards the file holds keep theirs.
TEST(PlayerRanking, ACurrentFileIsFittedToFiveBoardsOfTwenty) {
    TempFolder folder;
    Bytes file;
    file.i32(586).i32(0).i32(0).i32(3);
    for (int board = 0; board < 3; ++board) {
        file.i32(1).i32(0).i32(0).i32(5);
        for (int e = 0; e < 5; ++e) file.i32(2).i32(1).i32(100 - e).i32(1).str("ab");
    }
    folder.Write("short.rkg", file.vec());
    cEdRanking ranking;
    ASSERT_TRUE(LoadRecordFile(ranking, "short.rkg"));
    ASSERT_EQ(ranking.m_Boards.size(), 5u);
    const int32_t orders[5] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ranking.m_Boards[i].m_Entries.size(), 20u) << i;
        EXPECT_EQ(ranking.m_Boards[i].m_nOrder, orders[i]) << i;
    }
    EXPECT_EQ(ranking.m_Boards[0].m_Entries[4].m_nValue, 96);
    EXPECT_EQ(ranking.m_Boards[0].m_Entries[5].m_bUsed, 0);

    ranking.m_Boards[1].m_Entries[0].m_Name = "zz";
    ranking.Reset();
    EXPECT_TRUE(ranking == cEdRanking());
}

// The whole file of a board set with one entry, byte for byte.
TEST(PlayerRanking, TheFileMatchesItsLayout) {
    TempFolder folder;
    cEdRanking ranking;
    ranking.m_Boards[0].Insert("ab", 77);
    ASSERT_TRUE(ranking.Save("r.rkg"));
    Bytes expected;
    expected.i32(586).i32(0).i32(0).i32(5);
    const int32_t orders[5] = {1, 1, 0, 1, 1};
    for (int board = 0; board < 5; ++board) {
        expected.i32(1).i32(orders[board]).i32(0).i32(20);
        for (int e = 0; e < 20; ++e) {
            if (board == 0 && e == 0)
                expected.i32(2).i32(1).i32(77).i32(1).i32(3).raw("ab", 3);
            else
                expected.i32(2).i32(0).i32(0).i32(1).i32(1);  // an empty name is its length alone
        }
    }
    EXPECT_EQ(folder.Read("r.rkg"), expected.vec());
}

// Where a value ranks and what entering it leaves; each case starts from a
// board holding 300, 200, 200 and 100 (or, for the clear time, 6000 and 6001
// ranking lower first), the rest empty.
TEST(PlayerRanking, InsertPositionAndInsert) {
    struct Case {
        int order;
        int32_t value;
        int position;
        std::vector<int32_t> after;  // the used values afterwards
    } cases[] = {
        {1, 400, 0, {400, 300, 200, 200, 100}},
        {1, 300, 1, {300, 300, 200, 200, 100}},  // equal ranks after
        {1, 200, 3, {300, 200, 200, 200, 100}},
        {1, 50, 4, {300, 200, 200, 100, 50}},    // the first empty entry
        {0, 6000, 1, {6000, 6000, 6001}},
        {0, 5999, 0, {5999, 6000, 6001}},
        {0, 6001, 2, {6000, 6001, 6001}},
    };
    for (const Case& c : cases) {
        cEdRankingBoard board;
        board.m_nOrder = c.order;
        const std::vector<int32_t> start = c.order ? std::vector<int32_t>{300, 200, 200, 100}
                                                   : std::vector<int32_t>{6000, 6001};
        for (std::size_t i = 0; i < start.size(); ++i) {
            board.m_Entries[i].m_bUsed = 1;
            board.m_Entries[i].m_nValue = start[i];
        }
        EXPECT_EQ(board.InsertPosition(c.value), c.position) << c.order << " " << c.value;
        board.Insert("new", c.value);
        ASSERT_EQ(board.m_Entries.size(), 20u);
        std::vector<int32_t> used;
        for (const cEdRankingEntry& e : board.m_Entries)
            if (e.m_bUsed) used.push_back(e.m_nValue);
        EXPECT_EQ(used, c.after) << c.order << " " << c.value;
        EXPECT_EQ(board.m_Entries[static_cast<std::size_t>(c.position)].m_Name, "new");
    }

    // A full board: a better value pushes the last one out, a worse one
    // changes nothing.
    cEdRankingBoard full;
    full.m_nOrder = 1;
    for (int i = 0; i < 20; ++i) {
        full.m_Entries[i].m_bUsed = 1;
        full.m_Entries[i].m_nValue = 100 - i;
    }
    const cEdRankingBoard before = full;
    EXPECT_EQ(full.InsertPosition(81), -1);
    full.Insert("no", 81);
    EXPECT_TRUE(full == before);
    full.Insert("yes", 90);
    EXPECT_EQ(full.m_Entries[11].m_Name, "yes");  // after the 90 already there
    EXPECT_EQ(full.m_Entries[19].m_nValue, 82);
}

}  // namespace
}  // namespace t4test
