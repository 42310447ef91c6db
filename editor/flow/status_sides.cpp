/*
 * Shared logic for the two-sided status dialogs, layered over either the condition or the command
 * dialog base. It keeps the common and stage variable name lists and binds and updates each side's
 * variable combo. The combo shows character variables for a character's "キャラ変数" status, the
 * scope's names for a variable side, and is disabled otherwise. Renaming updates the project's
 * names and refreshes the other side when it shows the same scope.
 */
#include "editor/flow/status_sides.h"

#include "editor/flow/command_dialog.h"
#include "editor/flow/condition_dialog.h"
#include "editor/shell/variable_names.h"
#include "lib/message_box.h"
#include "model/condition_tables.h"
#include "model/gval_info.h"

const char* const* StatusNamesOf(int owner) {
    return owner == kSubjectSystem ? kSystemStatusNames : kCharaStatusNames;
}

template <class Base>
bool cStatusSidesDlg<Base>::IsCharaVariable(const cStatusSide& side, int kind, int owner, int status) {
    // A side edits a character variable only when its kind reads a status, the owner is not the
    // system and the status is "キャラ変数".
    return kind == side.statusKind && owner != kSubjectSystem && status == kCharaStatusVariable;
}

template <class Base>
void cStatusSidesDlg<Base>::MakeScopeNames() {
    MakeVarNameList(m_CommonNames, *VariableNames(kCommonVarScope));
    MakeVarNameList(m_StageNames, *VariableNames(kStageVarScope));
}

template <class Base>
const cTextList* cStatusSidesDlg<Base>::ScopeNames(int scope) const {
    // Any scope other than stage gets the common names.
    return scope == kStageVarScope ? &m_StageNames : &m_CommonNames;
}

template <class Base>
template <class T>
void cStatusSidesDlg<Base>::BindSideVariable(const cStatusSide& side, T* field, int kind, int owner, int status,
                                             int scope) {
    if (IsCharaVariable(side, kind, owner, status))
        this->BindCombo(side.variable, field, kCharaVarNames, 1);
    else
        this->BindCombo(side.variable, field, ScopeNames(scope), 1);
}

template <class Base>
void cStatusSidesDlg<Base>::UpdateSideVariable(const cStatusSide& side) {
    const int kind = this->ComboData(side.kind);
    // The status row is compared, because status lists start at entry 0.
    if (IsCharaVariable(side, kind, this->ComboData(side.owner), this->ComboRow(side.status))) {
        this->EnableId(side.variable, true);
        this->EnableId(side.rename, false);
        this->SetComboList(side.variable, kCharaVarNames);
        return;
    }
    // A side that reads neither a character variable nor a variable disables both controls.
    if (kind != side.variableKind) {
        this->EnableId(side.variable, false);
        this->EnableId(side.rename, false);
        return;
    }
    this->EnableId(side.variable, true);
    this->EnableId(side.rename, true);
    // Another scope (from a file) leaves the list as it is.
    const int scope = this->ComboData(side.scope);
    // The rename button stays enabled even when the scope is unknown.
    if (scope == kCommonVarScope || scope == kStageVarScope) this->SetComboList(side.variable, ScopeNames(scope));
}

template <class Base>
void cStatusSidesDlg<Base>::RenameSideVariable(const cStatusSide& side, const cStatusSide& otherSide) {
    const int scope = this->ComboData(side.scope);
    cSafeVector<cEdGValInfo>* names = VariableNames(scope);
    // No variable chosen, or a scope without a project name list, only beeps.
    if (this->ComboData(side.variable) < 1 || !names) {
        MessageBeep();
        return;
    }
    // Renaming applies only on a side that reads a variable.
    if (this->ComboData(side.kind) != side.variableKind) return;
    cTextList& texts = scope == kStageVarScope ? m_StageNames : m_CommonNames;
    // If the rename does not happen, the other side is left untouched.
    if (!this->RenameChosenVariable(side.variable, side.rename, texts, *names)) return;
    // The other side shows the new name too when it lists the same scope (a
    // value without a row, from a file, stays as it is).
    if (this->ComboData(otherSide.kind) == otherSide.variableKind && this->ComboData(otherSide.scope) == scope &&
        this->ComboRow(otherSide.variable) >= 0)
        this->RefillCombo(otherSide.variable);
}

// Explicit instantiations: condition dialogs bind int16_t fields and command dialogs bind int32_t
// fields.
template class cStatusSidesDlg<cConditionDlg>;
template void cStatusSidesDlg<cConditionDlg>::BindSideVariable(const cStatusSide&, int16_t*, int, int, int, int);
template class cStatusSidesDlg<cCommandDlg>;
template void cStatusSidesDlg<cCommandDlg>::BindSideVariable(const cStatusSide&, int32_t*, int, int, int, int);
