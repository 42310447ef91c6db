/*
 * Builds and runs the item command dialog that changes flows. The dialog binds its operation and
 * ID combos to parameters 0 and 1, enables the ID combo and the flow button by operation, and
 * hands the command's flows to a flow page run modally. The family object near the end registers
 * the dialog factory and the describer. RegisterChangeFlowCommandTemplates must also run so that
 * the same dialog id has its control table.
 */
#include "editor/flow/change_flow_command.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_page.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "model/command.h"
#include "model/command_tables.h"

using namespace changeflowctl;

namespace {

cDialogTemplate ChangeFlowTable() {
    cCommandTable table("フローの変更");
    table.Combo(kOperation, "操作").Combo(kDeleteId, "削除ID").Button(kSetFlows, "フローの設定").OkCancel();
    return table.Table();
}

}  // namespace

cCmdChangeFlowDlg::cCmdChangeFlowDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    cSafeVector<int32_t>& params = Command().m_Params;
    BindCombo(kOperation, &params[0], kChangeFlowNames);
    BindCombo(kDeleteId, &params[1], kDeleteIdNames);
    BindButton(kSetFlows);
}

void cCmdChangeFlowDlg::UpdateControlStates() {
    const int operation = ComboData(kOperation);
    if (operation < 0 || operation > 2) return;  // an operation no row shows changes nothing
    // Operation 0 disables the ID and leaves the button on, 1 enables both, and 2 enables the ID
    // but disables the button.
    EnableId(kDeleteId, operation != 0);
    EnableId(kSetFlows, operation != 2);
}

void cCmdChangeFlowDlg::OnCommand(int id, int code) {
    // The click is taken only once the dialog is initialised and before it has finished. Otherwise
    // it falls through to the common command handling.
    if (id == kSetFlows && code == kNotifyClick && m_bReady && !Finished()) {
        cDialog::OnCommand(id, code);
        EditFlows();
        return;
    }
    cCommandDlg::OnCommand(id, code);
}

void cCmdChangeFlowDlg::EditFlows() {
    cFlowChangeEdit& handOver = EditorContext().EntryEdit().flowChange;
    cSafeVector<cEdFlow>& flows = Command().m_Flows;
    handOver.flows = &flows;
    handOver.operation = ComboData(kOperation);  // as shown, not yet stored
    handOver.id = ComboData(kDeleteId);
    if (flows.empty()) flows.PushBack(cEdFlow());
    // The page is modal over this dialog, which takes no input meanwhile
    // (disabling this window would disable the page, its child, too).
    RunFlowChangePage(this, m_pWindowManager);
    // Once the page returns, the shared state no longer points at this command's flows.
    handOver.flows = nullptr;
}

void DescribeCmdChangeFlow(std::string& text, const cEdCommand& command) {
    DescribeCmdHeadWithTime(text, command, 0);
}

namespace {

const cCommandFamily kChangeFlowCommand({{cCmdChangeFlowDlg::kDialogId, MakeCommandDlg<cCmdChangeFlowDlg>}},
                                        {{kCommandSetItem, itemcmd::ChangeFlow, DescribeCmdChangeFlow}});

}  // namespace

void RegisterChangeFlowCommandTemplates() {
    RegisterDialogTemplate(cCmdChangeFlowDlg::kDialogId, ChangeFlowTable());
}
