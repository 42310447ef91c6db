/*
 * Builds the three variable condition dialogs and their templates: one layout shared by the common
 * and stage scopes, whose variable combo depends on the scope, and a fixed one for character
 * variables. cScopeVarConditionDlg binds variable number, value and comparison to the condition
 * and handles its rename button before passing every command to the base. A rename rebuilds the
 * name list and combo, then calls AfterRename, which only the common dialog overrides.
 */
#include "editor/flow/variable_conditions.h"

#include "editor/flow/command_dialog.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/variable_names.h"
#include "model/condition.h"
#include "model/condition_tables.h"
#include "model/gval_info.h"

using namespace varcondctl;

namespace {

// varCombo is the scope's own combo ID, and the dialog binds that same ID; the rename button and
// value edit share their IDs across both scopes.
cDialogTemplate ScopeVarTable(const char* caption, uint16_t varCombo) {
    cCommandTable table(caption);
    table.Combo(varCombo, "変数", 24)
        .ButtonBeside(kRename, "_")
        .Value(kValue, kValueSpin, "が", 8)
        .Combo(condctl::kCompare, "")
        .OkCancel();
    return table.Table();
}

cDialogTemplate CharaVarTable() {
    cCommandTable table("キャラ変数条件");
    table.Combo(kCharaVar, "キャラ変数")
        .Value(kValue, kValueSpin, "が", 8)
        .Combo(condctl::kCompare, "")
        .OkCancel();
    return table.Table();
}

}  // namespace

cScopeVarConditionDlg::cScopeVarConditionDlg(uint16_t dialogId, int scope, uint16_t varCombo, cWindow* owner,
                                             cWindowManager* manager, const cConditionDlgParam& param)
    : cConditionDlg(dialogId, owner, manager, param), m_nScope(scope), m_nVarCombo(varCombo) {
    cEdCondition& condition = Condition();
    if (IsNewCondition()) condition.m_VarNumber = 1;
    // The list comes from the scope's variable names and is kept as a member so a rename can
    // rebuild it.
    MakeVarNameList(m_Names, *VariableNames(scope));
    BindCombo(varCombo, &condition.m_VarNumber, &m_Names, 1);
    BindButton(kRename);
    BindEdit(kValue, &condition.m_Value, -999999, 999999, kValueSpin);
    BindCombo(condctl::kCompare, &condition.m_Compare, kCompareNames);
}

void cScopeVarConditionDlg::OnCommand(int id, int code) {
    // Acts only on a click, only once the dialog is ready and before it finishes; the base
    // OnCommand runs afterwards in every case.
    if (id == kRename && code == kNotifyClick && m_bReady && !Finished()) {
        cSafeVector<cEdGValInfo>& names = *VariableNames(m_nScope);
        // Renames the variable the combo shows now; when the rename reports no change, list, combo
        // and file stay untouched.
        if (RenameVariable(this, names, ComboData(m_nVarCombo), RegisteredCtrl(kRename))) {
            // Names and combo are rebuilt before AfterRename, so the hook sees the new names.
            MakeVarNameList(m_Names, names);
            RefillCombo(m_nVarCombo);
            AfterRename();
        }
    }
    cConditionDlg::OnCommand(id, code);
}

cCommonVarConditionDlg::cCommonVarConditionDlg(cWindow* owner, cWindowManager* manager,
                                               const cConditionDlgParam& param)
    : cScopeVarConditionDlg(kDialogId, kCommonVarScope, kCommonVar, owner, manager, param) {}

void cCommonVarConditionDlg::AfterRename() { SaveCommonVarNames(); }

cStageVarConditionDlg::cStageVarConditionDlg(cWindow* owner, cWindowManager* manager,
                                             const cConditionDlgParam& param)
    : cScopeVarConditionDlg(kDialogId, kStageVarScope, kStageVar, owner, manager, param) {}

cCharaVarConditionDlg::cCharaVarConditionDlg(cWindow* owner, cWindowManager* manager,
                                             const cConditionDlgParam& param)
    : cConditionDlg(kDialogId, owner, manager, param) {
    cEdCondition& condition = Condition();
    if (IsNewCondition()) condition.m_VarNumber = 1;
    // The names come from a fixed table, so this dialog has no rename button.
    BindCombo(kCharaVar, &condition.m_VarNumber, kCharaVarNames, 1);
    BindEdit(kValue, &condition.m_Value, -999999, 999999, kValueSpin);
    BindCombo(condctl::kCompare, &condition.m_Compare, kCompareNames);
}

void RegisterVariableConditionTemplates() {
    RegisterDialogTemplate(cCommonVarConditionDlg::kDialogId, ScopeVarTable("コモン変数条件", kCommonVar));
    RegisterDialogTemplate(cStageVarConditionDlg::kDialogId, ScopeVarTable("ステージ変数条件", kStageVar));
    RegisterDialogTemplate(cCharaVarConditionDlg::kDialogId, CharaVarTable());
}
