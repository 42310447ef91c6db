#pragma once
// Command kinds 16 "フローの操作" (dialog 225), 17 "ステージクリア" (245)
// and 18 "ゲームウエイト" (244), with their one-line descriptions; items have
// the last two as item kinds 2 and 3. None shows the command's time or
// parallel flag: what they edit are their integer parameters.
#include <string>

#include "editor/flow/command_dialog.h"

namespace flowopctl {
constexpr uint16_t kOperation = 1178;  // parameter 0: "開始" ... "永久停止"
constexpr uint16_t kTarget = 11175;    // parameter 1: this flow, every other, by ID
constexpr uint16_t kId = 1096;         // parameter 2: "-", "A" .. "Z"
}  // namespace flowopctl

namespace stageclearctl {
constexpr uint16_t kStageMove = 1313;  // parameter 0
constexpr uint16_t kStageNo = 1314;    // parameter 1, 1..99
constexpr uint16_t kStageNoSpin = 1315;
constexpr uint16_t kWarp = 1437;  // parameter 2
constexpr uint16_t kX = 1316;     // parameter 3, 0..999
constexpr uint16_t kXSpin = 1317;
constexpr uint16_t kY = 1318;  // parameter 4, 0..999
constexpr uint16_t kYSpin = 1319;
}  // namespace stageclearctl

namespace gamewaitctl {
constexpr uint16_t kWait = 1113;  // parameter 0, tenths of a second, 0..999
constexpr uint16_t kWaitSpin = 1114;
}  // namespace gamewaitctl

class cCmdFlowOperationDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 225;
    // A new one starts this flow at once: time 0, in parallel.
    explicit cCmdFlowOperationDlg(const cCommandDlgArgs& args);
    // The ID list only for the target "IDで指定"; its value stays when disabled.
    void UpdateControlStates() override;
};

class cCmdStageClearDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 245;
    // A new one: time 0, not in parallel, stage number 1.
    explicit cCmdStageClearDlg(const cCommandDlgArgs& args);
    // The number for "番号で指定", X and Y for the world map warp; disabled
    // controls keep their values, which OK stores.
    void UpdateControlStates() override;
};

class cCmdGameWaitDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 244;
    // A new one: time 0, not in parallel, a wait of 20.
    explicit cCmdGameWaitDlg(const cCommandDlgArgs& args);
};

// «P-0 ◆ フローの操作 ◆ 一時停止 IDで指定(B)»: the head with the time 0, the
// operation, the target and, for the target by ID only, the ID.
void DescribeCmdFlowOperation(std::string& text, const cEdCommand& command);
// The head with the time 0.
void DescribeCmdStageClear(std::string& text, const cEdCommand& command);
// The head with the wait (the low 16 bits of parameter 0) as its time.
void DescribeCmdGameWait(std::string& text, const cEdCommand& command);
