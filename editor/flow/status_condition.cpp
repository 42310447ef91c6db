/*
 * Implements the status-condition dialog. The constructor binds both sides of the comparison to
 * the condition's fields, and UpdateControlStates enables each side's controls according to its
 * kind and refreshes the status lists from the chosen targets. A left status choice runs
 * LeftStatusStep, which gives the right-hand number edits that status's operand range, sets "％で指定"
 * from its percent flag, and records the status in m_Applied. UpdateControlStates reruns that step
 * whenever the shown status differs from m_Applied. The last left status is also kept in the
 * editor's flow memory across dialogs.
 */
#include "editor/flow/status_condition.h"

#include "editor/flow/command_dialog.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "model/condition.h"
#include "model/condition_tables.h"

using namespace statuscondctl;

namespace {

constexpr int kValueMin = -999999;
constexpr int kValueMax = 999999;
// TableOf gives this table for the system subject and 0 for every other subject.
constexpr int kSystemTable = 1;

// Each side lists its own controls, so the shared side helpers and the loop in UpdateControlStates
// can handle both sides alike.
const cStatusSide kLeft = {kLeftKind, 0, 1, kTarget, kStatus, kLeftScope, kVariable, kRename};
const cStatusSide kRight = {kRightKind, 2, 3, kRightTarget, kRightStatus, kRightScope, kRightVariable, kRightRename};

cDialogTemplate StatusTable() {
    cCommandTable table("ステータス条件");
    table.Group("左辺")
        .Combo(kLeftKind, "")
        .Combo(kTarget, "")
        .Combo(kStatus, "の", 16)
        .Combo(kLeftScope, "")
        .Combo(kVariable, "の", 24)
        .ButtonBeside(kRename, "_")
        .Text(cmdctl::kLabel, "が")
        .Combo(kCompare, "")
        .Group("右辺")
        .Combo(kRightKind, "")
        .Value(kValue, kValueSpin, "", 8)
        .Value(kRandomMin, kRandomMinSpin, "", 8)
        .ValueBeside(kRandomMax, kRandomMaxSpin, "～", 8)
        .Combo(kRightTarget, "")
        .Combo(kRightStatus, "の", 16)
        .Combo(kRightScope, "")
        .Combo(kRightVariable, "の", 24)
        .ButtonBeside(kRightRename, "_")
        .Check(kPercent, "％で指定")
        .OkCancel();
    return table.Table();
}

int TableOf(int subject) { return subject == kSubjectSystem ? kSystemTable : 0; }

}  // namespace

cStatusConditionDlg::cStatusConditionDlg(cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param)
    : cStatusSidesDlg(kDialogId, owner, manager, param) {
    cEdCondition& c = Condition();
    if (IsNewCondition()) {
        c.m_VarNumber = 1;
        c.m_RightVarNumber = 1;
    }
    MakeTargetNameList(m_TargetNames, true);
    MakeScopeNames();

    BindCombo(kLeftKind, &c.m_LeftKind, kStatusSideNames);
    BindCombo(kTarget, &c.m_Subject, &m_TargetNames);
    // The status list is chosen from the subject held when the dialog is built;
    // UpdateControlStates replaces it when the target changes.
    BindCombo(kStatus, &c.m_Index, StatusNamesOf(c.m_Subject));
    BindCombo(kLeftScope, &c.m_LeftVarKind, kVarKindNames);
    BindSideVariable(kLeft, &c.m_VarNumber, c.m_LeftKind, c.m_Subject, c.m_Index, c.m_LeftVarKind);
    BindButton(kRename);
    BindCombo(kCompare, &c.m_Compare, kCompareNames);
    BindCombo(kRightKind, &c.m_RightKind, kRightKindNames);
    BindEdit(kValue, &c.m_Value, kValueMin, kValueMax, kValueSpin);
    BindEdit(kRandomMin, &c.m_RandomMin, kValueMin, kValueMax, kRandomMinSpin);
    BindEdit(kRandomMax, &c.m_RandomMax, kValueMin, kValueMax, kRandomMaxSpin);
    BindCombo(kRightTarget, &c.m_RightSubject, &m_TargetNames);
    BindCombo(kRightStatus, &c.m_RightIndex, StatusNamesOf(c.m_RightSubject));
    BindCombo(kRightScope, &c.m_RightVarKind, kVarKindNames);
    BindSideVariable(kRight, &c.m_RightVarNumber, c.m_RightKind, c.m_RightSubject, c.m_RightIndex, c.m_RightVarKind);
    BindButton(kRightRename);
    BindCheck(kPercent, &c.m_Percent);
}

void cStatusConditionDlg::AfterDataShown() {
    // Runs once the bound values are shown, so ranges and the percent check match the loaded
    // status from the start.
    LeftStatusStep();
    RightStatusStep();
}

void cStatusConditionDlg::OnBoundCommand(int id) {
    // A status choice runs its side's step; every other bound control only updates the states.
    if (id == kStatus)
        LeftStatusStep();
    else if (id == kRightStatus)
        RightStatusStep();
    else
        UpdateControlStates();
}

void cStatusConditionDlg::OnCommand(int id, int code) {
    // m_bReady and Finished keep the rename buttons from acting during set-up or after the dialog
    // has ended; each call passes the other side as well.
    if (code == kNotifyClick && m_bReady && !Finished()) {
        if (id == kRename) RenameSideVariable(kLeft, kRight);
        if (id == kRightRename) RenameSideVariable(kRight, kLeft);
    }
    cStatusSidesDlg::OnCommand(id, code);
}

void cStatusConditionDlg::UpdateControlStates() {
    const int leftKind = ComboData(kLeftKind);
    // A left kind outside 0 and 1 leaves the enabling of these controls as it was.
    if (leftKind == 0 || leftKind == 1) {
        const bool status = leftKind == 0;
        EnableId(kTarget, status);
        EnableId(kStatus, status);
        EnableId(kLeftScope, !status);
        EnableId(kVariable, !status);
        EnableId(kRename, !status);
    }
    UpdateSideVariable(kLeft);
    for (const cStatusSide* side : {&kLeft, &kRight}) {
        // A target outside the list keeps the statuses shown.
        if (ComboRow(side->owner) >= 0) SetComboList(side->status, StatusNamesOf(ComboData(side->owner)));
    }
    const int rightKind = ComboData(kRightKind);
    // Kinds 0 to 3 are constant, random, status and variable; a kind outside that range leaves the
    // enabling unchanged.
    if (rightKind >= 0 && rightKind <= 3) {
        EnableId(kValue, rightKind == 0);
        EnableId(kRandomMin, rightKind == 1);
        EnableId(kRandomMax, rightKind == 1);
        EnableId(kRightTarget, rightKind == 2);
        EnableId(kRightStatus, rightKind == 2);
        EnableId(kRightScope, rightKind == 3);
    }
    UpdateSideVariable(kRight);
    // A switch of the target's table changes the status as surely as a choice in its list.
    if (leftKind == 0 && ShownStatus(kLeft) != m_Applied) LeftStatusStep();
}

cStatusChoice cStatusConditionDlg::ShownStatus(const cStatusSide& side) {
    cStatusChoice choice;
    const int row = ComboRow(side.status);
    // With no status row the result stays the default choice, which IsNone reports as none.
    if (row < 0) return choice;
    // When the target list has no row, the condition's stored subject decides which table the row
    // refers to.
    const int subject = ComboRow(side.owner) >= 0 ? ComboData(side.owner) : Condition().m_Subject;
    choice.table = TableOf(subject);
    choice.index = row;
    return choice;
}

void cStatusConditionDlg::LeftStatusStep() {
    // Does nothing unless the left side compares a status.
    if (ComboData(kLeftKind) != 0) return;
    UpdateSideVariable(kLeft);
    const cStatusChoice shown = ShownStatus(kLeft);
    // Recorded before the info lookup, so a status without info is still recorded as applied and
    // UpdateControlStates does not rerun the step for it.
    m_Applied = shown;
    const cStatusInfo* info =
        shown.IsNone() ? nullptr : StatusInfo(shown.table == kSystemTable ? kSubjectSystem : kSubjectSelf, shown.index);
    if (info) {
        const int rightKind = ComboData(kRightKind);
        // Only the edits of the current right-hand kind get the range; kinds 2 and 3 leave all
        // three edits unchanged.
        if (rightKind == 0) SetEditRange(kValue, info->operandMin, info->operandMax);
        if (rightKind == 1) {
            SetEditRange(kRandomMin, info->operandMin, info->operandMax);
            SetEditRange(kRandomMax, info->operandMin, info->operandMax);
        }
        EnableId(kPercent, info->percentInCondition);
        // A status without the percent flag also loses any tick, so a disabled box never stays
        // checked.
        if (!info->percentInCondition) SetIdCheck(kPercent, 0);
    }
    // During set-up the range and percent flag are applied, but the flow memory is neither
    // compared nor updated.
    if (!m_bReady) return;
    cStatusChoice& remembered = EditorContext().FlowMemory().conditionLeftStatus;
    // For example, with A remembered and B shown, the three edits are rechecked against B's range
    // and B becomes the remembered status; nothing is rechecked when nothing was remembered.
    if (!remembered.IsNone() && remembered != shown)
        for (uint16_t id : {kValue, kRandomMin, kRandomMax}) RecheckEdit(id);
    remembered = shown;
}

void cStatusConditionDlg::RightStatusStep() {
    // Acts only when the right side compares a status; it then refreshes that side's variable
    // controls.
    if (ComboData(kRightKind) != 2) return;
    UpdateSideVariable(kRight);
}

void RegisterStatusConditionTemplates() {
    RegisterDialogTemplate(cStatusConditionDlg::kDialogId, StatusTable());
}
