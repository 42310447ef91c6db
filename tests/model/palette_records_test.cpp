// Block, character and item palette entries, inheritance, the common palette
// and stage palette files.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lib/paths.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/common_palette.h"
#include "record_io.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::cTestContext;
using t4test::ReadRecord;
using t4test::WriteRecord;

namespace {

// One scalar field of the character record: its name, its width in bytes (1, 2 or 4) and the first
// record version that writes it.
struct cField {
    const char* name;
    int size;
    int from;
};

// The character's registered fields in file order, with the version that
// added each; written by hand from the file form.
const cField kCharaLayout[] = {
    {"PaletteKind", 1, 0},     {"PaletteIndex", 2, 0},    {"CondMode", 1, 0},        {"CondLatch", 1, 0},
    {"FacesRight", 1, 0},      {"CloneCount", 1, 0},      {"StartX", 2, 0},          {"CloneStepX", 2, 0},
    {"StartY", 2, 0},          {"CloneStepY", 2, 0},      {"MirrorX", 1, 0},         {"MirrorY", 1, 0},
    {"GraphicNo", 2, 0},       {"GraphicSource", 1, 0},   {"GraphicShift", 2, 0},    {"AnimeSet", 2, 0},
    {"Depth", 1, 0},           {"Transparent", 1, 0},     {"StartEffect", 2, 0},     {"StartEffectMode", 1, 196},
    {"StartEffectLoop", 1, 0}, {"DeathEffect", 2, 0},     {"DeathEffectMode", 1, 196}, {"MarkDisplay", 1, 0},
    {"MarkNo", 2, 0},          {"Control", 1, 0},         {"PlayerNo", 1, 0},        {"Faction", 1, 0},
    {"CharaId", 1, 0},         {"Flight", 1, 0},          {"FixedFacing", 1, 0},     {"Invincible", 1, 0},
    {"InvincibleColour", 1, 285}, {"BlockFlag", 1, 0},    {"Size", 1, 0},            {"ScrollSync", 1, 210},
    {"SightShape", 1, 0},      {"SightRange", 1, 0},      {"HP", 4, 0},              {"SP", 4, 0},
    {"InertiaBrake", 2, 0},    {"BodyHitBox", 1, 201},    {"BodyPower", 4, 0},       {"BodyKnockback", 1, 0},
    {"BodyEffect", 2, 0},      {"Defence", 4, 168},       {"KnockbackResist", 1, 0}, {"Score", 4, 0},
    {"CarriesItem", 1, 0},     {"HasGroup", 1, 0},        {"GroupNo", 2, 0},         {"ActionRange", 1, 0},
    {"ActionRule", 1, 0},
};

// A character of the version: given fields, no conditions, no flows.
std::vector<uint8_t> CharaBytes(int version, const std::map<std::string, int>& values, const std::vector<uint8_t>& flags) {
    // Fields are gathered apart from the header because the entry count written before them
    // depends on how many fields the version includes.
    Bytes fields;
    int entries = 0;
    for (const cField& f : kCharaLayout) {
        // Fields added after this version are neither written nor counted; at version 150 the six
        // fields from 168 onward are skipped, giving 47 of the 53 entries.
        if (version < f.from) continue;
        ++entries;
        auto it = values.find(f.name);
        // An unlisted field is written as 0, so a case names only the fields it checks.
        const int v = it == values.end() ? 0 : it->second;
        if (f.size == 1) fields.i8(v);
        if (f.size == 2) fields.i16(v);
        if (f.size == 4) fields.i32(v);
    }
    Bytes b;
    // After the fields come one string, "old", which the upgrade test reads back as m_Name.
    b.i32(version).i32(entries).append(fields).i32(1).str("old");
    b.i16(0).i16(0).i32(0);  // cell, carried item
    // The inheritance flags go out length-prefixed, so a 34-flag vector from an older layout can
    // be written as it stood.
    b.i32(static_cast<int32_t>(flags.size())).raw(flags.data(), flags.size());
    b.i32(0).i32(0);  // conditions, flows
    return b;
}

// A block record of 18 scalars in 26 bytes, where only the graphic number and graphic source vary;
// it closes with two 16-bit zeros, 11 zero inheritance flags and a zero count.
std::vector<uint8_t> BlockBytes(int version, int graphicSource, int graphicNo) {
    Bytes b;
    b.i32(version).i32(18).i8(0).i16(0).i8(0).i8(0).i16(graphicNo).i8(graphicSource).i16(0).i8(0).i8(0).i8(0);
    b.i16(0).i8(1).i8(-1).i8(0).i32(0).i8(0).i16(0).i8(0).i32(1).str("");
    b.i16(0).i16(0).i32(11).raw(std::vector<uint8_t>(11).data(), 11).i32(0);
    return b;
}

// A default block with only the graphic number and name set, the two values the inheritance cases
// compare.
cEdBlock Block(int graphic, const std::string& name = "") {
    cEdBlock b;
    b.m_GraphicNo = static_cast<int16_t>(graphic);
    b.m_Name = name;
    return b;
}

}  // namespace

TEST(Inheritance, ReferencesAndFlags) {
    cTestContext context;
    // Common entry 1 also gets block type 2, so the partial check below can tell whether group 6
    // was copied.
    context.blocks[kPaletteCommon] = {Block(0), Block(7, "source"), Block(9, "other")};
    context.blocks[kPaletteCommon][1].m_BlockType = 2;
    // The stage list has two entries, so stage index 2 is one past its end.
    context.blocks[kPaletteStage] = {Block(0), Block(3, "stage")};

    // Each case starts from a block with graphic 5 and the name "own". An out-of-range stage
    // reference sets the kind to 0 but keeps the index, while index 0 and kinds 0 and 7 leave the
    // reference as it was. Flag 0 alone copies the name but not the graphic.
    struct Case {
        const char* what;
        int kind, index;
        std::vector<uint8_t> flags;
        int wantKind, wantIndex, wantGraphic;
        const char* wantName;
    } cases[] = {
        {"index 0 never inherits", kPaletteCommon, 0, std::vector<uint8_t>(11, 1), 1, 0, 5, "own"},
        {"kind 0 inherits nothing", kPaletteNone, 1, std::vector<uint8_t>(11, 1), 0, 1, 5, "own"},
        {"kind 7 inherits nothing", 7, 1, std::vector<uint8_t>(11, 1), 7, 1, 5, "own"},
        {"index at the list size", kPaletteStage, 2, std::vector<uint8_t>(11, 1), 0, 2, 5, "own"},
        {"negative index", kPaletteStage, -1, std::vector<uint8_t>(11, 1), 0, -1, 5, "own"},
        {"three flags: groups 0 to 2", kPaletteCommon, 1, {1, 1, 1}, 1, 1, 7, "source"},
        {"name only", kPaletteCommon, 2, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 2, 5, "other"},
        {"twelve flags, the last ignored", kPaletteStage, 1, std::vector<uint8_t>(12, 1), 2, 1, 3, "stage"},
    };
    for (const Case& c : cases) {
        cEdBlock block = Block(5, "own");
        block.m_PaletteKind = static_cast<int8_t>(c.kind);
        block.m_PaletteIndex = static_cast<int16_t>(c.index);
        // The flag vector may be shorter or longer than the block's 11 groups: missing groups
        // count as off and extra flags are ignored.
        block.m_bbInherit = c.flags;
        // The source entry is looked up in the lists filled into the test context above.
        block.Inherit();
        EXPECT_EQ(block.m_PaletteKind, c.wantKind) << c.what;
        EXPECT_EQ(block.m_PaletteIndex, c.wantIndex) << c.what;
        EXPECT_EQ(block.m_GraphicNo, c.wantGraphic) << c.what;
        EXPECT_EQ(block.m_Name, c.wantName) << c.what;
    }
    // Three flags stop before group 6 (block type).
    cEdBlock partial = Block(5);
    partial.m_PaletteKind = kPaletteCommon;
    partial.m_PaletteIndex = 1;
    partial.m_bbInherit = {1, 1, 1};
    partial.Inherit();
    // The 1 is the block's own type; the source's 2 would show if group 6 had been copied.
    EXPECT_EQ(partial.m_BlockType, 1);
}

TEST(Inheritance, SetPaletteRefAndFlowGroup) {
    cTestContext context;
    context.charas[kPaletteStage].resize(3);
    context.charas[kPaletteCommon].resize(4);

    cEdChara chara;
    chara.m_bbInherit.assign(37, 1);
    // Index -1 does not fit the three-entry stage list, so the reference falls back to kind 0 and
    // index 0, and every flag is off rather than taking the flags passed in.
    chara.SetPaletteRef(kPaletteStage, -1, std::vector<uint8_t>(37, 1));
    EXPECT_EQ(chara.m_PaletteKind, 0);
    EXPECT_EQ(chara.m_PaletteIndex, 0);
    EXPECT_EQ(chara.m_bbInherit, std::vector<uint8_t>(37, 0));

    cEdChara none;
    std::vector<uint8_t> defaults(37, 0);
    defaults[3] = 1;
    // With kind none, the index is kept as given and the flags are stored unchanged.
    none.SetPaletteRef(kPaletteNone, 5, defaults);
    EXPECT_EQ(none.m_PaletteKind, 0);
    EXPECT_EQ(none.m_PaletteIndex, 5);
    EXPECT_EQ(none.m_bbInherit, defaults);

    // The source has no flows: the inheriting character still ends with one.
    std::vector<uint8_t> flowsOnly(37, 0);
    flowsOnly[cEdChara::kFlowGroup] = 1;
    cEdChara withFlows;
    withFlows.m_Flows.resize(2);
    withFlows.m_Flows[0].m_Id = 5;
    // Common entry 2 exists in the four-entry list, so only the flow group is copied from it.
    withFlows.SetPaletteRef(kPaletteCommon, 2, flowsOnly);
    ASSERT_EQ(withFlows.m_Flows.size(), 1u);
    // Both flows, including the one with id 5, give way to a single default flow.
    EXPECT_TRUE(withFlows.m_Flows[0] == cEdFlow());

    // A stage palette entry that refers to itself survives inheritance and copies.
    cSafeVector<cEdChara>& stage = context.charas[kPaletteStage];
    stage[2].m_GraphicNo = 4;
    stage[2].m_Flows.resize(1);
    stage[2].m_Flows[0].m_Commands.resize(3);
    stage[2].m_PaletteKind = kPaletteStage;
    stage[2].m_PaletteIndex = 2;
    // All 37 flags are on, so every group, flows included, is copied from the entry onto itself.
    stage[2].m_bbInherit.assign(37, 1);
    stage[2].Inherit();
    EXPECT_EQ(stage[2].m_Flows.size(), 1u);
    EXPECT_EQ(stage[2].m_Flows[0].m_Commands.size(), 3u);
    EXPECT_EQ(stage[2].m_GraphicNo, 4);
}

TEST(PaletteEntryUpgrade, CharactersAndBlocksFromOldFiles) {
    cTestContext context;
    // 34 old flags: 0..20 stay, 21, 25 and 29 are the inserted groups.
    std::vector<uint8_t> old(34);
    // Odd positions hold 2 and even positions 0, so the expected vector can tell moved flags apart
    // from the inserted 1s.
    for (int i = 0; i < 34; ++i) old[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i % 2 == 0 ? 0 : 2);
    cEdChara chara;
    // At version 150 the six fields from 168 onward are not in the record, so the listed Defence
    // value is never written.
    ASSERT_TRUE(ReadRecord(chara, CharaBytes(150, {{"GraphicNo", 3}, {"Defence", 0}, {"HP", 40}}, old)));
    ASSERT_EQ(chara.m_bbInherit.size(), 37u);
    std::vector<uint8_t> want;
    // Expected: the 34 old flags in order, with a 1 spliced in at 21, 25 and 29; for example,
    // position 21 holds the inserted 1 and position 22 holds old flag 21, a 2.
    for (int i = 0, from = 0; i < 37; ++i) want.push_back(i == 21 || i == 25 || i == 29 ? 1 : old[static_cast<std::size_t>(from++)]);
    EXPECT_EQ(chara.m_bbInherit, want);
    EXPECT_EQ(chara.m_HP, 40);
    // InvincibleColour is not in a version-150 record, yet it reads back as 1.
    EXPECT_EQ(chara.m_InvincibleColour, 1);
    EXPECT_EQ(chara.m_Name, "old");

    struct Case {
        int version, hitBox, want;
    } boxes[] = {{203, 2, 3}, {203, 1, 1}, {206, 2, 2}};
    for (const Case& c : boxes) {
        cEdChara boxed;
        ASSERT_TRUE(ReadRecord(boxed, CharaBytes(c.version, {{"GraphicNo", 3}, {"BodyHitBox", c.hitBox}}, std::vector<uint8_t>(37))));
        EXPECT_EQ(boxed.m_BodyHitBox, c.want) << c.version;
    }
    cEdChara early;  // before the hit box existed the field reads as 0 whatever the record held
    early.m_BodyHitBox = 2;
    ASSERT_TRUE(ReadRecord(early, CharaBytes(200, {{"GraphicNo", 3}}, std::vector<uint8_t>(37))));
    EXPECT_EQ(early.m_BodyHitBox, 0);

    struct Graphic {
        int version, source, no, want;
    } graphics[] = {{218, 3, 5, 6}, {218, 3, 119, 119}, {219, 3, 5, 5}, {218, 0, 5, 5}};
    for (const Graphic& g : graphics) {
        cEdBlock block;
        ASSERT_TRUE(ReadRecord(block, BlockBytes(g.version, g.source, g.no)));
        EXPECT_EQ(block.m_GraphicNo, g.want) << g.version << " " << g.no;
    }
}

TEST(PaletteEntry, LayoutsValidationAndEquality) {
    // At version 586 the block's 18 scalars fill 26 bytes as in BlockBytes, and the character's 53
    // match kCharaLayout, whose widths add up to 82.
    EXPECT_EQ(cEdBlock().Registry(586).scalars.size(), 18u);
    EXPECT_EQ(cEdBlock().Registry(586).ScalarBytes(), 26);
    EXPECT_EQ(cEdChara().Registry(586).scalars.size(), 53u);
    EXPECT_EQ(cEdChara().Registry(586).ScalarBytes(), 82);
    EXPECT_EQ(cEdItem().Registry(586).scalars.size(), 17u);
    EXPECT_EQ(cEdItem().Registry(586).ScalarBytes(), 24);

    cTestContext context;
    // With four sounds, sound 4 is past the end and Validate clears it; with three common items,
    // item 3 is past the end too.
    context.tables[eDbTable::Sound] = 4;
    context.items[kPaletteCommon].resize(3);

    cEdBlock a = Block(0, "one"), b = Block(0, "two");
    // Blocks with graphic 0 compare equal whatever their names, and a differing cell is ignored,
    // but with graphic 4 the name counts.
    EXPECT_TRUE(a == b);
    cEdBlock c = Block(4), d = Block(4);
    d.m_CellX = 9;
    EXPECT_TRUE(c == d);
    d.m_Name = "x";
    EXPECT_FALSE(c == d);

    cEdBlock empty;
    empty.Validate();
    EXPECT_EQ(empty.m_BlockType, 0);
    cEdBlock yields = Block(4);
    yields.m_ItemKind = kPaletteCommon;
    yields.m_ItemIndex = 3;
    // Validate leaves the out-of-range item index alone; only CheckRefs checks it against the
    // three common items and clears both kind and index.
    yields.Validate();
    EXPECT_EQ(yields.m_ItemIndex, 3);
    yields.CheckRefs();
    EXPECT_EQ(yields.m_ItemKind, 0);
    EXPECT_EQ(yields.m_ItemIndex, 0);

    cEdChara chara;
    chara.m_GraphicNo = 2;
    chara.m_Size = -3;
    chara.m_AnimeSet = -1;
    chara.m_Flows.resize(2);
    chara.m_Flows[1].m_Commands.resize(1);
    // Size -3 becomes 1, anime set -1 becomes 0, and of the two flows only one remains.
    chara.Validate();
    EXPECT_EQ(chara.m_Size, 1);
    EXPECT_EQ(chara.m_AnimeSet, 0);
    EXPECT_EQ(chara.m_Flows.size(), 1u);
    cEdChara carried = chara;
    // The carried item number is not part of equality.
    carried.m_CarriedItemNo = 4;
    EXPECT_TRUE(carried == chara);

    cEdItem item;
    item.m_Size = 0;
    item.m_Sound = 4;
    // Size 0 is raised to 1 and sound 4, past the four sounds, is cleared to 0.
    item.Validate();
    EXPECT_EQ(item.m_Size, 1);
    EXPECT_EQ(item.m_Sound, 0);
    cEdItem other = item;
    other.m_Commands.resize(2);
    EXPECT_TRUE(item == other);  // both empty
    other.m_GraphicNo = item.m_GraphicNo = 3;
    // With a nonzero graphic, the differing command lists make the items unequal.
    EXPECT_FALSE(item == other);
    // GetItemEntry points into the context's lists and gives null for an index past the end or for
    // an unknown kind such as 3.
    EXPECT_EQ(GetItemEntry(kPaletteCommon, 2), &context.items[kPaletteCommon][2]);
    EXPECT_EQ(GetItemEntry(kPaletteCommon, 3), nullptr);
    EXPECT_EQ(GetItemEntry(3, 1), nullptr);
}

TEST(PaletteList, EraseAtStopsAtTheEnd) {
    cSafeVector<cEdBlock> list = {Block(1), Block(2), Block(3), Block(4)};
    // Erasing three from index 2 of four entries removes only the two that are there and returns
    // 0, and the front entries stay in place.
    EXPECT_EQ(EraseAt(list, 2, 3), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].m_GraphicNo, 2);
    EXPECT_EQ(EraseAt(list, 0, 1), 1);
}

TEST(CommonPalette, NewFileLayoutAndTemplates) {
    t4test::TempFolder folder;
    cTestContext context;
    // With templates present, entry 1 of each new list is a copy of the template record.
    context.hasDefaults = true;
    context.defaultBlock.m_GraphicNo = 1;
    context.defaultBlock.m_Name = "tpl";
    context.defaultChara.m_GraphicNo = 1;
    context.defaultItem.m_GraphicNo = 1;

    cEdCommonPalette palette;
    ASSERT_EQ(palette.Save("CommonPalette.cplt4"), 1);
    const std::vector<uint8_t> bytes = folder.Read("CommonPalette.cplt4");
    // The expected file: version 586, two zero words, then each list as a count of 2, a default
    // entry 0 and the template as entry 1.
    cRecordWriter expected;
    expected.WriteInt32(586);
    expected.WriteInt32(0);
    expected.WriteInt32(0);
    cEdBlock b0, b1 = context.defaultBlock;
    cEdChara c0, c1 = context.defaultChara;
    cEdItem i0, i1 = context.defaultItem;
    expected.WriteInt32(2);
    b0.Save(expected);
    b1.Save(expected);
    expected.WriteInt32(2);
    c0.Save(expected);
    c1.Save(expected);
    expected.WriteInt32(2);
    i0.Save(expected);
    i1.Save(expected);
    EXPECT_EQ(bytes, expected.Bytes());
    EXPECT_EQ(palette.m_Blocks[1].m_Name, "tpl");

    // Without templates (the Game's rule) entry 1 is a default record.
    context.hasDefaults = false;
    cEdCommonPalette bare;
    // Without templates, Validate fills entry 1 with a default block.
    bare.Validate();
    EXPECT_TRUE(bare.m_Blocks[1] == cEdBlock());
}

TEST(CommonPalette, LoadResetsPlaceholdersAndFlagsAndRoundTrips) {
    t4test::TempFolder folder;
    cTestContext context;
    context.tables[eDbTable::Sound] = 10;

    cEdCommonPalette palette;
    palette.m_Blocks = {Block(5, "zero"), Block(6, "one"), Block(7, "two"), Block(8, "three")};
    // Flags are set on entries 0 and 3 to show the load clears both.
    palette.m_Blocks[0].m_bbInherit.assign(11, 1);
    palette.m_Blocks[3].m_bbInherit.assign(11, 1);
    palette.m_Blocks[2].m_Conditions.resize(2);
    palette.m_Blocks[2].m_Conditions[1].m_Kind = cond::Distance;
    palette.m_Charas.resize(3);
    palette.m_Charas[1].m_GraphicNo = 4;
    palette.m_Charas[1].m_Flows.resize(1);
    palette.m_Charas[1].m_Flows[0].m_Trigger = 7;
    palette.m_Charas[1].m_Flows[0].m_KeyConditions.resize(1);
    palette.m_Charas[1].m_Flows[0].m_Commands.resize(2);
    palette.m_Charas[1].m_Flows[0].m_Commands[0].m_Kind = cmd::Shot;
    palette.m_Charas[1].m_Flows[0].m_Commands[0].NewShot().m_Power = 12;
    palette.m_Charas[1].m_Flows[0].m_Commands[1].m_Kind = cmd::StraightMove;
    palette.m_Charas[1].m_Flows[0].m_Commands[1].NewMove().m_Speed = -4;
    palette.m_Items.resize(2);
    palette.m_Items[1].m_GraphicNo = 2;
    palette.m_Items[1].m_Sound = 3;
    palette.m_Items[1].m_Commands.resize(1);
    palette.m_Items[1].m_Commands[0].m_Set = kCommandSetItem;
    palette.m_Items[1].m_Commands[0].m_Kind = itemcmd::ChangeFlow;
    palette.m_Items[1].m_Commands[0].m_Flows.resize(1);
    // Written without the common palette's own rules, as an older editor could have.
    cRecordWriter raw;
    raw.WriteInt32(586);
    raw.WriteInt32(0);
    raw.WriteInt32(0);
    SaveRecordList(raw, palette.m_Blocks);
    SaveRecordList(raw, palette.m_Charas);
    SaveRecordList(raw, palette.m_Items);
    folder.Write("a.cplt4", raw.Bytes());

    cEdCommonPalette loaded;
    ASSERT_TRUE(LoadRecordFile(loaded, "a.cplt4"));
    // Loading replaces block 0 with an empty placeholder, graphic 0 instead of 5, and turns off
    // the inheritance flags of other entries such as entry 3, while conditions and command data
    // survive.
    EXPECT_EQ(loaded.m_Blocks[0].m_GraphicNo, 0);  // the placeholder
    EXPECT_EQ(loaded.m_Blocks[0].m_bbInherit, std::vector<uint8_t>(11, 0));
    EXPECT_EQ(loaded.m_Blocks[3].m_bbInherit, std::vector<uint8_t>(11, 0));
    EXPECT_EQ(loaded.m_Blocks[2].m_Conditions[1].m_Kind, cond::Distance);
    EXPECT_EQ(loaded.m_Charas[1].m_Flows[0].m_Commands[1].GetMove()->m_Speed, -4);

    ASSERT_EQ(loaded.Save("b.cplt4"), 1);
    cEdCommonPalette again;
    ASSERT_TRUE(LoadRecordFile(again, "b.cplt4"));
    ASSERT_EQ(again.Save("c.cplt4"), 1);
    // A second load and save gives identical bytes, so the rewrite is stable.
    EXPECT_EQ(folder.Read("b.cplt4"), folder.Read("c.cplt4"));

    // A damaged file leaves the palette as it was.
    std::vector<uint8_t> cut = folder.Read("b.cplt4");
    // Five bytes short makes the load fail, and the palette read from b.cplt4 keeps its four
    // blocks.
    cut.resize(cut.size() - 5);
    folder.Write("cut.cplt4", cut);
    EXPECT_FALSE(LoadRecordFile(again, "cut.cplt4"));
    EXPECT_EQ(again.m_Blocks.size(), 4u);
    EXPECT_EQ(again.m_Blocks[2].m_Name, "two");
}

TEST(StagePaletteFile, LayoutScratchLoadAndForwardReferences) {
    t4test::TempFolder folder;
    cTestContext context;
    cSafeVector<cEdBlock> blocks = {Block(0), Block(4, "a")};
    cSafeVector<cEdChara> charas(2);
    cSafeVector<cEdItem> items(3);
    ASSERT_EQ(SavePaletteFile("p.plt4", blocks, charas, items), 1);
    cRecordWriter lists;
    SaveRecordList(lists, blocks);
    SaveRecordList(lists, charas);
    SaveRecordList(lists, items);
    // The records alone, then the file: the version word and the three counts besides them.
    const std::size_t records = lists.Bytes().size() - 12;
    EXPECT_EQ(folder.Read("p.plt4").size(), records + 4 + 12);

    // Entry 1 refers to entry 2 of the list being read, which is still a default record.
    cSafeVector<cEdBlock> forward = {Block(0), Block(4, "early"), Block(9, "late")};
    forward[1].m_PaletteKind = kPaletteStage;
    forward[1].m_PaletteIndex = 2;
    // Only flag 0 is on, the group that for blocks brings in the name.
    forward[1].m_bbInherit.assign(11, 0);
    forward[1].m_bbInherit[0] = 1;
    ASSERT_EQ(SavePaletteFile("f.plt4", forward, charas, items), 1);
    cSafeVector<cEdBlock> readBlocks;
    cSafeVector<cEdChara> readCharas;
    cSafeVector<cEdItem> readItems;
    ASSERT_TRUE(LoadPaletteFile("f.plt4", false, readBlocks, readCharas, readItems));
    // Entry 1 inherited while entry 2 was still default, so its name became empty rather than
    // "late", and the reference itself is kept.
    EXPECT_EQ(readBlocks[1].m_Name, "");
    EXPECT_EQ(readBlocks[1].m_PaletteKind, kPaletteStage);
    EXPECT_EQ(readItems.size(), 3u);

    std::vector<uint8_t> cut = folder.Read("f.plt4");
    cut.resize(cut.size() - 3);
    folder.Write("cut.plt4", cut);
    // Both a file cut by three bytes and a missing file fail, and the lists keep the three blocks
    // from the last good load.
    EXPECT_FALSE(LoadPaletteFile("cut.plt4", false, readBlocks, readCharas, readItems));
    EXPECT_FALSE(LoadPaletteFile("missing.plt4", false, readBlocks, readCharas, readItems));
    EXPECT_EQ(readBlocks.size(), 3u);
    EXPECT_EQ(readBlocks[2].m_Name, "late");
}
