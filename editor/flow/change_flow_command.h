#pragma once
// Item command kind 1 "フローの変更" (dialog 217), the only kind that items
// alone have: an operation ("追加", "変更", "削除"), the ID it applies to and
// the flows it carries, edited on a flow page in flow-change mode through
// "フローの設定". Flows the page's OK wrote stay in the command even when
// this dialog is cancelled afterwards.
#include <string>

#include "editor/flow/command_dialog.h"

namespace changeflowctl {
constexpr uint16_t kOperation = 1178;  // parameter 0
constexpr uint16_t kDeleteId = 1096;   // parameter 1: "全て削除", "A" .. "Z"
constexpr uint16_t kSetFlows = 1179;   // "フローの設定"
}  // namespace changeflowctl

class cCmdChangeFlowDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 217;
    explicit cCmdChangeFlowDlg(const cCommandDlgArgs& args);
    // "削除ID" for "変更" and "削除", "フローの設定" for "追加" and "変更".
    void UpdateControlStates() override;
    void OnCommand(int id, int code) override;

private:
    // Hands the command's flows, with the operation and ID the lists show,
    // to a flow page run modally (a command without flows gets one first).
    void EditFlows();
};

// The head with the time 0 and nothing after it.
void DescribeCmdChangeFlow(std::string& text, const cEdCommand& command);
