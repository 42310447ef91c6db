#pragma once
// Condition kinds 1 "コモン変数条件" (196), 2 "ステージ変数条件" (197) and
// 3 "キャラ変数条件" (218): a variable compared with a constant. The common
// and stage dialogs rename the chosen variable with their button "_"; the
// new name holds whatever the dialog's result, and the common dialog writes
// data\GValInfo.dat at once.
#include "editor/flow/condition_dialog.h"

namespace varcondctl {
constexpr uint16_t kCommonVar = 1045;
constexpr uint16_t kStageVar = 1049;
constexpr uint16_t kCharaVar = 1429;
constexpr uint16_t kRename = 1050;
constexpr uint16_t kValue = 1046;  // -999999..999999
constexpr uint16_t kValueSpin = 1047;
}  // namespace varcondctl

// The common and stage dialogs: the variable list of their scope.
class cScopeVarConditionDlg : public cConditionDlg {
public:
    void OnCommand(int id, int code) override;

protected:
    // A new condition starts on variable 1.
    cScopeVarConditionDlg(uint16_t dialogId, int scope, uint16_t varCombo, cWindow* owner, cWindowManager* manager,
                          const cConditionDlgParam& param);
    // After a rename, with the names already changed.
    virtual void AfterRename() {}

private:
    int m_nScope;
    uint16_t m_nVarCombo;
    cTextList m_Names;
};

class cCommonVarConditionDlg : public cScopeVarConditionDlg {
public:
    static constexpr uint16_t kDialogId = 196;
    cCommonVarConditionDlg(cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param);

protected:
    // Writes the common variable names to data\GValInfo.dat.
    void AfterRename() override;
};

class cStageVarConditionDlg : public cScopeVarConditionDlg {
public:
    static constexpr uint16_t kDialogId = 197;
    cStageVarConditionDlg(cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param);
};

class cCharaVarConditionDlg : public cConditionDlg {
public:
    static constexpr uint16_t kDialogId = 218;
    // Offers the eight character variables, stored 1 to 8; a new condition starts on 1.
    cCharaVarConditionDlg(cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param);
};
