#pragma once
// Command kind 36 "コードの実行" (dialog 252; item kind 21): one line of the
// expression language that the Game runs. OK stores the code only when the
// checker (expression_check.h) accepts the very text it would store. The
// dialog also renames common and stage variables, so that the names other
// dialogs show match the code; a rename holds whatever the dialog's result,
// and a common one is written to data\GValInfo.dat at once.
#include <string>

#include "editor/flow/variable_reference_dlg.h"

namespace codectl {
constexpr uint16_t kCode = 1377;         // the command's text, at most 100 bytes
constexpr uint16_t kCommonVars = 1045;   // reference list of the common variables
constexpr uint16_t kRenameCommon = 1378;
constexpr uint16_t kStageVars = 1049;    // the same for the current stage's variables
constexpr uint16_t kRenameStage = 1051;
constexpr int kCodeBytes = 100;
}  // namespace codectl

class cCmdRunCodeDlg : public cVarReferenceCommandDlg {
public:
    static constexpr uint16_t kDialogId = 252;
    // A new command runs in parallel with time 0; both lists open on variable 1.
    explicit cCmdRunCodeDlg(const cCommandDlgArgs& args);

protected:
    bool CheckOk() override;
};

// «P-0 ◆ コードの実行 ◆ hp = hp + 10»: the head with time 0, then the code.
void DescribeCmdRunCode(std::string& text, const cEdCommand& command);
