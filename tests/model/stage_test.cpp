// The stage record and the stage file.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/thread.h"
#include "model/stage.h"
#include "record_io.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::cTestContext;

namespace {

// Tests the stage record and its file: resizing, hero placement, hit levels, the sparse and dense
// layer forms, old versions, damaged files, backup restore, loading on a worker and palette
// reloading. The helpers in the anonymous namespace build single blocks, characters and items, and
// produce bytes to compare against. OldStageBytes builds an old-version file by hand from
// kStageLayout, so a load can be checked against each version's set of fields. StageHead writes
// everything a stage file holds before its layers, so a test can find where the layer words start
// in a full save.
cEdBlock Block(int graphic) {
    cEdBlock b;
    b.m_GraphicNo = static_cast<int16_t>(graphic);
    return b;
}

// A control of 0 marks the hero in the tests below (FindHero finds it), and 1 a computer
// character.
cEdChara Chara(int graphic, int control) {
    cEdChara c;
    c.m_GraphicNo = static_cast<int16_t>(graphic);
    c.m_Control = static_cast<int8_t>(control);
    return c;
}

// A computer character with a flow of two commands, the second with a text.
cEdChara Walker() {
    // Every cell given this character carries its own flow and command text, which is how the
    // large-file tests below reach their sizes.
    cEdChara walker = Chara(5, 1);
    walker.m_Flows.resize(1);
    walker.m_Flows[0].m_Commands.resize(2);
    walker.m_Flows[0].m_Commands[1].m_Text = "text of a command";
    return walker;
}

cEdItem Item(int graphic) {
    cEdItem i;
    i.m_GraphicNo = static_cast<int16_t>(graphic);
    return i;
}

// isDouble picks an 8-byte f64 over a 4-byte i32, and from is the first file version that writes
// the field; OldStageBytes skips a field when the version is below it.
struct cStageField {
    const char* name;
    bool isDouble;
    int from;
};

// The stage's registered fields in file order with the version that added
// each, written by hand from the file form.
const cStageField kStageLayout[] = {
    {"Width", 0, 0}, {"Pitch", 0, 0}, {"PitchShift", 0, 0}, {"Height", 0, 0}, {"UseScrollMinX", 0, 0},
    {"UseScrollMaxX", 0, 0}, {"UseScrollMinY", 0, 0}, {"UseScrollMaxY", 0, 0}, {"ScrollMinX", 0, 0},
    {"ScrollMaxX", 0, 0}, {"ScrollMinY", 0, 0}, {"ScrollMaxY", 0, 0}, {"FrameRate", 0, 0}, {"UseTimeLimit", 0, 0},
    {"TimeLimit", 0, 0}, {"WarnTime", 0, 0}, {"ScrollKindX", 0, 0}, {"ScrollKindY", 0, 0}, {"AutoScrollX", 0, 0},
    {"AutoScrollY", 0, 0}, {"Gravity", 1, 0}, {"HitLevel", 0, 0}, {"ShotPrecision", 0, 0}, {"Bgm", 0, 0},
    {"BgmLoop", 0, 166}, {"BgmKeep", 0, 199}, {"UseDepth", 0, 0}, {"StockIn", 0, 0}, {"StockOut", 0, 0},
    {"ShowStatus", 0, 183}, {"SkipClearWait", 0, 184}, {"ShowStageX", 0, 0}, {"ShowReady", 0, 225},
    {"ShowClear", 0, 0}, {"ShowGameOver", 0, 0},
    {"HeroWalkVsBlockW", 0, 200}, {"HeroWalkVsBlockH", 0, 200}, {"HeroFlyVsBlockW", 0, 200}, {"HeroFlyVsBlockH", 0, 200},
    {"HeroWalkVsCharaW", 0, 0}, {"HeroWalkVsCharaH", 0, 0}, {"HeroFlyVsCharaW", 0, 155}, {"HeroFlyVsCharaH", 0, 155},
    {"HeroVsShotW", 0, 0}, {"HeroVsShotH", 0, 0}, {"HeroVsItemW", 0, 0}, {"HeroVsItemH", 0, 0},
    {"HeroWalkVsBlockPos", 0, 200}, {"HeroFlyVsBlockPos", 0, 200}, {"HeroWalkVsCharaPos", 0, 155},
    {"HeroFlyVsCharaPos", 0, 155}, {"HeroBlockBoxShow", 0, 200}, {"HeroCharaBoxShow", 0, 0}, {"HeroShotBoxShow", 0, 0},
    {"HeroItemBoxShow", 0, 0}, {"HeroBlockBoxColour", 0, 200}, {"HeroCharaBoxColour", 0, 0},
    {"HeroShotBoxColour", 0, 0}, {"HeroItemBoxColour", 0, 0}, {"EnemyWalkVsBlockW", 0, 200},
    {"EnemyWalkVsBlockH", 0, 200}, {"EnemyFlyVsBlockW", 0, 200}, {"EnemyFlyVsBlockH", 0, 200},
    {"EnemyWalkVsCharaW", 0, 0}, {"EnemyWalkVsCharaH", 0, 0}, {"EnemyFlyVsCharaW", 0, 155},
    {"EnemyFlyVsCharaH", 0, 155}, {"EnemyVsShotW", 0, 0}, {"EnemyVsShotH", 0, 0}, {"EnemyWalkVsBlockPos", 0, 200},
    {"EnemyFlyVsBlockPos", 0, 200}, {"EnemyWalkVsCharaPos", 0, 155}, {"EnemyFlyVsCharaPos", 0, 155},
    {"ItemVsCharaW", 0, 0}, {"ItemVsCharaH", 0, 0}, {"HeroShotVsCharaW", 0, 0}, {"HeroShotVsCharaH", 0, 0},
    {"HeroShotVsShotW", 0, 0}, {"HeroShotVsShotH", 0, 0}, {"EnemyShotVsCharaW", 0, 0}, {"EnemyShotVsCharaH", 0, 0},
    {"EnemyShotVsShotW", 0, 0}, {"EnemyShotVsShotH", 0, 0}, {"UndoDepth", 0, 0}, {"WidthDots", 0, 0},
    {"HeightDots", 0, 0}, {"HitSteps", 0, 0}, {"HitStepsReal", 1, 0}, {"HitStepsSquare", 1, 0}, {"SpeedLimit", 1, 0},
    {"GravityPerStep", 1, 0}, {"SpeedLimitPerStep", 1, 0}, {"HitSteps8", 0, 0}, {"NoDamageOffScreen", 0, 0},
    {"HeroSameGuard", 0, 0}, {"HeroGuard", 0, 0}, {"EnemySameGuard", 0, 0}, {"EnemyGuard", 0, 0},
};

// An old stage file with empty palettes and layers, no backgrounds or names.
std::vector<uint8_t> OldStageBytes(int version, std::map<std::string, int> values, bool trailer) {
    // insert does not overwrite existing keys, so a caller's value wins over these defaults; this
    // lets {"Width", 513} or {"Height", 0} through. Pitch 32 pairs with PitchShift 5 because 32 =
    // 1 << 5.
    const std::map<std::string, int> base = {{"Width", 20}, {"Pitch", 32}, {"PitchShift", 5}, {"Height", 15},
                                             {"HitLevel", 10}, {"FrameRate", 60}};
    for (const auto& kv : base) values.insert(kv);
    Bytes fields;
    int entries = 0;
    // entries counts only the fields the version writes, so the count word always matches the
    // fields that follow it.
    for (const cStageField& f : kStageLayout) {
        if (version < f.from) continue;
        ++entries;
        auto it = values.find(f.name);
        // Fields the caller did not name are written as 0; a double field gets the integer widened
        // to f64.
        const int v = it == values.end() ? 0 : it->second;
        if (f.isDouble)
            fields.f64(v);
        else
            fields.i32(v);
    }
    Bytes b;
    // After the settings comes the name "old", which the load test reads back as m_Name.
    b.i32(version).i32(entries).append(fields).i32(1).str("old");
    // These words stand where StageHead writes the ranking items and then the five side sets.
    b.i32(5).i32(1).i32(1).i32(1).i32(1).i32(1);
    for (int i = 0; i < 5; ++i) b.i32(8).i32(1).i32(1).i32(1).i32(1).i32(2).i32(2).i32(2).i32(2).i32(0);
    // With empty palette lists on disk the load still ends with two palette blocks, as the
    // version-150 case checks.
    b.i32(0).i32(0).i32(0);  // palette lists
    b.i32(0).i32(0).i32(0);  // layers
    b.i32(0).i32(0);         // backgrounds, names
    // The trailer is optional here because version 172 loads without it while 173 and later fail
    // when it is missing.
    if (trailer) b.i32(kStageTrailer);
    return b;
}

// Reads a 4-byte word in host byte order; the caller keeps at + 4 within the vector.
int32_t WordAt(const std::vector<uint8_t>& bytes, std::size_t at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The bytes of a stage file before its layers: version, settings, ranking
// items, side sets and the palette lists.
std::vector<uint8_t> StageHead(cEdStage& stage) {
    // The qualified cRecord::Save writes only the registered scalar fields and bypasses
    // cEdStage::Save, which would go on to add the layers and the trailer.
    cRecordWriter head;
    head.WriteInt32(586);
    stage.cRecord::Save(head);
    SaveInts(head, stage.m_RankingItems);
    for (cEdStageSideSet& set : stage.m_AutoRemove) set.Save(head);
    SaveRecordList(head, stage.m_PaletteBlocks);
    SaveRecordList(head, stage.m_PaletteCharas);
    SaveRecordList(head, stage.m_PaletteItems);
    return head.Bytes();
}

}  // namespace

// A zero or negative width makes SetSize return 0 and leaves the stage as it was, still 20 wide.
TEST(StageSize, ResizeInEveryDirection) {
    cTestContext context;
    cEdStage stage;
    EXPECT_EQ(stage.m_Pitch, 32);
    EXPECT_EQ(stage.m_BlockLayer.size(), 32u * 15);
    EXPECT_EQ(stage.SetSize(0, 15, 0, 0), 0);
    EXPECT_EQ(stage.SetSize(-4, 15, 0, 0), 0);
    EXPECT_EQ(stage.m_Width, 20);

    // Cell (5, 2) is index 2 * 32 + 5 = 69 before the resize; at width 33 the pitch becomes 64, so
    // the same cell is 2 * 64 + 5 = 133.
    stage.m_BlockLayer[static_cast<std::size_t>(stage.CellIndex(5, 2))] = Block(7);
    ASSERT_EQ(stage.SetSize(33, 15, 0, 0), 1);
    EXPECT_EQ(stage.m_Pitch, 64);
    EXPECT_EQ(stage.m_PitchShift, 6);
    EXPECT_EQ(stage.m_BlockLayer[133].m_GraphicNo, 7);
    EXPECT_EQ(stage.m_WidthDots, 33 * 32);

    cEdStage wide;
    wide.m_ItemLayer[static_cast<std::size_t>(wide.CellIndex(0, 3))] = Item(4);
    // expandX 1 adds the 30 - 20 = 10 new columns on the left, so the item at x 0 moves to x 10.
    // Shrinking back with expandX 1 removes those left columns again, and expandY 1 adds the 5 new
    // rows on top, moving y 3 to y 8.
    ASSERT_EQ(wide.SetSize(30, 15, 1, 0), 1);
    EXPECT_EQ(wide.m_ItemLayer[static_cast<std::size_t>(wide.CellIndex(10, 3))].m_GraphicNo, 4);
    ASSERT_EQ(wide.SetSize(20, 15, 1, 0), 1);
    EXPECT_EQ(wide.m_ItemLayer[static_cast<std::size_t>(wide.CellIndex(0, 3))].m_GraphicNo, 4);
    ASSERT_EQ(wide.SetSize(20, 20, 0, 1), 1);
    EXPECT_EQ(wide.m_ItemLayer[static_cast<std::size_t>(wide.CellIndex(0, 8))].m_GraphicNo, 4);

    // Resizing limits ScrollMaxX to width - 1 = 19 and sets ScrollMinX to 0, but leaves the
    // negative Y minimum as it is.
    cEdStage limits;
    limits.m_ScrollMaxX = 100;
    limits.m_ScrollMinX = 3;
    limits.m_ScrollMinY = -5;
    limits.SetSize(20, 15, 0, 0);
    EXPECT_EQ(limits.m_ScrollMaxX, 19);
    EXPECT_EQ(limits.m_ScrollMinX, 0);
    EXPECT_EQ(limits.m_ScrollMinY, -5);
}

// Each case places the hero in a column or row that the resize removes; the hero is not dropped
// but moved to (0, 0).
TEST(StageSize, HeroSurvivesShrinkingInEveryDirection) {
    cTestContext context;
    struct Case {
        int x, y, width, height, expandX, expandY;
    } cases[] = {
        {25, 3, 20, 15, 0, 0},  // right columns removed
        {3, 18, 30, 15, 0, 0},  // bottom rows removed
        {2, 3, 20, 15, 1, 0},   // left columns removed
        {3, 1, 30, 15, 0, 1},   // top rows removed
    };
    for (const Case& c : cases) {
        cEdStage stage;
        stage.SetSize(30, 20, 0, 0);
        stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(c.x, c.y))] = Chara(5, 0);
        ASSERT_EQ(stage.SetSize(c.width, c.height, c.expandX, c.expandY), 1);
        EXPECT_EQ(stage.FindHero(), std::make_pair(0, 0)) << c.x << "," << c.y;
    }
    // A hero that survives the cut keeps its place.
    cEdStage kept;
    // Going from 30 x 20 to 20 x 15 with both expands set removes 10 left columns and 5 top rows,
    // so (15, 5) becomes (5, 0).
    kept.SetSize(30, 20, 0, 0);
    kept.m_CharaLayer[static_cast<std::size_t>(kept.CellIndex(15, 5))] = Chara(5, 0);
    kept.SetSize(20, 15, 1, 1);
    EXPECT_EQ(kept.FindHero(), std::make_pair(5, 0));
}

TEST(StageRecord, HitLevelHeroesAndSettings) {
    cTestContext context;
    cEdStage stage;
    // Levels 11 and 20 give a speed limit of 60 and 120; level 10 sets the per-step gravity to
    // 0.004.
    stage.SetHitLevel(11);
    EXPECT_EQ(stage.m_HitSteps, 1);
    EXPECT_EQ(stage.m_SpeedLimit, 60);
    EXPECT_EQ(stage.m_SpeedLimitPerStep, 60);
    stage.SetHitLevel(20);
    EXPECT_EQ(stage.m_SpeedLimit, 120);
    stage.SetHitLevel(10);
    EXPECT_DOUBLE_EQ(stage.m_GravityPerStep, 0.004);

    stage.PlaceChara(4, 4, Chara(3, 0));
    // A computer character placed on the hero's cell takes that cell, and the hero moves to the
    // first empty cell in row order, here (0, 0).
    stage.PlaceChara(4, 4, Chara(6, 1));  // the hero moves to the first empty cell
    EXPECT_EQ(stage.FindHero(), std::make_pair(0, 0));
    stage.PlaceChara(7, 2, Chara(3, 0));  // a new hero empties the old one's cell
    EXPECT_EQ(stage.FindHero(), std::make_pair(7, 2));
    EXPECT_FALSE(stage.m_CharaLayer[0].InUse());
    stage.PlaceChara(7, 2, Chara(9, 0));  // a hero onto the hero's cell
    EXPECT_EQ(stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(7, 2))].m_GraphicNo, 9);

    stage.m_CharaLayer[1] = Chara(3, 0);
    stage.m_CharaLayer[2] = Chara(3, 0);
    // RemoveExtraHeroes keeps the hero at (7, 2) and clears cells 1 and 2, even though they come
    // earlier in row order.
    stage.RemoveExtraHeroes();
    EXPECT_EQ(stage.FindHero(), std::make_pair(7, 2));
    EXPECT_FALSE(stage.m_CharaLayer[1].InUse());

    cEdStage receiver;
    stage.m_Name = "named";
    // With true, the name is copied but the layers and palette lists are not; the receiver's stay
    // empty.
    receiver.CopySettingsFrom(stage, true);
    EXPECT_EQ(receiver.m_Name, "named");
    EXPECT_TRUE(receiver.m_BlockLayer.empty());
    EXPECT_TRUE(receiver.m_PaletteBlocks.empty());

    // The 98 scalars match the 98 entries of kStageLayout, and 416 bytes = 92 four-byte words + 6
    // doubles * 8.
    EXPECT_EQ(stage.Registry(586).scalars.size(), 98u);
    EXPECT_EQ(stage.Registry(586).ScalarBytes(), 416);
    EXPECT_EQ(cEdStageBack().Registry(586).ScalarBytes(), 56);
    EXPECT_EQ(cEdStageBack().Registry(61).scalars.size(), 9u);
    EXPECT_EQ(cEdStageBack().Registry(60).scalars.size(), 5u);
}

TEST(StageRecord, ValidateExtendsPaletteListsFromTheTemplates) {
    cTestContext context;
    context.hasDefaults = true;
    context.defaultBlock = Block(1);
    context.defaultBlock.m_Name = "tpl";
    // The common palette holds two blocks, and flag 2 of the stage-palette inheritance default
    // points to the common palette. Validate therefore grows the stage palette to two entries.
    // Entry 1 starts from the template block "tpl", links to common index 1, and takes graphic 6
    // from Block(6) through flag 2.
    context.blocks[kPaletteCommon] = {Block(0), Block(6)};
    cInheritDefault d;
    d.kind = kPaletteCommon;
    d.flags.assign(11, 0);
    d.flags[2] = 1;
    context.inherit[{static_cast<int>(ePaletteClass::Block), static_cast<int>(eInheritUse::StagePalette)}] = d;
    cEdStage stage;
    stage.Validate();
    ASSERT_EQ(stage.m_PaletteBlocks.size(), 2u);
    EXPECT_EQ(stage.m_PaletteBlocks[1].m_Name, "tpl");
    EXPECT_EQ(stage.m_PaletteBlocks[1].m_PaletteKind, kPaletteCommon);
    EXPECT_EQ(stage.m_PaletteBlocks[1].m_PaletteIndex, 1);
    EXPECT_EQ(stage.m_PaletteBlocks[1].m_GraphicNo, 6);  // inherited
}

TEST(StageFile, LayersCarriedItemsAndTrailer) {
    cTestContext context;
    cEdStage stage;
    stage.m_BlockLayer[0] = Block(3);
    // Cell (3, 2) is 2 * 32 + 3 = 67 at pitch 32, the cell word checked below.
    stage.m_BlockLayer[static_cast<std::size_t>(stage.CellIndex(3, 2))] = Block(4);
    stage.m_ItemLayer[static_cast<std::size_t>(stage.CellIndex(1, 0))] = Item(1);
    stage.m_ItemLayer[static_cast<std::size_t>(stage.CellIndex(5, 1))] = Item(1);
    stage.m_ItemLayer[static_cast<std::size_t>(stage.CellIndex(2, 3))] = Item(1);
    stage.m_ItemLayer[static_cast<std::size_t>(stage.CellIndex(9, 9))] = Item(1);
    // The computer character shares a cell with the third item in row order; the hero shares one
    // with the second.
    stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(2, 3))] = Chara(2, 1);
    stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(5, 1))] = Chara(2, 0);
    stage.Validate();

    cRecordWriter out;
    out.WriteInt32(586);
    stage.Save(out);
    const std::vector<uint8_t>& bytes = out.Bytes();
    // The stage file ends with kStageTrailer as its last word.
    EXPECT_EQ(WordAt(bytes, bytes.size() - 4), kStageTrailer);

    // The same file up to the layers, built from the parts.
    const std::vector<uint8_t> head = StageHead(stage);
    // The sparse block layer starts right after the head: a count word, then for each block its
    // cell index word followed by its record. This is why the second cell word sits 8 bytes plus
    // one block record further on.
    std::size_t at = head.size();
    ASSERT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    EXPECT_EQ(WordAt(bytes, at), 2);      // two blocks
    EXPECT_EQ(WordAt(bytes, at + 4), 0);  // cell (0, 0)
    cRecordWriter block;
    stage.m_BlockLayer[0].Save(block);
    at += 8 + block.Bytes().size();
    EXPECT_EQ(WordAt(bytes, at), 67);  // cell (3, 2)

    // Characters in row order: the hero at (5, 1), then the computer character on the third item.
    cEdStage loaded;
    cRecordReader in(bytes);
    // Records read fields according to the global file version, so it is set before Load;
    // ReadRecord does the same but restores the previous value afterwards.
    g_FileVersion = 586;
    loaded.Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    // Items in row order are (1, 0), (5, 1), (2, 3), (9, 9), so the computer character on (2, 3)
    // carries item number 2. The hero gets -1 although an item lies in its cell.
    EXPECT_EQ(loaded.m_CharaLayer[static_cast<std::size_t>(loaded.CellIndex(2, 3))].m_CarriedItemNo, 2);
    EXPECT_EQ(loaded.m_CharaLayer[static_cast<std::size_t>(loaded.CellIndex(5, 1))].m_CarriedItemNo, -1);
    EXPECT_EQ(loaded.m_BlockLayer[67].m_GraphicNo, 4);
    EXPECT_EQ(loaded.m_BlockLayer[67].m_CellX, 3);

    cEdStage only;
    only.m_BlockLayer[0] = Block(3);
    cRecordWriter single;
    single.WriteInt32(586);
    only.Save(single);
    cRecordWriter onlyBlock;
    only.m_BlockLayer[0].Save(onlyBlock);
    const std::size_t layers = StageHead(only).size();
    EXPECT_EQ(WordAt(single.Bytes(), layers), 1);
    EXPECT_EQ(WordAt(single.Bytes(), layers + 4), 0);
    const std::size_t after = layers + 8 + onlyBlock.Bytes().size();
    // With one block the block layer takes only one entry, and the empty character and item layers
    // are single zero count words.
    EXPECT_EQ(WordAt(single.Bytes(), after), 0);      // characters
    EXPECT_EQ(WordAt(single.Bytes(), after + 4), 0);  // items
}

TEST(StageFile, OldVersionsAndDamagedLayers) {
    cTestContext context;
    cEdStage old;
    // Version 150 predates the fly-against-character fields (from 155), so the load copies the
    // walk values into them: 20, 30, 10 and 22. BgmLoop, added in 166, comes out as 1.
    ASSERT_TRUE(t4test::ReadRecord(old, OldStageBytes(150, {{"HeroWalkVsCharaW", 20}, {"HeroWalkVsCharaH", 30},
                                                             {"EnemyWalkVsCharaW", 10}, {"EnemyWalkVsCharaH", 22}},
                                                        false)));
    EXPECT_EQ(old.m_HeroFlyVsCharaW, 20);
    EXPECT_EQ(old.m_HeroFlyVsCharaH, 30);
    EXPECT_EQ(old.m_EnemyFlyVsCharaW, 10);
    EXPECT_EQ(old.m_EnemyFlyVsCharaH, 22);
    EXPECT_EQ(old.m_HeroWalkVsCharaPos, 0);
    EXPECT_EQ(old.m_BgmLoop, 1);
    EXPECT_EQ(old.m_EnemyWalkVsBlockH, 30);
    EXPECT_EQ(old.m_PaletteBlocks.size(), 2u);
    EXPECT_EQ(old.m_Name, "old");

    cEdStage v172, v173;
    EXPECT_TRUE(t4test::ReadRecord(v172, OldStageBytes(172, {}, false)));
    EXPECT_TRUE(t4test::ReadRecord(v173, OldStageBytes(173, {}, true)));
    cEdStage wrong;
    // From version 173 on, the trailer word is required; 172 loads without it.
    EXPECT_FALSE(t4test::ReadRecord(wrong, OldStageBytes(173, {}, false)));  // the trailer word is missing

    cEdStage huge;
    // A width of 513 or a height of 0 makes the whole read fail.
    EXPECT_FALSE(t4test::ReadRecord(huge, OldStageBytes(586, {{"Width", 513}}, true)));
    cEdStage none;
    EXPECT_FALSE(t4test::ReadRecord(none, OldStageBytes(586, {{"Height", 0}}, true)));

    // A block of a cell outside the grid is read and dropped; the rest follows.
    cEdStage stage;
    stage.m_BlockLayer[0] = Block(3);
    stage.m_CharaLayer[5] = Chara(4, 1);
    std::vector<uint8_t> bytes = t4test::WriteRecord(stage);
    const int32_t outside = 25;  // x 25 of a 20-wide stage
    // The word 4 bytes past the head is the first block's cell index, right after the block count.
    // Writing 25 there names x 25 on row 0 of a 20-wide stage.
    std::memcpy(bytes.data() + StageHead(stage).size() + 4, &outside, 4);
    cEdStage dropped;
    ASSERT_TRUE(t4test::ReadRecord(dropped, bytes));
    EXPECT_FALSE(dropped.m_BlockLayer[0].InUse());
    EXPECT_FALSE(dropped.m_BlockLayer[25].InUse());
    // The block outside the grid is read and dropped, the reader stays in step, and the character
    // layer still loads.
    EXPECT_EQ(dropped.m_CharaLayer[5].m_GraphicNo, 4);
}

TEST(StageFile, CheckRestoresFromAWholeBackupOnly) {
    t4test::TempFolder folder;
    t4test::ScriptedMessageBox boxes;
    cTestContext context;
    cEdStage stage;
    stage.m_BlockLayer[0] = Block(3);
    CreateFolders("data\\stg4");
    CreateFolders("data\\work");
    // The whole copy in data\work is what CheckStageFile restores from; the file in data\stg4 is
    // the same bytes without the 4-byte trailer.
    ASSERT_EQ(stage.Save("data\\work\\a.stg4_586"), 1);
    const std::vector<uint8_t> good = folder.Read("data/work/a.stg4_586");
    std::vector<uint8_t> damaged = good;
    damaged.resize(damaged.size() - 4);
    folder.Write("data/stg4/a.stg4_586", damaged);

    EXPECT_EQ(CheckStageFile("data\\stg4\\a.stg4_586"), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("data\\stg4\\a.stg4_586"), std::string::npos);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisHasSubstr("復旧しました！"));
    // The restore copies the backup's bytes over the damaged file and removes the backup.
    EXPECT_EQ(folder.Read("data/stg4/a.stg4_586"), good);
    EXPECT_FALSE(folder.Exists("data/work/a.stg4_586"));

    // No backup: the damaged file stays as it is and the message says so.
    folder.Write("data/stg4/b.stg4_586", damaged);
    EXPECT_EQ(CheckStageFile("data\\stg4\\b.stg4_586"), 1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_THAT(boxes.shown[1].text, ::testing::Not(t4test::SjisHasSubstr("復旧しました！")));
    EXPECT_NE(boxes.shown[1].text.find("data\\stg4\\b.stg4_586"), std::string::npos);
    EXPECT_EQ(folder.Read("data/stg4/b.stg4_586"), damaged);

    // A damaged backup restores nothing either.
    folder.Write("data/work/b.stg4_586", damaged);
    // The damaged backup is left in place, and this call still shows a box, which takes the count
    // to 3 before the check of the whole file.
    CheckStageFile("data\\stg4\\b.stg4_586");
    EXPECT_EQ(folder.Read("data/stg4/b.stg4_586"), damaged);
    EXPECT_TRUE(folder.Exists("data/work/b.stg4_586"));

    // Whole files and old versions are not touched.
    folder.Write("data/stg4/c.stg4_586", good);
    CheckStageFile("data\\stg4\\c.stg4_586");
    // The whole file adds no box, so the count stays at 3.
    EXPECT_EQ(boxes.shown.size(), 3u);
}

TEST(StageFile, LoadFileReplacesOnlyOnSuccess) {
    t4test::TempFolder folder;
    t4test::ScriptedMessageBox boxes;
    cTestContext context;
    CreateFolders("data\\stg4");
    cEdStage source;
    source.m_Name = "saved";
    source.SetSize(40, 20, 0, 0);
    source.m_BlockLayer[static_cast<std::size_t>(source.CellIndex(39, 19))] = Block(8);
    ASSERT_EQ(source.Save("data\\stg4\\s.stg4_586"), 1);

    cEdStage current;
    cEdStage receiver;
    // A name with no extension finds the .stg4_586 file, and the receiver gets the loaded stage's
    // settings, such as the width of 40.
    ASSERT_EQ(current.LoadFile("data\\stg4\\s", true, &receiver), 1);
    EXPECT_EQ(current.m_Name, "saved");
    EXPECT_EQ(current.m_BlockLayer[static_cast<std::size_t>(current.CellIndex(39, 19))].m_GraphicNo, 8);
    EXPECT_EQ(receiver.m_Width, 40);
    EXPECT_TRUE(boxes.shown.empty());
    cEdStage byOldName;
    // A name carrying another version suffix still finds the same .stg4_586 file.
    ASSERT_EQ(byOldName.LoadFile("data\\stg4\\s.stg4_123", true, nullptr), 1);
    EXPECT_EQ(byOldName.m_Name, "saved");

    std::vector<uint8_t> cut = folder.Read("data/stg4/s.stg4_586");
    cut.resize(cut.size() / 2);
    folder.Write("data/stg4/cut.stg4_586", cut);
    // A failed load returns 0, shows the read-failure message and keeps the current stage's name
    // and width.
    EXPECT_EQ(current.LoadFile("data\\stg4\\cut.stg4_586", false, nullptr), 0);
    EXPECT_EQ(current.m_Name, "saved");
    EXPECT_EQ(current.m_Width, 40);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_THAT(boxes.shown.back().text,
                t4test::SjisHasSubstr("ステージファイル data\\stg4\\cut.stg4_586 の読み込みに失敗しました！"));
    EXPECT_EQ(current.LoadFile("data\\stg4\\missing", true, nullptr), 0);
}

// A stage file many times the reading window: the loaded stage saves the
// file's bytes again. Cut past the first window, the file fails with the
// message and at the byte that the same bytes give read from memory.
TEST(StageFile, LargeStagesLoadAsSavedAndCutOnesFailWhereTheyEnd) {
    t4test::TempFolder folder;
    cTestContext context;
    cEdStage stage;
    stage.m_Name = "large";
    ASSERT_EQ(stage.SetSize(64, 64, 0, 0), 1);
    const cEdChara walker = Walker();
    for (int cell = 0; cell < 64 * 64; ++cell) {
        const auto at = static_cast<std::size_t>(stage.CellIndex(cell % 64, cell / 64));
        stage.m_BlockLayer[at] = Block(1 + cell % 5);
        stage.m_BlockLayer[at].m_Name = "block " + std::to_string(cell);
        if (cell % 3 == 0) stage.m_CharaLayer[at] = walker;
        if (cell % 7 == 0) stage.m_ItemLayer[at] = Item(2);
    }
    ASSERT_EQ(stage.Save("large.stg4_586"), 1);
    const std::vector<uint8_t> file = folder.Read("large.stg4_586");
    // A 64 x 64 stage with a named block in every cell, a walker on every third cell and an item
    // on every seventh.
    ASSERT_GT(file.size(), 600000u);

    cEdStage loaded;
    ASSERT_EQ(loaded.Load(std::string("large.stg4_586")), 1);
    // Saving the loaded stage gives back exactly the bytes of the file.
    EXPECT_EQ(t4test::WriteRecord(loaded), file);

    // Cuts at a third, just past half, and 5 bytes short of the end; the file reader and the
    // memory reader must fail with the same error each time.
    for (const std::size_t cut : {file.size() / 3, file.size() / 2 + 1, file.size() - 5}) {
        const std::vector<uint8_t> bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        folder.Write("cut.stg4_586", bytes);
        std::unique_ptr<cRecordReader> fromFile = OpenRecordFileRead("cut.stg4_586", file_limit::kStage);
        ASSERT_TRUE(fromFile);
        cEdStage readFromFile;
        readFromFile.Load(*fromFile);
        cRecordReader inMemory(bytes);
        cEdStage readInMemory;
        readInMemory.Load(inMemory);
        EXPECT_TRUE(fromFile->Failed()) << cut;
        EXPECT_TRUE(inMemory.Failed()) << cut;
        EXPECT_EQ(fromFile->Error(), inMemory.Error()) << cut;
    }
}

// A load abandoned while its worker reads (the caller's loop quits, as when
// the program closes) stops the read at the next window: the worker ends
// within the stop bound, nothing of what it read reaches the stage given,
// which keeps what it held, and no box is shown. The worker is held at its
// first character, inside the first window of a file of three, until its
// read is told to stop (or, were it never told, until the load returned).
TEST(StageFile, AnAbandonedLoadStopsItsReadAndLeavesTheStageAsItWas) {
    t4test::TempFolder folder;
    t4test::ScriptedMessageBox boxes;
    class cHeldRead : public cTestContext {
    public:
        // Only the first call waits, since exchange returns false just once. It spins until the
        // worker's read is asked to stop, or until the test sets loadReturned so the worker cannot
        // hang if no stop ever comes.
        bool KeepTestPlayFlows() const override {
            if (!reached.exchange(true))
                while (!ReadStopRequested() && !loadReturned) std::this_thread::yield();
            return true;
        }
        // mutable because KeepTestPlayFlows is const but must record that the worker reached it.
        mutable std::atomic<bool> reached{false};
        std::atomic<bool> loadReturned{false};
    } context;
    cEdStage big;
    big.m_Name = "big";
    ASSERT_EQ(big.SetSize(64, 64, 0, 0), 1);
    const cEdChara walker = Walker();
    for (int cell = 0; cell < 64 * 64; ++cell)
        big.m_CharaLayer[static_cast<std::size_t>(big.CellIndex(cell % 64, cell / 64))] = walker;
    ASSERT_EQ(big.Save("big.stg4_586"), 1);
    // The file must be larger than twice 256 KiB, so that the held read leaves later parts of the
    // file unread.
    ASSERT_GT(folder.Read("big.stg4_586").size(), 2u * 256 * 1024);
    // The report log must be open before the load, because the stopped read's byte position is
    // written there.
    ASSERT_EQ(InitReportLog("report.txt"), 1);

    cEdStage current;
    current.m_Name = "current";
    current.SetSize(20, 15, 0, 0);
    current.m_BlockLayer[static_cast<std::size_t>(current.CellIndex(19, 14))] = Block(8);
    // The callback returns false once the worker is held, which makes LoadStageOnWorker give up on
    // the read.
    const bool loaded = LoadStageOnWorker("big.stg4_586", current, [&context] { return !context.reached; });
    context.loadReturned = true;
    EXPECT_FALSE(loaded);
    // The test expects 0 from JoinLingeringThreads once the stopped worker has been joined.
    EXPECT_EQ(JoinLingeringThreads(), 0);
    EXPECT_EQ(current.m_Name, "current");
    EXPECT_EQ(current.m_Width, 20);
    EXPECT_EQ(current.m_BlockLayer[static_cast<std::size_t>(current.CellIndex(19, 14))].m_GraphicNo, 8);
    EXPECT_FALSE(current.m_CharaLayer[0].InUse());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(folder.ReadText("report.txt").find("big.stg4_586: the read was stopped at byte "), std::string::npos)
        << folder.ReadText("report.txt");
}

TEST(StageFile, DenseFormWritesEveryCell) {
    cTestContext context;
    cEdStage stage;
    stage.m_BlockLayer[0] = Block(3);
    cEdStage settings;
    settings.m_Name = "settings";
    settings.Validate();
    cRecordWriter out;
    out.WriteInt32(586);
    // The dense form writes the head from the settings stage and every cell of this stage.
    stage.SaveDense(out, settings);
    // Both stages hold the same default palettes, so the settings' head has the dense file's length.
    const std::size_t layers = StageHead(settings).size();
    // 32 * 15 = 480 cells are written from index 0, although only one block is set; the file still
    // ends with the trailer.
    EXPECT_EQ(WordAt(out.Bytes(), layers), 32 * 15);
    EXPECT_EQ(WordAt(out.Bytes(), layers + 4), 0);
    EXPECT_EQ(WordAt(out.Bytes(), out.Bytes().size() - 4), kStageTrailer);
}

TEST(StageFile, LoadPaletteReappliesInheritance) {
    t4test::TempFolder folder;
    cTestContext context;
    cEdStage stage;
    stage.m_PaletteBlocks.assign(6, cEdBlock());
    stage.m_PaletteBlocks[5] = Block(11);
    cEdBlock placed = Block(2);
    placed.m_PaletteKind = kPaletteStage;
    placed.m_PaletteIndex = 5;
    // The placed block links to stage palette entry 5 and inherits field 2 from it.
    placed.m_bbInherit[2] = 1;
    stage.m_BlockLayer[3] = placed;

    cEdStage other;
    other.m_PaletteBlocks.assign(6, cEdBlock());
    other.m_PaletteBlocks[5] = Block(42);
    ASSERT_EQ(other.SavePalette("x.plt4"), 1);
    ASSERT_EQ(stage.LoadPalette("x.plt4", false), 1);
    // Loading a palette whose entry 5 has graphic 42 applies inheritance again, so the placed
    // block changes from 2 to 42.
    EXPECT_EQ(stage.m_BlockLayer[3].m_GraphicNo, 42);
    // A missing palette file returns 0 and leaves the loaded palette as it was.
    EXPECT_EQ(stage.LoadPalette("none.plt4", false), 0);
    EXPECT_EQ(stage.m_PaletteBlocks[5].m_GraphicNo, 42);
}
