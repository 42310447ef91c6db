#pragma once
// Condition kinds 5 "ステータス条件2" (274: a status flag of a character or
// of the system has, or has not, a setting), 6 "ステータス条件3" (275: a
// character is, or is not, in a state) and 7 "距離条件" (219: the distance to
// the hero, measured one of seven ways, is within or outside a number of
// half blocks).
#include "editor/flow/condition_dialog.h"

namespace statecondctl {
constexpr uint16_t kTarget = 11174;
constexpr uint16_t kStatus = 1173;   // the flag (kind 5) or the state (kind 6)
constexpr uint16_t kSetting = 1397;  // the flag's setting (kind 5)
constexpr uint16_t kMeasure = 1049;  // kind 7
constexpr uint16_t kDistance = 1183;  // 0..40 half blocks
constexpr uint16_t kDistanceSpin = 1184;
}  // namespace statecondctl

class cStatus2ConditionDlg : public cConditionDlg {
public:
    static constexpr uint16_t kDialogId = 274;
    // A new condition starts on "透明". The flag list is the character
    // flags 1 to 6 for "自分" and "ターゲット", the system flags for "システム";
    // the settings are the chosen flag's, stored from its minimum on.
    cStatus2ConditionDlg(cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param);
    void UpdateControlStates() override;

protected:
    void AfterDataShown() override;
    void OnBoundCommand(int id) override;

private:
    // The setting list of the chosen flag. A setting below the flag's
    // minimum is raised in the selection only (the condition changes on OK);
    // once the dialog is initialised, one above the maximum is lowered
    // likewise, while one read from a file shows no row.
    void UpdateSettingList();

    cTextList m_TargetNames;
};

class cStatus3ConditionDlg : public cConditionDlg {
public:
    static constexpr uint16_t kDialogId = 275;
    cStatus3ConditionDlg(cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param);

private:
    cTextList m_TargetNames;
};

class cDistanceConditionDlg : public cConditionDlg {
public:
    static constexpr uint16_t kDialogId = 219;
    // A new condition starts at 10 half blocks.
    cDistanceConditionDlg(cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param);
};
