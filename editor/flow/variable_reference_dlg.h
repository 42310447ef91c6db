#pragma once
// The command dialogs that show the common and the stage variable names for
// reference, each list with its "_" to rename the variable chosen (the code
// execution and the message). Both lists start at variable 1 and are the
// dialog's own values, never stored. A rename holds whatever the dialog's
// result; a common one is written to data\GValInfo.dat at once, a stage one
// goes with the stage.
#include <cstdint>

#include "editor/flow/command_dialog.h"
#include "editor/shell/dialog_helpers.h"

class cVarReferenceCommandDlg : public cCommandDlg {
public:
    struct cIds {
        uint16_t commonList, commonRename, stageList, stageRename;
    };
    cVarReferenceCommandDlg(const cCommandDlgArgs& args, const cIds& ids);
    void OnCommand(int id, int code) override;

private:
    cIds m_Ids;
    int16_t m_nCommonVar = 1;
    int16_t m_nStageVar = 1;
    cTextList m_CommonNames;
    cTextList m_StageNames;
};
