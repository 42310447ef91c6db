#pragma once
// What the dialogs that name common and stage variables share (the variable
// conditions, the status condition and the status operation): the name list
// of a scope and the rename through the string input.
#include <cstdint>

#include "editor/shell/dialog_helpers.h"

class cCtrl;
class cDialog;
class cEdGValInfo;

// Variable scopes ("コモン変数", "ステージ変数").
constexpr int kCommonVarScope = 0;
constexpr int kStageVarScope = 1;

// The variable names of a scope: the project's common variables or the
// current stage's; null for another scope.
cSafeVector<cEdGValInfo>* VariableNames(int scope);

// Renames variable `number` of the list in memory through the context's
// string input ("変数名の入力", 12 characters, double-byte ones allowed,
// anchored at the button): true when the user confirmed. A number that names
// no variable of the list (0, or past its end) beeps and opens nothing.
bool RenameVariable(cDialog* dialog, cSafeVector<cEdGValInfo>& names, int number, cCtrl* button);

// Writes the common variable names to data\GValInfo.dat at once (after a
// rename). A failed write is in the report log (the record files' own line);
// the names are written again when the Editor ends.
void SaveCommonVarNames();
