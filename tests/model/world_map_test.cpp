/*
 * Tests cEdWorldMap's defaults, save and load round trip, resizing, and the checks a load or save
 * applies to the grid, sizes and events, plus the event lookup and numbering helpers. MapFile
 * writes a version-586 map with a chosen width, height, pitch, shift, chip count and grid, and no
 * events. Tests write that file and load it with LoadRecordFile. WorldEvent builds an event
 * holding only the given world numbers. The grid is stored row by row with a pitch that is a power
 * of two, so a map of 20 by 15 with pitch 32 holds 480 cells.
 */
#include <gtest/gtest.h>

#include "model/world_map.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::TempFolder;

namespace {

// A world map file of version 586 with the given size, chip count and grid
// and no events.
Bytes MapFile(int width, int height, int pitch, int shift, const std::vector<int>& grid, int chips = 1) {
    Bytes b;
    // The header passes width, height, pitch and shift through as given, so the size tests can
    // write impossible combinations.
    b.i32(586).i32(8).i32(width).i32(height).i32(pitch).i32(shift).i32(0).i32(0).i32(16).i32(0);
    b.i32(2).str("w").str("");
    b.i32(chips);
    for (int i = 0; i < chips; ++i) b.i32(3).i32(0).i32(1).i32(0).i32(2).str("").str("chip");
    b.i32(static_cast<int>(grid.size()));
    for (int c : grid) b.i32(c);
    // The two trailing zeros are empty event lists; the event test strips them to append its own.
    b.i32(0).i32(0);
    return b;
}

cEdWorldEvent WorldEvent(int x, int y, std::vector<int> worlds, int kind = kWorldEventWorld) {
    cEdWorldEvent e;
    e.m_nX = x;
    e.m_nY = y;
    // The built-in entries are dropped so the event holds exactly one entry per listed world.
    e.m_vEntry.clear();
    for (int w : worlds) {
        cEdWorldEventEntry entry;
        entry.m_nKind = kind;
        entry.m_nWorld = w;
        e.m_vEntry.push_back(entry);
    }
    return e;
}

}  // namespace

TEST(WorldMap, NewMap) {
    TempFolder folder;
    cEdWorldMap map;
    EXPECT_EQ(map.m_nWidth, 20);
    EXPECT_EQ(map.m_nHeight, 15);
    EXPECT_EQ(map.m_nPitch, 32);
    EXPECT_EQ(map.m_nPitchShift, 5);
    // Pitch 32 times height 15 gives 480 cells.
    EXPECT_EQ(map.m_vGrid, std::vector<int32_t>(480, 0));
    EXPECT_THAT(map.m_strName, t4test::SjisEq("ワールド"));
    EXPECT_THAT(map.m_vChip[4].m_strName, t4test::SjisEq("通行不可"));
    EXPECT_EQ(map.m_vChip[5].m_bImpassable, 0);
    EXPECT_EQ(map.m_vChip[9].m_nCell, 9);
    ASSERT_EQ(map.m_vEventTemplate.size(), 1u);
    EXPECT_THAT(map.m_vEventTemplate[0].m_strName, t4test::SjisEq("デフォルト"));
    EXPECT_EQ(map.m_vEventTemplate[0].m_vEntry.size(), 1u);

    ASSERT_EQ(map.Save("WorldMap.dat"), 1);
    cEdWorldMap read;
    // Emptying the chips and growing the templates before the load shows that loading replaces
    // both lists whole: 10 chips and 1 template come back.
    read.m_vChip.clear();
    read.m_vEventTemplate.resize(3);
    ASSERT_TRUE(LoadRecordFile(read, "WorldMap.dat"));
    EXPECT_EQ(read.m_vChip.size(), 10u);
    EXPECT_EQ(read.m_vEventTemplate.size(), 1u);
    EXPECT_TRUE(read == map);
    ASSERT_EQ(read.Save("again.dat"), 1);
    EXPECT_EQ(folder.Read("again.dat"), folder.Read("WorldMap.dat"));
}

TEST(WorldMap, SetSizeKeepsTheCellsInsideBothSizes) {
    cEdWorldMap map;
    map.Cell(19, 14) = 3;
    map.Cell(0, 0) = 1;
    map.Cell(7, 9) = 8;
    // Width 40 rounds the pitch up to 64 (shift 6), so the grid becomes 64 × 20 = 1280 cells.
    // Cells inside both the old and new sizes keep their values.
    ASSERT_EQ(map.SetSize(40, 20), 1);
    EXPECT_EQ(map.m_nPitch, 64);
    EXPECT_EQ(map.m_nPitchShift, 6);
    EXPECT_EQ(map.m_vGrid.size(), 64u * 20u);
    EXPECT_EQ(map.Cell(19, 14), 3);
    EXPECT_EQ(map.Cell(0, 0), 1);
    EXPECT_EQ(map.Cell(7, 9), 8);
    EXPECT_EQ(map.Cell(39, 19), 0);

    // Shrinking to 5 × 10 gives pitch 8 and drops cell (19, 14). Growing again brings that cell
    // back as 0.
    ASSERT_EQ(map.SetSize(5, 10), 1);
    EXPECT_EQ(map.m_nPitch, 8);
    ASSERT_EQ(map.SetSize(40, 20), 1);
    EXPECT_EQ(map.Cell(19, 14), 0);  // was outside the smaller map
    EXPECT_EQ(map.Cell(0, 0), 1);

    const struct {
        int width, shift;
    } pitches[] = {{1, 0}, {2, 1}, {32, 5}, {33, 6}, {200, 8}};
    for (const auto& p : pitches) {
        ASSERT_EQ(map.SetSize(p.width, 3), 1);
        EXPECT_EQ(map.m_nPitchShift, p.shift) << p.width;
        EXPECT_EQ(map.m_nPitch, 1 << p.shift);
    }
    const std::vector<int32_t> before = map.m_vGrid;
    // A zero width or a negative height returns 0 and leaves the size and grid untouched.
    EXPECT_EQ(map.SetSize(0, 10), 0);
    EXPECT_EQ(map.SetSize(10, -1), 0);
    EXPECT_EQ(map.m_nWidth, 200);
    EXPECT_EQ(map.m_vGrid, before);
}

TEST(WorldMap, GridOfAnotherLengthIsBroughtToPitchTimesHeight) {
    TempFolder folder;
    // Three cells are padded with zeros to 480, and 600 cells are cut to 480. Either way the first
    // cell keeps its 5.
    for (int cells : {3, 480, 600}) {
        std::vector<int> grid(cells, 2);
        grid[0] = 5;
        folder.Write("WorldMap.dat", MapFile(20, 15, 32, 5, grid, 6));
        cEdWorldMap map;
        ASSERT_TRUE(LoadRecordFile(map, "WorldMap.dat")) << cells;
        ASSERT_EQ(map.m_vGrid.size(), 480u);
        EXPECT_EQ(map.Cell(0, 0), 5);
        EXPECT_EQ(map.Cell(2, 0), 2);
        EXPECT_EQ(map.m_vGrid[479], cells >= 480 ? 2 : 0);
        EXPECT_EQ(map.m_vChip.size(), 6u);
    }
}

TEST(WorldMap, ChipKindsOutsideTheChipListBecomeChipZero) {
    TempFolder folder;
    // With 10 chips the valid kinds are 0 to 9. The values -1 and 10 become 0, while 3 and 9 stay.
    std::vector<int> grid(480, 9);
    grid[0] = -1;
    grid[1] = 10;
    grid[2] = 3;
    folder.Write("WorldMap.dat", MapFile(20, 15, 32, 5, grid, 10));
    cEdWorldMap map;
    ASSERT_TRUE(LoadRecordFile(map, "WorldMap.dat"));
    EXPECT_EQ(map.Cell(0, 0), 0);
    EXPECT_EQ(map.Cell(1, 0), 0);
    EXPECT_EQ(map.Cell(2, 0), 3);
    EXPECT_EQ(map.Cell(19, 14), 9);

    // Saving does the same to a grid edited in memory.
    map.Cell(5, 5) = 42;
    // Save applies the same check, so the 42 written in memory becomes 0.
    ASSERT_EQ(map.Save("Again.dat"), 1);
    EXPECT_EQ(map.Cell(5, 5), 0);
}

TEST(WorldMap, ImpossibleSizesFailTheLoad) {
    TempFolder folder;
    const struct {
        int width, height, pitch, shift;
    } sizes[] = {{0, 15, 32, 5}, {20, 0, 32, 5}, {-3, 15, 32, 5}, {20, 15, 32, 40}, {20, 15, -32, 5},
                 {20, 100000000, 32, 5}, {9256, 20, 64, 6}, {20, 15, 32, 4}, {20, 15, 16, 4}, {20, 15, 48, 5}};
    for (const auto& s : sizes) {
        folder.Write("WorldMap.dat", MapFile(s.width, s.height, s.pitch, s.shift, {}));
        cEdWorldMap map;
        EXPECT_FALSE(LoadRecordFile(map, "WorldMap.dat")) << s.width << " " << s.height;
        EXPECT_EQ(map.m_nWidth, 20);
        EXPECT_EQ(map.m_vChip.size(), 10u);
    }
}

TEST(WorldMap, ValidateKeepsTheStartAndTheEventsOnTheMap) {
    TempFolder folder;
    cEdWorldMap map;
    map.m_vEvent = {WorldEvent(19, 14, {1}), WorldEvent(20, 3, {2}), WorldEvent(3, 15, {3})};
    // After SetSize(5, 15) all three events lie outside (x ≥ 5 or y ≥ 15), so the save drops them
    // all and moves the start back inside the map.
    map.SetSize(5, 15);
    ASSERT_EQ(map.Save("WorldMap.dat"), 1);
    EXPECT_EQ(map.m_nStartX, 4);
    EXPECT_EQ(map.m_nStartY, 7);
    EXPECT_TRUE(map.m_vEvent.empty());

    // An event outside the map in a file is dropped on reading.
    std::vector<uint8_t> bytes = MapFile(20, 15, 32, 5, std::vector<int>(480, 0)).vec();
    bytes.resize(bytes.size() - 8);  // without the two empty event lists
    Bytes withEvents;
    // Appends two events at x 19 and 20. Only x 19 lies inside the 20-wide map, and its entry
    // carries world 5 in the third int.
    withEvents.append(bytes).i32(2);
    for (int x : {19, 20}) {
        withEvents.i32(2).i32(x).i32(3).i32(1).str("");
        withEvents.i32(1).i32(11);
        for (int i = 0; i < 11; ++i) withEvents.i32(i == 2 ? 5 : 0);
        withEvents.i32(2).str("").str("");
    }
    withEvents.i32(0);
    folder.Write("Events.dat", withEvents);
    cEdWorldMap read;
    ASSERT_TRUE(LoadRecordFile(read, "Events.dat"));
    ASSERT_EQ(read.m_vEvent.size(), 1u);
    EXPECT_EQ(read.m_vEvent[0].m_nX, 19);
    EXPECT_EQ(read.m_vEvent[0].m_vEntry[0].m_nWorld, 5);
}

TEST(WorldMap, EventOperations) {
    cEdWorldMap map;
    map.m_vEvent = {WorldEvent(1, 1, {1}), WorldEvent(2, 2, {2, 4}), WorldEvent(3, 3, {3}, 1),
                    WorldEvent(1, 1, {9})};
    // The worlds in use are 1, 2, 4 and 9. World 3 belongs to the event of kind 1 and does not
    // count, so 3 is the lowest free number.
    EXPECT_EQ(map.NextFreeWorldNumber(nullptr), 3);  // the road's number does not count
    // Ignoring event 0 frees its world 1, which becomes the lowest free number.
    EXPECT_EQ(map.NextFreeWorldNumber(&map.m_vEvent[0]), 1);
    EXPECT_TRUE(map.HasEventAt(2, 2));
    EXPECT_FALSE(map.HasEventAt(2, 3));
    EXPECT_EQ(map.FindEvent(1, 1), &map.m_vEvent[0]);
    EXPECT_EQ(map.FindEvent(5, 5), nullptr);

    cEdWorldEvent added = WorldEvent(0, 0, {0, 0});
    map.AssignWorldNumbers(added, nullptr);
    EXPECT_EQ(added.m_vEntry[1].m_nWorld, 3);

    // Both events at (1, 1) are replaced by the one placed, so the count falls from 4 to 3.
    map.PlaceEvent(added, 1, 1);  // replaces both events on the cell
    EXPECT_EQ(added.m_nX, 1);
    ASSERT_EQ(map.m_vEvent.size(), 3u);
    EXPECT_EQ(map.FindEvent(1, 1)->m_vEntry[0].m_nWorld, 3);
    map.PlaceEvent(*map.FindEvent(1, 1), 1, 1);  // an event placed onto its own cell
    ASSERT_EQ(map.m_vEvent.size(), 3u);
    EXPECT_EQ(map.FindEvent(1, 1)->m_vEntry.size(), 2u);

    // The local copy is not in the list, so nothing is removed and 0 comes back.
    EXPECT_EQ(map.RemoveEvent(&added), 0);
    EXPECT_EQ(map.RemoveEvent(map.FindEvent(2, 2)), 1);
    EXPECT_TRUE(map.RemoveEventsAt(3, 3));
    EXPECT_FALSE(map.RemoveEventsAt(3, 3));
    EXPECT_EQ(map.m_vEvent.size(), 1u);

    std::vector<cEdWorldEvent> all;
    // Once every number from 1 to kMaxWorldNumber is in use, 0 means none is free.
    for (int n = 1; n <= kMaxWorldNumber; ++n) all.push_back(WorldEvent(0, 0, {n}));
    map.m_vEvent.assign(all.begin(), all.end());
    EXPECT_EQ(map.NextFreeWorldNumber(nullptr), 0);
}

TEST(WorldMap, TotalScoreOfOldPages) {
    TempFolder folder;
    for (int version : {208, 209}) {
        Bytes b;
        b.i32(version).i32(2).i32(0).i32(0).i32(1).str("e").i32(1);
        // A version-208 entry has 10 ints; from 209 it has 11, the last being the total score. A
        // 208 load resets the preset 77 to 0.
        b.i32(version >= 209 ? 11 : 10);
        for (int i = 0; i < 10; ++i) b.i32(i);
        if (version >= 209) b.i32(500);
        b.i32(2).str("W").str("data\\stg4\\s.stg4_208");
        folder.Write("Event.dat", b);
        cEdWorldEvent e;
        e.m_vEntry[0].m_nTotalScore = 77;
        ASSERT_TRUE(LoadRecordFile(e, "Event.dat")) << version;
        EXPECT_EQ(e.m_vEntry[0].m_nTotalScore, version >= 209 ? 500 : 0);
        EXPECT_EQ(e.m_vEntry[0].m_nCompare, 9);
        EXPECT_EQ(e.m_vEntry[0].m_strStageFile, "data\\stg4\\s.stg4_208");
    }
}
