// The movement kinds 3 to 8: ground-turn, circle, charge, homing,
// avoid-offscreen and disable-move; their descriptions, new-command values,
// states, OK checks and what OK and Cancel store.
#include "editor/flow/command_catalog.h"
#include "editor/flow/ground_circle_charge_move.h"
#include "editor/flow/homing_avoid_disable_move.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;

// The selection button of a character kind.
uint16_t SlotButton(int kind) { return static_cast<uint16_t>(1266 + kind); }

// Speed mode 2 takes speed and distance; unit 1 shows as "dot", and the time of 3 gives way to a
// computed head ending in "?".
cEdCommand BySpeedAndDistance(int kind, int distance, int speed, int unit = 0) {
    return Chara(kind).Time(3).Move([&](cEdMove& m) {
        m.m_SpeedMode = 2;
        m.m_Distance = static_cast<int16_t>(distance);
        m.m_Speed = static_cast<int16_t>(speed);
        m.m_DistanceUnit = static_cast<int8_t>(unit);
    });
}

// Mode 1 shows speed and mode 0 shows time; the start angle goes in m_Angle and the end angle in
// m_Distance, so speed 20 from 0 to 360 reads "30.0?" and from 360 to 0 reads "-30.0?".
cEdCommand Circle(int mode, int speed, int start, int end) {
    return Chara(cmd::CircleMove).Time(8).Move([&](cEdMove& m) {
        m.m_SpeedMode = static_cast<int8_t>(mode);
        m.m_Speed = static_cast<int16_t>(speed);
        m.m_Angle = static_cast<int16_t>(start);
        m.m_Distance = static_cast<int16_t>(end);
    });
}

// Each row is a name, a command and its exact description; a head ending in "?" is computed from
// the movement in place of the command's time.
TEST(CommandDescriptions, MovementKinds) {
    // Setting m_Parallel after building puts "P-" before the computed head: homing 4 at speed 10
    // reads "P-10.7?".
    cEdCommand parallelHoming = BySpeedAndDistance(cmd::HomingMove, 4, 10);
    parallelHoming.m_Parallel = 1;
    ExpectDescriptions({
        {"a circle by speed", Circle(1, 20, 0, 360), "30.0? ◆ 円移動 ◆ 速20 角0～360"},
        {"a circle at speed 0", Circle(1, 0, 0, 360), "0.0? ◆ 円移動 ◆ 速0 角0～360"},
        {"a circle backwards", Circle(1, 20, 360, 0), "-30.0? ◆ 円移動 ◆ 速20 角360～0"},
        {"a circle by time", Circle(0, 20, -90, 90), "8 ◆ 円移動 ◆ 時8 角-90～90"},
        {"a circle setting outside the list", Circle(5, 20, 0, 360), "8 ◆ 円移動 ◆ 角0～360"},
        {"a ground-turn by time and speed", Chara(cmd::GroundTurnMove).Time(1).Move(),
         "1 ◆ 地上折り返し移動 ◆ 時1 速10"},
        {"a ground-turn by speed and distance in dots", BySpeedAndDistance(cmd::GroundTurnMove, 4, 10, 1),
         "0.7? ◆ 地上折り返し移動 ◆ 速10 距4dot"},
        {"a charge by time and distance", Chara(cmd::ChargeMove).Time(2).Move([](cEdMove& m) {
             m.m_SpeedMode = 1;
             m.m_Distance = 6;
             m.m_Direction = 3;  // a charge shows no direction
         }),
         "2 ◆ 突撃移動 ◆ 時2 距6"},
        {"a parallel homing move by speed and distance", parallelHoming, "P-10.7? ◆ 誘導移動 ◆ 速10 距4"},
        {"an avoid-offscreen move", Chara(cmd::AvoidOffscreenMove).Time(1).Move(),
         "1 ◆ 画面外回避移動 ◆ 前 時1 速10"},
        {"an avoid-offscreen move to the right at an angle", Chara(cmd::AvoidOffscreenMove).Time(1).Move([](cEdMove& m) {
             // Direction 3 with angle 45 reads "右45"; direction 13 in a later row lies outside the
             // list and shows no direction.
             m.m_Direction = 3;
             m.m_Angle = 45;
         }),
         "1 ◆ 画面外回避移動 ◆ 右45 時1 速10"},
        // The direction setting 1 comes only from files: the target shows whatever its flags.
        {"an avoid-offscreen move by target", Chara(cmd::AvoidOffscreenMove).Time(1).Move([](cEdMove& m) {
             m.m_DirMode = 1;
             m.m_UseTargetX = 0;
             m.m_UseTargetY = 0;
             m.m_TargetX = 4;
             m.m_TargetY = -2;
         }),
         "1 ◆ 画面外回避移動 ◆ 目標(4,-2) 時1 速10"},
        {"an avoid-offscreen direction outside the list", Chara(cmd::AvoidOffscreenMove).Time(1).Move([](cEdMove& m) {
             m.m_Direction = 13;
         }),
         "1 ◆ 画面外回避移動 ◆ 時1 速10"},
        {"a disable-move", Chara(cmd::DisableMove).Time(1).Move(), "1 ◆ 移動の無効化 ◆"},
        // Damaged or foreign files: no movement parameters read as defaults.
        {"a ground-turn without movement parameters", Chara(cmd::GroundTurnMove).Time(5),
         "5 ◆ 地上折り返し移動 ◆ 時5 速10"},
        {"a circle without movement parameters", Chara(cmd::CircleMove).Time(5), "5 ◆ 円移動 ◆ 時5 角0～0"},
        {"a disable-move without movement parameters", Chara(cmd::DisableMove).Time(2), "2 ◆ 移動の無効化 ◆"},
    });
}

// The dialog scaffolding comes entirely from CommandDialogTest.
class MoveKindsTest : public CommandDialogTest {};

// A new command of each kind, made by pressing its slot in selection dialog 205 and OK in the
// kind's own dialog, gets the values listed; max speed is 200 except for circle and disable-move,
// which keep 0.
TEST_F(MoveKindsTest, NewCommandsGetTheirKindsValues) {
    struct Case {
        int kind;
        uint16_t dialog;
        const char* expected;
        int16_t maxSpeed;
    } cases[] = {
        {cmd::GroundTurnMove, 259, "1 ◆ 地上折り返し移動 ◆ 時1 速10", 200},
        {cmd::CircleMove, 260, "30.0? ◆ 円移動 ◆ 速20 角0～360", 0},
        {cmd::ChargeMove, 261, "1 ◆ 突撃移動 ◆ 時1 速10", 200},
        {cmd::HomingMove, 214, "1 ◆ 誘導移動 ◆ 時1 速10", 200},
        {cmd::AvoidOffscreenMove, 262, "1 ◆ 画面外回避移動 ◆ 前 時1 速10", 200},
        {cmd::DisableMove, 273, "1 ◆ 移動の無効化 ◆", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        cEdCommand command;
        command.NewMove().m_Radius = 9;  // whatever it held is replaced
        // Selection dialog 205 first, then OK in the kind's dialog with nothing changed.
        ModalScript script({{205, {t4test::Press(SlotButton(c.kind))}}, {c.dialog, {PressOk()}}});
        EXPECT_EQ(Edit(command, true), 1);
        EXPECT_THAT(DescribeCommand(command), SjisEq(c.expected));
        ASSERT_NE(command.GetMove(), nullptr);
        cEdMove expected;
        expected.m_MaxSpeed = c.maxSpeed;
        // The circle starts at speed mode 1, speed 20, 0 to 360 degrees and radius 6, which gives
        // its "30.0?" head.
        if (c.kind == cmd::CircleMove) {
            expected.m_SpeedMode = 1;
            expected.m_Speed = 20;
            expected.m_Distance = 360;
            expected.m_Radius = 6;
        } else if (c.kind != cmd::DisableMove) {
            expected.m_Distance = 1;  // the new record's 0 lies below the edit's range
        }
        EXPECT_TRUE(*command.GetMove() == expected);
        // The command time is 1 for every kind, the circle included, even though its head shows a
        // computed time.
        EXPECT_EQ(command.m_Time, 1);
    }
}

// Opening a new circle shows X mirroring on, right-hand rotation and radius 6; Cancel then returns
// 0.
TEST_F(MoveKindsTest, ANewCircleStartsMirroredAndTurningRight) {
    cEdCommand command;
    ModalScript script({{205, {t4test::Press(SlotButton(cmd::CircleMove))}},
                        {260, {[](cDialog& d) {
                                   EXPECT_TRUE(t4test::IsCheckedBox(d, circlectl::kMirrorX));
                                   EXPECT_THAT(TextOf(d, circlectl::kRotation), SjisEq("右回り"));
                                   EXPECT_EQ(TextOf(d, circlectl::kRadius), "6");
                               },
                               PressCancel()}}});
    EXPECT_EQ(Edit(command, true), 0);
}

// OK refuses a distance-over-speed ratio between -0.10 and 0.10, or a speed of 0, with an error
// box and leaves the dialog open; the circle has no such check.
TEST_F(MoveKindsTest, TheDistanceOverSpeedCheckOfTheKindsThatHaveIt) {
    struct Case {
        const char* name;
        cEdCommand command;
        uint16_t dialog;
        bool accepted;
    } cases[] = {
        {"a charge of 1 hbl at speed 200", BySpeedAndDistance(cmd::ChargeMove, 1, 200), 261, false},
        {"a ground-turn of 1 hbl at speed 200", BySpeedAndDistance(cmd::GroundTurnMove, 1, 200), 259, false},
        {"a homing move of 1 dot at speed 10", BySpeedAndDistance(cmd::HomingMove, 1, 10, 1), 214, true},
        {"an avoid-offscreen move at speed 0", BySpeedAndDistance(cmd::AvoidOffscreenMove, 4, 0), 262, false},
        {"a circle at speed 0 has no check", Circle(1, 0, 0, 360), 260, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEdCommand command = c.command;
        // Boxes left from the previous case are cleared so each case counts only its own.
        editor.boxes.shown.clear();
        bool openAfterOk = false;
        std::vector<t4test::ModalAction> actions = {PressOk()};
        // After a refused OK the dialog must still be open; the lambda records that, then Cancel
        // closes it.
        if (!c.accepted) {
            actions.push_back([&](cDialog& d) { openAfterOk = !KindDialog(d).Finished(); });
            actions.push_back(PressCancel());
        }
        ModalScript script({{c.dialog, actions}});
        // In the shared-groups test, distance 2 at speed 10 shows 3.20, that is 16 dots to a unit;
        // at that scale 1 unit at speed 200 gives 0.08, under the limit, while 1 dot at speed 10
        // gives exactly 0.10 and passes.
        EXPECT_EQ(Edit(command, false), c.accepted ? 1 : 0);
        EXPECT_TRUE(command == c.command);  // OK stores what was shown
        if (c.accepted) {
            EXPECT_TRUE(editor.boxes.shown.empty());
            continue;
        }
        // One box for the refused OK, carrying the error caption.
        ASSERT_EQ(editor.boxes.shown.size(), 1u);
        EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("「距離÷速度」を0.10以上、または-0.10以下にして下さい！"));
        EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("エラー"));
        EXPECT_TRUE(openAfterOk);
    }
}

// For the four kinds sharing the speed group, the default movement enables speed only; speed mode
// 2 with inertia disables the time and enables distance and max speed, and no-move-anime enables
// the animation choice.
TEST_F(MoveKindsTest, TheSharedGroupsFollowTheirControls) {
    for (int kind : {cmd::GroundTurnMove, cmd::ChargeMove, cmd::HomingMove, cmd::AvoidOffscreenMove}) {
        SCOPED_TRACE(kind);
        cEdCommand command = Chara(kind).Time(4).Move();
        // The same dialog ids as in the new-command cases.
        const uint16_t dialog = kind == cmd::GroundTurnMove ? 259
                                : kind == cmd::ChargeMove   ? 261
                                : kind == cmd::HomingMove   ? 214
                                                            : 262;
        ModalScript script({{dialog, {[](cDialog& d) {
                                          EXPECT_TRUE(IsEnabled(d, movectl::kSpeed));
                                          EXPECT_FALSE(IsEnabled(d, movectl::kDistance));
                                          EXPECT_FALSE(IsEnabled(d, movectl::kMaxSpeed));
                                          EXPECT_FALSE(IsEnabled(d, movectl::kAnime));
                                      },
                                      Choose(movectl::kSpeedMode, 2), t4test::SetCheck(movectl::kInertia, true),
                                      t4test::SetCheck(movectl::kNoMoveAnime, true), SetText(movectl::kDistance, "2"),
                                      [](cDialog& d) {
                                          EXPECT_FALSE(IsEnabled(d, cmdctl::kTime));
                                          EXPECT_TRUE(IsEnabled(d, movectl::kDistance));
                                          EXPECT_TRUE(IsEnabled(d, movectl::kMaxSpeed));
                                          EXPECT_TRUE(IsEnabled(d, movectl::kAnime));
                                          // Distance 2 at the default speed 10 gives 32 dots over
                                          // 10, shown as 3.20.
                                          EXPECT_THAT(TextOf(d, movectl::kRatio),
                                                      SjisEq("距離(dot)÷速度　＝　3.20 (※分身は無視)"));
                                      },
                                      PressCancel()}}});
        EXPECT_EQ(Edit(command, false), 0);
    }
}

// The speed mode decides whether time or speed is edited, each together with its clone edit;
// angles and radius stay enabled in both modes.
TEST_F(MoveKindsTest, TheCircleGivesTimeOrSpeed) {
    cEdCommand command = Circle(1, 20, 0, 360);
    ModalScript script({{260, {[](cDialog& d) {
                                   EXPECT_FALSE(IsEnabled(d, cmdctl::kTime));
                                   EXPECT_FALSE(IsEnabled(d, cmdctl::kTimeClone));
                                   EXPECT_TRUE(IsEnabled(d, circlectl::kSpeed));
                                   EXPECT_TRUE(IsEnabled(d, circlectl::kSpeedClone));
                               },
                               Choose(circlectl::kSpeedMode, 0),
                               [](cDialog& d) {
                                   EXPECT_TRUE(IsEnabled(d, cmdctl::kTime));
                                   EXPECT_TRUE(IsEnabled(d, cmdctl::kTimeClone));
                                   EXPECT_FALSE(IsEnabled(d, circlectl::kSpeed));
                                   EXPECT_FALSE(IsEnabled(d, circlectl::kSpeedClone));
                                   // Never disabled.
                                   for (uint16_t id : {circlectl::kStartAngle, circlectl::kEndAngle, circlectl::kRadius})
                                       EXPECT_TRUE(IsEnabled(d, id));
                                   EXPECT_FALSE(IsEnabled(d, movectl::kAnime));
                               },
                               t4test::SetCheck(movectl::kNoMoveAnime, true), SetText(circlectl::kEndAngle, "-720"),
                               [](cDialog& d) { EXPECT_TRUE(IsEnabled(d, movectl::kAnime)); }, PressOk()}}});
    // OK stores mode 0, the end angle -720 in m_Distance and the no-move-anime flag, so the head
    // shows time 8 and the angles 0 to -720.
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.GetMove()->m_SpeedMode, 0);
    EXPECT_EQ(command.GetMove()->m_Distance, -720);
    EXPECT_EQ(command.GetMove()->m_NoMoveAnime, 1);
    EXPECT_THAT(DescribeCommand(command), SjisEq("8 ◆ 円移動 ◆ 時8 角0～-720"));
}

// Typing -3 into the clone edit shows "0" at once and stores 0, replacing the earlier 5.
TEST_F(MoveKindsTest, TheHomingImprecisionCloneFactorIsNeverNegative) {
    cEdCommand command = Chara(cmd::HomingMove).Time(4).Move([](cEdMove& m) { m.m_RadiusClone = 5; });
    std::string shown;
    ModalScript script({{214, {SetText(homingctl::kImprecisionClone, "-3"),
                               [&](cDialog& d) { shown = TextOf(d, homingctl::kImprecisionClone); }, PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(shown, "0");
    EXPECT_EQ(command.GetMove()->m_RadiusClone, 0);
}

// Disable-move edits only the time: an existing record stays equal to before, speed 77 included,
// and a missing one stays missing.
TEST_F(MoveKindsTest, TheDisableMoveNeverTouchesTheMovementParameters) {
    cEdCommand withMove = Chara(cmd::DisableMove).Time(3).Move([](cEdMove& m) { m.m_Speed = 77; });
    const cEdMove before = *withMove.GetMove();
    cEdCommand without = Chara(cmd::DisableMove).Time(3);
    // The same script runs on both commands, the one with a record and the one without.
    for (cEdCommand* command : {&withMove, &without}) {
        ModalScript script({{273, {SetText(cmdctl::kTime, "12"), PressOk()}}});
        EXPECT_EQ(Edit(*command, false), 1);
        EXPECT_EQ(command->m_Time, 12);
    }
    ASSERT_NE(withMove.GetMove(), nullptr);
    EXPECT_TRUE(*withMove.GetMove() == before);
    EXPECT_EQ(without.GetMove(), nullptr);
}

// A ground-turn read without a movement record gets one on OK only; Cancel leaves it without one.
TEST_F(MoveKindsTest, AGroundTurnWithoutMovementParametersGetsThemOnlyOnOk) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        cEdCommand command = Chara(cmd::GroundTurnMove).Time(5);
        ModalScript script({{259, {SetText(movectl::kSpeed, "30"), ok ? PressOk() : PressCancel()}}});
        EXPECT_EQ(Edit(command, false), ok ? 1 : 0);
        if (!ok) {
            EXPECT_EQ(command.GetMove(), nullptr);
            continue;
        }
        ASSERT_NE(command.GetMove(), nullptr);
        cEdMove expected;
        expected.m_Speed = 30;
        expected.m_Distance = 1;  // shown clamped to the edit's range
        EXPECT_TRUE(*command.GetMove() == expected);
    }
}

// Each row is a dialog id, a starting command and one edit made before Cancel; the command must
// come back unchanged.
TEST_F(MoveKindsTest, CancelLeavesEveryMovementKindAsItWas) {
    ExpectCancelKeeps({
        {259, Chara(cmd::GroundTurnMove).Time(4).Move(), SetText(movectl::kSpeed, "44")},
        {260, Circle(1, 20, 0, 360), SetText(circlectl::kRadius, "3")},
        {261, Chara(cmd::ChargeMove).Time(4).Move(), SetText(aimctl::kOffsetX, "7")},
        {214, Chara(cmd::HomingMove).Time(4).Move(), SetText(homingctl::kImprecision, "9")},
        {262, Chara(cmd::AvoidOffscreenMove).Time(4).Move(), Choose(avoidctl::kDirection, 4)},
        {273, Chara(cmd::DisableMove).Time(4).Move(), SetText(cmdctl::kTime, "9")},
    });
}

}  // namespace
}  // namespace flowtest
