/*
 * Shared pieces of the movement command dialogs: helpers that append the time-speed-distance,
 * inertia and other groups to a control table, a base dialog that binds those groups to a cEdMove
 * and to the command, and describers for the start and end of a movement line. A derived dialog
 * calls the Bind and Update methods only for the groups it has. BindTimeSpeedDistance sets
 * m_bSpeedGroup, and CheckOk checks the ratio only when that flag is set. When the command has no
 * movement record, the controls edit m_AsideMove, and StoreControls copies it into a new shared
 * record only when OK stores.
 */
#include "editor/flow/move_command_dlg.h"

#include <memory>

#include "editor/flow/command_text.h"
#include "editor/shell/editor_context.h"
#include "editor/ui/value_text.h"
#include "lib/message_box.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/database.h"

using namespace movectl;

namespace {

// A distance in half blocks is converted to dots at this rate.
constexpr int kDotsPerHalfBlock = 16;
// The mirror boxes of a target's X and Y, the same ids in every kind.
constexpr uint16_t kTargetMirrorX = 1144;
constexpr uint16_t kTargetMirrorY = 1145;

// Unit 1 means dots and any other unit half blocks. For example, a distance of 4 at unit 0 gives
// 64 dots.
int DistanceInDots(int distance, int unit) { return unit == 1 ? distance : kDotsPerHalfBlock * distance; }

}  // namespace

void AddTimeSpeedDistanceGroup(cCommandTable& table, const char* title) {
    table.Group(title)
        .Combo(kSpeedMode, "設定タイプ")
        .Value(cmdctl::kTime, cmdctl::kTimeSpin, "実行時間(1/10s)")
        .Clone(cmdctl::kTimeClone, cmdctl::kTimeCloneSpin)
        .Value(kSpeed, kSpeedSpin, "速度")
        .Clone(kSpeedClone, kSpeedCloneSpin)
        .Value(kDistance, kDistanceSpin, "距離")
        .Clone(kDistanceClone, kDistanceCloneSpin)
        .ComboBeside(kDistanceUnit)
        .Text(kRatio, "距離(dot)÷速度　＝　")
        .Text(kRatioNote, "※距離(dot)÷速度を0.10以上(-0.10以下)にすること");
}

void AddInertiaGroup(cCommandTable& table) {
    table.Group("慣性")
        .Check(kInertia, "慣性")
        .Value(kMaxSpeed, kMaxSpeedSpin, "最大速度")
        .Value(kTurnFactor, kTurnFactorSpin, "方向転換時の速度修正");
}

void AddOtherGroup(cCommandTable& table) {
    table.Group("その他").Check(kNoMoveAnime, "移動アニメにしない").Combo(kAnime, "アニメ", 24);
}

void AddSharedGroups(cCommandTable& table, const char* title) {
    AddTimeSpeedDistanceGroup(table, title);
    AddInertiaGroup(table);
    AddOtherGroup(table);
}

// Speed 0 returns 0 rather than dividing by zero. For example, distance 4 at unit 0 and speed 32
// gives 64 / 32 = 2.0, and a negative speed gives a negative ratio.
double DistanceOverSpeed(int distance, int speed, int unit) {
    if (speed == 0) return 0.0;
    return static_cast<double>(DistanceInDots(distance, unit)) / static_cast<double>(speed);
}

cMoveCommandDlg::cMoveCommandDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    cEdCommand& command = Command();
    if (IsNewCommand()) {
        // NewMove runs before m_pMove is chosen, so a new command always edits its own fresh
        // record.
        command.NewMove();
        // Time 1 matches the lowest value the time edit accepts.
        command.m_Time = 1;
    }
    // The pointer targets a member, so it stays valid for the dialog's life and every Bind call
    // writes through it.
    m_pMove = command.GetMove() ? command.GetMove() : &m_AsideMove;
    // "なし" for entry 0, then every animation by its two-digit number.
    MakeDbNameList(m_AnimeNames, EditorContext().Database().m_vAnime, "なし", 0, 2, 0);
}

void cMoveCommandDlg::BindTimeSpeedDistance() {
    cEdCommand& command = Command();
    cEdMove& move = Move();
    // Marks that this dialog has the speed group, which lets CheckOk apply the ratio rule.
    m_bSpeedGroup = true;
    BindCombo(kSpeedMode, &move.m_SpeedMode, kSpeedModeNames);
    BindEdit(cmdctl::kTime, &command.m_Time, 1, 9999, cmdctl::kTimeSpin);
    BindEdit(cmdctl::kTimeClone, &command.m_CloneFactor, -500, 500, cmdctl::kTimeCloneSpin);
    BindEdit(kSpeed, &move.m_Speed, -200, 200, kSpeedSpin);
    BindEdit(kSpeedClone, &move.m_SpeedClone, -200, 200, kSpeedCloneSpin);
    // The distance is 1 to 64 in the chosen unit, and its clone step is -40 to 40.
    BindEdit(kDistance, &move.m_Distance, 1, 64, kDistanceSpin);
    BindEdit(kDistanceClone, &move.m_DistanceClone, -40, 40, kDistanceCloneSpin);
    BindCombo(kDistanceUnit, &move.m_DistanceUnit, kDistanceUnitNames);
    BindStatic(kRatio);
    BindStatic(kRatioNote);
}

void cMoveCommandDlg::BindInertia() {
    cEdMove& move = Move();
    BindCheck(kInertia, &move.m_Inertia);
    BindEdit(kMaxSpeed, &move.m_MaxSpeed, 0, 200, kMaxSpeedSpin);
    // The turn factor is edited as a real number from 0.0 to 9.9 in steps of 0.1.
    BindReal(kTurnFactor, &move.m_TurnFactor, 0.0, 9.9, kTurnFactorSpin, 0.1);
}

void cMoveCommandDlg::BindOther() {
    BindCheck(kNoMoveAnime, &Move().m_NoMoveAnime);
    BindCombo(kAnime, &Command().m_Anime, &m_AnimeNames);
}

void cMoveCommandDlg::UpdateTimeSpeedDistanceStates() {
    const int mode = ComboData(kSpeedMode);
    // A mode outside 0..2 leaves every state unchanged.
    if (mode < 0 || mode > 2) return;  // a setting type no row shows changes nothing
    // Each setting type disables the quantity it derives: mode 0 (time and speed) disables
    // distance, mode 1 disables speed, and mode 2 disables time.
    const bool time = mode != 2;
    const bool speed = mode != 1;
    const bool distance = mode != 0;
    EnableId(cmdctl::kTime, time);
    EnableId(cmdctl::kTimeClone, time);
    EnableId(kSpeed, speed);
    EnableId(kSpeedClone, speed);
    EnableId(kDistance, distance);
    EnableId(kDistanceClone, distance);
    EnableId(kDistanceUnit, distance);
    ShowId(kRatio, mode == 2);
    ShowId(kRatioNote, mode == 2);
    if (mode == 2)
        SetIdText(kRatio, "距離(dot)÷速度　＝　" + WriteFixedReal(RatioShown(), 2) + " (※分身は無視)");
}

void cMoveCommandDlg::UpdateInertiaStates() {
    const bool inertia = IsChecked(kInertia);
    EnableId(kMaxSpeed, inertia);
    EnableId(kTurnFactor, inertia);
}

// The animation list is enabled only while the no-move-animation box is checked.
void cMoveCommandDlg::UpdateOtherStates() { EnableId(kAnime, IsChecked(kNoMoveAnime)); }

void cMoveCommandDlg::DisableMirrorBoxes() {
    for (uint16_t id : {kTargetMirrorX, kTargetMirrorY}) {
        EnableId(id, false);
        // Clearing as well as disabling keeps a mark from the file from being stored.
        SetIdCheck(id, 0);
    }
}

// Reads the controls, not the record, so CheckOk judges values the user has not stored yet.
double cMoveCommandDlg::RatioShown() {
    return DistanceOverSpeed(EditValue(kDistance), EditValue(kSpeed), ComboData(kDistanceUnit));
}

bool cMoveCommandDlg::CheckOk() {
    // Dialogs without the speed group, and setting types 0 and 1, always pass.
    if (!m_bSpeedGroup || ComboData(kSpeedMode) != 2) return true;
    const double ratio = RatioShown();
    // Strictly inside ±0.1 is refused. For example, 1 dot at speed 20 gives 0.05 and is refused,
    // while 2 half blocks (32 dots) at speed 200 gives 0.16 and passes.
    if (ratio > -0.1 && ratio < 0.1) {
        ErrorBoxF("「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
        return false;
    }
    return true;
}

void cMoveCommandDlg::StoreControls() {
    // Writes through Move(), which is m_AsideMove when the command has no record.
    ControlsToData();
    // The record is created only here, so Cancel leaves a command without one unchanged.
    if (m_pMove == &m_AsideMove) Command().m_Move = std::make_shared<cEdMove>(m_AsideMove);
}

const cEdMove& MoveOrDefault(const cEdCommand& command) {
    // Built once and shared by every command that has no record.
    static const cEdMove kDefault;
    return command.GetMove() ? *command.GetMove() : kDefault;
}

void DescribeMoveHead(std::string& text, const cEdCommand& command) {
    const cEdMove& move = MoveOrDefault(command);
    // Setting types 0 and 1 store a time, so the ordinary head is used.
    if (move.m_SpeedMode != 2) {
        DescribeCmdHead(text, command);
        return;
    }
    // Tenths of a second: the distance in dots over a tenth of the speed, over 6.
    double estimate = 0.0;
    // For example, 4 half blocks (64 dots) at speed 40 gives 64 / 4 / 6 ≈ 2.67, written "2.7?".
    // Speed 0 leaves the estimate at 0.0.
    if (move.m_Speed != 0)
        estimate = static_cast<double>(DistanceInDots(move.m_Distance, move.m_DistanceUnit)) /
                   (static_cast<double>(move.m_Speed) / 10.0) / 6.0;
    DescribeCmdHeadWithText(text, command, WriteFixedReal(estimate, 1) + "?");
}

void DescribeMoveDirection(std::string& text, const cEdMove& move) {
    const std::string direction = NameAt(kDirectionNames, move.m_Direction);
    // An empty name skips the angle as well.
    if (direction.empty()) return;
    text += " " + direction;
    if (move.m_Angle != 0) text += std::to_string(move.m_Angle);
}

void DescribeTimeSpeedDistance(std::string& text, const cEdCommand& command) {
    const cEdMove& move = MoveOrDefault(command);
    switch (move.m_SpeedMode) {
        // Mode 0 has no distance, so it returns before the "dot" suffix.
        case 0:
            text += " 時" + std::to_string(command.m_Time) + " 速" + std::to_string(move.m_Speed);
            return;
        case 1:
            text += " 時" + std::to_string(command.m_Time) + " 距" + std::to_string(move.m_Distance);
            break;
        case 2:
            text += " 速" + std::to_string(move.m_Speed) + " 距" + std::to_string(move.m_Distance);
            break;
        default:
            return;
    }
    // Only the dots unit is marked; half blocks get no suffix.
    if (move.m_DistanceUnit == 1) text += "dot";
}
