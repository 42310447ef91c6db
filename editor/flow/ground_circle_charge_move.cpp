/*
 * Builds the dialog templates for the ground-turn, circle and charge moves, binds each dialog's
 * controls to the command's movement record, and writes their one-line descriptions.
 * RegisterGroundCircleChargeMoveTemplates registers the templates under each dialog id, while
 * kGroundCircleChargeMove pairs the same ids with their factories and the chara command kinds with
 * their describers. AddAimOffsetRows and AddMovementFlagRows lay out rows that BindAimOffset and
 * BindMovementFlags bind by the same control ids, so a row added on one side must be bound on the
 * other. The ground-turn and charge dialogs take the time, inertia and other groups through
 * cSharedGroupsMoveDlg; the circle dialog binds its own time and speed fields and only the other
 * group.
 */
#include "editor/flow/ground_circle_charge_move.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/ui/value_text.h"
#include "model/command.h"
#include "model/command_tables.h"

namespace {

// The parallel check comes first, then the shared groups under the title "時間・速さ・距離", then the note
// about the facing flipping at each turn.
cDialogTemplate GroundTurnMoveTable() {
    cCommandTable table("地上折り返し移動");
    table.Check(cmdctl::kParallel, "並列実行");
    AddSharedGroups(table, "時間・速さ・距離");
    table.Loose().Text(cmdctl::kLabel, "※向き固定時であっても、折り返しの際に向きが反転する");
    table.OkCancel();
    return table.Table();
}

cDialogTemplate CircleMoveTable() {
    using namespace circlectl;
    // The circle move lays out its own direction group and its own time and speed group instead of
    // the shared groups, then adds only the other group.
    cCommandTable table("円移動");
    table.Group("移動方向")
        .Combo(kRotation, "回転方向", 30)
        .Check(kMirrorX, "右向き配置なら逆回転、開始・終了角度＋180度")
        .Check(kMirrorY, "右向き配置なら逆回転")
        .Check(kNoHorizontal, "横方向の移動を無効化")
        .Check(kNoVertical, "縦方向の移動を無効化")
        .Check(kKeepFacing, "キャラの向きを変えない")
        .Check(cmdctl::kParallel, "並列実行");
    // The start angle edits the movement's angle field and the end angle its distance field (see
    // the constructor), so these rows carry angle labels rather than the shared group's distance
    // label.
    table.Group("時間・速度・距離")
        .Combo(kSpeedMode, "設定タイプ")
        .Value(cmdctl::kTime, cmdctl::kTimeSpin, "実行時間(1/10s)")
        .Clone(cmdctl::kTimeClone, cmdctl::kTimeCloneSpin)
        .Value(kSpeed, kSpeedSpin, "速度(増加角度)")
        .Clone(kSpeedClone, kSpeedCloneSpin)
        .Value(kStartAngle, kStartAngleSpin, "開始角度")
        .Clone(kStartAngleClone, kStartAngleCloneSpin)
        .Value(kEndAngle, kEndAngleSpin, "終了角度")
        .Clone(kEndAngleClone, kEndAngleCloneSpin)
        .Value(kRadius, kRadiusSpin, "半径(hbl)")
        .Clone(kRadiusClone, kRadiusCloneSpin)
        .Text(cmdctl::kLabel,
              "※「回転方向」が左回りならキャラの真上を0度とする。右回りならキャラの真下を0度とする\n"
              "※「（終了角度－開始角度）÷速度」が割り切れないと、若干の誤差が出る");
    AddOtherGroup(table);
    table.OkCancel();
    return table.Table();
}

cDialogTemplate ChargeMoveTable() {
    using namespace aimctl;
    cCommandTable table("突撃移動");
    // The group is opened empty; the aim offset rows, the angle rows and the movement flags fill
    // it before the shared groups begin.
    table.Group("移動方向");
    AddAimOffsetRows(table);
    table.Value(kAngle, kAngleSpin, "角度")
        .Clone(kAngleClone, kAngleCloneSpin)
        .Check(kMirrorRotation, "右向き配置なら逆回転\n（左右対称になる）");
    AddMovementFlagRows(table);
    AddSharedGroups(table);
    table.OkCancel();
    return table.Table();
}

}  // namespace

// Each row holds the block value, the dot value beside it and the mirror box beside that;
// BindAimOffset binds these same ids.
void AddAimOffsetRows(cCommandTable& table) {
    using namespace aimctl;
    table.Value(kOffsetX, kOffsetXSpin, "目標のズレX(bl)")
        .ValueBeside(kOffsetXDot, kOffsetXDotSpin, "＋(dot)")
        .CheckBeside(kMirrorX, "右向き配置なら反転")
        .Value(kOffsetY, kOffsetYSpin, "目標のズレY(bl)")
        .ValueBeside(kOffsetYDot, kOffsetYDotSpin, "＋(dot)")
        .CheckBeside(kMirrorY, "右向き配置なら反転");
}

void AddMovementFlagRows(cCommandTable& table) {
    using namespace aimctl;
    table.Check(kNoHorizontal, "横方向の移動を無効化")
        .Check(kNoVertical, "縦方向の移動を無効化")
        .Check(kKeepFacing, "キャラの向きを変えない")
        .Check(cmdctl::kParallel, "並列実行");
}

// All four offsets take -640..640, whether in blocks or in dots.
void cSharedGroupsMoveDlg::BindAimOffset() {
    using namespace aimctl;
    cEdMove& move = Move();
    BindEdit(kOffsetX, &move.m_TargetX, -640, 640, kOffsetXSpin);
    BindEdit(kOffsetXDot, &move.m_TargetXDot, -640, 640, kOffsetXDotSpin);
    BindCheck(kMirrorX, &move.m_MirrorX);
    BindEdit(kOffsetY, &move.m_TargetY, -640, 640, kOffsetYSpin);
    BindEdit(kOffsetYDot, &move.m_TargetYDot, -640, 640, kOffsetYDotSpin);
    BindCheck(kMirrorY, &move.m_MirrorY);
}

// The parallel flag that AddMovementFlagRows also lays out is bound by BindSharedGroups, so a
// dialog using these rows needs both calls.
void cSharedGroupsMoveDlg::BindMovementFlags() {
    using namespace aimctl;
    cEdMove& move = Move();
    BindCheck(kNoHorizontal, &move.m_NoHorizontal);
    BindCheck(kNoVertical, &move.m_NoVertical);
    BindCheck(kKeepFacing, &move.m_KeepFacing);
}

// The parallel flag lives on the command itself, not on its movement record.
void cSharedGroupsMoveDlg::BindSharedGroups() {
    BindCheck(cmdctl::kParallel, &Command().m_Parallel);
    BindTimeSpeedDistance();
    BindInertia();
    BindOther();
}

// Only the shared groups have states; the direction rows stay enabled whatever their values.
void cSharedGroupsMoveDlg::UpdateControlStates() {
    UpdateTimeSpeedDistanceStates();
    UpdateInertiaStates();
    UpdateOtherStates();
}

cCmdGroundTurnMoveDlg::cCmdGroundTurnMoveDlg(const cCommandDlgArgs& args) : cSharedGroupsMoveDlg(args) {
    // A new command's maximum speed is set before any group is bound.
    if (IsNewCommand()) Move().m_MaxSpeed = 200;
    BindSharedGroups();
}

cCmdCircleMoveDlg::cCmdCircleMoveDlg(const cCommandDlgArgs& args) : cMoveCommandDlg(args) {
    using namespace circlectl;
    cEdCommand& command = Command();
    cEdMove& move = Move();
    // New circle defaults: by speed, 20 degrees a step from 0 to 360, radius 6; its description
    // then estimates (360 - 0) / 20 × 10 / 6 = 30.0.
    if (IsNewCommand()) {
        move.m_SpeedMode = 1;
        move.m_Speed = 20;
        move.m_Angle = 0;
        move.m_Distance = 360;
        move.m_Radius = 6;
    }
    BindCombo(kRotation, &move.m_Direction, kRotationNames);
    BindCheck(kMirrorX, &move.m_MirrorX);
    BindCheck(kMirrorY, &move.m_MirrorY);
    BindCheck(kNoHorizontal, &move.m_NoHorizontal);
    BindCheck(kNoVertical, &move.m_NoVertical);
    BindCheck(kKeepFacing, &move.m_KeepFacing);
    BindCheck(cmdctl::kParallel, &command.m_Parallel);
    BindCombo(kSpeedMode, &move.m_SpeedMode, kCircleSpeedModeNames);
    // Time 1..9999; its clone factor -500..500.
    BindEdit(cmdctl::kTime, &command.m_Time, 1, 9999, cmdctl::kTimeSpin);
    BindEdit(cmdctl::kTimeClone, &command.m_CloneFactor, -500, 500, cmdctl::kTimeCloneSpin);
    BindEdit(kSpeed, &move.m_Speed, -180, 180, kSpeedSpin);
    BindEdit(kSpeedClone, &move.m_SpeedClone, -180, 180, kSpeedCloneSpin);
    // Start and end angles each take -7200..7200, twenty full turns either way, and so do their
    // clones.
    BindEdit(kStartAngle, &move.m_Angle, -7200, 7200, kStartAngleSpin);
    BindEdit(kStartAngleClone, &move.m_AngleClone, -7200, 7200, kStartAngleCloneSpin);
    BindEdit(kEndAngle, &move.m_Distance, -7200, 7200, kEndAngleSpin);
    BindEdit(kEndAngleClone, &move.m_DistanceClone, -7200, 7200, kEndAngleCloneSpin);
    // The radius never goes below 0, while its clone may be negative.
    BindEdit(kRadius, &move.m_Radius, 0, 20, kRadiusSpin);
    BindEdit(kRadiusClone, &move.m_RadiusClone, -20, 20, kRadiusCloneSpin);
    BindOther();
}

void cCmdCircleMoveDlg::UpdateControlStates() {
    using namespace circlectl;
    // Mode 0 enables the time and its clone and disables the speed pair; mode 1 does the reverse;
    // any other value leaves all four as they were.
    const int mode = ComboData(kSpeedMode);
    if (mode == 0 || mode == 1) {
        const bool byTime = mode == 0;
        EnableId(cmdctl::kTime, byTime);
        EnableId(cmdctl::kTimeClone, byTime);
        EnableId(kSpeed, !byTime);
        EnableId(kSpeedClone, !byTime);
    }
    UpdateOtherStates();
}

cCmdChargeMoveDlg::cCmdChargeMoveDlg(const cCommandDlgArgs& args) : cSharedGroupsMoveDlg(args) {
    using namespace aimctl;
    cEdMove& move = Move();
    if (IsNewCommand()) move.m_MaxSpeed = 200;
    BindAimOffset();
    BindEdit(kAngle, &move.m_Angle, -7200, 7200, kAngleSpin);
    BindEdit(kAngleClone, &move.m_AngleClone, -7200, 7200, kAngleCloneSpin);
    BindCheck(kMirrorRotation, &move.m_MirrorRotation);
    BindMovementFlags();
    BindSharedGroups();
}

void DescribeCmdGroundTurnMove(std::string& text, const cEdCommand& command) {
    DescribeMoveHead(text, command);
    DescribeTimeSpeedDistance(text, command);
}

void DescribeCmdCircleMove(std::string& text, const cEdCommand& command) {
    // The fields read below come from MoveOrDefault, not from the command directly.
    const cEdMove& move = MoveOrDefault(command);
    if (move.m_SpeedMode == 1) {
        // Tenths of a second: the degrees to turn over the degrees a step, × 10 ÷ 6.
        double estimate = 0.0;
        // A zero speed leaves the estimate at 0.0 rather than dividing; the sign follows the
        // direction, so from 360 to 0 at speed 20 it reads "-30.0?".
        if (move.m_Speed != 0)
            estimate = static_cast<double>(move.m_Distance - move.m_Angle) / static_cast<double>(move.m_Speed) *
                       10.0 / 6.0;
        DescribeCmdHeadWithText(text, command, WriteFixedReal(estimate, 1) + "?");
    } else {
        DescribeCmdHead(text, command);
    }
    // Mode 0 appends the time, mode 1 the speed, any other mode neither; the angles are appended
    // in every mode.
    if (move.m_SpeedMode == 0)
        text += " 時" + std::to_string(command.m_Time);
    else if (move.m_SpeedMode == 1)
        text += " 速" + std::to_string(move.m_Speed);
    // The defaults read " 角0～360".
    text += " 角" + std::to_string(move.m_Angle) + "～" + std::to_string(move.m_Distance);
}

void DescribeCmdChargeMove(std::string& text, const cEdCommand& command) {
    DescribeMoveHead(text, command);
    DescribeTimeSpeedDistance(text, command);
}

namespace {

// Nothing in this file names this object after its construction, so constructing it is its only
// effect.
const cCommandFamily kGroundCircleChargeMove(
    {{cCmdGroundTurnMoveDlg::kDialogId, MakeCommandDlg<cCmdGroundTurnMoveDlg>},
     {cCmdCircleMoveDlg::kDialogId, MakeCommandDlg<cCmdCircleMoveDlg>},
     {cCmdChargeMoveDlg::kDialogId, MakeCommandDlg<cCmdChargeMoveDlg>}},
    {{kCommandSetChara, cmd::GroundTurnMove, DescribeCmdGroundTurnMove},
     {kCommandSetChara, cmd::CircleMove, DescribeCmdCircleMove},
     {kCommandSetChara, cmd::ChargeMove, DescribeCmdChargeMove}});

}  // namespace

void RegisterGroundCircleChargeMoveTemplates() {
    // Each table is built once here and registered under the dialog id its class declares, the
    // same id the family above pairs with its factory.
    RegisterDialogTemplate(cCmdGroundTurnMoveDlg::kDialogId, GroundTurnMoveTable());
    RegisterDialogTemplate(cCmdCircleMoveDlg::kDialogId, CircleMoveTable());
    RegisterDialogTemplate(cCmdChargeMoveDlg::kDialogId, ChargeMoveTable());
}
