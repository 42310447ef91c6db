#pragma once
// Command kinds 22 "ステータスの操作" (dialog 215; item kind 7) and 23
// "ステータスの操作2" (dialog 266; item kind 8). The first computes a new
// value for a status of a character or of the system, or for a variable,
// from a constant, a random number, another status or a variable; the
// second sets an on/off or multiple-choice state. Neither shows the time: a
// new command runs in parallel with time 0.
#include <string>

#include "editor/flow/command_dialog.h"
#include "editor/flow/status_sides.h"
#include "editor/shell/dialog_helpers.h"
#include "editor/shell/entry_edit_state.h"

namespace statusopctl {
constexpr uint16_t kLeftKind = 11175;  // parameter 0: "ステータス", "変数"
constexpr uint16_t kOwner = 1400;      // parameter 3
constexpr uint16_t kStatus = 1401;     // parameter 4
constexpr uint16_t kLeftScope = 11176;  // parameter 1
constexpr uint16_t kVariable = 1402;    // parameter 2, from variable 1
constexpr uint16_t kRename = 1405;
constexpr uint16_t kBar = 1398;         // parameter 16: "キャラの頭上にバーを表示"
constexpr uint16_t kInvincible = 1399;  // parameter 17: "対象キャラ（左辺）が無敵なら無効"
constexpr uint16_t kOperator = 1174;    // parameter 5
constexpr uint16_t kOperandKind = 11177;  // parameter 6: "定数", "乱数", "ステータス", "変数"
constexpr uint16_t kConstant = 1403;      // parameter 7
constexpr uint16_t kConstantSpin = 1404;
constexpr uint16_t kRandomMin = 1048;  // parameter 8
constexpr uint16_t kRandomMinSpin = 1053;
constexpr uint16_t kRandomMax = 1054;  // parameter 9
constexpr uint16_t kRandomMaxSpin = 1055;
constexpr uint16_t kOperandOwner = 11178;  // parameter 12
constexpr uint16_t kOperandStatus = 1176;  // parameter 13
constexpr uint16_t kOperandScope = 11179;  // parameter 10
constexpr uint16_t kOperandVariable = 1051;  // parameter 11, from variable 1
constexpr uint16_t kOperandRename = 1052;
constexpr uint16_t kPercent = 1175;      // parameter 14: "％で指定"
constexpr uint16_t kPercentMode = 11180;  // parameter 15
}  // namespace statusopctl

namespace statusop2ctl {
constexpr uint16_t kOwner = 11174;  // parameter 0
constexpr uint16_t kState = 1173;   // parameter 1
constexpr uint16_t kValue = 1397;   // parameter 2, from the state's minimum
}  // namespace statusop2ctl

class cCmdStatusOperationDlg : public cStatusSidesDlg<cCommandDlg> {
public:
    static constexpr uint16_t kDialogId = 215;
    // A new command: both variables 1 and the bar shown; the rest 0 («自分 の
    // 「1 キャラ変数-1」を ＝ 0»).
    explicit cCmdStatusOperationDlg(const cCommandDlgArgs& args);
    void OnCommand(int id, int code) override;
    void UpdateControlStates() override;

protected:
    void AfterDataShown() override;
    void OnBoundCommand(int id) override;

private:
    // After the left status changes: the operand edits take its operand
    // range, "％で指定", the percentage mode and the bar follow it.
    void OnLeftStatusChanged();
    void OnOperandStatusChanged();
    // The left status the controls show; none without a row or with the
    // left kind "変数".
    cStatusChoice ShownLeftStatus();

    // The left status whose range and options the controls follow.
    cStatusChoice m_Applied;
};

class cCmdStatusOperation2Dlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 266;
    // A new command: "自分 の 消滅 を ON にする".
    explicit cCmdStatusOperation2Dlg(const cCommandDlgArgs& args);
    void UpdateControlStates() override;

protected:
    void AfterDataShown() override;
    void OnBoundCommand(int id) override;

private:
    // The chosen state's values, from its minimum; the value stays when the
    // state has it, else the first is chosen.
    void UpdateValueList();
};

// «P-0 ◆ ステータスの操作 ◆ 自分 の 防御力 を ＋ 50%»: the head with time 0,
// the left side, the operator, the operand and "%" for a percentage.
void DescribeCmdStatusOperation(std::string& text, const cEdCommand& command);
// «P-0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×9 にする».
void DescribeCmdStatusOperation2(std::string& text, const cEdCommand& command);
