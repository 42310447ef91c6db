// The straight move dialog 208: new-command defaults, the control states,
// the distance-to-speed check and what OK and Cancel store.
#include "editor/flow/command_catalog.h"
#include "editor/flow/wait_and_straight_move.h"
#include "model/database.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::IsShown;
using t4test::ModalScript;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetCheck;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;
using namespace straightctl;
using namespace movectl;

class StraightMoveTest : public CommandDialogTest {};

// A fixture with no members of its own; every test runs through what CommandDialogTest provides,
// such as Edit, Chara and the editor double.
cEdCommand ByTargets() {
    return Chara(cmd::StraightMove).Time(4).Move([](cEdMove& m) {
        m.m_DirMode = 1;
        m.m_MirrorX = 1;
        m.m_MirrorY = 1;
    });
}

// Dialog 205 picks the command kind: button 1268 opens the straight move dialog 208. Edit's true
// argument treats the command as new, so the defaults below come from the new-command path and not
// from the record.
TEST_F(StraightMoveTest, ANewStraightMoveStartsFromDefaults) {
    cEdCommand command;
    // Setting a value on a move record that already exists shows that the new-command path
    // overwrites it: the speed read back is 10, not 77.
    command.NewMove().m_Speed = 77;  // whatever it held is replaced
    std::string distance;
    ModalScript script({
        {205, {t4test::Press(1268)}},
        {208, {[&](cDialog& d) { distance = TextOf(d, kDistance); }, PressOk()}},
    });
    EXPECT_EQ(Edit(command, true), 1);
    EXPECT_EQ(distance, "1");  // the new record's 0 lies below the edit's range
    ASSERT_NE(command.GetMove(), nullptr);
    const cEdMove& move = *command.GetMove();
    // Only the new-command path sets this to 200; an existing command without a record gets 0, as
    // the last-but-one test shows.
    EXPECT_EQ(move.m_MaxSpeed, 200);
    EXPECT_EQ(move.m_Distance, 1);
    EXPECT_EQ(move.m_Speed, 10);
    EXPECT_EQ(move.m_TurnFactor, 1.0);
    // The command's time is reset to 1 as well.
    EXPECT_EQ(command.m_Time, 1);
    // The description reads time, the command name, then the direction and the time and speed
    // values taken from the record.
    EXPECT_THAT(DescribeCommand(command), SjisEq("1 ◆ 直線移動 ◆ 前 時1 速10"));
}

// Each case chooses a distance unit, types a distance and a speed, reads the ratio text and
// presses OK. The expected texts imply that one unit of row 0 counts sixteen times one of row 1: 1
// of row 0 over 160 gives 0.10, and so does 1 of row 1 over 10. A ratio between -0.10 and 0.10 is
// rejected, including a speed of 0, which shows 0.00. So 1 over 11 gives 0.09 and fails, while
// -160 gives -0.10 and passes.
TEST_F(StraightMoveTest, TheDistanceOverSpeedCheck) {
    struct Case {
        int unitRow;
        const char* distance;
        const char* speed;
        const char* ratio;  // the text of 1440
        bool accepted;
    } cases[] = {
        {0, "4", "0", "距離(dot)÷速度　＝　0.00 (※分身は無視)", false},
        {1, "1", "10", "距離(dot)÷速度　＝　0.10 (※分身は無視)", true},
        {1, "1", "11", "距離(dot)÷速度　＝　0.09 (※分身は無視)", false},
        {0, "1", "160", "距離(dot)÷速度　＝　0.10 (※分身は無視)", true},
        {0, "1", "-160", "距離(dot)÷速度　＝　-0.10 (※分身は無視)", true},
        {1, "1", "-11", "距離(dot)÷速度　＝　-0.09 (※分身は無視)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        // Speed mode 2 is the setting type in which speed and distance are both editable and the
        // ratio is shown (see the next test), so the check applies here.
        cEdCommand command = Chara(cmd::StraightMove).Time(4).Move([](cEdMove& m) {
            m.m_SpeedMode = 2;
            m.m_Distance = 30;
        });
        // A copy to compare against, so the test can prove that a rejected OK stores nothing.
        const cEdCommand before = command;
        // The message box record builds up across loop passes, so it is cleared before each case.
        editor.boxes.shown.clear();
        std::string ratio;
        bool openAfterOk = false;
        std::vector<t4test::ModalAction> actions = {
            Choose(kDistanceUnit, c.unitRow), SetText(kDistance, c.distance), SetText(kSpeed, c.speed),
            [&](cDialog& d) { ratio = TextOf(d, kRatio); }, PressOk()};
        // A rejected OK leaves the dialog running. The script therefore records that state and
        // then needs an explicit Cancel to end the modal loop.
        if (!c.accepted) {
            actions.push_back([&](cDialog& d) { openAfterOk = !KindDialog(d).Finished(); });
            actions.push_back(PressCancel());
        }
        ModalScript script({{208, actions}});
        // Edit returns 1 when OK closes the dialog and 0 when Cancel does. A rejected case ends
        // with Cancel, so it yields 0.
        EXPECT_EQ(Edit(command, false), c.accepted ? 1 : 0);
        EXPECT_THAT(ratio, SjisEq(c.ratio));
        if (c.accepted) {
            EXPECT_TRUE(editor.boxes.shown.empty());
            // The typed speed text is stored as a number, sign included: "-160" becomes -160.
            EXPECT_EQ(command.GetMove()->m_Speed, std::atoi(c.speed));
            // m_DistanceUnit holds the chosen row of the unit list.
            EXPECT_EQ(command.GetMove()->m_DistanceUnit, c.unitRow);
        } else {
            ASSERT_EQ(editor.boxes.shown.size(), 1u);
            EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("「距離÷速度」を0.10以上、または-0.10以下にして下さい！"));
            EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("エラー"));
            EXPECT_TRUE(openAfterOk);
            // Neither the rejected OK nor the Cancel after it changes the command.
            EXPECT_TRUE(command == before);
        }
    }
}

// The setting type row decides which two of time, speed and distance may be edited. Row 0 edits
// time and speed, row 1 time and distance, row 2 speed and distance. Each value's clone edit
// follows its main edit, the unit list follows the distance, and the ratio and its note appear
// only in row 2.
TEST_F(StraightMoveTest, TheSettingTypeChoosesTheEditableValues) {
    struct Case {
        int row;
        bool time, speed, distance;
    } cases[] = {{0, true, true, false}, {1, true, false, true}, {2, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        cEdCommand command = Chara(cmd::StraightMove).Time(4).Move();
        ModalScript script({{208, {Choose(kSpeedMode, c.row), [&](cDialog& d) {
                                       EXPECT_EQ(IsEnabled(d, cmdctl::kTime), c.time);
                                       EXPECT_EQ(IsEnabled(d, cmdctl::kTimeClone), c.time);
                                       EXPECT_EQ(IsEnabled(d, kSpeed), c.speed);
                                       EXPECT_EQ(IsEnabled(d, kSpeedClone), c.speed);
                                       EXPECT_EQ(IsEnabled(d, kDistance), c.distance);
                                       EXPECT_EQ(IsEnabled(d, kDistanceClone), c.distance);
                                       EXPECT_EQ(IsEnabled(d, kDistanceUnit), c.distance);
                                       EXPECT_EQ(IsShown(d, kRatio), c.row == 2);
                                       EXPECT_EQ(IsShown(d, kRatioNote), c.row == 2);
                                   },
                                   PressCancel()}}});
        EXPECT_EQ(Edit(command, false), 0);
    }
}

// Target kinds 2 and 3 disable and clear both mirror boxes. OK then stores 0 in both flags, even
// though ByTargets set them to 1.
TEST_F(StraightMoveTest, AbsoluteAndScreenTargetsAreNeverMirrored) {
    for (int targetRow : {2, 3}) {
        SCOPED_TRACE(targetRow);
        cEdCommand command = ByTargets();
        // The first action checks the starting state that ByTargets produces, before the target
        // kind changes.
        ModalScript script({{208, {[](cDialog& d) {
                                       EXPECT_TRUE(IsEnabled(d, kMirrorX));
                                       EXPECT_TRUE(IsCheckedBox(d, kMirrorX));
                                       EXPECT_FALSE(IsEnabled(d, kDirection));
                                   },
                                   Choose(kTargetKind, targetRow),
                                   [](cDialog& d) {
                                       for (uint16_t id : {kMirrorX, kMirrorY}) {
                                           EXPECT_FALSE(IsEnabled(d, id));
                                           EXPECT_FALSE(IsCheckedBox(d, id));
                                       }
                                   },
                                   PressOk()}}});
        EXPECT_EQ(Edit(command, false), 1);
        EXPECT_EQ(command.GetMove()->m_MirrorX, 0);
        EXPECT_EQ(command.GetMove()->m_MirrorY, 0);
        EXPECT_EQ(command.GetMove()->m_TargetKind, targetRow);
    }
}

// Each use-target box enables its own axis: the coordinate, its dot edit and its mirror box.
// Unchecking X leaves the Y controls enabled, and the reverse also holds.
TEST_F(StraightMoveTest, TargetFlagsEnableTheirCoordinates) {
    cEdCommand command = ByTargets();
    ModalScript script({{208, {SetCheck(kUseTargetX, false), [](cDialog& d) {
                                   for (uint16_t id : {kTargetX, kTargetXDot, kMirrorX}) EXPECT_FALSE(IsEnabled(d, id));
                                   for (uint16_t id : {kTargetY, kTargetYDot, kMirrorY}) EXPECT_TRUE(IsEnabled(d, id));
                               },
                               SetCheck(kUseTargetX, true), SetCheck(kUseTargetY, false), [](cDialog& d) {
                                   for (uint16_t id : {kTargetX, kTargetXDot, kMirrorX}) EXPECT_TRUE(IsEnabled(d, id));
                                   for (uint16_t id : {kTargetY, kTargetYDot, kMirrorY}) EXPECT_FALSE(IsEnabled(d, id));
                               },
                               Choose(kDirMode, 0), [](cDialog& d) {
                                   EXPECT_TRUE(IsEnabled(d, kDirection));
                                   EXPECT_TRUE(IsEnabled(d, kReverseOnTurn));
                                   for (uint16_t id : {kTargetKind, kUseTargetX, kTargetX, kMirrorX, kUseTargetY,
                                                       kUntilTarget, kNoJitter})
                                       EXPECT_FALSE(IsEnabled(d, id));
                                   // Never disabled.
                                   for (uint16_t id : {kAngle, kAngleClone, kNoHorizontal, kNoVertical, kKeepFacing,
                                                       cmdctl::kParallel})
                                       EXPECT_TRUE(IsEnabled(d, id));
                               },
                               PressCancel()}}});
    // The test only checks enabled states, so it cancels and Edit returns 0.
    EXPECT_EQ(Edit(command, false), 0);
}

// Choosing the input direction disables the rotation mirror box. Choosing another direction row,
// here 3, enables it again.
TEST_F(StraightMoveTest, TheInputDirectionIsNeverMirrored) {
    cEdCommand command = Chara(cmd::StraightMove).Time(4).Move();
    ModalScript script({{208, {[](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kMirrorRotation)); },
                               Choose(kDirection, kDirectionInput),
                               [](cDialog& d) { EXPECT_FALSE(IsEnabled(d, kMirrorRotation)); }, Choose(kDirection, 3),
                               [](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kMirrorRotation)); }, PressCancel()}}});
    EXPECT_EQ(Edit(command, false), 0);
}

// Inertia enables the max speed and turn factor edits. The animation list is enabled only when the
// no-move-animation box is checked. Disabled fields still keep their stored values on OK, so 150
// and 2.5 survive after inertia is turned off.
TEST_F(StraightMoveTest, InertiaAndTheAnimationListFollowTheirBoxes) {
    cEdCommand command = Chara(cmd::StraightMove).Time(4).Move([](cEdMove& m) {
        m.m_Inertia = 1;
        m.m_MaxSpeed = 150;
        m.m_TurnFactor = 2.5;
    });
    // The animation table needs at least three entries so that index 2 has a name to show.
    editor.Database().m_vAnime.resize(3);
    editor.Database().m_vAnime[2].m_strName = "歩き";
    command.m_Anime = 2;
    std::string anime;
    ModalScript script({{208, {[&](cDialog& d) {
                                   EXPECT_TRUE(IsEnabled(d, kMaxSpeed));
                                   EXPECT_TRUE(IsEnabled(d, kTurnFactor));
                                   EXPECT_FALSE(IsEnabled(d, kAnime));
                                   anime = TextOf(d, kAnime);
                                   // The turn factor is shown with its fraction, so 2.5 reads
                                   // "2.5".
                                   EXPECT_EQ(TextOf(d, kTurnFactor), "2.5");
                               },
                               SetCheck(kInertia, false), SetCheck(kNoMoveAnime, true),
                               [](cDialog& d) {
                                   EXPECT_FALSE(IsEnabled(d, kMaxSpeed));
                                   EXPECT_FALSE(IsEnabled(d, kTurnFactor));
                                   EXPECT_TRUE(IsEnabled(d, kAnime));
                               },
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // An animation row is its index padded to two digits, followed by the animation's name.
    EXPECT_THAT(anime, SjisEq("02 歩き"));
    const cEdMove& move = *command.GetMove();
    EXPECT_EQ(move.m_Inertia, 0);
    EXPECT_EQ(move.m_MaxSpeed, 150);
    EXPECT_EQ(move.m_TurnFactor, 2.5);
    EXPECT_EQ(move.m_NoMoveAnime, 1);
    // The command's animation index is untouched even though the animation list was disabled for
    // part of the edit.
    EXPECT_EQ(command.m_Anime, 2);
}

// For a command that has no move record, Cancel leaves it without one. OK creates the record with
// the typed speed and otherwise keeps the record's own defaults, so m_MaxSpeed is 0 rather than
// the 200 that a new command gets.
TEST_F(StraightMoveTest, ACommandWithoutMovementParametersGetsThemOnlyOnOk) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        cEdCommand command = Chara(cmd::StraightMove).Time(5);
        ModalScript script({{208, {SetText(kSpeed, "30"), ok ? PressOk() : PressCancel()}}});
        EXPECT_EQ(Edit(command, false), ok ? 1 : 0);
        if (!ok) {
            EXPECT_EQ(command.GetMove(), nullptr);
            continue;
        }
        ASSERT_NE(command.GetMove(), nullptr);
        EXPECT_EQ(command.GetMove()->m_Speed, 30);
        EXPECT_EQ(command.GetMove()->m_MaxSpeed, 0);  // an existing command keeps the record's defaults
    }
}

// Stored indexes past the ends of their lists select no row (-1) in each list. OK keeps them as
// they are (40, 7, 9 and 5), and only the typed distance, 3, is stored.
TEST_F(StraightMoveTest, IndexesOutsideTheirListsStayUnlessChosen) {
    cEdCommand command = Chara(cmd::StraightMove).Time(4).Move([](cEdMove& m) {
        m.m_Direction = 40;
        m.m_DirMode = 7;
        m.m_SpeedMode = 9;
        m.m_DistanceUnit = 5;
    });
    ModalScript script({{208, {[](cDialog& d) {
                                   for (uint16_t id : {kDirection, kDirMode, kSpeedMode, kDistanceUnit})
                                       EXPECT_EQ(t4test::RowOf(d, id), -1) << id;
                               },
                               SetText(kDistance, "3"), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdMove& move = *command.GetMove();
    EXPECT_EQ(move.m_Direction, 40);
    EXPECT_EQ(move.m_DirMode, 7);
    EXPECT_EQ(move.m_SpeedMode, 9);
    EXPECT_EQ(move.m_DistanceUnit, 5);
    EXPECT_EQ(move.m_Distance, 3);
}

}  // namespace
}  // namespace flowtest
