#pragma once
// Condition kind 4 "ステータス条件" (269): a status of a character or of the
// system, or a variable, compared with a constant, a random number from a
// range, another status or a variable. The dialog reads like a sentence:
// target "の" status "が" (or scope "の" variable "が"), the right-hand side,
// the comparison.
#include "editor/flow/condition_dialog.h"
#include "editor/flow/status_sides.h"
#include "editor/shell/entry_edit_state.h"

namespace statuscondctl {
constexpr uint16_t kLeftKind = 11175;  // "ステータス", "変数"
constexpr uint16_t kTarget = 1400;
constexpr uint16_t kStatus = 1401;
constexpr uint16_t kLeftScope = 11176;
constexpr uint16_t kVariable = 1402;
constexpr uint16_t kRename = 1405;
constexpr uint16_t kCompare = 1407;
constexpr uint16_t kRightKind = 11177;  // "定数", "乱数", "ステータス", "変数"
constexpr uint16_t kValue = 1403;
constexpr uint16_t kValueSpin = 1404;
constexpr uint16_t kRandomMin = 1048;
constexpr uint16_t kRandomMinSpin = 1053;
constexpr uint16_t kRandomMax = 1054;
constexpr uint16_t kRandomMaxSpin = 1055;
constexpr uint16_t kRightTarget = 11178;
constexpr uint16_t kRightStatus = 1176;
constexpr uint16_t kRightScope = 11179;
constexpr uint16_t kRightVariable = 1051;
constexpr uint16_t kRightRename = 1052;
constexpr uint16_t kPercent = 1175;  // "％で指定"
}  // namespace statuscondctl

class cStatusConditionDlg : public cStatusSidesDlg<cConditionDlg> {
public:
    static constexpr uint16_t kDialogId = 269;
    // A new condition starts on variable 1 on both sides.
    cStatusConditionDlg(cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param);
    void OnCommand(int id, int code) override;
    void UpdateControlStates() override;

protected:
    void AfterDataShown() override;
    void OnBoundCommand(int id) override;

private:
    // After a status is chosen on the left: the number edits take its
    // operand range, "％で指定" follows its percent flag. The status's own
    // table decides, the system's for "システム".
    void LeftStatusStep();
    void RightStatusStep();
    // The status a side's controls show; none without a row.
    cStatusChoice ShownStatus(const cStatusSide& side);

    cTextList m_TargetNames;
    // The left status whose range and percent flag the controls follow.
    cStatusChoice m_Applied;
};
