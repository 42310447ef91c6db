// Stage loading in the Game: the newest version, damaged files and stages
// without a hero, placed objects as lists, the settings copy, the Game's
// writers, inheritance against the Game's palettes; and the world map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/loading/game_stage.h"
#include "game_records_fixture.h"
#include "lib/paths.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"

using t4test::EditorRulesScope;
using t4test::GameRecordsTest;
using t4test::ReadRecord;
using t4test::WriteRecord;

namespace {

cEdChara Chara(int graphic, int control) {
    cEdChara c;
    c.m_GraphicNo = static_cast<int16_t>(graphic);
    c.m_Control = static_cast<int8_t>(control);
    return c;
}

template <class T>
T Placed(int graphic) {
    T record;
    record.m_GraphicNo = static_cast<int16_t>(graphic);
    return record;
}

// A stage of 10 x 5 blocks as the Editor saves it: objects on cells placed
// out of row order, two player characters (the first in row order at
// (7, 0)), settings, a background and variable names.
std::vector<uint8_t> EditorStage(const std::string& name) {
    EditorRulesScope editor;
    cEdStage stage;
    stage.SetSize(10, 5, 0, 0);
    stage.m_Name = name;
    stage.m_TimeLimit = 321;
    stage.m_AutoRemove[2].Set(1, 4);
    stage.m_Backs[0].m_Picture = "bmp\\back.bmp";
    stage.m_Vars[3].m_strName = "var3";
    const auto cell = [&](int x, int y) { return static_cast<std::size_t>(stage.CellIndex(x, y)); };
    stage.m_BlockLayer[cell(4, 3)] = Placed<cEdBlock>(43);
    stage.m_BlockLayer[cell(1, 0)] = Placed<cEdBlock>(10);
    stage.m_BlockLayer[cell(9, 1)] = Placed<cEdBlock>(91);
    stage.m_CharaLayer[cell(2, 2)] = Chara(22, 0);
    stage.m_CharaLayer[cell(3, 0)] = Chara(30, 1);
    stage.m_CharaLayer[cell(7, 0)] = Chara(70, 0);
    stage.m_ItemLayer[cell(0, 4)] = Placed<cEdItem>(4);
    stage.m_PaletteCharas.assign(3, cEdChara());
    stage.m_PaletteCharas[2].m_Name = "palette chara";
    return WriteRecord(stage);
}

struct cCell {
    int graphic, x, y;
    bool operator==(const cCell& o) const { return graphic == o.graphic && x == o.x && y == o.y; }
};

template <class T>
std::vector<cCell> Cells(const cSafeVector<T>& list) {
    std::vector<cCell> cells;
    for (const T& r : list) cells.push_back({r.m_GraphicNo, r.m_CellX, r.m_CellY});
    return cells;
}

}  // namespace

TEST_F(GameRecordsTest, LoadFileReadsTheNewestVersionOrTheNamedFile) {
    folder.Write("data/stg4/a.stg4_586", EditorStage("newest"));
    folder.Write("data/stg4/a.stg4_120", EditorStage("older"));

    ASSERT_EQ(LoadStageFile("data\\stg4\\a.stg4_120", true, &g_StageSettings), 1);
    EXPECT_EQ(g_LoadedStage.m_Name, "newest");
    EXPECT_EQ(g_LoadedStage.m_FilePath, "data\\stg4\\a.stg4_586");
    ASSERT_EQ(LoadStageFile("data\\stg4\\a.stg4_120", false, &g_StageSettings), 1);
    EXPECT_EQ(g_LoadedStage.m_Name, "older");

    // The caller's copy: settings, side sets, backgrounds and variable names, no lists.
    EXPECT_EQ(g_StageSettings.m_Name, "older");
    EXPECT_EQ(g_StageSettings.m_TimeLimit, 321);
    EXPECT_EQ(g_StageSettings.m_AutoRemove[2].m_OnBottom, 1);
    EXPECT_EQ(g_StageSettings.m_AutoRemove[2].m_Bottom, 4);
    ASSERT_EQ(g_StageSettings.m_Backs.size(), 1u);
    EXPECT_EQ(g_StageSettings.m_Backs[0].m_Picture, "bmp\\back.bmp");
    ASSERT_EQ(g_StageSettings.m_Vars.size(), 255u);
    EXPECT_EQ(g_StageSettings.m_Vars[3].m_strName, "var3");
    EXPECT_EQ(g_StageSettings.m_RankingItems, g_LoadedStage.m_RankingItems);
    for (std::size_t n : {g_StageSettings.m_BlockLayer.size(), g_StageSettings.m_CharaLayer.size(),
                          g_StageSettings.m_ItemLayer.size(), g_StageSettings.m_PaletteBlocks.size(),
                          g_StageSettings.m_PaletteCharas.size(), g_StageSettings.m_PaletteItems.size()})
        EXPECT_EQ(n, 0u);
    EXPECT_EQ(g_LoadedStage.m_PaletteCharas[2].m_Name, "palette chara");

    // An absolute name is kept relative to the program folder.
    std::string absolute = "data\\stg4\\a.stg4_586";
    ASSERT_TRUE(MakeAbsolutePath(absolute));
    ASSERT_EQ(LoadStageFile(absolute, false, nullptr), 1);
    EXPECT_EQ(g_LoadedStage.m_FilePath, ".\\data\\stg4\\a.stg4_586");

    // No versioned file, or a base name from a record that leaves the
    // program folder: 0 without a message, the stage as it was.
    folder.Write("outside/b.stg4_586", EditorStage("outside"));
    EXPECT_EQ(LoadStageFile("data\\stg4\\none.stg4", true, &g_StageSettings), 0);
    const std::string programFolder = folder.Path().substr(folder.Path().rfind('/') + 1);
    EXPECT_EQ(LoadStageFile("..\\" + programFolder + "\\outside\\b.stg4", true, nullptr), 0);
    EXPECT_EQ(g_LoadedStage.m_Name, "newest");
    EXPECT_TRUE(boxes.shown.empty());

    // A stage named on the command line outside the program folder is read
    // where it is and keeps its absolute name (no climbing "..\\" name).
    t4test::TempFolder outside;
    outside.Write("c.stg4_586", EditorStage("elsewhere"));
    ASSERT_TRUE(platform::SetCurrentFolder(folder.Path()));
    const std::string elsewhere = platform::FromNativePath(outside.Path() + "/c.stg4_586");
    ASSERT_EQ(LoadStageFile(elsewhere, false, nullptr), 1);
    EXPECT_EQ(g_LoadedStage.m_Name, "elsewhere");
    EXPECT_EQ(g_LoadedStage.m_FilePath, elsewhere);
}

TEST_F(GameRecordsTest, StageNamesReachingOutThroughLinksAreRefused) {
    t4test::OutsideFolder outside;
    const auto names = outside.Link("s.stg4_586", EditorStage("linked"));
    folder.Write("data/stg4/t.stg4_100", EditorStage("older inside"));
    ASSERT_EQ(::symlink((outside.Path() + "/s.stg4_586").c_str(), folder.Full("data/stg4/t.stg4_586").c_str()), 0);
    folder.Write("data/stg4/a.stg4_586", EditorStage("before"));
    ASSERT_EQ(LoadStageFile("data\\stg4\\a.stg4", true, nullptr), 1);

    std::vector<std::string> refused = names.escaping;
    refused.push_back("data\\stg4\\t.stg4");  // the newest version is a link out
    for (const std::string& name : refused) {
        EXPECT_EQ(LoadStageFile(name, true, nullptr), 0) << name;
        EXPECT_EQ(g_LoadedStage.m_Name, "before");
    }
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(LoadStageFile(names.inside, true, nullptr), 1);
    EXPECT_EQ(g_LoadedStage.m_Name, "linked");
}

TEST_F(GameRecordsTest, PlacedObjectsAreListsInFileOrderAndRoundTrip) {
    folder.Write("data/stg4/s.stg4_586", EditorStage("lists"));
    ASSERT_EQ(LoadStageFile("data\\stg4\\s.stg4_586", false, &g_StageSettings), 1);
    EXPECT_EQ(Cells(g_LoadedStage.m_BlockLayer), (std::vector<cCell>{{10, 1, 0}, {91, 9, 1}, {43, 4, 3}}));
    EXPECT_EQ(Cells(g_LoadedStage.m_CharaLayer), (std::vector<cCell>{{30, 3, 0}, {70, 7, 0}, {22, 2, 2}}));
    EXPECT_EQ(Cells(g_LoadedStage.m_ItemLayer), (std::vector<cCell>{{4, 0, 4}}));
    EXPECT_EQ(g_LoadedStage.FindHeroIndex(), 1);

    // The Game's writer: every record after cell word 0, read back alike.
    const std::vector<uint8_t> written = WriteRecord(g_LoadedStage);
    {
        // The Editor's grid puts a record on the cell of its word: all on cell 0.
        EditorRulesScope editor;
        cEdStage grid;
        ASSERT_TRUE(ReadRecord(grid, written));
        const auto inUse = [](const auto& layer) {
            return std::count_if(layer.begin(), layer.end(), [](const auto& r) { return r.InUse(); });
        };
        EXPECT_EQ(inUse(grid.m_BlockLayer), 1);
        EXPECT_EQ(inUse(grid.m_CharaLayer), 1);
        EXPECT_EQ(grid.m_BlockLayer[0].m_GraphicNo, 43);
    }
    cEdStage back;
    ASSERT_TRUE(ReadRecord(back, written));
    EXPECT_EQ(Cells(back.m_BlockLayer), Cells(g_LoadedStage.m_BlockLayer));
    EXPECT_EQ(Cells(back.m_CharaLayer), Cells(g_LoadedStage.m_CharaLayer));
    EXPECT_EQ(Cells(back.m_ItemLayer), Cells(g_LoadedStage.m_ItemLayer));
    EXPECT_TRUE(back.m_CharaLayer == g_LoadedStage.m_CharaLayer);
    EXPECT_EQ(back.m_Name, "lists");

    // The stage part of a replay: the settings of the copy, the lists of the stage.
    g_StageSettings.m_Name = "at play start";
    cRecordWriter dense;
    dense.WriteInt32(g_DataVersion);
    g_LoadedStage.SaveDense(dense, g_StageSettings);
    cEdStage replayed;
    ASSERT_TRUE(ReadRecord(replayed, dense.Bytes()));
    EXPECT_EQ(replayed.m_Name, "at play start");
    EXPECT_EQ(Cells(replayed.m_CharaLayer), Cells(g_LoadedStage.m_CharaLayer));
    EXPECT_EQ(replayed.m_Vars.size(), 255u);
}

TEST_F(GameRecordsTest, ShortPaletteListsAndFileValuesThatDivide) {
    // A stage whose palette lists hold one entry each and whose settings
    // would make play divide by zero; its placed character sits on a cell
    // word that no grid has.
    std::vector<uint8_t> bytes;
    {
        EditorRulesScope editor;
        cEdStage stage;
        stage.m_HitLevel = 0;
        stage.m_FrameRate = 0;
        stage.m_ShotPrecision = -3;
        cRecordWriter out;
        out.WriteInt32(g_DataVersion);
        stage.cRecord::Save(out);
        SaveInts(out, stage.m_RankingItems);
        for (cEdStageSideSet& set : stage.m_AutoRemove) set.Save(out);
        cEdBlock block = Placed<cEdBlock>(6);
        cEdChara chara = Chara(7, 0);
        cEdItem item = Placed<cEdItem>(8);
        out.WriteInt32(1);
        block.Save(out);
        out.WriteInt32(1);
        chara.Save(out);
        out.WriteInt32(1);
        item.Save(out);
        out.WriteInt32(0);
        out.WriteInt32(1);
        out.WriteInt32(123456);
        chara.Save(out);
        out.WriteInt32(0);
        SaveRecordList(out, stage.m_Backs);
        SaveRecordList(out, stage.m_Vars);
        out.WriteInt32(kStageTrailer);
        bytes = out.Bytes();
    }
    folder.Write("data/stg4/short.stg4_586", bytes);
    ASSERT_EQ(LoadStageFile("data\\stg4\\short.stg4_586", false, &g_StageSettings), 1);
    for (std::size_t n : {g_LoadedStage.m_PaletteBlocks.size(), g_LoadedStage.m_PaletteCharas.size(),
                          g_LoadedStage.m_PaletteItems.size()})
        EXPECT_EQ(n, 2u);
    // Entry 0 is reset; entry 1 is a plain default entry.
    EXPECT_EQ(g_LoadedStage.m_PaletteCharas[0].m_GraphicNo, 0);
    EXPECT_EQ(g_LoadedStage.m_PaletteCharas[1].m_GraphicNo, 0);
    EXPECT_EQ(g_LoadedStage.m_PaletteCharas[1].m_PaletteKind, 0);
    EXPECT_EQ(g_LoadedStage.m_CharaLayer.size(), 1u);
    EXPECT_EQ(g_LoadedStage.m_HitLevel, 1);
    EXPECT_EQ(g_LoadedStage.m_HitSteps, 1);
    EXPECT_EQ(g_LoadedStage.m_FrameRate, 1);
    EXPECT_EQ(g_LoadedStage.m_ShotPrecision, 0);
    EXPECT_EQ(g_StageSettings.m_FrameRate, 1);
}

TEST_F(GameRecordsTest, DamagedStagesAndStagesWithoutAHeroAreRefused) {
    t4test::CloseHookCounter closes;
    folder.Write("data/stg4/good.stg4_586", EditorStage("good"));
    ASSERT_EQ(LoadStageFile("data\\stg4\\good.stg4_586", false, &g_StageSettings), 1);
    const std::vector<uint8_t> good = folder.Read("data/stg4/good.stg4_586");

    struct Case {
        const char* name;
        int version;       // the version word written over the file's
        std::size_t keep;  // bytes kept of the file
        const char* message;
    };
    const std::size_t whole = good.size();
    const Case cases[] = {
        {"no trailer", 586, whole - 4, "ステージファイル data\\stg4\\bad.stg4_586 が破損しています！"},
        {"version 174 without trailer", 174, whole - 4, "ステージファイル data\\stg4\\bad.stg4_586 が破損しています！"},
        // Older files have no trailer to test; the read itself fails here
        // because the body is not a version-173 body.
        {"version 173", 173, whole - 4, "ステージファイル data\\stg4\\bad.stg4_586 の読み込みに失敗しました！"},
        {"cut short, trailer kept", 586, 0, "ステージファイル data\\stg4\\bad.stg4_586 の読み込みに失敗しました！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = good;
        if (c.keep) {
            bad.resize(c.keep);
        } else {
            bad.erase(bad.begin() + static_cast<std::ptrdiff_t>(whole / 2), bad.end() - 4);
        }
        std::memcpy(bad.data(), &c.version, 4);
        folder.Write("data/stg4/bad.stg4_586", bad);
        boxes.shown.clear();
        EXPECT_EQ(LoadStageFile("data\\stg4\\bad.stg4_586", false, &g_StageSettings), 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.message);
        EXPECT_EQ(g_LoadedStage.m_Name, "good");
        EXPECT_EQ(g_LoadedStage.m_FilePath, "data\\stg4\\good.stg4_586");
        EXPECT_TRUE(folder.Exists("data/stg4/bad.stg4_586"));  // neither repaired nor removed
    }

    // A stage whose only character is computer-controlled.
    {
        EditorRulesScope editor;
        cEdStage stage;
        stage.m_Name = "no hero";
        stage.m_CharaLayer[0] = Chara(5, 1);
        ASSERT_EQ(stage.Save("data\\stg4\\nohero.stg4_586"), 1);
    }
    boxes.shown.clear();
    EXPECT_EQ(LoadStageFile("data\\stg4\\nohero.stg4_586", false, &g_StageSettings), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("主人公が配置されていないのでプレイできません！"));
    EXPECT_EQ(g_LoadedStage.m_Name, "good");
    EXPECT_EQ(g_StageSettings.m_Name, "good");
    // Closing the Game is the play scene's decision.
    EXPECT_EQ(closes.count, 0);
}

TEST_F(GameRecordsTest, StageReferencesResolveAgainstTheGamesPalettes) {
    // Written by the Game's own writer, whose lists need no grid.
    g_CommonPalette.m_Blocks.assign(3, cEdBlock());
    g_CommonPalette.m_Blocks[2].m_Name = "common block 2";
    {
        cEdStage stage;  // a new stage of the Game has no size of its own
        stage.m_Width = 20;
        stage.m_Height = 15;
        // Palette block 1 takes its name from common block 2 and carries
        // stage item 3, an entry of a list read after the blocks.
        stage.m_PaletteBlocks.assign(2, cEdBlock());
        cEdBlock& fromCommon = stage.m_PaletteBlocks[1];
        fromCommon.m_GraphicNo = 1;
        fromCommon.m_Name = "own name";
        fromCommon.m_PaletteKind = kPaletteCommon;
        fromCommon.m_PaletteIndex = 2;
        fromCommon.m_bbInherit[0] = 1;
        fromCommon.m_ItemKind = kPaletteStage;
        fromCommon.m_ItemIndex = 3;
        stage.m_PaletteItems.assign(4, cEdItem());
        // Palette character 1 has a flow; the placed hero inherits the flows.
        stage.m_PaletteCharas.assign(2, cEdChara());
        cEdFlow flow;
        flow.m_Id = 9;
        flow.m_Conditions.resize(1);
        stage.m_PaletteCharas[1].m_GraphicNo = 1;
        stage.m_PaletteCharas[1].m_Flows.push_back(flow);
        cEdChara hero = Chara(3, 0);
        hero.m_PaletteKind = kPaletteStage;
        hero.m_PaletteIndex = 1;
        hero.m_bbInherit[cEdChara::kFlowGroup] = 1;
        stage.m_CharaLayer.push_back(hero);
        ASSERT_EQ(stage.Save("data\\stg4\\refs.stg4_586"), 1);
    }
    g_CommonPalette.m_Blocks[2].m_Name = "common block 2, as read";
    ASSERT_EQ(LoadStageFile("data\\stg4\\refs.stg4_586", false, nullptr), 1);
    const cEdBlock& fromCommon = g_LoadedStage.m_PaletteBlocks[1];
    EXPECT_EQ(fromCommon.m_Name, "common block 2, as read");
    EXPECT_EQ(fromCommon.m_ItemKind, kPaletteStage);
    EXPECT_EQ(fromCommon.m_ItemIndex, 3);
    ASSERT_EQ(g_LoadedStage.m_CharaLayer.size(), 1u);
    ASSERT_EQ(g_LoadedStage.m_CharaLayer[0].m_Flows.size(), 1u);
    EXPECT_EQ(g_LoadedStage.m_CharaLayer[0].m_Flows[0].m_Id, 9);
}

TEST_F(GameRecordsTest, WorldMapDropsEventsOutsideAndFindsTheFirst) {
    {
        EditorRulesScope editor;
        cEdWorldMap map;
        map.SetSize(9, 4);
        const auto place = [&](int x, int y, const char* name) {
            cEdWorldEvent e;
            e.m_nX = x;
            e.m_nY = y;
            e.m_strName = name;
            map.m_vEvent.push_back(e);
        };
        place(8, 1, "at the width");
        place(2, 3, "first");
        place(2, 3, "second");
        ASSERT_EQ(map.Save(GamePath(kPathWorldMap)), 1);
    }
    // The map becomes 8 wide: the event at x = 8 now lies at its width.
    std::vector<uint8_t> bytes = folder.Read("data/WorldMap.dat");
    const int32_t width = 8;
    std::memcpy(bytes.data() + 8, &width, 4);
    folder.Write("data/WorldMap.dat", bytes);

    ASSERT_EQ(LoadGameWorldMap(), 1);
    EXPECT_EQ(g_WorldMap.m_nWidth, 8);
    ASSERT_EQ(g_WorldMap.m_vEvent.size(), 2u);
    ASSERT_NE(g_WorldMap.FindEvent(2, 3), nullptr);
    EXPECT_EQ(g_WorldMap.FindEvent(2, 3)->m_strName, "first");
    EXPECT_EQ(g_WorldMap.FindEvent(8, 1), nullptr);
}

TEST_F(GameRecordsTest, AGameStageStartsWithoutCells) {
    g_LoadedStage.m_Vars.resize(255);
    g_LoadedStage.m_CharaLayer.resize(4);
    InstallGameRecordRules();  // the fixture's scope restores the rules before it
    EXPECT_TRUE(ModelContext().IsGame());
    EXPECT_TRUE(g_StripCR);
    EXPECT_TRUE(g_LoadedStage.m_BlockLayer.empty());
    EXPECT_TRUE(g_LoadedStage.m_CharaLayer.empty());
    EXPECT_TRUE(g_LoadedStage.m_Vars.empty());
    EXPECT_EQ(g_LoadedStage.m_PaletteBlocks.size(), 1u);
    EXPECT_EQ(g_LoadedStage.m_PaletteCharas.size(), 1u);
    EXPECT_EQ(g_LoadedStage.m_PaletteItems.size(), 1u);
    EXPECT_EQ(g_StageSettings.m_Backs.size(), 1u);
    EXPECT_EQ(g_LoadedStage.FindHeroIndex(), -1);
    EXPECT_FALSE(g_LoadedStage.HasHero());
}
