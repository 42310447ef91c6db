// The shot dialog 209: new-command defaults, the formation and move-type
// set-ups, the graphic preview and picker, and the shot's description.
#include "editor/flow/command_catalog.h"
#include "editor/flow/shot_command.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/lib/bmp_builder.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;
using namespace shotctl;
using namespace shotdlg;

// Id of the button that the first test presses in dialog 205, after which the script expects the
// shot dialog 209 to open.
constexpr uint16_t kShotButton = 1277;

// Adds nothing of its own: the tests use the fixture's Edit, editor fake and builders as they are.
class ShotTest : public CommandDialogTest {};

// A reference dynamic_cast throws std::bad_cast when the open dialog is not a cCmdShotDlg, so a
// wrong dialog stops the test instead of reading the wrong object.
cCmdShotDlg& ShotDialog(cDialog& dialog) { return dynamic_cast<cCmdShotDlg&>(dialog); }

// The three labels and values of a set-up, as shown.
void ExpectParams(cDialog& d, const uint16_t* labels, const uint16_t* edits, std::vector<const char*> texts,
                  std::vector<const char*> values) {
    // Checks exactly three slots, so every caller passes id arrays and vectors with at least three
    // entries; the << i on each check names the failing slot.
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(TextOf(d, labels[i]), SjisEq(texts[i])) << i;
        EXPECT_EQ(TextOf(d, edits[i]), values[i]) << i;
        // An empty label marks an unused slot, whose edit must be disabled; any other label needs
        // its edit enabled. For example, {"間隔(hbl)", "", ""} expects only edit 0 to be usable.
        EXPECT_EQ(IsEnabled(d, edits[i]), *texts[i] != '\0') << i;
    }
}

TEST_F(ShotTest, ANewShotStartsFromDefaults) {
    cEdCommand command;
    // The record is filled in before Edit(…, true) runs, so the power of 1 checked below proves
    // that a new command starts from a fresh record rather than from what the command held.
    command.NewShot().m_Power = 77;  // whatever it held is replaced
    // Each script entry names the dialog id it expects and the steps it runs there, in order:
    // dialog 205 picks the shot command, then dialog 209 is accepted untouched.
    ModalScript script({{205, {Press(kShotButton)}}, {209, {PressOk()}}});
    EXPECT_EQ(Edit(command, true), 1);
    ASSERT_NE(command.GetShot(), nullptr);
    const cEdShot& shot = *command.GetShot();
    EXPECT_EQ(shot.m_Graphic, 1);
    EXPECT_EQ(shot.m_Speed, 20);
    EXPECT_EQ(shot.m_Power, 1);
    EXPECT_EQ(shot.m_PierceBlocks, 1);
    EXPECT_EQ(shot.m_Z, 3);
    EXPECT_EQ(shot.m_Effect, 1);
    EXPECT_EQ(shot.m_Count, 1);  // the new record's 0 lies below the edit's range
    EXPECT_EQ(command.m_Anime, 1);
    EXPECT_EQ(command.m_Sound, 1);
    // The description is built from the defaults above: 数1(0) is count and clones (the
    // descriptions table turns count 3 and clones 2 into 数3(2)), 速20 is the speed and 威1 the
    // power.
    EXPECT_THAT(DescribeCommand(command), SjisEq("1 ◆ ショット ◆ 直進A 数1(0) 前 速20 威1 直進"));
}

TEST_F(ShotTest, AFormationSetsUpItsParametersAndTheAimBox) {
    // Only the first formation parameter is set, so the first check shows what the dialog makes of
    // a stored record before any list choice.
    cEdCommand command = Chara(cmd::Shot).Time(2).Shot([](cEdShot& s) { s.m_FormationParam[0] = 9; });
    ModalScript script({{209, {[](cDialog& d) {
                                   ExpectParams(d, kFormationLabel, kFormationParam, {"間隔(hbl)", "", ""},
                                                {"9", "0", "0"});
                                   EXPECT_TRUE(IsEnabled(d, kAimAtTarget));
                                   EXPECT_TRUE(IsEnabled(d, kOffsetByAngle));
                               },
                               Choose(kFormation, 3),
                               [](cDialog& d) {
                                   // Choosing formation row 3 proposes 0, 1 and 0 for its three
                                   // parameters, and forces the aim box checked while disabling it
                                   // and the offset box.
                                   ExpectParams(d, kFormationLabel, kFormationParam,
                                                {"間隔(hbl)", "列の数", "列の間隔(hbl)"}, {"0", "1", "0"});
                                   EXPECT_FALSE(IsEnabled(d, kAimAtTarget));
                                   EXPECT_TRUE(IsCheckedBox(d, kAimAtTarget));
                                   EXPECT_FALSE(IsEnabled(d, kOffsetByAngle));
                               },
                               Choose(kFormation, 4),
                               [](cDialog& d) {
                                   // Row 4 uses no parameters: every label is blank, every edit is
                                   // zero and disabled, and the aim box is unchecked as well as
                                   // disabled.
                                   ExpectParams(d, kFormationLabel, kFormationParam, {"", "", ""}, {"0", "0", "0"});
                                   EXPECT_FALSE(IsEnabled(d, kAimAtTarget));
                                   EXPECT_FALSE(IsCheckedBox(d, kAimAtTarget));
                               },
                               Choose(kFormation, 2),
                               [](cDialog& d) {
                                   // Row 2 proposes 30 for its one parameter and enables both
                                   // boxes again, keeping the aim box in the unchecked state that
                                   // row 4 left.
                                   ExpectParams(d, kFormationLabel, kFormationParam, {"角度", "", ""},
                                                {"30", "0", "0"});
                                   EXPECT_TRUE(IsEnabled(d, kAimAtTarget));
                                   EXPECT_TRUE(IsEnabled(d, kOffsetByAngle));
                               },
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdShot& shot = *command.GetShot();
    // The stored formation is the chosen row and its parameter is the last proposal, 30; the aim
    // value 0 matches the box as row 4 left it.
    EXPECT_EQ(shot.m_Formation, 2);
    EXPECT_EQ(shot.m_FormationParam[0], 30);
    EXPECT_EQ(shot.m_AimAtTarget, 0);
}

TEST_F(ShotTest, ReopeningKeepsTheStoredParameters) {
    cEdCommand command = Chara(cmd::Shot).Time(2).Shot([](cEdShot& s) {
        s.m_Formation = 5;  // "包囲", proposing 6
        s.m_FormationParam[0] = 12;
        s.m_Trajectory = 8;  // "ウェーブ", proposing 4, 4 and 0
        s.m_TrajectoryParam[0] = 50;
        s.m_TrajectoryParam[1] = 160;  // past its 100
        s.m_TrajectoryParam[2] = 300;
    });
    ModalScript script({{209, {[](cDialog& d) {
                                   ExpectParams(d, kFormationLabel, kFormationParam, {"距離(hbl)", "", ""},
                                                {"12", "0", "0"});
                                   // The stored 50 and 300 are shown rather than the wave's
                                   // proposals; only 160 is shown as 100, the top of its range.
                                   ExpectParams(d, kMoveLabel, kMoveParam, {"波の最大(hbl)", "波の速度", "開始角度"},
                                                {"50", "100", "300"});
                                   // Formation 5 puts the aim box in the same checked and disabled
                                   // state as row 3, even on reopening.
                                   EXPECT_TRUE(IsCheckedBox(d, kAimAtTarget));
                                   EXPECT_FALSE(IsEnabled(d, kAimAtTarget));
                               },
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdShot& shot = *command.GetShot();
    EXPECT_EQ(shot.m_FormationParam[0], 12);
    // OK writes back what the edit showed, so the out-of-range 160 is stored as 100.
    EXPECT_EQ(shot.m_TrajectoryParam[1], 100);
    EXPECT_EQ(shot.m_AimAtTarget, 1);
}

TEST_F(ShotTest, TheWaveProposesItsParametersWithinItsRanges) {
    cEdCommand command = Chara(cmd::Shot).Time(2).Shot([](cEdShot& s) { s.m_Trajectory = 1; });
    // Starting from trajectory 1 and choosing row 8 is what makes the dialog propose the wave's
    // values.
    ModalScript script({{209, {Choose(kMoveType, 8),
                               [](cDialog& d) {
                                   ExpectParams(d, kMoveLabel, kMoveParam, {"波の最大(hbl)", "波の速度", "開始角度"},
                                                {"4", "4", "0"});
                               },
                               SetText(kMoveParam[0], "500"), SetText(kMoveParam[1], "101"),
                               SetText(kMoveParam[2], "999"),
                               [](cDialog& d) {
                                   // Typed values are cut to each edit's top: 500 becomes 100, 101
                                   // becomes 100, and 999 becomes 359.
                                   EXPECT_EQ(TextOf(d, kMoveParam[0]), "100");
                                   EXPECT_EQ(TextOf(d, kMoveParam[1]), "100");
                                   EXPECT_EQ(TextOf(d, kMoveParam[2]), "359");
                               },
                               Choose(kMoveType, 0),
                               [](cDialog& d) {
                                   // Row 0 has no parameters, so all three labels go blank and the
                                   // edits drop to zero.
                                   ExpectParams(d, kMoveLabel, kMoveParam, {"", "", ""}, {"0", "0", "0"});
                               },
                               Choose(kMoveType, 8), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdShot& shot = *command.GetShot();
    // Choosing row 8 again proposes 4, 4 and 0 afresh, so the clamped values typed earlier do not
    // survive the detour through row 0.
    EXPECT_EQ(shot.m_Trajectory, 8);
    EXPECT_EQ(shot.m_TrajectoryParam[0], 4);
    EXPECT_EQ(shot.m_TrajectoryParam[1], 4);
    EXPECT_EQ(shot.m_TrajectoryParam[2], 0);
}

TEST_F(ShotTest, IndexesOutsideTheirListsSetUpNothingAndStay) {
    cEdCommand command = Chara(cmd::Shot).Time(3).Shot([](cEdShot& s) {
        s.m_Formation = 9;
        s.m_FormationParam[0] = 500;
        s.m_Trajectory = 12;
        s.m_TrajectoryParam[2] = 7;
        s.m_Direction = 40;
        s.m_Enlarge = 0;
        s.m_ItemPalette = 5;
        s.m_ItemEntry = 3;
        s.m_Count = 1;
    });
    // With unknown indexes, every slot gets the generic label パラメータ, so all three edits stay
    // enabled, and the stored values (500, and 7 in the third move slot) are shown as they are.
    ModalScript script({{209, {[](cDialog& d) {
                                   ExpectParams(d, kFormationLabel, kFormationParam,
                                                {"パラメータ", "パラメータ", "パラメータ"}, {"500", "0", "0"});
                                   ExpectParams(d, kMoveLabel, kMoveParam, {"パラメータ", "パラメータ", "パラメータ"},
                                                {"0", "0", "7"});
                                   // A row of -1 means no item is selected in the list; the stored
                                   // value is not replaced by a valid row.
                                   for (uint16_t id : {kFormation, kMoveType, kDirection, kEnlarge, kItemPalette})
                                       EXPECT_EQ(t4test::RowOf(d, id), -1) << id;
                               },
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdShot& shot = *command.GetShot();
    // Pressing OK without touching anything writes each out-of-range value back unchanged,
    // including enlarge 0 and item palette 5 with entry 3.
    EXPECT_EQ(shot.m_Formation, 9);
    EXPECT_EQ(shot.m_FormationParam[0], 500);
    EXPECT_EQ(shot.m_Trajectory, 12);
    EXPECT_EQ(shot.m_TrajectoryParam[2], 7);
    EXPECT_EQ(shot.m_Direction, 40);
    EXPECT_EQ(shot.m_Enlarge, 0);
    EXPECT_EQ(shot.m_ItemPalette, 5);
    EXPECT_EQ(shot.m_ItemEntry, 3);
    // Unknown formation, direction and trajectory contribute no words to the description, leaving
    // only the count and the record's zero speed and power.
    EXPECT_THAT(DescribeCommand(command), SjisEq("3 ◆ ショット ◆ 数1(0) 速0 威0"));
}

TEST_F(ShotTest, ACommandWithoutShotParametersGetsThemOnlyOnOk) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        cEdCommand command = Chara(cmd::Shot).Time(5);
        // Only the speed is typed; whether a record appears at all depends on the button that
        // closes the dialog.
        ModalScript script({{209, {SetText(kSpeed, "30"), ok ? PressOk() : PressCancel()}}});
        EXPECT_EQ(Edit(command, false), ok ? 1 : 0);
        if (!ok) {
            // Cancel leaves a command that had no shot record without one.
            EXPECT_EQ(command.GetShot(), nullptr);
            continue;
        }
        ASSERT_NE(command.GetShot(), nullptr);
        EXPECT_EQ(command.GetShot()->m_Speed, 30);
        EXPECT_EQ(command.GetShot()->m_Graphic, 1);  // an existing command keeps the record's defaults, within range
    }
}

TEST_F(ShotTest, ThePickerShowsTheCellItGives) {
    // The fake picker answers each pick from this list in turn; -1 is the answer that the later
    // comment treats as a cancelled second pick.
    editor.pickedCells = {7, -1};
    cEdCommand command = Chara(cmd::Shot).Time(2).Shot([](cEdShot& s) { s.m_Graphic = 3; });
    std::vector<std::string> shown;
    ModalScript script({{209, {Press(kPick), [&](cDialog& d) { shown.push_back(TextOf(d, kGraphic)); }, Press(kPick),
                               [&](cDialog& d) { shown.push_back(TextOf(d, kGraphic)); },
                               [&](cDialog&) { EXPECT_EQ(command.GetShot()->m_Graphic, 3); }, PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "7"}));  // the second pick was cancelled
    EXPECT_EQ(editor.pickSheets, (std::vector<int>{3, 3}));  // the shot sheet
    // OK stores the first pick, since the cancelled second pick left the edit showing 7.
    EXPECT_EQ(command.GetShot()->m_Graphic, 7);
}

TEST_F(ShotTest, ThePreviewShowsTheCellOfTheGraphicShown) {
    t4test::TempFolder folder;
    // Every dot of the sheet its own colour: red x, green y, blue 0x40 + y / 256.
    t4test::BmpSpec spec;
    // The sheet measures 128 by 480 pixels, so it holds 30 rows of 16-pixel cells.
    spec.width = 128;
    spec.height = 480;
    spec.bitCount = 24;
    // x runs only to 127, so it fits in red; y up to 479 splits into its low byte in green and its
    // high part added to 0x40 in blue. That makes every pixel's source position readable from its
    // colour.
    spec.pixel = [](int x, int y) { return uint32_t(x << 16 | (y & 0xFF) << 8 | (0x40 + (y >> 8))); };
    folder.Write("bmp/Shot.bmp", t4test::MakeBmp(spec));
    // A negative left means the shown graphic has no cell on the sheet, and the whole 16 by 16
    // preview must then be black.
    auto expectCell = [](cDialog& d, int left, int top) {
        const cImage& preview = ShotDialog(d).Preview();
        ASSERT_EQ(preview.Width(), 16);
        ASSERT_EQ(preview.Height(), 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int sx = left + x, sy = top + y;
                const win::COLORREF expected =
                    left < 0 ? win::Rgb(0, 0, 0) : win::Rgb(sx, sy & 0xFF, 0x40 + (sy >> 8));
                ASSERT_EQ(preview.GetPixel(x, y), expected) << x << "," << y;
            }
    };
    cEdCommand command = Chara(cmd::Shot).Time(2).Shot([](cEdShot& s) { s.m_Graphic = 31; });
    // The test expects graphic 31 to show the cell at (32, 16), 120 to show no cell, and 89 to
    // show the cell at (64, 464), whose bottom edge is the sheet's last row, 480.
    ModalScript script({{209, {[&](cDialog& d) { expectCell(d, 32, 16); },
                               SetText(kGraphic, "120"), [&](cDialog& d) { expectCell(d, -1, -1); },
                               SetText(kGraphic, "89"), [&](cDialog& d) { expectCell(d, 64, 464); },
                               PressCancel()}}});
    EXPECT_EQ(Edit(command, false), 0);
    // A graphic with no cell on the sheet blacks out the preview without showing any message box.
    EXPECT_TRUE(editor.boxes.shown.empty());
}

TEST_F(ShotTest, AMissingSheetLeavesThePreviewBlackWithoutAMessage) {
    // The temporary folder holds no bmp folder, so the shot sheet cannot be loaded.
    t4test::TempFolder folder;
    cEdCommand command = Chara(cmd::Shot).Time(2).Shot([](cEdShot& s) { s.m_Graphic = 31; });
    ModalScript script({{209, {[](cDialog& d) {
                                   const cImage& preview = ShotDialog(d).Preview();
                                   for (int y = 0; y < 16; ++y)
                                       for (int x = 0; x < 16; ++x) ASSERT_EQ(preview.GetPixel(x, y), 0u);
                               },
                               PressCancel()}}});
    EXPECT_EQ(Edit(command, false), 0);
    // Failing to load the sheet shows no message box either.
    EXPECT_TRUE(editor.boxes.shown.empty());
}

TEST_F(ShotTest, BoxesLockTheirValues) {
    cEdCommand command = Chara(cmd::Shot).Time(2).Shot([](cEdShot& s) {
        s.m_Faction = 4;
        s.m_Accel = 9;
    });
    ModalScript script({{209, {[](cDialog& d) {
                                   // A new record is the force of its user and uses no options.
                                   EXPECT_FALSE(IsEnabled(d, kFaction));
                                   for (uint16_t id : {kAccel, kAccelClone, kRange, kRangeClone, kKeepAtEnd,
                                                       kLifetime, kLifetimeClone, kVanishValue, kItem})
                                       EXPECT_FALSE(IsEnabled(d, id)) << id;
                               },
                               t4test::SetCheck(kSameFaction, false), t4test::SetCheck(kUseAccel, true),
                               t4test::SetCheck(kUseRange, true), t4test::SetCheck(kUseLifetime, true),
                               t4test::SetCheck(kVanishByShot, true),
                               [](cDialog& d) {
                                   // After the boxes change, every edit they govern is enabled.
                                   for (uint16_t id : {kFaction, kAccel, kAccelClone, kRange, kRangeClone,
                                                       kKeepAtEnd, kLifetime, kLifetimeClone, kVanishValue})
                                       EXPECT_TRUE(IsEnabled(d, id)) << id;
                               },
                               t4test::SetCheck(kUseAccel, false), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdShot& shot = *command.GetShot();
    // Clearing same faction stores 0 and keeps the faction 4 that the record held.
    EXPECT_EQ(shot.m_SameFaction, 0);
    EXPECT_EQ(shot.m_Faction, 4);
    EXPECT_EQ(shot.m_UseAccel, 0);
    EXPECT_EQ(shot.m_Accel, 9);  // a locked value is kept
    // The vanish value is stored as 1 even though nothing was typed into its edit.
    EXPECT_EQ(shot.m_VanishValue, 1);
}

TEST(ShotDescriptions, Rows) {
    ExpectDescriptions({
        {"a parallel shot aimed 45 degrees off", Chara(cmd::Shot).Time(4).Parallel().Shot([](cEdShot& s) {
             s.m_Formation = 2;
             s.m_Count = 3;
             s.m_Clones = 2;
             s.m_Direction = 8;
             // A negative angle offset is printed with its sign, after the direction's name
             // (direction 8 is 左上).
             s.m_AngleOffset = -45;
             s.m_Speed = -5;
             // The description prints speed and power as stored, with no range applied: 速-5 and
             // 威123456.
             s.m_Power = 123456;
             s.m_Trajectory = 8;
         }),
         "P-4 ◆ ショット ◆ 拡散 数3(2) 左上-45 速-5 威123456 ウェーブ"},
        {"without shot parameters", Chara(cmd::Shot).Time(5), "5 ◆ ショット ◆ 直進A 数0(0) 前 速0 威0 直進"},
    });
}

}  // namespace
}  // namespace flowtest
