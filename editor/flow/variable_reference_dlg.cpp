/*
 * Lets a command dialog show the common and stage variable names and rename them, each subclass
 * passing its own control IDs. The chosen variables are members of the dialog; a click on either
 * rename button passes that list and its names to RenameChosenVariable.
 */
#include "editor/flow/variable_reference_dlg.h"

#include "editor/shell/variable_names.h"
#include "editor/shell/editor_context.h"
#include "model/gval_info.h"
#include "model/stage.h"

cVarReferenceCommandDlg::cVarReferenceCommandDlg(const cCommandDlgArgs& args, const cIds& ids)
    : cCommandDlg(args), m_Ids(ids) {
    MakeVarNameList(m_CommonNames, EditorContext().CommonVars());
    MakeVarNameList(m_StageNames, EditorContext().Stage().m_Vars);
    BindCombo(ids.commonList, &m_nCommonVar, &m_CommonNames, 1);
    BindCombo(ids.stageList, &m_nStageVar, &m_StageNames, 1);
    BindButton(ids.commonRename);
    BindButton(ids.stageRename);
}

void cVarReferenceCommandDlg::OnCommand(int id, int code) {
    if (code == kNotifyClick && m_bReady && !Finished()) {
        if (id == m_Ids.commonRename &&
            RenameChosenVariable(m_Ids.commonList, id, m_CommonNames, EditorContext().CommonVars()))
            SaveCommonVarNames();
        if (id == m_Ids.stageRename)
            RenameChosenVariable(m_Ids.stageList, id, m_StageNames, EditorContext().Stage().m_Vars);
    }
    cCommandDlg::OnCommand(id, code);
}
