/*
 * Builds the dialogs, their tables and the one-line descriptions of the flow operation, stage
 * clear and game wait commands, and registers them. The table functions lay out the rows, and
 * RegisterFlowAndGameCommandTemplates stores them under the dialog ids. Each constructor gives a
 * new command its defaults, then binds its integer parameters to the controls. UpdateControlStates
 * turns dependent controls on or off from the current combo or check values. The describers write
 * the common head, with the time taken as 0 or, for the game wait, from parameter 0.
 */
#include "editor/flow/flow_and_game_commands.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"

namespace {

cDialogTemplate FlowOperationTable() {
    using namespace flowopctl;
    cCommandTable table("フローの操作");
    // Rows in parameter order: operation, target, then ID.
    table.Combo(kOperation, "操作").Combo(kTarget, "操作対象", 20).Combo(kId, "ID").OkCancel();
    return table.Table();
}

cDialogTemplate StageClearTable() {
    using namespace stageclearctl;
    cCommandTable table("ステージクリア");
    // The stage number field is three digits wide and the warp coordinates four; the Y field sits
    // beside X on one row.
    table.Combo(kStageMove, "ステージの移行", 20)
        .Value(kStageNo, kStageNoSpin, "番号", 3)
        .Check(kWarp, "ワールドマップ上のワープ")
        .Value(kX, kXSpin, "X", 4)
        .ValueBeside(kY, kYSpin, "Y", 4)
        .OkCancel();
    return table.Table();
}

cDialogTemplate GameWaitTable() {
    using namespace gamewaitctl;
    cCommandTable table("ゲームウエイト");
    table.Value(kWait, kWaitSpin, "実行時間(1/10s)", 4).OkCancel();
    return table.Table();
}

// A new command of these kinds: time 0, not in parallel.
void RunNewCommandInTurn(cEdCommand& command, bool isNew) {
    // An existing command keeps its own time and parallel flag; only a new one is reset.
    if (!isNew) return;
    command.m_Time = 0;
    command.m_Parallel = 0;
}

}  // namespace

cCmdFlowOperationDlg::cCmdFlowOperationDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    using namespace flowopctl;
    RunNewCommandAtOnce();
    cSafeVector<int32_t>& params = Command().m_Params;
    BindCombo(kOperation, &params[0], kFlowOperationNames);
    BindCombo(kTarget, &params[1], kFlowTargetNames);
    BindCombo(kId, &params[2], kFlowIdNames);
}

// Target 0 or 1 disables the ID list and target 2 enables it; any other target value leaves the
// list as it was.
void cCmdFlowOperationDlg::UpdateControlStates() {
    using namespace flowopctl;
    const int target = ComboData(kTarget);
    if (target == 0 || target == 1) EnableId(kId, false);
    if (target == 2) EnableId(kId, true);
}

cCmdStageClearDlg::cCmdStageClearDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    using namespace stageclearctl;
    cSafeVector<int32_t>& params = Command().m_Params;
    // Defaults are written before the bindings, so the controls open showing them.
    RunNewCommandInTurn(Command(), IsNewCommand());
    // Stage number 1 is the lowest value the edit below accepts (1..99).
    if (IsNewCommand()) params[1] = 1;
    BindCombo(kStageMove, &params[0], kStageMoveNames);
    BindEdit(kStageNo, &params[1], 1, 99, kStageNoSpin);
    BindCheck(kWarp, &params[2]);
    BindEdit(kX, &params[3], 0, 999, kXSpin);
    BindEdit(kY, &params[4], 0, 999, kYSpin);
}

void cCmdStageClearDlg::UpdateControlStates() {
    using namespace stageclearctl;
    // Stage move 1 alone enables the number; the warp check alone decides X and Y, whatever the
    // stage move is.
    EnableId(kStageNo, ComboData(kStageMove) == 1);
    const bool warp = IsChecked(kWarp);
    EnableId(kX, warp);
    EnableId(kY, warp);
}

cCmdGameWaitDlg::cCmdGameWaitDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    using namespace gamewaitctl;
    cSafeVector<int32_t>& params = Command().m_Params;
    RunNewCommandInTurn(Command(), IsNewCommand());
    // A new wait is 20 tenths of a second, that is 2 seconds, within the 0..999 range bound below.
    if (IsNewCommand()) params[0] = 20;
    BindEdit(kWait, &params[0], 0, 999, kWaitSpin);
}

// Target 2 appends the ID name in parentheses directly after the target name with no space; other
// targets append only the operation and target names.
void DescribeCmdFlowOperation(std::string& text, const cEdCommand& command) {
    DescribeCmdHeadWithTime(text, command, 0);
    AppendOptionName(text, kFlowOperationNames, CommandParam(command, 0));
    const int target = CommandParam(command, 1);
    AppendOptionName(text, kFlowTargetNames, target);
    if (target == 2) text += std::string("(") + NameAt(kFlowIdNames, CommandParam(command, 2)) + ")";
}

// No parameter of the stage clear is shown, only the head.
void DescribeCmdStageClear(std::string& text, const cEdCommand& command) {
    DescribeCmdHeadWithTime(text, command, 0);
}

void DescribeCmdGameWait(std::string& text, const cEdCommand& command) {
    // The wait stands in the head's time slot: a wait of 20 shows as time 20.
    DescribeCmdHeadWithTime(text, command, CommandParam(command, 0));
}

namespace {

// Item kinds 2 and 3 are the stage clear and the game wait: the item
// formatter table takes them from the character table.
const cCommandFamily kFlowAndGameCommands(
    {{cCmdFlowOperationDlg::kDialogId, MakeCommandDlg<cCmdFlowOperationDlg>},
     {cCmdStageClearDlg::kDialogId, MakeCommandDlg<cCmdStageClearDlg>},
     {cCmdGameWaitDlg::kDialogId, MakeCommandDlg<cCmdGameWaitDlg>}},
    {{kCommandSetChara, cmd::FlowOperation, DescribeCmdFlowOperation},
     {kCommandSetChara, cmd::StageClear, DescribeCmdStageClear},
     {kCommandSetChara, cmd::GameWait, DescribeCmdGameWait}});

}  // namespace

// The dialogs are built from these tables, so this must run before any of the three is opened.
void RegisterFlowAndGameCommandTemplates() {
    RegisterDialogTemplate(cCmdFlowOperationDlg::kDialogId, FlowOperationTable());
    RegisterDialogTemplate(cCmdStageClearDlg::kDialogId, StageClearTable());
    RegisterDialogTemplate(cCmdGameWaitDlg::kDialogId, GameWaitTable());
}
