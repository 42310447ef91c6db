// The progress record: its file layout and upgrades, save slots and the
// challenge file, the slot list, stage names, best scores, the stage-start
// snapshot, the stock, laps and ranking categories; the sub-records of its
// lists; the Game's world-map and common-palette defaults.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <tuple>

#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_story_slots.h"
#include "game/loading/game_system.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "model/command_tables.h"
#include "platform/os/files.h"
#include "tests/support/file_rights.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// The Game's rules for reading records, with eight worlds in the system (the
// Game's records start fresh for every test: tests/support/fresh_state.h).
class StoryTest : public ::testing::Test {
protected:
    // Eight worlds bound the challenge-world list and the open-world count that a load validates,
    // as LoadValidatesAgainstTheMapAndTheWorldCount relies on.
    StoryTest() { g_System.m_nWorldCount = 8; }

    cGameRulesScope rules;
    TempFolder folder;
    // Records every message box shown, so a check can count failure reports and compare their
    // text.
    ScriptedMessageBox boxes;
    // Counts close hooks fired; loads and saves that merely fail leave it at 0, while the two
    // out-of-range slot saves below raise it to 2.
    CloseHookCounter closes;
};

// Plain fields a progress file of the version holds.
int StoryFieldCount(int v) {
    // Each newer layout appends fields: 20 up to 165, then one at 166, one at 169, two at 182, one
    // at 190, two at 191 and one at 194, so 586 gives 20+1+1+2+1+2+1 = 28, the count the saved
    // header holds.
    return 20 + (v >= 166) + (v >= 169) + 2 * (v >= 182) + (v >= 190) + 2 * (v >= 191) + (v >= 194);
}

// Compared byte for byte with memcmp after a load, so its fields only need to round-trip
// unchanged.
const win::SYSTEMTIME kTime = {2009, 7, 3, 16, 21, 45, 12, 500};

// A hand-made progress file: every plain field holds 5, then the save time,
// the stock flags (from 501), no stock, best scores or challenge worlds, and
// short world and variable lists.
Bytes StoryFile(int version, const std::vector<int32_t>& stockItems = {}) {
    Bytes b;
    // The header is the version and then the field count, so plain field i sits at byte 8 + 4·i,
    // the offset the validation test patches.
    b.i32(version).i32(StoryFieldCount(version));
    for (int i = 0; i < StoryFieldCount(version); ++i) b.i32(5);
    // Two strings follow the fields; the first is what loads back as m_StageFile.
    b.i32(2).str("data\\stg4\\c01.").str("abc");
    b.raw(&kTime, sizeof kTime);
    // Files older than 501 carry no stock-flag list, which is what makes the loader fill the flags
    // itself.
    if (version >= 501) {
        b.i32(static_cast<int32_t>(stockItems.size()));
        for (int32_t v : stockItems) b.i32(v);
    }
    // Three zero counts for the lists the file leaves empty.
    b.i32(0).i32(0).i32(0);
    // A world list of three entries (1, 0, 1), shorter than the 1000 the record keeps, so the load
    // must pad it.
    b.i32(3).i32(1).i32(0).i32(1);
    // Two common variables, 7 and 8, against the 256 the record keeps.
    b.i32(2).i32(7).i32(8);
    return b;
}

TEST(StoryLayout, FieldsPerVersionAndNewGame) {
    EXPECT_EQ(cEdStory().Registry(586).scalars.size(), 28u);
    // Each version pairs with its neighbour across a boundary (165/166, 181/182, 193/194), so a
    // field added one version early or late fails here.
    for (int v : {100, 165, 166, 169, 181, 182, 190, 191, 193, 194, 586})
        EXPECT_EQ(static_cast<int>(cEdStory().Registry(v).scalars.size()), StoryFieldCount(v)) << v;
    EXPECT_EQ(cEdStory().Registry(586).strings.size(), 2u);

    const cEdStory story;
    EXPECT_EQ(story.m_StockItems, cSafeVector<int32_t>(25, 0));
    EXPECT_EQ(story.m_StockCharas.size(), 1u);
    // A new game starts with world 0 cleared and the rest not, as the next two checks pin down.
    ASSERT_EQ(story.m_WorldCleared.size(), 1000u);
    EXPECT_EQ(story.m_WorldCleared[0], 1);
    EXPECT_EQ(story.m_WorldCleared[1], 0);
    EXPECT_EQ(story.m_CommonVars, cSafeVector<int32_t>(256, 0));
    EXPECT_TRUE(story.m_BestScores.empty() && story.m_ChallengeWorlds.empty());
    EXPECT_EQ(story.m_nWorldsOpen, 1);
    EXPECT_EQ(story.m_nSlot, -1);
    EXPECT_EQ(story.m_nMapEvent, -1);
    EXPECT_EQ(story.m_RankingName, "aaa");
}

TEST_F(StoryTest, OldFilesAreUpgraded) {
    struct Case {
        int version;
        void (*check)(const cEdStory&);
    };
    // Each version lacks the fields added after it, and the check holds the value the loader puts
    // in their place: all 25 stock flags set to 1 before 501, BGM loop on before 166, auto-save
    // off before 169, and so on.
    const Case cases[] = {
        {500, [](const cEdStory& s) { EXPECT_EQ(s.m_StockItems, cSafeVector<int32_t>(25, 1)); }},
        {165, [](const cEdStory& s) { EXPECT_EQ(s.m_bBgmLoop, 1); }},
        {168, [](const cEdStory& s) { EXPECT_EQ(s.m_bAutoSave, 0); }},
        {181,
         [](const cEdStory& s) {
             EXPECT_EQ(s.m_nHpLeftSum, 0);
             EXPECT_EQ(s.m_nSpLeftSum, 0);
         }},
        {190,
         [](const cEdStory& s) {
             EXPECT_EQ(s.m_nPrevMapX, 0);
             EXPECT_EQ(s.m_nPrevMapY, 0);
             EXPECT_EQ(s.m_bLeftStage, 5);
             EXPECT_EQ(s.m_nMapDir, 0);
         }},
        {191,
         [](const cEdStory& s) {
             EXPECT_EQ(s.m_nPrevMapX, 5);
             EXPECT_EQ(s.m_nMapDir, 0);
         }},
        {194, [](const cEdStory& s) { EXPECT_EQ(s.m_nMapDir, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        folder.Write("user_data/story/Story01.dat", StoryFile(c.version));
        cEdStory story;
        // Fields the file lacks would otherwise keep these values.
        story.m_bBgmLoop = story.m_bAutoSave = story.m_nHpLeftSum = story.m_nSpLeftSum = 9;
        story.m_nPrevMapX = story.m_nPrevMapY = story.m_nMapDir = story.m_bLeftStage = 9;
        // Slot index 0 reads Story01.dat; file numbers are one higher than slot indexes.
        ASSERT_EQ(story.LoadSlot(0), 1);
        c.check(story);
        EXPECT_EQ(story.m_StageFile, "data\\stg4\\c01.");
        // The lap is a plain field, so it holds the 5 that every field of the hand-made file
        // carries.
        EXPECT_EQ(story.m_nLap, 5);
        EXPECT_EQ(std::memcmp(&story.m_SaveTime, &kTime, sizeof kTime), 0);
        // Short lists are brought to their counts.
        cSafeVector<int32_t> worlds(1000, 0);
        worlds[0] = worlds[2] = 1;
        // The three stored entries keep their places and the other 997 are zero-filled up to 1000.
        EXPECT_EQ(story.m_WorldCleared, worlds);
        cSafeVector<int32_t> vars(256, 0);
        vars[0] = 7;
        vars[1] = 8;
        EXPECT_EQ(story.m_CommonVars, vars);
    }
    // From 501 the stored flags stay as they are, brought to 25.
    folder.Write("user_data/story/Story01.dat", StoryFile(501, {0, 1, 0}));
    cEdStory story;
    ASSERT_EQ(story.LoadSlot(0), 1);
    cSafeVector<int32_t> stock(25, 0);
    stock[1] = 1;
    EXPECT_EQ(story.m_StockItems, stock);
    // A file without a stock keeps the first player's.
    EXPECT_EQ(story.m_StockCharas.size(), 1u);
    // A successful load shows no message box, even for an upgraded file.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StoryTest, LoadValidatesAgainstTheMapAndTheWorldCount) {
    // Every field is 5: the map column 5 is outside a map 4 wide and goes to
    // its start; a negative row stays; eight worlds and at most eight open.
    g_WorldMap.SetSize(4, 15);
    g_WorldMap.m_nStartX = 2;
    Bytes b = StoryFile(586);
    std::vector<uint8_t> bytes = b.vec();
    const int32_t row = -3, open = 12;
    // Field 2 is the map row and field 23 the open-world count, both reached past the 8-byte
    // header.
    std::memcpy(bytes.data() + 8 + 2 * 4, &row, 4);
    std::memcpy(bytes.data() + 8 + 23 * 4, &open, 4);
    folder.Write("user_data/story/Story02.dat", bytes);
    cEdStory story;
    ASSERT_EQ(story.LoadSlot(1), 1);
    EXPECT_EQ(story.m_nMapX, 2);
    EXPECT_EQ(story.m_nMapY, -3);
    // The file stored no challenge worlds, yet the list comes back sized to the eight worlds of
    // the system.
    EXPECT_EQ(story.m_ChallengeWorlds.size(), 8u);
    // 12 open worlds is clamped to the world count of 8.
    EXPECT_EQ(story.m_nWorldsOpen, 8);
    // A negative world count counts as none.
    g_System.m_nWorldCount = -4;
    // Validate can be called on its own; a world count of −4 empties the list and sets the open
    // count to 0 rather than going negative.
    story.Validate();
    EXPECT_TRUE(story.m_ChallengeWorlds.empty());
    EXPECT_EQ(story.m_nWorldsOpen, 0);
}

// A record with a value in most kinds of field: non-ASCII strings, a second stocked character with
// a move command, a best score under an empty stage name, and eight challenge worlds. The round
// trip compares against it, and the damaged-file checks use it as the state a failed load must
// leave alone.
cEdStory RichStory() {
    cEdStory s;
    s.m_bStockSaved = 1;
    s.m_nMapX = 3;
    s.m_nMapY = 4;
    s.m_nLap = 2;
    s.m_nWorld = 11;
    s.m_nLives = 7;
    s.m_nPlayScore = 1234;
    s.m_nHpLeftSum = 55;
    s.m_nPrevMapY = 6;
    s.m_nRankingItem = 3;
    s.m_StageFile = "data\\stg4\\ボス.";
    s.m_RankingName = "xyz";
    s.m_StockItems[4] = 1;
    s.m_StockCharas.resize(2);
    cEdStoryChara& stock = s.m_StockCharas[1];
    stock.m_nHp = 12;
    stock.m_nBgm = 3;
    stock.m_Chara.m_GraphicNo = 5;
    stock.m_Chara.m_HP = 99;
    stock.m_Chara.m_Name = "勇者";
    stock.m_Chara.m_Flows.resize(1);
    stock.m_Chara.m_Flows[0].m_Commands.resize(1);
    stock.m_Chara.m_Flows[0].m_Commands[0].m_Kind = cmd::StraightMove;
    // The move payload exists only once NewMove is called for a StraightMove command; its speed of
    // 42 is what the loaded copy is checked against.
    stock.m_Chara.m_Flows[0].m_Commands[0].NewMove().m_Speed = 42;
    s.AddBestScore("data\\stg4\\c01.", 300);
    s.AddBestScore("", 20);
    s.m_ChallengeWorlds.resize(8);
    s.m_ChallengeWorlds[2].m_bCleared = 1;
    s.m_ChallengeWorlds[2].m_nBestScore = 900;
    s.m_WorldCleared[17] = 1;
    s.m_CommonVars[255] = -8;
    return s;
}

TEST_F(StoryTest, ASavedSlotLoadsBackEqual) {
    ASSERT_TRUE(CreateFolders("user_data\\story"));
    // Slot 0 maps to Story01.dat and slot 98 to Story99.dat, so the file number is the index plus
    // one, always written with two digits.
    EXPECT_EQ(StorySlotPath(0), "user_data\\story\\Story01.dat");
    EXPECT_EQ(StorySlotPath(98), "user_data\\story\\Story99.dat");

    // With no game mode marked infinite, the load keeps the saved lives instead of applying the
    // mode's lives rule.
    g_System.m_InfiniteLives.Fill(0);  // the lives stay as saved
    cEdStory saved = RichStory();
    saved.m_nMapEvent = 3;
    ASSERT_EQ(saved.SaveSlot(98), 1);
    ASSERT_TRUE(folder.Exists("user_data/story/Story99.dat"));
    // A save also updates the in-memory slot list, marking the slot used and copying the save time
    // into it.
    EXPECT_TRUE(g_StorySlots[98].m_bUsed);
    EXPECT_EQ(std::memcmp(&g_StorySlots[98].m_Time, &saved.m_SaveTime, sizeof saved.m_SaveTime), 0);
    // Saving stamps the current clock into m_SaveTime rather than keeping a preset value.
    EXPECT_GE(saved.m_SaveTime.wYear, 2024);

    // The event slot (fourth field) is written as 0, whatever event was entered.
    const std::vector<uint8_t> bytes = folder.Read("user_data/story/Story99.dat");
    // The version, the field count, and plain fields 0 to 3; head[5] is field 3, the map event.
    int32_t head[6];
    std::memcpy(head, bytes.data(), sizeof head);
    EXPECT_EQ(head[0], 586);
    EXPECT_EQ(head[1], 28);
    EXPECT_EQ(head[5], 0);

    cEdStory loaded;
    ASSERT_EQ(loaded.LoadSlot(98), 1);
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(loaded.m_nMapEvent, -1);
    // Equality alone would not show that the command payload survived, so the move speed is read
    // back explicitly.
    EXPECT_EQ(loaded.m_StockCharas[1].m_Chara.m_Flows[0].m_Commands[0].GetMove()->m_Speed, 42);
    EXPECT_EQ(loaded.GetBestScore(""), 20);
    EXPECT_EQ(closes.count, 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StoryTest, DamagedFilesAreRefusedAndChangeNothing) {
    std::vector<uint8_t> good = StoryFile(586).vec();
    // Returns a copy of the good file with one 32-bit value overwritten at a byte offset.
    auto withInt = [&](std::size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    const std::size_t listsAt = good.size() - 4 * (3 + 4 + 3);  // the stock flag count of a 586 file
    Bytes newer;
    // A version above 586 with 29 zeroed fields must be refused, not read with the current layout.
    newer.i32(600).i32(29);
    for (int i = 0; i < 29; ++i) newer.i32(0);
    const std::map<std::string, std::vector<uint8_t>> damaged = {
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"no time", std::vector<uint8_t>(good.begin(), good.begin() + 8 + 28 * 4 + 4 + 4 + 18 + 4 + 4)},
        {"negative stock count", withInt(listsAt, -1)},
        {"stock count past the end", withInt(listsAt, 1000000)},
        {"negative best-score count", withInt(listsAt + 8, -2)},
        {"newer layout", newer.vec()},
        {"empty", {}},
    };
    // Every damaged form must fail the same way: a return of 0, an unchanged record, and exactly
    // one load-failure box naming the slot file.
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        boxes.shown.clear();
        folder.Write("user_data/story/Story03.dat", bytes);
        cEdStory story = RichStory();
        const cEdStory before = story;
        EXPECT_EQ(story.LoadSlot(2), 0);
        // The record is compared with a copy taken before the load, so a load that fails partway
        // must not have written any field.
        EXPECT_TRUE(story == before);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("user_data\\story\\Story03.dat のロードに失敗！"));
    }
    // A missing slot or challenge file is a quiet failure.
    boxes.shown.clear();
    cEdStory story;
    // Slot 40 has no file, and neither does the challenge file; both return 0 without a message
    // box.
    EXPECT_EQ(story.LoadSlot(40), 0);
    EXPECT_EQ(story.LoadChallenge(), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(closes.count, 0);
}

TEST_F(StoryTest, ASaveIntoAReadOnlyFolderKeepsTheSlotAndTheList) {
    ASSERT_TRUE(CreateFolders("user_data\\story"));
    cEdStory first = RichStory();
    ASSERT_EQ(first.SaveSlot(4), 1);
    const std::vector<uint8_t> kept = folder.Read("user_data/story/Story05.dat");
    const cEdSlotInfo listed = g_StorySlots[4];

    // Removing write permission from the folder makes the save fail when it creates its file
    // there.
    ASSERT_EQ(chmod(folder.Full("user_data/story").c_str(), 0555), 0);
    cEdStory second = RichStory();
    second.m_nLap = 77;
    second.m_SaveTime = kTime;
    int result;
    {
        // Held only for the one save, so that the folder's permissions decide the result.
        t4test::WithoutFileOverride lowered;
        result = second.SaveSlot(4);
    }
    // Restored before any assertion can return, so the temporary folder stays removable.
    chmod(folder.Full("user_data/story").c_str(), 0755);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("user_data\\story\\Story05.dat の保存に失敗！\n書き込みが許可されていません。"));
    // The failed save leaves the earlier file byte for byte, and the slot list keeps its used flag
    // and time.
    EXPECT_EQ(folder.Read("user_data/story/Story05.dat"), kept);
    EXPECT_EQ(g_StorySlots[4].m_bUsed, listed.m_bUsed);
    EXPECT_EQ(std::memcmp(&g_StorySlots[4].m_Time, &listed.m_Time, sizeof listed.m_Time), 0);
    // m_SaveTime keeps the value set before the failed save.
    EXPECT_EQ(std::memcmp(&second.m_SaveTime, &kTime, sizeof kTime), 0);

    // The challenge file reports the same way (its folder was never made).
    boxes.shown.clear();
    EXPECT_EQ(second.SaveChallenge(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The challenge save gives a different reason because user_data\challenge was never created.
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("user_data\\challenge\\Challenge.dat の保存に失敗！\n保存先のフォルダが見つかりません。"));
}

// A save that meets a full disk says why in the player's words; the slot
// file and the list stay, and nothing of the save is left behind.
TEST_F(StoryTest, ASaveOnAFullDiskSaysWhy) {
    ASSERT_TRUE(CreateFolders("user_data\\story"));
    cEdStory first = RichStory();
    ASSERT_EQ(first.SaveSlot(4), 1);
    const std::vector<uint8_t> kept = folder.Read("user_data/story/Story05.dat");
    boxes.shown.clear();
    // The hook reports ENOSPC whatever the size written, so every write meets a full disk.
    platform::SetSaveTestHooks([](std::size_t) { return ENOSPC; }, false);
    cEdStory second = RichStory();
    second.m_nLap = 77;
    const int result = second.SaveSlot(4);
    // Cleared before the assertions so that a failing check cannot leave the hook in place for
    // later tests.
    platform::SetSaveTestHooks(nullptr, false);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text,
                t4test::SjisEq("user_data\\story\\Story05.dat の保存に失敗！\nディスクの空き容量が足りません。"));
    EXPECT_EQ(folder.Read("user_data/story/Story05.dat"), kept);
    // The folder holds only the original file, so the failed save leaves no partial or temporary
    // file behind.
    EXPECT_EQ(platform::ListFolder(folder.Full("user_data/story")), std::vector<std::string>{"Story05.dat"});
}

TEST_F(StoryTest, SlotsOutsideTheListAreRefused) {
    ASSERT_TRUE(CreateFolders("user_data\\story"));
    cEdStory story;
    // Index 99 is one past the last slot and −1 is below the first; each refused save fires a
    // close hook, giving the count of 2.
    EXPECT_EQ(story.SaveSlot(99), 0);
    EXPECT_EQ(story.SaveSlot(-1), 0);
    EXPECT_EQ(closes.count, 2);
    EXPECT_FALSE(folder.Exists("user_data/story/Story100.dat"));
    EXPECT_FALSE(folder.Exists("user_data/story/Story00.dat"));
}

TEST_F(StoryTest, ScanningTheSlots) {
    folder.Write("user_data/story/Story01.dat", StoryFile(586));
    // Three bytes is too short to hold any save time.
    folder.Write("user_data/story/Story03.dat", std::vector<uint8_t>{1, 2, 3});
    // A file cut right after its save time.
    const std::vector<uint8_t> whole = StoryFile(586).vec();
    const uint8_t* time = reinterpret_cast<const uint8_t*>(&kTime);
    // The save time is located by searching for its bytes, so the cut does not depend on the
    // lengths of the strings before it.
    const auto timeAt = std::search(whole.begin(), whole.end(), time, time + sizeof kTime);
    ASSERT_NE(timeAt, whole.end());
    folder.Write("user_data/story/Story04.dat", std::vector<uint8_t>(whole.begin(), timeAt + sizeof kTime));
    // Slot 1 is marked used with a time set in advance, to show what the scan changes and what it
    // leaves alone.
    g_StorySlots[1].m_bUsed = 1;
    g_StorySlots[1].m_Time.wYear = 1999;
    ScanStorySlots(g_StorySlots);
    EXPECT_EQ(g_StorySlots[0].m_bUsed, 1);
    EXPECT_EQ(std::memcmp(&g_StorySlots[0].m_Time, &kTime, sizeof kTime), 0);
    // A slot without a file is unused and keeps its time.
    EXPECT_EQ(g_StorySlots[1].m_bUsed, 0);
    EXPECT_EQ(g_StorySlots[1].m_Time.wYear, 1999);
    // A damaged file still occupies its slot, with the time it holds.
    EXPECT_EQ(g_StorySlots[2].m_bUsed, 1);
    // The three-byte file counts as used but yields a zero time.
    EXPECT_EQ(g_StorySlots[2].m_Time.wYear, 0);
    // A file cut just after its time still gives that time to the list.
    EXPECT_EQ(g_StorySlots[3].m_bUsed, 1);
    EXPECT_EQ(std::memcmp(&g_StorySlots[3].m_Time, &kTime, sizeof kTime), 0);
    // Every slot from index 4 to kStorySlotCount − 1 has no file.
    for (int i = 4; i < kStorySlotCount; ++i) EXPECT_EQ(g_StorySlots[i].m_bUsed, 0) << i;
    EXPECT_TRUE(boxes.shown.empty());
}

// A slot file far larger than any save (64 GB of holes) is listed, and
// reported once: when it is loaded, not when the list looks at it.
TEST_F(StoryTest, ADamagedSlotIsReportedOnceWhenItIsLoaded) {
    ASSERT_TRUE(CreateFolders("user_data\\story"));
    folder.Write("user_data/story/Story01.dat", std::vector<uint8_t>{});
    // Truncating the empty file to 64 GiB makes it that large without writing any data.
    ASSERT_EQ(::truncate(folder.Full("user_data/story/Story01.dat").c_str(), off_t{64} << 30), 0);
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    // The scan marks the slot used and shows no box; the size is reported only when LoadSlot reads
    // the file.
    ScanStorySlots(g_StorySlots);
    EXPECT_EQ(g_StorySlots[0].m_bUsed, 1);
    cEdStory story;
    EXPECT_EQ(story.LoadSlot(0), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("user_data\\story\\Story01.dat のロードに失敗！"));
    const std::string logged = folder.ReadText("Report_Game.txt");
    const std::string line = "user_data/story/Story01.dat: the file is larger than any file of its kind";
    const std::size_t first = logged.find(line);
    EXPECT_NE(first, std::string::npos) << logged;
    // A second search starting just past the first hit proves the report line was logged only
    // once.
    EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << "once: " << logged;
}

TEST_F(StoryTest, LivesRuleOfTheGameModeOnLoad) {
    ASSERT_TRUE(CreateFolders("user_data\\story"));
    ASSERT_TRUE(CreateFolders("user_data\\challenge"));
    cEdStory infinite;
    // Both the start and current lives are saved as kInfiniteLives, into a story slot and into the
    // challenge file.
    infinite.m_nStartLives = infinite.m_nLives = kInfiniteLives;
    ASSERT_EQ(infinite.SaveSlot(0), 1);
    ASSERT_EQ(infinite.SaveChallenge(), 1);

    // With infinite lives off in all four modes, each load takes its mode's initial lives: 3 for
    // the story slot and 4 for the challenge file.
    g_System.m_InfiniteLives.assign(4, 0);
    g_System.m_InitialLives = cSafeVector<int32_t>({3, 4, 5, 6});
    cEdStory story;
    ASSERT_EQ(story.LoadSlot(0), 1);
    EXPECT_EQ(story.m_nLives, 3);
    // Only the current lives are replaced; the start lives keep the saved infinite value.
    EXPECT_EQ(story.m_nStartLives, kInfiniteLives);
    ASSERT_EQ(story.LoadChallenge(), 1);
    EXPECT_EQ(story.m_nLives, 4);

    g_System.m_InfiniteLives[1] = 1;
    story.m_nLives = story.m_nStartLives = 2;
    // cRecord::Save writes straight to the challenge path, which sets up a file saved with 2 lives
    // while the challenge mode is marked infinite.
    ASSERT_TRUE(static_cast<cRecord&>(story).Save(ChallengeProgressPath()));
    ASSERT_EQ(story.LoadChallenge(), 1);
    // With the mode now infinite, both the current and the start lives become kInfiniteLives
    // whatever the file held.
    EXPECT_EQ(story.m_nLives, kInfiniteLives);
    EXPECT_EQ(story.m_nStartLives, kInfiniteLives);
}

TEST(StoryStageNames, SetStageFile) {
    struct Case {
        const char* name;
        const char* stored;
        int series;
    };
    // The extension and everything after the last dot are dropped, keeping the dot. A "-1" just
    // before that dot is also dropped and sets m_bSeries, so "c01-1.stg4" becomes "c01." with
    // series 1. "c01-2" keeps its suffix, and a name without a dot, an empty name or null stores
    // an empty string.
    const Case cases[] = {
        {"data\\stg4\\c01-1.stg4", "data\\stg4\\c01.", 1},
        {"data\\stg4\\boss.stg4_586", "data\\stg4\\boss.", 0},
        {"abc", "", 0},
        {"", "", 0},
        {nullptr, "", 0},
        {"data\\stg4\\a-1-2-1.stg4", "data\\stg4\\a-1-2.", 1},
        {"data\\stg4\\c01-2.stg4", "data\\stg4\\c01-2.", 0},
        {"-1", ".", 1},
    };
    for (const Case& c : cases) {
        cEdStory story;
        // Starting from 7 shows that every call writes m_bSeries, including a call that clears the
        // name.
        story.m_bSeries = 7;
        story.SetStageFile(c.name);
        EXPECT_EQ(story.m_StageFile, c.stored) << (c.name ? c.name : "null");
        EXPECT_EQ(story.m_bSeries, c.series) << (c.name ? c.name : "null");
    }
}

TEST(StoryScores, BestScoresRaiseTheTotal) {
    cEdStory story;
    story.m_nTotalScore = 10;
    // A first score for a stage adds all of it to the total: 10 + 100 = 110.
    story.AddBestScore("a.", 100);
    EXPECT_EQ(story.m_nTotalScore, 110);
    // A score equal to or below the stored best changes neither the entry nor the total.
    story.AddBestScore("a.", 100);
    story.AddBestScore("a.", 40);
    EXPECT_EQ(story.m_nTotalScore, 110);
    // Stage names are compared case-sensitively, so "A." gets its own entry and adds 5 (115).
    story.AddBestScore("A.", 5);  // names differ by case
    // Raising a best adds only the difference: 130 − 100 = 30, for 145.
    story.AddBestScore("a.", 130);
    EXPECT_EQ(story.m_nTotalScore, 145);
    EXPECT_EQ(story.GetBestScore("a."), 130);
    EXPECT_EQ(story.GetBestScore("A."), 5);
    // An unknown stage reads as 0, and the list holds only the two distinct names.
    EXPECT_EQ(story.GetBestScore("b."), 0);
    EXPECT_EQ(story.m_BestScores.size(), 2u);
}

TEST_F(StoryTest, StageStartSnapshot) {
    cEdStory story;
    story.m_CommonVars[1] = 10;
    story.m_nLives = 3;
    story.m_nPlayScore = 500;
    // The snapshot holds the common variables, the lives and the play score, and RestoreStageStart
    // returns that play score.
    story.SaveStageStart();
    auto play = [&] {
        story.m_CommonVars[1] = 99;
        story.m_nLives = 1;
        story.m_nPlayScore = 800;
    };
    play();
    // With a first argument of 1, the lives go back to 3 along with the variables, and the play
    // score 500 is returned.
    EXPECT_EQ(story.RestoreStageStart(1, kGameModeStory, false), 500);
    EXPECT_EQ(story.m_CommonVars[1], 10);
    EXPECT_EQ(story.m_nLives, 3);

    // Per-mode flags decide whether the variables are restored; the test-play flag applies
    // whenever the test argument is true.
    g_System.m_bStoryRestoreVars = 1;
    g_System.m_bChallengeRestoreVars = 0;
    g_System.m_bFreeRestoreVars = 0;
    g_System.m_bTestRestoreVars = 1;
    // Story restores (flag 1); challenge and free keep the played value 99 (flag 0); free and
    // challenge in test play restore through the test flag; mode 3 restores.
    const std::vector<std::tuple<int, bool, int32_t>> cases = {
        {kGameModeStory, false, 10}, {kGameModeChallenge, false, 99}, {kGameModeFree, false, 99},
        {kGameModeFree, true, 10},   {kGameModeChallenge, true, 10},  {3, false, 10},
    };
    for (const auto& [mode, test, vars] : cases) {
        play();
        EXPECT_EQ(story.RestoreStageStart(0, mode, test), 500);
        EXPECT_EQ(story.m_CommonVars[1], vars) << mode << test;
        EXPECT_EQ(story.m_nLives, 1);  // lives are not restored after a miss
    }
}

TEST_F(StoryTest, StockStoredAndGivenBack) {
    // Eight of the 25 stock items are marked as targets; SP is not among them.
    g_System.m_StockTargets.assign(25, 0);
    for (int item : {kStockGraphic, kStockCharaEffect, kStockHp, kStockMaxHp, kStockFlows, kStockTimeLeft,
                     kStockLives, kStockBgm})
        g_System.m_StockTargets[item] = 1;
    cEdChara hero;
    hero.m_GraphicNo = 0;
    hero.m_GraphicSource = 2;
    hero.m_GraphicShift = 3;
    hero.m_StartEffect = 9;
    hero.m_HP = 40;
    hero.m_SP = 30;
    hero.m_Flows.resize(2);
    cEdStory story;
    story.m_StockCharas.resize(2);
    // Passes slot 1, the character, HP 11, SP 12, running effect 4, effect mode 1, effect loop 0,
    // time left 150, lives 6 and BGM 2.
    story.StoreStock(1, hero, 11, 12, 4, 1, 0, 150, 6, 2);
    EXPECT_EQ(story.m_bStockSaved, 1);
    // The stock flags become a copy of the system targets at the time of storing.
    for (int item = 0; item < 25; ++item) EXPECT_EQ(story.m_StockItems[item], g_System.m_StockTargets[item]) << item;
    const cEdStoryChara& stock = story.m_StockCharas[1];
    EXPECT_EQ(stock.m_nHp, 11);
    // SP is not a target, so neither the passed SP of 12 nor the character's SP of 30 is kept.
    EXPECT_EQ(stock.m_nSp, 0);  // not a target
    EXPECT_EQ(stock.m_nTimeLeft, 150);
    EXPECT_EQ(stock.m_nLives, 6);
    EXPECT_EQ(stock.m_nBgm, 2);
    EXPECT_EQ(stock.m_Chara.m_StartEffect, 4);  // the running effect, not the definition's
    EXPECT_EQ(stock.m_Chara.m_StartEffectMode, 1);
    EXPECT_EQ(stock.m_Chara.m_StartEffectLoop, 0);
    EXPECT_EQ(stock.m_Chara.m_GraphicSource, 2);
    EXPECT_EQ(stock.m_Chara.m_HP, 40);
    EXPECT_EQ(stock.m_Chara.m_SP, 0);
    EXPECT_EQ(stock.m_Chara.m_Flows.size(), 2u);

    // An item whose target is switched off later is not given back.
    g_System.m_StockTargets[kStockMaxHp] = 0;
    cEdChara next;
    next.m_HP = 5;
    g_LoadedStage.m_TimeLimit = 300;
    g_LoadedStage.m_Bgm = 7;
    story.m_nLives = 1;
    story.RestoreStock(1, next);
    // A stocked graphic number 0 is given back as 1.
    EXPECT_EQ(next.m_GraphicNo, 1);  // a stocked graphic 0 comes back as 1
    EXPECT_EQ(next.m_GraphicSource, 2);
    EXPECT_EQ(next.m_GraphicShift, 3);
    EXPECT_EQ(next.m_StartEffect, 4);
    EXPECT_EQ(next.m_HP, 5);
    EXPECT_EQ(next.m_Flows.size(), 2u);
    // The stage's time limit, its BGM and the record's lives are overwritten from the stock as
    // well as the character.
    EXPECT_EQ(g_LoadedStage.m_TimeLimit, 150);
    EXPECT_EQ(g_LoadedStage.m_Bgm, 2);
    EXPECT_EQ(story.m_nLives, 6);
    int32_t hp = 1, sp = 1;
    // Only targeted values are written back: HP becomes the stocked 11, and SP stays at the
    // caller's 1.
    story.RestoreStockHpSp(1, hp, sp);
    EXPECT_EQ(hp, 11);
    EXPECT_EQ(sp, 1);

    // A miss drops the items the system data names.
    g_System.m_StockResetAfterDeath.assign(25, 0);
    g_System.m_StockResetAfterDeath[kStockHp] = 1;
    // Only the HP flag is named for reset, so HP is no longer given back while the graphic flag
    // stays set.
    story.ResetStockAfterDeath();
    hp = 1;
    story.RestoreStockHpSp(1, hp, sp);
    EXPECT_EQ(hp, 1);
    EXPECT_EQ(story.m_StockItems[kStockGraphic], 1);

    // Nothing comes back before a stock was stored.
    cEdStory fresh;
    // Every flag is set but m_bStockSaved is still 0, so RestoreStock must leave the character at
    // its defaults.
    fresh.m_StockItems.assign(25, 1);
    cEdChara untouched;
    fresh.RestoreStock(0, untouched);
    EXPECT_TRUE(untouched == cEdChara());
    EXPECT_EQ(closes.count, 0);
}

TEST_F(StoryTest, NextLapUnclearsEveryWorld) {
    g_WorldMap.m_nStartX = 2;
    g_WorldMap.m_nStartY = 3;
    cEdStory story;
    story.m_WorldCleared[5] = 1;
    story.m_nMapX = story.m_nMapY = 9;
    // Every world is uncleared, including world 0, which a new game starts cleared, and the
    // position moves to the map's start (2, 3).
    story.StartNextLap();
    EXPECT_EQ(story.m_nLap, 1);
    EXPECT_EQ(story.m_WorldCleared[0], 0);
    EXPECT_EQ(story.m_WorldCleared, cSafeVector<int32_t>(1000, 0));
    EXPECT_EQ(story.m_nMapX, 2);
    EXPECT_EQ(story.m_nMapY, 3);
}

TEST_F(StoryTest, RankingCategoriesOfAGameMode) {
    cEdSysFlags& flags = g_System.m_Ranking[1];
    flags.m_bOn = 1;
    // Mode 1 ranks by categories 0 and 3, so stepping moves only between those two.
    flags.m_Flags = {1, 0, 0, 1, 0};
    EXPECT_EQ(CountRankingItems(g_System, 1), 2);
    cEdStory story;
    story.m_nRankingItem = 3;
    // Stepping wraps: +1 from 3 gives 0, −1 from 0 gives 3, and +3 from 3 goes 0, 3, 0.
    story.StepRankingItem(1, 1);
    EXPECT_EQ(story.m_nRankingItem, 0);
    story.StepRankingItem(1, -1);
    EXPECT_EQ(story.m_nRankingItem, 3);
    story.StepRankingItem(1, 3);
    EXPECT_EQ(story.m_nRankingItem, 0);
    story.m_nRankingItem = 1;
    // A step of 0 from a category that is not enabled moves forward to the next enabled one, here
    // 3.
    story.StepRankingItem(1, 0);
    EXPECT_EQ(story.m_nRankingItem, 3);
    // A value past every category wraps to the first enabled one, 0.
    story.m_nRankingItem = 7;  // a value from a file outside the categories
    story.StepRankingItem(1, 0);
    EXPECT_EQ(story.m_nRankingItem, 0);

    flags.m_bOn = 0;
    EXPECT_EQ(CountRankingItems(g_System, 1), 0);
    flags.m_Flags.assign(5, 0);
    story.m_nRankingItem = 2;
    story.StepRankingItem(1, 1);
    // With no category enabled, stepping leaves the value at 2.
    story.StepRankingItem(1, 0);
    EXPECT_EQ(story.m_nRankingItem, 2);
    flags.m_Flags = {0, 1};  // a short list from an old file
    // The step follows the flag list even while m_bOn is 0; with only entry 1 enabled, the value
    // moves to 1.
    story.StepRankingItem(1, 1);
    EXPECT_EQ(story.m_nRankingItem, 1);
    EXPECT_EQ(closes.count, 0);
}

TEST(StorySubRecords, FileFormsCopiesAndCounters) {
    cRecordWriter out;
    cEdBestScore empty;
    empty.m_nScore = 77;
    // A best score writes four 32-bit values, with its score second.
    empty.Save(out);
    EXPECT_EQ(out.Bytes(), Bytes().i32(1).i32(77).i32(1).i32(1).vec());

    // A list of two assigned to one of five leaves two equal elements.
    cSafeVector<cEdStoryChara> two(2), five(5);
    two[1].m_nLives = 4;
    two[1].m_Chara.m_Flows.resize(3);
    // Assignment takes the source's size, shrinking five entries to two and copying the nested
    // flow list.
    five = two;
    ASSERT_EQ(five.size(), 2u);
    EXPECT_TRUE(five[1] == two[1]);
    EXPECT_EQ(five[1].m_Chara.m_Flows.size(), 3u);
    cSafeVector<cEdStoryStage> stages(6), fewer(1);
    stages = fewer;
    EXPECT_EQ(stages.size(), 1u);

    cEdStory story;
    story.m_nScore = story.m_nPlayScore = story.m_nTotalScore = story.m_nTimeLeftSum = story.m_nClearTimeSum =
        story.m_nHpLeftSum = story.m_nSpLeftSum = 5;
    // The score and the total survive; the play score and the four per-stage sums are zeroed.
    story.ResetStageCounters();
    EXPECT_EQ(story.m_nScore, 5);
    EXPECT_EQ(story.m_nTotalScore, 5);
    EXPECT_EQ(story.m_nPlayScore + story.m_nTimeLeftSum + story.m_nClearTimeSum + story.m_nHpLeftSum +
                  story.m_nSpLeftSum,
              0);
}

TEST(StorySubRecords, AStockedCharacterReadsBackWithItsFlows) {
    TempFolder folder;
    cEdStoryChara stock;
    stock.m_nHp = 3;
    stock.m_nBgm = 9;
    stock.m_Chara.m_GraphicNo = 2;
    stock.m_Chara.m_Flows.resize(2);
    stock.m_Chara.m_Flows[0].m_Commands.resize(1);
    stock.m_Chara.m_Flows[1].m_Commands.resize(2);
    stock.m_Chara.m_Flows[1].m_Commands[1].m_Kind = cmd::StraightMove;
    stock.m_Chara.m_Flows[1].m_Commands[1].NewMove().m_Speed = 8;
    // Written through cRecord::Save and read back with LoadRecordFile, so the character's flows
    // and command payloads must round-trip through the record's own file form.
    ASSERT_TRUE(static_cast<cRecord&>(stock).Save("stock.dat"));
    cEdStoryChara back;
    ASSERT_TRUE(LoadRecordFile(back, "stock.dat"));
    EXPECT_TRUE(back == stock);
    ASSERT_EQ(back.m_Chara.m_Flows.size(), 2u);
    ASSERT_EQ(back.m_Chara.m_Flows[1].m_Commands.size(), 2u);
    ASSERT_NE(back.m_Chara.m_Flows[1].m_Commands[1].GetMove(), nullptr);
    EXPECT_EQ(back.m_Chara.m_Flows[1].m_Commands[1].GetMove()->m_Speed, 8);
    // The registered part: five values and no strings.
    const std::vector<uint8_t> bytes = folder.Read("stock.dat");
    // After the version 586 and the count 5, the five values start with HP 3 and end with BGM 9;
    // the next value, 0, is the string count.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 32),
              Bytes().i32(586).i32(5).i32(3).i32(0).i32(0).i32(0).i32(9).i32(0).vec());
}

TEST_F(StoryTest, TheGamesWorldMapAndCommonPaletteDefaults) {
    const cEdWorldMap map;
    EXPECT_THAT(map.m_strName, t4test::SjisEq("ワールド"));
    EXPECT_EQ(map.m_nWidth, 20);
    EXPECT_EQ(map.m_nHeight, 15);
    EXPECT_EQ(map.m_nStartX, 9);
    EXPECT_EQ(map.m_nStartY, 7);
    EXPECT_EQ(map.m_nBackColor, 16);
    EXPECT_EQ(map.m_bBackImage, 0);
    EXPECT_TRUE(map.m_strBackImage.empty());
    ASSERT_EQ(map.m_vChip.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(map.m_vChip[i].m_nCell, i);
        // The first five chips are impassable and the other five passable, and each chip's cell
        // equals its index.
        EXPECT_EQ(map.m_vChip[i].m_bImpassable, i < 5 ? 1 : 0);
        EXPECT_THAT(map.m_vChip[i].m_strName, t4test::SjisEq(i < 5 ? "通行不可" : "通行可"));
    }
    // The grid is sized from the pitch times the 15 rows, not from the width.
    EXPECT_EQ(map.m_vGrid.size(), static_cast<std::size_t>(map.m_nPitch * 15));
    for (int32_t cell : map.m_vGrid) EXPECT_EQ(cell, 0);
    EXPECT_TRUE(map.m_vEvent.empty());
    ASSERT_EQ(map.m_vEventTemplate.size(), 1u);
    EXPECT_THAT(map.m_vEventTemplate[0].m_strName, t4test::SjisEq("デフォルト"));
    ASSERT_EQ(map.m_vEventTemplate[0].m_vEntry.size(), 1u);
    EXPECT_TRUE(map.m_vEventTemplate[0].m_vEntry[0] == cEdWorldEventEntry());

    const cEdCommonPalette palette;
    EXPECT_EQ(palette.m_Blocks.size(), 1u);
    EXPECT_EQ(palette.m_Charas.size(), 1u);
    EXPECT_EQ(palette.m_Items.size(), 1u);
}

TEST_F(StoryTest, ResetStartsAGameAfresh) {
    cEdStory story = RichStory();
    // Lists are shortened or lengthened here to show that Reset restores each one to its standard
    // count.
    story.m_StockItems.resize(3);
    story.m_WorldCleared.assign(5, 1);
    story.m_CommonVars.assign(300, 9);
    story.m_nSlot = 4;
    story.m_nWorldsOpen = 6;
    story.Reset();
    // Every registered field is cleared, and the lists, open-world count, slot and ranking name
    // return to new-game values.
    EXPECT_EQ(story.m_nMapX, 0);  // every registered field cleared
    EXPECT_EQ(story.m_nLives, 0);
    EXPECT_EQ(story.m_StageFile, "");
    EXPECT_EQ(story.m_StockItems, std::vector<int32_t>(25, 0));
    ASSERT_EQ(story.m_StockCharas.size(), 1u);
    std::vector<int32_t> cleared(1000, 0);
    cleared[0] = 1;
    EXPECT_EQ(story.m_WorldCleared, cleared);
    EXPECT_EQ(story.m_CommonVars, std::vector<int32_t>(256, 0));
    EXPECT_TRUE(story.m_BestScores.empty());
    EXPECT_TRUE(story.m_ChallengeWorlds.empty());
    EXPECT_EQ(story.m_nWorldsOpen, 1);
    EXPECT_EQ(story.m_nSlot, -1);
    EXPECT_EQ(story.m_RankingName, "aaa");
}

TEST_F(StoryTest, TheCharaListGrowsWithEmptyEntriesOrIsCut) {
    cEdStory story = RichStory();  // two entries, the second stocked
    // Growing keeps entry 1 as stocked and fills entries 2 and 3 with a default character.
    story.ResetCharaList(4);
    ASSERT_EQ(story.m_StockCharas.size(), 4u);
    EXPECT_EQ(story.m_StockCharas[1].m_nHp, 12);
    for (int i : {2, 3}) {
        EXPECT_EQ(story.m_StockCharas[i].m_nHp, 0) << i;
        EXPECT_EQ(story.m_StockCharas[i].m_Chara.m_GraphicNo, cEdChara().m_GraphicNo) << i;
    }
    story.ResetCharaList(1);
    EXPECT_EQ(story.m_StockCharas.size(), 1u);
    // A count of 0 leaves the list empty; Reset, by contrast, keeps one entry.
    story.ResetCharaList(0);
    EXPECT_TRUE(story.m_StockCharas.empty());
}

}  // namespace
}  // namespace t4test
