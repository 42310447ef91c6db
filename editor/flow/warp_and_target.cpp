/*
 * Builds, binds and describes two chara commands: the warp, which moves a character by a direction
 * and distance or to target coordinates, and the target setting, which picks what the character
 * targets. The warp binds its rows to the command's movement fields; the target setting keeps
 * every value in the command's generic parameter slots, each at a fixed index. Each
 * UpdateControlStates greys rows from the combos' current choices, while the describers read the
 * stored values.
 */
#include "editor/flow/warp_and_target.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "model/command.h"
#include "model/command_tables.h"

namespace {

// Direction rows and target rows share one list; UpdateControlStates greys whichever set the mode
// does not use.
cDialogTemplate WarpTable() {
    using namespace warpctl;
    cCommandTable table("ワープ");
    table.Combo(kDirMode, "設定タイプ", 30)
        .Combo(kDirection, "方向")
        .Value(kDistance, kDistanceSpin, "距離(hbl)")
        .Clone(kDistanceClone, kDistanceCloneSpin)
        .Combo(kTargetKind, "目標タイプ")
        .Value(kTargetX, kTargetXSpin, "目標X(bl)")
        .ValueBeside(kTargetXDot, kTargetXDotSpin, "＋(dot)")
        .CheckBeside(kMirrorX, "右向きなら反転")
        .Value(kTargetY, kTargetYSpin, "目標Y(bl)")
        .ValueBeside(kTargetYDot, kTargetYDotSpin, "＋(dot)")
        .CheckBeside(kMirrorY, "右向きなら反転")
        .OkCancel();
    return table.Table();
}

cDialogTemplate SetTargetTable() {
    using namespace targetctl;
    cCommandTable table("ターゲットの設定");
    table.Combo(kTarget, "対象", 30)
        .Combo(kRange, "対象範囲", 30)
        .Value(kForce, kForceSpin, "対象勢力")
        .CheckBeside(kAllForces, "全勢力")
        .Check(kUseCharaId, "対象キャラID")
        .ValueBeside(kCharaId, kCharaIdSpin, "")
        .Check(kNotSelf, "自分は対象外")
        .Check(kNotInvincibleHit, "無敵（ショットが当たる）キャラは対象外")
        .Check(kNotInvincibleThrough, "無敵（ショットがすり抜ける）キャラは対象外")
        .Check(kNotBlockChara, "ブロックキャラは対象外")
        .OkCancel();
    return table.Table();
}

}  // namespace

cCmdWarpDlg::cCmdWarpDlg(const cCommandDlgArgs& args) : cMoveCommandDlg(args) {
    using namespace warpctl;
    cEdMove& move = Move();
    RunNewCommandAtOnce();
    if (IsNewCommand()) {
        // A new warp goes a distance of 2 and does not mirror its target X.
        move.m_Distance = 2;
        move.m_MirrorX = 0;
    }
    BindCombo(kDirMode, &move.m_DirMode, kWarpDirModeNames);
    BindCombo(kDirection, &move.m_Direction, kDirectionNames);
    // Distance runs 0 to 64 with a clone of ±40; targets are blocks plus dots, each ±640.
    BindEdit(kDistance, &move.m_Distance, 0, 64, kDistanceSpin);
    BindEdit(kDistanceClone, &move.m_DistanceClone, -40, 40, kDistanceCloneSpin);
    BindCombo(kTargetKind, &move.m_TargetKind, kWarpTargetKindNames);
    BindEdit(kTargetX, &move.m_TargetX, -640, 640, kTargetXSpin);
    BindEdit(kTargetXDot, &move.m_TargetXDot, -640, 640, kTargetXDotSpin);
    BindCheck(kMirrorX, &move.m_MirrorX);
    BindEdit(kTargetY, &move.m_TargetY, -640, 640, kTargetYSpin);
    BindEdit(kTargetYDot, &move.m_TargetYDot, -640, 640, kTargetYDotSpin);
    BindCheck(kMirrorY, &move.m_MirrorY);
}

void cCmdWarpDlg::UpdateControlStates() {
    using namespace warpctl;
    const int mode = ComboData(kDirMode);
    if (mode < 0 || mode > 2) return;  // a setting no row shows changes nothing
    // Modes 0 and 1 both use direction and distance; only mode 2 uses the target rows.
    const bool byDirection = mode != 2;
    for (uint16_t id : {kDirection, kDistance, kDistanceClone}) EnableId(id, byDirection);
    for (uint16_t id : {kTargetX, kTargetXDot, kMirrorX, kTargetY, kTargetYDot, kMirrorY, kTargetKind})
        EnableId(id, !byDirection);
    if (byDirection) return;
    // With mode 2, kind 0 offers both mirror boxes and kinds 1 and 2 grey them; any other kind
    // keeps them enabled from the loop above.
    const int targetKind = ComboData(kTargetKind);
    if (targetKind == 0) {
        EnableId(kMirrorX, true);
        EnableId(kMirrorY, true);
    } else if (targetKind == 1 || targetKind == 2) {
        DisableMirrorBoxes();
    }
}

cCmdSetTargetDlg::cCmdSetTargetDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    using namespace targetctl;
    cEdCommand& command = Command();
    // Every value sits in m_Params: 0 target, 1 force, 2 all forces, 3 range, 4 to 7 the four
    // exclusions in row order, 8 and 9 the character ID box and ID.
    cSafeVector<int32_t>& params = command.m_Params;
    RunNewCommandAtOnce();
    if (IsNewCommand()) {
        // A new target setting excludes the user itself and characters that shots pass through.
        params[4] = 1;
        params[6] = 1;
    }
    BindCombo(kTarget, &params[0], kTargetNames);
    BindCombo(kRange, &params[3], kTargetRangeNames);
    BindEdit(kForce, &params[1], 0, 7, kForceSpin);
    BindCheck(kAllForces, &params[2]);
    BindCheck(kUseCharaId, &params[8]);
    BindEdit(kCharaId, &params[9], 0, 99, kCharaIdSpin);
    BindCheck(kNotSelf, &params[4]);
    BindCheck(kNotInvincibleHit, &params[5]);
    BindCheck(kNotInvincibleThrough, &params[6]);
    BindCheck(kNotBlockChara, &params[7]);
}

void cCmdSetTargetDlg::UpdateControlStates() {
    using namespace targetctl;
    const int target = ComboData(kTarget);
    if (target < 0 || target > 3) return;  // a target no row shows changes nothing
    // Targets 2 and 3 search; targets 0 and 1 grey every other row.
    const bool search = target >= 2;
    for (uint16_t id : {kRange, kAllForces, kUseCharaId, kNotSelf, kNotInvincibleHit, kNotInvincibleThrough,
                        kNotBlockChara})
        EnableId(id, search);
    // The force edit also needs all forces unchecked, the ID edit its own box checked; e.g. target
    // 2 with all forces checked greys the force edit.
    EnableId(kForce, search && !IsChecked(kAllForces));
    EnableId(kCharaId, search && IsChecked(kUseCharaId));
    if (target == 3) EnableId(kRange, false);  // a character given by its ID needs no search range
}

void DescribeCmdWarp(std::string& text, const cEdCommand& command) {
    const cEdMove& move = MoveOrDefault(command);
    DescribeCmdHeadWithTime(text, command, 0);
    AppendOptionName(text, kWarpDirModeNames, move.m_DirMode);
    // Modes 0 and 1 append direction and distance, e.g. " 距2" for a new warp; mode 2 appends
    // target kind and block coordinates without dot offsets; any other mode stops after the mode
    // name.
    switch (move.m_DirMode) {
        case 0:
        case 1:
            AppendOptionName(text, kDirectionNames, move.m_Direction);
            text += " 距" + std::to_string(move.m_Distance);
            break;
        case 2:
            AppendOptionName(text, kWarpTargetKindNames, move.m_TargetKind);
            text += " (" + std::to_string(move.m_TargetX) + "," + std::to_string(move.m_TargetY) + ")";
            break;
        default:
            break;
    }
}

void DescribeCmdSetTarget(std::string& text, const cEdCommand& command) {
    DescribeCmdHeadWithTime(text, command, 0);
    // Only the target choice, parameter 0, is written.
    AppendOptionName(text, kTargetNames, CommandParam(command, 0));
}

namespace {

// Item kinds 5 and 6 are these kinds: the item formatter table takes them
// from the character table.
const cCommandFamily kWarpAndTarget({{cCmdWarpDlg::kDialogId, MakeCommandDlg<cCmdWarpDlg>},
                                     {cCmdSetTargetDlg::kDialogId, MakeCommandDlg<cCmdSetTargetDlg>}},
                                    {{kCommandSetChara, cmd::Warp, DescribeCmdWarp},
                                     {kCommandSetChara, cmd::SetTarget, DescribeCmdSetTarget}});

}  // namespace

// Stores each template under the dialog ID that the family pairs with its factory.
void RegisterWarpAndTargetTemplates() {
    RegisterDialogTemplate(cCmdWarpDlg::kDialogId, WarpTable());
    RegisterDialogTemplate(cCmdSetTargetDlg::kDialogId, SetTargetTable());
}
