/*
 * Builds, binds and describes two chara commands: the wait, which is the shared time alone, and
 * the straight move, which goes by a direction or towards target coordinates. The straight move
 * dialog binds its direction group to the command's movement fields and leaves time, speed,
 * distance, inertia and the other groups to the cMoveCommandDlg helpers. UpdateControlStates
 * refreshes the direction rows first, then the shared groups, from the controls' current values.
 */
#include "editor/flow/wait_and_straight_move.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "model/command.h"
#include "model/command_tables.h"

using namespace straightctl;

namespace {

cDialogTemplate WaitTable() {
    cCommandTable table("ウエイト");
    table.CommonTime().OkCancel();
    return table.Table();
}

// The direction group holds every row the constructor binds by name; the groups after it come from
// AddSharedGroups.
cDialogTemplate StraightMoveTable() {
    cCommandTable table("直線移動");
    table.Group("移動方向")
        .Combo(kDirMode, "設定タイプ")
        .Combo(kDirection, "方向")
        .Check(kReverseOnTurn, "実行途中でキャラの向きが変わったら、速度を反転\n※向き固定時のみ有効")
        .Combo(kTargetKind, "目標タイプ")
        .Check(kUseTargetX, "目標X(bl)")
        .ValueBeside(kTargetX, kTargetXSpin, "")
        .ValueBeside(kTargetXDot, kTargetXDotSpin, "＋(dot)")
        .CheckBeside(kMirrorX, "右向き配置なら反転")
        .Check(kUseTargetY, "目標Y(bl)")
        .ValueBeside(kTargetY, kTargetYSpin, "")
        .ValueBeside(kTargetYDot, kTargetYDotSpin, "＋(dot)")
        .CheckBeside(kMirrorY, "右向き配置なら反転")
        .Check(kUntilTarget, "目標座標に着くまで実行")
        .Check(kNoJitter, "ブレを防止（※実行速度は低下）")
        .Value(kAngle, kAngleSpin, "角度")
        .Clone(kAngleClone, kAngleCloneSpin)
        .Check(kMirrorRotation, "右向き配置なら逆回転\n（左右対称になる）")
        .Check(kNoHorizontal, "横方向の移動を無効化")
        .Check(kNoVertical, "縦方向の移動を無効化")
        .Check(kKeepFacing, "キャラの向きを変えない")
        .Check(cmdctl::kParallel, "並列実行");
    AddSharedGroups(table);
    table.OkCancel();
    return table.Table();
}

}  // namespace

cCmdWaitDlg::cCmdWaitDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    // Only a new wait gets time 1; BindCommonTime then binds the time edit to the command.
    if (IsNewCommand()) Command().m_Time = 1;
    BindCommonTime();
}

cCmdStraightMoveDlg::cCmdStraightMoveDlg(const cCommandDlgArgs& args) : cMoveCommandDlg(args) {
    cEdMove& move = Move();
    // Only the maximum speed is set by this constructor for a new move.
    if (IsNewCommand()) move.m_MaxSpeed = 200;
    BindCombo(kDirMode, &move.m_DirMode, kMoveDirModeNames);
    BindCombo(kDirection, &move.m_Direction, kDirectionNames);
    BindCheck(kReverseOnTurn, &move.m_ReverseOnTurn);
    BindCombo(kTargetKind, &move.m_TargetKind, kMoveTargetKindNames);
    BindCheck(kUseTargetX, &move.m_UseTargetX);
    // Target coordinates are blocks plus a dot offset, each ±640; the angle and its clone run
    // ±7200.
    BindEdit(kTargetX, &move.m_TargetX, -640, 640, kTargetXSpin);
    BindEdit(kTargetXDot, &move.m_TargetXDot, -640, 640, kTargetXDotSpin);
    BindCheck(kMirrorX, &move.m_MirrorX);
    BindCheck(kUseTargetY, &move.m_UseTargetY);
    BindEdit(kTargetY, &move.m_TargetY, -640, 640, kTargetYSpin);
    BindEdit(kTargetYDot, &move.m_TargetYDot, -640, 640, kTargetYDotSpin);
    BindCheck(kMirrorY, &move.m_MirrorY);
    BindCheck(kUntilTarget, &move.m_UntilTarget);
    BindCheck(kNoJitter, &move.m_NoJitter);
    BindEdit(kAngle, &move.m_Angle, -7200, 7200, kAngleSpin);
    BindEdit(kAngleClone, &move.m_AngleClone, -7200, 7200, kAngleCloneSpin);
    BindCheck(kMirrorRotation, &move.m_MirrorRotation);
    BindCheck(kNoHorizontal, &move.m_NoHorizontal);
    BindCheck(kNoVertical, &move.m_NoVertical);
    BindCheck(kKeepFacing, &move.m_KeepFacing);
    BindCheck(cmdctl::kParallel, &Command().m_Parallel);
    BindTimeSpeedDistance();
    BindInertia();
    BindOther();
}

void cCmdStraightMoveDlg::UpdateControlStates() {
    // Direction rows first, then each shared group.
    UpdateDirectionStates();
    UpdateTimeSpeedDistanceStates();
    UpdateInertiaStates();
    UpdateOtherStates();
}

void cCmdStraightMoveDlg::UpdateDirectionStates() {
    const int mode = ComboData(kDirMode);
    // Mode 0 moves by direction: reverse-on-turn is offered and every target row greyed; a mode
    // other than 0 or 1 changes no enabling.
    if (mode == 0) {
        EnableId(kDirection, true);
        EnableId(kReverseOnTurn, true);
        for (uint16_t id : {kTargetKind, kUseTargetX, kTargetX, kTargetXDot, kMirrorX, kUseTargetY, kTargetY,
                            kTargetYDot, kMirrorY, kUntilTarget, kNoJitter})
            EnableId(id, false);
        // Reverse rotation is greyed while the direction is kDirectionInput.
        EnableId(kMirrorRotation, ComboData(kDirection) != kDirectionInput);
    } else if (mode == 1) {
        EnableId(kDirection, false);
        EnableId(kReverseOnTurn, false);
        for (uint16_t id : {kTargetKind, kUseTargetX, kUseTargetY, kUntilTarget, kNoJitter}) EnableId(id, true);
        const int targetKind = ComboData(kTargetKind);
        // Target kinds 0 and 1 offer both mirror boxes, kinds 2 and 3 grey them; any other kind
        // leaves them as they were.
        if (targetKind == 0 || targetKind == 1) {
            EnableId(kMirrorX, true);
            EnableId(kMirrorY, true);
        } else if (targetKind == 2 || targetKind == 3) {
            DisableMirrorBoxes();
        }
        // Runs after the target kind, so an unchecked axis greys its mirror box even when kind 0
        // or 1 enabled it.
        const bool useX = IsChecked(kUseTargetX);
        EnableId(kTargetX, useX);
        EnableId(kTargetXDot, useX);
        if (!useX) EnableId(kMirrorX, false);
        const bool useY = IsChecked(kUseTargetY);
        EnableId(kTargetY, useY);
        EnableId(kTargetYDot, useY);
        if (!useY) EnableId(kMirrorY, false);
        EnableId(kMirrorRotation, true);
    }
}

void DescribeCmdWait(std::string& text, const cEdCommand& command) { DescribeCmdHead(text, command); }

void DescribeCmdStraightMove(std::string& text, const cEdCommand& command) {
    const cEdMove& move = MoveOrDefault(command);
    DescribeMoveHead(text, command);
    // Mode 0 writes the direction, mode 1 the target, any other mode neither; time, speed and
    // distance follow in every case.
    if (move.m_DirMode == 0) {
        DescribeMoveDirection(text, move);
    } else if (move.m_DirMode == 1) {
        // Example: X used with target 5 and Y unused gives " 目標(5,-)"; the dot offsets are not
        // written.
        const std::string x = move.m_UseTargetX ? std::to_string(move.m_TargetX) : "-";
        const std::string y = move.m_UseTargetY ? std::to_string(move.m_TargetY) : "-";
        text += " 目標(" + x + "," + y + ")";
    }
    DescribeTimeSpeedDistance(text, command);
}

namespace {

// Pairs dialogs 207 and 208 with their factories and the wait and straight move kinds of
// kCommandSetChara with their describers.
const cCommandFamily kWaitAndStraightMove(
    {{cCmdWaitDlg::kDialogId, MakeCommandDlg<cCmdWaitDlg>},
     {cCmdStraightMoveDlg::kDialogId, MakeCommandDlg<cCmdStraightMoveDlg>}},
    {{kCommandSetChara, cmd::Wait, DescribeCmdWait}, {kCommandSetChara, cmd::StraightMove, DescribeCmdStraightMove}});

}  // namespace

void RegisterWaitAndStraightMoveTemplates() {
    RegisterDialogTemplate(cCmdWaitDlg::kDialogId, WaitTable());
    RegisterDialogTemplate(cCmdStraightMoveDlg::kDialogId, StraightMoveTable());
}
