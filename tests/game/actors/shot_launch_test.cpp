// Formations and their launches: positions, velocities, the spread's draws,
// the summons, and bytes outside their tables.
#include "game/actors/shot_launch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/actors/chara.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "lib/report_log.h"
#include "model/random.h"
#include "platform/text/cp932.h"
#include "tests/game/actors/shot_fixture.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

// Degrees to radians, so the helpers below take their angles in degrees.
constexpr double kDeg = 0.017453292519943295;

// The flight velocity of an angle at s dots a frame.
double AngleVx(double a, double s) { return -std::cos(a * kDeg) * s / g_LoadedStage.m_HitStepsReal; }
double AngleVy(double a, double s) { return -std::sin(a * kDeg) * s / g_LoadedStage.m_HitStepsReal; }

TEST_F(ShotTest, StraightAStandsARowBesideTheUserCentredOnIt) {
    Start();
    cEdShot def = ShotDef();
    def.m_Count = 3;
    def.m_FormationParam[0] = 1;  // 1 hbl apart
    const std::vector<cShotObject*> shots = Launch(def);
    ASSERT_EQ(shots.size(), 3u);
    // The middle shot is centred on the user's centre line: 200 + 16 - 8 = 208. Its neighbours are
    // 32 apart, a 16-dot shot plus the 1 hbl gap of 16 dots.
    const int ys[] = {176, 208, 240};
    for (int i = 0; i < 3; ++i) {
        // The shot's last column, 85 + 15, falls on the user's left edge at column 100.
        EXPECT_EQ(shots[i]->m_dX, 85) << i;
        EXPECT_EQ(shots[i]->m_dY, ys[i]) << i;
        // m_Speed 30 is in tenths, so 3 dots a frame; Start() gives 10 steps a frame, so -0.3 a
        // step, negative for the left.
        EXPECT_EQ(shots[i]->m_dFlightVx, -(30 * 0.1) / 10) << i;
        EXPECT_EQ(shots[i]->m_dFlightVy, 0) << i;
        // IDs come in order from the scene's counter, which starts at 0 in a new scene and ends at
        // 3 after these three shots.
        EXPECT_EQ(shots[i]->m_nId, i) << i;
        EXPECT_EQ(shots[i]->m_nFaction, 1) << i;
    }
    EXPECT_EQ(scene->m_nNextObjectId, 3);
    EXPECT_EQ(scene->m_vFactionShots.At(1).size(), 3u);
}

// EXPECT_EQ rather than EXPECT_DOUBLE_EQ: the velocity must equal s times that constant to the
// last bit, so it cannot be computed another way, such as cos of 45 degrees.
TEST_F(ShotTest, ADiagonalMovesBy1OverTheRootOf2BitForBit) {
    Start();
    cEdShot def = ShotDef();
    def.m_Direction = 8;  // "左上"
    cShotObject& shot = LaunchOne(def);
    const double s = 30 * 0.1;
    EXPECT_EQ(shot.m_dFlightVx, -(s * 0.7071067811865475) / 10);
    EXPECT_EQ(shot.m_dFlightVy, -(s * 0.7071067811865475) / 10);
    // Straight B at the user's feet, beside its left edge.
    def.m_Formation = formation::StraightB;
    cShotObject& b = LaunchOne(def);
    // Straight B uses the same x as Straight A but drops to the feet: the shot's bottom row, 216 +
    // 15 = 231, is the user's bottom row, 200 + 31.
    EXPECT_EQ(b.m_dX, 100 + 1 - 16);
    EXPECT_EQ(b.m_dY, 231 - 16 + 1);
}

TEST_F(ShotTest, ASpreadFansItsShotsAroundTheDirection) {
    Start();
    cEdShot def = ShotDef();
    def.m_Formation = formation::Spread;
    def.m_Count = 4;
    def.m_FormationParam[0] = 10;
    def.m_Direction = 3;  // "右"
    const std::vector<cShotObject*> shots = Launch(def);
    ASSERT_EQ(shots.size(), 4u);
    // The angles are centred on 180, the angle of "右": 180 - (4 - 1) / 2 * 10 = 165, then steps of
    // 10.
    const double angles[] = {165, 175, 185, 195};
    for (int i = 0; i < 4; ++i) {
        // The shots start one dot right of the user's right edge at 131, because the direction is
        // right even though the user faces left.
        EXPECT_EQ(shots[i]->m_dX, 131 + 1) << i;
        EXPECT_EQ(shots[i]->m_dY, 216 - 8) << i;
        EXPECT_DOUBLE_EQ(shots[i]->m_dFlightVx, AngleVx(angles[i], 3)) << i;
        EXPECT_DOUBLE_EQ(shots[i]->m_dFlightVy, AngleVy(angles[i], 3)) << i;
    }
}

TEST_F(ShotTest, AnExplosionSpreadsItsShotsEvenlyFromTheUsersCentre) {
    Start();
    cEdShot def = ShotDef();
    def.m_Formation = formation::Explosion;
    def.m_Count = 8;
    const std::vector<cShotObject*> shots = Launch(def);
    ASSERT_EQ(shots.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // Every shot starts at the same point, 16 x 16 centred on the user's centre (116, 216).
        // Only the angles differ: 360 / 8 = 45 degrees apart, from 0.
        EXPECT_EQ(shots[i]->m_dX, 100 + 16 - 8) << i;
        EXPECT_EQ(shots[i]->m_dY, 200 + 16 - 8) << i;
        EXPECT_DOUBLE_EQ(shots[i]->m_dFlightVx, AngleVx(45.0 * i, 3)) << i;
        EXPECT_DOUBLE_EQ(shots[i]->m_dFlightVy, AngleVy(45.0 * i, 3)) << i;
    }
}

TEST_F(ShotTest, LightningAndSurroundComeFromTheTarget) {
    Start();
    cTestChara target;
    target.SetUp(cEdChara());
    Place(target, 300, 100);
    cEdShot def = ShotDef();
    def.m_Formation = formation::Lightning;
    def.m_Count = 2;
    def.m_FormationParam[0] = 1;  // 1 hbl apart along the line
    def.m_FormationParam[1] = 2;  // two rows
    def.m_FormationParam[2] = 2;  // 2 hbl apart
    // Lightning and Surround are placed from the user's m_pTarget; without one the launch yields
    // no shot.
    EXPECT_TRUE(Launch(def).empty());  // no target: nothing

    user.m_pTarget = &target;
    // From the right edge toward the left, the rows centred on the
    // target's centre line y = 116: rows at 116 - 8 - 32 / 2 and 32 below.
    const std::vector<cShotObject*> shots = Launch(def);
    ASSERT_EQ(shots.size(), 4u);
    // The shots are ordered column by column, both rows first. Each column is 32 left of the last,
    // a 16-dot shot plus the 1 hbl gap.
    const int expected[4][2] = {{624, 92}, {624, 124}, {592, 92}, {592, 124}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shots[i]->m_dX, expected[i][0]) << i;
        EXPECT_EQ(shots[i]->m_dY, expected[i][1]) << i;
    }

    def.m_Formation = formation::Surround;
    def.m_Count = 4;
    def.m_FormationParam[0] = 2;  // 32 dots round the target's centre
    const std::vector<cShotObject*> ring = Launch(def);
    ASSERT_EQ(ring.size(), 4u);
    // trunc(r cos a + 0.5): -31.5 truncates to -31.
    const int at[4][2] = {{308 + 32, 108}, {308, 108 + 32}, {308 - 31, 108}, {308, 108 - 31}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ring[i]->m_dX, at[i][0]) << i;
        EXPECT_EQ(ring[i]->m_dY, at[i][1]) << i;
    }
    // Each flies toward the centre: the first, right of it, to the left.
    EXPECT_LT(ring[0]->m_dFlightVx, 0);
}

TEST_F(ShotTest, ASpreadDrawsTheGeneratorBeforeTheFirstUnitAndAfterEvery) {
    Start();
    cEdShot def = ShotDef();
    def.m_Spread = 5;
    def.m_Clones = 1;
    g_Random.Seed(1234);
    cRandom expected(1234);
    // This is the draw before the first unit. Next() % 11 - 5 lies in -5..5, the range of m_Spread
    // 5, and is added to the base angle 0 of "左".
    const int first = expected.Next() % 11 - 5;
    // One more draw follows each of the two units (the base one and one clone), so there are three
    // in all; the test checks only the generator's state after them.
    expected.Next();
    expected.Next();
    const std::vector<cShotObject*> shots = Launch(def);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(g_Random.State(), expected.State());
    EXPECT_DOUBLE_EQ(shots[0]->m_dFlightVx, AngleVx(first, 3));
}

TEST_F(ShotTest, UnitsAddTheirCloneFactorsAndMirrorForARightFacingUser) {
    Start();
    user.m_nFacing = 1;
    cEdShot def = ShotDef();
    def.m_Formation = formation::Explosion;
    def.m_Count = 1;
    def.m_Clones = 2;
    def.m_AngleOffset = 10;
    def.m_AngleOffsetClone = 5;
    def.m_MirrorRotation = 1;
    def.m_SpeedClone = 10;  // +1 dot a frame per unit
    def.m_OffsetX = 4;
    def.m_OffsetXClone = 2;
    def.m_MirrorX = 1;
    // There are three units, the base one and two clones, each adding the clone factors i times.
    // With the user facing right and both mirror flags set, the angle offset is taken from 360 and
    // the x offset is subtracted from 108.
    const std::vector<cShotObject*> shots = Launch(def);
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const double a = 0 + 360 - (10 + 5 * i);  // "左" has base angle 0
        const double s = 30 * 0.1 + i * (10 * 0.1);
        EXPECT_NEAR(shots[i]->m_dFlightVx, AngleVx(a, s), 1e-12) << i;
        EXPECT_EQ(shots[i]->m_dX, 108 - (4 + 2 * i)) << i;
        EXPECT_EQ(shots[i]->m_sClone, i) << i;
    }
}

TEST_F(ShotTest, SummonsPlaceOneUnitOfTheirPaletteEntry) {
    Start();
    cEdChara enemy;
    enemy.m_Control = 1;
    enemy.m_Faction = 4;
    enemy.m_Size = 1;
    cEdChara hero = enemy;
    hero.m_Control = 0;
    g_CommonPalette.m_Charas.assign({cEdChara(), enemy, hero});
    user.m_nFacing = 1;
    user.m_Def.m_Faction = 2;
    cEdShot def = ShotDef();
    def.m_Formation = formation::Explosion;
    def.m_Faction = 6;
    def.m_SummonPalette = 0;
    struct Case {
        int entry, mode, reverse;
        int faction, facing;  // -1: nothing summoned
    };
    // Mode 0 keeps the entry's faction 4, mode 1 takes the user's 2, mode 2 the shot's 6, and mode
    // 9 acts as mode 0. Reversing turns the user's facing 1 into 0. Entry 2 is controlled as a
    // hero, and entries 3 and -1 fall outside the palette: none of these is summoned.
    const Case cases[] = {{1, 0, 0, 4, 1}, {1, 1, 0, 2, 1}, {1, 2, 1, 6, 0},
                          {1, 9, 0, 4, 1}, {2, 0, 0, -1, 0}, {3, 0, 0, -1, 0}, {-1, 0, 0, -1, 0}};
    for (const Case& c : cases) {
        scene->calls.clear();
        def.m_SummonEntry = static_cast<int16_t>(c.entry);
        def.m_FactionMode = static_cast<int8_t>(c.mode);
        def.m_ReverseFacing = static_cast<int8_t>(c.reverse);
        LaunchCharaSummon(user, run, def);
        if (c.faction < 0) {
            EXPECT_EQ(scene->CallCount("SummonChara"), 0) << c.entry;
            continue;
        }
        ASSERT_EQ(scene->CallCount("SummonChara"), 1) << c.entry;
        // A 32-dot character centred on the user.
        EXPECT_EQ(scene->calls[0].args, (std::vector<int>{100, 200, c.faction, c.facing, 1})) << c.mode;
    }

    // With a block palette of two entries, a block summon from entry 1 in block mode 2 empties the
    // scene's toggled cells and calls SummonBlock once.
    g_LoadedStage.m_PaletteBlocks.assign(2, cEdBlock());
    def.m_SummonPalette = 1;
    def.m_SummonEntry = 1;
    def.m_BlockMode = 2;
    scene->m_vToggledCells.assign({5, 6});
    scene->calls.clear();
    LaunchBlockSummon(user, run, def);
    EXPECT_TRUE(scene->m_vToggledCells.empty());
    EXPECT_EQ(scene->CallCount("SummonBlock"), 1);
}

// A character or item summon that the bound of its kind in play refuses
// ends the launch: the rest of the explosion's positions are not tried.
TEST_F(ShotTest, ASummonRefusedAtItsBoundEndsTheLaunch) {
    Start();
    cEdChara enemy;
    enemy.m_Control = 1;
    cEdItem item;
    item.m_GraphicNo = 1;
    g_CommonPalette.m_Charas.assign({cEdChara(), enemy});
    g_CommonPalette.m_Items.assign({cEdItem(), item});
    cEdShot def = ShotDef();
    def.m_Formation = formation::Explosion;
    def.m_Count = 5;
    def.m_SummonPalette = 0;
    def.m_SummonEntry = 1;
    for (bool room : {true, false}) {
        scene->roomForSummons = room;
        scene->calls.clear();
        LaunchCharaSummon(user, run, def);
        LaunchItemSummon(user, run, def);
        // With room, all five explosion positions are summoned; without it, the first call is
        // refused and no other is made.
        EXPECT_EQ(scene->CallCount("SummonChara"), room ? 5 : 1) << room;
        EXPECT_EQ(scene->CallCount("SummonItem"), room ? 5 : 1) << room;
    }
}

TEST_F(ShotTest, BytesOutsideTheirTablesLaunchNothingFlyStraightOrPointNowhere) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    // Clears the record of values already reported, so each unknown value met below writes its own
    // line to this log.
    ForgetReportedShotValues();
    Start();
    cEdShot def = ShotDef();
    def.m_Formation = 9;
    EXPECT_TRUE(Launch(def).empty());
    // A second launch of the same unknown formation adds no second line to the log.
    EXPECT_TRUE(Launch(def).empty());

    def = ShotDef();
    def.m_Trajectory = 12;
    cShotObject& shot = LaunchOne(def);
    const double vx = shot.m_dFlightVx;
    // An unknown trajectory flies straight: three steps leave the launch velocity unchanged.
    for (int i = 0; i < 3; ++i) shot.StepInPlay(0);
    EXPECT_EQ(shot.m_dFlightVx, vx);

    def = ShotDef();
    def.m_Direction = 20;
    def.m_OffsetX = 7;
    cShotObject& nowhere = LaunchOne(def);  // the record as it was, plus the offsets
    EXPECT_EQ(nowhere.m_dX, 7);
    EXPECT_EQ(nowhere.m_dFlightVx, 0);
    LaunchOne(def);

    // The log is read as UTF-8 text and turned back into CP932 bytes for comparison. It holds one
    // CRLF line for each unknown value, though the direction was also launched twice.
    const std::string log = platform::Utf8ToCp932(folder.ReadText("Report_Game.txt"));
    EXPECT_THAT(log, SjisEq("ショットのフォーメーション 9 は不明なので発射しません\r\n"
                            "ショットの移動タイプ 12 は不明なので直進にします\r\n"
                            "ショットの方向 20 は不明なので方向なしにします\r\n"));
}

}  // namespace
}  // namespace t4test
