#include "editor/flow/status_condition.h"

#include "editor/flow/command_dialog.h"
#include "editor/flow/variable_names.h"
#include "editor/shell/editor_context.h"
#include "lib/message_box.h"
#include "model/condition.h"
#include "model/condition_tables.h"
#include "model/gval_info.h"

using namespace statuscondctl;

namespace {

constexpr int kValueMin = -999999;
constexpr int kValueMax = 999999;
constexpr int kSystemTable = 1;

const cStatusConditionDlg::cSide kLeft = {kLeftKind, 0, 1, kTarget, kStatus, kLeftScope, kVariable, kRename};
const cStatusConditionDlg::cSide kRight = {kRightKind, 2, 3, kRightTarget, kRightStatus, kRightScope, kRightVariable,
                                           kRightRename};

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
    : cConditionDlg(kDialogId, owner, manager, param) {
    SetTemplate(StatusTable());
    cEdCondition& c = Condition();
    if (IsNewCondition()) {
        c.m_VarNumber = 1;
        c.m_RightVarNumber = 1;
    }
    MakeTargetNameList(m_TargetNames, true);
    MakeVarNameList(m_CommonNames, *VariableNames(kCommonVarScope));
    MakeVarNameList(m_StageNames, *VariableNames(kStageVarScope));

    BindCombo(kLeftKind, &c.m_LeftKind, kStatusSideNames);
    BindCombo(kTarget, &c.m_Subject, &m_TargetNames);
    BindCombo(kStatus, &c.m_Index, StatusNames(c.m_Subject));
    BindCombo(kLeftScope, &c.m_LeftVarKind, kVarKindNames);
    BindVariable(kLeft, &c.m_VarNumber, IsCharaVariable(kLeft, c.m_LeftKind, c.m_Subject, c.m_Index), c.m_LeftVarKind);
    BindButton(kRename);
    BindCombo(kCompare, &c.m_Compare, kCompareNames);
    BindCombo(kRightKind, &c.m_RightKind, kRightKindNames);
    BindEdit(kValue, &c.m_Value, kValueMin, kValueMax, kValueSpin);
    BindEdit(kRandomMin, &c.m_RandomMin, kValueMin, kValueMax, kRandomMinSpin);
    BindEdit(kRandomMax, &c.m_RandomMax, kValueMin, kValueMax, kRandomMaxSpin);
    BindCombo(kRightTarget, &c.m_RightSubject, &m_TargetNames);
    BindCombo(kRightStatus, &c.m_RightIndex, StatusNames(c.m_RightSubject));
    BindCombo(kRightScope, &c.m_RightVarKind, kVarKindNames);
    BindVariable(kRight, &c.m_RightVarNumber, IsCharaVariable(kRight, c.m_RightKind, c.m_RightSubject, c.m_RightIndex),
                 c.m_RightVarKind);
    BindButton(kRightRename);
    BindCheck(kPercent, &c.m_Percent);
}

bool cStatusConditionDlg::IsCharaVariable(const cSide& side, int operand, int subject, int status) {
    return operand == side.statusOperand && subject != kSubjectSystem && status == kCharaStatusVariable;
}

void cStatusConditionDlg::BindVariable(const cSide& side, int16_t* field, bool charaVariable, int scope) {
    if (charaVariable)
        BindCombo(side.variable, field, kCharaVarNames, 1);
    else
        BindCombo(side.variable, field, ScopeNames(scope), 1);
}

const cTextList* cStatusConditionDlg::ScopeNames(int scope) const {
    return scope == kStageVarScope ? &m_StageNames : &m_CommonNames;
}

const char* const* cStatusConditionDlg::StatusNames(int subject) const {
    return subject == kSubjectSystem ? kSystemStatusNames : kCharaStatusNames;
}

void cStatusConditionDlg::AfterDataShown() {
    LeftStatusStep();
    RightStatusStep();
}

void cStatusConditionDlg::OnBoundCommand(int id) {
    if (id == kStatus)
        LeftStatusStep();
    else if (id == kRightStatus)
        RightStatusStep();
    else
        UpdateControlStates();
}

void cStatusConditionDlg::OnCommand(int id, int code) {
    if (code == kNotifyClick && m_bReady && !Finished()) {
        if (id == kRename) Rename(kLeft);
        if (id == kRightRename) Rename(kRight);
    }
    cConditionDlg::OnCommand(id, code);
}

void cStatusConditionDlg::UpdateControlStates() {
    const int leftKind = ComboData(kLeftKind);
    if (leftKind == 0 || leftKind == 1) {
        const bool status = leftKind == 0;
        EnableId(kTarget, status);
        EnableId(kStatus, status);
        EnableId(kLeftScope, !status);
        EnableId(kVariable, !status);
        EnableId(kRename, !status);
    }
    UpdateVariableRule(kLeft);
    for (const cSide* side : {&kLeft, &kRight}) {
        // A target outside the list keeps the statuses shown.
        if (ComboRow(side->target) >= 0) SetComboList(side->status, StatusNames(ComboData(side->target)));
    }
    const int rightKind = ComboData(kRightKind);
    if (rightKind >= 0 && rightKind <= 3) {
        EnableId(kValue, rightKind == 0);
        EnableId(kRandomMin, rightKind == 1);
        EnableId(kRandomMax, rightKind == 1);
        EnableId(kRightTarget, rightKind == 2);
        EnableId(kRightStatus, rightKind == 2);
        EnableId(kRightScope, rightKind == 3);
    }
    UpdateVariableRule(kRight);
    // A switch of the target's table changes the status as surely as a choice in its list.
    if (leftKind == 0 && ShownStatus(kLeft) != m_Applied) LeftStatusStep();
}

void cStatusConditionDlg::UpdateVariableRule(const cSide& side) {
    const int operand = ComboData(side.operand);
    if (IsCharaVariable(side, operand, ComboData(side.target), ComboRow(side.status))) {
        EnableId(side.variable, true);
        EnableId(side.rename, false);
        SetComboList(side.variable, kCharaVarNames);
        return;
    }
    if (operand != side.varOperand) {
        EnableId(side.variable, false);
        EnableId(side.rename, false);
        return;
    }
    EnableId(side.variable, true);
    EnableId(side.rename, true);
    // Another scope (from a file) leaves the list as it is.
    const int scope = ComboData(side.scope);
    if (scope == kCommonVarScope || scope == kStageVarScope) SetComboList(side.variable, ScopeNames(scope));
}

cStatusChoice cStatusConditionDlg::ShownStatus(const cSide& side) {
    cStatusChoice choice;
    const int row = ComboRow(side.status);
    if (row < 0) return choice;
    const int subject = ComboRow(side.target) >= 0 ? ComboData(side.target) : Condition().m_Subject;
    choice.table = TableOf(subject);
    choice.index = row;
    return choice;
}

void cStatusConditionDlg::LeftStatusStep() {
    if (ComboData(kLeftKind) != 0) return;
    UpdateVariableRule(kLeft);
    const cStatusChoice shown = ShownStatus(kLeft);
    m_Applied = shown;
    const cStatusInfo* info =
        shown.IsNone() ? nullptr : StatusInfo(shown.table == kSystemTable ? kSubjectSystem : kSubjectSelf, shown.index);
    if (info) {
        const int rightKind = ComboData(kRightKind);
        if (rightKind == 0) SetEditRange(kValue, info->operandMin, info->operandMax);
        if (rightKind == 1) {
            SetEditRange(kRandomMin, info->operandMin, info->operandMax);
            SetEditRange(kRandomMax, info->operandMin, info->operandMax);
        }
        EnableId(kPercent, info->percentInCondition);
        if (!info->percentInCondition) SetIdCheck(kPercent, 0);
    }
    if (!m_bReady) return;
    cStatusChoice& remembered = EditorContext().FlowMemory().conditionLeftStatus;
    if (!remembered.IsNone() && remembered != shown)
        for (uint16_t id : {kValue, kRandomMin, kRandomMax}) RecheckEdit(id);
    remembered = shown;
}

void cStatusConditionDlg::RightStatusStep() {
    if (ComboData(kRightKind) != 2) return;
    UpdateVariableRule(kRight);
}

void cStatusConditionDlg::Rename(const cSide& side) {
    cSafeVector<cEdGValInfo>* names = VariableNames(ComboData(side.scope));
    if (!names) {
        MessageBeep();
        return;
    }
    cTextList& texts = ComboData(side.scope) == kStageVarScope ? m_StageNames : m_CommonNames;
    RenameChosenVariable(side.variable, side.rename, texts, *names);
}
