// The Game's rules for the shared records: the test-play filter, the common
// palette read at start-up, CR stripping, clone offsets and palette lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_records_fixture.h"
#include "lib/report_log.h"
#include "model/command_tables.h"
#include "platform/text/cp932.h"
#include "tests/support/sjis_text.h"

using t4test::EditorRulesScope;
using t4test::GameRecordsTest;
using t4test::LoggedPath;
using t4test::ReadRecord;
using t4test::WriteRecord;

namespace {

// A flow that validation keeps: it has a condition.
cEdFlow Flow(int id, bool testPlayOnly) {
    cEdFlow flow;
    flow.m_Id = static_cast<int8_t>(id);
    flow.m_TestPlayOnly = testPlayOnly ? 1 : 0;
    flow.m_Conditions.resize(1);
    return flow;
}

std::vector<int> FlowIds(const cSafeVector<cEdFlow>& flows) {
    std::vector<int> ids;
    for (const cEdFlow& f : flows) ids.push_back(f.m_Id);
    return ids;
}

cEdCommand FlowChange(std::vector<cEdFlow> flows) {
    cEdCommand command;
    command.m_Set = kCommandSetItem;
    command.m_Kind = itemcmd::ChangeFlow;
    for (cEdFlow& f : flows) command.m_Flows.push_back(f);
    return command;
}

// A character with only test-play flows and an item whose flow-change
// commands carry test-play flows among others, written by the Editor.
struct cTestPlayFixture {
    std::vector<uint8_t> chara;
    std::vector<uint8_t> item;
    // The Editor scope ends with the constructor, so the records are written under the Editor's
    // rules and each test reads them back under the fixture's Game rules.
    cTestPlayFixture() {
        EditorRulesScope editor;
        cEdChara c;
        c.m_GraphicNo = 1;
        c.m_Flows.push_back(Flow(1, true));
        c.m_Flows.push_back(Flow(2, true));
        chara = WriteRecord(c);
        cEdItem i;
        i.m_GraphicNo = 1;
        // Only flow 2 is test-play here, so a filtering read leaves ids 1 and 3.
        i.m_Commands.push_back(FlowChange({Flow(1, false), Flow(2, true), Flow(3, false)}));
        i.m_Commands.push_back(FlowChange({Flow(1, false), Flow(2, true), Flow(3, true), Flow(4, false)}));
        item = WriteRecord(i);
    }
};

}  // namespace

// The same bytes are read in three cases. Test-play flows stay when g_FromEditor is true or
// g_System.m_bTestFlowsAlways is nonzero, and go when both are off, so the filter acts during the
// read.
TEST_F(GameRecordsTest, TestPlayFlowsSurviveOnlyInATestPlayOrByTheSystemSetting) {
    const cTestPlayFixture files;
    struct Case {
        const char* name;
        bool fromEditor;
        int systemSetting;
        bool kept;
    };
    const Case cases[] = {
        {"normal start", false, 0, false},
        {"test play from the Editor", true, 0, true},
        {"normal start, setting on", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_FromEditor = c.fromEditor;
        g_System.m_bTestFlowsAlways = c.systemSetting;

        cEdChara chara;
        ASSERT_TRUE(ReadRecord(chara, files.chara));
        EXPECT_EQ(FlowIds(chara.m_Flows), c.kept ? std::vector<int>({1, 2}) : std::vector<int>());

        cEdItem item;
        ASSERT_TRUE(ReadRecord(item, files.item));
        ASSERT_EQ(item.m_Commands.size(), 2u);
        EXPECT_EQ(FlowIds(item.m_Commands[0].m_Flows), c.kept ? std::vector<int>({1, 2, 3}) : std::vector<int>({1, 3}));
        // Adjacent test-play flows both go.
        EXPECT_EQ(FlowIds(item.m_Commands[1].m_Flows),
                  c.kept ? std::vector<int>({1, 2, 3, 4}) : std::vector<int>({1, 4}));
    }
}

// Character 2 inherits its name and hit points from entry 3. Entries resolve in reading order, so
// entry 2 ends with an empty name and 10 hit points, not its own 20 or entry 3's 77.
TEST_F(GameRecordsTest, CommonPaletteResolvesOnceInReadingOrder) {
    {
        EditorRulesScope editor;
        cEdCommonPalette palette;
        palette.m_Charas.assign(4, cEdChara());
        cEdChara& second = palette.m_Charas[2];
        second.m_GraphicNo = 2;
        second.m_Name = "two";
        second.m_HP = 20;
        second.m_PaletteKind = kPaletteCommon;
        second.m_PaletteIndex = 3;
        second.m_bbInherit[0] = 1;   // name
        second.m_bbInherit[23] = 1;  // hit points
        palette.m_Charas[3].m_GraphicNo = 3;
        palette.m_Charas[3].m_Name = "three";
        palette.m_Charas[3].m_HP = 77;
        ASSERT_EQ(palette.Save(GamePath(kPathCommonPalette)), 1);
    }
    // The block list is cut to one entry, as a damaged or hand-made file may hold it.
    std::vector<uint8_t> bytes = folder.Read("data/CommonPalette.cplt4");
    {
        cRecordWriter out;
        out.WriteInt32(g_DataVersion);
        out.WriteInt32(0);  // no registered fields
        out.WriteInt32(0);
        out.WriteInt32(1);
        cEdBlock only;
        only.m_GraphicNo = 5;
        only.Save(out);
        // The character and item lists as the Editor wrote them.
        cRecordReader in(bytes);
        // g_FileVersion is set before LoadPaletteList so the Editor's block list is parsed with
        // the file's own version. After Skip(8) and that list, Position() marks where the
        // remaining bytes start, and those are appended unchanged.
        g_FileVersion = in.Version();
        in.Skip(8);
        cSafeVector<cEdBlock> skipped;
        ASSERT_TRUE(LoadPaletteList(in, skipped));
        out.Write(bytes.data() + in.Position(), bytes.size() - in.Position());
        folder.Write("data/CommonPalette.cplt4", out.Bytes());
    }

    // The one stored block becomes entry 0 and the list grows to two entries. The load still
    // returns 1 with no message.
    ASSERT_EQ(LoadGameCommonPalette(), 1);
    // Entry 1 of the extended list is a plain default entry: no template, no reference.
    ASSERT_EQ(g_CommonPalette.m_Blocks.size(), 2u);
    EXPECT_EQ(g_CommonPalette.m_Blocks[1].m_GraphicNo, 0);
    EXPECT_EQ(g_CommonPalette.m_Blocks[1].m_PaletteKind, 0);
    EXPECT_EQ(g_CommonPalette.m_Blocks[1].m_Name, "");
    // Entry 0 is the placeholder, whatever the file held.
    EXPECT_EQ(g_CommonPalette.m_Blocks[0].m_GraphicNo, 0);
    // Entry 2 met entry 3 while it still was a default entry.
    const cEdChara& second = g_CommonPalette.m_Charas[2];
    EXPECT_EQ(second.m_Name, "");
    EXPECT_EQ(second.m_HP, 10);
    EXPECT_EQ(g_CommonPalette.m_Charas[3].m_HP, 77);
    // Every inherit flag is cleared once references are resolved, so the zero count equals
    // kGroupCount and nothing is resolved again.
    for (const cEdChara& c : g_CommonPalette.m_Charas)
        EXPECT_EQ(std::count(c.m_bbInherit.begin(), c.m_bbInherit.end(), 0), cEdChara::kGroupCount);
    EXPECT_TRUE(boxes.shown.empty());
}

// Neither start-up file falls back to default\: the world map fails even though
// default\WorldMap.dat exists, and the damaged palette fails like a missing one. Each failure
// returns 0 and shows a box, and the globals keep their earlier values.
TEST_F(GameRecordsTest, StartUpFilesHaveNoFallBack) {
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    folder.Write("default/WorldMap.dat", std::vector<uint8_t>{1, 2, 3});
    g_CommonPalette.m_Charas.resize(3);
    g_WorldMap.m_strName = "kept";
    EXPECT_EQ(LoadGameCommonPalette(), 0);
    EXPECT_EQ(LoadGameWorldMap(), 0);
    folder.Write("data/CommonPalette.cplt4", std::vector<uint8_t>{0x4A, 0x02, 0, 0, 5});  // damaged
    EXPECT_EQ(LoadGameCommonPalette(), 0);
    EXPECT_EQ(g_CommonPalette.m_Charas.size(), 3u);
    EXPECT_EQ(g_WorldMap.m_strName, "kept");

    const std::vector<std::string> expected = {"data\\CommonPalette.cplt4 のロードに失敗！",
                                               "data\\WorldMap.dat のロードに失敗！",
                                               "data\\CommonPalette.cplt4 のロードに失敗！"};
    ASSERT_EQ(boxes.shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(boxes.shown[i].text, expected[i]);
        EXPECT_THAT(boxes.shown[i].caption, t4test::SjisEq("エラー"));
    }
    // The report text is turned from UTF-8 into CP932 so it can be searched for LoggedPath of each
    // message, followed by \r\n.
    const std::string log = platform::Utf8ToCp932(folder.ReadText("Report_Game.txt"));
    for (const std::string& line : expected) EXPECT_NE(log.find(LoggedPath(line) + "\r\n"), std::string::npos) << line;
}

// The Editor writes and reads the name with \r\n intact. LoadGameCommonPalette reads the same
// bytes with CR stripping on, giving \n.
TEST_F(GameRecordsTest, TheGameReadsTextsWithoutCarriageReturns) {
    {
        EditorRulesScope editor;
        cEdCommonPalette palette;
        palette.m_Charas.assign(2, cEdChara());
        palette.m_Charas[1].m_Name = "line 1\r\nline 2";
        ASSERT_EQ(palette.Save(GamePath(kPathCommonPalette)), 1);
    }
    {
        EditorRulesScope editor;
        cEdCommonPalette editorRead;
        ASSERT_EQ(editorRead.Load(GamePath(kPathCommonPalette)), 1);
        EXPECT_EQ(editorRead.m_Charas[1].m_Name, "line 1\r\nline 2");
    }
    ASSERT_EQ(LoadGameCommonPalette(), 1);
    EXPECT_EQ(g_CommonPalette.m_Charas[1].m_Name, "line 1\nline 2");
}

TEST_F(GameRecordsTest, CloneOffsetsPaletteItemsAndInputDirections) {
    cEdChara chara;
    chara.m_StartX = 5;
    chara.m_CloneStepX = 7;
    chara.m_MirrorX = 1;
    chara.m_StartY = -3;
    chara.m_CloneStepY = 4;
    EXPECT_EQ(chara.GetOffsetX(0, 0), 5.0);
    // GetOffsetX(n, mirror) is m_StartX + n * m_CloneStepX, negated when mirrored: n = 2 gives 5 +
    // 14 = 19, or -19. The y offset is -3 + 2 * 4 = 5.
    EXPECT_EQ(chara.GetOffsetX(2, 1), -(2 * 7 + 5.0));
    EXPECT_EQ(chara.GetOffsetX(2, 0), 19.0);
    EXPECT_EQ(chara.GetOffsetY(2, 1), 5.0);  // y is not mirrored

    cEdShot shot;
    shot.m_OffsetX = 8;
    shot.m_OffsetXClone = 16;
    shot.m_MirrorX = 1;
    // Same rule for the shot: 8 + 3 * 16 = 56, or -56 when mirrored.
    EXPECT_EQ(shot.GetOffsetX(3, 1), -56.0);
    EXPECT_EQ(shot.GetOffsetX(3, 0), 56.0);

    // The palettes a lookup sees are the Game's own.
    g_CommonPalette.m_Items.resize(3);
    // Valid lookups return addresses inside g_LoadedStage or g_CommonPalette. Index 3 of a
    // three-entry list, a negative index and kind 3 give nullptr.
    EXPECT_EQ(GetItemEntry(kPaletteStage, 0), &g_LoadedStage.m_PaletteItems[0]);
    EXPECT_EQ(GetItemEntry(kPaletteCommon, 2), &g_CommonPalette.m_Items[2]);
    EXPECT_EQ(GetItemEntry(kPaletteCommon, 3), nullptr);
    EXPECT_EQ(GetItemEntry(kPaletteStage, -1), nullptr);
    EXPECT_EQ(GetItemEntry(3, 1), nullptr);

    // "入力方向": no input follows the facing; 1 to 8 give left, right, up,
    // down, up-left, down-left, up-right, down-right.
    const int byInput[9] = {-1, 2, 3, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(DirectionCode(0, 1), 3);
    EXPECT_EQ(DirectionCode(0, 0), 2);
    for (int input = 1; input <= 8; ++input)
        for (int facing = 0; facing <= 1; ++facing) EXPECT_EQ(DirectionCode(input, facing), byInput[input]) << input;
}

// Forty copies make the list reallocate and move its elements. Each copy must own its move and
// shot parameters, so setting the newest speed leaves earlier elements and first untouched.
TEST_F(GameRecordsTest, CopiedCommandsNeverShareTheirParameters) {
    cEdCommand first;
    first.NewMove().m_Speed = 11;
    first.NewShot().m_Count = 3;
    cSafeVector<cEdCommand> list;
    for (int i = 0; i < 40; ++i) {
        list.push_back(list.empty() ? first : list.back());  // the list grows and moves its elements
        list.back().GetMove()->m_Speed = static_cast<int16_t>(100 + i);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].GetMove()->m_Speed, 100 + static_cast<int>(i));
        EXPECT_EQ(list[i].GetShot()->m_Count, 3);
        if (i > 0) {
            EXPECT_NE(list[i].GetMove(), list[i - 1].GetMove());
            EXPECT_NE(list[i].GetShot(), list[i - 1].GetShot());
        }
    }
    EXPECT_EQ(first.GetMove()->m_Speed, 11);
}
