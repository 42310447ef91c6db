#pragma once
// What the dialogs that read like "owner の status" or "scope の variable"
// on each of their sides share: the status condition (269) and the status
// operation command (215). A side has a kind list (one kind reads a status,
// another a variable), an owner with its status list, a scope and a
// variable list with its rename button "_". The variable list shows the
// character variables for a character's status "キャラ変数", the scope's
// names when the side reads a variable, and is disabled otherwise.
#include <cstdint>

#include "editor/shell/dialog_helpers.h"

// The controls of one side.
struct cStatusSide {
    uint16_t kind;     // the side's kind list
    int statusKind;    // the kind that reads a status
    int variableKind;  // the kind that reads a variable
    uint16_t owner, status, scope, variable, rename;
};

// The status list of an owner: the system's for "システム", else the character's.
const char* const* StatusNamesOf(int owner);

// Over the dialog base of the kind (a condition or a command dialog).
template <class Base>
class cStatusSidesDlg : public Base {
public:
    using Base::Base;

protected:
    // Whether a side with these values edits a character variable.
    static bool IsCharaVariable(const cStatusSide& side, int kind, int owner, int status);
    // The common and stage variable names, built again from the project's lists.
    void MakeScopeNames();
    const cTextList* ScopeNames(int scope) const;
    // Binds the side's variable list (from variable 1) to the field: the
    // character variables or the scope's names by the stored values.
    template <class T>
    void BindSideVariable(const cStatusSide& side, T* field, int kind, int owner, int status, int scope);
    // The side's variable list and button by the controls as they stand.
    void UpdateSideVariable(const cStatusSide& side);
    // "_": renames the variable chosen on a side that reads a variable and
    // shows the new name in both sides' lists. No variable chosen beeps.
    void RenameSideVariable(const cStatusSide& side, const cStatusSide& otherSide);

    cTextList m_CommonNames;
    cTextList m_StageNames;
};
