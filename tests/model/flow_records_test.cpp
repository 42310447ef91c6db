// Conditions, key conditions, flows, commands and their movement and shot
// parameters: layouts per version, upgrades of old files, validation, copies.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/flow.h"
#include "record_io.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::cTestContext;
using t4test::ReadRecord;
using t4test::WriteRecord;

namespace {

// A command as an old file holds it: the registered part, no movement or shot
// parameters unless given, no flows, then the parameters.
std::vector<uint8_t> CommandBytes(int version, int set, int kind, const std::vector<int32_t>& params,
                                  const std::vector<uint8_t>& shot = {}) {
    // The 8 scalar entries after the version take 12 bytes (1+1+2+2+1+2+1+2), matching the command
    // layout that RecordLayout checks. They are followed by a string count of 1 and an empty
    // string.
    Bytes b;
    b.i32(version).i32(8).i8(set).i8(kind).i16(0).i16(0).i8(0).i16(0).i8(1).i16(0).i32(1).str("");
    b.i32(0);  // no movement parameters
    // A flag of 1 is followed directly by the shot record, which carries no version word of its
    // own inside a command.
    if (shot.empty()) {
        b.i32(0);
    } else {
        b.i32(1).append(shot);
    }
    b.i32(0);  // no flows
    b.i32(static_cast<int32_t>(params.size()));
    for (int32_t p : params) b.i32(p);
    return b;
}

// The shot record as files of each version lay it out, written field by field
// from the file form; fields not named are 0.
struct cShotField {
    // size is the bytes of each value, count is how many values follow, and from is the first file
    // version that has the field.
    const char* name;
    int size;
    int count;
    int from;
};
// The order is the order of the file. At version 586 all 58 fields are present, which is the shot
// entry count that RecordLayout expects.
const cShotField kShotLayout[] = {
    {"Count", 1, 1, 0},         {"Formation", 1, 1, 0},     {"FormationParam", 2, 3, 0}, {"Direction", 1, 1, 0},
    {"AimAtTarget", 1, 1, 0},   {"AngleOffset", 2, 1, 0},   {"AngleOffsetClone", 2, 1, 0}, {"MirrorRotation", 1, 1, 158},
    {"Spread", 2, 1, 0},        {"OffsetByAngle", 1, 1, 0}, {"Clones", 1, 1, 0},         {"OffsetX", 2, 1, 0},
    {"OffsetXClone", 2, 1, 0},  {"OffsetY", 2, 1, 0},       {"OffsetYClone", 2, 1, 0},   {"MirrorX", 1, 1, 0},
    {"MirrorY", 1, 1, 0},       {"Graphic", 2, 1, 0},       {"Z", 1, 1, 0},              {"Transparent", 1, 1, 0},
    {"SameFaction", 1, 1, 0},   {"Faction", 1, 1, 0},       {"Reserved1", 1, 1, 0},      {"Enlarge", 1, 1, 0},
    {"Reserved2", 1, 1, 0},     {"Trajectory", 1, 1, 0},    {"TrajectoryParam", 2, 3, 0}, {"AutoScrollSync", 1, 1, 211},
    {"Speed", 2, 1, 0},         {"SpeedClone", 2, 1, 0},    {"UseAccel", 1, 1, 213},     {"Accel", 2, 1, 213},
    {"AccelClone", 2, 1, 213},  {"Range", 2, 1, 0},         {"UseRange", 1, 1, 0},       {"RangeClone", 2, 1, 0},
    {"KeepAtEnd", 1, 1, 0},     {"UseLifetime", 1, 1, 0},   {"Lifetime", 2, 1, 0},       {"LifetimeClone", 2, 1, 0},
    {"PierceBlocks", 1, 1, 0},  {"PierceCharas", 1, 1, 0},  {"VanishByShot", 1, 1, 0},   {"VanishValue", 1, 1, 0},
    {"Power", 4, 1, 0},         {"Reserved3", 2, 1, 0},     {"Impact", 1, 1, 0},         {"Effect", 2, 1, 0},
    {"ItemPalette", 1, 1, 0},   {"ItemEntry", 2, 1, 0},     {"BlockMode", 1, 1, 0},      {"FailOnHero", 1, 1, 0},
    {"FailOnEnemy", 1, 1, 197}, {"SummonPalette", 1, 1, 0}, {"SummonEntry", 2, 1, 0},    {"FactionMode", 1, 1, 0},
    {"ZeroScore", 1, 1, 0},     {"ReverseFacing", 1, 1, 0},
};

// Fields newer than the version are skipped. A repeated field such as FormationParam counts as one
// entry and writes its value three times. Fields not given are written as 0, except Enlarge, which
// defaults to 1.
std::vector<uint8_t> ShotBytes(int version, const std::map<std::string, int>& values) {
    Bytes fields;
    int entries = 0;
    for (const cShotField& f : kShotLayout) {
        if (version < f.from) continue;
        ++entries;
        auto it = values.find(f.name);
        for (int i = 0; i < f.count; ++i) {
            const int v = it == values.end() ? (std::string(f.name) == "Enlarge" ? 1 : 0) : it->second;
            if (f.size == 1) fields.i8(v);
            if (f.size == 2) fields.i16(v);
            if (f.size == 4) fields.i32(v);
        }
    }
    Bytes b;
    // No version word: the standalone shot tests prepend one themselves.
    b.i32(entries).append(fields).i32(0);
    return b;
}

std::vector<uint8_t> FlowBytes(int version, int id, int group, int trigger) {
    Bytes b;
    // Eight one-byte scalars, matching the 8 entries and 8 bytes of the flow registry, are
    // followed by four zero words.
    b.i32(version).i32(8).i8(id).i8(group).i8(0).i8(0).i8(0).i8(trigger).i8(3).i8(0).i32(0);
    b.i32(0).i32(0).i32(0);
    return b;
}

// A condition as a file of the version holds it (status kinds: subject 0,
// left side a status, the right side a constant).
std::vector<uint8_t> ConditionBytes(int version, int kind, int index, int compare = 0) {
    // The entry count written always equals the scalars that follow. Version 109 writes 7 entries
    // in 12 bytes and version 586 writes 17 entries in 28 bytes, the counts RecordLayout expects.
    Bytes b;
    b.i32(version);
    // Layouts before 110 have no index field, so index is ignored there. Files before 43 lack the
    // byte added at that version and declare 6 entries.
    if (version < 110) {
        b.i32(version >= 43 ? 7 : 6).i8(kind).i32(0).i16(0).i16(0).i8(compare);
    } else {
        b.i32(17).i8(kind).i32(0).i32(0).i32(0).i8(0).i8(index).i8(0).i8(0).i16(0).i8(0).i8(0).i8(0).i8(0).i16(0);
        b.i8(compare);
    }
    if (version >= 43) b.i8(0);
    b.i8(0).i32(0);
    return b;
}

}  // namespace

// SetTarget at 188 gains a 0 at position 2, and item kind 6 gets the same treatment. Message at
// 150 keeps its first ten values and replaces the last two with seven new ones; the first of these
// is 1 when the first parameter is 0 and 0 when it is 3. PlayBgm appends 1, and RunCharaEffect
// inserts a 0 at position 1. StatusOperation status indexes of 12 become 14 unless their kind
// value is 2. ChangeGraphic shifts 5 to 6 but keeps 119. Jump is cut or padded to five values.
TEST(CommandUpgrade, ParameterRowsFromOldFiles) {
    cTestContext context;
    struct Case {
        int version, set, kind;
        std::vector<int32_t> in, out;
    } cases[] = {
        {188, 0, cmd::SetTarget, {2, 5, 1, 0, 1, 1, 0, 0, 3}, {2, 5, 0, 1, 0, 1, 1, 0, 0, 3}},
        {188, 1, 6, {2, 5, 1, 0, 1, 1, 0, 0, 3}, {2, 5, 0, 1, 0, 1, 1, 0, 0, 3}},  // the same command in item numbering
        {150, 0, cmd::Message, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 0, 0, 1, 0, 1}},
        {150, 0, cmd::Message, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1, 0, 1}},
        {150, 1, 4, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1}},
        {165, 0, cmd::PlayBgm, {4}, {4, 1}},
        {194, 0, cmd::RunCharaEffect, {3, 1}, {3, 0, 1}},
        // a status index 12 of the left side passes both inserts; a system status keeps its index
        {150, 0, cmd::StatusOperation, {0, 0, 0, 0, 12, 0, 2, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0},
         {0, 0, 0, 0, 14, 0, 2, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0, 0}},
        {150, 0, cmd::StatusOperation, {0, 0, 0, 2, 12, 0, 2, 0, 0, 0, 0, 0, 2, 12, 0, 0, 0, 0},
         {0, 0, 0, 2, 12, 0, 2, 0, 0, 0, 0, 0, 2, 12, 0, 0, 0, 0}},
        {209, 0, cmd::StatusOperation2, {0, 6, 1}, {0, 7, 1}},
        {218, 0, cmd::ChangeGraphic, {3, 119, 0}, {3, 119, 0}},
        {218, 0, cmd::ChangeGraphic, {3, 5, 0}, {3, 6, 0}},
        {202, 0, cmd::FlowOperation, {1}, {1, 0, 0}},
        // the sound rows: a damaged old command shorter than its kind grows instead of indexing past its end
        {200, 0, cmd::StatusOperation, {}, std::vector<int32_t>(18, 0)},
        {209, 0, cmd::StatusOperation2, {}, {0, 0, 0}},
        {586, 0, cmd::Jump, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
        {586, 0, cmd::Jump, {1, 2, 3}, {1, 2, 3, 0, 0}},
    };
    // Each case builds an old command with no movement or shot record and compares the whole
    // parameter row after reading.
    for (const Case& c : cases) {
        cEdCommand command;
        ASSERT_TRUE(ReadRecord(command, CommandBytes(c.version, c.set, c.kind, c.in)))
            << "version " << c.version << " kind " << c.kind;
        // m_Params is copied into a std::vector so that the gtest comparison can print both rows.
        EXPECT_EQ(std::vector<int32_t>(command.m_Params.begin(), command.m_Params.end()), c.out)
            << "version " << c.version << " kind " << c.kind;
    }
}

// The shot graphic follows the ChangeGraphic rows at 219: 5 becomes 6 while 119 stays.
TEST(CommandUpgrade, ShotAndMovementRows) {
    cTestContext context;
    cEdCommand shot;
    ASSERT_TRUE(ReadRecord(shot, CommandBytes(219, 0, cmd::Shot, {}, ShotBytes(219, {{"Graphic", 5}}))));
    ASSERT_NE(shot.GetShot(), nullptr);
    EXPECT_EQ(shot.GetShot()->m_Graphic, 6);
    cEdCommand capped;
    ASSERT_TRUE(ReadRecord(capped, CommandBytes(219, 0, cmd::Shot, {}, ShotBytes(219, {{"Graphic", 119}}))));
    EXPECT_EQ(capped.GetShot()->m_Graphic, 119);
}

// A 196 file has no FailOnEnemy field, so the value is expected to follow FailOnHero. At 211
// AutoScrollSync is set from the trajectory, 1 for trajectory 6 and 0 for trajectory 0, whatever
// the file says. At 212 the stored value is kept, and UseAccel, which is absent before 213, reads
// as 0.
TEST(ShotUpgrade, FailOnEnemyAndAutoScrollSync) {
    cTestContext context;
    cEdShot summon;
    ASSERT_TRUE(ReadRecord(summon, Bytes().i32(196).append(ShotBytes(196, {{"FailOnHero", 1}}))));
    EXPECT_EQ(summon.m_FailOnEnemy, 1);
    EXPECT_EQ(summon.m_MirrorRotation, 0);  // read as 0 from the file

    cEdShot homing;
    ASSERT_TRUE(ReadRecord(homing, Bytes().i32(211).append(ShotBytes(211, {{"Trajectory", 6}, {"AutoScrollSync", 0}}))));
    EXPECT_EQ(homing.m_AutoScrollSync, 1);
    cEdShot straight;
    ASSERT_TRUE(ReadRecord(straight, Bytes().i32(211).append(ShotBytes(211, {{"Trajectory", 0}, {"AutoScrollSync", 1}}))));
    EXPECT_EQ(straight.m_AutoScrollSync, 0);
    cEdShot kept;
    ASSERT_TRUE(ReadRecord(kept, Bytes().i32(212).append(ShotBytes(212, {{"Trajectory", 6}, {"AutoScrollSync", 0}}))));
    EXPECT_EQ(kept.m_AutoScrollSync, 0);
    EXPECT_EQ(kept.m_UseAccel, 0);
}

TEST(MoveUpgrade, Version157LacksFourFieldsAndReadsThemAsZero) {
    // 28 entries: the four added fields are left out.
    Bytes b;
    b.i32(157).i32(28).i8(0).i8(3).i16(90).i16(0);
    b.i8(1).i8(1).i16(0).i16(0).i16(0).i16(0).i8(0).i8(1).i8(0).i8(0).i8(1).i8(0).i8(1).i8(0);
    b.i8(0).i16(25).i16(0).i16(0).i16(0);
    b.i16(0).i16(0).i8(0).i16(0).f64(0.7).i32(0);
    // 4 version + 4 count + 48 scalar bytes + 4 trailing zero: the same 48 bytes that RecordLayout
    // gives for move 157.
    EXPECT_EQ(b.size(), 4u + 4 + 48 + 4);
    cEdMove move;
    ASSERT_TRUE(ReadRecord(move, b));
    EXPECT_EQ(move.m_MirrorRotation, 0);
    EXPECT_EQ(move.m_KeepFacing, 0);
    EXPECT_EQ(move.m_DistanceUnit, 0);
    EXPECT_EQ(move.m_NoMoveAnime, 0);
    EXPECT_EQ(move.m_Direction, 3);
    EXPECT_EQ(move.m_Speed, 25);
    // The comparison is exact, since the double is expected to come back bit for bit from its
    // eight file bytes.
    EXPECT_EQ(move.m_TurnFactor, 0.7);
}

// At 130 trigger 11 becomes 14. At 162 group 3 drops to 0 only with trigger 4, and trigger 0 keeps
// it. At 163 trigger 5 becomes 7, while 164 keeps 5, so each change applies only to files older
// than its version.
TEST(FlowUpgrade, TriggersAndGroups) {
    cTestContext context;
    struct Case {
        int version, group, trigger, wantGroup, wantTrigger;
    } cases[] = {
        {130, 0, 11, 0, 14}, {162, 3, 4, 0, 4}, {162, 3, 0, 3, 0}, {163, 0, 5, 0, 7}, {164, 2, 5, 2, 5},
    };
    for (const Case& c : cases) {
        cEdFlow flow;
        ASSERT_TRUE(ReadRecord(flow, FlowBytes(c.version, 1, c.group, c.trigger)));
        EXPECT_EQ(flow.m_Group, c.wantGroup) << c.version;
        EXPECT_EQ(flow.m_Trigger, c.wantTrigger) << c.version;
    }
}

// Status index 12 becomes 14 at 150, as in the StatusOperation rows. Index 6 becomes 7 at 209, as
// in StatusOperation2. At 160 kind 6 changes compare 0 to 1, and 161 keeps it. A 42 file, without
// the entry added at 43, keeps compare 3. m_Percent is 0 in every case.
TEST(ConditionUpgrade, KindsAndStatusIndexes) {
    struct Case {
        int version, kind, index, compare, wantKind, wantIndex, wantCompare;
    } cases[] = {
        {100, 5, 0, 0, 7, 0, 0},  // the old distance kind
        {100, 4, 0, 0, 4, 0, 0},
        {150, 4, 12, 0, 4, 14, 0},
        {160, 6, 2, 0, 6, 2, 1},
        {161, 6, 2, 0, 6, 2, 0},
        {209, 5, 6, 0, 5, 7, 0},
        {42, 1, 0, 3, 1, 0, 3},
    };
    for (const Case& c : cases) {
        cEdCondition condition;
        ASSERT_TRUE(ReadRecord(condition, ConditionBytes(c.version, c.kind, c.index, c.compare))) << c.version;
        EXPECT_EQ(condition.m_Kind, c.wantKind) << c.version;
        EXPECT_EQ(condition.m_Index, c.wantIndex) << c.version;
        EXPECT_EQ(condition.m_Compare, c.wantCompare) << c.version;
        EXPECT_EQ(condition.m_Percent, 0);
    }
}

// ScalarBytes sums the sizes of the registered scalars. Move gains four entries and four bytes
// between 157 and 586, the four fields that the 157 test reads as zero.
TEST(RecordLayout, EntriesAndBytesPerVersion) {
    struct Case {
        const char* what;
        cFieldRegistry registry;
        std::size_t entries;
        int32_t bytes;
    } cases[] = {
        {"move 586", cEdMove().Registry(586), 32, 52},
        {"move 157", cEdMove().Registry(157), 28, 48},
        {"shot 586", cEdShot().Registry(586), 58, 91},
        {"condition 586", cEdCondition().Registry(586), 17, 28},
        {"condition 109", cEdCondition().Registry(109), 7, 12},
        {"flow 586", cEdFlow().Registry(586), 8, 8},
        {"command 586", cEdCommand().Registry(586), 8, 12},
        {"key condition 586", cEdKeyCondition().Registry(586), 5, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.registry.scalars.size(), c.entries) << c.what;
        EXPECT_EQ(c.registry.ScalarBytes(), c.bytes) << c.what;
    }
}

TEST(CommandFile, MovementParametersRoundTripAndAbsentOnesWriteZero) {
    cTestContext context;
    cEdCommand with;
    with.m_Kind = cmd::StraightMove;
    with.NewMove().m_Speed = 42;
    with.GetMove()->m_TurnFactor = 0.3;
    cEdCommand loaded;
    ASSERT_TRUE(ReadRecord(loaded, WriteRecord(with)));
    ASSERT_NE(loaded.GetMove(), nullptr);
    // Equality includes the contents of the movement record, so speed and turn factor both
    // survived the trip.
    EXPECT_TRUE(loaded == with);

    cEdCommand without;
    without.m_Kind = cmd::StraightMove;
    const std::vector<uint8_t> bytes = WriteRecord(without);
    // version, 8 scalars in 12 bytes, one empty string, then the movement flag
    const std::size_t flagAt = 4 + 4 + 12 + 4 + 4;
    // Starting at -1 makes a word that was never copied fail the check. 4+4+12+4+4 puts the flag
    // at byte 28.
    int32_t flag = -1;
    std::memcpy(&flag, bytes.data() + flagAt, 4);
    EXPECT_EQ(flag, 0);
    cEdCommand back;
    ASSERT_TRUE(ReadRecord(back, bytes));
    EXPECT_EQ(back.GetMove(), nullptr);
    EXPECT_TRUE(back == without);
    // A command without a movement record is expected to differ from one that has one.
    EXPECT_FALSE(back == with);
}

TEST(CommandCopy, ParameterRecordsAndNestedFlowsAreNeverShared) {
    cEdCommand original;
    original.m_Kind = cmd::StraightMove;
    original.NewMove().m_Speed = 10;
    original.NewShot().m_Power = 5;
    // The copy gets its own movement and shot records, so writes through it leave the original at
    // 10 and 5.
    cEdCommand copy(original);
    copy.GetMove()->m_Speed = 99;
    copy.GetShot()->m_Power = 7;
    EXPECT_EQ(original.GetMove()->m_Speed, 10);
    EXPECT_EQ(original.GetShot()->m_Power, 5);

    cEdCommand change;
    change.m_Set = kCommandSetItem;
    change.m_Kind = itemcmd::ChangeFlow;
    change.m_Flows.resize(1);
    change.m_Flows[0].m_Commands.resize(1);
    change.m_Flows[0].m_Commands[0].NewMove().m_Speed = 3;
    cEdCommand assigned;
    // Assignment also duplicates the records of commands nested inside flows, and equality looks
    // that deep, so the changed speed makes the two differ.
    assigned = change;
    assigned.m_Flows[0].m_Commands[0].GetMove()->m_Speed = 4;
    EXPECT_EQ(change.m_Flows[0].m_Commands[0].GetMove()->m_Speed, 3);
    EXPECT_FALSE(assigned == change);

    // A growing list moves its commands; each keeps its own records.
    cSafeVector<cEdCommand> list(1, original);
    // Twenty pushes grow the list past its first capacity, so commands are relocated more than
    // once before the check.
    for (int i = 0; i < 20; ++i) list.PushBack(original);
    list[0].GetMove()->m_Speed = 1;
    EXPECT_EQ(list[1].GetMove()->m_Speed, 10);
}

TEST(CommandValidate, CountsIndexesAndSwordTime) {
    cTestContext context;
    // Valid indexes are below these sizes: an anime of 4 in a table of 4 is reset to 0.
    context.tables[eDbTable::Anime] = 4;
    context.tables[eDbTable::Sound] = 3;
    context.tables[eDbTable::SwordType] = 2;
    // Sword type 1 sums to 5+7+9 = 21, which becomes the command's time.
    context.swords[1] = {5, 7, 9};
    // Type 0 sums to 5000+4000+999+3 = 10002, which is capped at 9999.
    context.swords[0] = {5000, 4000, 999, 3};

    cEdCommand jump;
    jump.m_Kind = cmd::Jump;
    jump.m_Params.assign(7, 1);
    jump.m_Anime = 4;  // equal to the table size
    jump.m_Sound = -1;
    jump.Validate();
    EXPECT_EQ(jump.m_Params.size(), 5u);
    EXPECT_EQ(jump.m_Anime, 0);
    EXPECT_EQ(jump.m_Sound, 0);

    cEdCommand anime;
    anime.m_Kind = cmd::RunAnime;
    anime.m_Params = {-1};
    anime.Validate();
    EXPECT_EQ(anime.m_Params[0], 1);

    cEdCommand itemAnime;  // item kind 12 is character kind 27
    itemAnime.m_Set = kCommandSetItem;
    itemAnime.m_Kind = 12;
    itemAnime.m_Params = {9};
    // Item kind 12 is checked as character kind 27, so its anime 9 is reset to 1 like a RunAnime
    // parameter.
    itemAnime.Validate();
    EXPECT_EQ(itemAnime.m_Params[0], 1);

    cEdCommand sword;
    sword.m_Kind = cmd::Sword;
    sword.NewShot().m_Trajectory = 1;
    sword.Validate();
    EXPECT_EQ(sword.m_Time, 21);
    // With two sword types, trajectory 5 is out of range, so Validate resets it to 0 and takes the
    // time from type 0.
    sword.GetShot()->m_Trajectory = 5;  // past the table: type 0, whose sum is capped
    sword.Validate();
    EXPECT_EQ(sword.GetShot()->m_Trajectory, 0);
    EXPECT_EQ(sword.m_Time, 9999);
}

TEST(CommandCheckRefs, PaletteReferencesPastTheLists) {
    cTestContext context;
    // Item palettes of 5 common and 3 stage entries, and 4 stage characters, bound the entry
    // checks below.
    context.items[kPaletteCommon].resize(5);
    context.items[kPaletteStage].resize(3);
    context.charas[kPaletteStage].resize(4);

    cEdCommand shot;
    shot.m_Kind = cmd::Shot;
    shot.NewShot().m_ItemPalette = kPaletteStage;
    shot.GetShot()->m_ItemEntry = 3;
    // Entry 3 is past the 3 stage items, so both palette and entry are reset to 0. Entry 4 of the
    // 5 common items stays.
    shot.CheckRefs();
    EXPECT_EQ(shot.GetShot()->m_ItemPalette, 0);
    EXPECT_EQ(shot.GetShot()->m_ItemEntry, 0);
    shot.GetShot()->m_ItemPalette = kPaletteCommon;
    shot.GetShot()->m_ItemEntry = 4;
    shot.CheckRefs();
    EXPECT_EQ(shot.GetShot()->m_ItemEntry, 4);

    cEdCommand summon;
    summon.m_Kind = cmd::SummonChara;
    summon.NewShot().m_SummonPalette = 1;  // the stage palette
    summon.GetShot()->m_SummonEntry = 9;
    summon.CheckRefs();
    // A summon entry past the list is pulled back to 1, not 0.
    EXPECT_EQ(summon.GetShot()->m_SummonEntry, 1);

    cEdCommand getItem;
    getItem.m_Set = kCommandSetItem;
    getItem.m_Kind = 9;
    getItem.m_Params = {0, 5};
    cEdCommand change;
    change.m_Set = kCommandSetItem;
    change.m_Kind = itemcmd::ChangeFlow;
    change.m_Flows.resize(1);
    change.m_Flows[0].m_Commands.push_back(getItem);
    // CheckRefs reaches commands inside the flows of a flow-change command and pulls the item
    // entry 5 back to 1.
    change.CheckRefs();
    EXPECT_EQ(change.m_Flows[0].m_Commands[0].m_Params[1], 1);
}

// Default records must write, read and write again to identical bytes. For a condition that is 4
// version + 4 count + 28 scalar bytes + 4 trailing bytes.
TEST(RecordFile, DefaultsRoundTripByteForByte) {
    cTestContext context;
    cEdCommand command;
    cEdFlow flow;
    cEdCondition condition;
    cEdKeyCondition keys;
    flow.m_Conditions.push_back(condition);
    flow.m_KeyConditions.push_back(keys);
    flow.m_Commands.push_back(command);

    const std::vector<uint8_t> commandBytes = WriteRecord(command);
    cEdCommand command2;
    ASSERT_TRUE(ReadRecord(command2, commandBytes));
    EXPECT_EQ(WriteRecord(command2), commandBytes);

    const std::vector<uint8_t> flowBytes = WriteRecord(flow);
    cEdFlow flow2;
    ASSERT_TRUE(ReadRecord(flow2, flowBytes));
    EXPECT_EQ(WriteRecord(flow2), flowBytes);
    EXPECT_TRUE(flow2 == flow);

    const std::vector<uint8_t> conditionBytes = WriteRecord(condition);
    EXPECT_EQ(conditionBytes.size(), 4u + 4 + 28 + 4);
    cEdCondition condition2;
    ASSERT_TRUE(ReadRecord(condition2, conditionBytes));
    EXPECT_EQ(WriteRecord(condition2), conditionBytes);
}

TEST(KeyCondition, NewListAndOtherLengthsKeptAsRead) {
    cEdKeyCondition fresh;
    const std::vector<uint8_t> bytes = WriteRecord(fresh);
    // The scalars take 1+2+2+1+1 = 7 bytes, followed by a zero word, a key count of 19 and 19 zero
    // bytes.
    EXPECT_EQ(bytes, Bytes().i32(586).i32(5).i8(0).i16(0).i16(0).i8(0).i8(0).i32(0).i32(19).raw(std::vector<uint8_t>(19).data(), 19).vec());

    Bytes twenty;
    twenty.i32(586).i32(5).i8(1).i16(3).i16(9).i8(0).i8(2).i32(0).i32(20);
    for (int i = 0; i < 20; ++i) twenty.i8(i % 3);
    cEdKeyCondition keys;
    // A list of 20 keys is kept at 20, not cut to the new 19, and is written back unchanged. Key
    // 19 reads 19 % 3 = 1.
    ASSERT_TRUE(ReadRecord(keys, twenty));
    EXPECT_EQ(keys.m_Keys.size(), 20u);
    EXPECT_EQ(WriteRecord(keys), twenty.vec());
    EXPECT_EQ(keys.KeyState(19), 19 % 3);
    // Asking past the list gives kKeyNotTested instead of indexing out of range.
    EXPECT_EQ(keys.KeyState(25), kKeyNotTested);

    cEdKeyCondition other = fresh;
    other.m_Keys[4] = kKeyPressed;
    EXPECT_FALSE(other == fresh);
}

// Each load declares more data than follows or nests too deep, and must fail instead of reading
// past the end.
TEST(RecordFile, ImpossibleCountsAndDeepNestingFailTheLoad) {
    cTestContext context;
    // a parameter count far beyond the bytes that follow
    Bytes params;
    params.i32(586).i32(8).i8(0).i8(cmd::Jump).i16(0).i16(0).i8(0).i16(0).i8(1).i16(0).i32(1).str("");
    // Empty movement and shot flags and zero flows are followed by a count of 1000000 parameters
    // with a single word behind it.
    params.i32(0).i32(0).i32(0).i32(1000000).i32(1);
    cEdCommand command;
    EXPECT_FALSE(ReadRecord(command, params));

    // a key list longer than the file
    Bytes keys;
    keys.i32(586).i32(5).i8(0).i16(0).i16(0).i8(0).i8(0).i32(0).i32(50).i8(1);
    cEdKeyCondition key;
    EXPECT_FALSE(ReadRecord(key, keys));

    // flow-change commands nested far deeper than any editor writes
    Bytes deep;
    // Only the outer record has a version word. Each level writes a flow-change command with one
    // flow, no conditions and one command, which opens the next level.
    deep.i32(586);
    const int depth = 200;
    for (int i = 0; i < depth; ++i) {
        deep.i32(8).i8(1).i8(1).i16(0).i16(0).i8(0).i16(0).i8(1).i16(0).i32(1).str("").i32(0).i32(0);
        deep.i32(1);                                               // one flow
        deep.i32(8).i8(0).i8(0).i8(0).i8(0).i8(0).i8(0).i8(3).i8(0).i32(0).i32(0).i32(0);  // no conditions
        deep.i32(1);                                               // one command
    }
    cEdCommand nested;
    EXPECT_FALSE(ReadRecord(nested, deep));
}

TEST(CommandLoad, TestPlayFlowsFollowTheContext) {
    cTestContext context;
    cEdCommand change;
    change.m_Set = kCommandSetItem;
    change.m_Kind = itemcmd::ChangeFlow;
    change.m_Flows.resize(4);
    change.m_Flows[1].m_TestPlayOnly = 1;
    change.m_Flows[2].m_TestPlayOnly = 1;
    change.m_Flows[3].m_Id = 4;
    const std::vector<uint8_t> bytes = WriteRecord(change);

    cEdCommand kept;
    ASSERT_TRUE(ReadRecord(kept, bytes));
    EXPECT_EQ(kept.m_Flows.size(), 4u);

    // With test-play flows not kept, flows 1 and 2 are dropped when reading, leaving flows 0 and
    // 3, so the second one left has id 4.
    context.keepTestPlayFlows = false;
    cEdCommand filtered;
    ASSERT_TRUE(ReadRecord(filtered, bytes));
    ASSERT_EQ(filtered.m_Flows.size(), 2u);
    EXPECT_EQ(filtered.m_Flows[1].m_Id, 4);
}

// Item kind k has the parameter count of character kind k + 15 from kind 2 on, which makes item 4
// the 17-parameter Message. A parameter table exists exactly when the count is above 0.
TEST(CommandTables, KindCountsAndItemNumbering) {
    EXPECT_EQ(CommandParamCount(kCommandSetChara, cmd::Message), 17);
    EXPECT_EQ(CommandParamCount(kCommandSetItem, 4), 17);
    EXPECT_EQ(CommandParamCount(kCommandSetItem, itemcmd::ChangeFlow), 2);
    EXPECT_EQ(CommandParamCount(kCommandSetChara, 37), 0);
    for (int kind = 1; kind < kCharaCommandKindCount; ++kind) {
        const cParamInfo* params = CommandParams(kCommandSetChara, kind);
        EXPECT_EQ(params != nullptr, CommandParamCount(kCommandSetChara, kind) > 0) << kind;
        EXPECT_STREQ(kCharaCommandKinds[kind].label, kCharaCommandNames[kind]);
    }
    for (int kind = 2; kind < kItemCommandKindCount; ++kind) {
        EXPECT_EQ(CommandParamCount(kCommandSetItem, kind), CommandParamCount(kCommandSetChara, kind + 15));
        EXPECT_STREQ(kItemCommandKinds[kind].label, kItemCommandNames[kind]);
    }
    EXPECT_EQ(DirectionCode(0, 1), 3);
    EXPECT_EQ(DirectionCode(0, 0), 2);
    EXPECT_EQ(DirectionCode(8, 0), 11);
}

TEST(ShotParams, ValidateAndOffsets) {
    cTestContext context;
    context.tables[eDbTable::Effect] = 6;
    cEdShot shot;
    shot.m_Enlarge = 0;
    shot.m_Effect = 6;
    // Enlarge 0 is raised to 1. Effect 6 equals the table size and is reset to 0.
    shot.Validate();
    EXPECT_EQ(shot.m_Enlarge, 1);
    EXPECT_EQ(shot.m_Effect, 0);
    shot.m_OffsetX = 8;
    shot.m_OffsetXClone = 16;
    shot.m_MirrorX = 1;
    // 8 + 3 × 16 = 56. Passing 1 in the second argument with MirrorX set negates it to -56.
    EXPECT_EQ(shot.GetOffsetX(3, 1), -56.0);
    EXPECT_EQ(shot.GetOffsetX(3, 0), 56.0);
}
