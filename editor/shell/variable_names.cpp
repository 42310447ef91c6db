/*
 * Maps a scope to its variable-name list, renames one entry through the context's string input,
 * and writes the common list to the project's data file.
 */
#include "editor/shell/variable_names.h"

#include "editor/shell/editor_context.h"
#include "lib/message_box.h"
#include "model/database_files.h"
#include "model/gval_info.h"
#include "model/stage.h"

cSafeVector<cEdGValInfo>* VariableNames(int scope) {
    if (scope == kCommonVarScope) return &EditorContext().CommonVars();
    if (scope == kStageVarScope) return &EditorContext().Stage().m_Vars;
    return nullptr;
}

bool RenameVariable(cDialog* dialog, cSafeVector<cEdGValInfo>& names, int number, cCtrl* button) {
    // Variable 0 is never offered; a number from a file may lie past the list.
    if (number < 1 || !names.InRange(number)) {
        MessageBeep();
        return false;
    }
    std::string name = names[static_cast<std::size_t>(number)].m_strName;
    // The name is edited in a copy and written back only when the input is confirmed, so a cancel
    // leaves the list as it was.
    if (!EditorContext().DoStringInputDialog(dialog, name, 12, 1, "変数名の入力", button, 1)) return false;
    names[static_cast<std::size_t>(number)].m_strName = name;
    return true;
}

void SaveCommonVarNames() { cEdGValInfo::SaveFile(EditorContext().CommonVars(), ProjectDataPath(kGValInfoFileName)); }
