/*
 * Builds the dialog layouts, the dialogs and the one-line descriptions for two commands. Kind 22
 * is a status or variable computed from an operand; kind 23 sets a character or system state. The
 * kind 22 dialog binds its 18 parameters to controls and uses cStatusSidesDlg to switch each
 * side's variable list between character variables and a scope's names. OnLeftStatusChanged
 * narrows the operand ranges and enables the percentage controls and the bar for the left status;
 * m_Applied records which status was applied, so UpdateControlStates can re-apply after an owner
 * or kind switch. The kind 23 dialog rebuilds its value list from the chosen state.
 * kStatusOperations links both dialogs and both describers to their command kinds.
 */
#include "editor/flow/status_operation.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/condition_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"

using namespace statusopctl;
namespace op2 = statusop2ctl;

namespace {

// The operand edits start with this range until a left status narrows it.
constexpr int kValueMin = -999999;
constexpr int kValueMax = 999999;
// The table number a cStatusChoice gives a system status; character statuses use 0.
constexpr int kSystemTable = 1;
const char* const kNoRows[] = {""};

// Parameters of kind 22.
enum : int {
    // These are indices into m_Params, in stored order, and match the parameter numbers in the
    // header.
    kpLeftKind = 0,
    kpLeftScope,
    kpLeftVariable,
    kpOwner,
    kpStatus,
    kpOperator,
    kpOperandKind,
    kpConstant,
    kpRandomMin,
    kpRandomMax,
    kpOperandScope,
    kpOperandVariable,
    kpOperandOwner,
    kpOperandStatus,
    kpPercent,
    kpPercentMode,
    kpBar,
    kpInvincible,
};
// Operand kinds.
constexpr int kByConstant = 0;
// Values of the operand kind combo, in its list order.
constexpr int kByRandom = 1;
constexpr int kByStatus = 2;
constexpr int kByVariable = 3;

// Left side: kind 0 reads a status and kind 1 a variable. The fields follow cStatusSide: owner,
// status, scope, variable, rename.
const cStatusSide kLeft = {kLeftKind, 0, 1, kOwner, kStatus, kLeftScope, kVariable, kRename};
// Right side: operand kind 2 reads a status and kind 3 a variable.
const cStatusSide kRight = {kOperandKind,   kByStatus,     kByVariable,      kOperandOwner,
                            kOperandStatus, kOperandScope, kOperandVariable, kOperandRename};

cDialogTemplate StatusOperationTable() {
    cCommandTable table("ステータスの操作");
    table.Group("左辺")
        .Combo(kLeftKind, "")
        .Combo(kOwner, "")
        .Combo(kStatus, "の", 16)
        .Combo(kLeftScope, "")
        .Combo(kVariable, "の", 24)
        .ButtonBeside(kRename, "_")
        .Check(kBar, "キャラの頭上にバーを表示")
        .Check(kInvincible, "対象キャラ（左辺）が無敵なら無効")
        .Loose()
        .Combo(kOperator, "を")
        .Group("右辺")
        .Combo(kOperandKind, "")
        .Value(kConstant, kConstantSpin, "", 8)
        .Value(kRandomMin, kRandomMinSpin, "", 8)
        .ValueBeside(kRandomMax, kRandomMaxSpin, "～", 8)
        .Combo(kOperandOwner, "")
        .Combo(kOperandStatus, "の", 16)
        .Combo(kOperandScope, "")
        .Combo(kOperandVariable, "の", 24)
        .ButtonBeside(kOperandRename, "_")
        .Check(kPercent, "％で指定")
        .ComboBeside(kPercentMode)
        .OkCancel();
    return table.Table();
}

cDialogTemplate StatusOperation2Table() {
    cCommandTable table("ステータスの操作2");
    table.Combo(op2::kOwner, "")
        .Combo(op2::kState, "の", 24)
        .Combo(op2::kValue, "を", 28)
        .TextBeside(cmdctl::kLabel, "にする")
        .Text(cmdctl::kLabel, "※「飛行」の変更は主人公のみ有効")
        .OkCancel();
    return table.Table();
}

// The system subject is excluded, so options tied to characters stay off for it.
bool IsCharacter(int owner) { return owner == kSubjectSelf || owner == kSubjectTarget; }

// Unlike kind 5, the character state list here includes entry 0, so a new command's state 0 has a
// row.
const char* const* StateNames(int owner) { return owner == kSubjectSystem ? kSystemFlagNames : kCharaFlagNames; }

}  // namespace

// ---- kind 22

cCmdStatusOperationDlg::cCmdStatusOperationDlg(const cCommandDlgArgs& args) : cStatusSidesDlg(args) {
    RunNewCommandAtOnce();
    cSafeVector<int32_t>& p = Command().m_Params;
    // Variable lists start at 1, so a new command points both sides at variable 1.
    if (IsNewCommand()) {
        p[kpLeftVariable] = 1;
        p[kpOperandVariable] = 1;
        p[kpBar] = 1;
    }
    // Must run before BindSideVariable, because the scope lists it fills are what that call binds.
    MakeScopeNames();

    BindCombo(kLeftKind, &p[kpLeftKind], kStatusSideNames);
    BindCombo(kOwner, &p[kpOwner], kSubjectNames);
    // The status list follows the stored owner; UpdateControlStates swaps it when the owner combo
    // changes.
    BindCombo(kStatus, &p[kpStatus], StatusNamesOf(p[kpOwner]));
    BindCombo(kLeftScope, &p[kpLeftScope], kVarKindNames);
    BindSideVariable(kLeft, &p[kpLeftVariable], p[kpLeftKind], p[kpOwner], p[kpStatus], p[kpLeftScope]);
    BindButton(kRename);
    BindCheck(kBar, &p[kpBar]);
    BindCheck(kInvincible, &p[kpInvincible]);
    BindCombo(kOperator, &p[kpOperator], kStatusOperatorNames);
    BindCombo(kOperandKind, &p[kpOperandKind], kRightKindNames);
    // The range is ±999999 here; OnLeftStatusChanged narrows it once the left status is known.
    BindEdit(kConstant, &p[kpConstant], kValueMin, kValueMax, kConstantSpin);
    BindEdit(kRandomMin, &p[kpRandomMin], kValueMin, kValueMax, kRandomMinSpin);
    BindEdit(kRandomMax, &p[kpRandomMax], kValueMin, kValueMax, kRandomMaxSpin);
    BindCombo(kOperandOwner, &p[kpOperandOwner], kSubjectNames);
    BindCombo(kOperandStatus, &p[kpOperandStatus], StatusNamesOf(p[kpOperandOwner]));
    BindCombo(kOperandScope, &p[kpOperandScope], kVarKindNames);
    BindSideVariable(kRight, &p[kpOperandVariable], p[kpOperandKind], p[kpOperandOwner], p[kpOperandStatus],
                     p[kpOperandScope]);
    BindButton(kOperandRename);
    BindCheck(kPercent, &p[kpPercent]);
    BindCombo(kPercentMode, &p[kpPercentMode], kCalcModeNames);
}

void cCmdStatusOperationDlg::AfterDataShown() {
    // Both sides are recomputed from the controls as shown, not from the stored parameters.
    OnLeftStatusChanged();
    OnOperandStatusChanged();
}

void cCmdStatusOperationDlg::OnBoundCommand(int id) {
    // A status change goes to its side's handler. Anything else refreshes the whole dialog.
    if (id == kStatus)
        OnLeftStatusChanged();
    else if (id == kOperandStatus)
        OnOperandStatusChanged();
    else
        UpdateControlStates();
}

void cCmdStatusOperationDlg::OnCommand(int id, int code) {
    // Rename clicks count only while the dialog is ready and not finished. The base class still
    // receives every command.
    if (code == kNotifyClick && m_bReady && !Finished()) {
        // The other side is passed along so it can show the new name if it lists the same scope.
        if (id == kRename) RenameSideVariable(kLeft, kRight);
        if (id == kOperandRename) RenameSideVariable(kRight, kLeft);
    }
    cStatusSidesDlg::OnCommand(id, code);
}

void cCmdStatusOperationDlg::UpdateControlStates() {
    const int leftKind = ComboData(kLeftKind);
    // A left kind outside 0 and 1, read from a file, leaves the enabled states as they were.
    if (leftKind == 0 || leftKind == 1) {
        EnableId(kOwner, leftKind == 0);
        EnableId(kStatus, leftKind == 0);
        EnableId(kLeftScope, leftKind == 1);
    }
    UpdateSideVariable(kLeft);
    // An owner outside the list (from a file) keeps the statuses shown.
    if (leftKind == 0 && ComboRow(kOwner) >= 0) SetComboList(kStatus, StatusNamesOf(ComboData(kOwner)));
    const int operandKind = ComboData(kOperandKind);
    if (operandKind == kByStatus && ComboRow(kOperandOwner) >= 0)
        SetComboList(kOperandStatus, StatusNamesOf(ComboData(kOperandOwner)));
    // Invincibility applies only to a status of self or target.
    EnableId(kInvincible, leftKind == 0 && IsCharacter(ComboData(kOwner)));
    // An operand kind outside the four known kinds leaves the operand controls as they were.
    if (operandKind >= kByConstant && operandKind <= kByVariable) {
        EnableId(kConstant, operandKind == kByConstant);
        EnableId(kRandomMin, operandKind == kByRandom);
        EnableId(kRandomMax, operandKind == kByRandom);
        EnableId(kOperandOwner, operandKind == kByStatus);
        EnableId(kOperandStatus, operandKind == kByStatus);
        EnableId(kOperandScope, operandKind == kByVariable);
    }
    UpdateSideVariable(kRight);
    // A switch of the owner's table (or of the left kind) changes the left
    // status as surely as a choice in its list.
    if (ShownLeftStatus() != m_Applied) OnLeftStatusChanged();
}

cStatusChoice cCmdStatusOperationDlg::ShownLeftStatus() {
    cStatusChoice choice;
    const int row = ComboRow(kStatus);
    // No status is returned when the left side reads a variable or the status combo has no row.
    if (ComboData(kLeftKind) != 0 || row < 0) return choice;
    // An owner with no row falls back to the stored parameter.
    const int owner = ComboRow(kOwner) >= 0 ? ComboData(kOwner) : CommandParam(Command(), kpOwner);
    choice.table = owner == kSubjectSystem ? kSystemTable : 0;
    // The row is used as the status index, because status lists start at entry 0.
    choice.index = row;
    return choice;
}

void cCmdStatusOperationDlg::OnLeftStatusChanged() {
    // A variable left side disables the bar and the percentage mode and clears m_Applied.
    if (ComboData(kLeftKind) != 0) {
        EnableId(kBar, false);
        EnableId(kPercentMode, false);
        m_Applied = cStatusChoice();
        return;
    }
    UpdateSideVariable(kLeft);
    const cStatusChoice shown = ShownLeftStatus();
    // Set before the updates below, so UpdateControlStates sees no difference on its next check.
    m_Applied = shown;
    // A system status takes the system table's ranges ("時間" -999..999).
    const cStatusInfo* info =
        shown.IsNone() ? nullptr : StatusInfo(shown.table == kSystemTable ? kSubjectSystem : kSubjectSelf, shown.index);
    if (info) {
        const int operandKind = ComboData(kOperandKind);
        // Only the edits used by the current operand kind get the new range.
        if (operandKind == kByConstant) SetEditRange(kConstant, info->operandMin, info->operandMax);
        if (operandKind == kByRandom) {
            SetEditRange(kRandomMin, info->operandMin, info->operandMax);
            SetEditRange(kRandomMax, info->operandMin, info->operandMax);
        }
        // HP and SP of a character give their percentage through the mode list.
        const bool hpOrSp = shown.table != kSystemTable && IsCharacter(ComboData(kOwner)) &&
                            (shown.index == cstat::Hp || shown.index == cstat::Sp);
        // Character HP and SP use the mode list instead of "％で指定", and only they enable the bar.
        EnableId(kPercent, !hpOrSp && info->percentInCommand);
        EnableId(kPercentMode, hpOrSp);
        EnableId(kBar, hpOrSp);
    }
    // Before the dialog is ready, the shared memory is neither compared nor updated.
    if (!m_bReady) return;
    cStatusChoice& remembered = EditorContext().FlowMemory().operationLeftStatus;
    // The left status is remembered across dialogs. When it differs from the last one remembered,
    // the three operand edits are re-checked against their new ranges. With nothing remembered
    // yet, there is no re-check.
    if (!remembered.IsNone() && remembered != shown)
        for (uint16_t id : {kConstant, kRandomMin, kRandomMax}) RecheckEdit(id);
    remembered = shown;
}

void cCmdStatusOperationDlg::OnOperandStatusChanged() {
    // Only a status operand has a variable list that depends on the status.
    if (ComboData(kOperandKind) != kByStatus) return;
    UpdateSideVariable(kRight);
}

// ---- kind 23

cCmdStatusOperation2Dlg::cCmdStatusOperation2Dlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    RunNewCommandAtOnce();
    cSafeVector<int32_t>& p = Command().m_Params;
    // Parameter 0 is the owner, 1 is the state and 2 is the value.
    BindCombo(op2::kOwner, &p[0], kSubjectNames);
    BindCombo(op2::kState, &p[1], StateNames(p[0]));
    const cStatusFlagInfo* state = StatusFlagInfo(p[0], p[1]);
    // Values are stored from the state's minimum; without state info, the single empty row is
    // bound.
    BindCombo(op2::kValue, &p[2], state ? state->options : kNoRows, state ? state->min : 0);
}

void cCmdStatusOperation2Dlg::AfterDataShown() { UpdateValueList(); }

void cCmdStatusOperation2Dlg::OnBoundCommand(int id) {
    if (id == op2::kState)
        UpdateValueList();
    else
        UpdateControlStates();
}

void cCmdStatusOperation2Dlg::UpdateControlStates() {
    // Another owner (from a file) leaves both lists.
    if (ComboRow(op2::kOwner) < 0) return;
    SetComboList(op2::kState, StateNames(ComboData(op2::kOwner)));
    UpdateValueList();
}

void cCmdStatusOperation2Dlg::UpdateValueList() {
    // Without rows for both owner and state, the value list stays as it is.
    if (ComboRow(op2::kOwner) < 0 || ComboRow(op2::kState) < 0) return;
    const cStatusFlagInfo* state = StatusFlagInfo(ComboData(op2::kOwner), ComboData(op2::kState));
    if (!state) return;
    SetComboList(op2::kValue, state->options, state->min);
    // A value below the state's minimum (from a file) shows the first value;
    // the command takes it only when OK stores. One above the maximum shows
    // no value and is kept unless the user chooses one.
    auto* value = FindCtrl(m_Combos32, op2::kValue);
    if (value && ComboRow(op2::kValue) < 0 && CommandParam(Command(), 2) < state->min)
        value->m_Ctrl.SetCurSel(state->min);
}

// ---- descriptions

namespace {

// The owner's name from kSubjectNames is passed along with its number, status and character
// variable.
std::string OwnerSide(int owner, int status, int charaVariable) {
    return DescribeStatusSide(NameAt(kSubjectNames, owner), owner, status, charaVariable);
}

void AppendLeftSide(std::string& line, const cEdCommand& command) {
    const int owner = CommandParam(command, kpOwner);
    const int status = CommandParam(command, kpStatus);
    switch (CommandParam(command, kpLeftKind)) {
        // A status left side is written only for self, target or the system. A character variable
        // status is followed by "を" without a space.
        case 0:
            if (IsCharacter(owner))
                line += OwnerSide(owner, status, CommandParam(command, kpLeftVariable)) +
                        (status == kCharaStatusVariable ? "を" : " を");
            else if (owner == kSubjectSystem)
                line += OwnerSide(owner, status, 0) + " を";
            break;
        // A variable left side reads « 「scope variable」を».
        case 1:
            line += " 「" +
                    DescribeVariable(CommandParam(command, kpLeftScope), CommandParam(command, kpLeftVariable)) +
                    "」を";
            break;
        // An unknown kind adds no left side.
        default: break;
    }
}

void AppendOperand(std::string& line, const cEdCommand& command) {
    switch (CommandParam(command, kpOperandKind)) {
        case kByConstant: line += " " + std::to_string(CommandParam(command, kpConstant)); break;
        // A random operand reads as "min～max", for example « 5～20».
        case kByRandom:
            line += " " + std::to_string(CommandParam(command, kpRandomMin)) + "～" +
                    std::to_string(CommandParam(command, kpRandomMax));
            break;
        case kByStatus:
            line += OwnerSide(CommandParam(command, kpOperandOwner), CommandParam(command, kpOperandStatus),
                              CommandParam(command, kpOperandVariable));
            break;
        case kByVariable:
            line += " 「" +
                    DescribeVariable(CommandParam(command, kpOperandScope), CommandParam(command, kpOperandVariable)) +
                    "」";
            break;
        default: break;
    }
}

}  // namespace

// The line is the head with time 0, the left side, the operator name, the operand, and "%" when
// parameter 14 is set.
void DescribeCmdStatusOperation(std::string& text, const cEdCommand& command) {
    std::string line;
    DescribeCmdHeadWithTime(line, command, 0);
    AppendLeftSide(line, command);
    AppendOptionName(line, kStatusOperatorNames, CommandParam(command, kpOperator));
    AppendOperand(line, command);
    if (CommandParam(command, kpPercent)) line += "%";
    text += line;
}

void DescribeCmdStatusOperation2(std::string& text, const cEdCommand& command) {
    std::string line;
    DescribeCmdHeadWithTime(line, command, 0);
    const int owner = CommandParam(command, 0);
    const cStatusFlagInfo* state = StatusFlagInfo(owner, CommandParam(command, 1));
    const std::string name = state ? state->label : "";
    // The value's name is looked up by value minus minimum. For example, minimum 1 and value 3
    // give options[2].
    const std::string value = state ? NameAt(state->options, CommandParam(command, 2) - state->min) : "";
    // Owners other than self, target or the system add nothing after the head.
    if (IsCharacter(owner))
        line += std::string(" ") + NameAt(kSubjectNames, owner) + " の " + name + " を " + value + " にする";
    else if (owner == kSubjectSystem)
        line += " " + name + " を " + value + " にする";
    text += line;
}

namespace {

// Links each dialog id to its factory and each command kind to its describer, both under
// kCommandSetChara.
const cCommandFamily kStatusOperations(
    {{cCmdStatusOperationDlg::kDialogId, MakeCommandDlg<cCmdStatusOperationDlg>},
     {cCmdStatusOperation2Dlg::kDialogId, MakeCommandDlg<cCmdStatusOperation2Dlg>}},
    {{kCommandSetChara, cmd::StatusOperation, DescribeCmdStatusOperation},
     {kCommandSetChara, cmd::StatusOperation2, DescribeCmdStatusOperation2}});

}  // namespace

// Stores each layout under the id its dialog uses.
void RegisterStatusOperationTemplates() {
    RegisterDialogTemplate(cCmdStatusOperationDlg::kDialogId, StatusOperationTable());
    RegisterDialogTemplate(cCmdStatusOperation2Dlg::kDialogId, StatusOperation2Table());
}
