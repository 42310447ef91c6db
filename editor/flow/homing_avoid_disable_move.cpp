/*
 * Does for the homing, avoid-offscreen and disable moves what the ground-turn file does for its
 * three: templates, constructors binding the command's movement record, describers, a family
 * object and registration. Homing and avoid-offscreen build on cSharedGroupsMoveDlg, and homing
 * also reuses the aim offset rows and their bindings. The disable move derives straight from
 * cCommandDlg and binds only the common time fields.
 */
#include "editor/flow/homing_avoid_disable_move.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "model/command.h"
#include "model/command_tables.h"

namespace {

cDialogTemplate HomingMoveTable() {
    using namespace aimctl;
    using namespace homingctl;
    cCommandTable table("誘導移動");
    // The imprecision row opens the direction group, above the aim offset rows.
    table.Group("移動方向")
        .Value(kImprecision, kImprecisionSpin, "誘導精度の悪さ")
        .Clone(kImprecisionClone, kImprecisionCloneSpin);
    AddAimOffsetRows(table);
    // The no-jitter box sits between the offset rows and the movement flags and is bound to
    // m_NoJitter.
    table.Check(kNoJitter, "ブレを防止（※実行速度は低下）");
    AddMovementFlagRows(table);
    AddSharedGroups(table);
    table.OkCancel();
    return table.Table();
}

cDialogTemplate AvoidOffscreenMoveTable() {
    cCommandTable table("画面外回避移動");
    table.Group("移動方向")
        .Combo(avoidctl::kDirection, "方向")
        .Check(avoidctl::kKeepFacing, "キャラの向きを変えない")
        .Check(cmdctl::kParallel, "並列実行");
    AddSharedGroups(table);
    table.OkCancel();
    return table.Table();
}

cDialogTemplate DisableMoveTable() {
    cCommandTable table("移動の無効化");
    // Only the common time rows and the gravity note; no movement rows at all.
    table.CommonTime()
        .Text(cmdctl::kLabel,
              "※歩行キャラに対して実行する場合、重力も無効化されるので地に足が着かなくなる。"
              "（外見ではブロックに乗っているように見えても、プログラムは「ブロックに乗っていない」と判断する）")
        .OkCancel();
    return table.Table();
}

}  // namespace

cCmdHomingMoveDlg::cCmdHomingMoveDlg(const cCommandDlgArgs& args) : cSharedGroupsMoveDlg(args) {
    using namespace aimctl;
    using namespace homingctl;
    cEdMove& move = Move();
    if (IsNewCommand()) {
        // The imprecision is stored in the radius field, so a new homing move starts it at 0.
        move.m_Radius = 0;
        move.m_MaxSpeed = 200;
    }
    // Both the imprecision and its clone take 0..10.
    BindEdit(kImprecision, &move.m_Radius, 0, 10, kImprecisionSpin);
    BindEdit(kImprecisionClone, &move.m_RadiusClone, 0, 10, kImprecisionCloneSpin);
    BindAimOffset();
    BindCheck(kNoJitter, &move.m_NoJitter);
    BindMovementFlags();
    BindSharedGroups();
}

cCmdAvoidOffscreenMoveDlg::cCmdAvoidOffscreenMoveDlg(const cCommandDlgArgs& args) : cSharedGroupsMoveDlg(args) {
    cEdMove& move = Move();
    if (IsNewCommand()) move.m_MaxSpeed = 200;
    // Only the direction and keep-facing are bound here; the parallel flag comes with
    // BindSharedGroups.
    BindCombo(avoidctl::kDirection, &move.m_Direction, kDirectionNames);
    BindCheck(avoidctl::kKeepFacing, &move.m_KeepFacing);
    BindSharedGroups();
}

cCmdDisableMoveDlg::cCmdDisableMoveDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    // Only a new command gets movement parameters, through NewMove, and time 1; an existing one
    // keeps what it has.
    if (IsNewCommand()) {
        Command().NewMove();
        Command().m_Time = 1;
    }
    BindCommonTime();
}

void DescribeCmdHomingMove(std::string& text, const cEdCommand& command) {
    DescribeMoveHead(text, command);
    DescribeTimeSpeedDistance(text, command);
}

void DescribeCmdAvoidOffscreenMove(std::string& text, const cEdCommand& command) {
    const cEdMove& move = MoveOrDefault(command);
    DescribeMoveHead(text, command);
    // Direction mode 0 appends the direction, mode 1 the target as e.g. " 目標(3,-2)", any other
    // mode nothing.
    if (move.m_DirMode == 0) {
        DescribeMoveDirection(text, move);
    } else if (move.m_DirMode == 1) {
        text += " 目標(" + std::to_string(move.m_TargetX) + "," + std::to_string(move.m_TargetY) + ")";
    }
    DescribeTimeSpeedDistance(text, command);
}

void DescribeCmdDisableMove(std::string& text, const cEdCommand& command) { DescribeCmdHead(text, command); }

namespace {

// Nothing in this file names this object after its construction, so constructing it is its only
// effect.
const cCommandFamily kHomingAvoidDisableMove(
    {{cCmdHomingMoveDlg::kDialogId, MakeCommandDlg<cCmdHomingMoveDlg>},
     {cCmdAvoidOffscreenMoveDlg::kDialogId, MakeCommandDlg<cCmdAvoidOffscreenMoveDlg>},
     {cCmdDisableMoveDlg::kDialogId, MakeCommandDlg<cCmdDisableMoveDlg>}},
    {{kCommandSetChara, cmd::HomingMove, DescribeCmdHomingMove},
     {kCommandSetChara, cmd::AvoidOffscreenMove, DescribeCmdAvoidOffscreenMove},
     {kCommandSetChara, cmd::DisableMove, DescribeCmdDisableMove}});

}  // namespace

void RegisterHomingAvoidDisableMoveTemplates() {
    RegisterDialogTemplate(cCmdHomingMoveDlg::kDialogId, HomingMoveTable());
    RegisterDialogTemplate(cCmdAvoidOffscreenMoveDlg::kDialogId, AvoidOffscreenMoveTable());
    RegisterDialogTemplate(cCmdDisableMoveDlg::kDialogId, DisableMoveTable());
}
